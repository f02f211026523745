// Seeded random sequences of user actions against the real window, each action's effect on
// the scheme file, the list and the editors compared with a small model of what the user did.
// FOLIVEX_SESSION_SEQUENCES sets how many sequences run (default 200), FOLIVEX_SESSION_SEED
// the first seed (default 1); a failure names the seed that re-runs it alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <random>
#include <sstream>

#include "config_form/text_rules.h"
#include "tc_column_import/preview_scheme.h"
#include "session_fixture.h"

namespace folivex {
namespace {

using test::Narrow;
using ui::Answer;
using ui::MessageKind;

// What the model tracks of a scheme: its first line, line 2's check box, line 5 and the comment.
struct Scheme {
    std::wstring name;
    std::wstring header;
    bool lineB = false;
    std::wstring wdx;
    std::wstring comment;
    bool operator==(const Scheme&) const = default;
};

struct Editors {
    std::wstring name;  // as typed
    std::wstring header;
    bool lineB = false;
    std::wstring wdx;
    bool operator==(const Editors&) const = default;
};

std::wstring Describe(const Scheme& s) {
    return L"[" + s.name + L"] " + s.header + L" | " + (s.lineB ? L"b" : L"-") + L" | " + s.wdx + L" | " + s.comment;
}
std::wstring Describe(const Editors& e) {
    return L"<" + e.name + L"> " + e.header + L" | " + (e.lineB ? L"b" : L"-") + L" | " + e.wdx;
}

// One box the model expects, with the answer the sequence gives it.
struct Box {
    MessageKind kind;
    std::wstring text;
    Answer answer = Answer::Ok;
    bool input = false;  // the comment box
    std::wstring title, initial;
    std::optional<std::wstring> typed;
    bool field = false;  // the field prompt of "+"
};

class Model {
public:
    std::vector<Scheme> file;
    std::vector<std::wstring> list;  // the list's schemes, without the empty entry
    int selected = 0;                // 0: the empty entry
    Editors editors, loaded;
    std::wstring loadedName;
    std::wstring last;
    bool closed = false;
    std::vector<Box> boxes;  // what the next action shows, in order

    explicit Model(std::mt19937& rng) : rng_(rng) {}

    void Reset(const Scheme& importScheme) {
        file = {{L"Alpha", L"Head", false, L"@Mod=size@a.wdx", L"Alpha comment"}, {L"Beta", L"Beta head", false, L"", L""}};
        imported_ = importScheme;
        last = L"Alpha";
        closed = false;
        Refresh();
    }

    Scheme* Find(const std::wstring& name) {
        for (Scheme& s : file)
            if (SameTextAscii(s.name, name)) return &s;
        return nullptr;
    }
    bool Dirty() const { return !(editors == loaded) || editors.name != loadedName; }
    std::wstring SelectedName() const { return selected > 0 ? list[selected - 1] : std::wstring(); }

    void Refresh() {
        list.clear();
        for (const Scheme& s : file) list.push_back(s.name);
        SelectByName(last);
        ShowSelected();
    }
    void SelectByName(const std::wstring& name) {
        selected = 0;
        for (size_t i = 0; !name.empty() && i < list.size(); ++i)
            if (SameTextAscii(list[i], name)) {
                selected = static_cast<int>(i) + 1;
                break;
            }
    }
    void ShowSelected() {
        if (selected == 0) return Load(L"", {});
        const Scheme* s = Find(SelectedName());
        Load(s->name, *s);
        last = s->name;  // remembered: the option is on
    }
    void Load(const std::wstring& name, const Scheme& s) {
        editors = {name, s.header, s.lineB, s.wdx};
        loaded = editors;
        loadedName = name;
    }
    std::wstring StoredComment() {
        const Scheme* s = loadedName.empty() ? nullptr : Find(loadedName);
        return s ? s->comment : L"";
    }
    void Write(const std::wstring& name, const Editors& e, const std::wstring& comment) {
        file.erase(std::remove_if(file.begin(), file.end(), [&](const Scheme& s) { return SameTextAscii(s.name, name); }),
                   file.end());
        file.push_back({name, e.header, e.lineB, e.wdx, comment});
    }

