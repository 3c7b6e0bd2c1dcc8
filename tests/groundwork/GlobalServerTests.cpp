/*
 * Checks CGlobalServer against a real ServerInfo.INI in the work directory. The fixture takes a
 * named lock and moves aside a file that is already there; a test then writes its own content, or
 * leaves the file missing, and compares what CGlobalServer returns with the plain text behind the
 * scrambled values. Output arrays are often filled with garbage first, so that an output left
 * unwritten shows. The badge lists are read once per process, so their tests prepare the file here
 * and start this program again to run a disabled test, whose exit code tells the result.
 */
#include <windows.h>

#include "platform-data/groundwork/GlobalServer.h"
#include "platform/keel/KivEncrypt.h"
#include "platform/keel/KivService.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The child tests build the same path from the same GetWorkDirectory call, so parent and child
// meet at one file. The separator is added here.
std::wstring WorkPath(LPCWSTR file)
{
    WCHAR directory[MAX_PATH] = {};
    CKivService::GetWorkDirectory(directory, MAX_PATH);
    return std::wstring(directory) + L"\\" + file;
}

// Gives a value the form in which the INI holds it. EXPECT is used because the fatal ASSERT macros
// need a function returning void; after a failure the text is still returned and the test goes on.
std::wstring Scramble(LPCWSTR text)
{
    WCHAR out[512] = {};
    EXPECT_TRUE(CKivEncrypt::XorEncrypt(text, out, 512));
    return out;
}

// An MD5 digest is 16 bytes, so 32 hexadecimal digits and the terminator fill the 33 characters.
std::wstring Md5(LPCWSTR text)
{
    WCHAR out[33] = {};
    EXPECT_TRUE(CKivEncrypt::MD5Encrypt(text, out));
    return out;
}

// ServerInfo.INI lives in the work directory, which every test program of this
// build shares: the fixture holds a machine-wide lock while it owns the file and
// puts back whatever was there before.
class ServerInfoFile : public testing::Test
{
protected:
    void SetUp() override
    {
        // FALSE leaves the mutex unowned at creation. Ownership comes only from the wait below,
        // which works the same whether this process or another one created the mutex.
        m_hLock = CreateMutexW(nullptr, FALSE, L"GroundworkTests.ServerInfoFile");
        ASSERT_NE(nullptr, m_hLock);
        DWORD wait = WaitForSingleObject(m_hLock, 60000);
        // WAIT_ABANDONED grants ownership too: the last holder ended without releasing. Treating
        // it as an error would fail the first test after a crashed run.
        ASSERT_TRUE(wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED);
        // Set only once the mutex is owned. gtest calls TearDown even after a fatal failure in
        // SetUp, and ReleaseMutex is valid only for the owning thread. Both paths are still empty
        // then, so there is no file to delete or put back.
        m_bLocked = true;
        m_Path = WorkPath(L"ServerInfo.INI");
        m_Backup = m_Path + L".groundwork-backup";
        Flush();
        // After the move no ServerInfo.INI exists, so a test that writes nothing starts with a
        // missing file.
        if (GetFileAttributesW(m_Path.c_str()) != INVALID_FILE_ATTRIBUTES)
        {
            ASSERT_TRUE(MoveFileExW(m_Path.c_str(), m_Backup.c_str(), MOVEFILE_REPLACE_EXISTING));
        }
    }

    void TearDown() override
    {
        // The order matters: drop the cached copy, delete the test's file, put the earlier one
        // back, and only then give up the lock. Released sooner, another test program could take
        // this test's file for the installed one.
        Flush();
        DeleteFileW(m_Path.c_str());
        if (GetFileAttributesW(m_Backup.c_str()) != INVALID_FILE_ATTRIBUTES)
            MoveFileExW(m_Backup.c_str(), m_Path.c_str(), MOVEFILE_REPLACE_EXISTING);
        if (m_bLocked) ReleaseMutex(m_hLock);
        if (m_hLock != nullptr) CloseHandle(m_hLock);
    }

