// One "Vorlage speichern" (TSchemeStore::SaveScheme of a scheme in the middle of the file)
// on scheme files of 1, 10 and 100 MB, against two floors timed in the same rounds, in turn:
//   F1  copy the file to a temporary one, write the new bytes into it, flush, move it over;
//   F2  read the file, write the bytes to a temporary file, flush, move it over: the least a
//       save needs, since it must know what it keeps.
// Prints medians with their spread (lowest and highest round), the ratios and the growth from
// 10 to 100 MB. Run under Wine: wine build/x64/bench/save_bench.exe [rounds] | --smoke
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench_support.h"
#include "config_model/scheme_store.h"

using namespace folivex;

namespace {

// Schemes as the program writes them, until the file holds at least minBytes; every fourth
// has a line in multi-part form, every seventh a comment line, as hand-kept files have.
std::string SchemeFileBytes(size_t minBytes, int& count) {
    std::string out;
    const std::string part(900, 'x');
    for (count = 0; out.size() < minBytes; ++count) {
        if (count) out += "\r\n";
        out += "[Vorlage " + std::to_string(count) + "]\r\n";
        if (count % 7 == 0) out += "; kept by hand\r\n";
        out += "Use=abcdef\r\nExtension=txt\r\nDivider=;\r\nHeader=Liste " + std::to_string(count) +
               " der Dateien\r\nBefore=%P\r\nName=%N\r\nBetween=\" ; \"\r\n";
        if (count % 4 == 0)
            out += "wdxinfo1=" + part + "\r\nwdxinfo2=" + part + "\r\nWdxInfo=%extended%|wdxinfo1|wdxinfo2\r\n";
        else
            out += "WdxInfo=@Mod=Size.KB@filesys.wdx64;@Mod=Date@filesys.wdx64\r\n";
        out += "After=\r\nFooter=Ende\r\nDirectoryText=\r\nExtensionList=\r\nAdditionalText=\r\nDisplayComment=Nr. " +
               std::to_string(count) +
               "\r\nAddCounter=0\r\nDoNotWriteEmpty=0\r\nSaveErrorLog=0\r\nMaxRight=12\r\nIntervalNbr=0\r\n"
               "CounterLength=0\r\nCounterPos=0\r\nRecursionDepth=1\r\nStrReplaceValue=\r\nStrReplace=0\r\n";
    }
    return out;
}

bool WriteAll(HANDLE h, const char* data, size_t size) {
    while (size > 0) {
        DWORD chunk = static_cast<DWORD>(std::min<size_t>(size, 1u << 30)), written = 0;
        if (!WriteFile(h, data, chunk, &written, nullptr)) return false;
        data += written;
        size -= written;
    }
    return true;
}

bool WriteFlushMove(const std::wstring& target, const std::wstring& temp, const char* data, size_t size,
                    DWORD disposition) {
    HANDLE h = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    const bool ok = WriteAll(h, data, size) && FlushFileBuffers(h);
    CloseHandle(h);
    return ok && MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

bool FloorCopy(const std::wstring& target, const std::wstring& temp, const std::string& bytes) {
    return CopyFileW(target.c_str(), temp.c_str(), FALSE) &&
           WriteFlushMove(target, temp, bytes.data(), bytes.size(), TRUNCATE_EXISTING);
}

// Reads into a buffer of its own each time, as a save that holds the file must.
bool FloorRead(const std::wstring& target, const std::wstring& temp) {
    HANDLE h = CreateFileW(target.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size{};
    GetFileSizeEx(h, &size);
    std::string bytes(static_cast<size_t>(size.QuadPart), '\0');
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD got = 0;
        if (!ReadFile(h, bytes.data() + done, static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 30)), &got,
                      nullptr) ||
            got == 0)
            break;
        done += got;
    }
    CloseHandle(h);
    return done == bytes.size() && WriteFlushMove(target, temp, bytes.data(), bytes.size(), CREATE_ALWAYS);
}

struct Figures {
    std::vector<double> ms;
    double Median() const {
        std::vector<double> v = ms;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }
    double Low() const { return *std::min_element(ms.begin(), ms.end()); }
    double High() const { return *std::max_element(ms.begin(), ms.end()); }
};

void Show(const char* what, const Figures& f) {
    std::printf("    %-42s %9.2f ms  (%.2f .. %.2f)\n", what, f.Median(), f.Low(), f.High());
}

}  // namespace

int main(int argc, char** argv) {
    const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    const int rounds = smoke ? 1 : (argc > 1 ? std::max(1, std::atoi(argv[1])) : 11);
    const std::wstring folder = bench::ScratchFolder(L"folivex-save-bench");
    const std::wstring file = folder + L"\\Scheme.ini";
    const std::wstring temp = folder + L"\\floor.tmp";
    std::vector<size_t> sizes = {1u << 20, 10u << 20, 100u << 20};
    if (smoke) sizes.resize(1);
    std::printf("save of one scheme against the floors, %d interleaved rounds (median, lowest .. highest)\n", rounds);
    std::vector<double> saveMedians;
    int status = 0;
    for (size_t target : sizes) {
        int count = 0;
        const std::string bytes = SchemeFileBytes(target, count);
        HANDLE h = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE || !WriteAll(h, bytes.data(), bytes.size())) return 2;
        CloseHandle(h);
        TSchemeStore store(file);
        TSchemeConfig record;
        if (!store.LoadScheme(L"Vorlage " + std::to_wstring(count / 2), record)) {
            std::printf("the scheme to save was not found\n");
            return 2;
        }
        record.DisplayComment = L"gespeichert";
        Figures save, f1, f2;
        for (int round = -1; round < rounds; ++round) {  // one warm-up round, not counted
            double t0 = bench::NowMs();
            const bool copied = FloorCopy(file, temp, bytes);
            double t1 = bench::NowMs();
            const bool read = FloorRead(file, temp);
            double t2 = bench::NowMs();
            // A different scheme each round: each save takes one from the middle to the end.
            store.SaveScheme(L"Vorlage " + std::to_wstring(count / 2 + round + 1), record);
            double t3 = bench::NowMs();
            if (!copied || !read) {
                std::printf("a floor failed: %lu\n", GetLastError());
                return 2;
            }
            if (round < 0) continue;
            f1.ms.push_back(t1 - t0);
            f2.ms.push_back(t2 - t1);
            save.ms.push_back(t3 - t2);
        }
        // The floors put the original bytes back: the last round's save is the one left.
        TSchemeConfig back;
        if (!store.LoadScheme(L"Vorlage " + std::to_wstring(count / 2 + rounds), back) || back.DisplayComment != L"gespeichert" ||
            store.ListSchemes().size() != static_cast<size_t>(count)) {
            std::printf("the saves did not land in the file\n");
            status = 2;
        }
        std::printf("  %.0f MB, %d schemes\n", bytes.size() / 1048576.0, count);
        Show("Vorlage speichern", save);
        Show("F1: copy + write + flush + move", f1);
        Show("F2: read + write + flush + move", f2);
        std::printf("    save / F1 %.2fx, save / F2 %.2fx\n", save.Median() / f1.Median(), save.Median() / f2.Median());
        saveMedians.push_back(save.Median());
    }
    if (saveMedians.size() == 3)
        std::printf("growth of the save: 1 -> 10 MB %.2fx, 10 -> 100 MB %.2fx\n", saveMedians[1] / saveMedians[0],
                    saveMedians[2] / saveMedians[1]);
    for (const std::wstring& f : {file, temp}) DeleteFileW(f.c_str());
    RemoveDirectoryW(folder.c_str());
    return status;
}
