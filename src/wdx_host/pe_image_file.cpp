/*
 * Opens a file and lets ImageIsFor judge it through positioned reads; a failed open throws, a
 * failed size query or read gives false.
 */
#include <windows.h>

#include "config_model/error.h"
#include "config_model/file_io.h"
#include "config_model/owned_handle.h"
#include "pe_image.h"

namespace folivex {

bool FileIsImageFor(const std::wstring& path, std::uint16_t machine) {
    const KernelHandle owned(CreateFileW(LongPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                         nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!owned.Valid()) {
        // Fetched first, since building the message may overwrite the thread's last error.
        DWORD code = GetLastError();
        throw Error(ErrorKind::PluginCannotOpen,
                    FormatMessageText(L"Die Plugin-Datei \"%s\" kann nicht ge\u00F6ffnet werden: %s",
                                      {path, SystemErrorText(code)}),
                    path, code);
    }
    const HANDLE file = owned.Get();

    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file, &size)) return false;
    auto read = [file](std::uint32_t offset, void* into, std::uint32_t count) {
        // Carries the offset, so no seek is needed; OffsetHigh stays 0 because offsets have 32
        // bits.
        OVERLAPPED at{};
        at.Offset = offset;
        DWORD got = 0;
        // ReadFile can succeed with fewer bytes near the file's end, hence the count comparison.
        return ReadFile(file, into, count, &got, &at) && got == count;
    };
    return ImageIsFor(static_cast<std::uint64_t>(size.QuadPart), read, machine);
}

}  // namespace folivex
