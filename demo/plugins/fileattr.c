// fileattr: a sample content plugin for the demo. For any file or folder it tells whether it is
// read-only or hidden, when it was created (date and time), the time of day it was last
// changed, and how long ago that was, in days or hours.
#include "wdx_sample.h"

static const SampleField kFields[] = {
    {"Read-only", FT_BOOLEAN, ""},
    {"Hidden", FT_BOOLEAN, ""},
    {"Created", FT_DATETIME, ""},
    {"Modified time", FT_TIME, ""},
    {"Age", FT_NUMERIC_FLOATING, "days|hours"},
};
enum { kReadOnly, kHidden, kCreated, kModifiedTime, kAge, kFieldCount };

SAMPLE_EXPORT int SAMPLE_CALL ContentGetSupportedField(int index, char* name, char* units, int maxlen) {
    return SampleSupportedField(kFields, kFieldCount, index, name, units, maxlen);
}

static ULONGLONG Ticks(FILETIME time) { return ((ULONGLONG)time.dwHighDateTime << 32) | time.dwLowDateTime; }

SAMPLE_EXPORT int SAMPLE_CALL ContentGetValueW(const WCHAR* path, int field, int unit, void* value, int maxlen,
                                               int flags) {
    (void)maxlen;
    (void)flags;
    if (field < 0 || field >= kFieldCount) return FT_NOSUCHFIELD;
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path, GetFileExInfoStandard, &data)) return FT_FILEERROR;
    switch (field) {
        case kReadOnly:
        case kHidden:
            *(int*)value = (data.dwFileAttributes & (field == kReadOnly ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_HIDDEN)) != 0;
            return FT_BOOLEAN;
        case kCreated: *(FILETIME*)value = data.ftCreationTime; return FT_DATETIME;
        case kModifiedTime: {
            SYSTEMTIME time;
            if (!SampleLocalTime(&data.ftLastWriteTime, &time)) return FT_FIELDEMPTY;
            SampleTime* clock = (SampleTime*)value;
            clock->wHour = time.wHour;
            clock->wMinute = time.wMinute;
            clock->wSecond = time.wSecond;
            return FT_TIME;
        }
        default: {
            FILETIME now;
            GetSystemTimeAsFileTime(&now);
            const ULONGLONG written = Ticks(data.ftLastWriteTime);
            if (Ticks(now) < written) return FT_FIELDEMPTY;  // changed "in the future": no age
            const double hours = (double)(Ticks(now) - written) / (10000000.0 * 3600.0);
            *(double*)value = unit == 1 ? hours : hours / 24.0;
            return FT_NUMERIC_FLOATING;
        }
    }
}

SAMPLE_COMMON_EXPORTS
