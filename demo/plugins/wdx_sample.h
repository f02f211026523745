#pragma once
// What the sample content plugins share: the field types and results as the content-plugin
// interface numbers them, the calling convention of its exports, and small helpers.
#include <windows.h>

// Field types (what ContentGetSupportedField and ContentGetValue return).
enum {
    FT_NOMOREFIELDS = 0,
    FT_NUMERIC_32 = 1,
    FT_NUMERIC_64 = 2,
    FT_NUMERIC_FLOATING = 3,
    FT_DATE = 4,
    FT_TIME = 5,
    FT_BOOLEAN = 6,
    FT_MULTIPLECHOICE = 7,
    FT_STRING = 8,
    FT_FULLTEXT = 9,
    FT_DATETIME = 10,
    FT_STRINGW = 11,
};
// What ContentGetValue returns instead of a type.
enum { FT_NOSUCHFIELD = -1, FT_FILEERROR = -2, FT_FIELDEMPTY = -3 };

// The value layouts of the date and time types.
typedef struct {
    WORD wYear, wMonth, wDay;
} SampleDate;
typedef struct {
    WORD wHour, wMinute, wSecond;
} SampleTime;

// One field as the plugin names it: units ("|"-separated) only on the number types, the
// choices on a multiple-choice field.
typedef struct {
    const char* name;
    int type;
    const char* units;
} SampleField;

// stdcall in the 32-bit build, exported under the plain names (linked with --kill-at).
#define SAMPLE_EXPORT __declspec(dllexport)
#define SAMPLE_CALL __stdcall

// ContentGetSupportedField from a table: name and units copied (cut to maxlen), the type returned.
static inline int SampleSupportedField(const SampleField* fields, int count, int index, char* name, char* units,
                                       int maxlen) {
    if (index < 0 || index >= count || maxlen <= 0) return FT_NOMOREFIELDS;
    lstrcpynA(name, fields[index].name, maxlen);
    lstrcpynA(units, fields[index].units, maxlen);
    return fields[index].type;
}

// The file name ContentGetValue is given, in UTF-16; false when it does not fit.
static inline BOOL SampleWideName(const char* name, WCHAR* wide, int size) {
    return MultiByteToWideChar(CP_ACP, 0, name, -1, wide, size) > 0;
}

// A text result, cut to the buffer of maxlen bytes.
static inline int SampleString(const char* text, void* value, int maxlen, int type) {
    if (!text[0]) return FT_FIELDEMPTY;
    lstrcpynA((char*)value, text, maxlen);
    return type;
}

// A file time as the local calendar date and clock time; false when it cannot be converted.
static inline BOOL SampleLocalTime(const FILETIME* fileTime, SYSTEMTIME* time) {
    FILETIME local;
    return FileTimeToLocalFileTime(fileTime, &local) && FileTimeToSystemTime(&local, time);
}

// The exports every sample has alike: the ANSI value call answered by the wide one, and no
// state to set up or let go.
#define SAMPLE_COMMON_EXPORTS                                                                       \
    SAMPLE_EXPORT int SAMPLE_CALL ContentGetValue(const char* path, int field, int unit, void* value, \
                                                  int maxlen, int flags) {                          \
        WCHAR wide[MAX_PATH];                                                                       \
        if (!SampleWideName(path, wide, MAX_PATH)) return FT_FILEERROR;                             \
        return ContentGetValueW(wide, field, unit, value, maxlen, flags);                           \
    }                                                                                               \
    SAMPLE_EXPORT void SAMPLE_CALL ContentSetDefaultParams(void* params) { (void)params; }          \
    SAMPLE_EXPORT void SAMPLE_CALL ContentPluginUnloading(void) {}