    Answer Pick(std::initializer_list<Answer> answers) {
        return *(answers.begin() + std::uniform_int_distribution<size_t>(0, answers.size() - 1)(rng_));
    }

    // "Vorlage speichern"; true when written.
    bool Save() {
        const std::wstring name = TrimLow(editors.name);
        if (name.empty()) {
            boxes.push_back({MessageKind::Warning, L"Bitte einen Vorlagennamen angeben."});
            return false;
        }
        if (Find(name)) {
            const Answer a = Pick({Answer::Yes, Answer::No});
            boxes.push_back({MessageKind::Confirmation, L"Die Vorlage \u201E" + name + L"\u201C überschreiben?", a});
            if (a == Answer::No) return false;
        }
        Write(name, editors, StoredComment());
        loaded = editors;
        loadedName = name;
        last = name;
        Refresh();
        boxes.push_back({MessageKind::Information, L"Vorlage gespeichert."});
        return true;
    }
    // The question before the editors are replaced; true when they may be.
    bool Settle() {
        if (!Dirty()) return true;
        const std::wstring typed = TrimLow(editors.name);
        const std::wstring name = typed.empty() ? loadedName : typed;
        const Answer a = Pick({Answer::Yes, Answer::No, Answer::Cancel});
        boxes.push_back({MessageKind::Confirmation,
                         name.empty() ? L"Die neue Vorlage wurde nicht gespeichert. Jetzt speichern?" : test::UnsavedQuestion(name), a});
        if (a == Answer::Yes) return Save();
        return a == Answer::No;
    }

