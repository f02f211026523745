// A keystroke in the scheme list's search box against filling the list with the names it then
// shows, in the real window on a file of 100,000 schemes, timed in turn. The key is typed as a
// user types it: its character posted to the focused box and taken through the message loop.
// Run under Wine on a display: wine build/x64/bench/scheme_filter_bench.exe [--smoke] [rounds]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench_support.h"
#include "config_form/config_form.h"
#include "ui/dialogs.h"

using namespace folivex;

namespace {

// Answers nothing: the search must never ask.
class NoDialogs final : public ui::Dialogs {
public:
    int asked = 0;
    ui::Answer ShowMessage(HWND, ui::MessageKind, ui::MessageButtons, const std::wstring&) override {
        ++asked;
        return ui::Answer::No;
    }
    std::optional<std::wstring> InputBox(HWND, const ui::InputRequest&) override {
        ++asked;
        return std::nullopt;
    }
    std::optional<std::wstring> OpenFile(HWND, const std::wstring&, const std::wstring&) override { return {}; }
    std::optional<std::wstring> SelectFolder(HWND, const std::wstring&) override { return {}; }
};

// Schemes as the window writes them; every tenth has a comment.
void WriteSchemes(const std::wstring& path, int count) {
    std::string text;
    text.reserve(static_cast<size_t>(count) * 360);
    for (int i = 1; i <= count; ++i) {
        if (i > 1) text += "\r\n";
        text += "[Vorlage " + std::to_string(i) + "]\r\nUse=abc\r\nExtension=txt\r\nDivider=;\r\nHeader=Liste\r\n"
                "Before=\r\nName=%name%\r\nBetween=;\r\nWdxInfo=@Mod=size@fileinfo.wdx\r\nAfter=\r\nFooter=\r\n"
                "DirectoryText=\r\nExtensionList=\r\nAdditionalText=\r\nDisplayComment=";
        if (i % 10 == 0) text += "CSV f\xfcr Nummer " + std::to_string(i);
        text += "\r\nAddCounter=0\r\nDoNotWriteEmpty=0\r\nSaveErrorLog=0\r\nMaxRight=12\r\nIntervalNbr=0\r\n"
                "CounterLength=0\r\nCounterPos=0\r\nRecursionDepth=1\r\nStrReplaceValue=\r\nStrReplace=0\r\n";
    }
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    if (h == INVALID_HANDLE_VALUE || !WriteFile(h, text.data(), static_cast<DWORD>(text.size()), &written, nullptr))
        std::exit(2);
    CloseHandle(h);
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    bool smoke = false;
    int rounds = 11;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--smoke") == 0)
            smoke = true;
        else
            rounds = std::max(1, std::atoi(argv[i]));
    }
    const int count = smoke ? 1'000 : 100'000;
    if (smoke) rounds = 1;

