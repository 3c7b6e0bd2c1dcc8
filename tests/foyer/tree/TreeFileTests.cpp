/*
 * Checks the two files the game tree takes rows from: the binary list of recently played kinds and
 * the INI file of link rows. Both are read when the tree is created, and the recent list is
 * written back when it is destroyed. So each test puts its file in place while no tree exists,
 * recreates the tree and compares what it holds and shows. The store feeds categories, kinds,
 * nodes and rooms to the tree, and it can be replaced separately to play a fresh start.
 */
#include <windows.h>
#include <commctrl.h>

#include "TreeTestSupport.h"

#include <string>
#include <vector>

using namespace TreeSupport;

// ---- ConstantlyPlayGame.dcw

TEST_F(TreeTest, TheRecentlyPlayedFileIsReadInItsOrderSkippingWhatIsNoId)
{
    // Ids 1 to 100 as 200 bytes, low byte first; only 1 to 64 may come back.
    std::vector<BYTE> big;
    for (WORD w = 1; w <= 100; ++w)
    {
        big.push_back(LOBYTE(w));
        big.push_back(HIBYTE(w));
    }
    std::vector<WORD> first64;
    for (WORD w = 1; w <= 64; ++w)
        first64.push_back(w);

    // The file is a bare run of two-byte ids. {0, 0, 7, 0, 0, 0} holds the words 0, 7, 0 and gives
    // just 7; in {9, 0, 1} the last byte has no partner and is dropped. A repeated id keeps its
    // first place, so 4, 4, 3 becomes 4, 3.
    const struct
    {
        const char* pszCase;
        std::vector<BYTE> file;
        std::vector<WORD> kinds;
    } cases[] = {
        {"empty", {}, {}},
        {"one id", {5, 0}, {5}},
        {"zeros skipped", {0, 0, 7, 0, 0, 0}, {7}},
        {"little-endian", {0x34, 0x12, 0x01, 0x00}, {0x1234, 1}},
        {"odd last byte", {9, 0, 1}, {9}},
        {"an id twice", {4, 0, 4, 0, 3, 0}, {4, 3}},
        {"64 ids at most", big, first64},
    };
    for (const auto& test : cases)
    {
        // The tree writes its own list when destroyed: the file goes in after.
        DestroyTree();
        WriteWorkFile(CGameListTree::kRecentFileName, test.file);
        RecreateTree();
        EXPECT_EQ(Tree().GetRecentKinds(), test.kinds) << test.pszCase;
    }
}

TEST_F(TreeTest, EnteringFourGamesKeepsTheThreeMostRecentForTheNextStart)
{
    ASSERT_TRUE(Add(Category(1, 1, L"牌类游戏")));
    const WORD kKinds[] = {201, 202, 203, 204};
    const LPCWSTR kNames[] = {L"升级", L"斗地主", L"跑得快", L"双扣"};
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(Add(Kind(1, kKinds[i], static_cast<WORD>(i), kNames[i])));
    // The second game has rooms, one under a node: they are copied under its recent row.
    ASSERT_TRUE(Add(Server(202, 0, 2001, 1, L"新手房", 5, 10)));
    // Sort id 2 puts the node after the room with sort id 1.
    ASSERT_TRUE(Add(Node(202, 20, 2, L"高手区")));
    ASSERT_TRUE(Add(Server(202, 20, 2002, 1, L"高手房", 6, 10)));

    // Each entry goes to the front: after three games the list is 203, 202, 201, and 204 then
    // pushes 201 out.
    for (WORD wKindID : kKinds)
        Tree().UpdateRecentGame(wKindID, m_pStore->FindKind(wKindID));
    // Entering the newest again changes nothing.
    Tree().UpdateRecentGame(204, m_pStore->FindKind(204));

    EXPECT_EQ(Tree().GetRecentKinds(), (std::vector<WORD>{204, 203, 202}));
    const std::wstring kSuffix = L" （双击下载）";
    EXPECT_EQ(ChildTexts(Tree().GetRecentItem()),
              (std::vector<std::wstring>{L"双扣" + kSuffix, L"跑得快" + kSuffix, L"斗地主" + kSuffix}));
    EXPECT_TRUE(IsExpanded(Tree().GetRecentItem()));
    // Slot 2 holds a kind's row under the recently played root. It must be null again once the
    // kind drops out, or it would name a deleted row.
    EXPECT_EQ(m_pStore->FindKind(201)->m_hTreeItem[2], nullptr);
    const HTREEITEM hRecent202 = m_pStore->FindKind(202)->m_hTreeItem[2];
    EXPECT_EQ(ChildTexts(hRecent202), (std::vector<std::wstring>{L"新手房 [ 5 ]", L"高手区"}));
    EXPECT_EQ(ChildTexts(ChildNamed(hRecent202, L"高手区")), std::vector<std::wstring>{L"高手房 [ 6 ]"});

    DestroyTree();
    // Newest first, in the same low-byte-first form that is read at the start.
    EXPECT_EQ(ReadWorkFile(CGameListTree::kRecentFileName), (std::vector<BYTE>{204, 0, 203, 0, 202, 0}));

    // The next start: the rows come as the kinds arrive, in the remembered order.
    m_pStore.reset();
    // The tree is already destroyed here, so no row still points at an entry of the old store.
    m_pStore = std::make_unique<CGameListStore>();
    RecreateTree();
    // The ids are known before any kind has arrived; the rows have to wait for the entries.
    EXPECT_EQ(Tree().GetRecentKinds(), (std::vector<WORD>{204, 203, 202}));
    ASSERT_TRUE(Add(Category(1, 1, L"牌类游戏")));
    // The kinds arrive as 201 to 204, the reverse of the remembered order, so rows merely appended
    // would show up wrong below.
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(Add(Kind(1, kKinds[i], static_cast<WORD>(i), kNames[i])));
    EXPECT_EQ(ChildTexts(Tree().GetRecentItem()),
              (std::vector<std::wstring>{L"双扣" + kSuffix, L"跑得快" + kSuffix, L"斗地主" + kSuffix}));
}

