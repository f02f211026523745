/* A WDX content plugin for tests. Its exports are chosen at build time (HAS_* macros) and
   PLUGIN_ID names it. Every call it receives is appended as one line "<id> <event>" to the
   file that the environment variable FOLIVEX_WDX_LOG names; ContentSetDefaultParams logs the
   whole record it gets, in hex. */
#include <windows.h>

#include "plugin_log.h"

#define STR2(x) #x
#define STR(x) STR2(x)
#define EXPORT __declspec(dllexport)

static void Append(const char* event, const unsigned char* bytes, int count) {
    char line[1024];
    int len = 0;
    for (const char* s = STR(PLUGIN_ID); *s; ++s) line[len++] = *s;
    line[len++] = ' ';
    for (const char* s = event; *s; ++s) line[len++] = *s;
    if (count > 0) line[len++] = ' ';
    for (int i = 0; i < count; ++i) {
        line[len++] = "0123456789abcdef"[bytes[i] >> 4];
        line[len++] = "0123456789abcdef"[bytes[i] & 15];
    }
    line[len++] = '\n';
    AppendLogLine(line, len);
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    (void)instance;
    (void)reserved;
    if (reason == DLL_PROCESS_ATTACH) Append("attach", NULL, 0);
    if (reason == DLL_PROCESS_DETACH) Append("detach", NULL, 0);
    return TRUE;
}

#ifdef HAS_SUPPORTED_FIELD
static void Copy(char* to, const char* from, int maxLen) {
    int i = 0;
    for (; from[i] && i < maxLen - 1; ++i) to[i] = from[i];
    to[i] = 0;
}

/* Its fields: one of each type 1-11 as the content-plugin interface numbers them (1 32-bit
   number, 2 64-bit number, 3 floating number, 4 date, 5 time, 6 boolean, 7 multiple choice,
   8 string, 9 full text, 10 date and time, 11 wide string), units on the number types, choices
   on the multiple choice, a second string on two other types that holds no units, and a string
   field whose name fills the buffer it is given to the last byte. */
static const struct {
    const char* name;
    const char* units;
    int type;
} fields[] = {
    {"Count", "pcs|dozen", 1}, {"Size", "B|KB|MB", 2}, {"Ratio", "%||permille", 3}, {"Day", "a|b", 4},
    {"Clock", "", 5},          {"Hidden", "yes|no", 6}, {"Kind", "File|Folder", 7}, {"Name", "", 8},
    {"Text", "", 9},           {"Stamp", "", 10},       {"Wide", "", 11},
};

EXPORT int WINAPI ContentGetSupportedField(int fieldIndex, char* fieldName, char* units, int maxLen) {
    const int count = (int)(sizeof fields / sizeof fields[0]);
    Append("ContentGetSupportedField", NULL, 0);
    if (fieldIndex >= 0 && fieldIndex < count) {
        Copy(fieldName, fields[fieldIndex].name, maxLen);
        Copy(units, fields[fieldIndex].units, maxLen);
        return fields[fieldIndex].type;
    }
    if (fieldIndex == count) {
        int i = 0;
        for (; i < maxLen - 1; ++i) fieldName[i] = 'L';
        fieldName[i] = 0;
        units[0] = 0;
        return 8;
    }
    return 0; /* no more fields */
}
#endif

#ifdef HAS_VALUE
EXPORT int WINAPI ContentGetValue(char* fileName, int fieldIndex, int unitIndex, void* fieldValue, int maxLen,
                                  int flags) {
    (void)fileName, (void)fieldIndex, (void)unitIndex, (void)fieldValue, (void)maxLen, (void)flags;
    Append("ContentGetValue", NULL, 0);
    return 0;
}
#endif

#ifdef HAS_VALUE_W
EXPORT int WINAPI ContentGetValueW(WCHAR* fileName, int fieldIndex, int unitIndex, void* fieldValue, int maxLen,
                                   int flags) {
    (void)fileName, (void)fieldIndex, (void)unitIndex, (void)fieldValue, (void)maxLen, (void)flags;
    Append("ContentGetValueW", NULL, 0);
    return 0;
}
#endif

#ifdef HAS_UNLOADING
EXPORT void WINAPI ContentPluginUnloading(void) { Append("ContentPluginUnloading", NULL, 0); }
#endif

#ifdef HAS_SET_DEFAULTS
/* The record is logged as raw bytes: 272 of them, whatever the caller's layout. */
EXPORT void WINAPI ContentSetDefaultParams(const unsigned char* record) {
    Append("ContentSetDefaultParams", record, 272);
}
#endif
