#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace folivex {

// What a file's text was read as. Our files are Windows-1252; a file in UTF-8 or UTF-16 is
// decoded only when every byte of it decodes, so a stray mark never turns text into garbage.
enum class FileEncoding : unsigned char { Windows1252, Utf8, Utf16LE, Utf16BE };

struct FileTextForm {
    FileEncoding encoding = FileEncoding::Windows1252;
    // Bytes at the start of a Windows-1252 file that look like a byte-order mark but do not
    // begin a text in that encoding: held apart from the lines and written back as they were.
    std::size_t keptMark = 0;
    // Characters of a decoded text that Windows-1252 has no form for (counted as characters,
    // a surrogate pair as one), and the first few of them.
    std::size_t unmappable = 0;
    std::wstring unmappableSample;

    bool Decoded() const noexcept { return encoding != FileEncoding::Windows1252; }
};

// "UTF-8", "UTF-16 LE", "UTF-16 BE" or "Windows-1252".
const wchar_t* EncodingName(FileEncoding encoding);

// Turns a file's bytes into the Windows-1252 bytes the INI document reads, in place:
// - a UTF-8 mark followed by valid UTF-8 only, or a UTF-16 mark (LE or BE) followed by an even
//   number of bytes without an unpaired surrogate, is decoded and converted to Windows-1252;
// - so is UTF-16 without a mark, recognised by the zero bytes of its Latin letters;
// - anything else is Windows-1252 as it stands; a mark before it is reported in keptMark.
FileTextForm DecodeFileText(std::string& bytes);

// How many empty lines must precede Windows-1252 text that begins with these bytes (its first
// 4096 bytes or all of it) for DecodeFileText to leave it as it is: 0 for ordinary text; one
// when it begins like a byte-order mark; 2048, filling the part that the test for UTF-16
// without a mark looks at, when it looks like UTF-16. Reading skips empty lines.
std::size_t EmptyLinesToStayWindows1252(std::string_view start);

}  // namespace folivex
