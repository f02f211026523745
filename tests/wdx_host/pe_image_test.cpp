/*
 * Checks how ImageIsFor and FileIsImageFor decide whether a PE image is meant for a wanted
 * processor. Small images built in memory go to ImageIsFor through a reader that counts the bytes
 * asked for. FileIsImageFor then gets real plugin files, damaged copies of one, and files that
 * another handle holds. Content that doesn't fit must give false, while a file that can't be
 * opened must raise an Error.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

#include "config_model/error.h"
#include "test_support.h"
#include "wdx_host/pe_image.h"
#include "wdx_test_plugins.h"

using namespace folivex;
using Bytes = std::string;

namespace {

// Writes the low byte first: value 64 with count 4 at offset 60 stores 40 00 00 00 in bytes 60 to
// 63. There is no range check, so the caller makes sure that at + count stays within b.
void PutLe(Bytes& b, size_t at, std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) b[at + i] = static_cast<char>(value >> (8 * i));
}

// "MZ", the header offset at 60, and "PE\0\0" plus the machine at that offset when it fits.
Bytes Image(size_t size, std::uint32_t headerOffset, std::uint16_t machine, const char* signature = "PE\0\0") {
    // The filler isn't zero, so bytes that no step below writes can't pass for the zeros of a
    // signature.
    Bytes b(size, '\xCC');
    b[0] = 'M';
    b[1] = 'Z';
    if (size >= 64) PutLe(b, 60, headerOffset, 4);
    // 6ull makes the sum 64 bits wide. In 32 bits, 0xFFFFFFFF + 6 would wrap to 5, pass the test
    // and let memcpy write far outside the buffer. With offset 64, size 70 gets a header and size
    // 69 gets none.
    if (headerOffset + 6ull <= size) {
        // Copied by length because the signature contains zeros, at which a string copy would
        // stop.
        std::memcpy(&b[headerOffset], signature, 4);
        PutLe(b, headerOffset + 4, machine, 2);
    }
    return b;
}

// Keeps a reference, so the bytes must outlive the reader. Refused reads count towards total as
// well.
struct CountingReader {
    const Bytes& bytes;
    std::uint32_t total = 0;
    bool Read(std::uint32_t offset, void* into, std::uint32_t count) {
        total += count;
        // Widened like the sum in Image, so an offset near 4 GB is refused instead of wrapping
        // into range.
        if (offset + std::uint64_t{count} > bytes.size()) return false;
        std::memcpy(into, bytes.data() + offset, count);
        return true;
    }
};

// True when nothing else holds the file: an open that shares nothing succeeds.
bool NobodyHolds(const std::wstring& path) {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    CloseHandle(h);
    return true;
}

}  // namespace

// Twelve is the sum of the parts Image writes: 2 bytes of "MZ", 4 of header offset, 4 of signature
// and 2 of machine. Reading a whole 64-byte header at once would break the limit.
TEST(ImageIsFor, HeaderCasesReadAtMostTwelveBytes) {
    Bytes truncated = Image(200, 64, kMachineX64);
    // Cuts off byte 63, the last of the four that hold the header offset.
    truncated.resize(63);
    Bytes noMz = Image(70, 64, kMachineX64);
    noMz[0] = 'Z';
    noMz[1] = 'M';
    struct Case {
        const char* what;
        Bytes bytes;
        std::uint16_t expected;
        bool result;
    } cases[] = {
        {"x64 image, x64 wanted", Image(70, 64, kMachineX64), kMachineX64, true},
        {"x64 image, x86 wanted", Image(70, 64, kMachineX64), kMachineX86, false},
        {"x86 image, x86 wanted", Image(70, 64, kMachineX86), kMachineX86, true},
        {"x86 image, x64 wanted", Image(70, 64, kMachineX86), kMachineX64, false},
        {"63 bytes", truncated, kMachineX64, false},
        {"no MZ", noMz, kMachineX64, false},
        {"negative header offset", Image(200, 0x80000000u, kMachineX64), kMachineX64, false},
        {"header offset -1", Image(200, 0xFFFFFFFFu, kMachineX64), kMachineX64, false},
        {"largest header offset", Image(200, 0x7FFFFFFFu, kMachineX64), kMachineX64, false},
        {"5 bytes after the header offset", Image(69, 64, kMachineX64), kMachineX64, false},
        {"header ends exactly at the end", Image(70, 64, kMachineX64), kMachineX64, true},
        {"signature PE\\0\\1", Image(70, 64, kMachineX64, "PE\0\1"), kMachineX64, false},
        {"signature NE", Image(70, 64, kMachineX64, "NE\0\0"), kMachineX64, false},
        {"other machine 0x0200", Image(70, 64, 0x0200), kMachineX64, false},
    };
    for (const Case& c : cases) {
        // A new reader for each case, so total starts at 0.
        CountingReader reader{c.bytes};
        bool result = ImageIsFor(c.bytes.size(),
                                 [&](std::uint32_t at, void* into, std::uint32_t n) { return reader.Read(at, into, n); },
                                 c.expected);
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_LE(reader.total, 12u) << c.what;
    }
}

TEST(ImageIsFor, BuildMachineFollowsTheCompilerTarget) {
    EXPECT_EQ(kBuildMachine, sizeof(void*) == 8 ? kMachineX64 : kMachineX86);
}

// Each file is asked about both processors, so an answer that ignored the machine would fail one
// of the two.
TEST(FileIsImageFor, TestPluginsAreImagesOfTheirProcessorOnly) {
    for (const wchar_t* variant : {L"all_exports", L"value_only", L"value_w_only", L"no_supported_field",
                                   L"no_value", L"no_default_params"}) {
        std::wstring x64 = test::TestPluginPath(L"x64", variant);
        std::wstring x86 = test::TestPluginPath(L"x86", variant);
        EXPECT_TRUE(FileIsImageFor(x64, kMachineX64));
        EXPECT_FALSE(FileIsImageFor(x64, kMachineX86));
        EXPECT_TRUE(FileIsImageFor(x86, kMachineX86));
        EXPECT_FALSE(FileIsImageFor(x86, kMachineX64));
    }
}

TEST(FileIsImageFor, DamagedCopiesOfARealImageAreRejectedAndClosed) {
    test::TempDir folder;
    const Bytes image = test::ReadBytes(test::TestPluginPath(L"x64", L"all_exports"));
    // The edits below rely on this size: they index byte 60 and subtract 5 from the length.
    ASSERT_GT(image.size(), 1024u);

    Bytes short63 = image.substr(0, 63);
    Bytes negative = image;
    // Read as a signed number, this offset is -16.
    PutLe(negative, 60, 0xFFFFFFF0u, 4);
    Bytes fewerThanSix = image;
    // Leaves 5 bytes from the header offset to the end, one fewer than signature and machine need:
    // a 2000-byte image would get offset 1995.
    PutLe(fewerThanSix, 60, static_cast<std::uint32_t>(image.size() - 5), 4);
    Bytes wrongSignature = image;
    std::uint32_t at = 0;
    // Takes the image's own header offset, so that the next line changes one signature byte,
    // "PE\0\0" to "PE\1\0", and leaves the machine intact.
    std::memcpy(&at, &image[60], 4);
    wrongSignature[at + 2] = 1;
    struct Case {
        const wchar_t* name;
        const Bytes& bytes;
        bool result;
    } cases[] = {
        {L"intact.wdx64", image, true},
        {L"short63.wdx64", short63, false},
        {L"negative.wdx64", negative, false},
        {L"fewer_than_six.wdx64", fewerThanSix, false},
        {L"wrong_signature.wdx64", wrongSignature, false},
    };
    for (const Case& c : cases) {
        std::wstring path = (folder / c.name);
        test::WriteBytes(path, c.bytes);
        EXPECT_EQ(FileIsImageFor(path, kMachineX64), c.result) << c.name;
        // Asked after rejected files too, since an early return must not leave the handle open.
        EXPECT_TRUE(NobodyHolds(path)) << c.name;
    }
}

TEST(FileIsImageFor, ReadsAFileThatAnotherHandleHoldsOpenForWriting) {
    test::TempDir folder;
    std::wstring path = (folder / L"held.wdx64");
    ASSERT_TRUE(CopyFileW(test::TestPluginPath(L"x64", L"all_exports").c_str(), path.c_str(), FALSE));
    // The writer shares reading and writing, but a later open succeeds only if it shares writing
    // in turn, because this handle has write access.
    HANDLE writer = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(FileIsImageFor(path, kMachineX64));
    CloseHandle(writer);
}

TEST(FileIsImageFor, AFileThatCannotBeOpenedRaisesAnErrorNamingFileAndReason) {
    test::TempDir folder;
    std::wstring missing = (folder / L"missing.wdx64");
    std::wstring locked = (folder / L"locked.wdx64");
    ASSERT_TRUE(CopyFileW(test::TestPluginPath(L"x64", L"all_exports").c_str(), locked.c_str(), FALSE));
    // Share mode 0 makes later opens fail with ERROR_SHARING_VIOLATION, so the handle has to stay
    // open until the loop is done.
    HANDLE holder = CreateFileW(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);

    struct Case {
        std::wstring path;
        DWORD code;
    } cases[] = {{missing, ERROR_FILE_NOT_FOUND}, {locked, ERROR_SHARING_VIOLATION}};
    for (const Case& c : cases) {
        try {
            FileIsImageFor(c.path, kMachineX64);
            // Reached only when nothing was thrown. It records the failure without ending the
            // test, so the other case still runs.
            ADD_FAILURE() << "no error for " << c.path;
        } catch (const Error& e) {
            EXPECT_NE(e.Message().find(L"\"" + c.path + L"\""), std::wstring::npos) << e.what();
            EXPECT_NE(e.Message().find(SystemErrorText(c.code)), std::wstring::npos) << e.what();
        }
    }
    CloseHandle(holder);
}
