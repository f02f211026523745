/* WDX content plugins for tests that misbehave in one place (HANG_IN_ATTACH, CRASH_IN_DEFAULTS,
   HANG_IN_UNLOADING, CRASH_IN_UNLOADING), or that need a library of their own (USES_HELPER:
   imports HelperId from folivex_wdx_dep.dll and logs which copy of it the loader gave).
   Otherwise they behave like test_plugin.c with all exports, logging "<id> <event>" lines to
   the file FOLIVEX_WDX_LOG names. Never load one of them into a test program itself. */
#include <windows.h>

#include "plugin_log.h"

#define STR2(x) #x
#define STR(x) STR2(x)
#define EXPORT __declspec(dllexport)

static void Log(const char* event, const char* detail) {
    char line[512];
    int len = 0;
    for (const char* s = STR(PLUGIN_ID); *s && len < 200; ++s) line[len++] = *s;
    line[len++] = ' ';
    for (const char* s = event; *s && len < 400; ++s) line[len++] = *s;
    if (detail) {
        line[len++] = ' ';
        for (const char* s = detail; *s && len < 500; ++s) line[len++] = *s;
    }
    line[len++] = '\n';
    AppendLogLine(line, len);
}

#if defined(CRASH_IN_DEFAULTS) || defined(CRASH_IN_UNLOADING)
/* A real access violation: a null pointer the compiler cannot see through. */
static void Crash(void) {
    volatile int* volatile nowhere = 0;
    *nowhere = 1;
}
#endif

#ifdef USES_HELPER
__declspec(dllimport) const char* HelperId(void);
#endif

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    (void)instance;
    (void)reserved;
    if (reason == DLL_PROCESS_ATTACH) {
#ifdef USES_HELPER
        Log("attach", HelperId());
#else
        Log("attach", NULL);
#endif
#ifdef HANG_IN_ATTACH
        Sleep(INFINITE);
#endif
    }
    if (reason == DLL_PROCESS_DETACH) Log("detach", NULL);
    return TRUE;
}

EXPORT int WINAPI ContentGetSupportedField(int fieldIndex, char* fieldName, char* units, int maxLen) {
    (void)fieldIndex, (void)fieldName, (void)units, (void)maxLen;
    return 0;
}

EXPORT int WINAPI ContentGetValueW(WCHAR* fileName, int fieldIndex, int unitIndex, void* fieldValue, int maxLen,
                                   int flags) {
    (void)fileName, (void)fieldIndex, (void)unitIndex, (void)fieldValue, (void)maxLen, (void)flags;
    return 0;
}

EXPORT void WINAPI ContentSetDefaultParams(const void* record) {
    (void)record;
    Log("ContentSetDefaultParams", NULL);
#ifdef CRASH_IN_DEFAULTS
    Crash();
#endif
}

EXPORT void WINAPI ContentPluginUnloading(void) {
    Log("ContentPluginUnloading", NULL);
#ifdef CRASH_IN_UNLOADING
    Crash();
#endif
#ifdef HANG_IN_UNLOADING
    Sleep(INFINITE);
#endif
}
