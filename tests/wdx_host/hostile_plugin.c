/* WDX content plugins for tests that misbehave in one place (HANG_IN_ATTACH, CRASH_IN_DEFAULTS,
   HANG_IN_UNLOADING, CRASH_IN_UNLOADING; ENDLESS_FIELDS never says "no more fields",
   CRASH_IN_FIELDS and HANG_IN_FIELDS on the first ContentGetSupportedField; ALLOC_IN_DEFAULTS
   allocates and touches memory without end; BAD_NAMES names fields and units a field token
   cannot hold, among good ones; GARBLE_BOARD and GARBLE_PIPE write what is no answer to the
   check into the memory and the pipe their process shares with the window, then wait), that report their surroundings (COM_IN_DEFAULTS:
   the result of initialising COM as a single-threaded apartment; PROBE_HANDLE: whether the
   handle FOLIVEX_PROBE_HANDLE names is open in its process), or that need a library of their
   own (USES_HELPER: imports HelperId from folivex_wdx_dep.dll and logs which copy of it the
   loader gave).
   Otherwise they behave like test_plugin.c with all exports, logging "<id> <event>" lines to
   the file FOLIVEX_WDX_LOG names. Never load one of them into a test program itself. */
#include <windows.h>

#include <objbase.h>
#include <string.h>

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

#if defined(CRASH_IN_DEFAULTS) || defined(CRASH_IN_UNLOADING) || defined(CRASH_IN_FIELDS) || defined(ALLOC_IN_DEFAULTS)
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
    (void)maxLen;
#ifdef CRASH_IN_FIELDS
    Crash();
#endif
#ifdef HANG_IN_FIELDS
    Sleep(INFINITE);
#endif
#ifdef ENDLESS_FIELDS
    wsprintfA(fieldName, "F%d", fieldIndex);
    units[0] = 0;
    return 8;
#elif defined(BAD_NAMES)
    {
        static const struct {
            const char* name;
            const char* units;
            int type;
        } fields[] = {
            {"a@b", "", 8}, {"c;d", "", 8}, {"e|f", "", 8}, {"g=h", "", 8}, {"two\r\nlines", "", 8}, {"", "", 8},
            {"Size", "K@B|ok|x;y|p=q|cr\r\nlf", 2}, {"Good", "", 8},
        };
        if (fieldIndex >= 0 && fieldIndex < (int)(sizeof fields / sizeof fields[0])) {
            lstrcpynA(fieldName, fields[fieldIndex].name, maxLen);
            lstrcpynA(units, fields[fieldIndex].units, maxLen);
            return fields[fieldIndex].type;
        }
        if (fieldIndex == (int)(sizeof fields / sizeof fields[0])) { /* names of 255 characters */
            int i = 0;
            for (; i < maxLen - 1; ++i) fieldName[i] = 'M', units[i] = 'u';
            fieldName[i] = units[i] = 0;
            return 1;
        }
        return 0;
    }
#else
    (void)fieldIndex, (void)fieldName, (void)units;
    return 0;
#endif
}

EXPORT int WINAPI ContentGetValueW(WCHAR* fileName, int fieldIndex, int unitIndex, void* fieldValue, int maxLen,
                                   int flags) {
    (void)fileName, (void)fieldIndex, (void)unitIndex, (void)fieldValue, (void)maxLen, (void)flags;
    return 0;
}

#if defined(GARBLE_BOARD) || defined(GARBLE_PIPE)
/* The handle values the check's child was started with, as its command line gives them. */
static HANDLE ChildHandle(int which) {
    const char* at = strstr(GetCommandLineA(), "plugin-check-child");
    ULONG_PTR value = 0;
    if (!at) return 0;
    at += 18;
    for (int i = 0; i <= which; ++i) {
        value = 0;
        while (*at == ' ') ++at;
        while (*at >= '0' && *at <= '9') value = value * 10 + (ULONG_PTR)(*at++ - '0');
    }
    return (HANDLE)value;
}
#endif

EXPORT void WINAPI ContentSetDefaultParams(const void* record) {
    (void)record;
    Log("ContentSetDefaultParams", NULL);
#ifdef GARBLE_BOARD
    { /* the step board: a load of plugin 5000 */
        volatile LONG* board = (volatile LONG*)MapViewOfFile(ChildHandle(0), FILE_MAP_WRITE, 0, 0, 0);
        if (board) InterlockedExchange(board, 5000 << 4);
        Sleep(INFINITE);
    }
#endif
#ifdef GARBLE_PIPE
    { /* the report pipe: an open error of plugin 5000 */
        const unsigned char report[] = {5, 0x88, 0x13, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        DWORD written = 0;
        WriteFile(ChildHandle(1), report, sizeof report, &written, NULL);
        Sleep(INFINITE);
    }
#endif
#ifdef CRASH_IN_DEFAULTS
    Crash();
#endif
#ifdef COM_IN_DEFAULTS
    {
        char result[16];
        HRESULT hr = CoInitializeEx(NULL, COINIT_APARTMENTTHREADED);
        wsprintfA(result, "%ld", (long)hr);
        Log("com", result);
        if (SUCCEEDED(hr)) CoUninitialize();
    }
#endif
#ifdef PROBE_HANDLE
    {
        char value[32];
        DWORD size = 0;
        HANDLE probe = 0;
        if (GetEnvironmentVariableA("FOLIVEX_PROBE_HANDLE", value, sizeof value)) {
            for (const char* c = value; *c; ++c) probe = (HANDLE)((ULONG_PTR)probe * 10 + (ULONG_PTR)(*c - '0'));
            size = GetFileSize(probe, NULL);
        }
        Log("probe", size == 4242 ? "seen" : "unseen");
    }
#endif
#ifdef ALLOC_IN_DEFAULTS
    /* Stops at 1 GiB (then hangs), so a test run without a working limit harms nobody. */
    for (int n = 0; n < 64; ++n) {
        char* block = (char*)VirtualAlloc(NULL, 16 << 20, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
        if (!block) Crash(); /* as a plugin that does not check would */
        for (int i = 0; i < (16 << 20); i += 4096) block[i] = 1;
    }
    Sleep(INFINITE);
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
