// fileinfo: a sample content plugin for the demo. For any file it tells its size (in bytes, KB
// or MB), the date it was last changed, what kind of file its extension says it is, and the
// extension itself.
#include <stdio.h>
#include <string.h>

#include "wdx_sample.h"

static const SampleField kFields[] = {
    {"Size", FT_NUMERIC_64, "bytes|KB|MB"},
    {"Modified", FT_DATE, ""},
    {"Kind", FT_MULTIPLECHOICE, "Folder|Text|Image|Program|Archive|Other"},
    {"Extension", FT_STRING, ""},
};
enum { kSize, kModified, kKind, kExtension, kFieldCount };

// Extensions of each kind, each enclosed in blanks.
static const char* const kKinds[][2] = {
    {"Text", " txt md csv ini log xml html htm json c h cpp "},
    {"Image", " png jpg jpeg gif bmp ico svg webp "},
    {"Program", " exe dll com bat cmd wdx wdx64 "},
    {"Archive", " zip 7z rar tar gz bz2 xz cab "},
};

SAMPLE_EXPORT int SAMPLE_CALL ContentGetSupportedField(int index, char* name, char* units, int maxlen) {
    return SampleSupportedField(kFields, kFieldCount, index, name, units, maxlen);
}

// The extension after the last dot of the file's own name, lower case; empty when there is none.
static void ExtensionOf(const WCHAR* path, char* extension, int size) {
    const WCHAR* name = path;
    for (const WCHAR* p = path; *p; ++p)
        if (*p == L'\\' || *p == L'/') name = p + 1;
    const WCHAR* dot = NULL;
    for (const WCHAR* p = name; *p; ++p)
        if (*p == L'.') dot = p;
    extension[0] = 0;
    if (!dot || !dot[1]) return;
    if (!WideCharToMultiByte(CP_ACP, 0, dot + 1, -1, extension, size, NULL, NULL)) extension[0] = 0;
    CharLowerA(extension);
}

static const char* KindOf(const char* extension, BOOL folder) {
    if (folder) return "Folder";
    char word[40];
    if (!extension[0] || lstrlenA(extension) > 30 || strchr(extension, ' ')) return "Other";
    snprintf(word, sizeof(word), " %s ", extension);
    for (int i = 0; i < (int)(sizeof(kKinds) / sizeof(kKinds[0])); ++i)
        if (strstr(kKinds[i][1], word)) return kKinds[i][0];
    return "Other";
}

SAMPLE_EXPORT int SAMPLE_CALL ContentGetValueW(const WCHAR* path, int field, int unit, void* value, int maxlen,
                                               int flags) {
    (void)flags;
    if (field < 0 || field >= kFieldCount) return FT_NOSUCHFIELD;
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path, GetFileExInfoStandard, &data)) return FT_FILEERROR;
    const BOOL folder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    char extension[64];
    ExtensionOf(path, extension, sizeof(extension));
    switch (field) {
        case kSize: {
            if (folder) return FT_FIELDEMPTY;
            LONGLONG size = ((LONGLONG)data.nFileSizeHigh << 32) | data.nFileSizeLow;
            if (unit == 1) size /= 1024;
            if (unit == 2) size /= 1024 * 1024;
            *(LONGLONG*)value = size;
            return FT_NUMERIC_64;
        }
        case kModified: {
            SYSTEMTIME time;
            if (!SampleLocalTime(&data.ftLastWriteTime, &time)) return FT_FIELDEMPTY;
            SampleDate* date = (SampleDate*)value;
            date->wYear = time.wYear;
            date->wMonth = time.wMonth;
            date->wDay = time.wDay;
            return FT_DATE;
        }
        case kKind: return SampleString(KindOf(extension, folder), value, maxlen, FT_MULTIPLECHOICE);
        default: return folder ? FT_FIELDEMPTY : SampleString(extension, value, maxlen, FT_STRING);
    }
}

SAMPLE_COMMON_EXPORTS