    // The profile functions keep files cached: drop ours before we touch it directly.
    void Flush() { WritePrivateProfileStringW(nullptr, nullptr, nullptr, m_Path.c_str()); }

    // As the installation ships it: UTF-16LE with a byte-order mark.
    void WriteIni(const std::wstring& text)
    {
        Flush();
        // Written little-endian, the mark becomes the bytes FF FE, by which the profile functions
        // know the file as Unicode. Without it they would read the text in the ANSI code page and
        // the Chinese names would be lost.
        std::wstring content = L"\xFEFF" + text;
        HANDLE file = CreateFileW(m_Path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                  nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, file);
        DWORD written = 0;
        // Counts bytes, not characters, and includes the mark but no terminator: a text of 9
        // characters gives (9 + 1) * 2 = 20.
        DWORD bytes = DWORD(content.size() * sizeof(WCHAR));
        EXPECT_TRUE(WriteFile(file, content.data(), bytes, &written, nullptr));
        EXPECT_EQ(bytes, written);
        CloseHandle(file);
        // Dropped again so that the next profile call reads the bytes just written.
        Flush();
    }

    void RemoveIni()
    {
        Flush();
        DeleteFileW(m_Path.c_str());
    }

    // Reads the stored text past CGlobalServer, so a test can see that it is scrambled. A missing
    // key and an empty value both give an empty string.
    std::wstring RawValue(LPCWSTR section, LPCWSTR key)
    {
        Flush();
        WCHAR value[1024] = {};
        GetPrivateProfileStringW(section, key, L"", value, ARRAYSIZE(value), m_Path.c_str());
        return value;
    }

    // Runs the named disabled test of this program in a new process: the badge
    // lists are read once per process, so only a fresh one shows the first read.
    DWORD RunChild(LPCWSTR test, LPCWSTR mode)
    {
        WCHAR program[MAX_PATH] = {};
        GetModuleFileNameW(nullptr, program, MAX_PATH);
        // The program path is quoted because it may contain spaces; the filter is not, as gtest
        // names have none.
        std::wstring command = L"\"" + std::wstring(program) +
                               L"\" --gtest_also_run_disabled_tests --gtest_filter=" + test;
        // The child inherits this variable with the rest of the environment, since CreateProcessW
        // gets no block of its own. It is cleared right after the start so that nothing later in
        // this process sees the mode.
        SetEnvironmentVariableW(L"GROUNDWORK_CHILD", mode);
        STARTUPINFOW startup = {};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION process = {};
        // CreateProcessW may change the command line in place, so it needs the string's writable
        // buffer and not a constant pointer.
        BOOL started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                      &startup, &process);
        SetEnvironmentVariableW(L"GROUNDWORK_CHILD", nullptr);
        if (!started) return DWORD(-1);
        WaitForSingleObject(process.hProcess, 60000);
        // Callers expect 0. A child that did not start gives 0xFFFFFFFF, and one still running
        // after the minute gives STILL_ACTIVE (259), so both count as failures.
        DWORD code = DWORD(-1);
        GetExitCodeProcess(process.hProcess, &code);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        return code;
    }

    HANDLE m_hLock = nullptr;
    bool m_bLocked = false;
    std::wstring m_Path;
    std::wstring m_Backup;
};

// The value goes in as it is, without quoting or escaping; a test that wants quotes around it adds
// them itself.
std::wstring Line(const std::wstring& key, const std::wstring& value) { return key + L"=" + value + L"\r\n"; }
std::wstring Section(const std::wstring& name) { return L"[" + name + L"]\r\n"; }

// Fills the whole array and leaves no terminator, so a method that does not write its output
// cannot pass for one that gave an empty string.
void FillGarbage(WCHAR* out, size_t size) { std::wmemset(out, L'#', size); }

