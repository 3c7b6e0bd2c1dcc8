// Score levels from GameLevel.ini / GoldGameLevel.ini, the built-in table,
// the lobby's channel message, and the names shown with nothing held.
#include <windows.h>

#include "tests/rosterly/RosterlyTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace RosterlyTest;

namespace
{
// The base class supplies one parser for tests that fill it once; the table-driven tests take a
// new one for each row.
class LevelParser : public CParserTest<CGameLevelParserHelper>
{
protected:
    // A fresh parser per case: a parser is filled once.
    static std::unique_ptr<CGameLevelParserHelper> NewParser()
    {
        auto parser = std::make_unique<CGameLevelParserHelper>();
        // A function that returns a value cannot use the ASSERT macros, which return without one,
        // so this is only an EXPECT.
        EXPECT_TRUE(parser->LoadComponent());
        return parser;
    }

    static std::vector<tagLevelItem> Held(IGameLevelParser* parser)
    {
        // Copying out gives all levels or none, so a buffer that is too small would look like an
        // empty parser. 600 is ample: the largest table in these tests has 14 levels.
        std::vector<tagLevelItem> items(600);
        WORD count = parser->GetGameLevelItem(items.data(), WORD(items.size()));
        items.resize(count);
        return items;
    }
};

tagLevelItem Level(LONG score, LPCWSTR name)
{
    return NamedRecord(&tagLevelItem::lLevelScore, &tagLevelItem::szLevelName, score, name);
}

// Every file has names of its own, so the names a parser holds tell which file was read.
const std::vector<std::wstring> kGoldFolderLevels = {L"金甲,0", L"金乙,500"};
const std::vector<std::wstring> kGoldRootLevels = {L"根甲,0", L"根乙,800", L"根丙,9000"};
const std::vector<std::wstring> kNormalFolderLevels = {L"普甲,10", L"普乙,20"};
const std::vector<std::wstring> kNormalRootLevels = {L"根普,10"};
// The second key has a valid level, which must never turn up: reading stops at the first empty
// key, so this file counts as holding nothing.
const std::vector<std::wstring> kFirstKeyEmpty = {L"", L"丢失,100"};
} // namespace

