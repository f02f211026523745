#pragma once
#include <array>

namespace folivex {

// One text of the window: where a language file holds it, the German text used when the file
// lacks it, and, for a control, the caption it is built with (longer than the default for
// five controls, so a language file without that key shortens them).
struct TranslationKey {
    // The section groups texts by kind and is half of a text's address: the same key may stand in
    // several sections. "NotLoadable", for instance, is a full sentence under "Status", a mark
    // with "%1" under "FieldToken" and a short reason under "LineCheck". Only section and key
    // together must be unique, and the compiler does not check that: two constants with different
    // names but the same pair would build, and one line of a language file would then answer for
    // both texts. Look through the section's other entries before adding a key to it.
    const wchar_t* section;
    // This string, not the constant's name, is what a language file must contain. In the TABLE
    // entries the two are the same, but many TEXT entries differ: WdxTab and WdxGroup both use the
    // key "Wdx", one under "Page" and the other under "Group". Renaming a constant thus touches
    // only the program's code, while changing the string here makes existing translations go
    // unfound, and the look-up then quietly returns the German default instead of reporting
    // anything. A changed key has to be changed in the language files as well.
    const wchar_t* key;
    const wchar_t* germanDefault;
    // Given by the TABLE entries only. A TEXT entry fills the three fields above and leaves this
    // one null. The five controls whose two texts differ are Button6, CheckBox10, CheckBox11,
    // CheckBox14 and CheckBox15. Button6, for example, is built as "Vorlage speichern" but has the
    // default "Speichern", so a language file without that key turns the longer caption into the
    // shorter one. Making the two strings equal would look like tidying up, yet it would change
    // what the window shows either with no language file selected or with an incomplete one.
    const wchar_t* builtCaption = nullptr;  // null: the German default