// Room for n names, filled with garbage.
std::unique_ptr<WCHAR[][KIV_SERVER_NAME_LEN]> NameList(size_t n)
{
    std::unique_ptr<WCHAR[][KIV_SERVER_NAME_LEN]> names(new WCHAR[n][KIV_SERVER_NAME_LEN]);
    for (size_t i = 0; i < n; ++i) FillGarbage(names[i], KIV_SERVER_NAME_LEN);
    return names;
}

// Each reader must write its default into the caller's memory even when it finds nothing, which is
// why the name arrays and the item hold other values before the calls.
TEST_F(ServerInfoFile, MissingFileGivesDefaultsEverywhere)
{
    CGlobalServer server;
    EXPECT_EQ(0, server.GetItemCount());

    WCHAR name[KIV_SERVER_NAME_LEN];
    FillGarbage(name, KIV_SERVER_NAME_LEN);
    server.GetServerItemName(0, name);
    EXPECT_STREQ(L"", name);
    FillGarbage(name, KIV_SERVER_NAME_LEN);
    server.GetLastServerName(name);
    EXPECT_STREQ(L"", name);

    tagServerItem item;
    item.wServerPort = 1;
    item.dwServerAddr = 2;
    FillGarbage(item.szServerDomain, KIV_SERVER_NAME_LEN);
    EXPECT_FALSE(server.GetServerItemInfo(L"电信一区", item));
    EXPECT_EQ(KIV_DEFAULT_LOGON_PORT, item.wServerPort);
    EXPECT_EQ(INADDR_NONE, item.dwServerAddr);
    EXPECT_STREQ(L"", item.szServerDomain);
    EXPECT_FALSE(server.GetServerItemInfo(nullptr, item));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(m_Path.c_str())) << "reading must not create the file";
}

TEST_F(ServerInfoFile, ServerNamesAreUnscrambledByNumberFromOne)
{
    // 40 characters are more than a name array takes: 31 and the terminator remain.
    const std::wstring longName(40, L'长');
    WriteIni(Section(L"ServerInfo") + Line(L"ItemCount", L"4") + Line(L"ItemDescribe1", Scramble(L"电信一区")) +
             Line(L"ItemDescribe2", L"plain text, not scrambled") + Line(L"ItemDescribe3", Scramble(longName.c_str())) +
             Line(L"ItemDescribe4", Scramble(L"Netcom 2")) + Line(L"ItemDescribe5", Scramble(L"beyond the count")));

    CGlobalServer server;
    ASSERT_EQ(4, server.GetItemCount());
    struct Case
    {
        // The index counts from 0 and the keys from 1, so index 3 reads ItemDescribe4. Index
        // 0xFFFF is the WORD's largest: the number after it no longer fits a WORD, and the result
        // must still be empty.
        WORD index;
        std::wstring expected;
    } const cases[] = {
        {0, L"电信一区"},
        {1, L""},                          // not ours: empty, never the raw text
        {2, std::wstring(31, L'长')},      // cut to the array, not dropped
        {3, L"Netcom 2"},
        {4, L"beyond the count"},          // the count does not gate a read
        {5, L""},
        {0xFFFF, L""},
    };
    for (const Case& c : cases)
    {
        WCHAR name[KIV_SERVER_NAME_LEN];
        FillGarbage(name, KIV_SERVER_NAME_LEN);
        server.GetServerItemName(c.index, name);
        EXPECT_EQ(c.expected, std::wstring(name)) << "index " << c.index;
    }
}

