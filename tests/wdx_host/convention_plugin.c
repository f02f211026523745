/* A WDX content plugin whose exports compute their results from every argument they get, for
   checking the calling convention between host and plugin. On x86 the exports are stdcall: the
   plugin removes its arguments from the stack, so a caller that does so as well (or passes them
   in a different order) loses its stack or its results within a few calls. Its formulas are
   repeated in calling_convention_test.cpp. */
#include <windows.h>

#define EXPORT __declspec(dllexport)

/* Fields 0..2 are named "field0".."field2" and their units "units" plus maxLen in decimal;
   the result is a field type as the interface numbers them (1..11), 1 + (fieldIndex * 7 +
   maxLen) % 11. Any other index: 0, no more fields. */
EXPORT int WINAPI ContentGetSupportedField(int fieldIndex, char* fieldName, char* units, int maxLen) {
    if (fieldIndex < 0 || fieldIndex > 2 || maxLen < 16) return 0;
    lstrcpyA(fieldName, "field0");
    fieldName[5] = (char)('0' + fieldIndex);
    wsprintfA(units, "units%d", maxLen);
    return 1 + (fieldIndex * 7 + maxLen) % 11;
}

static int Mix(int firstChar, int length, int fieldIndex, int unitIndex, int maxLen, int flags) {
    return firstChar * 1000003 + length * 30011 + fieldIndex * 1009 + unitIndex * 101 + maxLen * 11 + flags;
}

/* Writes Mix(...) to fieldValue as an int; returns fieldIndex - unitIndex + maxLen - flags. */
EXPORT int WINAPI ContentGetValue(char* fileName, int fieldIndex, int unitIndex, void* fieldValue, int maxLen,
                                  int flags) {
    *(int*)fieldValue = Mix((unsigned char)fileName[0], lstrlenA(fileName), fieldIndex, unitIndex, maxLen, flags);
    return fieldIndex - unitIndex + maxLen - flags;
}

/* As ContentGetValue, on the UTF-16 name, with the result negated. */
EXPORT int WINAPI ContentGetValueW(WCHAR* fileName, int fieldIndex, int unitIndex, void* fieldValue, int maxLen,
                                   int flags) {
    *(int*)fieldValue = Mix(fileName[0], lstrlenW(fileName), fieldIndex, unitIndex, maxLen, flags);
    return -(fieldIndex - unitIndex + maxLen - flags);
}
