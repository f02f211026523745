// textinfo: a sample content plugin for the demo. For a text file (one without zero bytes in
// its first 4 MB, which is what it reads) it tells the number of lines and words, which line
// ends it uses, its first line and the average length of a line in characters.
#include <stdlib.h>

#include "wdx_sample.h"

static const SampleField kFields[] = {
    {"Lines", FT_NUMERIC_32, ""},
    {"Words", FT_NUMERIC_32, ""},
    {"Line ends", FT_MULTIPLECHOICE, "CRLF|LF|CR|Mixed|None"},
    {"First line", FT_STRINGW, ""},
    {"Average line length", FT_NUMERIC_FLOATING, ""},
};
enum { kLines, kWords, kLineEnds, kFirstLine, kAverage, kFieldCount };
enum { kMaxRead = 4 * 1024 * 1024 };

SAMPLE_EXPORT int SAMPLE_CALL ContentGetSupportedField(int index, char* name, char* units, int maxlen) {
    return SampleSupportedField(kFields, kFieldCount, index, name, units, maxlen);
}

typedef struct {
    int lines, words, characters;
    int crlf, lf, cr;
    int firstLineEnd;  // bytes of the first line, its end not counted (after the mark)
    BOOL utf8;
} TextCounts;

// The bytes of a UTF-8 byte-order mark at the start, which belong to no line.
static int MarkLength(const unsigned char* text, int size) {
    return size >= 3 && text[0] == 0xEF && text[1] == 0xBB && text[2] == 0xBF ? 3 : 0;
}

// Counts what the fields tell, after the mark; false for a file that is not text.
static BOOL Count(const unsigned char* start, int whole, TextCounts* counts) {
    const int mark = MarkLength(start, whole);
    const unsigned char* text = start + mark;
    const int size = whole - mark;
    ZeroMemory(counts, sizeof(*counts));
    counts->firstLineEnd = -1;
    counts->utf8 = size == 0 || MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, (const char*)text, size, NULL, 0) > 0;
    BOOL inWord = FALSE;
    for (int i = 0; i < size; ++i) {
        const unsigned char c = text[i];
        if (c == 0) return FALSE;
        if (c == '\r' || c == '\n') {
            if (counts->firstLineEnd < 0) counts->firstLineEnd = i;
            if (c == '\r' && i + 1 < size && text[i + 1] == '\n') {
                ++counts->crlf;
                ++i;
            } else if (c == '\r') {
                ++counts->cr;
            } else {
                ++counts->lf;
            }
            ++counts->lines;
            inWord = FALSE;
            continue;
        }
        // A character is a byte, or in UTF-8 a byte that does not continue one.
        if (!counts->utf8 || (c & 0xC0) != 0x80) ++counts->characters;
        const BOOL blank = c <= ' ';
        if (!blank && !inWord) ++counts->words;
        inWord = !blank;
    }
    // A last line without a line end counts too.
    if (size > 0 && text[size - 1] != '\n' && text[size - 1] != '\r') ++counts->lines;
    if (counts->firstLineEnd < 0) counts->firstLineEnd = size;
    return TRUE;
}

static unsigned char* ReadStart(const WCHAR* path, int* size) {
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE) return NULL;
    unsigned char* text = (unsigned char*)malloc(kMaxRead);
    DWORD got = 0;
    if (!text || !ReadFile(file, text, kMaxRead, &got, NULL)) {
        free(text);
        text = NULL;
    }
    CloseHandle(file);
    *size = (int)got;
    return text;
}

SAMPLE_EXPORT int SAMPLE_CALL ContentGetValueW(const WCHAR* path, int field, int unit, void* value, int maxlen,
                                               int flags) {
    (void)unit;
    (void)flags;
    if (field < 0 || field >= kFieldCount) return FT_NOSUCHFIELD;
    int size = 0;
    unsigned char* text = ReadStart(path, &size);
    if (!text) return FT_FILEERROR;
    TextCounts counts;
    int result = FT_FIELDEMPTY;
    if (Count(text, size, &counts)) {
        switch (field) {
            case kLines:
                *(int*)value = counts.lines;
                result = FT_NUMERIC_32;
                break;
            case kWords:
                *(int*)value = counts.words;
                result = FT_NUMERIC_32;
                break;
            case kLineEnds: {
                const int kinds = (counts.crlf > 0) + (counts.lf > 0) + (counts.cr > 0);
                const char* name = kinds > 1 ? "Mixed" : counts.crlf ? "CRLF" : counts.lf ? "LF" : counts.cr ? "CR" : "None";
                result = SampleString(name, value, maxlen, FT_MULTIPLECHOICE);
                break;
            }
            case kFirstLine: {
                // UTF-8 where the file is, Windows-1252 otherwise.
                const int skip = MarkLength(text, size);
                const int length = counts.firstLineEnd;
                const int room = maxlen / (int)sizeof(WCHAR) - 1;
                WCHAR* wide = (WCHAR*)value;
                int n = 0;
                if (length > 0 && room > 0) {
                    const UINT codePage = counts.utf8 ? CP_UTF8 : 1252;
                    const int whole = MultiByteToWideChar(codePage, 0, (const char*)text + skip, length, NULL, 0);
                    WCHAR* all = (WCHAR*)malloc(sizeof(WCHAR) * (whole + 1));
                    if (all) {
                        MultiByteToWideChar(codePage, 0, (const char*)text + skip, length, all, whole);
                        n = whole < room ? whole : room;
                        CopyMemory(wide, all, sizeof(WCHAR) * n);
                        free(all);
                    }
                }
                if (n > 0) {
                    wide[n] = 0;
                    result = FT_STRINGW;
                }
                break;
            }
            default:
                if (counts.lines > 0) {
                    *(double*)value = (double)counts.characters / counts.lines;
                    result = FT_NUMERIC_FLOATING;
                }
        }
    }
    free(text);
    return result;
}

SAMPLE_COMMON_EXPORTS