    // Gives the caption a control starts with, before a language file has its say; the text for a
    // missing key is germanDefault, and the two should not be swapped. For Button6 this returns
    // "Vorlage speichern", for WdxTab, which has no caption of its own, "WDX-Plugins". The test is
    // for a null pointer, not for an empty string: an entry that gave L"" as its built caption
    // would get an empty caption, not the German default. The result points to a string literal,
    // so it may be kept for as long as the program runs.
    constexpr const wchar_t* Built() const { return builtCaption ? builtCaption : germanDefault; }
};

// Every text of the window, once: TABLE(name, section, key, German default, built caption) for
// the captions of the table the program has always read, in the order the window applies them;
// TEXT(name, section, key, German default) for every other text, each of which the shipped
// language files give. "%1" stands for a name or a number.
#define FOLIVEX_TRANSLATION_KEYS(TABLE, TEXT) \
    TABLE(TabSheet1, L"TabSheet", L"TabSheet1", L"Allgemein", L"Allgemein") \
    TABLE(TabSheet2, L"TabSheet", L"TabSheet2", L"Vorlage", L"Vorlage") \
    TABLE(TabSheet3, L"TabSheet", L"TabSheet3", L"Import", L"Import") \
    TABLE(Button1, L"Button", L"Button1", L"OK", L"OK") \
    TABLE(Button2, L"Button", L"Button2", L"Abbrechen", L"Abbrechen") \
    TABLE(Button3, L"Button", L"Button3", L"Über…", L"Über…") \
    TABLE(Button4, L"Button", L"Button4", L"Bearbeiten", L"Bearbeiten") \
    TABLE(Button5, L"Button", L"Button5", L"Löschen", L"Löschen") \
    TABLE(Button6, L"Button", L"Button6", L"Speichern", L"Vorlage speichern") \
    TABLE(Button7, L"Button", L"Button7", L"Leeren!", L"Leeren!") \
    TABLE(Button8, L"Button", L"Button8", L"Alles leeren!", L"Alles leeren!") \
    TABLE(Button10, L"Button", L"Button10", L"Jetzt einlesen!", L"Jetzt einlesen!") \
    TABLE(Button14, L"Button", L"Button14", L"Importieren", L"Importieren") \
    TABLE(CheckBox1, L"CheckBox", L"CheckBox1", L"1. Kopfzeile:", L"1. Kopfzeile:") \
    TABLE(CheckBox2, L"CheckBox", L"CheckBox2", L"2. Davor:", L"2. Davor:") \
    TABLE(CheckBox3, L"CheckBox", L"CheckBox3", L"3. Dateiname:", L"3. Dateiname:") \
    TABLE(CheckBox4, L"CheckBox", L"CheckBox4", L"4. Dazwischen:", L"4. Dazwischen:") \
    TABLE(CheckBox5, L"CheckBox", L"CheckBox5", L"5. Dateiinformation:", L"5. Dateiinformation:") \
    TABLE(CheckBox6, L"CheckBox", L"CheckBox6", L"6. Danach:", L"6. Danach:") \
    TABLE(CheckBox19, L"CheckBox", L"CheckBox19", L"7. Verzeichniszeile:", L"7. Verzeichniszeile:") \
    TABLE(CheckBox7, L"CheckBox", L"CheckBox7", L"8. Fußzeile:", L"8. Fußzeile:") \
    TABLE(CheckBox8, L"CheckBox", L"CheckBox8", L"Feldtrenner:", L"Feldtrenner:") \
    TABLE(CheckBox16, L"CheckBox", L"CheckBox16", L"Nur Dateien dieses Typs:", L"Nur Dateien dieses Typs:") \
    TABLE(CheckBox17, L"CheckBox", L"CheckBox17", L"Zeichenfolge", L"Zeichenfolge") \
    TABLE(CheckBox20, L"CheckBox", L"CheckBox20", L"Rekursionstiefe begrenzen auf", L"Rekursionstiefe begrenzen auf") \
    TABLE(CheckBox9, L"CheckBox", L"CheckBox9", L"X-stelligen Zähler hinzufügen:", L"X-stelligen Zähler hinzufügen:") \
    TABLE(CheckBox10, L"CheckBox", L"CheckBox10", \
        L"Leere WDX-Zeilen ignorieren", L"Ignorieren von Zeilen mit ausschließlich leeren WDX-Rückgabewerten") \
    TABLE(CheckBox11, L"CheckBox", L"CheckBox11", \
        L"Fehlerprotokoll anlegen", L"Protokolldatei im Zielverzeichnis für fehlerhaft abgearbeitete Dateien anlegen") \
    TABLE(CheckBox12, L"CheckBox", L"CheckBox12", L"Beim Laden überprüfen", L"Beim Laden überprüfen") \
    TABLE(CheckBox13, L"CheckBox", L"CheckBox13", \
        L"Zuletzt benutzte Vorlage merken", L"Zuletzt benutzte Vorlage merken") \
    TABLE(CheckBox14, L"CheckBox", L"CheckBox14", \
        L"Warnen beim Überschreiben", L"Warnen beim Überschreiben einer Vorlage") \
    TABLE(CheckBox15, L"CheckBox", L"CheckBox15", \
        L"Vorlage und Erweiterung zuordnen", L"Automatische Vorlageauswahl gemäß Zieldateiendung") \
    TABLE(CheckBox18, L"CheckBox", L"CheckBox18", L"Bei jedem Pluginaufruf", L"Bei jedem Pluginaufruf") \
    TABLE(CheckBox21, L"CheckBox", L"CheckBox21", \
        L"Deaktivierte Editboxen ausgrauen", L"Deaktivierte Editboxen ausgrauen") \
    TABLE(Radio1, L"RadioButton", L"Radio1", L"am Zeilenanfang", L"am Zeilenanfang") \
    TABLE(Radio2, L"RadioButton", L"Radio2", L"am Zeilenende", L"am Zeilenende") \
    /* Every other text, grouped by kind; first the scheme list's first entry. */ \
    TEXT(EmptyScheme, L"Other", L"EmptyScheme", L"Leere Vorlage") \
    /* The fourth tab. */ \
    TEXT(WdxTab, L"Page", L"Wdx", L"WDX-Plugins") \
    /* Labels. */ \
    TEXT(ChooseSchemeLabel, L"Label", L"ChooseScheme", L"Vorlage auswählen:") \
    TEXT(LanguageFileLabel, L"Label", L"LanguageFile", L"Sprachdatei:") \
    TEXT(CurrentLanguageLabel, L"Label", L"CurrentLanguage", L"Aktuelle Sprache:") \
    TEXT(TranslatorLabel, L"Label", L"Translator", L"Übersetzer:") \
    TEXT(EmailLabel, L"Label", L"Email", L"E-Mail:") \
    TEXT(HomePageLabel, L"Label", L"HomePage", L"Homepage:") \
    TEXT(WdxFolderLabel, L"Label", L"WdxFolder", L"WDX-Verzeichnis:") \
    TEXT(SchemeFileLabel, L"Label", L"SchemeFile", L"Vorlagendatei:") \
    TEXT(OnlineHelpLabel, L"Label", L"OnlineHelp", L">>> Online-Hilfe aufrufen! <<<") \
    TEXT(SchemeNameLabel, L"Label", L"SchemeName", L"Name der Vorlage:") \
    TEXT(ExtensionLabel, L"Label", L"Extension", L"Zieldateiendung:") \
    TEXT(AddEveryLabel, L"Label", L"AddEvery", L"hinzufügen alle") \
    TEXT(LinesLabel, L"Label", L"Lines", L"Zeilen") \
    TEXT(LevelsLabel, L"Label", L"Levels", L"Ebenen") \
    TEXT(ReplaceByLabel, L"Label", L"ReplaceBy", L"durch") \
    TEXT(ReplaceLabel, L"Label", L"Replace", L"ersetzen (nur 1 Zeichen als ASCII-Code!)") \
    TEXT(HostIniLabel, L"Label", L"HostIni", L"TC-INI-Datei:") \
    TEXT(ColumnSetsLabel, L"Label", L"ColumnSets", L"Verfügbare Spalten:") \
    TEXT(PreviewBeforeLabel, L"Label", L"PreviewBefore", L"Davor") \
    TEXT(PreviewNameLabel, L"Label", L"PreviewName", L"Dateiname") \
    TEXT(PreviewBetweenLabel, L"Label", L"PreviewBetween", L"Dazwischen") \
    TEXT(PreviewInfoLabel, L"Label", L"PreviewInfo", L"Dateiinformation") \
    TEXT(PreviewAfterLabel, L"Label", L"PreviewAfter", L"Danach") \
    TEXT(PluginNameLabel, L"Label", L"PluginName", L"Pluginname:") \
    TEXT(PluginFileLabel, L"Label", L"PluginFile", L"Datei:") \
    /* Group captions. */ \
    TEXT(LanguageGroup, L"Group", L"LanguageInfo", L"Sprachinformation") \
    TEXT(WdxGroup, L"Group", L"Wdx", L"WDX-Plugins") \
    TEXT(PreviewGroup, L"Group", L"Preview", L"Vorschau") \
    /* Buttons outside the table. */ \
    TEXT(AddPluginButton, L"Command", L"AddPlugin", L"Hinzufügen/Aktualisieren") \
    TEXT(RemovePluginButton, L"Command", L"RemovePlugin", L"Entfernen") \
    TEXT(ScanFolderButton, L"Command", L"ScanFolder", L"Ordner einlesen") \
    TEXT(CheckPluginButton, L"Command", L"CheckPlugin", L"Auswahl prüfen") \
    /* Hints; %1 of ImportNote is the caption of the "Vorlage" tab. */ \
    TEXT(PluginNameHint, L"Hint", L"PluginName", L"Pluginname ist der Name in @Mod=Feld.Einheit@Pluginname.") \
    TEXT(ImportNote, L"Hint", L"ImportNote", \
        L"\u201EMüll\u201C in den Feldern bitte auf der Registerkarte \u201E%1\u201C manuell bereinigen!") \
    /* Status texts of the plugin page. */ \
    TEXT(FolderMissingStatus, L"Status", L"FolderMissing", L"WDX-Ordner \u201E%1\u201C nicht gefunden.") \
    TEXT(NoFolderStatus, L"Status", L"NoFolder", L"Kein WDX-Ordner angegeben.") \
    TEXT(PluginsFoundStatus, L"Status", L"PluginsFound", L"%1 passende WDX-Plugins gefunden.") \
    TEXT(LoadableStatus, L"Status", L"Loadable", L"Plugin ist ladbar.") \
    TEXT(NotLoadableStatus, L"Status", L"NotLoadable", L"Plugin ist nicht ladbar: Windows l\u00E4dt die Datei nicht, oder ihr fehlen die Funktionen eines WDX-Plugins.") \
    TEXT(CheckingStatus, L"Status", L"Checking", L"Plugins werden geprüft \u2026") \
    /* "%2": the count of files skipped because the settings file cannot hold their names. */ \
    TEXT(PluginsFoundSkippedStatus, L"Status", L"PluginsFoundSkipped", \
        L"%1 passende WDX-Plugins gefunden, %2 übersprungen: Name nicht speicherbar.") \
    TEXT(HungPluginsStatus, L"Status", L"HungPlugins", L"Plugin antwortet nicht: %1.") \
    TEXT(CrashedPluginsStatus, L"Status", L"CrashedPlugins", L"Plugin abgestürzt: %1.") \
    TEXT(HungStatus, L"Status", L"Hung", L"Plugin antwortet nicht.") \
    TEXT(CrashedStatus, L"Status", L"Crashed", L"Plugin abgestürzt.") \
    /* After the count found: how many files a scan skipped, by why. */ \
    TEXT(SkippedForeignStatus, L"Status", L"SkippedForeign", L"%1 übersprungen, für einen anderen Prozessor gebaut: %2.") \
    TEXT(SkippedNotLoadableStatus, L"Status", L"SkippedNotLoadable", L"%1 übersprungen, nicht ladbar: %2.") \
    /* The window's caption. */ \
    TEXT(FormCaption, L"Form", L"Caption", L"Folivex \u2013 Konfiguration") \
    /* Message and question boxes. */ \
    TEXT(AboutMessage, L"Message", L"About", L"32-/64-Bit-Konfiguration für Folivex") \
    TEXT(ChooseSchemeMessage, L"Message", L"ChooseScheme", L"Bitte eine Vorlage auswählen.") \
    TEXT(DeleteSchemeQuestion, L"Message", L"DeleteScheme", L"Vorlage \u201E%1\u201C löschen?") \
    TEXT(SchemeNameMissingMessage, L"Message", L"SchemeNameMissing", L"Bitte einen Vorlagennamen angeben.") \
    TEXT(SchemeNameSemicolonMessage, L"Message", L"SchemeNameSemicolon", \
        L"Ein Vorlagenname darf nicht mit \u201E;\u201C beginnen.") \
    TEXT(OverwriteSchemeQuestion, L"Message", L"OverwriteScheme", L"Die Vorlage \u201E%1\u201C überschreiben?") \
    TEXT(SchemeSavedMessage, L"Message", L"SchemeSaved", L"Vorlage gespeichert.") \
    TEXT(NoPluginsMessage, L"Message", L"NoPlugins", \
        L"Zuerst ein WDX-Plugin hinzufügen oder den Pluginordner einlesen.") \
    TEXT(StartIncompleteMessage, L"Message", L"StartIncomplete", \
        L"Die Einstellungen konnten nicht vollständig gelesen werden.") \
    TEXT(SettingsUnreadableMessage, L"Message", L"SettingsUnreadable", \
        L"Die Einstellungsdatei \u201E%1\u201C kann nicht gelesen werden.") \
    TEXT(SchemeFileUnreadableMessage, L"Message", L"SchemeFileUnreadable", \
        L"Die Vorlagendatei \u201E%1\u201C kann nicht gelesen werden.") \
    /* Why a name cannot be stored; %1 is the subject below, naming the name. */ \
    TEXT(SchemeNameSubject, L"NameRule", L"SchemeName", L"Der Vorlagenname \u201E%1\u201C") \
    TEXT(PluginNameSubject, L"NameRule", L"PluginName", L"Der Pluginname \u201E%1\u201C") \
    TEXT(NameEmptyRule, L"NameRule", L"Empty", L"%1 darf nicht leer sein.") \
    TEXT(NameSemicolonRule, L"NameRule", L"Semicolon", L"%1 darf nicht mit \u201E;\u201C beginnen.") \
    TEXT(NameBecomesSemicolonRule, L"NameRule", L"BecomesSemicolon", \
        L"%1 darf nicht mit einem Zeichen beginnen, das in der Datei zu \u201E;\u201C wird.") \
    TEXT(NameBracketRule, L"NameRule", L"Bracket", L"%1 darf nicht mit \u201E[\u201C beginnen.") \
    TEXT(NameBecomesBracketRule, L"NameRule", L"BecomesBracket", \
        L"%1 darf nicht mit einem Zeichen beginnen, das in der Datei zu \u201E[\u201C wird.") \
    TEXT(NameEqualsRule, L"NameRule", L"Equals", L"%1 darf kein \u201E=\u201C enthalten.") \
    TEXT(NameBecomesEqualsRule, L"NameRule", L"BecomesEquals", \
        L"%1 darf kein Zeichen enthalten, das in der Datei zu \u201E=\u201C wird.") \
    TEXT(NameLineBreakRule, L"NameRule", L"LineBreak", L"%1 darf keinen Zeilenumbruch enthalten.") \
    TEXT(NameBecomesLineBreakRule, L"NameRule", L"BecomesLineBreak", \
        L"%1 darf kein Zeichen enthalten, das in der Datei zu einem Zeilenumbruch wird.") \
    TEXT(NameBlankEndsRule, L"NameRule", L"BlankEnds", \
        L"%1 darf nicht mit einem Leer- oder Steuerzeichen beginnen oder enden.") \
    TEXT(NameCodePageRule, L"NameRule", L"CodePage", \
        L"%1 darf nur Zeichen enthalten, die die Datei speichern kann (Windows-1252).") \
    /* Input boxes and file dialogs. */ \
    TEXT(CommentTitle, L"Dialog", L"CommentTitle", L"Kommentar hinzufügen für: %1") \
    TEXT(CommentPrompt, L"Dialog", L"CommentPrompt", L"Kommentar:") \
    TEXT(FieldTitle, L"Dialog", L"FieldTitle", L"WDX-Information") \
    TEXT(FieldPluginPrompt, L"Dialog", L"FieldPlugin", L"Pluginname:") \
    TEXT(FieldNamePrompt, L"Dialog", L"FieldName", L"Feldname (optional mit Einheit):") \
    TEXT(InputOk, L"Dialog", L"Ok", L"OK") \
    TEXT(InputCancel, L"Dialog", L"Cancel", L"Abbrechen") \
    TEXT(IniFilter, L"Dialog", L"IniFilter", L"INI-Dateien|*.ini|Alle Dateien|*.*") \
    /* Tooltips and names of the buttons that show a sign, the help page, and the About box. */ \
    TEXT(WdxFolderButtonHint, L"Hint", L"WdxFolderButton", L"WDX-Verzeichnis auswählen") \
    TEXT(HostIniButtonHint, L"Hint", L"HostIniButton", L"TC-INI-Datei auswählen") \
    TEXT(InsertFieldHint, L"Hint", L"InsertField", L"WDX-Feld einfügen") \
    TEXT(ClearInfoHint, L"Hint", L"ClearInfo", L"Zeile \u201EDateiinformation\u201C leeren") \
    TEXT(HelpPageMissingMessage, L"Message", L"HelpPageMissing", \
        L"Die Hilfeseite \u201E%1\u201C kann nicht geöffnet werden: %2 Den Pfad in die Zwischenablage kopieren?") \
    TEXT(AboutVersion, L"Message", L"AboutVersion", L"Version %1") \
    TEXT(AboutBuild64, L"Message", L"AboutBuild64", L"64-Bit-Programm (x64)") \
    TEXT(AboutBuild32, L"Message", L"AboutBuild32", L"32-Bit-Programm (x86)") \
    TEXT(AboutCopyright, L"Message", L"AboutCopyright", L"Copyright \u00A9 2026 die Entwickler von FolivexConfig") \
    /* Questions before a save that would convert a file; %1 the file, %2 its encoding ("UTF-8", */ \
    /* "UTF-16 LE", "UTF-16 BE", "UTF-32 LE", "UTF-32 BE"), %3 the count and %4 a sample of characters Windows-1252 lacks. */ \
    TEXT(ConvertEncodingQuestion, L"Convert", L"Encoding", \
        L"Die Datei \u201E%1\u201C ist in %2 gespeichert. Beim Speichern wird sie in Windows-1252 umgewandelt; " \
        L"ihr Text bleibt gleich. Umwandeln und speichern?") \
    TEXT(ConvertLostCharactersQuestion, L"Convert", L"LostCharacters", \
        L"Die Datei \u201E%1\u201C ist in %2 gespeichert und enthält %3 Zeichen, die Windows-1252 nicht kennt (%4). " \
        L"Beim Speichern wird sie in Windows-1252 umgewandelt, und diese Zeichen werden in der ganzen Datei durch " \
        L"ähnliche Zeichen oder \u201E?\u201C ersetzt. Umwandeln und speichern?") \
    TEXT(ConvertNothingReadQuestion, L"Convert", L"NothingRead", \
        L"Die Datei \u201E%1\u201C ist nicht leer, doch als %2 gelesen ergab sie keinen Abschnitt. Beim Speichern " \
        L"wird ihr Inhalt durch Windows-1252-Text ersetzt und geht verloren. Trotzdem speichern?") \
    /* Unsaved edits: the window's caption with its mark (%1: the caption), and the question */ \
    /* before they are replaced or discarded (%1: the scheme's name). */ \
    TEXT(UnsavedCaption, L"Unsaved", L"Caption", L"*%1") \
    TEXT(UnsavedQuestion, L"Unsaved", L"Question", \
        L"Die Vorlage \u201E%1\u201C wurde geändert. Die Änderungen speichern?") \
    TEXT(UnsavedNewQuestion, L"Unsaved", L"NewQuestion", \
        L"Die neue Vorlage wurde nicht gespeichert. Jetzt speichern?") \
    /* The field dialog's hints and the memory limit of plugin checks. */ \
    TEXT(FieldsAskingHint, L"PluginCheck", L"FieldsAsking", L"Das Plugin wird nach seinen Feldern gefragt \u2026") \
    TEXT(FieldsHungHint, L"PluginCheck", L"FieldsHung", L"Das Plugin antwortet nicht; den Feldnamen bitte eintippen.") \
    TEXT(FieldsCrashedHint, L"PluginCheck", L"FieldsCrashed", \
        L"Das Plugin ist abgest\u00FCrzt; den Feldnamen bitte eintippen.") \
    TEXT(FieldsOverMemoryHint, L"PluginCheck", L"FieldsOverMemory", \
        L"Das Plugin braucht zu viel Speicher; den Feldnamen bitte eintippen.") \
    TEXT(FieldsForeignHint, L"PluginCheck", L"FieldsForeign", \
        L"Das Plugin ist f\u00FCr einen anderen Prozessor; den Feldnamen bitte eintippen.") \
    TEXT(FieldsMissingHint, L"PluginCheck", L"FieldsMissing", \
        L"Die Plugin-Datei fehlt; den Feldnamen bitte eintippen.") \
    TEXT(FieldsNotLoadableHint, L"PluginCheck", L"FieldsNotLoadable", \
        L"Das Plugin l\u00E4sst sich nicht laden; den Feldnamen bitte eintippen.") \
    TEXT(OverMemoryStatus, L"PluginCheck", L"OverMemory", L"Plugin braucht zu viel Speicher.") \
    TEXT(OverMemoryPluginsStatus, L"PluginCheck", L"OverMemoryPlugins", L"Plugin braucht zu viel Speicher: %1.") \
    /* Errors, worded from what the model reports: %1 the file (or the code, or the setting), %2 the system's reason (or the file, or a count). */ \
    TEXT(ErrorCannotRead, L"Error", L"CannotRead", L"Die Datei \u201E%1\u201C kann nicht gelesen werden: %2") \
    TEXT(ErrorCannotWrite, L"Error", L"CannotWrite", L"Die Datei \u201E%1\u201C kann nicht geschrieben werden: %2") \
    TEXT(ErrorCannotCreateFolder, L"Error", L"CannotCreateFolder", L"Der Ordner \u201E%1\u201C kann nicht angelegt werden.") \
    TEXT(ErrorIsFolder, L"Error", L"IsFolder", L"\u201E%1\u201C ist ein Ordner, keine Datei.") \
    TEXT(ErrorReadOnly, L"Error", L"ReadOnly", L"Die Datei \u201E%1\u201C ist schreibgesch\u00FCtzt und wird nicht \u00FCberschrieben. Bitte den Schreibschutz in den " L"Eigenschaften der Datei aufheben und erneut speichern.") \
    TEXT(ErrorPathTooLong, L"Error", L"PathTooLong", L"Der Pfad ist zu lang (%2 Zeichen): %1") \
    TEXT(ErrorNoSettingsFile, L"Error", L"NoSettingsFile", L"Es ist keine Einstellungsdatei gew\u00E4hlt.") \
    TEXT(ErrorSystem, L"Error", L"System", L"Systemfehler (Code %1): %2") \
    TEXT(ErrorPluginCannotOpen, L"Error", L"PluginCannotOpen", L"Die Plugin-Datei \u201E%1\u201C kann nicht ge\u00F6ffnet werden: %2") \
    TEXT(ErrorCheckCannotStart, L"Error", L"CheckCannotStart", L"Die Plugin-Pr\u00FCfung kann nicht gestartet werden: %1") \
    TEXT(ErrorCheckTimeLimit, L"Error", L"CheckTimeLimit", L"Die Plugin-Pr\u00FCfung hat ihr eigenes Zeitlimit \u00FCberschritten und ist beendet worden.") \
    TEXT(ErrorCheckEnded, L"Error", L"CheckEnded", L"Die Plugin-Pr\u00FCfung ist unerwartet beendet worden.") \
    TEXT(ErrorSettingIsFolder, L"Error", L"SettingIsFolder", L"Die Einstellung \u201E%1\u201C nennt einen Ordner, keine Datei: \u201E%2\u201C") \
    TEXT(ErrorInSetting, L"Error", L"InSetting", L"Einstellung \u201E%1\u201C: %2") \
    TEXT(ErrorUnexpected, L"Error", L"Unexpected", L"Unerwarteter Fehler: %1") \
    TEXT(ErrorNotConverted, L"Error", L"NotConverted", L"Die Datei \u201E%1\u201C wurde nicht gespeichert.") \
    /* What the import page and the scheme list say when there is nothing to act on; %1 the file. */ \
    TEXT(ImportNoIniStatus, L"Notice", L"NoIni", L"Keine TC-INI-Datei angegeben.") \
    TEXT(ImportIniMissingStatus, L"Notice", L"IniMissing", L"Die TC-INI-Datei \u201E%1\u201C wurde nicht gefunden.") \
    TEXT(ImportIniUnreadableStatus, L"Notice", L"IniUnreadable", L"Die TC-INI-Datei \u201E%1\u201C kann nicht gelesen werden: %2") \
    TEXT(ImportNoColumnSetsStatus, L"Notice", L"NoColumnSets", L"Die TC-INI-Datei \u201E%1\u201C enth\u00E4lt keine eigenen Spaltens\u00E4tze.") \
    TEXT(ChooseColumnSetMessage, L"Notice", L"ChooseColumnSet", L"Bitte einen Spaltensatz ausw\u00E4hlen.") \
    TEXT(NothingToDeleteMessage, L"Notice", L"NothingToDelete", L"Der Eintrag \u201E%1\u201C ist keine gespeicherte Vorlage; es gibt nichts zu l\u00F6schen.") \
    /* Names in field tokens; %1 of the rules is a subject, %2 the character to blame (or, for the */ \
    /* hints, the count and the characters); NotLoadable marks a plugin in the field dialog. */ \
    TEXT(FieldNameSubject, L"FieldToken", L"FieldName", L"Der Feldname \u201E%1\u201C") \
    TEXT(TokenReservedRule, L"FieldToken", L"Reserved", L"%1 kann nicht in ein Token: er enth\u00E4lt \u201E%2\u201C, an dem Tokens und ihre Teile getrennt werden.") \
    TEXT(TokenControlRule, L"FieldToken", L"Control", L"%1 kann nicht in ein Token: er enth\u00E4lt das Steuerzeichen %2.") \
    TEXT(TokenCodePageRule, L"FieldToken", L"CodePage", L"%1 kann nicht in ein Token: \u201E%2\u201C gibt es in Windows-1252 nicht.") \
    TEXT(FieldsLeftOutHint, L"FieldToken", L"FieldsLeftOut", L"%1 Namen nicht angeboten, da ein Token sie nicht fassen kann (%2).") \
    TEXT(PluginsLeftOutHint, L"FieldToken", L"PluginsLeftOut", L"%1 Plugins nicht angeboten, da ein Token ihren Namen nicht fassen kann (%2).") \
    TEXT(FieldsMoreHint, L"FieldToken", L"FieldsMore", L"Das Plugin nennt mehr Felder, als hier stehen.") \
    TEXT(TokenSkippedStatus, L"FieldToken", L"Skipped", L"\u00DCbersprungen, da ein Token den Namen nicht fassen kann: %1.") \
    TEXT(FieldCue, L"FieldToken", L"FieldCue", L"Feld oder Feld.Einheit") \
    TEXT(NotLoadableMark, L"FieldToken", L"NotLoadable", L"%1 (nicht ladbar)") \
    /* A session end held for the unsaved-edits question; paths that name no file; a file too large. */ \
    TEXT(SessionEndBlockReason, L"Fault", L"SessionEnd", L"Eine Vorlage hat ungespeicherte \u00C4nderungen.") \
    TEXT(ErrorDevice, L"Fault", L"Device", L"\u201E%1\u201C bezeichnet ein Ger\u00E4t, keine Datei.") \
    TEXT(ErrorTooLarge, L"Fault", L"TooLarge", L"Die Datei \u201E%1\u201C ist zu gro\u00DF (%2 Bytes, h\u00F6chstens %3).") \
    /* The check of the file-information line: %1 the piece, plugin or field, %2 the plugin, unit or reason. */ \
    TEXT(LineCheckAsking, L"LineCheck", L"Asking", L"Die Felder von %1 werden erfragt \u2026") \
    TEXT(LineCheckNotToken, L"LineCheck", L"NotToken", L"\u201E%1\u201C ist kein Feld-Token (@Mod=Feld@Plugin).") \
    TEXT(LineCheckUnknownPlugin, L"LineCheck", L"UnknownPlugin", L"Das Plugin \u201E%1\u201C steht nicht in der Pluginliste.") \
    TEXT(LineCheckUnknownField, L"LineCheck", L"UnknownField", L"%2 hat kein Feld \u201E%1\u201C.") \
    TEXT(LineCheckUnknownUnit, L"LineCheck", L"UnknownUnit", L"Das Feld \u201E%1\u201C hat keine Einheit \u201E%2\u201C.") \
    TEXT(LineCheckChoiceUnit, L"LineCheck", L"ChoiceUnit", \
        L"Das Feld \u201E%1\u201C ist eine Auswahl und hat keine Einheiten.") \
    TEXT(LineCheckUnknowable, L"LineCheck", L"Unknowable", \
        L"Die Felder von %1 sind nicht bekannt (%2); seine Token werden nicht gepr\u00FCft.") \
    TEXT(LineCheckMissing, L"LineCheck", L"Missing", L"Datei fehlt") \
    TEXT(LineCheckForeign, L"LineCheck", L"Foreign", L"anderer Prozessor") \
    TEXT(LineCheckNotLoadable, L"LineCheck", L"NotLoadable", L"nicht ladbar") \
    TEXT(LineCheckHung, L"LineCheck", L"Hung", L"antwortet nicht") \
    TEXT(LineCheckCrashed, L"LineCheck", L"Crashed", L"abgest\u00FCrzt") \
    TEXT(LineCheckOverMemory, L"LineCheck", L"OverMemory", L"zu viel Speicher") \
    TEXT(LineCheckSeveral, L"LineCheck", L"Several", L"%1 Probleme: %2") \
    /* The question before a save rewrites a file that is no text: %1 the file, %2 what it holds, */ \
    /* made of Controls (%1 their count, %2 the first few as bytes), Fragment (%1 the bytes) */ \
    /* or both joined by Both. */ \
    TEXT(NotTextQuestion, L"NotText", L"Question", \
        L"Die Datei \u201E%1\u201C ist keine reine Textdatei: sie enthält %2. Beim Speichern wird sie als " \
        L"Windows-1252-Text neu geschrieben, wie das Fenster sie zeigt; was nicht als Text gelesen wurde, kann " \
        L"dabei verloren gehen oder sich ändern. Trotzdem speichern?") \
    TEXT(NotTextControls, L"NotText", L"Controls", L"%1 Steuerzeichen (%2)") \
    TEXT(NotTextFragment, L"NotText", L"Fragment", \
        L"am Anfang %1, das Bruchstück einer Byte-Order-Mark, das beim Lesen übergangen wurde") \
    TEXT(NotTextBoth, L"NotText", L"Both", L"%1 und %2") \
    /* The scheme list's search, its keys and context menu, and renaming a scheme. */ \
    TEXT(FilterCue, L"SchemeList", L"FilterCue", L"Vorlage suchen (Strg+F)") \
    TEXT(FilterHint, L"SchemeList", L"FilterHint", L"Zeigt nur die Vorlagen, deren Name oder Kommentar den Text enth\u00E4lt") \
    TEXT(MenuEdit, L"SchemeList", L"MenuEdit", L"Bearbeiten") \
    TEXT(MenuRename, L"SchemeList", L"MenuRename", L"Umbenennen") \
    TEXT(MenuComment, L"SchemeList", L"MenuComment", L"Kommentar\u2026") \
    TEXT(MenuDelete, L"SchemeList", L"MenuDelete", L"L\u00F6schen") \
    TEXT(RenameTitle, L"SchemeList", L"RenameTitle", L"Vorlage umbenennen") \
    TEXT(RenamePrompt, L"SchemeList", L"RenamePrompt", L"Neuer Name f\u00FCr \u201E%1\u201C:") \
    TEXT(RenameTaken, L"SchemeList", L"RenameTaken", L"Es gibt schon eine Vorlage \u201E%1\u201C. Bitte einen anderen Namen w\u00E4hlen.") \
    TEXT(RenameRunScheme, L"SchemeList", L"RenameRunScheme", L"Unter \u201E%1\u201C legt \u201EOK\u201C die Vorlage f\u00FCr den Lauf ab; so kann keine gespeicherte Vorlage hei\u00DFen.") \
    TEXT(SchemeNameHint, L"SchemeList", L"SchemeNameHint", L"Rechtsklick oder Umschalt+F10: Kommentar der Vorlage bearbeiten") \
    /* A stream in place of a file; a save that found the file changed again and again, or waited too */ \
    /* long for another window's save of it. %1 is the file. */ \
    TEXT(ErrorStream, L"SaveFault", L"Stream", L"\u201E%1\u201C bezeichnet einen Datenstrom einer Datei, keine Datei.") \
    TEXT(ErrorChangedMeanwhile, L"SaveFault", L"ChangedMeanwhile", L"Die Datei \u201E%1\u201C wurde w\u00E4hrend des Speicherns immer wieder von einem anderen Programm ge\u00E4ndert; diese \u00C4nderung wurde nicht gespeichert. Bitte erneut speichern.") \
    TEXT(ErrorSaveBusy, L"SaveFault", L"SaveBusy", L"Die Datei \u201E%1\u201C wird gerade von einem anderen Fenster dieses Programms gespeichert; diese \u00C4nderung wurde nicht gespeichert. Bitte erneut speichern.") \
    /* Buttons of questions, each naming its action; Escape answers with the cancelling one. */ \
    TEXT(AnswerYes, L"Answer", L"Yes", L"Ja") \
    TEXT(AnswerNo, L"Answer", L"No", L"Nein") \
    TEXT(AnswerCancel, L"Answer", L"Cancel", L"Abbrechen") \
    TEXT(AnswerSave, L"Answer", L"Save", L"Speichern") \
    TEXT(AnswerDontSave, L"Answer", L"DontSave", L"Nicht speichern") \
    TEXT(AnswerDelete, L"Answer", L"Delete", L"L\u00F6schen") \
    TEXT(AnswerOverwrite, L"Answer", L"Overwrite", L"\u00DCberschreiben") \
    TEXT(AnswerConvert, L"Answer", L"Convert", L"Umwandeln und speichern") \
    TEXT(AnswerCopyPath, L"Answer", L"CopyPath", L"Pfad kopieren") \
    /* A redirected column-set section whose file is missing: %1 the INI file, %2 the file it names. */ \
    TEXT(ImportRedirectMissingStatus, L"Redirect", L"Missing", \
        L"Die TC-INI-Datei \u201E%1\u201C verweist mit RedirectSection= auf \u201E%2\u201C; diese Datei wurde nicht gefunden.") \
    /* The plugin page: the list's caption, a plugin of the other processor (%1 the build that */ \
    /* loads it), and the files a scan skipped (%1 the first names, %2 how many more; why). */ \
    TEXT(PluginListLabel, L"WdxPage", L"PluginList", L"Bekannte Plugins:") \
    TEXT(ForeignPluginStatus, L"WdxPage", L"Foreign", \
        L"Das Plugin ist f\u00FCr einen anderen Prozessor gebaut; laden kann es das %1 von FolivexConfig.") \
    TEXT(SkippedMoreNames, L"WdxPage", L"SkippedMore", L"%1 und %2 weitere") \
    TEXT(SkippedUnstorableReason, L"WdxPage", L"Unstorable", L"Name nicht speicherbar") \
    TEXT(SkippedUntokenableReason, L"WdxPage", L"Untokenable", L"Name passt in kein Token") \
    /* Line 5: a field the plugin has under a near name (%3), or in other letter case (%3). */ \
    TEXT(LineCheckNearField, L"FieldHint", L"NearField", L"%2 hat kein Feld \u201E%1\u201C. Gemeint ist wohl \u201E%3\u201C?") \
    TEXT(LineCheckCaseField, L"FieldHint", L"CaseField", \
        L"%2 hat kein Feld \u201E%1\u201C, schreibt es aber \u201E%3\u201C (Gro\u00DF- und Kleinschreibung).") \
    /* Beside the import's scheme name, before the click; %1 is the name. */ \
    TEXT(ImportReplacesNote, L"ImportNote", L"Replaces", L"Ersetzt die gespeicherte Vorlage \u201E%1\u201C.") \
    /* end */

namespace keys {
// Passes all that follows the name straight into the braces, so the order of an entry's arguments
// must match the order of the fields in TranslationKey. All four fields have the same type; if one
// side were reordered alone, the code would still build and hold the strings in the wrong places.
// The Button6 entry becomes a TranslationKey named Button6 with "Button", "Button6", "Speichern"
// and "Vorlage speichern". The semicolon belongs here because the list puts nothing between its
// entries. "inline" lets several source files include the header and share one object for each
// constant.
#define FOLIVEX_KEY_CONSTANT(name, ...) inline constexpr TranslationKey name{__VA_ARGS__};
// The same macro serves as TABLE and as TEXT, so both kinds get a constant, and using a name twice
// fails to build. The namespace keeps short names such as Button1 or Lines from meeting others.
// This expansion must come before the arrays, which refer to the constants. The list is one
// logical line joined by backslashes: notes inside it must be block comments, since a "//" would
// swallow every entry after it, and an entry without its backslash would end the list early. The
// closing "end" comment lets the last entry carry a backslash like the rest.
FOLIVEX_TRANSLATION_KEYS(FOLIVEX_KEY_CONSTANT, FOLIVEX_KEY_CONSTANT)
#undef FOLIVEX_KEY_CONSTANT
}  // namespace keys

// Turns an entry into the constant's name and a comma; the comma left after the last one is
// allowed in a braced list. std::array deduces its element type and its size from these names, so
// there is no count to keep up to date. The elements are copies: kTranslationKeys[0] has the same
// contents as keys::TabSheet1 but another address, so compare contents, not addresses. An index
// follows the place in the list, not the number in the name: Button10 is at 11, and CheckBox7 at
// 20 because CheckBox19 stands before it. Moving an entry shifts those after it.
#define FOLIVEX_KEY_LISTED(name, ...) keys::name,
// Expands to nothing, not even a comma, so a skipped entry leaves no gap in the array. The two
// arrays below pass this macro and its partner in opposite order, which is why an entry appears in
// exactly one of them: Radio2 is the last element of the first array and EmptyScheme the first of
// the second. Changing an entry from TABLE to TEXT moves it to the other array, and code that
// loops over the first no longer meets it. A fifth argument left behind still builds and still
// sets builtCaption. Each array needs at least one entry, or its type cannot be deduced.
#define FOLIVEX_KEY_SKIPPED(name, ...)
// Every translatable caption of the table, in the order the window applies them.
inline constexpr std::array kTranslationKeys{FOLIVEX_TRANSLATION_KEYS(FOLIVEX_KEY_LISTED, FOLIVEX_KEY_SKIPPED)};
// Every key outside the table.
inline constexpr std::array kWindowTexts{FOLIVEX_TRANSLATION_KEYS(FOLIVEX_KEY_SKIPPED, FOLIVEX_KEY_LISTED)};
#undef FOLIVEX_KEY_LISTED
#undef FOLIVEX_KEY_SKIPPED

// The language information group. "Language" defaults to the selected file's name,
// the other three to empty.
inline constexpr const wchar_t* kTranslationSection = L"Translation";
// These keys stand apart from the list because they have no German text to fall back on: they
// describe the language file itself, and one default is known only at run time. "Email" and
// "HomePage" are also keys under "Label", where they hold the captions; under this section they
// hold the values shown beside them. Unlike the arrays above, this one states its size, so change
// the 4 together with the names. Too many names fail to build, but too few leave null pointers at
// the end, and making a std::wstring from one of those is undefined behaviour.
inline constexpr std::array<const wchar_t*, 4> kTranslationInfoKeys{L"Language", L"Author", L"Email", L"HomePage"};

}  // namespace folivex
