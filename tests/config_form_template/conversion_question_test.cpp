// A scheme file in UTF-8: a save asks before it converts the file, and without a yes writes
// nothing and says why.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <random>

#include "config_model/main_config.h"
#include "config_model/win1252.h"
#include "template_fixture.h"

namespace folivex {
namespace {

using test::Narrow;
using test::Press;
using test::ReadBytes;
using test::WriteBytes;
using test::TemplateWindow;
using ui::Answer;
using ui::MessageKind;

// One window goes through the same save twice, first refused and then agreed to, so the second
// half also shows that a refusal leaves the window usable.
TEST(SaveScheme, AFileInUtf8IsConvertedOnlyWhenTheUserAgrees) {
    // The literals are split before the last "e" because it is a hex digit: "\x9Fe" would be read
    // as one escape too large for a char.
    const std::string utf8 = "\xEF\xBB\xBF[Gr\xC3\xB6\xC3\x9F" "e]\r\nUse=a\r\nHeader=Gr\xC3\xB6\xC3\x9F" "e\r\n";
    TemplateWindow w;
    TConfigForm& f = w.Start("CheckBeforeSave=0\r\n", utf8);
    EXPECT_EQ(w.ListItems(), (std::vector<std::wstring>{L"Leere Vorlage", L"Gr\u00f6\u00dfe"}));
    f.Template().SchemeNameEdit->SetText(L"Neu");
    const std::wstring file = L"\u201E" + w.SchemePath() + L"\u201C";
    const std::wstring question = L"Die Datei " + file +
                                  L" ist in UTF-8 gespeichert. Beim Speichern wird sie in Windows-1252 "
                                  L"umgewandelt; ihr Text bleibt gleich. Umwandeln und speichern?";
    // Answers are scripted before the press, in the order the boxes appear. A No leads to two
    // boxes, the question and then the error.
    w.Dialogs().ExpectMessage(MessageKind::Confirmation, question, Answer::No);
    w.Dialogs().ExpectMessage(MessageKind::Error, L"Die Datei " + file + L" wurde nicht gespeichert.");
    Press(*f.Template().SaveSchemeButton);
    EXPECT_EQ(ReadBytes(w.SchemePath()), utf8);
    // Its buttons say what they do (no language file: the built-in German words).
    EXPECT_EQ(w.Dialogs().AskedWords(), (std::vector<std::wstring>{L"Umwandeln und speichern|Abbrechen|"}));

    // The name "Neu" is not typed again: the refused save has to leave the editors as they were.
    w.Dialogs().ExpectMessage(MessageKind::Confirmation, question, Answer::Yes);
    w.Dialogs().ExpectMessage(MessageKind::Information, L"Vorlage gespeichert.");
    Press(*f.Template().SaveSchemeButton);
    // rfind with position 0 tests for a prefix. The three mark bytes are gone, \xC3\xB6 has become
    // \xF6 and \xC3\x9F has become \xDF, while the old lines keep their order and the new section
    // follows after a blank line.
    EXPECT_EQ(ReadBytes(w.SchemePath()).rfind("[Gr\xF6\xDF" "e]\r\nUse=a\r\nHeader=Gr\xF6\xDF" "e\r\n\r\n[Neu]\r\n", 0), 0u);
    EXPECT_TRUE(w.IsStored(L"Neu"));
    EXPECT_TRUE(w.Dialogs().AllAnswered());
}

// Text in the encodings a file may come in (characters of the Basic Multilingual Plane only).
std::string Encoded(const std::wstring& text, const std::string& form) {
    std::string out;
    for (wchar_t w : text) {
        const auto c = static_cast<unsigned>(w);
        if (form == "utf-8") {
            if (c < 0x80) {
                out += static_cast<char>(c);
            } else if (c < 0x800) {
                // The upper bits go into the lead byte and the low six into the next. For U+00F6,
                // 0xF6 >> 6 is 3, giving 0xC3, and 0xF6 & 0x3F is 0x36, giving 0xB6.
                out += static_cast<char>(0xC0 | (c >> 6));
                out += static_cast<char>(0x80 | (c & 0x3F));
            } else {
                out += static_cast<char>(0xE0 | (c >> 12));
                out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
                out += static_cast<char>(0x80 | (c & 0x3F));
            }
            continue;
        }
        // Whatever is neither "utf-8" nor "utf-16..." is written with four bytes for each
        // character.
        const int width = form.rfind("utf-16", 0) == 0 ? 2 : 4;
        // Both "le" and "be" end in "e", so the letter before it decides.
        const bool big = form.back() == 'e' && form[form.size() - 2] == 'b';  // "...be"
        for (int k = 0; k < width; ++k) {
            // k counts positions in the file, byte counts from the low end of the value. U+00F6 in
            // "utf-16be" takes byte 1 and then byte 0, giving 00 F6; "utf-16le" gives F6 00.
            const int byte = big ? width - 1 - k : k;
            out += static_cast<char>((c >> (8 * byte)) & 0xFF);
        }
    }
    return out;
}

// What a fresh reader makes of the scheme file: every scheme's name and its lines.
std::wstring SchemesAsRead(const std::wstring& path) {
    // A store of its own, so the result comes from the file and not from what the window holds.
    TSchemeStore store(path);
    std::wstring out;
    for (const std::wstring& name : store.ListSchemes()) {
        // A new record for each scheme, so that no value of the previous one can show up in the
        // next line.
        TSchemeConfig r;
        store.LoadScheme(name, r);
        out += L"[" + name + L"] " + r.Use + L"|" + r.Header + L"|" + r.Name + L"\n";
    }
    return out;
}

// One row of the table that both tests below run through. The bytes are made from a given text, so
// the same form serves the scheme file and the settings file.
struct FileForm {
    const char* what;
    std::function<std::string(const std::wstring&)> bytes;  // the file from its text
    // The question a save asks with the file's path quoted, empty for none; nullopt: the
    // question is no text of a fixed form (random bytes), only its start is known.
    std::optional<std::wstring> question;
    bool readAs1252 = false;  // shown as Windows-1252 text of the bytes (no mark says otherwise)
};

// Starts with a space because it is appended to the quoted path. It is separate from the ending so
// that the random bytes can be checked against this part alone.
const std::wstring kNotText = L" ist keine reine Textdatei: sie enthält ";
const std::wstring kNotTextEnd =
    L". Beim Speichern wird sie als Windows-1252-Text neu geschrieben, wie das Fenster sie zeigt; was nicht als "
    L"Text gelesen wurde, kann dabei verloren gehen oder sich ändern. Trotzdem speichern?";

std::wstring EncodingQuestion(const wchar_t* encoding) {
    return std::wstring(L" ist in ") + encoding +
           L" gespeichert. Beim Speichern wird sie in Windows-1252 umgewandelt; ihr Text bleibt gleich. Umwandeln und "
           L"speichern?";
}

std::vector<FileForm> FileForms() {
    // The size is passed along because the UTF-32 marks contain NUL bytes, at which a plain C
    // string would end: "\0\0\xFE\xFF" would become empty. The captured pointers refer to string
    // literals, so the returned functions stay valid after this call.
    const auto marked = [](const char* mark, std::size_t size, const char* form) {
        return [=](const std::wstring& t) { return std::string(mark, size) + Encoded(t, form); };
    };
    // The UTF-32 LE mark begins with the whole UTF-16 LE mark, so a reader that tries the shorter
    // one first would take the first form for the third.
    return {
        {"UTF-32 LE", marked("\xFF\xFE\0\0", 4, "utf-32le"), EncodingQuestion(L"UTF-32 LE")},
        {"UTF-32 BE", marked("\0\0\xFE\xFF", 4, "utf-32be"), EncodingQuestion(L"UTF-32 BE")},
        {"UTF-16 LE", marked("\xFF\xFE", 2, "utf-16le"), EncodingQuestion(L"UTF-16 LE")},
        {"UTF-16 BE", marked("\xFE\xFF", 2, "utf-16be"), EncodingQuestion(L"UTF-16 BE")},
        {"UTF-8 with a mark", marked("\xEF\xBB\xBF", 3, "utf-8"), EncodingQuestion(L"UTF-8")},
        {"UTF-8 without a mark", marked("", 0, "utf-8"), L"", true},
        {"a lone 0xFF", [](const std::wstring& t) { return "\xFF" + ToWindows1252(t); },
         kNotText + L"am Anfang 0xFF, das Bruchstück einer Byte-Order-Mark, das beim Lesen übergangen wurde" + kNotTextEnd},
        {"NUL bytes", [](const std::wstring& t) { return ToWindows1252(t) + "Junk=a" + std::string(2, '\0') + "b\r\n"; },
         kNotText + L"2 Steuerzeichen (0x00)" + kNotTextEnd},
        {"random bytes",
         [](const std::wstring& t) {
             // The fixed seed gives the same bytes in every run. They follow the valid text, so
             // its schemes or settings still come first.
             std::mt19937 rng(44);
             std::string junk(4096, '\0');
             for (char& c : junk) c = static_cast<char>(rng());
             return ToWindows1252(t) + junk;
         },
         std::nullopt},
    };
}

// Answers the save's question with No (nothing written, the refusal shown), then with Yes.
void AnswerNoThenYes(TemplateWindow& w, const std::wstring& file, const FileForm& form, const std::function<void()>& save,
                     const std::function<void()>& afterYes) {
    const std::wstring quoted = L"Die Datei \u201E" + file + L"\u201C";
    const std::optional<std::wstring> question =
        form.question ? std::optional<std::wstring>(quoted + *form.question) : std::nullopt;
    // Taken before the first press, as the refused save must leave exactly these bytes.
    const std::string before = ReadBytes(file);
    w.Dialogs().ExpectMessage(MessageKind::Confirmation, question, Answer::No);
    w.Dialogs().ExpectMessage(MessageKind::Error, quoted + L" wurde nicht gespeichert.");
    save();
    EXPECT_TRUE(w.Dialogs().AllAnswered());
    EXPECT_EQ(ReadBytes(file), before) << "written although refused";
    if (!form.question) {
        // The refused save showed the question and then the error, so the question is the last but
        // one. With fewer than two boxes the index wraps around and at() throws instead of reading
        // outside the list.
        const std::wstring asked = w.Dialogs().Shown().at(w.Dialogs().Shown().size() - 2);
        // Searched for and not compared as a whole, because a shown box is recorded with its kind
        // in front, as in "confirmation: ...".
        EXPECT_NE(asked.find(quoted + kNotText), std::wstring::npos) << Narrow(asked);
        EXPECT_NE(asked.find(L" Steuerzeichen (0x"), std::wstring::npos) << Narrow(asked);
    }
    w.Dialogs().ExpectMessage(MessageKind::Confirmation, question, Answer::Yes);
    // Scripts the boxes that follow a Yes. It has to run after the question is scripted and before
    // the save, or the order would not match.
    afterYes();
    save();
    EXPECT_TRUE(w.Dialogs().AllAnswered());
}

// Every form of the scheme file: the list shows what it holds, a save asks exactly when it would
// rewrite more than the edit, and afterwards a fresh reader finds what the window showed.
TEST(SaveScheme, EachFormOfTheFileIsShownAskedAboutAndReadBackAsShown) {
    // One scheme has characters outside ASCII in its name and header, the other is plain. The
    // closing line break keeps bytes appended by a form off the last value.
    const std::wstring text = L"[Gr\u00f6\u00dfe]\r\nUse=a\r\nHeader=Gr\u00f6\u00dfe\r\n\r\n[Beta]\r\nUse=c\r\nName=%N\r\n";
    for (const FileForm& form : FileForms()) {
        SCOPED_TRACE(form.what);
        TemplateWindow w;
        const std::string bytes = form.bytes(text);
        TConfigForm& f = w.Start("CheckBeforeSave=0\r\n", bytes);
        // Without a mark each UTF-8 byte is shown as one character: C3 B6 appears as "Ã¶" and C3
        // 9F as "ÃŸ", so the name reads "GrÃ¶ÃŸe".
        const std::wstring first = form.readAs1252 ? FromWindows1252(Encoded(L"Gr\u00f6\u00dfe", "utf-8")) : L"Gr\u00f6\u00dfe";
        const std::vector<std::wstring> shown = w.ListItems();
        // Stops here if entries are missing, as begin() + 3 would pass the end. More than three
        // are allowed because random bytes may happen to form further schemes.
        ASSERT_GE(shown.size(), 3u);
        EXPECT_EQ(std::vector<std::wstring>(shown.begin(), shown.begin() + 3),
                  (std::vector<std::wstring>{L"Leere Vorlage", first, L"Beta"}));
        // Read before any save, as the measure for the comparison at the end.
        const std::wstring asRead = SchemesAsRead(w.SchemePath());
        f.Template().SchemeNameEdit->SetText(L"Neu");
        const auto save = [&] { Press(*f.Template().SaveSchemeButton); };
        const auto saved = [&] { w.Dialogs().ExpectMessage(MessageKind::Information, L"Vorlage gespeichert."); };
        // An empty question means none is expected. nullopt also means that a question comes, so
        // it belongs in the other branch.
        if (form.question && form.question->empty()) {
            saved();
            save();
            // The old bytes must still be the beginning of the file, with the new scheme only
            // added behind them.
            EXPECT_EQ(ReadBytes(w.SchemePath()).rfind(bytes, 0), 0u) << "the file changed beyond the edit";
        } else {
            AnswerNoThenYes(w, w.SchemePath(), form, save, saved);
            const std::string after = ReadBytes(w.SchemePath());
            EXPECT_EQ(after.front(), '[');  // no mark, no fragment of one
            // After conversion the UTF-16 and UTF-32 forms have no NUL left, while the form with
            // real NUL bytes keeps them. Random bytes are left out because no fixed result is
            // known for them. The std::string makes this a comparison of text and not of pointers.
            if (form.question) EXPECT_EQ(after.find('\0') == std::string::npos, form.what != std::string("NUL bytes"));
        }
        TSchemeConfig neu;
        EXPECT_TRUE(TSchemeStore(w.SchemePath()).LoadScheme(L"Neu", neu));
        std::wstring withoutNew = SchemesAsRead(w.SchemePath());
        const size_t at = withoutNew.find(L"[Neu] ");
        ASSERT_NE(at, std::wstring::npos);
        // Removes the new scheme's one line including its line break: with "[Neu] " at 20 and the
        // break at 30, 30 + 1 - 20 = 11 characters go.
        withoutNew.erase(at, withoutNew.find(L'\n', at) + 1 - at);
        EXPECT_EQ(withoutNew, asRead);
        EXPECT_TRUE(w.Dialogs().AllAnswered());
    }
}

// The same forms of the settings file: "OK" asks before it rewrites it, and the settings read
// back as the window showed them.
TEST(OkClick, EachFormOfTheSettingsFileIsShownAskedAboutAndReadBackAsShown) {
    const std::wstring text = L"[Main]\r\nLastScheme=Beta\r\nWdxFolder=C:\\Gr\u00f6\u00dfe\r\n";
    for (const FileForm& form : FileForms()) {
        SCOPED_TRACE(form.what);
        TemplateWindow w;
        WriteBytes(w.SettingsPath(), form.bytes(text));
        // Plain ASCII without a mark, so the form of the settings file is the only thing that
        // varies. Both files must exist before the window starts and reads them.
        WriteBytes(w.SchemePath(), "[Alpha]\r\nUse=a\r\n\r\n[Beta]\r\nUse=c\r\n");
        TConfigForm& f = w.harness.Start();
        const std::wstring folder =
            form.readAs1252 ? FromWindows1252(Encoded(L"C:\\Gr\u00f6\u00dfe", "utf-8")) : L"C:\\Gr\u00f6\u00dfe";
        EXPECT_EQ(f.WdxSettings().WdxFolderEdit->Text(), folder);
        // Beta is the second scheme in the file, so its selection comes from LastScheme and not
        // from its position.
        EXPECT_EQ(f.Chooser().SelectedName(), L"Beta");
        const auto ok = [&] { Press(*f.OkButton); };
        if (form.question && form.question->empty()) {
            ok();
        } else {
            // Nothing is scripted after the Yes, since "OK" closes the window without a further
            // box. The second press needs the window to have stayed open after the No.
            AnswerNoThenYes(w, w.SettingsPath(), form, ok, [] {});
            EXPECT_EQ(ReadBytes(w.SettingsPath()).front(), '[');
        }
        EXPECT_TRUE(f.IsClosed());
        // Loaded into a new object, so the values compared are those in the file.
        TMainConfig back;
        back.LoadFromFile(w.SettingsPath());
        EXPECT_EQ(back.WdxFolder, folder);
        EXPECT_EQ(back.LastScheme, L"Beta");
        EXPECT_TRUE(back.Run);
        EXPECT_TRUE(w.Dialogs().AllAnswered());
    }
}

}  // namespace
}  // namespace folivex
