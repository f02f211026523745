#pragma once
#include <string>

#include "error.h"
#include "ini_document.h"

namespace folivex {

// What writing a document back as Windows-1252 would change beyond the edit itself.
enum class FileChange : unsigned char {
    None,
    Encoding,        // a UTF-8, UTF-16 or UTF-32 file becomes Windows-1252; its text stays the same
    LostCharacters,  // and characters without a Windows-1252 form become look-alikes or "?"
    NothingRead,     // a decoded file that is not empty gave no section: its content would go
    NotText,         // control characters or a fragment of a mark: what was read is not all there is
};

struct Conversion {
    FileChange change = FileChange::None;
    FileEncoding encoding = FileEncoding::Windows1252;
    std::size_t unmappable = 0;
    std::wstring sample;  // the first few characters without a Windows-1252 form
    std::size_t controls = 0;    // control characters other than tab and line ends
    std::string controlSample;   // the first few of them, as bytes
    std::string fragment;        // the start of a mark the file begins with, held apart

    bool operator==(const Conversion&) const = default;
};

// Reads the document as the file gave it, before any change.
Conversion WhatWritingChanges(const IniDocument& document);

// A save refused because it would change the file beyond the edit; nothing was written. The
// message names the file and the reason. Saying yes to a question about it and saving again
// inside a ConversionConsent lets the same save through.
class ConversionRefused : public Error {
public:
    ConversionRefused(std::wstring file, Conversion conversion);
    const std::wstring& File() const noexcept { return file_; }
    const Conversion& What() const noexcept { return conversion_; }

private:
    std::wstring file_;
    Conversion conversion_;
};

// While it lives, saves of the refused file go through when that file would still change
// exactly as the refusal said (a file changed since is refused again).
class ConversionConsent {
public:
    explicit ConversionConsent(const ConversionRefused& refusal);
    ~ConversionConsent();
    ConversionConsent(const ConversionConsent&) = delete;
    ConversionConsent& operator=(const ConversionConsent&) = delete;
};

// Raises ConversionRefused unless writing the document back changes nothing beyond the edit
// or the user has agreed to that change for this file.
void CheckWriteChanges(const IniDocument& document, const std::wstring& fileName);

}  // namespace folivex
