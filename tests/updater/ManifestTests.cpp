// The manifest reader, the places it gives files, the paths it refuses, and the rule that
// keeps only stale entries.
#include <windows.h>

#include "tests/updater/UpdaterTestSupport.h"
#include "updater/UpdateManifest.h"
#include "updater/VersionOrder.h"

#include <gtest/gtest.h>

namespace {

// Fixed Windows and system folders let the tests compare full paths as plain text. Without
// elevation, entries for these two folders are refused.
tagBaseFolders TestFolders(const std::wstring& program, bool bElevated = false)
{
    tagBaseFolders folders;
    folders.program = program;
    folders.windows = L"C:\\windows";
    folders.system = L"C:\\windows\\system32";
    folders.elevated = bElevated;
    return folders;
}

// Wraps the given elements in a declaration and a root element, so the tests write only what
// matters to them.
std::string Manifest(const std::string& files)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<UpdateList>" + files + "</UpdateList>";
}

TEST(UpdateManifest, ReadsEveryFileElementInDocumentOrderWithKeysOfAnyCase)
{
    CUpdateManifest manifest(TestFolders(L"C:\\game"));
    // The first entry mixes the case of its keys and gives its file name twice, the second lies
    // two elements deep, and the third has an attribute, blanks around its name and numbers at the
    // edge of 32 bits.
    const std::string text = Manifest(
        "<File><filename>a.dll</filename><FILEVERSION>1.2.3.4</FILEVERSION><Length> 3145728</Length>"
        "<Execute>yes</Execute><Register>Yes</Register><Close>1</Close><ZipFile>YES</ZipFile>"
        "<URL>http://h/a.dll</URL><ExecutePar>/q</ExecutePar><UserName>u</UserName><Unknown>x</Unknown>"
        "<FileName>b.dll</FileName></File>"
        "<Group><Inner><File><FileName>nested.dll</FileName><LocalPath>sub</LocalPath>"
        "<InstallDir>elsewhere</InstallDir></File></Inner></Group>"
        "<File attribute=\"ignored\"><FileName>  c.exe </FileName><FileDateLow>4294967295</FileDateLow>"
        "<FileDateHigh>-1</FileDateHigh><Length>2147483648</Length></File>");
    ASSERT_EQ(manifest.LoadManifestText(text), CUpdateManifest::Load::Ok);
    // The nested File element counts like the two directly under the root.
    ASSERT_EQ(manifest.GetEntryCount(), 3u);

    // PopEntry hands out the entries from the front, in document order, and gives null once none
    // is left.
    auto first = manifest.PopEntry();
    EXPECT_EQ(first->m_strFileName, L"b.dll");   // the later child wins
    EXPECT_EQ(first->m_strFileVersion, L"1.2.3.4");
    EXPECT_EQ(first->m_lLength, 3145728);
    EXPECT_TRUE(first->m_bExecute);
    EXPECT_TRUE(first->m_bRegister);
    EXPECT_FALSE(first->m_bClose);                // "1" is not YES
    EXPECT_TRUE(first->m_bZipFile);
    EXPECT_EQ(first->m_strUrl, L"http://h/a.dll");
    EXPECT_EQ(first->m_strExecutePar, L"/q");
    EXPECT_EQ(first->m_strFullPath, L"C:\\game\\b.dll");
    EXPECT_FALSE(first->m_bHasDigest);            // older manifests carry none

    auto nested = manifest.PopEntry();
    EXPECT_EQ(nested->m_strFullPath, L"C:\\game\\sub\\nested.dll");   // any other word: program folder

    auto third = manifest.PopEntry();
    EXPECT_EQ(third->m_strFileName, L"c.exe");
    // 4294967295 is the largest 32-bit value, and the -1 in the high half wraps to the same bits.
    EXPECT_EQ(third->m_FileDate.dwLowDateTime, 0xFFFFFFFFu);
    EXPECT_EQ(third->m_FileDate.dwHighDateTime, 0xFFFFFFFFu);
    EXPECT_EQ(third->m_lLength, -2147483648LL);   // 32-bit wrap, widened
    EXPECT_EQ(manifest.PopEntry(), nullptr);
}