// Which file a mode reads, and what stands behind it. The work directory's
// files are shared by every test of this program, so all cases that need
// them present or absent live in this one test.
TEST_F(LevelParser, ModesReadTheKindFolderThenTheWorkFolderThenTheBuiltInTable)
{
    // None means that no file is made at all, which is a different case from a file whose first
    // key is empty.
    enum Content
    {
        None,
        Levels,
        FirstKeyEmpty,
        Garbage,
    };
    // How the folder argument names the case's own folder. The roundabout
    // forms lead to real files, so only the check keeps them out.
    enum Folder
    {
        Kind,        // "<kind>"
        Climbing,    // "..\<work folder name>\<kind>"
        Dotted,      // "<kind>\."
        ClimbToWork, // "..\<work folder name>"
        NoFolder,    // null
    };
    struct Case
    {
        const char* what;
        WORD mode;
        // What is put into each of the four places a file can be: the gold and the normal file,
        // each in the kind's folder and in the work folder.
        Content folderGold, rootGold, folderNormal, rootNormal;
        Folder folder;
        bool loaded;
        std::vector<std::wstring> names;
    };
    const std::vector<std::wstring> builtIn = {L"待业", L"临时工", L"正式工", L"主管",
                                               L"经理", L"总裁", L"董事", L"董事长",
                                               L"千王", L"至尊", L"首富"};
    const std::vector<std::wstring> goldRoot = {L"根甲", L"根乙", L"根丙"};
    const std::vector<std::wstring> normalKind = {L"普甲", L"普乙"};
    // Mode 1 tries the kind's folder, then the work folder, then the built-in table, so it always
    // loads something. A mode with one of the bits 2, 4 or 8 reads GameLevel.ini in the kind's
    // folder and nothing else; mode 3 is 1 and 2 together, and the normal bit wins. Modes 0 and
    // 0x10 have none of these bits and load nothing.
    const Case cases[] = {
        {"gold: the kind's file first", 1, Levels, Levels, None, None, Kind, true, {L"金甲", L"金乙"}},
        {"gold: then the work folder's", 1, None, Levels, None, None, Kind, true, goldRoot},
        {"gold: an empty first key holds nothing", 1, FirstKeyEmpty, Levels, None, None, Kind, true, goldRoot},
        {"gold: neither file, the built-in table", 1, None, None, Levels, Levels, Kind, true, builtIn},
        {"gold: both first keys empty", 1, FirstKeyEmpty, FirstKeyEmpty, None, None, Kind, true, builtIn},
        {"gold: garbage values still are levels", 1, Garbage, Levels, None, None, Kind, true,
         {L"%%%", L"[junk", L"=="}},
        {"gold: a folder that climbs out is not used", 1, Levels, Levels, None, None, Climbing, true, goldRoot},
        {"gold: a folder with a path is not used", 1, Levels, Levels, None, None, Dotted, true, goldRoot},
        {"gold: no folder", 1, Levels, Levels, None, None, NoFolder, true, goldRoot},
        {"normal: the kind's file", 2, Levels, Levels, Levels, Levels, Kind, true, normalKind},
        {"normal: mode 4", 4, None, None, Levels, None, Kind, true, normalKind},
        {"normal: mode 8", 8, None, None, Levels, None, Kind, true, normalKind},
        {"normal: mode 3 has a normal bit", 3, Levels, Levels, Levels, None, Kind, true, normalKind},
        {"normal: never the work folder", 2, None, Levels, None, Levels, Kind, false, {}},
        {"normal: an empty first key", 2, None, None, FirstKeyEmpty, Levels, Kind, false, {}},
        {"normal: a folder that leads to the work folder", 2, None, None, None, Levels, ClimbToWork, false, {}},
        {"normal: a folder with a path", 2, None, None, Levels, None, Dotted, false, {}},
        {"mode 0 loads nothing", 0, Levels, Levels, Levels, Levels, Kind, false, {}},
        {"mode 0x10 loads nothing", 0x10, Levels, Levels, Levels, Levels, Kind, false, {}},
    };

    // Kept in scope for all rows, since each of them may put files into the shared work folder.
    CWorkFolderLevelLock lock;
    const std::wstring kind = UniqueFolderName(L"RosterlyLevels");
    const std::wstring work = WorkDirectory();
    // For a work directory such as C:\a\b this is "b", so "..\b\<kind>" climbs out and comes back
    // to the very folder that "<kind>" names.
    const std::wstring workName = work.substr(work.find_last_of(L'\\') + 1);
    // The returns must agree on one type, hence the explicit empty wstring. That branch is for
    // None, which the callers below rule out before they call.
    auto text = [](Content content, const std::vector<std::wstring>& levels) {
        switch (content)
        {
        case Levels:
            return LevelFileText(levels);
        case FirstKeyEmpty:
            return LevelFileText(kFirstKeyEmpty);
        case Garbage:
            return LevelFileText({L"%%%", L"[junk", L"=="});
        default:
            return std::wstring();
        }
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Lives for one row and past its checks. Rows count on the files of the row before being
        // gone: the one with neither gold file follows one that had both.
        std::vector<std::unique_ptr<CLevelFile>> files;
        if (c.folderGold != None)
            files.push_back(std::make_unique<CLevelFile>(kind, L"GoldGameLevel.ini", text(c.folderGold, kGoldFolderLevels)));
        if (c.folderNormal != None)
            files.push_back(std::make_unique<CLevelFile>(kind, L"GameLevel.ini", text(c.folderNormal, kNormalFolderLevels)));
        if (c.rootGold != None)
            files.push_back(std::make_unique<CLevelFile>(L"", L"GoldGameLevel.ini", text(c.rootGold, kGoldRootLevels)));
        if (c.rootNormal != None)
            files.push_back(std::make_unique<CLevelFile>(L"", L"GameLevel.ini", text(c.rootNormal, kNormalRootLevels)));

        // The last branch also serves NoFolder, whose string is then replaced by null in the next
        // statement.
        std::wstring folder = c.folder == Kind       ? kind
                              : c.folder == Climbing ? L"..\\" + workName + L"\\" + kind
                              : c.folder == Dotted   ? kind + L"\\."
                                                     : L"..\\" + workName;
        LPCWSTR folderArgument = c.folder == NoFolder ? nullptr : folder.c_str();

        auto parser = NewParser();
        EXPECT_EQ(c.loaded, (*parser)->LoadGameLevelItem(L"牛牛", folderArgument, c.mode));
        // The kind name is kept even in the rows where loading fails.
        EXPECT_STREQ(L"牛牛", (*parser)->GetKindName());
        std::vector<std::wstring> names;
        for (const tagLevelItem& item : Held(parser->GetInterface()))
            names.push_back(item.szLevelName);
        EXPECT_EQ(c.names, names);
        // Filled once: a second load is refused at once, whatever the files.
        if (c.loaded)
        {
            // Mode 2 and a plain folder name would be acceptable on a fresh parser, so it is the
            // levels already held that cause the refusal.
            EXPECT_FALSE((*parser)->LoadGameLevelItem(L"别的", kind.c_str(), 2));
        }
    }
}

