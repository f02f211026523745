// The column sets of real users' INI sections, read where they lie (they are not part of this
// repository), and the redirect that one of them holds.
#include <gtest/gtest.h>

#include <string>

#include "tc_column_import/tc_column_import.h"
#include "test_support.h"

using folivex::TImportPreview;
using folivex::TTCColumnImport;
using folivex::test::Narrow;
using folivex::test::TempDir;

namespace {

// The folder of the users' files, as the file functions under Wine see it.
std::wstring RealColumnSets() {
    std::wstring path = L"Z:" FOLIVEX_REAL_WORLD_DIR L"/column-sets";
    for (wchar_t& c : path)
        if (c == L'/') c = L'\\';
    return path;
}

std::wstring Joined(const std::vector<std::wstring>& titles) {
    std::wstring all;
    for (size_t i = 0; i < titles.size(); ++i) all += (i ? L"|" : L"") + titles[i];
    return all;
}

class RealColumnSetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Opened, not looked at: under the x86 runner the files can be seen where the Wine
        // server, which opens them, is not given them.
        const HANDLE file = CreateFileW((RealColumnSets() + L"\\README.md").c_str(), GENERIC_READ, FILE_SHARE_READ,
                                        nullptr, OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE) GTEST_SKIP() << "no real column sets to read beside the repository";
        CloseHandle(file);
    }
    TTCColumnImport importer;
};