TEST_F(TreeTest, ARecentlyPlayedFileThatCannotBeWrittenIsLeftAlone)
{
    Tree().UpdateRecentGame(7, nullptr);
    // A folder in the file's place.
    ASSERT_TRUE(::CreateDirectoryW(WorkPath(CGameListTree::kRecentFileName).c_str(), nullptr));
    // Destroying the tree triggers the write, which finds a folder under the file's name.
    DestroyTree();
    const DWORD dwAttributes = ::GetFileAttributesW(WorkPath(CGameListTree::kRecentFileName).c_str());
    EXPECT_NE(dwAttributes & FILE_ATTRIBUTE_DIRECTORY, 0u);
    RemoveWorkFile(CGameListTree::kRecentFileName);
}

// ---- Collocate.INI

TEST_F(TreeTest, LinkRowsComeFromTheCollocateFileUpToTheFirstSectionWithoutName)
{
    // Links hang under the root named in [Assistant]; without that name [Assistant1] yields
    // nothing. Numbered sections are read from 1 upwards, so with [Assistant3] absent,
    // [Assistant4] is never reached.
    const struct
    {
        const char* pszCase;
        const wchar_t* pszFile;   // null: no file
        const wchar_t* pszRoot;   // null: no link root
        std::vector<std::wstring> links;
    } cases[] = {
        {"no file", nullptr, nullptr, {}},
        {"no root name", L"[Assistant1]\r\nAssistantName=充值\r\n", nullptr, {}},
        {"root alone", L"[Assistant]\r\nAssistantName=游戏助手\r\n", L"游戏助手", {}},
        {"rows until a gap",
         L"[Assistant]\r\nAssistantName=游戏助手\r\n[Assistant1]\r\nAssistantName=充值\r\nAssistantLink=http://a/\r\n"
         L"[Assistant2]\r\nAssistantName=客服\r\n[Assistant4]\r\nAssistantName=论坛\r\n",
         L"游戏助手",
         {L"充值", L"客服"}},
    };
    for (const auto& test : cases)
    {
        DestroyTree();
        // Clears the previous case's file, so that a null pszFile really means no file.
        RemoveCollocate();
        if (test.pszFile != nullptr)
            WriteCollocate(test.pszFile);
        RecreateTree();
        const HTREEITEM hRoot = Tree().GetAssistantItem();
        if (test.pszRoot == nullptr)
        {
            EXPECT_EQ(hRoot, nullptr) << test.pszCase;
            EXPECT_EQ(Children(TVI_ROOT).size(), 1u) << test.pszCase;
            continue;
        }
        ASSERT_NE(hRoot, nullptr) << test.pszCase;
        EXPECT_EQ(Text(hRoot), test.pszRoot) << test.pszCase;
        EXPECT_EQ(Image(hRoot), CGameListTree::IMAGE_LINK_ROOT);
        // The link root has no entry behind it, so code that asks a row for its entry must expect
        // null.
        EXPECT_EQ(Tree().GetItemEntry(hRoot), nullptr);
        EXPECT_NE(Tree().GetItemState(hRoot, TVIS_BOLD), 0u);
        EXPECT_EQ(ChildTexts(hRoot), test.links) << test.pszCase;
        DWORD n = 0;
        for (HTREEITEM hLink : Children(hRoot))
        {
            auto* pLink = static_cast<CGameLinkEntry*>(Tree().GetItemEntry(hLink));
            ASSERT_NE(pLink, nullptr);
            // The cast above is unchecked; the genre confirms that the entry is a link.
            EXPECT_EQ(pLink->m_cbItemGenre, ItemGenre_Link);
            // Link ids count from 1 in row order: 充值 has 1, 客服 has 2.
            EXPECT_EQ(pLink->GetLinkID(), ++n);
            EXPECT_EQ(Image(hLink), CGameListTree::IMAGE_LINK);
        }
    }

    // The link root stays last when categories arrive.
    ASSERT_TRUE(Add(Category(1, 60000, L"牌类游戏")));
    // The tree of the last case is still up, with its link root. Even a category with sort id
    // 60000 has to go in before it.
    EXPECT_EQ(Children(TVI_ROOT).back(), Tree().GetAssistantItem());
}
