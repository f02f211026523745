/* A WDX content plugin whose fields the file-information line is judged against: a number
   with units, a multiple choice (its string holds choices) and a string, numbered as the
   content-plugin interface numbers them. SLOW_FIELDS makes its first answer take 1.5 s. */
#include <windows.h>

#define EXPORT __declspec(dllexport)

static void Copy(char* to, const char* from, int maxLen) {
    int i = 0;
    for (; from[i] && i < maxLen - 1; ++i) to[i] = from[i];
    to[i] = 0;
}

EXPORT int WINAPI ContentGetSupportedField(int fieldIndex, char* fieldName, char* units, int maxLen) {
#ifdef SLOW_FIELDS
    if (fieldIndex == 0) Sleep(1500);
#endif
    switch (fieldIndex) {
        case 0: Copy(fieldName, "Size", maxLen); Copy(units, "B|KB|MB", maxLen); return 2;      /* 64-bit number */
        case 1: Copy(fieldName, "Kind", maxLen); Copy(units, "File|Folder", maxLen); return 7;  /* multiple choice */
        case 2: Copy(fieldName, "Name", maxLen); Copy(units, "", maxLen); return 8;             /* string */
        default: return 0;
    }
}

EXPORT int WINAPI ContentGetValueW(WCHAR* fileName, int fieldIndex, int unitIndex, void* fieldValue, int maxLen,
                                   int flags) {
    (void)fileName, (void)fieldIndex, (void)unitIndex, (void)fieldValue, (void)maxLen, (void)flags;
    return 0;
}
