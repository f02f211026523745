// Seeded random sequences of user actions against the real window, each action's effect on
// the scheme file, the list and the editors compared with a small model of what the user did.
// Some actions meet a fault: another program holds the scheme file for a moment or so that
// its replacement fails, the file turns read-only, its bytes need converting, a close arrives
// while one of the action's boxes is open, a scan meets a plugin file another program holds.
// While the window waits (a hold waited out, a plugin checked), input arrives as a user or a
// tool gives it: keys, access keys, posted clicks, a close. No action may run inside another,
// and a close waits for the wait's end.
// After every action the window must be in a state the user can leave, show the page its tab
// strip says, and have written only what a save that said so wrote.
// FOLIVEX_SESSION_SEQUENCES sets how many sequences run (default 200), FOLIVEX_SESSION_SEED
// the first seed (default 1); a failure names the seed that re-runs it alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <random>
#include <sstream>

#include "config_form/text_rules.h"
#include "config_model/file_io.h"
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
    bool anyText = false;  // an error's or the conversion question's wording is not the model's
};

// A write the model expects to fail (the fault of the action); the window shows an error.
struct WriteFailed {};
// The close arrived while the box the model just showed was open: the action stops there.
struct CloseArrived {};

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
    bool failWrites = false;  // this action's writes of the scheme file fail
    bool utf8 = false;        // the scheme file is UTF-8: the next write asks to convert it
    int closeAt = -1;         // the index of the box a close arrives during, -1: none

    void Push(Box box) {
        boxes.push_back(std::move(box));
        if (static_cast<int>(boxes.size()) - 1 == closeAt) throw CloseArrived{};
    }
    // Before every write of the scheme file.
    void Touch() {
        if (failWrites) throw WriteFailed{};
        if (!utf8) return;
        const Answer a = Pick({Answer::Yes, Answer::No});
        Box question{MessageKind::Confirmation, L"", a};
        question.anyText = true;
        Push(question);
        if (a == Answer::No) throw WriteFailed{};  // refused: shown as an error, nothing written
        utf8 = false;
    }
    void Erase(const std::wstring& name) {
        Touch();
        file.erase(std::remove_if(file.begin(), file.end(), [&](const Scheme& s) { return SameTextAscii(s.name, name); }),
                   file.end());
    }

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
        Touch();
        file.erase(std::remove_if(file.begin(), file.end(), [&](const Scheme& s) { return SameTextAscii(s.name, name); }),
                   file.end());
        file.push_back({name, e.header, e.lineB, e.wdx, comment});
    }

    std::optional<Answer> forced;  // the unsaved-edits question's answer, when the test sets it
    Answer Pick(std::initializer_list<Answer> answers) {
        return *(answers.begin() + std::uniform_int_distribution<size_t>(0, answers.size() - 1)(rng_));
    }

    // "Vorlage speichern", or a Yes to the unsaved-edits question; true when written.
    bool Save(bool byQuestion = false) {
        const std::wstring name = TrimLow(editors.name);
        if (name.empty()) {
            Push({MessageKind::Warning, L"Bitte einen Vorlagennamen angeben."});
            return false;
        }
        if (Find(name) && !(byQuestion && SameTextAscii(name, loadedName))) {
            const Answer a = Pick({Answer::Yes, Answer::No});
            Push({MessageKind::Confirmation, L"Die Vorlage \u201E" + name + L"\u201C überschreiben?", a});
            if (a == Answer::No) return false;
        }
        Write(name, editors, StoredComment());
        loaded = editors;
        loadedName = name;
        last = name;
        Refresh();
        if (!byQuestion) Push({MessageKind::Information, L"Vorlage gespeichert."});
        return true;
    }
    // The question before the editors are replaced; true when they may be.
    bool Settle() {
        if (!Dirty()) return true;
        const std::wstring typed = TrimLow(editors.name);
        const std::wstring name = typed.empty() ? loadedName : typed;
        const Answer a = forced ? *forced : Pick({Answer::Yes, Answer::No, Answer::Cancel});
        Push({MessageKind::Confirmation,
                         name.empty() ? L"Die neue Vorlage wurde nicht gespeichert. Jetzt speichern?" : test::UnsavedQuestion(name), a});
        if (a == Answer::Yes) return Save(true);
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
        Push({MessageKind::Information, L"", Answer::Ok, true,
                         L"Kommentar hinzufügen für: " + editors.name, initial, typed});
        const std::wstring name = TrimLow(editors.name);
        // Cancel cancels: nothing is written.
        if (name.empty() || !typed) return;
        Write(name, editors, *typed);
        // Written under the loaded name, the editors are what the file holds.
        if (SameTextAscii(name, loadedName)) loaded = editors;
    }
    void Delete() {
        if (selected == 0) {
            Push({MessageKind::Information,
                             L"Der Eintrag \u201ELeere Vorlage\u201C ist keine gespeicherte Vorlage; es gibt nichts zu löschen."});
            return;
        }
        const std::wstring name = SelectedName();
        const Answer a = Pick({Answer::Yes, Answer::No});
        Push({MessageKind::Confirmation, L"Vorlage \u201E" + name + L"\u201C löschen?", a});
        if (a == Answer::No || !Settle()) return;
        Erase(name);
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
        Push(box);
        if (!editors.wdx.empty() && editors.wdx.back() != L';') editors.wdx += L';';
        editors.wdx += L"@Mod=" + field + L"@a.wdx";
    }
    void Close() { closed = Settle(); }
    void Ok() {
        if (!loadedName.empty() && !Settle()) return;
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

enum class Fault { None, HeldBriefly, MoveFails, ReadOnly, Converting, CloseDuringBox, Count };
const char* FaultName(Fault fault) {
    switch (fault) {
    case Fault::HeldBriefly: return "held briefly";
    case Fault::MoveFails: return "move fails";
    case Fault::ReadOnly: return "read-only";
    case Fault::Converting: return "needs converting";
    case Fault::CloseDuringBox: return "close during a box";
    default: return "none";
    }
}

struct Figures {
    int sequences = 0, actions = 0, scans = 0;
    int injected = 0, injectedDuringWait = 0;  // input given during an action, and how much came inside its wait
    int faults[static_cast<int>(Fault::Count)] = {};
};

// Runs one step of the model as the window's handler runs: a failed write ends it with an error
// box. True when a close arrived during one of its boxes.
bool RunStep(Model& m, const std::function<void()>& step) {
    try {
        try {
            step();
        } catch (const WriteFailed&) {
            Box error{MessageKind::Error, L""};
            error.anyText = true;
            m.Push(error);
        }
    } catch (const CloseArrived&) {
        return true;
    }
    return false;
}

// Another program's handle on the scheme file, closed by a timer while the window waits it out.
HANDLE briefHold = INVALID_HANDLE_VALUE;
void CALLBACK ReleaseBriefHold(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    if (briefHold != INVALID_HANDLE_VALUE) CloseHandle(briefHold);
    briefHold = INVALID_HANDLE_VALUE;
}

// Input that arrives while the window waits, as a user or a tool gives it.
enum class Injected { None, EnterKey, AccessKey, PostedClick, PostedCommand, Close, Count };
const char* InjectedName(Injected input) {
    switch (input) {
    case Injected::EnterKey: return "Enter";
    case Injected::AccessKey: return "access key";
    case Injected::PostedClick: return "posted click";
    case Injected::PostedCommand: return "posted command";
    case Injected::Close: return "close";
    default: return "none";
    }
}

// Counts the handlers of the window running at once: never more than one.
struct Nesting {
    int depth = 0;
    bool nested = false;
    template <typename Clickable>
    void Watch(Clickable& control) {
        control.onClick = [this, inner = control.onClick] {
            struct Leave {
                int& depth;
                ~Leave() { --depth; }
            } leave{++depth};
            if (depth > 1) nested = true;
            if (inner) inner();
        };
    }
};
Nesting nesting;

// Posted by a timer, so that it arrives while a handler of the action runs (and so while it
// waits: a handler lets messages through nowhere else); `during` says whether it came so.
struct Injection {
    Injected input = Injected::None;
    HWND button = nullptr;  // the button it presses
    HWND window = nullptr;
    bool during = false;
};
Injection injection;
void CALLBACK Inject(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    if (nesting.depth == 0 || !IsWindow(injection.button)) return;
    injection.during = true;
    const HWND button = injection.button;
    switch (injection.input) {
    case Injected::EnterKey:
        PostMessageW(button, WM_KEYDOWN, VK_RETURN, 1);
        PostMessageW(button, WM_KEYUP, VK_RETURN, 0xC0000001);
        break;
    case Injected::AccessKey: {
        wchar_t key = 0;
        if (const ui::Control* control = ui::Control::FromHandle(button)) key = control->AccessKey();
        PostMessageW(button, WM_SYSCHAR, key ? key : L'O', 0x20000001);
        break;
    }
    case Injected::PostedClick: PostMessageW(button, BM_CLICK, 0, 0); break;
    case Injected::PostedCommand:
        PostMessageW(GetParent(button), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                     reinterpret_cast<LPARAM>(button));
        break;
    case Injected::Close: PostMessageW(injection.window, WM_CLOSE, 0, 0); break;
    default: break;
    }
}

// One sequence: actions until the window closes or the sequence's length is reached, then the
// window is closed (answering No to its question). The failure message names the seed and
// the actions.
void RunSequence(unsigned seed, Figures& figures) {
    std::mt19937 rng(seed);
    auto roll = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    test::SessionWindow w;
    TConfigForm& f = w.StartOn("LastScheme=Alpha\r\nCheckBeforeSave=1\r\nRememberLast=1\r\n");
    const std::string settings = test::ReadBytes(w.SettingsPath());
    Model m(rng);
    {
        // What an import of the one column set stores is the importer's; the model takes it as given.
        TImportPreview preview;
        f.ColumnImporter->BuildPreview(0, preview);
        const TSchemeConfig r = SchemeOfPreview(preview);
        m.Reset({L"Cols", r.Header, IsInUse(r.Use, L'b'), r.WdxInfo, L""});
    }
    // A plugin folder whose one plugin file another program holds.
    const std::wstring plugins = w.harness.Dir() / L"wdx";
    CreateDirectoryW(plugins.c_str(), nullptr);
    test::WriteBytes(plugins + L"\\held.wdx", "MZ");
    nesting = {};
    nesting.Watch(*f.Chooser().SchemeList);
    for (ui::Button* button : {f.OkButton, f.CancelButton, f.Template().SaveSchemeButton, f.Template().InsertFieldButton,
                               f.Chooser().EditSchemeButton, f.Chooser().DeleteSchemeButton, f.Import().ImportButton,
                               f.WdxSettings().ScanNowButton})
        nesting.Watch(*button);
    std::wstringstream log;
    const int length = 4 + roll(16);
    ++figures.sequences;
    bool closedByOk = false;
    for (int actions = 0; actions <= length && !m.closed && !::testing::Test::HasFailure(); ++actions) {
        const bool last = actions == length;  // the closing action
        m.boxes.clear();
        std::function<void()> act, model;
        const std::wstring names[] = {L"Alpha", L"Beta", L"Gamma", L" Gamma ", L""};
        const int kind = last ? 11 : roll(14);
        switch (kind) {
        case 0:
        case 1: {
            const int index = roll(static_cast<int>(m.list.size()) + 1);
            log << L"choose " << index << L"; ";
            model = [&m, index] { m.Choose(index); };
            act = [&f, index] { test::ClickListItem(*f.Chooser().SchemeList, index); };
            break;
        }
        case 2:
            log << L"Bearbeiten; ";
            model = [&m] { m.EditSelected(); };
            act = [&f] { test::Press(*f.Chooser().EditSchemeButton); };
            break;
        case 3:
        case 4: {
            const std::wstring typed(1, L"xyz"[roll(3)]);
            log << L"type " << typed << L"; ";
            model = [&m, typed] { m.editors.header += typed; };
            act = [&f, typed] { test::TypeInto(*f.Template().LineMemos[0], typed); };
            break;
        }
        case 5:
            log << L"toggle; ";
            model = [&m] { m.editors.lineB = !m.editors.lineB; };
            act = [&f] { test::Toggle(*f.Template().LineChecks[1]); };
            break;
        case 6: {
            const std::wstring field = roll(2) ? L"size" : L"date";
            log << L"+ " << field << L"; ";
            model = [&m, field] { m.Field(field); };
            act = [&f] { test::Press(*f.Template().InsertFieldButton); };
            break;
        }
        case 7: {
            // Under the same name, or a name typed first.
            std::optional<std::wstring> name;
            if (roll(2)) name = names[roll(5)];
            log << L"save" << (name ? L" as <" + *name + L">" : L"") << L"; ";
            model = [&m, name] {
                if (name) m.editors.name = *name;
                m.Save();
            };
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
            model = [&m, typed] { m.Comment(typed); };
            act = [&f] { test::MouseDown(*f.Template().SchemeNameEdit, ui::MouseButton::Right); };
            break;
        }
        case 9:
            log << L"delete; ";
            model = [&m] { m.Delete(); };
            act = [&f] { test::Press(*f.Chooser().DeleteSchemeButton); };
            break;
        case 10:
            log << L"import; ";
            model = [&m] { m.Import(); };
            act = [&f] {
                f.Pages->SetActivePage(f.ImportPage);
                test::Press(*f.Import().ImportButton);
            };
            break;
        case 11:
            log << L"Abbrechen; ";
            if (last) m.forced = Answer::No;  // the sequence's end: the window must close
            model = [&m] { m.Close(); };
            act = [&f] { test::Press(*f.CancelButton); };
            break;
        case 12:
            if (roll(4) == 0) {
                // Rare: each scan starts the plugin check's process.
                log << L"scan with a held plugin; ";
                ++figures.scans;
                model = [&m] {
                    Box error{MessageKind::Error, L""};
                    error.anyText = true;
                    m.Push(error);
                };
                act = [&f, &plugins] {
                    HANDLE held = CreateFileW((plugins + L"\\held.wdx").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
                    f.Pages->SetActivePage(f.GeneralPage);
                    f.WdxSettings().WdxFolderEdit->SetText(plugins);
                    test::Press(*f.WdxSettings().ScanNowButton);
                    CloseHandle(held);
                };
                break;
            }
            [[fallthrough]];
        default:
            log << L"OK; ";
            model = [&m] { m.Ok(); };
            act = [&f, &closedByOk] {
                test::Press(*f.OkButton);
                closedByOk = f.IsClosed();
            };
            break;
        }

        // The fault this action meets; the file's need of converting lasts until a write converts it.
        Fault fault = last || roll(2) ? Fault::None : static_cast<Fault>(1 + roll(static_cast<int>(Fault::Count) - 1));
        if (fault == Fault::Converting && m.utf8) fault = Fault::None;
        if (fault == Fault::CloseDuringBox && kind == 11) fault = Fault::None;  // a close's own question takes no close
        if ((fault == Fault::MoveFails || fault == Fault::ReadOnly) && m.utf8) fault = Fault::None;
        if (fault != Fault::None) log << L"[" << FaultName(fault) << L"] ";
        ++figures.faults[static_cast<int>(fault)];
        ++figures.actions;
        m.failWrites = fault == Fault::MoveFails || fault == Fault::ReadOnly;
        if (fault == Fault::Converting) {
            test::WriteBytes(w.SchemePath(), "\xEF\xBB\xBF" + test::ReadBytes(w.SchemePath()));
            m.utf8 = true;
        }
        m.closeAt = fault == Fault::CloseDuringBox ? roll(3) : -1;
        const int closeAt = m.closeAt;
        // Input while the action waits: a hold waited out, or a plugin checked by the scan.
        injection = {};
        const bool waits = fault == Fault::HeldBriefly || kind == 12;
        if (waits && kind != 11 && roll(2)) {
            // The field box of "+" is a box: a close during it stops the action (as the faults above
            // have it); only the other input comes then.
            const int kinds = static_cast<int>(Injected::Count) - (kind == 6 ? 2 : 1);
            injection.input = static_cast<Injected>(1 + roll(kinds));
            const bool save = roll(2) && f.Pages->ActivePage() == f.TemplatePage;
            injection.button = (save ? f.Template().SaveSchemeButton : f.OkButton)->Handle();
            injection.window = f.Handle();
            log << L"{" << InjectedName(injection.input) << L" on " << (save ? L"save" : L"OK") << L"} ";
        }
        if (RunStep(m, model)) {
            // The close waited for the box; the action stopped, and the close comes back.
            m.closeAt = -1;
            m.failWrites = false;
            RunStep(m, [&m] { m.Close(); });
        }
        // Input during the wait does nothing; a close comes once the action is over.
        if (injection.input == Injected::Close && !m.closed) RunStep(m, [&m] { m.Close(); });
        m.failWrites = false;
        m.forced.reset();

        for (size_t i = 0; i < m.boxes.size(); ++i) {
            const Box& box = m.boxes[i];
            if (box.input) {
                w.Dialogs().ExpectInput(box.title, L"Kommentar:", box.initial, box.typed);
            } else if (box.field) {
                test::ScriptFieldInsertion(w.Dialogs(), box.text);
            } else {
                w.Dialogs().ExpectMessage(box.kind, box.anyText ? std::nullopt : std::optional(box.text), box.answer);
            }
            if (static_cast<int>(i) == closeAt) w.Dialogs().WhileOpen([&f] { test::CloseFromOutside(f); });
        }
        const std::string where = "seed " + std::to_string(seed) + " after: " + Narrow(log.str());
        SCOPED_TRACE(where);
        const size_t shownBefore = w.Dialogs().Shown().size();
        {
            // The window's side of the fault, for this action only.
            std::optional<PauseForHolds> instant;
            if (fault == Fault::HeldBriefly) {
                briefHold = CreateFileW(w.SchemePath().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
                SetTimer(nullptr, 0, 100, ReleaseBriefHold);
            } else if (fault == Fault::MoveFails) {
                // Read and written beside, never replaced; its pauses are not waited for.
                briefHold = CreateFileW(w.SchemePath().c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_EXISTING, 0, nullptr);
                instant.emplace([](unsigned) {});
            } else if (fault == Fault::ReadOnly) {
                SetFileAttributesW(w.SchemePath().c_str(), FILE_ATTRIBUTE_READONLY);
            }
            const UINT_PTR injector = injection.input != Injected::None ? SetTimer(nullptr, 0, 10, Inject) : 0;
            act();
            if (injector) KillTimer(nullptr, injector);
            if (injection.input != Injected::None) {
                ++figures.injected;
                if (injection.during) ++figures.injectedDuringWait;
            }
            // A close that found no handler running comes now: it is taken after the action either way.
            if (injection.input == Injected::Close && !injection.during && IsWindow(f.Handle()))
                PostMessageW(f.Handle(), WM_CLOSE, 0, 0);
            ui::ProcessPendingMessages();  // a close held back by a box or a wait comes now
            if (briefHold != INVALID_HANDLE_VALUE) CloseHandle(briefHold);
            briefHold = INVALID_HANDLE_VALUE;
            if (fault == Fault::ReadOnly) SetFileAttributesW(w.SchemePath().c_str(), FILE_ATTRIBUTE_NORMAL);
        }

        EXPECT_FALSE(nesting.nested) << where << ": an action ran inside another";
        nesting.nested = false;
        EXPECT_TRUE(w.Dialogs().AllAnswered()) << where;
        EXPECT_EQ(Narrow(FileText(w.SchemePath())), Narrow(ModelFileText(m))) << where;
        EXPECT_EQ(f.IsClosed(), m.closed) << where;
        // The settings file is written by "OK" alone.
        if (!closedByOk) {
            EXPECT_EQ(test::ReadBytes(w.SettingsPath()), settings) << where;
        }
        if (f.IsClosed() || m.closed) break;
        // A state the user can leave: no step left half done, no box counted open.
        EXPECT_EQ(f.Guard().Step(), WindowStep::Idle) << where;
        EXPECT_FALSE(f.Guard().BoxOpen()) << where;
        EXPECT_TRUE(f.Guard().GoesOn()) << where;
        // The page in front is the one the tab strip says; no other shows.
        for (const ui::Page* page : {f.GeneralPage, f.TemplatePage, f.ImportPage, f.WdxPage}) {
            if (page->Handle()) {
                EXPECT_EQ(IsWindowVisible(page->Handle()) != 0, f.Pages->ActivePage() == page) << where;
            }
        }
        // "Saved" only when the file holds what the editors show.
        const std::vector<std::wstring>& shown = w.Dialogs().Shown();
        if (std::find(shown.begin() + static_cast<std::ptrdiff_t>(shownBefore), shown.end(),
                      L"information: Vorlage gespeichert.") != shown.end()) {
            const Editors now = WindowEditors(f);
            EXPECT_TRUE(TSchemeStore(w.SchemePath()).SchemeExists(TrimLow(now.name))) << where << ": reported saved, missing";
            EXPECT_EQ(Narrow(w.Stored(TrimLow(now.name)).Header), Narrow(now.header)) << where;
        }
        EXPECT_EQ(Narrow(Describe(WindowEditors(f))), Narrow(Describe(m.editors))) << where;
        std::vector<std::wstring> items;
        for (int i = 1; i < f.Chooser().SchemeList->Count(); ++i) items.push_back(f.Chooser().SchemeList->Item(i));
        EXPECT_EQ(items, m.list) << where;
        EXPECT_EQ(f.Chooser().SelectedIndex(), m.selected) << where;
        EXPECT_EQ(Narrow(f.Settings->LastScheme), Narrow(m.last)) << where;
        EXPECT_EQ(test::Caption(f)[0] == L'*', m.Dirty()) << where;
    }
    if (!::testing::Test::HasFailure()) {
        EXPECT_TRUE(f.IsClosed()) << "seed " << seed << ": the window can be closed";
    }
}

TEST(RandomSessions, TheWindowDoesWhatTheModelSaysAlsoWhenThingsFail) {
    const int sequences = EnvNumber("FOLIVEX_SESSION_SEQUENCES", 200);
    const auto first = static_cast<unsigned>(EnvNumber("FOLIVEX_SESSION_SEED", 1));
    Figures figures;
    for (int i = 0; i < sequences && !HasFailure(); ++i) RunSequence(first + static_cast<unsigned>(i), figures);
    std::cout << "[ info ] " << figures.sequences << " sequences, " << figures.actions << " actions from seed " << first
              << "; faults:";
    for (int fault = 1; fault < static_cast<int>(Fault::Count); ++fault)
        std::cout << " " << FaultName(static_cast<Fault>(fault)) << " " << figures.faults[fault] << ",";
    std::cout << " scans with a held plugin " << figures.scans << "; input during an action " << figures.injected
              << ", of it inside a wait " << figures.injectedDuringWait << "\n";
}

}  // namespace
}  // namespace folivex