TEST(UpdateManifest, NumbersFollowTheManifestRule)
{
    // Leading white space is skipped, one sign is taken, and the digits are read up to the first
    // other character. The result is kept modulo 2^32, so 4294967297 gives 1 and -1 gives
    // 0xFFFFFFFF. In "- 5" the blank after the sign ends the number before any digit, so it is 0.
    const struct { const wchar_t* text; UINT32 value; } cases[] = {
        {L"", 0}, {L"abc", 0}, {L"  42", 42}, {L"+7", 7}, {L"-1", 0xFFFFFFFFu}, {L"12ab34", 12},
        {L"4294967296", 0}, {L"4294967297", 1}, {L"\t\n 9", 9}, {L"- 5", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CUpdateManifest::ReadNumber(c.text), c.value) << testing::PrintToString(std::wstring(c.text));
}

TEST(UpdateManifest, NoFileElementLoadsEmptyAndBrokenXmlFails)
{
    CUpdateManifest manifest(TestFolders(L"C:\\game"));
    // A well-formed manifest that names no file is a success with nothing to update, not an error.
    EXPECT_EQ(manifest.LoadManifestText(Manifest("<Other/>")), CUpdateManifest::Load::Ok);
    EXPECT_EQ(manifest.CountStaleEntries(), 0u);
    // The same object is loaded again each time, and an earlier success does not hide the later
    // failure.
    EXPECT_EQ(manifest.LoadManifestText("<UpdateList><File>"), CUpdateManifest::Load::Unreadable);
    EXPECT_EQ(manifest.LoadManifestText(""), CUpdateManifest::Load::Unreadable);
    EXPECT_EQ(manifest.LoadManifestText("not xml at all"), CUpdateManifest::Load::Unreadable);
}

TEST(UpdateManifest, BaseFoldersAndTheirElevationRule)
{
    // A null path means that the manifest must be refused. The words are read without regard to
    // case, and the Windows and system folders need elevation, while the program folder does not.
    const struct { const char* installDir; bool elevated; const wchar_t* path; } cases[] = {
        {"", false, L"C:\\game\\a.dll"},
        {"<InstallDir>CURRENTDIR</InstallDir>", false, L"C:\\game\\a.dll"},
        {"<InstallDir>windowsdir</InstallDir>", true, L"C:\\windows\\a.dll"},
        {"<InstallDir>SystemDir</InstallDir>", true, L"C:\\windows\\system32\\a.dll"},
        {"<InstallDir>WINDOWSDIR</InstallDir>", false, nullptr},
        {"<InstallDir>SYSTEMDIR</InstallDir>", false, nullptr},
    };
    for (const auto& c : cases)
    {
        CUpdateManifest manifest(TestFolders(L"C:\\game", c.elevated));
        const auto load = manifest.LoadManifestText(Manifest(std::string("<File><FileName>a.dll</FileName>") + c.installDir + "</File>"));
        if (c.path == nullptr)
        {
            EXPECT_EQ(load, CUpdateManifest::Load::PathRefused) << c.installDir;
            // After a refusal the manifest still tells which file caused it, though it holds no
            // entries any more.
            EXPECT_EQ(manifest.GetRefusedName(), L"a.dll");
            EXPECT_EQ(manifest.GetEntryCount(), 0u);
            continue;
        }
        ASSERT_EQ(load, CUpdateManifest::Load::Ok) << c.installDir;
        EXPECT_EQ(manifest.PopEntry()->m_strFullPath, c.path) << c.installDir;
    }
}

TEST(UpdateManifest, PathsThatLeaveTheirFolderRefuseTheWholeManifest)
{
    // The path is judged part by part, with both slashes as separators. Empty parts are refused,
    // which covers a doubled or trailing separator, and so are parts made only of dots, even with
    // a blank behind them. A device name counts up to its dot, so CON.txt is refused, while
    // console.dll merely begins alike and is accepted.
    const struct { const char* fileName; const char* localPath; bool accepted; } cases[] = {
        {"a.dll", "", true},
        {"a.dll", "sub", true},
        {"a.dll", "sub\\deeper/leaf", true},
        {"sub\\a.dll", "", true},
        {"..\\a.dll", "", false},
        {"a.dll", "..", false},
        {"a.dll", "sub\\..\\..", false},
        {"a.dll", "sub/../..", false},
        {"a.dll", ".. ", false},        // the system drops the blank
        {"a.dll", "...", false},
        {"a.dll", ".", false},
        {"C:\\windows\\a.dll", "", false},
        {"a.dll", "C:", false},
        {"a.dll", "\\abs", false},
        {"a.dll", "/abs", false},
        {"\\\\host\\share\\a.dll", "", false},
        {"a.dll:stream", "", false},
        {"a.dll", "sub\\\\twice", false},
        {"a.dll", "sub\\", false},
        {"", "", false},
        {"nul", "", false},
        {"CON.txt", "", false},
        {"a.dll", "com1", false},
        {"a*.dll", "", false},
        {"console.dll", "", true},
    };
    for (const auto& c : cases)
    {
        CUpdateManifest manifest(TestFolders(L"C:\\game"));
        // A good entry comes first, to show that a refusal drops the entries already read as well.
        const std::string file = std::string("<File><FileName>good.dll</FileName></File><File><FileName>") + c.fileName +
                                 "</FileName><LocalPath>" + c.localPath + "</LocalPath></File>";
        const auto load = manifest.LoadManifestText(Manifest(file));
        EXPECT_EQ(load == CUpdateManifest::Load::Ok, c.accepted) << c.fileName << " in " << c.localPath;
        if (!c.accepted)
        {
            EXPECT_EQ(manifest.GetEntryCount(), 0u) << "the good entry before it is dropped too";
        }
    }
}

TEST(UpdateManifest, DigestIsReadAndAMalformedOneRefusesTheManifest)
{
    CUpdateManifest manifest(TestFolders(L"C:\\game"));
    const std::string hex = KivTest::Sha256Hex("abc");
    ASSERT_EQ(manifest.LoadManifestText(Manifest("<File><FileName>a</FileName><sha256>" + hex + "</sha256></File>")),
              CUpdateManifest::Load::Ok);
    auto entry = manifest.PopEntry();
    ASSERT_TRUE(entry->m_bHasDigest);
    EXPECT_EQ(entry->m_Digest[0], 0xBA);   // SHA-256("abc") = ba7816bf...
    EXPECT_EQ(entry->m_Digest[31], 0xAD);
    // None of these has the 64 digits of a SHA-256. The empty element is refused too, whereas a
    // manifest with no such element loads with m_bHasDigest false. The result is PathRefused, the
    // same as for a bad path.
    for (const char* bad : {"abc", "zz", ""})
        EXPECT_EQ(manifest.LoadManifestText(Manifest(std::string("<File><FileName>a</FileName><SHA256>") + bad + "</SHA256></File>")),
                  CUpdateManifest::Load::PathRefused)
            << bad;
}

TEST(VersionOrder, ComparesPartsAsNumbers)
{
    // Parts are compared as numbers, so 1.10 is above 1.9 and 01 equals 1. Missing parts count as
    // zero, which makes 2.0 equal to 2.0.0.0. Letters behind a number decide when the numbers are
    // equal, without regard to case.
    const struct { const wchar_t* a; const wchar_t* b; int sign; } cases[] = {
        {L"1.9.0.0", L"1.10.0.0", -1}, {L"1.0.0.1", L"1.0.0.2", -1}, {L"1.0.0.2", L"1.0.0.1", 1},
        {L"2.0.0.0", L"2.0.0.0", 0},   {L"2.0", L"2.0.0.0", 0},      {L"10.0.0.0", L"9.99.99.99", 1},
        {L"1.2.3.4", L"1.2.3", 1},     {L"", L"0.0.0.1", -1},        {L"1.0a", L"1.0b", -1},
        {L"1.0B", L"1.0b", 0},         {L"01.2", L"1.2", 0},
    };
    for (const auto& c : cases)
    {
        const int result = CompareVersionTexts(c.a, c.b);
        // Reduces the result to -1, 0 or 1, since only its sign matters.
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << testing::PrintToString(std::wstring(c.a)) << " vs "
                                                       << testing::PrintToString(std::wstring(c.b));
    }
}

// The staleness rule against real local files: this test program carries version 1.9.0.0.
class StalenessTest : public testing::Test
{
protected:
    // Makes one local file with a version resource and one without, and notes the write time of
    // the second.
    void SetUp() override
    {
        m_Scratch = KivTest::MakeScratchFolder(L"stale");
        WCHAR szSelf[MAX_PATH];
        GetModuleFileNameW(nullptr, szSelf, MAX_PATH);
        // The running test program is copied because it is a file whose version is known.
        ASSERT_TRUE(CopyFileW(szSelf, (m_Scratch.windows + L"\\versioned.exe").c_str(), FALSE));
        ASSERT_TRUE(KivTest::WriteWholeFile(m_Scratch.windows + L"\\plain.txt", "no version here"));
        HANDLE hFile = CreateFileW((m_Scratch.windows + L"\\plain.txt").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                   OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(hFile, INVALID_HANDLE_VALUE);
        // The last argument receives the time of the last write; creation and access times are not
        // asked for.
        GetFileTime(hFile, nullptr, nullptr, &m_PlainTime);
        CloseHandle(hFile);
    }

    std::string Entry(const char* name, const std::string& fields) const
    {
        return std::string("<File><FileName>") + name + "</FileName>" + fields + "</File>";
    }

    // Splits a 64-bit time into the two 32-bit halves a manifest carries; the first cast keeps
    // just the low 32 bits.
    static std::string DateFields(ULONGLONG time)
    {
        return "<FileDateLow>" + std::to_string(static_cast<UINT32>(time)) + "</FileDateLow><FileDateHigh>" +
               std::to_string(static_cast<UINT32>(time >> 32)) + "</FileDateHigh>";
    }

    KivTest::tagScratch m_Scratch;
    FILETIME m_PlainTime{};
};

TEST_F(StalenessTest, TableOfLocalFilesAgainstTheManifest)
{
    // Joins the two halves into one number, so that a second can be added with the carry into the
    // high half.
    const ULONGLONG plain = (static_cast<ULONGLONG>(m_PlainTime.dwHighDateTime) << 32) | m_PlainTime.dwLowDateTime;
    // File times count in steps of 100 nanoseconds, so ten million of them are one second.
    const ULONGLONG second = 10000000;
    // An entry is stale when the local file is older or missing; an equal or newer local file is
    // kept. A file without a version resource is stale against any version in the manifest shown
    // here, and a missing file is stale even when the entry names neither version nor date.
    const struct { const char* name; std::string fields; bool stale; } cases[] = {
        {"versioned.exe", "<FileVersion>1.10.0.0</FileVersion>", true},   // numeric: 1.10 is newer
        {"versioned.exe", "<FileVersion>1.9.0.0</FileVersion>", false},
        {"versioned.exe", "<FileVersion>1.9.0.1</FileVersion>", true},
        {"versioned.exe", "<FileVersion>1.8.9.9</FileVersion>", false},
        {"versioned.exe", "<FileVersion>1.9</FileVersion>", false},
        {"plain.txt", "<FileVersion>0.0.0.1</FileVersion>", true},        // no version resource
        {"plain.txt", DateFields(plain), false},                          // same time: current
        {"plain.txt", DateFields(plain + second), true},                  // local one second older
        {"plain.txt", DateFields(plain - second), false},
        {"missing.dll", "<FileVersion>0.0.0.0</FileVersion>" + DateFields(0), true},
        {"missing.dll", "", true},
    };
    for (const auto& c : cases)
    {
        // The scratch folder takes the place of the program folder, so the entries resolve to the
        // files made in SetUp.
        CUpdateManifest manifest(TestFolders(m_Scratch.windows));
        ASSERT_EQ(manifest.LoadManifestText(Manifest(Entry(c.name, c.fields))), CUpdateManifest::Load::Ok);
        EXPECT_EQ(manifest.CountStaleEntries(), c.stale ? 1u : 0u) << c.name << " " << c.fields;
    }
}

TEST_F(StalenessTest, CountKeepsOnlyStaleEntriesAndSumsTheirLengths)
{
    CUpdateManifest manifest(TestFolders(m_Scratch.windows));
    const std::string text = Manifest(Entry("a.dll", "<Length>3145728</Length>") +
                                      Entry("versioned.exe", "<FileVersion>1.0.0.0</FileVersion><Length>999</Length>") +
                                      Entry("b.dll", "<Length>5242880</Length>"));
    ASSERT_EQ(manifest.LoadManifestText(text), CUpdateManifest::Load::Ok);
    // The count also removes the entries that are current, so it comes before the length and the
    // entries are read.
    EXPECT_EQ(manifest.CountStaleEntries(), 2u);
    // 3145728 + 5242880 = 8388608; the 999 of the dropped entry is not in the sum.
    EXPECT_EQ(manifest.GetStaleLength(), 8388608u);
    EXPECT_EQ(manifest.PopEntry()->m_strFileName, L"a.dll");
    EXPECT_EQ(manifest.PopEntry()->m_strFileName, L"b.dll");
}

TEST_F(StalenessTest, ProbeReadsSizeVersionAndTime)
{
    // The same type that holds a manifest entry also describes a local file: with the full path
    // set, ProbeLocalFile fills in the other fields.
    CManifestEntry probe;
    probe.m_strFullPath = m_Scratch.windows + L"\\versioned.exe";
    ASSERT_TRUE(probe.ProbeLocalFile());
    EXPECT_EQ(probe.m_strFileVersion, L"1.9.0.0");
    EXPECT_EQ(probe.m_strProductVersion, L"1.9.0.0");
    EXPECT_GT(probe.m_lLength, 0);
    // The high half changes about every seven minutes since 1601, so it is not zero for a file of
    // today.
    EXPECT_NE(probe.m_FileDate.dwHighDateTime, 0u);
    // An entry without a path fails the probe just as one whose file is missing does.
    CManifestEntry none;
    EXPECT_FALSE(none.ProbeLocalFile());
    none.m_strFullPath = m_Scratch.windows + L"\\missing.dll";
    EXPECT_FALSE(none.ProbeLocalFile());
}

} // namespace
