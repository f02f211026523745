#pragma once
#include <array>

namespace folivex {

// One translatable caption: where a language file holds it, the German text used when the
// file lacks it, and the caption the control is built with (longer than the default for
// five controls, so a language file without that key shortens them).
struct TranslationKey {
    const wchar_t* section;
    const wchar_t* key;
    const wchar_t* germanDefault;
    const wchar_t* builtCaption;
};

// Every translatable caption, in the order the window applies them.
inline constexpr std::array<TranslationKey, 36> kTranslationKeys{{
    {L"TabSheet", L"TabSheet1", L"Allgemein", L"Allgemein"},
    {L"TabSheet", L"TabSheet2", L"Vorlage", L"Vorlage"},
    {L"TabSheet", L"TabSheet3", L"Import", L"Import"},
    {L"Button", L"Button1", L"OK", L"OK"},
    {L"Button", L"Button2", L"Abbrechen", L"Abbrechen"},
    {L"Button", L"Button3", L"Über…", L"Über…"},
    {L"Button", L"Button4", L"Bearbeiten", L"Bearbeiten"},
    {L"Button", L"Button5", L"Löschen", L"Löschen"},
    {L"Button", L"Button6", L"Speichern", L"Vorlage speichern"},
    {L"Button", L"Button7", L"Leeren!", L"Leeren!"},
    {L"Button", L"Button8", L"Alles leeren!", L"Alles leeren!"},
    {L"Button", L"Button10", L"Jetzt einlesen!", L"Jetzt einlesen!"},
    {L"Button", L"Button14", L"Importieren", L"Importieren"},
    {L"CheckBox", L"CheckBox1", L"1. Kopfzeile:", L"1. Kopfzeile:"},
    {L"CheckBox", L"CheckBox2", L"2. Davor:", L"2. Davor:"},
    {L"CheckBox", L"CheckBox3", L"3. Dateiname:", L"3. Dateiname:"},
    {L"CheckBox", L"CheckBox4", L"4. Dazwischen:", L"4. Dazwischen:"},
    {L"CheckBox", L"CheckBox5", L"5. Dateiinformation:", L"5. Dateiinformation:"},
    {L"CheckBox", L"CheckBox6", L"6. Danach:", L"6. Danach:"},
    {L"CheckBox", L"CheckBox19", L"7. Verzeichniszeile:", L"7. Verzeichniszeile:"},
    {L"CheckBox", L"CheckBox7", L"8. Fußzeile:", L"8. Fußzeile:"},
    {L"CheckBox", L"CheckBox8", L"Feldtrenner:", L"Feldtrenner:"},
    {L"CheckBox", L"CheckBox16", L"Nur Dateien dieses Typs:", L"Nur Dateien dieses Typs:"},
    {L"CheckBox", L"CheckBox17", L"Zeichenfolge", L"Zeichenfolge"},
    {L"CheckBox", L"CheckBox20", L"Rekursionstiefe begrenzen auf", L"Rekursionstiefe begrenzen auf"},
    {L"CheckBox", L"CheckBox9", L"X-stelligen Zähler hinzufügen:", L"X-stelligen Zähler hinzufügen:"},
    {L"CheckBox", L"CheckBox10", L"Leere WDX-Zeilen ignorieren",
     L"Ignorieren von Zeilen mit ausschließlich leeren WDX-Rückgabewerten"},
    {L"CheckBox", L"CheckBox11", L"Fehlerprotokoll anlegen",
     L"Protokolldatei im Zielverzeichnis für fehlerhaft abgearbeitete Dateien anlegen"},
    {L"CheckBox", L"CheckBox12", L"Beim Laden überprüfen", L"Beim Laden überprüfen"},
    {L"CheckBox", L"CheckBox13", L"Zuletzt benutzte Vorlage merken", L"Zuletzt benutzte Vorlage merken"},
    {L"CheckBox", L"CheckBox14", L"Warnen beim Überschreiben", L"Warnen beim Überschreiben einer Vorlage"},
    {L"CheckBox", L"CheckBox15", L"Vorlage und Erweiterung zuordnen",
     L"Automatische Vorlageauswahl gemäß Zieldateiendung"},
    {L"CheckBox", L"CheckBox18", L"Bei jedem Pluginaufruf", L"Bei jedem Pluginaufruf"},
    {L"CheckBox", L"CheckBox21", L"Deaktivierte Editboxen ausgrauen", L"Deaktivierte Editboxen ausgrauen"},
    {L"RadioButton", L"Radio1", L"am Zeilenanfang", L"am Zeilenanfang"},
    {L"RadioButton", L"Radio2", L"am Zeilenende", L"am Zeilenende"},
}};

// The text of the scheme list's first entry.
inline constexpr TranslationKey kEmptySchemeKey{L"Other", L"EmptyScheme", L"Leere Vorlage", L"Leere Vorlage"};

// The language information group. "Language" defaults to the selected file's name,
// the other three to empty.
inline constexpr const wchar_t* kTranslationSection = L"Translation";
inline constexpr std::array<const wchar_t*, 4> kTranslationInfoKeys{L"Language", L"Author", L"Email", L"HomePage"};

}  // namespace folivex