// The list in one read gives what a read per name gives, up to the count and the limit.
TEST_F(ServerInfoFile, NamesInOneReadAreTheNamesReadOneByOne)
{
    const std::wstring longName(40, L'长');
    // Each oddity is a place where a parser of its own could differ from the profile functions: a
    // key in lower case, a quoted value, 5 stored before 4, a key given twice, number 6 missing
    // and number 7 past the count.
    const std::wstring names = Line(L"ItemDescribe1", Scramble(L"电信一区")) +
                               Line(L"ItemDescribe2", L"plain text, not scrambled") +
                               Line(L"itemdescribe3", Scramble(longName.c_str())) + Line(L"ItemDescribe5", L"\"" +
                               Scramble(L"quoted") + L"\"") + Line(L"ItemDescribe4", Scramble(L"Netcom 2")) +
                               Line(L"ItemDescribe4", Scramble(L"second of the same key")) +
                               Line(L"ItemDescribe7", Scramble(L"beyond the count"));
    struct Case
    {
        LPCWSTR count;   // null: absent
        WORD wMax;
        WORD expected;
    } const cases[] = {
        {L"6", 10, 6}, {L"6", 3, 3}, {L"6", 0, 0}, {nullptr, 10, 0}, {L"65535", 8, 8}, {L"junk", 10, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "count " << (c.count ? c.count : L"(absent)") << ", at most " << c.wMax);
        WriteIni(Section(L"ServerInfo") + (c.count ? Line(L"ItemCount", c.count) : L"") + names);
        CGlobalServer server;
        // Twelve slots leave room past the largest expected result, 8, so the check of the slot
        // after the last name stays within the array.
        auto read = NameList(12);
        ASSERT_EQ(c.expected, server.GetServerItemNames(read.get(), c.wMax));
        for (WORD i = 0; i < c.expected; ++i)
        {
            WCHAR one[KIV_SERVER_NAME_LEN];
            server.GetServerItemName(i, one);
            EXPECT_EQ(std::wstring(one), std::wstring(read[i])) << "index " << i;
        }
        EXPECT_EQ(L'#', read[c.expected][0]) << "nothing written past the names given";
    }
}

// 65,535 well-formed names: the list stops at what is asked for, and reads the file once.
TEST_F(ServerInfoFile, AFullListGivesTheFirstNamesAskedFor)
{
    // 65535 is the largest count a WORD holds, so a loop whose WORD counter must pass the count
    // would never end.
    std::wstring text = Section(L"ServerInfo") + Line(L"ItemCount", L"65535");
    for (unsigned i = 1; i <= 65535; ++i)
        text += Line(L"ItemDescribe" + std::to_wstring(i), Scramble((L"服务器" + std::to_wstring(i)).c_str()));
    // Placed after all the names, so finding it shows that a list of this size is still read to
    // its end and not refused as oversized.
    text += Section(L"GlobalInfo") + Line(L"LastServerName", Scramble(L"服务器9"));
    WriteIni(text);
    CGlobalServer server;
    auto read = NameList(256);
    ASSERT_EQ(256, server.GetServerItemNames(read.get(), 256));
    EXPECT_STREQ(L"服务器1", read[0]);
    // Slot 255 holds number 256, again because the keys start at 1.
    EXPECT_STREQ(L"服务器256", read[255]);
    WCHAR last[KIV_SERVER_NAME_LEN] = {};
    server.GetLastServerName(last);
    EXPECT_STREQ(L"服务器9", last);
}

// A file far larger than any installation's list is not read (the profile functions would
// take all of it into memory) and not written: it reads as missing and stays as it is.
TEST_F(ServerInfoFile, AnOversizedFileReadsAsMissingAndIsLeftAlone)
{
    // The valid entries come first and would be found by a reader that took only the start of the
    // file, so the empty results below can come only from the size.
    std::wstring text = Section(L"ServerInfo") + Line(L"ItemCount", L"1") + Line(L"ItemDescribe1", Scramble(L"电信一区")) +
                        Section(L"GlobalInfo") + Line(L"LastServerName", Scramble(L"电信一区")) + Section(L"Padding");
    const std::wstring padding = Line(L"Filler", std::wstring(1000, L'x'));
    // The limit is compared in bytes, two per character. A filler line is 7 + 1000 + 2 = 1009
    // characters or 2018 bytes, so somewhat over 8,800 of them pass 17 MiB.
    while (text.size() * sizeof(WCHAR) <= 17u * 1024 * 1024)
        text += padding;
    WriteIni(text);
    WIN32_FILE_ATTRIBUTE_DATA before{};
    ASSERT_TRUE(GetFileAttributesExW(m_Path.c_str(), GetFileExInfoStandard, &before));

    CGlobalServer server;
    EXPECT_EQ(0, server.GetItemCount());
    WCHAR name[KIV_SERVER_NAME_LEN];
    FillGarbage(name, KIV_SERVER_NAME_LEN);
    server.GetLastServerName(name);
    EXPECT_STREQ(L"", name);
    auto read = NameList(4);
    EXPECT_EQ(0, server.GetServerItemNames(read.get(), 4));

    server.SetLastServerName(L"网通二区");
    WIN32_FILE_ATTRIBUTE_DATA after{};
    ASSERT_TRUE(GetFileAttributesExW(m_Path.c_str(), GetFileExInfoStandard, &after));
    EXPECT_EQ(before.nFileSizeLow, after.nFileSizeLow);
    // The time is compared as well as the size, since a rewrite could leave the length unchanged.
    EXPECT_EQ(0, CompareFileTime(&before.ftLastWriteTime, &after.ftLastWriteTime)) << "the file was written";
}