    const std::wstring dir = bench::ScratchFolder(L"folivex_filter_bench");
    const std::wstring settings = dir + L"\\Folivex.ini", schemes = dir + L"\\Scheme.ini";
    {
        HANDLE h = CreateFileW(settings.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        const char main[] = "[Main]\r\nSchemeFile=Scheme.ini\r\n";
        DWORD written = 0;
        if (h == INVALID_HANDLE_VALUE || !WriteFile(h, main, sizeof(main) - 1, &written, nullptr)) return 2;
        CloseHandle(h);
    }
    WriteSchemes(schemes, count);

    NoDialogs dialogs;
    TConfigForm form(dialogs, TConfigFormInputs{dir, {settings}});
    form.Show();
    ui::ProcessPendingMessages();
    SchemeChooser& chooser = form.Chooser();
    if (chooser.SchemeList->Count() != count + 1) {
        std::fprintf(stderr, "the list holds %d entries, not %d\n", chooser.SchemeList->Count(), count + 1);
        return 1;
    }
    auto settle = [&] {
        UpdateWindow(form.Handle());
        ui::ProcessPendingMessages();
    };
    HWND edit = chooser.FilterEdit->Handle();
    chooser.FilterEdit->SetFocus();
    settle();
    if (GetFocus() != edit) {
        std::fprintf(stderr, "the search box did not take the focus\n");
        return 1;
    }
    // The search box as typing that text leaves it: the caret at its end.
    auto type = [&](const std::wstring& text) {
        chooser.FilterEdit->SetText(text);  // the edit reports the change as typing does
        SendMessageW(edit, EM_SETSEL, text.size(), text.size());
        settle();
    };
    // A key as the user presses it: its character goes through the message loop to the box.
    auto press = [&](wchar_t c) {
        PostMessageW(edit, WM_CHAR, c, 1);
        settle();
    };

    // The first keystroke also reads every comment, once.
    type(L"");
    const double t0 = bench::NowMs();
    press(L'c');
    const double firstKey = bench::NowMs() - t0;
    type(L"");

    std::printf("scheme_filter_bench: %d schemes, %d rounds, keystroke and fill timed in turn (ms, median)\n", count,
                rounds);
    std::printf("  first keystroke ever (reads the comments): %.1f ms\n", firstKey);
    std::printf("  keystroke: a character typed into the search box, the list refilled and painted; fill:\n"
                "  the list alone given the names it then shows; edit: the box alone given the character\n");
    std::printf("  %-20s %7s %10s %10s %8s %7s   %-12s %s\n", "text", "shown", "keystroke", "fill", "edit", "ratio",
                "min..max", "(keystroke-edit)/fill");
    bool ok = true;
    double worst = 0, worstBeyondEdit = 0;
    for (const wchar_t* typed : {L"Vorlage 1234", L"csv f\u00fcr nummer 99"}) {
        const std::wstring word = typed;
        for (size_t length = 1; length <= word.size(); ++length) {
            const std::wstring before = word.substr(0, length - 1), text = word.substr(0, length);
            // What the list shows before the keystroke and after it, and the fill that puts it there.
            type(text);
            const std::vector<std::wstring> shown = chooser.SchemeList->Items();
            const int selected = chooser.SchemeList->ItemIndex();
            type(before);
            const std::vector<std::wstring> shownBefore = chooser.SchemeList->Items();
            const int selectedBefore = chooser.SchemeList->ItemIndex();
            // Each turn starts where typing `before` left the window (a fill changes the list
            // behind the search's back, and the search sees no new text to undo it).
            auto ready = [&] {
                type(before);
                if (chooser.SchemeList->Items() != shownBefore) {
                    chooser.SchemeList->SetItems(shownBefore, selectedBefore);
                    settle();
                }
            };
            std::vector<double> keys, fills, edits, ratios;
            for (int r = 0; r < rounds + 1; ++r) {
                double key = 0, fill = 0, edit = 0;
                for (int turn = 0; turn < 3; ++turn) {
                    ready();
                    const int which = (turn + r) % 3;
                    if (which == 0) {
                        const double s = bench::NowMs();
                        press(text.back());
                        key = bench::NowMs() - s;
                        if (chooser.SchemeList->Items() != shown) {
                            std::fprintf(stderr, "the keystroke did not show what the search finds\n");
                            return 1;
                        }
                    } else if (which == 1) {
                        // The edit's own part of a keystroke: the same key with no search behind it.
                        auto search = std::move(chooser.FilterEdit->onChange);
                        chooser.FilterEdit->onChange = nullptr;
                        const double s = bench::NowMs();
                        press(text.back());
                        edit = bench::NowMs() - s;
                        chooser.FilterEdit->onChange = std::move(search);
                    } else {
                        std::vector<std::wstring> items = shown;  // made ahead: the list's work alone
                        const double s = bench::NowMs();
                        chooser.SchemeList->SetItems(std::move(items), selected);
                        settle();
                        fill = bench::NowMs() - s;
                    }
                    if (chooser.FilterEdit->Text() != (which == 2 ? before : text)) {
                        std::fprintf(stderr, "the search box does not hold the typed text\n");
                        return 1;
                    }
                }
                if (r == 0) continue;  // warm-up
                keys.push_back(key);
                fills.push_back(fill);
                edits.push_back(edit);
                ratios.push_back(key / std::max(fill, 1e-3));
            }
            const double ratio = Median(keys) / std::max(Median(fills), 1e-3);
            worst = std::max(worst, ratio);
            std::string narrow(text.begin(), text.end());
            for (char& c : narrow)
                if (static_cast<unsigned char>(c) > 127) c = '?';
            const double beyondEdit = (Median(keys) - Median(edits)) / std::max(Median(fills), 1e-3);
            worstBeyondEdit = std::max(worstBeyondEdit, beyondEdit);
            std::printf("  %-20s %7zu %10.2f %10.2f %8.2f %6.2fx   %.2f..%.2f    %.2fx\n", ("\"" + narrow + "\"").c_str(),
                        shown.size() - 1, Median(keys), Median(fills), Median(edits), ratio,
                        *std::min_element(ratios.begin(), ratios.end()), *std::max_element(ratios.begin(), ratios.end()),
                        beyondEdit);
            ok = ok && !keys.empty();
        }
    }
    std::printf("  worst ratio of the medians: %.2fx keystroke/fill, %.2fx (keystroke-edit)/fill (target <= 1.2x)\n",
                worst, worstBeyondEdit);
    if (dialogs.asked != 0) {
        std::fprintf(stderr, "the search asked %d questions\n", dialogs.asked);
        return 1;
    }
    DeleteFileW(settings.c_str());
    DeleteFileW(schemes.c_str());
    RemoveDirectoryW(dir.c_str());
    return ok ? 0 : 1;
}
