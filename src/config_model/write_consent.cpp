/*
 * Stops a save that would alter a file beyond the edit until the user agrees. CheckWriteChanges
 * derives a Conversion from the form the document was read in and throws ConversionRefused when it
 * finds a change nobody has granted. The caller builds a ConversionConsent from that refusal and
 * saves again while it lives, on the same thread, because the grants are kept per thread.
 */
#include "write_consent.h"

#include <vector>

namespace folivex {

namespace {

struct Granted {
    std::wstring file;
    Conversion conversion;
};
// One thread runs the window; a consent lives only for the one save retried inside it.
thread_local std::vector<Granted> granted;

std::wstring Reason(const Conversion& c) {
    const std::wstring encoding = EncodingName(c.encoding);
    switch (c.change) {
    case FileChange::NotText:
        return L"Sie ist keine reine Textdatei (" + std::to_wstring(c.controls) + L" Steuerzeichen" +
               (c.fragment.empty() ? L"" : L", am Anfang das Bruchstück einer Byte-Order-Mark") +
               L"); Speichern würde sie als Windows-1252-Text neu schreiben.";
    case FileChange::NothingRead:
        return L"Ihr Inhalt wurde als " + encoding +
               L" gelesen und ergab keinen Abschnitt; Speichern würde ihn durch Windows-1252-Text ersetzen.";
    case FileChange::LostCharacters:
        return L"Sie ist in " + encoding + L" gespeichert und enthält " + std::to_wstring(c.unmappable) +
               L" Zeichen ohne Windows-1252-Form (" + c.sample +
               L"); Speichern würde sie durch ähnliche Zeichen oder \u201E?\u201C ersetzen.";
    // Words FileChange::Encoding; CheckWriteChanges returns on None before a refusal is built.
    default:
        return L"Sie ist in " + encoding + L" gespeichert; Speichern würde sie in Windows-1252 umwandeln.";
    }
}

}  // namespace

Conversion WhatWritingChanges(const IniDocument& document) {
    const FileTextForm& form = document.TextForm();
    Conversion c;
    // A whole mark kept in front of Windows-1252 text counts as no change, since NotText looks at
    // the fragment and the control characters, not at keptMark.
    if (!form.Decoded() && !form.NotText()) return c;
    c.encoding = form.encoding;
    c.unmappable = form.unmappable;
    c.sample = form.unmappableSample;
    c.controls = form.controls;
    c.controlSample = form.controlSample;
    c.fragment = form.fragment;
    // What is no text goes first: the text around it may convert faithfully, the file still would not.
    c.change = form.NotText()            ? FileChange::NotText
               : document.NoSectionRead() ? FileChange::NothingRead
               : form.unmappable > 0     ? FileChange::LostCharacters
                                         : FileChange::Encoding;
    return c;
}

// The base is initialised before the members, so the message is built while both parameters are
// still whole; the moves come afterwards.
ConversionRefused::ConversionRefused(std::wstring file, Conversion conversion)
    : Error(ErrorKind::NotConverted, L"Die Datei \u201E" + file + L"\u201C wurde nicht gespeichert. " + Reason(conversion),
            file),
      file_(std::move(file)),
      conversion_(std::move(conversion)) {}

ConversionConsent::ConversionConsent(const ConversionRefused& refusal) {
    granted.push_back({refusal.File(), refusal.What()});
}

// Drops the newest grant, whichever it is, so nested consents must end in reverse order of their
// creation.
ConversionConsent::~ConversionConsent() { granted.pop_back(); }

void CheckWriteChanges(const IniDocument& document, const std::wstring& fileName) {
    const Conversion c = WhatWritingChanges(document);
    if (c.change == FileChange::None) return;
    // The path must be spelled exactly as in the refusal and every field must agree: consent to 3
    // unmappable characters does not cover a file that now has 4.
    for (const Granted& g : granted)
        if (g.file == fileName && g.conversion == c) return;
    throw ConversionRefused(fileName, c);
}

}  // namespace folivex