// A count that is not wholly a decimal from 0 to 65535 gives 0, never a part of it: 65536 does not
// wrap, -1 does not become 65535, 7x is not read as 7 and 0x10 is not read as 16.
TEST_F(ServerInfoFile, ItemCountTakesOnlyADecimalThatFitsAWord)
{
    struct Case
    {
        LPCWSTR stored;
        WORD expected;
    } const cases[] = {
        {nullptr, 0}, {L"3", 3}, {L" 12 ", 12}, {L"65535", 65535}, {L"65536", 0}, {L"99999999999", 0},
        {L"-1", 0},   {L"abc", 0}, {L"7x", 0}, {L"0x10", 0},        {L"", 0},
    };
    for (const Case& c : cases)
    {
        std::wstring text = Section(L"ServerInfo");
        if (c.stored != nullptr) text += Line(L"ItemCount", c.stored);
        WriteIni(text);
        EXPECT_EQ(c.expected, CGlobalServer().GetItemCount()) << (c.stored ? c.stored : L"(absent)");
    }
}

TEST_F(ServerInfoFile, LastServerNameIsWrittenScrambledAndReadBack)
{
    WriteIni(Section(L"ServerInfo") + Line(L"ItemCount", L"1") + Line(L"ItemDescribe1", Scramble(L"电信一区")) +
             Section(L"GlobalInfo") + Line(L"LastServerName", Scramble(L"旧的服务器")));
    CGlobalServer server;
    WCHAR name[KIV_SERVER_NAME_LEN] = {};
    server.GetLastServerName(name);
    EXPECT_STREQ(L"旧的服务器", name);

    server.SetLastServerName(L"网通二区");
    std::wstring raw = RawValue(L"GlobalInfo", L"LastServerName");
    EXPECT_EQ(std::wstring::npos, raw.find(L"网通二区"));
    WCHAR plain[64] = {};
    // XorCrevasse undoes XorEncrypt, so the stored text is checked without the class that wrote
    // it.
    EXPECT_TRUE(CKivEncrypt::XorCrevasse(raw.c_str(), plain, 64));
    EXPECT_STREQ(L"网通二区", plain);

    FillGarbage(name, KIV_SERVER_NAME_LEN);
    server.GetLastServerName(name);
    EXPECT_STREQ(L"网通二区", name);
    // The rest of the installed file is untouched.
    server.GetServerItemName(0, name);
    EXPECT_STREQ(L"电信一区", name);

    // A name longer than any reader keeps is stored as they would read it.
    server.SetLastServerName(std::wstring(50, L'x').c_str());
    server.GetLastServerName(name);
    EXPECT_EQ(std::wstring(31, L'x'), std::wstring(name));

    // A null name leaves the stored one in place: the 31 letters from the step before are read
    // again.
    server.SetLastServerName(nullptr);
    server.GetLastServerName(name);
    EXPECT_EQ(std::wstring(31, L'x'), std::wstring(name));

    // Garbage in place of a scrambled value reads as no last server.
    WriteIni(Section(L"GlobalInfo") + Line(L"LastServerName", L"0123456789ABCDEF0123"));
    FillGarbage(name, KIV_SERVER_NAME_LEN);
    server.GetLastServerName(name);
    EXPECT_STREQ(L"", name);
}

