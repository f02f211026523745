#include "config_model/text_decoding.h"

#include <gtest/gtest.h>

#include <string>

using namespace folivex;

// A control character makes a file no text wherever it stands: in the first block of 64
// bytes, in a later one, or among the last bytes after the whole blocks. Tabs and line
// breaks are none.
TEST(TextDecoding, ControlCharactersAreFoundWhereverTheyStand) {
    std::string plain;
    while (plain.size() < 300) plain += "Header=Liste der Dateien\tmit Tab\r\n";
    const size_t last = plain.size() - 1;
    const struct {
        const char* what;
        size_t at;
        char put;
        size_t controls;
    } cases[] = {
        {"none", 0, 'H', 0},
        {"at the start", 0, '\x01', 1},
        {"in a later block", 130, '\x7F', 1},
        {"at a block's last byte", 127, '\0', 1},
        {"after the whole blocks", last, '\x1F', 1},
        {"a tab", 64, '\t', 0},
        {"a lone line feed", 200, '\n', 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = plain;
        text[c.at] = c.put;
        const FileTextForm form = DecodeFileText(text);
        EXPECT_EQ(form.controls, c.controls);
        EXPECT_EQ(form.NotText(), c.controls > 0);
        EXPECT_EQ(form.controlSample, c.controls ? std::string(1, c.put) : std::string());
    }
    std::string twice = plain;
    twice[3] = twice[250] = '\0';
    EXPECT_EQ(DecodeFileText(twice).controls, 2u);
}
