#pragma once
#include <array>

namespace folivex {

// One text of the window: where a language file holds it, the German text used when the file
// lacks it, and, for a control, the caption it is built with (longer than the default for
// five controls, so a language file without that key shortens them).
struct TranslationKey {
    const wchar_t* section;
    const wchar_t* key;
    const wchar_t* germanDefault;
    const wchar_t* builtCaption = nullptr;  // null: the German default

    constexpr const wchar_t* Built() const { return builtCaption ? builtCaption : germanDefault; }
};

namespace keys {

// The captions of the table the program has always read, in its order.
inline constexpr TranslationKey TabSheet1{L"TabSheet", L"TabSheet1", L"Allgemein", L"Allgemein"};
inline constexpr TranslationKey TabSheet2{L"TabSheet", L"TabSheet2", L"Vorlage", L"Vorlage"};
inline constexpr TranslationKey TabSheet3{L"TabSheet", L"TabSheet3", L"Import", L"Import"};
inline constexpr TranslationKey Button1{L"Button", L"Button1", L"OK", L"OK"};
inline constexpr TranslationKey Button2{L"Button", L"Button2", L"Abbrechen", L"Abbrechen"};
inline constexpr TranslationKey Button3{L"Button", L"Button3", L"Über…", L"Über…"};
inline constexpr TranslationKey Button4{L"Button", L"Button4", L"Bearbeiten", L"Bearbeiten"};
inline constexpr TranslationKey Button5{L"Button", L"Button5", L"Löschen", L"Löschen"};
inline constexpr TranslationKey Button6{L"Button", L"Button6", L"Speichern", L"Vorlage speichern"};
inline constexpr TranslationKey Button7{L"Button", L"Button7", L"Leeren!", L"Leeren!"};
inline constexpr TranslationKey Button8{L"Button", L"Button8", L"Alles leeren!", L"Alles leeren!"};
inline constexpr TranslationKey Button10{L"Button", L"Button10", L"Jetzt einlesen!", L"Jetzt einlesen!"};
inline constexpr TranslationKey Button14{L"Button", L"Button14", L"Importieren", L"Importieren"};
inline constexpr TranslationKey CheckBox1{L"CheckBox", L"CheckBox1", L"1. Kopfzeile:", L"1. Kopfzeile:"};
inline constexpr TranslationKey CheckBox2{L"CheckBox", L"CheckBox2", L"2. Davor:", L"2. Davor:"};
inline constexpr TranslationKey CheckBox3{L"CheckBox", L"CheckBox3", L"3. Dateiname:", L"3. Dateiname:"};
inline constexpr TranslationKey CheckBox4{L"CheckBox", L"CheckBox4", L"4. Dazwischen:", L"4. Dazwischen:"};
inline constexpr TranslationKey CheckBox5{L"CheckBox", L"CheckBox5", L"5. Dateiinformation:", L"5. Dateiinformation:"};
inline constexpr TranslationKey CheckBox6{L"CheckBox", L"CheckBox6", L"6. Danach:", L"6. Danach:"};
inline constexpr TranslationKey CheckBox19{L"CheckBox", L"CheckBox19", L"7. Verzeichniszeile:", L"7. Verzeichniszeile:"};
inline constexpr TranslationKey CheckBox7{L"CheckBox", L"CheckBox7", L"8. Fußzeile:", L"8. Fußzeile:"};
inline constexpr TranslationKey CheckBox8{L"CheckBox", L"CheckBox8", L"Feldtrenner:", L"Feldtrenner:"};
inline constexpr TranslationKey CheckBox16{L"CheckBox", L"CheckBox16", L"Nur Dateien dieses Typs:", L"Nur Dateien dieses Typs:"};
inline constexpr TranslationKey CheckBox17{L"CheckBox", L"CheckBox17", L"Zeichenfolge", L"Zeichenfolge"};
inline constexpr TranslationKey CheckBox20{L"CheckBox", L"CheckBox20", L"Rekursionstiefe begrenzen auf", L"Rekursionstiefe begrenzen auf"};
inline constexpr TranslationKey CheckBox9{L"CheckBox", L"CheckBox9", L"X-stelligen Zähler hinzufügen:", L"X-stelligen Zähler hinzufügen:"};
inline constexpr TranslationKey CheckBox10{L"CheckBox", L"CheckBox10", L"Leere WDX-Zeilen ignorieren", L"Ignorieren von Zeilen mit ausschließlich leeren WDX-Rückgabewerten"};
inline constexpr TranslationKey CheckBox11{L"CheckBox", L"CheckBox11", L"Fehlerprotokoll anlegen", L"Protokolldatei im Zielverzeichnis für fehlerhaft abgearbeitete Dateien anlegen"};
inline constexpr TranslationKey CheckBox12{L"CheckBox", L"CheckBox12", L"Beim Laden überprüfen", L"Beim Laden überprüfen"};
inline constexpr TranslationKey CheckBox13{L"CheckBox", L"CheckBox13", L"Zuletzt benutzte Vorlage merken", L"Zuletzt benutzte Vorlage merken"};
inline constexpr TranslationKey CheckBox14{L"CheckBox", L"CheckBox14", L"Warnen beim Überschreiben", L"Warnen beim Überschreiben einer Vorlage"};
inline constexpr TranslationKey CheckBox15{L"CheckBox", L"CheckBox15", L"Vorlage und Erweiterung zuordnen", L"Automatische Vorlageauswahl gemäß Zieldateiendung"};
inline constexpr TranslationKey CheckBox18{L"CheckBox", L"CheckBox18", L"Bei jedem Pluginaufruf", L"Bei jedem Pluginaufruf"};
inline constexpr TranslationKey CheckBox21{L"CheckBox", L"CheckBox21", L"Deaktivierte Editboxen ausgrauen", L"Deaktivierte Editboxen ausgrauen"};
inline constexpr TranslationKey Radio1{L"RadioButton", L"Radio1", L"am Zeilenanfang", L"am Zeilenanfang"};
inline constexpr TranslationKey Radio2{L"RadioButton", L"Radio2", L"am Zeilenende", L"am Zeilenende"};
inline constexpr TranslationKey EmptyScheme{L"Other", L"EmptyScheme", L"Leere Vorlage"};

// Every other text the window shows, grouped by kind. "%1" stands for a name or a number.
// The fourth tab.
inline constexpr TranslationKey WdxTab{L"Page", L"Wdx", L"WDX-Plugins"};
// Labels.
inline constexpr TranslationKey ChooseSchemeLabel{L"Label", L"ChooseScheme", L"Vorlage auswählen:"};
inline constexpr TranslationKey LanguageFileLabel{L"Label", L"LanguageFile", L"Sprachdatei:"};
inline constexpr TranslationKey CurrentLanguageLabel{L"Label", L"CurrentLanguage", L"Aktuelle Sprache:"};
inline constexpr TranslationKey TranslatorLabel{L"Label", L"Translator", L"Übersetzer:"};
inline constexpr TranslationKey EmailLabel{L"Label", L"Email", L"E-Mail:"};
inline constexpr TranslationKey HomePageLabel{L"Label", L"HomePage", L"Homepage:"};
inline constexpr TranslationKey WdxFolderLabel{L"Label", L"WdxFolder", L"WDX-Verzeichnis:"};
inline constexpr TranslationKey SchemeFileLabel{L"Label", L"SchemeFile", L"Vorlagendatei:"};
inline constexpr TranslationKey OnlineHelpLabel{L"Label", L"OnlineHelp", L">>> Online-Hilfe aufrufen! <<<"};
inline constexpr TranslationKey SchemeNameLabel{L"Label", L"SchemeName", L"Name der Vorlage:"};
inline constexpr TranslationKey ExtensionLabel{L"Label", L"Extension", L"Zieldateiendung:"};
inline constexpr TranslationKey AddEveryLabel{L"Label", L"AddEvery", L"hinzufügen alle"};
inline constexpr TranslationKey LinesLabel{L"Label", L"Lines", L"Zeilen"};
inline constexpr TranslationKey LevelsLabel{L"Label", L"Levels", L"Ebenen"};
inline constexpr TranslationKey ReplaceByLabel{L"Label", L"ReplaceBy", L"durch"};
inline constexpr TranslationKey ReplaceLabel{L"Label", L"Replace", L"ersetzen (nur 1 Zeichen als ASCII-Code!)"};
inline constexpr TranslationKey HostIniLabel{L"Label", L"HostIni", L"TC-INI-Datei:"};
inline constexpr TranslationKey ColumnSetsLabel{L"Label", L"ColumnSets", L"Verfügbare Spalten:"};
inline constexpr TranslationKey PreviewBeforeLabel{L"Label", L"PreviewBefore", L"Davor"};
inline constexpr TranslationKey PreviewNameLabel{L"Label", L"PreviewName", L"Dateiname"};
inline constexpr TranslationKey PreviewBetweenLabel{L"Label", L"PreviewBetween", L"Dazwischen"};
inline constexpr TranslationKey PreviewInfoLabel{L"Label", L"PreviewInfo", L"Dateiinformation"};
inline constexpr TranslationKey PreviewAfterLabel{L"Label", L"PreviewAfter", L"Danach"};
inline constexpr TranslationKey PluginNameLabel{L"Label", L"PluginName", L"Pluginname:"};
inline constexpr TranslationKey PluginFileLabel{L"Label", L"PluginFile", L"Datei:"};
// Group captions.
inline constexpr TranslationKey LanguageGroup{L"Group", L"LanguageInfo", L"Sprachinformation"};
inline constexpr TranslationKey WdxGroup{L"Group", L"Wdx", L"WDX-Plugins"};
inline constexpr TranslationKey PreviewGroup{L"Group", L"Preview", L"Vorschau"};
// Buttons outside the table.
inline constexpr TranslationKey AddPluginButton{L"Command", L"AddPlugin", L"Hinzufügen/Aktualisieren"};
inline constexpr TranslationKey RemovePluginButton{L"Command", L"RemovePlugin", L"Entfernen"};
inline constexpr TranslationKey ScanFolderButton{L"Command", L"ScanFolder", L"Ordner einlesen"};
inline constexpr TranslationKey CheckPluginButton{L"Command", L"CheckPlugin", L"Auswahl prüfen"};
// Hints; %1 of ImportNote is the caption of the "Vorlage" tab.
inline constexpr TranslationKey PluginNameHint{L"Hint", L"PluginName",
                                               L"Pluginname ist der Name in @Mod=Feld.Einheit@Pluginname."};
inline constexpr TranslationKey ImportNote{
    L"Hint", L"ImportNote",
    L"\u201EMüll\u201C in den Feldern bitte auf der Registerkarte \u201E%1\u201C manuell bereinigen!"};
// Status texts of the plugin page.
inline constexpr TranslationKey FolderMissingStatus{L"Status", L"FolderMissing", L"WDX-Ordner nicht gefunden."};
inline constexpr TranslationKey PluginsFoundStatus{L"Status", L"PluginsFound", L"%1 passende WDX-Plugins gefunden."};
inline constexpr TranslationKey LoadableStatus{L"Status", L"Loadable", L"Plugin ist ladbar."};
inline constexpr TranslationKey NotLoadableStatus{L"Status", L"NotLoadable",
                                                  L"Plugin ist nicht ladbar oder hat die falsche Architektur."};
inline constexpr TranslationKey CheckingStatus{L"Status", L"Checking", L"Plugins werden geprüft \u2026"};
// "%2": the count of files skipped because the settings file cannot hold their names.
inline constexpr TranslationKey PluginsFoundSkippedStatus{
    L"Status", L"PluginsFoundSkipped",
    L"%1 passende WDX-Plugins gefunden, %2 übersprungen: Name nicht speicherbar."};
inline constexpr TranslationKey HungPluginsStatus{L"Status", L"HungPlugins", L"Plugin antwortet nicht: %1."};
inline constexpr TranslationKey CrashedPluginsStatus{L"Status", L"CrashedPlugins", L"Plugin abgestürzt: %1."};
inline constexpr TranslationKey HungStatus{L"Status", L"Hung", L"Plugin antwortet nicht."};
inline constexpr TranslationKey CrashedStatus{L"Status", L"Crashed", L"Plugin abgestürzt."};
// The window's caption.
inline constexpr TranslationKey FormCaption{L"Form", L"Caption", L"Folivex \u2013 Konfiguration"};
// Message and question boxes.
inline constexpr TranslationKey AboutMessage{L"Message", L"About", L"32-/64-Bit-Konfiguration für Folivex"};
inline constexpr TranslationKey ChooseSchemeMessage{L"Message", L"ChooseScheme", L"Bitte eine Vorlage auswählen."};
inline constexpr TranslationKey DeleteSchemeQuestion{L"Message", L"DeleteScheme", L"Vorlage \u201E%1\u201C löschen?"};
inline constexpr TranslationKey SchemeNameMissingMessage{L"Message", L"SchemeNameMissing",
                                                         L"Bitte einen Vorlagennamen angeben."};
inline constexpr TranslationKey SchemeNameSemicolonMessage{
    L"Message", L"SchemeNameSemicolon", L"Ein Vorlagenname darf nicht mit \u201E;\u201C beginnen."};
inline constexpr TranslationKey OverwriteSchemeQuestion{L"Message", L"OverwriteScheme",
                                                        L"Die Vorlage \u201E%1\u201C überschreiben?"};
inline constexpr TranslationKey SchemeSavedMessage{L"Message", L"SchemeSaved", L"Vorlage gespeichert."};
inline constexpr TranslationKey NoPluginsMessage{L"Message", L"NoPlugins",
                                                 L"Zuerst ein WDX-Plugin hinzufügen oder den Pluginordner einlesen."};
inline constexpr TranslationKey StartIncompleteMessage{L"Message", L"StartIncomplete",
                                                       L"Die Einstellungen konnten nicht vollständig gelesen werden."};
inline constexpr TranslationKey SettingsUnreadableMessage{
    L"Message", L"SettingsUnreadable", L"Die Einstellungsdatei \u201E%1\u201C kann nicht gelesen werden."};
inline constexpr TranslationKey SchemeFileUnreadableMessage{
    L"Message", L"SchemeFileUnreadable", L"Die Vorlagendatei \u201E%1\u201C kann nicht gelesen werden."};
// Why a name cannot be stored; %1 is the subject below, naming the name.
inline constexpr TranslationKey SchemeNameSubject{L"NameRule", L"SchemeName", L"Der Vorlagenname \u201E%1\u201C"};
inline constexpr TranslationKey PluginNameSubject{L"NameRule", L"PluginName", L"Der Pluginname \u201E%1\u201C"};
inline constexpr TranslationKey NameEmptyRule{L"NameRule", L"Empty", L"%1 darf nicht leer sein."};
inline constexpr TranslationKey NameSemicolonRule{L"NameRule", L"Semicolon", L"%1 darf nicht mit \u201E;\u201C beginnen."};
inline constexpr TranslationKey NameBecomesSemicolonRule{
    L"NameRule", L"BecomesSemicolon", L"%1 darf nicht mit einem Zeichen beginnen, das in der Datei zu \u201E;\u201C wird."};
inline constexpr TranslationKey NameBracketRule{L"NameRule", L"Bracket", L"%1 darf nicht mit \u201E[\u201C beginnen."};
inline constexpr TranslationKey NameBecomesBracketRule{
    L"NameRule", L"BecomesBracket", L"%1 darf nicht mit einem Zeichen beginnen, das in der Datei zu \u201E[\u201C wird."};
inline constexpr TranslationKey NameEqualsRule{L"NameRule", L"Equals", L"%1 darf kein \u201E=\u201C enthalten."};
inline constexpr TranslationKey NameBecomesEqualsRule{
    L"NameRule", L"BecomesEquals", L"%1 darf kein Zeichen enthalten, das in der Datei zu \u201E=\u201C wird."};
inline constexpr TranslationKey NameLineBreakRule{L"NameRule", L"LineBreak", L"%1 darf keinen Zeilenumbruch enthalten."};
inline constexpr TranslationKey NameBecomesLineBreakRule{
    L"NameRule", L"BecomesLineBreak",
    L"%1 darf kein Zeichen enthalten, das in der Datei zu einem Zeilenumbruch wird."};
inline constexpr TranslationKey NameBlankEndsRule{
    L"NameRule", L"BlankEnds", L"%1 darf nicht mit einem Leer- oder Steuerzeichen beginnen oder enden."};
inline constexpr TranslationKey NameCodePageRule{
    L"NameRule", L"CodePage", L"%1 darf nur Zeichen enthalten, die die Datei speichern kann (Windows-1252)."};
// Input boxes and file dialogs.
inline constexpr TranslationKey CommentTitle{L"Dialog", L"CommentTitle", L"Kommentar hinzufügen für: %1"};
inline constexpr TranslationKey CommentPrompt{L"Dialog", L"CommentPrompt", L"Kommentar:"};
inline constexpr TranslationKey FieldTitle{L"Dialog", L"FieldTitle", L"WDX-Information"};
inline constexpr TranslationKey FieldPluginPrompt{L"Dialog", L"FieldPlugin", L"Pluginname:"};
inline constexpr TranslationKey FieldNamePrompt{L"Dialog", L"FieldName", L"Feldname (optional mit Einheit):"};
inline constexpr TranslationKey InputOk{L"Dialog", L"Ok", L"OK"};
inline constexpr TranslationKey InputCancel{L"Dialog", L"Cancel", L"Abbrechen"};
inline constexpr TranslationKey IniFilter{L"Dialog", L"IniFilter", L"INI-Dateien|*.ini|Alle Dateien|*.*"};
// Tooltips and names of the buttons that show a sign, the help page, and the About box.
inline constexpr TranslationKey WdxFolderButtonHint{L"Hint", L"WdxFolderButton", L"WDX-Verzeichnis auswählen"};
inline constexpr TranslationKey HostIniButtonHint{L"Hint", L"HostIniButton", L"TC-INI-Datei auswählen"};
inline constexpr TranslationKey InsertFieldHint{L"Hint", L"InsertField", L"WDX-Feld einfügen"};
inline constexpr TranslationKey ClearInfoHint{L"Hint", L"ClearInfo", L"Zeile \u201EDateiinformation\u201C leeren"};
inline constexpr TranslationKey HelpPageMissingMessage{L"Message", L"HelpPageMissing",
                                                       L"Die Hilfeseite \u201E%1\u201C kann nicht geöffnet werden."};
inline constexpr TranslationKey AboutVersion{L"Message", L"AboutVersion", L"Version %1"};
inline constexpr TranslationKey AboutBuild64{L"Message", L"AboutBuild64", L"64-Bit-Programm (x64)"};
inline constexpr TranslationKey AboutBuild32{L"Message", L"AboutBuild32", L"32-Bit-Programm (x86)"};
inline constexpr TranslationKey AboutCopyright{L"Message", L"AboutCopyright",
                                               L"Copyright \u00A9 2026 die Entwickler von FolivexConfig"};
// Questions before a save that would convert a file; %1 the file, %2 its encoding ("UTF-8",
// "UTF-16 LE", "UTF-16 BE"), %3 the count and %4 a sample of characters Windows-1252 lacks.
inline constexpr TranslationKey ConvertEncodingQuestion{
    L"Convert", L"Encoding",
    L"Die Datei \u201E%1\u201C ist in %2 gespeichert. Beim Speichern wird sie in Windows-1252 umgewandelt; "
    L"ihr Text bleibt gleich. Umwandeln und speichern?"};
inline constexpr TranslationKey ConvertLostCharactersQuestion{
    L"Convert", L"LostCharacters",
    L"Die Datei \u201E%1\u201C ist in %2 gespeichert und enthält %3 Zeichen, die Windows-1252 nicht kennt (%4). "
    L"Beim Speichern wird sie in Windows-1252 umgewandelt, und diese Zeichen werden in der ganzen Datei durch "
    L"ähnliche Zeichen oder \u201E?\u201C ersetzt. Umwandeln und speichern?"};
inline constexpr TranslationKey ConvertNothingReadQuestion{
    L"Convert", L"NothingRead",
    L"Die Datei \u201E%1\u201C ist nicht leer, doch als %2 gelesen ergab sie keinen Abschnitt. Beim Speichern "
    L"wird ihr Inhalt durch Windows-1252-Text ersetzt und geht verloren. Trotzdem speichern?"};
// Unsaved edits: the window's caption with its mark (%1: the caption), and the question
// before they are replaced or discarded (%1: the scheme's name).
inline constexpr TranslationKey UnsavedCaption{L"Unsaved", L"Caption", L"*%1"};
inline constexpr TranslationKey UnsavedQuestion{
    L"Unsaved", L"Question", L"Die Vorlage \u201E%1\u201C wurde geändert. Die Änderungen speichern?"};
inline constexpr TranslationKey UnsavedNewQuestion{
    L"Unsaved", L"NewQuestion", L"Die neue Vorlage wurde nicht gespeichert. Jetzt speichern?"};
// The field dialog's hints and the memory limit of plugin checks.
inline constexpr TranslationKey FieldsAskingHint{L"PluginCheck", L"FieldsAsking", L"Das Plugin wird nach seinen Feldern gefragt \u2026"};
inline constexpr TranslationKey FieldsHungHint{L"PluginCheck", L"FieldsHung", L"Das Plugin antwortet nicht; den Feldnamen bitte eintippen."};
inline constexpr TranslationKey FieldsCrashedHint{L"PluginCheck", L"FieldsCrashed", L"Das Plugin ist abgest\u00FCrzt; den Feldnamen bitte eintippen."};
inline constexpr TranslationKey FieldsOverMemoryHint{L"PluginCheck", L"FieldsOverMemory", L"Das Plugin braucht zu viel Speicher; den Feldnamen bitte eintippen."};
inline constexpr TranslationKey FieldsForeignHint{L"PluginCheck", L"FieldsForeign", L"Das Plugin ist f\u00FCr einen anderen Prozessor; den Feldnamen bitte eintippen."};
inline constexpr TranslationKey FieldsMissingHint{L"PluginCheck", L"FieldsMissing", L"Die Plugin-Datei fehlt; den Feldnamen bitte eintippen."};
inline constexpr TranslationKey FieldsNotLoadableHint{L"PluginCheck", L"FieldsNotLoadable", L"Das Plugin l\u00E4sst sich nicht laden; den Feldnamen bitte eintippen."};
inline constexpr TranslationKey OverMemoryStatus{L"PluginCheck", L"OverMemory", L"Plugin braucht zu viel Speicher."};
inline constexpr TranslationKey OverMemoryPluginsStatus{L"PluginCheck", L"OverMemoryPlugins", L"Plugin braucht zu viel Speicher: %1."};

// Errors, worded from what the model reports: %1 the file (or the code, or the setting), %2
// the system's reason (or the file, or a count).
inline constexpr TranslationKey ErrorCannotRead{L"Error", L"CannotRead", L"Die Datei \u201E%1\u201C kann nicht gelesen werden: %2"};
inline constexpr TranslationKey ErrorCannotWrite{L"Error", L"CannotWrite", L"Die Datei \u201E%1\u201C kann nicht geschrieben werden: %2"};
inline constexpr TranslationKey ErrorCannotCreateFolder{L"Error", L"CannotCreateFolder", L"Der Ordner \u201E%1\u201C kann nicht angelegt werden."};
inline constexpr TranslationKey ErrorIsFolder{L"Error", L"IsFolder", L"\u201E%1\u201C ist ein Ordner, keine Datei."};
inline constexpr TranslationKey ErrorReadOnly{
    L"Error", L"ReadOnly",
    L"Die Datei \u201E%1\u201C ist schreibgesch\u00FCtzt und wird nicht \u00FCberschrieben. Bitte den Schreibschutz in den "
    L"Eigenschaften der Datei aufheben und erneut speichern."};
inline constexpr TranslationKey ErrorPathTooLong{L"Error", L"PathTooLong", L"Der Pfad ist zu lang (%2 Zeichen): %1"};
inline constexpr TranslationKey ErrorNoSettingsFile{L"Error", L"NoSettingsFile", L"Es ist keine Einstellungsdatei gew\u00E4hlt."};
inline constexpr TranslationKey ErrorSystem{L"Error", L"System", L"Systemfehler (Code %1): %2"};
inline constexpr TranslationKey ErrorPluginCannotOpen{L"Error", L"PluginCannotOpen", L"Die Plugin-Datei \u201E%1\u201C kann nicht ge\u00F6ffnet werden: %2"};
inline constexpr TranslationKey ErrorCheckCannotStart{L"Error", L"CheckCannotStart", L"Die Plugin-Pr\u00FCfung kann nicht gestartet werden: %1"};
inline constexpr TranslationKey ErrorCheckTimeLimit{
    L"Error", L"CheckTimeLimit", L"Die Plugin-Pr\u00FCfung hat ihr eigenes Zeitlimit \u00FCberschritten und ist beendet worden."};
inline constexpr TranslationKey ErrorCheckEnded{L"Error", L"CheckEnded", L"Die Plugin-Pr\u00FCfung ist unerwartet beendet worden."};
inline constexpr TranslationKey ErrorSettingIsFolder{
    L"Error", L"SettingIsFolder", L"Die Einstellung \u201E%1\u201C nennt einen Ordner, keine Datei: \u201E%2\u201C"};
inline constexpr TranslationKey ErrorInSetting{L"Error", L"InSetting", L"Einstellung \u201E%1\u201C: %2"};
inline constexpr TranslationKey ErrorUnexpected{L"Error", L"Unexpected", L"Unerwarteter Fehler: %1"};
inline constexpr TranslationKey ErrorNotConverted{L"Error", L"NotConverted", L"Die Datei \u201E%1\u201C wurde nicht gespeichert."};
// What the import page and the scheme list say when there is nothing to act on; %1 the file.
inline constexpr TranslationKey ImportNoIniStatus{L"Notice", L"NoIni", L"Keine TC-INI-Datei angegeben."};
inline constexpr TranslationKey ImportIniMissingStatus{L"Notice", L"IniMissing", L"Die TC-INI-Datei \u201E%1\u201C wurde nicht gefunden."};
inline constexpr TranslationKey ImportIniUnreadableStatus{L"Notice", L"IniUnreadable", L"Die TC-INI-Datei \u201E%1\u201C kann nicht gelesen werden: %2"};
inline constexpr TranslationKey ImportNoColumnSetsStatus{
    L"Notice", L"NoColumnSets", L"Die TC-INI-Datei \u201E%1\u201C enth\u00E4lt keine eigenen Spaltens\u00E4tze."};
inline constexpr TranslationKey ChooseColumnSetMessage{L"Notice", L"ChooseColumnSet", L"Bitte einen Spaltensatz ausw\u00E4hlen."};
inline constexpr TranslationKey NothingToDeleteMessage{
    L"Notice", L"NothingToDelete", L"Der Eintrag \u201E%1\u201C ist keine gespeicherte Vorlage; es gibt nichts zu l\u00F6schen."};

}  // namespace keys

// Every translatable caption of the table, in the order the window applies them.
inline constexpr std::array<TranslationKey, 36> kTranslationKeys{{
    keys::TabSheet1, keys::TabSheet2, keys::TabSheet3, keys::Button1, keys::Button2, keys::Button3,
    keys::Button4, keys::Button5, keys::Button6, keys::Button7, keys::Button8, keys::Button10,
    keys::Button14, keys::CheckBox1, keys::CheckBox2, keys::CheckBox3, keys::CheckBox4, keys::CheckBox5,
    keys::CheckBox6, keys::CheckBox19, keys::CheckBox7, keys::CheckBox8, keys::CheckBox16, keys::CheckBox17,
    keys::CheckBox20, keys::CheckBox9, keys::CheckBox10, keys::CheckBox11, keys::CheckBox12, keys::CheckBox13,
    keys::CheckBox14, keys::CheckBox15, keys::CheckBox18, keys::CheckBox21, keys::Radio1, keys::Radio2,
}};

// Every key outside the table: the shipped language files give each of them.
inline constexpr std::array<TranslationKey, 125> kWindowTexts{{
    keys::EmptyScheme, keys::FormCaption, keys::WdxTab, keys::ChooseSchemeLabel, keys::LanguageFileLabel,
    keys::CurrentLanguageLabel, keys::TranslatorLabel, keys::EmailLabel, keys::HomePageLabel, keys::WdxFolderLabel,
    keys::SchemeFileLabel, keys::OnlineHelpLabel, keys::SchemeNameLabel, keys::ExtensionLabel, keys::AddEveryLabel,
    keys::LinesLabel, keys::LevelsLabel, keys::ReplaceByLabel, keys::ReplaceLabel, keys::HostIniLabel,
    keys::ColumnSetsLabel, keys::PreviewBeforeLabel, keys::PreviewNameLabel, keys::PreviewBetweenLabel,
    keys::PreviewInfoLabel, keys::PreviewAfterLabel, keys::PluginNameLabel, keys::PluginFileLabel,
    keys::LanguageGroup, keys::WdxGroup, keys::PreviewGroup, keys::AddPluginButton, keys::RemovePluginButton,
    keys::ScanFolderButton, keys::CheckPluginButton, keys::PluginNameHint, keys::ImportNote,
    keys::FolderMissingStatus, keys::PluginsFoundStatus, keys::LoadableStatus, keys::NotLoadableStatus,
    keys::CheckingStatus, keys::PluginsFoundSkippedStatus, keys::HungPluginsStatus, keys::CrashedPluginsStatus,
    keys::HungStatus, keys::CrashedStatus,
    keys::AboutMessage, keys::ChooseSchemeMessage, keys::DeleteSchemeQuestion, keys::SchemeNameMissingMessage,
    keys::SchemeNameSemicolonMessage, keys::OverwriteSchemeQuestion, keys::SchemeSavedMessage,
    keys::NoPluginsMessage, keys::StartIncompleteMessage, keys::SettingsUnreadableMessage,
    keys::SchemeFileUnreadableMessage, keys::SchemeNameSubject, keys::PluginNameSubject, keys::NameEmptyRule,
    keys::NameSemicolonRule, keys::NameBecomesSemicolonRule, keys::NameBracketRule, keys::NameBecomesBracketRule,
    keys::NameEqualsRule, keys::NameBecomesEqualsRule, keys::NameLineBreakRule, keys::NameBecomesLineBreakRule,
    keys::NameBlankEndsRule, keys::NameCodePageRule, keys::CommentTitle, keys::CommentPrompt,
    keys::FieldTitle, keys::FieldPluginPrompt, keys::FieldNamePrompt, keys::InputOk, keys::InputCancel,
    keys::IniFilter,
    keys::WdxFolderButtonHint, keys::HostIniButtonHint, keys::InsertFieldHint, keys::ClearInfoHint,
    keys::HelpPageMissingMessage, keys::AboutVersion, keys::AboutBuild64, keys::AboutBuild32, keys::AboutCopyright,
    keys::ConvertEncodingQuestion, keys::ConvertLostCharactersQuestion, keys::ConvertNothingReadQuestion,
    keys::UnsavedCaption, keys::UnsavedQuestion, keys::UnsavedNewQuestion,
    keys::FieldsAskingHint, keys::FieldsHungHint, keys::FieldsCrashedHint, keys::FieldsOverMemoryHint,
    keys::FieldsForeignHint, keys::FieldsMissingHint, keys::FieldsNotLoadableHint, keys::OverMemoryStatus,
    keys::OverMemoryPluginsStatus,
    keys::ErrorCannotRead, keys::ErrorCannotWrite, keys::ErrorCannotCreateFolder, keys::ErrorIsFolder, keys::ErrorReadOnly,
    keys::ErrorPathTooLong, keys::ErrorNoSettingsFile, keys::ErrorSystem, keys::ErrorPluginCannotOpen,
    keys::ErrorCheckCannotStart, keys::ErrorCheckTimeLimit, keys::ErrorCheckEnded, keys::ErrorSettingIsFolder,
    keys::ErrorInSetting, keys::ErrorUnexpected, keys::ErrorNotConverted, keys::ImportNoIniStatus, keys::ImportIniMissingStatus,
    keys::ImportIniUnreadableStatus, keys::ImportNoColumnSetsStatus, keys::ChooseColumnSetMessage,
    keys::NothingToDeleteMessage,
}};

// The text of the scheme list's first entry.
inline constexpr TranslationKey kEmptySchemeKey = keys::EmptyScheme;

// The language information group. "Language" defaults to the selected file's name,
// the other three to empty.
inline constexpr const wchar_t* kTranslationSection = L"Translation";
inline constexpr std::array<const wchar_t*, 4> kTranslationInfoKeys{L"Language", L"Author", L"Email", L"HomePage"};

}  // namespace folivex
