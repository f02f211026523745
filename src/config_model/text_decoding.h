#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace folivex {

// What a file's text was read as. Our files are Windows-1252; a file in UTF-8 or UTF-16 is
// decoded only when every byte of it decodes, so a stray mark never turns text into garbage.
enum class FileEncoding : unsigned char { Windows1252, Utf8, Utf16LE, Utf16BE, Utf32LE, Utf32BE };

struct FileTextForm {
    FileEncoding encoding = FileEncoding::Windows1252;
    // Bytes at the start of a Windows-1252 file that look like a byte-order mark but do not
    // begin a text in that encoding: held apart from the lines and written back as they were.
    std::size_t keptMark = 0;
    // When the bytes held apart are only the start of a mark (a stray 0xFF, "EF BB"), those
    // bytes: no text, so they are not written back, and a save asks first.
    std::string fragment;
    // Control characters in the text (after decoding) other than tab, line feed and carriage
    // return: a file that holds them is no text file. Their count, and the first few distinct
    // ones as the bytes they are in Windows-1252.
    std::size_t controls = 0;
    std::string controlSample;
    // Characters of a decoded text that Windows-1252 has no form for (counted as characters,
    // a surrogate pair as one), and the first few of them.
    std::size_t unmappable = 0;
    std::wstring unmappableSample;

    bool Decoded() const noexcept { return encoding != FileEncoding::Windows1252; }
    bool NotText() const noexcept { return !fragment.empty() || controls > 0; }
};

// "UTF-8", "UTF-16 LE", "UTF-16 BE", "UTF-32 LE", "UTF-32 BE" or "Windows-1252".
const wchar_t* EncodingName(FileEncoding encoding);

// Turns a file's bytes into the Windows-1252 bytes the INI document reads, in place:
// - a UTF-8 mark followed by valid UTF-8 only, a UTF-32 mark (FF FE 00 00, 00 00 FE FF)
//   followed by whole code points up to U+10FFFF that are no surrogates, or a UTF-16 mark
//   (LE or BE) followed by an even number of bytes without an unpaired surrogate, is decoded
//   and converted to Windows-1252 (UTF-32 is tried before UTF-16, whose mark begins it);
// - so is UTF-16 without a mark, recognised by the zero bytes of its Latin letters;
// - anything else is Windows-1252 as it stands; a UTF-8 or UTF-16 mark before it is reported
//   in keptMark, and so is the start of a mark alone (a fragment);
// - the control characters of the result are counted.
FileTextForm DecodeFileText(std::string& bytes);

// How many empty lines must precede Windows-1252 text that begins with these bytes (its first
// 4096 bytes or all of it) for DecodeFileText to leave it as it is: 0 for ordinary text; one
// when it begins like a byte-order mark; 2048, filling the part that the test for UTF-16
// without a mark looks at, when it looks like UTF-16. Reading skips empty lines.
std::size_t EmptyLinesToStayWindows1252(std::string_view start);

}  // namespace folivex
