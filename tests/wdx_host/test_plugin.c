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

/* Its fields: one without units, one with units, a multiple choice (its string holds choices),
   and one whose name fills the buffer it is given to the last byte. */
EXPORT int WINAPI ContentGetSupportedField(int fieldIndex, char* fieldName, char* units, int maxLen) {
    Append("ContentGetSupportedField", NULL, 0);
    switch (fieldIndex) {
        case 0: Copy(fieldName, "Name", maxLen); Copy(units, "", maxLen); return 8;          /* string */
        case 1: Copy(fieldName, "Size", maxLen); Copy(units, "B|KB|MB", maxLen); return 3;   /* numeric */
        case 2: Copy(fieldName, "Kind", maxLen); Copy(units, "file|folder", maxLen); return 6; /* choice */
        case 3: {
            int i = 0;
            for (; i < maxLen - 1; ++i) fieldName[i] = 'L';
            fieldName[i] = 0;
            units[0] = 0;
            return 8;
        }
        default: return 0;
    }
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
