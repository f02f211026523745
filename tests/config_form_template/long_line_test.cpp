// A scheme line far longer than an editor can lay out at once: the window shows its start,
// keeps it whole and writes it back whole.
#include <gtest/gtest.h>

#include "template_fixture.h"

namespace folivex {
namespace {

using test::Press;
using test::TemplateWindow;

bool ReadOnly(const ui::Edit& edit) { return (GetWindowLongW(edit.Handle(), GWL_STYLE) & ES_READONLY) != 0; }

TEST(LongLine, IsHeldWholeShownInPartAndWrittenBackUnchanged) {
    // 5 MB of ordinary words in the plain form, and 20,000 characters in the multi-part form.
    std::string header;
    while (header.size() < 5'000'000) header += "@Mod=size@a.wdx ";
    header.pop_back();  // a value read from the file has no blank at its end
    std::string footer(20'000, 'f');
    std::string schemes = "[Long]\r\nUse=ah\r\nHeader=" + header + "\r\nBefore=short\r\nFooter=%extended%|";
    for (size_t part = 0; part * 900 < footer.size(); ++part)
        schemes += (part ? "|" : "") + std::string("footer") + std::to_string(part + 1);
    schemes += "\r\n";
    for (size_t part = 0; part * 900 < footer.size(); ++part)
        schemes += "footer" + std::to_string(part + 1) + "=" + footer.substr(part * 900, 900) + "\r\n";

    TemplateWindow w;
    TConfigForm& f = w.Start("LastScheme=Long\r\nRememberLast=1\r\n", schemes);
    ui::Memo& headerMemo = *f.Template().LineMemos[0];
    ui::Memo& footerMemo = *f.Template().LineMemos[7];
    ui::Memo& beforeMemo = *f.Template().LineMemos[1];
    EXPECT_EQ(test::Narrow(headerMemo.Text()), header);
    EXPECT_EQ(test::Narrow(footerMemo.Text()), footer);
    for (ui::Memo* held : {&headerMemo, &footerMemo}) {
        EXPECT_TRUE(held->HoldsText());
        EXPECT_TRUE(ReadOnly(*held));
        EXPECT_LE(GetWindowTextLengthW(held->Handle()), static_cast<int>(ui::Edit::kHeldTextShown) + 2);
    }
    EXPECT_FALSE(beforeMemo.HoldsText());
    EXPECT_FALSE(ReadOnly(beforeMemo));

    // Nothing of a held line is lost by "OK"; a shorter text makes the editor editable again.
    footerMemo.SetText(L"typed");
    EXPECT_FALSE(footerMemo.HoldsText());
    EXPECT_FALSE(ReadOnly(footerMemo));
    EXPECT_EQ(test::Narrow(footerMemo.Text()), "typed");
    w.Dialogs().ExpectMessage(ui::MessageKind::Confirmation,
                              L"Die Vorlage \u201ELong\u201C wurde geändert. Die Änderungen speichern?", ui::Answer::No);
    Press(*f.OkButton);
    ASSERT_TRUE(f.IsClosed());
    const TSchemeConfig run = w.Stored(L"RunTemp");
    EXPECT_EQ(test::Narrow(run.Header), header);
    EXPECT_EQ(test::Narrow(run.Footer), "typed");
    EXPECT_EQ(test::Narrow(run.Before), "short");
}

}  // namespace
}  // namespace folivex
