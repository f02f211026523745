// INI layer against the system: a 5 MB file with 2,000 sections.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_support.h"
#include "config_model/file_io.h"
#include "config_model/ini_access.h"
#include "config_model/ini_document.h"
#include "config_model/safe_write.h"

using namespace folivex;
using namespace folivex::bench;

// Generates one INI file in a scratch folder, times each layer of reading and writing it, then
// prints the times and their ratios to plain file work. The stages share that file and run in a
// fixed order: reads come first, then the safe writes that edit it, then the pieces of a save, and
// last the system's profile function on copies. Most figures are medians from MedianMs; the safe
// write and its floor are sampled by hand because they must alternate. Clean-up comes at the end,
// since nearly every stage needs the file.
int main() {
    const int kRuns = bench::SmokeRun() ? 1 : 15;
    std::wstring dir = ScratchFolder(L"folivex-ini-bench");
    std::wstring file = dir + L"\\big.ini";

    std::string bytes;
    for (int s = 0; s < 2000; ++s) {
        bytes += "[Section " + std::to_string(s) + "]\r\n";
        // k stays below 25, so values run from 90 times 'a' to 90 times 'y'. With 25 such keys, a
        // section takes about 2,450 bytes and the file about 4.9 million.
        for (int k = 0; k < 25; ++k) bytes += "Key" + std::to_string(k) + "=" + std::string(90, 'a' + k % 26) + "\r\n";
        bytes += "\r\n";
    }
    WriteFileBytes(file, bytes);
    std::printf("INI layer, %zu bytes, 2000 sections, median of %d runs\n", bytes.size(), kRuns);

    // Into a new buffer each time, as any reader of the file starts.
    double tRaw = MedianMs(kRuns, [&] {
        std::string raw;
        ReadIniBytes(file, raw);
    });
    double tOpen = MedianMs(kRuns, [&] { IniDocument::Open(file); });
    // Opened once outside the timing, so the next figure holds the listing of names without the
    // open.
    IniDocument doc = IniDocument::Open(file);
    double tNames = MedianMs(kRuns, [&] { doc.ReadSectionNames(); });
    // Outlives the timed runs because the result is compared with the system's answer further
    // down.
    std::wstring value;
    double tReadText = MedianMs(kRuns, [&] {
        IniDocument fresh = IniDocument::Open(file);
        value = ReadText(fresh, L"Section 1999", L"Key24", L"");
    });
    // A difference of two medians from separate runs, so noise can push a small result below zero.
    double tReadOnly = tReadText - tOpen;
    // The safe write and its floor timed in turn within each run, so that a change in the
    // machine's load hits both alike; two warm-up runs are not counted.
    std::wstring floorTemp = dir + L"\\floor.tmp";
    std::vector<double> safeTimes, floorTimes;
    for (int i = -2; i < kRuns; ++i) {
        double t0 = NowMs();
        // Writes the original bytes back, so each safe write that follows starts from the unedited
        // file and has a real change to make.
        FloorSafeReplace(file, floorTemp, bytes);
        double t1 = NowMs();
        SafeWrite w = BeginSafeWrite(file);
        WriteText(w.document, L"Section 1000", L"Key3", L"changed");
        CommitSafeWrite(w, file);
        double t2 = NowMs();
        if (i >= 0) {
            floorTimes.push_back(t1 - t0);
            safeTimes.push_back(t2 - t1);
        }
    }
    std::sort(safeTimes.begin(), safeTimes.end());
    std::sort(floorTimes.begin(), floorTimes.end());
    // Exactly kRuns samples were kept, so this is the middle one: index 7 of 15, or index 0 in a
    // smoke run.
    double tSafe = safeTimes[kRuns / 2];
    double tFloor = floorTimes[kRuns / 2];
    double tBegin = 0, tCommit = 0;
    // Only the sums gathered inside the body are used here; the returned median is dropped. Means
    // are taken because the two parts then add up to the mean of the whole, which medians need not
    // do.
    MedianMs(kRuns, [&] {
        double t0 = NowMs();
        SafeWrite w = BeginSafeWrite(file);
        WriteText(w.document, L"Section 1000", L"Key3", L"changed");
        double t1 = NowMs();
        CommitSafeWrite(w, file);
        tBegin += t1 - t0;
        tCommit += NowMs() - t1;
    });
    tBegin /= kRuns;
    tCommit /= kRuns;
    // Where a safe write's time goes, piece by piece.
    double tBeginOnly = MedianMs(kRuns, [&] { BeginSafeWrite(file); });
    double tTempName = MedianMs(kRuns, [&] { MakeTempFileName(file); });
    IniDocument opened = IniDocument::Open(file);
    std::wstring pieceFile = dir + L"\\piece.tmp";
    // The writer is destroyed inside the body, so whatever its destructor does counts. The next
    // measurement differs only by the explicit Flush, so the gap between the two is the price of
    // flushing.
    double tEmit = MedianMs(kRuns, [&] {
        FileWriter out(pieceFile);
        opened.WriteTo(out);
    });
    double tEmitFlush = MedianMs(kRuns, [&] {
        FileWriter out(pieceFile);
        opened.WriteTo(out);
        out.Flush();
    });
    double tSerialize = MedianMs(kRuns, [&] { opened.Serialize(); });
    DeleteFileW(pieceFile.c_str());
    std::wstring copy = dir + L"\\copy.ini";
    double tCopy = MedianMs(kRuns, [&] { CopyFileW(file.c_str(), copy.c_str(), FALSE); });
    double tRawWrite = MedianMs(kRuns, [&] { WriteFileBytes(copy, bytes); });

    // The profile functions cache recently read files; every call here reads a file it has
    // not seen yet, as the first call in a process would.
    std::vector<std::wstring> copies;
    // One copy per run: MedianMs calls its body kRuns times, so next never passes the last copy.
    // The copying itself stays outside the timing.
    for (int i = 0; i < kRuns; ++i) {
        copies.push_back(dir + L"\\gpps" + std::to_wstring(i) + L".ini");
        CopyFileW(file.c_str(), copies.back().c_str(), FALSE);
    }
    size_t next = 0;
    std::wstring gpps(256, L'\0');
    double tProfile = MedianMs(kRuns, [&] {
        DWORD n = GetPrivateProfileStringW(L"Section 1999", L"Key24", L"", gpps.data(), 256, copies[next++].c_str());
        gpps.resize(n);
    });
    // Both should hold Key24 of the last section, 90 times 'y'.
    if (gpps != value) std::printf("  MISMATCH between ReadText and GetPrivateProfileStringW\n");

    Report("read raw bytes", tRaw);
    Report("IniDocument Open", tOpen);
    Report("ReadSectionNames (opened document)", tNames);
    Report("Open + ReadText of the last key", tReadText);
    Report("BeginSafeWrite + WriteString + CommitSafeWrite", tSafe);
    Report("  of which BeginSafeWrite + WriteString (mean)", tBegin);
    Report("  of which CommitSafeWrite (mean)", tCommit);
    Report("  BeginSafeWrite alone (median)", tBeginOnly);
    Report("  MakeTempFileName", tTempName);
    Report("  document written to a new file", tEmit);
    Report("  document written to a new file + FlushFileBuffers", tEmitFlush);
    Report("  Serialize to memory", tSerialize);
    Report("CopyFileW of the same file", tCopy);
    Report("raw write of the same bytes", tRawWrite);
    Report("floor: CopyFileW + write + FlushFileBuffers + MoveFileExW", tFloor);
    std::printf("  (safe write and floor timed in turn within each run)\n");
    Report("GetPrivateProfileStringW, last key, first call", tProfile);
    Ratio("Open / raw read", tOpen / tRaw, 4.0);
    // The divisor adds two medians taken separately, whereas the next ratio uses times measured in
    // alternation. For example, 30 ms against 5 + 10 ms gives 2.00x, within the limit of 3.0.
    Ratio("safe write / (CopyFileW + raw write)", tSafe / (tCopy + tRawWrite), 3.0);
    Ratio("safe write / floor (copy + write + flush + move)", tSafe / tFloor, 1.5);
    Ratio("(Open + ReadText) / GetPrivateProfileStringW", tReadText / tProfile, 1.0);
    std::printf("  ReadText alone after Open: %.3f ms\n", tReadOnly);

    // RemoveDirectoryW removes only an empty folder, so the files go first. The floor's temporary
    // file needs no deletion, as each floor ends by moving it over big.ini.
    for (const std::wstring& c : copies) DeleteFileW(c.c_str());
    DeleteFileW(copy.c_str());
    DeleteFileW(file.c_str());
    RemoveDirectoryW(dir.c_str());
    return 0;
}