// Each file's titles, and the first set's five lines. Files without a byte-order mark read as
// Windows-1252 whatever their author's code page was, so their titles come out as those bytes;
// files with one keep what Windows-1252 holds and show "?" for the rest.
TEST_F(RealColumnSetsTest, EachFileGivesItsTitlesAndPreview) {
    struct Case {
        const wchar_t* file;
        size_t sets;
        const wchar_t* titles;
        TImportPreview first;
    };
    const Case cases[] = {
    {L"set-01-ansi.ini", 14, L"Bilder|TagLib|MediaInfo|Openoffice.org|Shelldetails_Exe|Exe_Header|EXIF|Datum|DirSizeCalc|Papierkorb|Font|Suchpfad|Text_Encoding|FileSort",
     {L"@Mod=general format@mediainfo.wdx",
      L"@Mod=mode@wdx4i.wdx",
      L"@Mod=size.kbytes k@tc.wdx",
      L"@Mod=Width! x !@image.wdx;@Mod=Height! px!@image.wdx",
      L"@Mod=writedate@tc.wdx"}},
    {L"set-02-ascii.ini", 15, L"Video|Audio|Checksum|CHM|Compiled|Directory|FileInfo|Font|Office|Photo|Picture|Torrent|Video|Group..|Recycled_Bin",
     {L"@Mod=size.bkMG3@tc.wdx",
      L"@Mod=Frame width.unit:! x !@shelldetails.wdx;@Mod=Frame height@shelldetails.wdx",
      L"@Mod=Length@shelldetails.wdx",
      L"@Mod=Bit rate.unit:!kbps!@shelldetails.wdx",
      L"@Mod=Total bitrate.unit:!kbps!@shelldetails.wdx"}},
    {L"set-03-ansi.ini", 0, L"",
     {L"",
      L"",
      L"",
      L"",
      L""}},
    {L"set-04-ascii.ini", 3, L"Exif|DirSize|Unicode_Test",
     {L"@Mod=size@tc.wdx",
      L"@Mod=Width x exif.Height@exif.wdx",
      L"@Mod=DateTimeStr@exif.wdx",
      L"@Mod=ExposureTimeFraction@exif.wdx",
      L"@Mod=FocalLength@exif.wdx;@Mod=FNumber@exif.wdx;@Mod=MaxApertureValue@exif.wdx;@Mod=ISO@exif.wdx;@Mod=MeteringMode@exif.wdx;@Mod=ExposureProgram@exif.wdx;@Mod=ExposureBiasValue@exif.wdx;@Mod=Flash@exif.wdx;@Mod=Make@exif.wdx;@Mod=Model@exif.wdx;@Mod=writedate@tc.wdx;@Mod=attributestr@tc.wdx"}},
    {L"set-05-ascii.ini", 2, L"Zone.Id_Referrers|Dates",
     {L"@Mod=ZoneId@tc.wdx",
      L"@Mod=ReferrerUrl@tc.wdx",
      L"@Mod=HostUrl@tc.wdx",
      L"",
      L""}},
    {L"set-06-ansi.ini", 2, L"test1|path..",
     {L"@Mod=size.bkMG2@tc.wdx",
      L"tc.writedate.D.M.Y h:m:s",
      L"",
      L"",
      L""}},
    {L"set-07-ansi.ini", 1, L"\u00CA\u00FD\u00C2\u00EB\u00D5\u00D5\u00C6\u00AC",
     {L"@Mod=size@tc.wdx",
      L"@Mod=writedate@tc.wdx",
      L"@Mod=Width x exif.Height@exif.wdx",
      L"exif.DateOriginal.Y/M/D exif.TimeOriginal.h:m",
      L"@Mod=ExposureTimeFraction@exif.wdx;@Mod=FocalLength@exif.wdx;@Mod=FNumber@exif.wdx;@Mod=MaxApertureValue@exif.wdx;@Mod=ISO@exif.wdx;@Mod=MeteringMode@exif.wdx;@Mod=ExposureProgram@exif.wdx;@Mod=ExposureBiasValue@exif.wdx;@Mod=Flash@exif.wdx;@Mod=Make@exif.wdx;@Mod=Model@exif.wdx;@Mod=attributestr@tc.wdx"}},
    {L"set-08-ansi.ini", 1, L"\u00C0\u00E7\u00E0\u00F2",
     {L"@Mod=size.bkMG@tc.wdx",
      L"tc.creationdate.D.M.Y",
      L"",
      L"",
      L""}},
    {L"set-09-ansi.ini", 4, L"\u00CA\u00EE\u00EC\u00EC\u00E5\u00ED\u00F2\u00E0\u00F0\u00E8\u00E9..|\u00CA\u00EE\u00EB-\u00E2\u00EE_\u00EA\u00E0\u00F2\u00E0\u00EB\u00EE\u00E3\u00EE\u00E2_(\u00E2_\u00F4\u00EE\u00ED\u00E5)..|\u00CE\u00F1\u00ED\u00EE\u00E2\u00ED\u00EE\u00E9_\u00F8\u00E8\u00F0\u00EE\u00EA\u00EE\u00FD\u00EA\u00F0\u00E0\u00ED\u00ED\u00FB\u00E9|\u00D0\u00E0\u00E7\u00EC\u00E5\u00F0..",
     {L"@Mod=size@tc.wdx",
      L"@Mod=comment@tc.wdx",
      L"",
      L"",
      L""}},
    {L"set-10-utf8.ini", 1, L"size..",
     {L"@Mod=size.Mbytes@tc.wdx",
      L"",
      L"",
      L"",
      L""}},
    {L"set-11-utf8.ini", 1, L"size..",
     {L"@Mod=size.bkMG3@tc.wdx",
      L"@Mod=writedate.Y-M-D  h:m:s@tc.wdx",
      L"",
      L"",
      L""}},
    {L"set-12-utf8.ini", 1, L"\u00D0\u00A0\u00D0\u00B0\u00D0\u00B7\u00D0\u00BC\u00D0\u00B5\u00D1\u20AC..",
     {L"@Mod=size.bkMG2@tc.wdx",
      L"tc.creationdate.D.M.Y h:m:s",
      L"",
      L"",
      L""}},
    {L"set-13-utf8-bom.ini", 1, L"size..",
     {L"@Mod=size@tc.wdx",
      L"",
      L"",
      L"",
      L""}},
    {L"set-14-utf16-bom.ini", 13, L"7-Zip_???|???|??|????|??|Office_??|_????|_????|_??-??|_??-??|_??-??|_??-??|_??-??",
     {L"@Mod=Uncompressed size(formatted string)@7zipinfo.wdx",
      L"@Mod=size.bkMG2@tc.wdx",
      L"@Mod=Ratio %%@7zipinfo.wdx",
      L"@Mod=Number of files@7zipinfo.wdx",
      L"@Mod=Number of directories@7zipinfo.wdx;@Mod=Solid(true/false)@7zipinfo.wdx;@Mod=Headers encrypted(true/false)@7zipinfo.wdx;@Mod=Compress methods@7zipinfo.wdx"}},
    {L"set-15-utf16-bom.ini", 23, L"7-Zip_???|??|????|CHM_??|???|??|????|??|Office_??|??|??|RAR_???|BT_??|??|Office_??|_????|_????|_??-??|_??-??|_??-??|_??-??|_??-??|",
     {L"@Mod=Uncompressed size(formatted string)@7zipinfo.wdx",
      L"@Mod=size.bkMG2@tc.wdx",
      L"@Mod=Ratio %%@7zipinfo.wdx",
      L"@Mod=Number of files@7zipinfo.wdx",
      L"@Mod=Number of directories@7zipinfo.wdx;@Mod=Solid(true/false)@7zipinfo.wdx;@Mod=Headers encrypted(true/false)@7zipinfo.wdx;@Mod=Compress methods@7zipinfo.wdx"}},
    {L"set-16-utf16-bom.ini", 10, L"NTFS|NTFS_with_attributes|Audio|Video|Images|Executables_*.exe|Text_files|Folder_Size,_#_of_files_(slow)|Standard+Sizes_(slower)|Media_Assets",
     {L"@Mod=size.bytes@tc.wdx",
      L"@Mod=writedate.y\u00B7MD h:ms@tc.wdx",
      L"",
      L"",
      L""}},
    {L"set-17-utf16-bom.ini", 14, L"???????????_???????????|???????????_??????????_-?????????|?????|?????|???????????|???????????_2_[exif]|???????????_?????_*.exe|?????????|??????_?????,?????_?????,-?????????|???????????.???????.-?????????|???.?????_?????_?????_-?????????|???????-?????|????????|??????????_?_Windows",
     {L"@Mod=size@tc.wdx",
      L"@Mod=comment@tc.wdx",
      L"",
      L"",
      L""}},
    {L"set-18-ascii.ini", 0, L"",
     {L"",
      L"",
      L"",
      L"",
      L""}},
    };
    for (const Case& c : cases) {
        importer.Load(RealColumnSets() + L"\\" + c.file);
        EXPECT_EQ(importer.Titles.size(), c.sets) << Narrow(c.file);
        EXPECT_EQ(Narrow(Joined(importer.Titles)), Narrow(c.titles)) << Narrow(c.file);
        TImportPreview preview;
        importer.BuildPreview(0, preview);
        for (size_t line = 0; line < preview.size(); ++line)
            EXPECT_EQ(Narrow(preview[line]), Narrow(c.first[line])) << Narrow(c.file) << " line " << line;
    }
}