// How one value of a level file becomes a level: name before the first
// comma without its leading blanks, then the first run of digits.
TEST_F(LevelParser, EachValueGivesANameAndTheFirstRunOfDigits)
{
    struct Case
    {
        LPCWSTR value;
        LPCWSTR name;
        LONG minimum;
    };
    // The name ends at the comma or after 15 characters, and the digits are looked for in what is
    // left. From "abcdefghijklmnop9,250" the rest is "p9,250", so the first run is 9 and not 250.
    // "noComma12" fits whole into the name, so nothing is left and the minimum is 0.
    const Case cases[] = {
        {L"  abcdef ,250", L"abcdef ", 250},      // leading blanks go, the inner one stays
        {L"待业,100", L"待业", 100},
        {L"fifteen-chars-x,77", L"fifteen-chars-x", 77},
        {L"abcdefghijklmnopq,250", L"abcdefghijklmno", 250}, // a long name: digits after character 15
        {L"abcdefghijklmnop9,250", L"abcdefghijklmno", 9},
        {L"noComma", L"noComma", 0},
        {L"noComma12", L"noComma12", 0},
        {L"minus,-30", L"minus", 30},             // no sign
        {L"words,abc", L"words", 0},
        {L"later,x12y34", L"later", 12},
        {L"two,3,4", L"two", 3},
        {L",500", L"", 500},
        {L"huge,99999999999999999999", L"huge", 2147483647}, // held at the largest LONG
        {L"max,2147483647", L"max", 2147483647},
    };
    std::vector<std::wstring> values;
    for (const Case& c : cases)
        values.push_back(c.value);
    const std::wstring kind = UniqueFolderName(L"RosterlyParse");
    CLevelFile file(kind, L"GameLevel.ini", LevelFileText(values));

    // Mode 2 never turns to the work folder, so this test needs no lock on it.
    ASSERT_TRUE(m_Parser->LoadGameLevelItem(L"k", kind.c_str(), 2));
    std::vector<tagLevelItem> held = Held(m_Parser.GetInterface());
    // Fatal, because the loop pairs cases and held levels by index and would read past the end if
    // a value had been dropped.
    ASSERT_EQ(std::size(cases), held.size());
    for (size_t i = 0; i < held.size(); ++i)
    {
        SCOPED_TRACE(Narrow(cases[i].value));
        EXPECT_STREQ(cases[i].name, held[i].szLevelName);
        EXPECT_EQ(cases[i].minimum, held[i].lLevelScore);
    }
}

