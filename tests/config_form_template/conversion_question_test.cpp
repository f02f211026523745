// A scheme file in UTF-8: a save asks before it converts the file, and without a yes writes
// nothing and says why.
#include <gtest/gtest.h>

#include "template_fixture.h"

namespace folivex {
namespace {

using test::Press;
using test::ReadBytes;
using test::TemplateWindow;
using ui::Answer;
using ui::MessageKind;

TEST(SaveScheme, AFileInUtf8IsConvertedOnlyWhenTheUserAgrees) {
    const std::string utf8 = "\xEF\xBB\xBF[Gr\xC3\xB6\xC3\x9F" "e]\r\nUse=a\r\nHeader=Gr\xC3\xB6\xC3\x9F" "e\r\n";
    TemplateWindow w;
    TConfigForm& f = w.Start("CheckBeforeSave=0\r\n", utf8);
    EXPECT_EQ(w.ListItems(), (std::vector<std::wstring>{L"Leere Vorlage", L"Gr\u00f6\u00dfe"}));
    f.Template().SchemeNameEdit->SetText(L"Neu");
    const std::wstring file = L"\u201E" + w.SchemePath() + L"\u201C";
    const std::wstring question = L"Die Datei " + file +
                                  L" ist in UTF-8 gespeichert. Beim Speichern wird sie in Windows-1252 "
                                  L"umgewandelt; ihr Text bleibt gleich. Umwandeln und speichern?";
    w.Dialogs().ExpectMessage(MessageKind::Confirmation, question, Answer::No);
    w.Dialogs().ExpectMessage(MessageKind::Error, L"Die Datei " + file + L" wurde nicht gespeichert.");
    Press(*f.Template().SaveSchemeButton);
    EXPECT_EQ(ReadBytes(w.SchemePath()), utf8);
    // Its buttons say what they do (no language file: the built-in German words).
    EXPECT_EQ(w.Dialogs().AskedWords(), (std::vector<std::wstring>{L"Umwandeln und speichern|Abbrechen|"}));

    w.Dialogs().ExpectMessage(MessageKind::Confirmation, question, Answer::Yes);
    w.Dialogs().ExpectMessage(MessageKind::Information, L"Vorlage gespeichert.");
    Press(*f.Template().SaveSchemeButton);
    EXPECT_EQ(ReadBytes(w.SchemePath()).rfind("[Gr\xF6\xDF" "e]\r\nUse=a\r\nHeader=Gr\xF6\xDF" "e\r\n\r\n[Neu]\r\n", 0), 0u);
    EXPECT_TRUE(w.IsStored(L"Neu"));
    EXPECT_TRUE(w.Dialogs().AllAnswered());
}

}  // namespace
}  // namespace folivex
