#include "file_identity.h"

#include <windows.h>

#include <cstring>

namespace folivex {

namespace {

// Named streams: any besides the data itself ("::$DATA"). A file system that lists no streams
// keeps none.
bool HasNamedStreams(HANDLE file) {
    alignas(8) unsigned char buffer[1024];
    if (!GetFileInformationByHandleEx(file, FileStreamInfo, buffer, sizeof buffer)) return GetLastError() == ERROR_MORE_DATA;
    static constexpr wchar_t kData[] = L"::$DATA";
    for (size_t at = 0;;) {
        const auto* stream = reinterpret_cast<const FILE_STREAM_INFO*>(buffer + at);
        if (stream->StreamNameLength != sizeof kData - sizeof(wchar_t) ||
            std::memcmp(stream->StreamName, kData, stream->StreamNameLength) != 0)
            return true;
        if (stream->NextEntryOffset == 0) return false;
        at += stream->NextEntryOffset;
    }
}

}  // namespace

FileIdentity IdentityOf(void* handle) {
    FileIdentity id;
    FILE_BASIC_INFO basic{};
    if (!GetFileInformationByHandleEx(handle, FileBasicInfo, &basic, sizeof basic)) return id;
    id.known = true;
    id.created = static_cast<std::uint64_t>(basic.CreationTime.QuadPart);
    id.attributes = basic.FileAttributes;
    // The DACL alone: the new file's owner is the one who saves it, as with the replacement.
    id.access.resize(512);
    DWORD needed = 0;
    if (!GetKernelObjectSecurity(handle, DACL_SECURITY_INFORMATION, id.access.data(), static_cast<DWORD>(id.access.size()),
                                 &needed)) {
        id.access.assign(GetLastError() == ERROR_INSUFFICIENT_BUFFER ? needed : 0, 0);
        if (id.access.empty() || !GetKernelObjectSecurity(handle, DACL_SECURITY_INFORMATION, id.access.data(), needed, &needed))
            id.access.clear();
    }
    // A DACL that cannot be read cannot be carried: the replacement keeps it instead.
    id.replacementOnly = id.access.empty() || HasNamedStreams(handle);
    return id;
}

bool TakeIdentity(void* handle, const FileIdentity& id) {
    if (!id.known || id.replacementOnly) return false;
    constexpr DWORD kCarried = FILE_ATTRIBUTE_COMPRESSED | FILE_ATTRIBUTE_ENCRYPTED;
    FILE_BASIC_INFO basic{};
    if (!GetFileInformationByHandleEx(handle, FileBasicInfo, &basic, sizeof basic) || ((basic.FileAttributes ^ id.attributes) & kCarried))
        return false;
    if (id.created) {
        // Zero everywhere else: left as they are. A file system that keeps no creation time
        // loses nothing by a refusal.
        FILE_BASIC_INFO times{};
        times.CreationTime.QuadPart = static_cast<LONGLONG>(id.created);
        SetFileInformationByHandle(handle, FileBasicInfo, &times, sizeof times);
    }
    return true;
}

}  // namespace folivex