// The lookups of the built-in table, of nothing held, and of a table given
// out of order, in one table.
TEST_F(LevelParser, ScoresNameTheirLevels)
{
    enum Source
    {
        BuiltIn,
        Nothing,
        Unsorted, // {100 "甲", 50 "乙", 300 "丙"} as the channel may give it
    };
    struct Case
    {
        Source source;
        SCORE score;
        LPCWSTR name;
        WORD number;
    };
    // A minimum is inclusive: 99999999 is still level 9 and 100000000 is level 10. Scores below
    // the first minimum get the first level. The largest 64-bit score guards against narrowing,
    // since its low 32 bits read as -1 and would give the lowest level. With nothing held, names
    // and numbers follow separate steps: 150 and 1000 differ in name, yet both are number 0.
    const Case cases[] = {
        {BuiltIn, 15000, L"临时工", 1},
        {BuiltIn, 50, L"待业", 0},
        {BuiltIn, 2000000000, L"首富", 10},
        {BuiltIn, 100, L"待业", 0},
        {BuiltIn, 99999999, L"至尊", 9},
        {BuiltIn, 100000000, L"首富", 10},
        {BuiltIn, -5, L"待业", 0},
        {BuiltIn, 0x7FFFFFFFFFFFFFFFLL, L"首富", 10},
        {Nothing, 150, L"待业", 0},
        {Nothing, 1000, L"正式工", 0},
        {Nothing, 50, L"待业", 0},
        {Nothing, -1000, L"待业", 0},
        {Nothing, 10000, L"主管", 1},
        {Nothing, 12800000, L"无敌", 6},
        {Nothing, 500000000, L"巨富", 10},
        {Nothing, 0x7FFFFFFFFFFFFFFFLL, L"巨富", 10},
        {Unsorted, 75, L"乙", 1},   // scanned from the last level down
        {Unsorted, 10, L"甲", 0},   // none qualifies: the first level
        {Unsorted, 300, L"丙", 2},
        {Unsorted, 299, L"乙", 1},
    };
    // The order given is the order kept. Scanning from the end, 299 fails 300, passes 50 and stops
    // at index 1, although the level at index 0 has the higher minimum of 100.
    const tagLevelItem unsorted[] = {Level(100, L"甲"), Level(50, L"乙"), Level(300, L"丙")};

    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "source " << c.source << " score " << c.score);
        CWorkFolderLevelLock lock;
        auto parser = NewParser();
        if (c.source == BuiltIn)
        {
            // The folder does not exist, so mode 1 falls through to the built-in table, provided
            // the work folder has no gold file at that moment; the lock is therefore taken first.
            ASSERT_TRUE((*parser)->LoadGameLevelItem(L"k", L"NoSuchFolderForLevels", 1));
        }
        else if (c.source == Unsorted)
        {
            ASSERT_TRUE((*parser)->SetGameLevelItem(unsorted, 3));
        }
        EXPECT_STREQ(c.name, (*parser)->GetLevelDescribe(c.score));
        EXPECT_EQ(c.number, (*parser)->GetLevelNum(c.score));
    }
}

TEST_F(LevelParser, TheItemFormsUseTheUsersScore)
{
    CClientUserItemHelper item;
    ASSERT_TRUE(item.LoadComponent());
    // The same score as in the first row of the table above, so the name and the number must match
    // that row.
    item->GetUserInfo()->UserScore.lUserScore = 15000;
    CWorkFolderLevelLock lock;
    ASSERT_TRUE(m_Parser->LoadGameLevelItem(L"k", L"NoSuchFolderForLevels", 1));
    EXPECT_STREQ(L"临时工", m_Parser->GetLevelDescribe(item.GetInterface()));
    EXPECT_EQ(1, m_Parser->GetLevelNum(item.GetInterface()));
    // A missing item gets the name of the first level, as a very low score would.
    EXPECT_STREQ(L"待业", m_Parser->GetLevelDescribe(static_cast<IClientUserItem*>(nullptr)));
}

// The frame fills its parser from the lobby's channel message.
TEST_F(LevelParser, LevelsGivenByTheChannelAreHeldOnceWithNamesCutTo15)
{
    tagLevelItem items[2] = {Level(0, L"新手"), Level(1000, L"")};
    for (WCHAR& c : items[1].szLevelName)
        c = L'L'; // full to its last slot, no terminator
    // Refused input does not use up the one chance to fill the parser: the valid call that follows
    // still succeeds.
    EXPECT_FALSE(m_Parser->SetGameLevelItem(items, 0));
    EXPECT_FALSE(m_Parser->SetGameLevelItem(nullptr, 2));
    ASSERT_TRUE(m_Parser->SetGameLevelItem(items, 2));
    // Once filled, the parser refuses both ways of filling it, whichever was used first.
    EXPECT_FALSE(m_Parser->SetGameLevelItem(items, 1));
    EXPECT_FALSE(m_Parser->LoadGameLevelItem(L"k", L"NoSuchFolderForLevels", 1));

    std::vector<tagLevelItem> held = Held(m_Parser.GetInterface());
    ASSERT_EQ(2u, held.size());
    EXPECT_STREQ(L"新手", held[0].szLevelName);
    // The sixteenth slot has to become the terminator, so 15 of the 16 letters remain.
    EXPECT_EQ(std::wstring(15, L'L'), held[1].szLevelName);
    EXPECT_EQ(1000, held[1].lLevelScore);
}