    void Choose(int index) {
        if (index == selected) return;  // a click on the selected entry changes nothing
        const std::wstring chosen = index > 0 ? list[index - 1] : L"";
        const std::wstring shown = selected > 0 ? SelectedName() : L"";
        if (!Settle()) {
            SelectByName(shown);
            return;
        }
        if (index == 0) selected = 0; else SelectByName(chosen);
        ShowSelected();
    }
    void EditSelected() {
        const std::wstring name = SelectedName();
        if (!Settle()) return;
        if (name.empty()) return Load(L"", {});
        SelectByName(name);
        const Scheme* s = Find(name);
        Load(s->name, *s);
    }
    void Comment(std::optional<std::wstring> typed) {
        const std::wstring initial = StoredComment();
        boxes.push_back({MessageKind::Information, L"", Answer::Ok, true,
                         L"Kommentar hinzufügen für: " + editors.name, initial, typed});
        const std::wstring name = TrimLow(editors.name);
        if (name.empty()) return;
        Write(name, editors, typed.value_or(initial));
    }
    void Delete() {
        if (selected == 0) {
            boxes.push_back({MessageKind::Information,
                             L"Der Eintrag \u201ELeere Vorlage\u201C ist keine gespeicherte Vorlage; es gibt nichts zu löschen."});
            return;
        }
        const std::wstring name = SelectedName();
        const Answer a = Pick({Answer::Yes, Answer::No});
        boxes.push_back({MessageKind::Confirmation, L"Vorlage \u201E" + name + L"\u201C löschen?", a});
        if (a == Answer::No || !Settle()) return;
        file.erase(std::remove_if(file.begin(), file.end(), [&](const Scheme& s) { return SameTextAscii(s.name, name); }),
                   file.end());
        if (last == name) last.clear();
        Refresh();
    }
    void Import() {
        if (!Settle()) return;
        Write(L"Cols", {L"Cols", imported_.header, imported_.lineB, imported_.wdx}, L"");
        loadedName = L"Cols";
        last = L"Cols";
        Refresh();
    }
    void Field(const std::wstring& field) {
        Box box{MessageKind::Information, field};
        box.field = true;
        boxes.push_back(box);
        if (!editors.wdx.empty() && editors.wdx.back() != L';') editors.wdx += L';';
        editors.wdx += L"@Mod=" + field + L"@a.wdx";
    }
    void Close() { closed = Settle(); }
    void Ok() {
        Write(L"RunTemp", editors, StoredComment());
        closed = true;
    }

private:
    std::mt19937& rng_;
    Scheme imported_;
};

Scheme StoredScheme(const TSchemeStore& store, const std::wstring& name) {
    TSchemeConfig r;
    store.LoadScheme(name, r);
    return {name, r.Header, IsInUse(r.Use, L'b'), r.WdxInfo, r.DisplayComment};
}

std::wstring FileText(const std::wstring& path) {
    const TSchemeStore store(path);
    std::wstring text;
    for (const std::wstring& name : store.ListSchemes()) text += Describe(StoredScheme(store, name)) + L"\n";
    return text;
}
std::wstring ModelFileText(const Model& m) {
    std::wstring text;
    for (const Scheme& s : m.file) text += Describe(s) + L"\n";
    return text;
}
Editors WindowEditors(const TConfigForm& f) {
    const TemplateEditor& t = f.Template();
    return {t.SchemeNameEdit->Text(), t.LineMemos[0]->Text(), t.LineChecks[1]->Checked(), t.LineMemos[4]->Text()};
}

int EnvNumber(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

// One sequence: actions until the window closes or the sequence's length is reached. Returns
// the number of actions run; the failure message names the seed and the actions.
int RunSequence(unsigned seed, std::unique_ptr<test::SessionWindow>& window) {
    std::mt19937 rng(seed);
    auto roll = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    if (!window || window->Form().IsClosed()) {
        window.reset();
        window = std::make_unique<test::SessionWindow>();
        window->StartOn("LastScheme=Alpha\r\nCheckBeforeSave=1\r\nRememberLast=1\r\n");
    } else {
        // A fresh start on the same window: the files as at first, read anew.
        test::WriteBytes(window->SchemePath(), test::kTwoSchemes);
        window->Form().Settings->LastScheme = L"Alpha";
        window->Form().LoadConfiguration();
    }
    test::SessionWindow& w = *window;
    TConfigForm& f = w.Form();
    Model m(rng);
    {
        // What an import of the one column set stores is the importer's; the model takes it as given.
        TImportPreview preview;
        f.ColumnImporter->BuildPreview(0, preview);
        const TSchemeConfig r = SchemeOfPreview(preview);
        m.Reset({L"Cols", r.Header, IsInUse(r.Use, L'b'), r.WdxInfo, L""});
    }
    std::wstringstream log;
    const int length = 4 + roll(16);
    int actions = 0;
    for (; actions < length && !m.closed && !::testing::Test::HasFailure(); ++actions) {
        m.boxes.clear();
        std::function<void()> act;
        const std::wstring names[] = {L"Alpha", L"Beta", L"Gamma", L" Gamma ", L""};
        switch (roll(13)) {
        case 0:
        case 1: {
            const int index = roll(static_cast<int>(m.list.size()) + 1);
            log << L"choose " << index << L"; ";
            m.Choose(index);
            act = [&f, index] { test::ClickListItem(*f.Chooser().SchemeList, index); };
            break;
        }
        case 2:
            log << L"Bearbeiten; ";
            m.EditSelected();
            act = [&f] { test::Press(*f.Chooser().EditSchemeButton); };
            break;
        case 3:
        case 4: {
            const std::wstring typed(1, L"xyz"[roll(3)]);
            log << L"type " << typed << L"; ";
            m.editors.header += typed;
            act = [&f, typed] { test::TypeInto(*f.Template().LineMemos[0], typed); };
            break;
        }
        case 5:
            log << L"toggle; ";
            m.editors.lineB = !m.editors.lineB;
            act = [&f] { test::Toggle(*f.Template().LineChecks[1]); };
            break;
        case 6: {
            const std::wstring field = roll(2) ? L"size" : L"date";
            log << L"+ " << field << L"; ";
            m.Field(field);
            act = [&f] { test::Press(*f.Template().InsertFieldButton); };
            break;
        }
        case 7: {
            // Under the same name, or a name typed first.
            std::optional<std::wstring> name;
            if (roll(2)) name = names[roll(5)];
            log << L"save" << (name ? L" as <" + *name + L">" : L"") << L"; ";
            if (name) m.editors.name = *name;
            m.Save();
            act = [&f, name] {
                if (name) f.Template().SchemeNameEdit->SetText(*name);
                test::Press(*f.Template().SaveSchemeButton);
            };
            break;
        }
        case 8: {
            std::optional<std::wstring> typed;
            if (roll(3)) typed = L"note " + std::to_wstring(roll(100));
            log << L"comment " << typed.value_or(L"(cancelled)") << L"; ";
            m.Comment(typed);
            act = [&f] { test::MouseDown(*f.Template().SchemeNameEdit, ui::MouseButton::Right); };
            break;
        }
        case 9:
            log << L"delete; ";
            m.Delete();
            act = [&f] { test::Press(*f.Chooser().DeleteSchemeButton); };
            break;
        case 10:
            log << L"import; ";
            m.Import();
            act = [&f] {
                f.Pages->SetActivePage(f.ImportPage);
                test::Press(*f.Import().ImportButton);
            };
            break;
        case 11:
            log << L"Abbrechen; ";
            m.Close();
            act = [&f] { test::Press(*f.CancelButton); };
            break;
        default:
            log << L"OK; ";
            m.Ok();
            act = [&f] { test::Press(*f.OkButton); };
            break;
        }
        for (const Box& box : m.boxes) {
            if (box.input) {
                w.Dialogs().ExpectInput(box.title, L"Kommentar:", box.initial, box.typed);
            } else if (box.field) {
                test::ScriptFieldInsertion(w.Dialogs(), box.text);
            } else {
                w.Dialogs().ExpectMessage(box.kind, box.text, box.answer);
            }
        }
        const std::string where = "seed " + std::to_string(seed) + " after: " + Narrow(log.str());
        SCOPED_TRACE(where);
        act();

        EXPECT_TRUE(w.Dialogs().AllAnswered()) << where;
        EXPECT_EQ(Narrow(FileText(w.SchemePath())), Narrow(ModelFileText(m))) << where;
        EXPECT_EQ(f.IsClosed(), m.closed) << where;
        if (f.IsClosed() || m.closed) break;
        EXPECT_EQ(Narrow(Describe(WindowEditors(f))), Narrow(Describe(m.editors))) << where;
        std::vector<std::wstring> items;
        for (int i = 1; i < f.Chooser().SchemeList->Count(); ++i) items.push_back(f.Chooser().SchemeList->Item(i));
        EXPECT_EQ(items, m.list) << where;
        EXPECT_EQ(f.Chooser().SelectedIndex(), m.selected) << where;
        EXPECT_EQ(Narrow(f.Settings->LastScheme), Narrow(m.last)) << where;
        EXPECT_EQ(test::Caption(f)[0] == L'*', m.Dirty()) << where;
    }
    return actions + (m.closed ? 1 : 0);
}

TEST(RandomSessions, TheWindowDoesWhatTheModelSays) {
    const int sequences = EnvNumber("FOLIVEX_SESSION_SEQUENCES", 200);
    const auto first = static_cast<unsigned>(EnvNumber("FOLIVEX_SESSION_SEED", 1));
    std::unique_ptr<test::SessionWindow> window;
    int actions = 0;
    for (int i = 0; i < sequences && !HasFailure(); ++i) actions += RunSequence(first + static_cast<unsigned>(i), window);
    std::cout << "[ info ] " << sequences << " sequences, " << actions << " actions from seed " << first << "\n";
}

}  // namespace
}  // namespace folivex