// set-03 only redirects, to "%COMMANDER_PATH%\Customize Settings\ViewMode.ini"; its user's
// file of that name is set-02. It is put there, in a folder of the test's own, for the run.
TEST_F(RealColumnSetsTest, TheRedirectPairGivesTheNamedFilesSets) {
    TempDir commander;
    const std::wstring target = commander / L"Customize Settings\\ViewMode.ini";
    ASSERT_TRUE(CreateDirectoryW((commander / L"Customize Settings").c_str(), nullptr));
    ASSERT_TRUE(CopyFileW((RealColumnSets() + L"\\set-02-ascii.ini").c_str(), target.c_str(), TRUE));
    folivex::test::ScopedEnv env(L"COMMANDER_PATH", commander.Path().c_str());

    importer.Load(RealColumnSets() + L"\\set-03-ansi.ini");
    EXPECT_EQ(importer.SectionFile, target);
    EXPECT_FALSE(importer.SectionFileMissing);
    TTCColumnImport direct;
    direct.Load(target);
    ASSERT_EQ(importer.Titles.size(), 15u);
    EXPECT_EQ(importer.Titles, direct.Titles);
    EXPECT_EQ(importer.Contents, direct.Contents);
    EXPECT_EQ(importer.FileName, RealColumnSets() + L"\\set-03-ansi.ini");
}

}  // namespace