TEST_F(LevelParser, CopyingOutNeedsRoomForEveryLevel)
{
    CWorkFolderLevelLock lock;
    ASSERT_TRUE(m_Parser->LoadGameLevelItem(L"k", L"NoSuchFolderForLevels", 1));
    tagLevelItem items[11];
    // A pattern no level would have, so that even a partial copy would be seen.
    std::memset(items, 0x5A, sizeof(items));
    // Room for ten of eleven levels yields none. The caller gets 0 and not a shortened table, so 0
    // can mean too little room as well as nothing held.
    EXPECT_EQ(0, m_Parser->GetGameLevelItem(items, 10));
    EXPECT_EQ(0x5A5A5A5A, items[0].lLevelScore) << "nothing copied";
    EXPECT_EQ(11, m_Parser->GetGameLevelItem(items, 11));
    EXPECT_EQ(100, items[0].lLevelScore);
    EXPECT_STREQ(L"首富", items[10].szLevelName);
    EXPECT_EQ(0, m_Parser->GetGameLevelItem(nullptr, 64));
}

TEST_F(LevelParser, TheKindNameKeeps31Characters)
{
    EXPECT_STREQ(L"", m_Parser->GetKindName());
    std::wstring longName(40, L'K');
    m_Parser->SetKindName(longName.c_str());
    EXPECT_EQ(std::wstring(31, L'K'), m_Parser->GetKindName());
    m_Parser->SetKindName(nullptr);
    // Null is ignored and does not clear the name.
    EXPECT_EQ(std::wstring(31, L'K'), m_Parser->GetKindName());
    // A short name after a long one must end where it should, with none of the earlier letters
    // behind it.
    m_Parser->SetKindName(L"斗地主");
    EXPECT_STREQ(L"斗地主", m_Parser->GetKindName());
}

// Files that are not level files: no levels, no crash.
TEST_F(LevelParser, BrokenFilesHoldNothing)
{
    struct Case
    {
        const char* what;
        std::wstring content;
    };
    // A value of blanks counts as empty, so it ends the list at key 0 just as a missing key does,
    // and the valid level under key 1 is not reached. The binary row gives its length explicitly
    // because a plain literal would end at the embedded zero.
    const Case cases[] = {
        {"empty file", L""},
        {"other section", L"[Levels]\r\nLevelItem0=a,1\r\n"},
        {"keys not from 0", L"[LevelDescribe]\r\nLevelItem1=a,1\r\n"},
        {"blank value", L"[LevelDescribe]\r\nLevelItem0=   \r\nLevelItem1=a,1\r\n"},
        {"no section header", L"LevelItem0=a,1\r\n"},
        {"binary", std::wstring(L"\x0001\xFFFF\xD800[\x0000]=", 8)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::wstring kind = UniqueFolderName(L"RosterlyBroken");
        CLevelFile file(kind, L"GameLevel.ini", c.content);
        auto parser = NewParser();
        // Mode 2 is used because it has no built-in table to fall back on; mode 1 would succeed
        // and hide that the file gave nothing.
        EXPECT_FALSE((*parser)->LoadGameLevelItem(L"k", kind.c_str(), 2));
        EXPECT_TRUE(Held(parser->GetInterface()).empty());
        // With nothing held the fallback names answer.
        EXPECT_STREQ(L"正式工", (*parser)->GetLevelDescribe(SCORE(1000)));
    }

    // A folder where the file should be.
    const std::wstring kind = UniqueFolderName(L"RosterlyDirAsFile");
    std::wstring dir = WorkDirectory() + L"\\" + kind;
    CreateDirectoryW(dir.c_str(), nullptr);
    // The name of the level file is taken by a directory, so the path exists but cannot be read as
    // a file.
    CreateDirectoryW((dir + L"\\GameLevel.ini").c_str(), nullptr);
    EXPECT_FALSE(m_Parser->LoadGameLevelItem(L"k", kind.c_str(), 2));
    // The inner directory goes first, since RemoveDirectoryW only removes an empty one.
    RemoveDirectoryW((dir + L"\\GameLevel.ini").c_str());
    RemoveDirectoryW(dir.c_str());

    // A folder name longer than any path.
    std::wstring endless(2000, L'f');
    EXPECT_FALSE(m_Parser->LoadGameLevelItem(L"k", endless.c_str(), 2));
}
