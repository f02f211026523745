// How long the window layer's one-line edit and word-wrapping memo take to take a text of a
// given length and to give it back: the figures behind the longest text an editor shows.
#include <cstdio>
#include <string>

#include "bench_support.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace {

class NoDialogs final : public folivex::ui::Dialogs {
public:
    folivex::ui::Answer ShowMessage(HWND, folivex::ui::MessageKind, folivex::ui::MessageButtons,
                                    const std::wstring&) override {
        return folivex::ui::Answer::Ok;
    }
    std::optional<std::wstring> InputBox(HWND, const folivex::ui::InputRequest& request) override { return request.initial; }
    std::optional<std::wstring> OpenFile(HWND, const std::wstring&, const std::wstring&) override { return {}; }
    std::optional<std::wstring> SelectFolder(HWND, const std::wstring&) override { return {}; }
};

// Words of ordinary length, so a memo has something to wrap.
std::wstring SampleText(size_t length) {
    std::wstring text;
    text.reserve(length);
    while (text.size() < length) text += L"[=tc.size] Name ";
    text.resize(length);
    return text;
}

}  // namespace

int main() {
    using namespace folivex;
    NoDialogs dialogs;
    ui::Form form(dialogs);
    form.SetSize(900, 600);
    auto* edit = form.Make<ui::Edit>(form, 10, 10, 600, 25);
    auto* memo = form.Make<ui::Memo>(form, 10, 50, 600, 38);
    form.Show();
    ui::ProcessPendingMessages();
    std::printf("characters     edit set+paint   edit get   memo set+paint   memo get   (ms, median of 3)\n");
    for (size_t length : {1'000u, 3'000u, 10'000u, 20'000u, 40'000u, 100'000u, 300'000u, 1'000'000u}) {
        const std::wstring text = SampleText(length);
        auto setAndPaint = [&](ui::Edit* control) {
            return bench::MedianMs(3, [&] {
                control->SetText(text);
                UpdateWindow(form.Handle());
                ui::ProcessPendingMessages();
            }, [&] { control->SetText(L""); ui::ProcessPendingMessages(); });
        };
        const double editSet = setAndPaint(edit);
        const double editGet = bench::MedianMs(3, [&] { (void)edit->Text(); });
        const double memoSet = setAndPaint(memo);
        const double memoGet = bench::MedianMs(3, [&] { (void)memo->Text(); });
        std::printf("%10zu %16.1f %10.1f %16.1f %10.1f\n", length, editSet, editGet, memoSet, memoGet);
        std::fflush(stdout);
        if (memoSet > 5'000 || bench::SmokeRun()) break;  // longer ones would only take longer
    }
    return 0;
}