// Reading leaves a missing file missing, but setting the last server has to make it. SetUp has
// already moved any file away.
TEST_F(ServerInfoFile, LastServerNameCreatesAMissingFile)
{
    CGlobalServer server;
    server.SetLastServerName(L"电信一区");
    WCHAR name[KIV_SERVER_NAME_LEN] = {};
    server.GetLastServerName(name);
    EXPECT_STREQ(L"电信一区", name);
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(m_Path.c_str()));
}

TEST_F(ServerInfoFile, ServerDetailsComeFromTheSectionNamedByTheNamesDigest)
{
    // A server is known when it has a usable address or a domain; a port alone is not enough,
    // though it is still returned. Address 0 and a malformed number give INADDR_NONE. Port 70000
    // falls back to 7601 instead of being truncated to 70000 - 65536 = 4464.
    struct Case
    {
        LPCWSTR label;
        LPCWSTR port;     // null: absent
        LPCWSTR address;
        LPCWSTR domain;   // written scrambled unless it starts with '!'
        bool known;
        WORD expectedPort;
        DWORD expectedAddress;
        LPCWSTR expectedDomain;
    } const cases[] = {
        {L"everything", L"8000", L"16777343", L"logon.example.com", true, 8000, 16777343, L"logon.example.com"},
        {L"address 0 and no domain", L"8001", L"0", nullptr, false, 8001, INADDR_NONE, L""},
        {L"domain only", nullptr, nullptr, L"登录.example.cn", true, 7601, INADDR_NONE, L"登录.example.cn"},
        {L"address only", nullptr, L"4294967294", nullptr, true, 7601, 4294967294u, L""},
        {L"garbage numbers", L"port", L"-5", nullptr, false, 7601, INADDR_NONE, L""},
        {L"port above a word", L"70000", L"1", nullptr, true, 7601, 1, L""},
        {L"unscrambled domain", nullptr, nullptr, L"!plain.example.com", false, 7601, INADDR_NONE, L""},
        {L"long domain is cut", nullptr, nullptr, L"a-very-long-host-name.example-domain.com", true, 7601, INADDR_NONE,
         L"a-very-long-host-name.example-d"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        std::wstring text = Section(Md5(L"电信一区"));
        if (c.port) text += Line(L"ServerPort", c.port);
        if (c.address) text += Line(L"ServerAddr", c.address);
        // The leading ! is only this table's mark for a domain stored in plain text; it is taken
        // off before the line is written.
        if (c.domain)
            text += Line(L"ServerDomain", c.domain[0] == L'!' ? std::wstring(c.domain + 1) : Scramble(c.domain));
        // The plain name as a section is not where details live.
        text += Section(L"电信一区") + Line(L"ServerPort", L"9999") + Line(L"ServerAddr", L"5");
        WriteIni(text);

        tagServerItem item;
        FillGarbage(item.szServerDomain, KIV_SERVER_NAME_LEN);
        EXPECT_EQ(c.known, CGlobalServer().GetServerItemInfo(L"电信一区", item));
        EXPECT_EQ(c.expectedPort, item.wServerPort);
        EXPECT_EQ(c.expectedAddress, item.dwServerAddr);
        EXPECT_STREQ(c.expectedDomain, item.szServerDomain);
    }

    // Another name has another section: nothing known.
    tagServerItem item;
    EXPECT_FALSE(CGlobalServer().GetServerItemInfo(L"电信二区", item));
    EXPECT_EQ(7601, item.wServerPort);
}

// Badge lists as installed; def_2 is one long list whose last name lies past
// the 2047 characters that are read.
std::wstring BadgeFixture()
{
    // The 2046 letters put 尾 at character 2047 and its closing # at 2048. With 2047 characters
    // read the # is lost, and the child expects -1 for that name.
    return Section(L"def_0") + Line(L"List", L"甲#乙#") + Section(L"def_1") + Line(L"List", L"丙#丁#") +
           Section(L"def_2") + Line(L"List", std::wstring(2046, L'a') + L"尾#") + Section(L"def_3") +
           Line(L"List", L"丙#戊#") + Section(L"def_4") + Line(L"List", L"长名字#");
}

// Keeps the child tests from running when disabled tests are switched on by hand: without the
// variable, or with another mode, they skip.
bool ChildMode(LPCWSTR mode)
{
    WCHAR value[32] = {};
    return GetEnvironmentVariableW(L"GROUNDWORK_CHILD", value, ARRAYSIZE(value)) > 0 && wcscmp(value, mode) == 0;
}

TEST_F(ServerInfoFile, BadgeListsAreSearchedInOrderAndReadOncePerProcess)
{
    // The file must be complete before the child starts, because the child's first lookup fixes
    // the lists for its whole life. The child test is named by a string, so renaming it means
    // changing the string too.
    WriteIni(BadgeFixture());
    EXPECT_EQ(0u, RunChild(L"BadgeChild.DISABLED_ListsFromFixture", L"lists"));
}

TEST_F(ServerInfoFile, BadgeListsOfAMissingFileStayEmpty)
{
    RemoveIni();
    EXPECT_EQ(0u, RunChild(L"BadgeChild.DISABLED_MissingFile", L"missing"));
}

// Run only as a child of the tests above, in a process of its own.
TEST(BadgeChild, DISABLED_ListsFromFixture)
{
    // A plain TEST and not one of the fixture's: the parent holds the lock while it waits, and the
    // fixture would also move away the very file this test has to read.
    if (!ChildMode(L"lists")) GTEST_SKIP() << "runs as a child process only";
    CGlobalServer server;
    struct Case
    {
        LPCWSTR name;
        int expected;
    } const cases[] = {
        {L"甲", 0}, {L"乙", 0}, {L"丙", 1},  // in lists 1 and 3: the first wins
        {L"丁", 1}, {L"戊", 3}, {L"名字", 4}, // a plain substring: the end of another name matches
        {L"甲#乙", 0}, {L"己", -1}, {L"尾", -1}, {L"", -1}, {nullptr, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, server.FindCustermDef(c.name)) << (c.name ? c.name : L"(null)");

    // Edits while running are not seen, through this object or another.
    WCHAR path[MAX_PATH] = {};
    CKivService::GetWorkDirectory(path, MAX_PATH);
    wcscat(path, L"\\ServerInfo.INI");
    ASSERT_TRUE(WritePrivateProfileStringW(L"def_0", L"List", L"己#", path));
    // A null key removes the whole section, so def_3 is gone from the file while 戊 is still found
    // in list 3 below.
    ASSERT_TRUE(WritePrivateProfileStringW(L"def_3", nullptr, nullptr, path));
    EXPECT_EQ(-1, server.FindCustermDef(L"己"));
    EXPECT_EQ(0, CGlobalServer().FindCustermDef(L"甲"));
    EXPECT_EQ(3, CGlobalServer().FindCustermDef(L"戊"));
}

TEST(BadgeChild, DISABLED_MissingFile)
{
    if (!ChildMode(L"missing")) GTEST_SKIP() << "runs as a child process only";
    CGlobalServer server;
    EXPECT_EQ(-1, server.FindCustermDef(L"甲"));
    WCHAR path[MAX_PATH] = {};
    CKivService::GetWorkDirectory(path, MAX_PATH);
    wcscat(path, L"\\ServerInfo.INI");
    ASSERT_TRUE(WritePrivateProfileStringW(L"def_0", L"List", L"甲#", path));
    // The file now exists and lists the name, but the lookup above already counted as the one
    // read: a missing file is not tried again.
    EXPECT_EQ(-1, server.FindCustermDef(L"甲"));
}
} // namespace
