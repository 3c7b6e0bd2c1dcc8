// The user tip and the user card as real windows: what they write for a user, their sizes,
// their frames and face, the anonymous user of an anti-cheat room, and the tip over a
// seated user of a real table grid.
#include <winsock2.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GridTestSupport.h"
#include "lobby/room/DlgUserInfoCard.h"
#include "lobby/room/DlgUserTip.h"
#include "tests/support/Capture.h"

namespace {

using KivTest::CFakeUserItem;

// Level names by score, as the room's level parser would give them.
class CLevelNames final : public IGameLevelParser
{
public:
    // Nothing to free: the parser is a plain member of each fixture and goes with it.
    void Release() override {}
    void* QueryInterface(REFGUID guid, DWORD version) override
    {
        // Answers for its own interface and for the base IUnknownEx; a guid or version that
        // InterfaceMatches turns down gets null.
        if (InterfaceMatches(guid, version, IID_IGameLevelParser) || InterfaceMatches(guid, version, IID_IUnknownEx))
            return static_cast<IGameLevelParser*>(this);
        return nullptr;
    }
    LPCWSTR GetKindName() override { return L""; }
    void SetKindName(LPCWSTR) override {}
    LPCWSTR GetLevelDescribe(IClientUserItem* item) override
    {
        // Goes through the score overload, so a user's rank name follows lUserScore: the 123456
        // set by Fill gives the upper name, the 0 of an anonymous user the lower one. A null user
        // gets an empty text instead of a dereference.
        return item != nullptr ? GetLevelDescribe(item->GetUserScore()) : L"";
    }
    LPCWSTR GetLevelDescribe(SCORE score) override { return score >= 1000 ? L"高手" : L"新手"; }
    WORD GetLevelNum(IClientUserItem*) override { return 1; }
    WORD GetLevelNum(SCORE) override { return 1; }
    WORD GetGameLevelItem(tagLevelItem*, WORD) override { return 0; }
    bool SetGameLevelItem(const tagLevelItem*, WORD) override { return false; }
    bool LoadGameLevelItem(LPCWSTR, LPCWSTR, WORD) override { return false; }
};

// A user with a distinct value in every field the tip and the card write.
CFakeUserItem& Fill(CFakeUserItem& user)
{
    // Win, lost, draw and flee counts differ from one another, so a line that reads the wrong
    // count fails its text comparison.
    tagUserScore& s = user.m_Data.UserScore;
    s.lUserScore = 123456;
    s.lUserPoints = 789;
    s.dwWinCount = 11;
    s.dwLostCount = 22;
    s.dwDrawCount = 33;
    s.dwFleeCount = 4;
    // Entries 0 and 3 are the ones the tests read back, as the win rate and the flee rate: 15.5 is
    // written "15.50%" and 5.25 is written "5.25%".
    user.m_fRate[0] = 15.5f;
    user.m_fRate[3] = 5.25f;
    user.m_Data.wFaceID = 3;
    ::lstrcpynW(user.m_Data.szUnderWrite, L"一路向前", 32);
    // Hands the same object back so that a call can be chained on it, as in Fill(gold).Member(2).
    return user;
}

// The user as an anti-cheat room stores another user: the name "游戏玩家", orders and
// seat kept, everything else zero.
CFakeUserItem Anonymous(const CFakeUserItem& real)
{
    // The user id is carried over as well. That does not put it on the card: the card's ID line
    // comes from dwGameID, which is zeroed next, so it reads 0 although the user id is still 7.
    CFakeUserItem user(real.m_Data.dwUserID, L"游戏玩家");
    user.m_Data.dwGameID = 0;
    user.m_Data.wTableID = real.m_Data.wTableID;
    user.m_Data.wChairID = real.m_Data.wChairID;
    // The status has to stay, because the card's state line is made from the table and the status
    // together.
    user.m_Data.cbUserStatus = real.m_Data.cbUserStatus;
    user.m_Data.cbMemberOrder = real.m_Data.cbMemberOrder;
    return user;
}

// Runs the tip's line builder without a window and keeps the texts in order, so one vector
// comparison covers count, order and wording.
std::vector<std::wstring> TipTexts(IClientUserItem* pUser, IGameLevelParser* pLevel, IUserOrderParser* pOrder)
{
    // Sized by the builder's own maximum; the returned count says how many entries were filled,
    // and the rest are not looked at. A null user gives a count of 0 and so an empty vector.
    CDlgUserTip::tagTipLine lines[CDlgUserTip::kMaxLines];
    const int n = CDlgUserTip::BuildTipLines(pUser, pLevel, pOrder, lines);
    std::vector<std::wstring> texts;
    for (int i = 0; i < n; ++i)
        texts.emplace_back(lines[i].szText);
    return texts;
}

// The card's counterpart of TipTexts: same fixed array, same use of the returned count. It needs
// no order parser, since the card has no member line.
std::vector<std::wstring> CardTexts(IClientUserItem* pUser, IGameLevelParser* pLevel)
{
    CDlgUserInfoCard::tagCardText texts[CDlgUserInfoCard::kMaxTexts];
    const int n = CDlgUserInfoCard::BuildCardTexts(pUser, pLevel, 0, 0, texts);
    std::vector<std::wstring> result;
    for (int i = 0; i < n; ++i)
        result.emplace_back(texts[i].szText);
    return result;
}

// Pixels of a band of a capture that are close to a colour.
int CountNear(const KivTest::CCapture& shot, const RECT& rc, COLORREF cr, int nTolerance = 40)
{
    int n = 0;
    // The band is clipped to the capture at the right and bottom, so a rectangle may reach past
    // those edges. Left and top are used as given and must not be negative.
    for (int y = rc.top; y < rc.bottom && y < shot.m_nHeight; ++y)
        for (int x = rc.left; x < rc.right && x < shot.m_nWidth; ++x)
        {
            const COLORREF c = KivTest::PixelOf(shot, x, y);
            // Each channel has to be within the tolerance by itself. For RGB(200, 0, 0) and 50,
            // red from 150 to 250 passes with green and blue up to 50; black fails on red and
            // white fails on green.
            if (std::abs(GetRValue(c) - GetRValue(cr)) <= nTolerance &&
                std::abs(GetGValue(c) - GetGValue(cr)) <= nTolerance &&
                std::abs(GetBValue(c) - GetBValue(cr)) <= nTolerance)
                ++n;
        }
    return n;
}

// Pixels of a band that stand out from its background: the anti-aliased text.
int CountInk(const KivTest::CCapture& shot, const RECT& rc, COLORREF crBack)
{
    int n = 0;
    for (int y = rc.top; y < rc.bottom && y < shot.m_nHeight; ++y)
        for (int x = rc.left; x < rc.right && x < shot.m_nWidth; ++x)
        {
            const COLORREF c = KivTest::PixelOf(shot, x, y);
            // Adds up the three channel differences, so faint smoothing at a glyph's edge does not
            // count. On white, a grey of 200 differs by 3 * 55 = 165 and is ink; a grey of 206
            // differs by 147 and is not.
            n += std::abs(GetRValue(c) - GetRValue(crBack)) + std::abs(GetGValue(c) - GetGValue(crBack)) +
                             std::abs(GetBValue(c) - GetBValue(crBack)) > 150
                     ? 1
                     : 0;
        }
    return n;
}

// The outer size, borders included, not the client area. The card's expected size therefore adds
// the skin's borders to its client size.
CSize WindowSize(HWND hWnd)
{
    RECT rc{};
    ::GetWindowRect(hWnd, &rc);
    return CSize(rc.right - rc.left, rc.bottom - rc.top);
}

// The tip painted into a bitmap of its own size: what its window shows before the alpha.
KivTest::CCapture PaintTip(CDlgUserTip& tip)
{
    // The bitmap follows the window's current size, so the tip must already have been shown for
    // the user whose size is wanted.
    const CSize size = WindowSize(tip.m_hWnd);
    HDC hScreen = ::GetDC(nullptr);
    HDC hMem = ::CreateCompatibleDC(hScreen);
    // Made from the screen DC on purpose: a new memory DC holds a monochrome bitmap, and a bitmap
    // compatible with it would lose the red and the grey levels the tests count.
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, size.cx, size.cy);
    HGDIOBJ hOld = ::SelectObject(hMem, hBitmap);
    tip.DrawUserTip(CDC::FromHandle(hMem), size.cx, size.cy);
    // Taken while the bitmap is still selected. Afterwards the old object goes back first, because
    // GDI does not delete a bitmap that is selected into a DC.
    KivTest::CCapture shot = KivTest::CaptureDC(hMem, size.cx, size.cy);
    ::SelectObject(hMem, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hMem);
    ::ReleaseDC(nullptr, hScreen);
    return shot;
}

// Each test gets a fresh host window and makes the tip or the card it needs through MakeTip and
// MakeCard; the fixture owns both and destroys them before the host.
class UserTipAndCard : public KivTest::WindowTest
{
protected:
    void SetUp() override
    {
        KivTest::WindowTest::SetUp();
        // A failed ASSERT here leaves SetUp and skips the test body, but TearDown still runs. That
        // is why TearDown has to cope with a host that has no window.
        ASSERT_NE(GridTest::FaceControl(), nullptr) << "Facet.dll of the build";
        ASSERT_TRUE(m_Host.CreateHost(40, 40, 500, 400));
    }
    void TearDown() override
    {
        // The tip and the card go before the host: destroying a window also destroys its child and
        // owned windows, which would take their handles away while the objects still exist.
        m_pTip.reset();
        m_pCard.reset();
        if (m_Host.m_hWnd != nullptr)
            m_Host.DestroyWindow();
        KivTest::WindowTest::TearDown();
    }

    CDlgUserTip* MakeTip()
    {
        // The new tip is created before reset deletes an earlier one. The pointer handed out
        // belongs to m_pTip and stays valid until the next MakeTip or TearDown; it is null when
        // creation failed, so tests check it.
        m_pTip.reset(CDlgUserTip::CreateTip(&m_Host, &m_Levels));
        return m_pTip.get();
    }
    CDlgUserInfoCard* MakeCard()
    {
        m_pCard = std::make_unique<CDlgUserInfoCard>();
        // The level parser is set before the window is created, and m_Levels is declared ahead of
        // m_pCard, so it outlives the card that refers to it.
        m_pCard->SetGameLevelParser(&m_Levels);
        return m_pCard->CreateUserCard(&m_Host) ? m_pCard.get() : nullptr;
    }

    KivTest::CHostWnd m_Host;
    CLevelNames m_Levels;
    std::unique_ptr<CDlgUserTip> m_pTip;
    std::unique_ptr<CDlgUserInfoCard> m_pCard;
};

TEST(UserTipText, AmountsByTheirSize)
{
    // The steps sit at 10000 and 100000000, and the division drops the remainder: 99999999 becomes
    // 9999 of the smaller unit, 1234567890 becomes 12 of the larger. Negative amounts keep their
    // plain digits whatever their size, as -20000 does.
    const struct { SCORE lAmount; const wchar_t* pszText; } cases[] = {
        {0, L"0"}, {9999, L"9999"}, {10000, L"1万"}, {99999999, L"9999万"}, {100000000, L"1亿"},
        {1234567890, L"12亿"}, {-5, L"-5"}, {-20000, L"-20000"},
    };
    for (const auto& c : cases)
    {
        WCHAR szText[24];
        CDlgUserTip::FormatAmount(c.lAmount, szText, ARRAYSIZE(szText));
        EXPECT_STREQ(szText, c.pszText) << c.lAmount;
    }
}

TEST(UserCardText, StateLineByTableAndStatus)
{
    // Without a table only the offline state is told apart; a playing status there still reads as
    // free. With a table the text is the table number plus a word for the status, and US_FREE adds
    // no word.
    const struct { WORD wTable; BYTE cbStatus; const wchar_t* pszText; } cases[] = {
        {INVALID_TABLE, US_FREE, L"当前状态：空闲"},
        {INVALID_TABLE, US_OFFLINE, L"当前状态：断线中"},
        {INVALID_TABLE, US_PLAYING, L"当前状态：空闲"},
        {0, US_SIT, L"当前状态：第0桌坐下"},       // the stored id, not counted from 1
        {4, US_READY, L"当前状态：第4桌准备"},
        {4, US_PLAYING, L"当前状态：第4桌游戏中"},
        {4, US_LOOKON, L"当前状态：第4桌旁观中"},
        {12, US_OFFLINE, L"当前状态：第12桌断线中"},
        {12, US_FREE, L"当前状态：第12桌"},
    };
    for (const auto& c : cases)
    {
        CFakeUserItem user(1, L"u");
        user.m_Data.wTableID = c.wTable;
        user.m_Data.cbUserStatus = c.cbStatus;
        WCHAR szText[64];
        CDlgUserInfoCard::FormatUserState(&user, szText, ARRAYSIZE(szText));
        // The cast makes a failure print the status as a number; a BYTE would be streamed as a
        // character.
        EXPECT_STREQ(szText, c.pszText) << c.wTable << "/" << int(c.cbStatus);
    }
}

TEST_F(UserTipAndCard, TipListsTheUserWithTheRankNameOfItsOwnParser)
{
    CDlgUserTip* pTip = MakeTip();
    ASSERT_NE(pTip, nullptr);
    IUserOrderParser* pOrder = pTip->GetUserOrderParser();
    ASSERT_NE(pOrder, nullptr);
    // One name, for order 2. The gold user has that order, while the second user's order 5 finds
    // no entry and falls back to the ordinary player's name.
    const tagMemberItem names[] = {{2, L"黄金会员"}};
    pOrder->SetMemberParser(names, 1);

    CFakeUserItem gold(7, L"小明");
    Fill(gold).Member(2);
    const std::vector<std::wstring> expected = {
        L"用户名：小明", L"会  员：黄金会员", L"元宝：123456", L"积  分：789", L"级  别：高手",
        L"    输：22", L"    赢：11", L"    和：33", L"    逃：4", L"胜  率：15.50%", L"逃跑率：5.25%",
    };
    // Compares against the tip's own order parser, the one that was just given the name, so the
    // member line also proves that the name reached it.
    EXPECT_EQ(TipTexts(&gold, &m_Levels, pOrder), expected);

    // An order without a name is an ordinary player; a user without a name too.
    CFakeUserItem plain(8, L"阿强");
    Fill(plain).Member(5);
    // Entry 1 is the member line; the name line comes before it.
    EXPECT_EQ(TipTexts(&plain, &m_Levels, pOrder)[1], L"会  员：普通玩家");
    // A null user gives no lines at all, not a set of captions with blank values.
    EXPECT_TRUE(TipTexts(nullptr, &m_Levels, pOrder).empty());
}

TEST_F(UserTipAndCard, TipIsALayeredChildThatShowsGrowsAndHides)
{
    CDlgUserTip* pTip = MakeTip();
    ASSERT_NE(pTip, nullptr);
    EXPECT_EQ(::GetParent(pTip->m_hWnd), m_Host.m_hWnd);
    const LONG lExStyle = ::GetWindowLongW(pTip->m_hWnd, GWL_EXSTYLE);
    // Masked so that other extended styles the window may carry do not matter; both of these bits
    // must be set.
    EXPECT_EQ(lExStyle & (WS_EX_LAYERED | WS_EX_TRANSPARENT), WS_EX_LAYERED | WS_EX_TRANSPARENT);
    EXPECT_FALSE(::IsWindowVisible(pTip->m_hWnd));
    // The small size is there from creation, before any user has been shown.
    EXPECT_EQ(WindowSize(pTip->m_hWnd), CSize(145, 225));

    CFakeUserItem user(7, L"小明");
    Fill(user);
    pTip->ShowUserInfo(&user);
    EXPECT_TRUE(::IsWindowVisible(pTip->m_hWnd));
    EXPECT_EQ(pTip->GetUserItem(), &user);

    // White, with black text on the first line's band and none below the last line.
    KivTest::CCapture shot = PaintTip(*pTip);
    // Two pixels in from the corner lies outside the text, which starts 8 pixels in, so this reads
    // the bare background.
    EXPECT_EQ(KivTest::PixelOf(shot, 2, 2), RGB(255, 255, 255));
    EXPECT_GT(CountInk(shot, RECT{8, 8, 140, 24}, RGB(255, 255, 255)), 20);
    EXPECT_EQ(CountInk(shot, RECT{0, 8 + 20 * 11, 145, 225}, RGB(255, 255, 255)), 0);

    // The appointment lines: a larger tip, red text below the eleventh line.
    user.m_Data.UserMatchSetting = tagUserMatchSetting{1, 60, 10000, 200000000};
    // The same user is shown again; the tip reads the changed setting from the object and grows
    // for three more lines.
    pTip->ShowUserInfo(&user);
    EXPECT_EQ(WindowSize(pTip->m_hWnd), CSize(155, 285));
    const std::vector<std::wstring> texts = TipTexts(&user, &m_Levels, pTip->GetUserOrderParser());
    // An ASSERT, because the three index accesses that follow would run past a shorter vector.
    ASSERT_EQ(texts.size(), 14u);
    EXPECT_EQ(texts[11], L"状  态：约战中……");
    // The limits pass through the amount format: 10000 and 200000000 are shortened to 1 and 2 with
    // their units.
    EXPECT_EQ(texts[12], L"需  求：银子1万--2亿");
    EXPECT_EQ(texts[13], L"胜率大于：60%");
    shot = PaintTip(*pTip);
    // Lines are 20 pixels high from 8 down, so lines twelve to fourteen start at 8 + 220 = 228.
    // The band's end, 288, lies past the tip's height of 285, and CountNear stops at the capture's
    // last row.
    EXPECT_GT(CountNear(shot, RECT{8, 8 + 20 * 11, 150, 8 + 20 * 14}, RGB(200, 0, 0), 50), 20);
    // The other half of the check: the first eleven lines must hold no red, so the colour belongs
    // to the appointment lines alone.
    EXPECT_EQ(CountNear(shot, RECT{8, 8, 150, 8 + 20 * 11}, RGB(200, 0, 0), 50), 0);
    shot.SavePng(KivTest::ScreenshotFolder() + L"\\user_tip_appointment.png");

    // Switched off: back to the small size at the next paint.
    user.m_Data.UserMatchSetting.cbMatchSwitch = 0;
    // RDW_UPDATENOW makes the paint happen before the call returns, so the size can be checked at
    // once. The tip holds a pointer to the user, not a copy: the switched-off flag is seen without
    // another ShowUserInfo.
    pTip->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EXPECT_EQ(WindowSize(pTip->m_hWnd), CSize(145, 225));

    pTip->HideUserTip();
    EXPECT_FALSE(::IsWindowVisible(pTip->m_hWnd));
    // Hiding also drops the user pointer, so the tip no longer refers to the local object when the
    // test ends.
    EXPECT_EQ(pTip->GetUserItem(), nullptr);
}

TEST_F(UserTipAndCard, CardShowsTheUserInItsFrames)
{
    CDlgUserInfoCard* pCard = MakeCard();
    ASSERT_NE(pCard, nullptr);
    EXPECT_FALSE(::IsWindowVisible(pCard->m_hWnd));
    WCHAR szCaption[64] = {};
    ::GetWindowTextW(pCard->m_hWnd, szCaption, 64);
    EXPECT_STREQ(szCaption, L"Quenby游戏中心");
    const tagEncircleInfo& frame = CSkinDialog::m_SkinAttribute.m_EncircleInfoFrame;
    // The client area is 316 by 313; the borders come from the loaded skin, so the check holds for
    // a skin with other border widths.
    EXPECT_EQ(WindowSize(pCard->m_hWnd),
              CSize(316 + frame.nLBorder + frame.nRBorder, 313 + frame.nTBorder + frame.nBBorder));

    CFakeUserItem user(7, 654321, L"小明", L"");
    Fill(user);
    user.m_Data.wTableID = 3;
    user.m_Data.cbUserStatus = US_PLAYING;
    // The record line puts wins before losses, the reverse of the tip's order. With 11 and 22 a
    // mix-up between the two builders would show.
    const std::vector<std::wstring> expected = {
        L"玩家昵称：小明", L"用 户 ID：654321", L"当前状态：第3桌游戏中", L"个性签名：一路向前",
        L"元宝：123456", L"积分：789", L"级别：高手", L"战绩：赢11，输22，和33，逃4",
        L"胜率：15.50%", L"逃跑率：5.25%",
    };
    EXPECT_EQ(CardTexts(&user, &m_Levels), expected);

    // Without a user: the frames and captions, no face.
    pCard->ShowUserInfo(nullptr);
    // Needed because ShowUserInfo with a null user hides the card; the empty card has to be made
    // visible by hand before it can be captured as the baseline.
    pCard->ShowWindow(SW_SHOW);
    KivTest::CCapture empty = KivTest::CaptureWindow(pCard->m_hWnd);
    // Showing a real user also makes the window visible, and the second capture is compared with
    // the empty one pixel by pixel.
    pCard->ShowUserInfo(&user);
    EXPECT_TRUE(::IsWindowVisible(pCard->m_hWnd));
    EXPECT_EQ(pCard->GetUserItem(), &user);
    KivTest::CCapture shot = KivTest::CaptureWindow(pCard->m_hWnd);
    shot.SavePng(KivTest::ScreenshotFolder() + L"\\user_card.png");

    // The capture covers the whole window, so client positions are moved by the left and top
    // borders before a pixel is read.
    const int bx = frame.nLBorder, by = frame.nTBorder;
    const COLORREF crFrame = CDlgUserInfoCard::kFrameColour;
    // The frames' left edges, away from the captions.
    EXPECT_EQ(KivTest::PixelOf(shot, bx + 7, by + 100), crFrame);
    // Ten pixels inside the first edge on the same row: a second frame nested in the outer one.
    // The two checks after it do the same for the lower pair.
    EXPECT_EQ(KivTest::PixelOf(shot, bx + 17, by + 100), crFrame);
    EXPECT_EQ(KivTest::PixelOf(shot, bx + 7, by + 280), crFrame);
    EXPECT_EQ(KivTest::PixelOf(shot, bx + 17, by + 240), crFrame);
    // The face box changed with the user; the name line has black text.
    const RECT rcFace{bx + 32, by + 40, bx + 96, by + 104};
    int nFaceChanged = 0;
    for (int y = rcFace.top; y < rcFace.bottom; ++y)
        for (int x = rcFace.left; x < rcFace.right; ++x)
            nFaceChanged += KivTest::PixelOf(shot, x, y) != KivTest::PixelOf(empty, x, y) ? 1 : 0;
    // A quarter of the 64 by 64 box, 1024 pixels. Not every pixel need change, since parts of a
    // face may match the background.
    EXPECT_GT(nFaceChanged, 64 * 64 / 4);
    const COLORREF crBack = CSkinDialog::m_SkinAttribute.m_crBackGround;
    EXPECT_GT(CountInk(shot, RECT{bx + 126, by + 35, bx + 300, by + 50}, crBack), 20);
    // The same band on the empty card has no ink at all, so what the line above counts is the
    // user's name and not a caption.
    EXPECT_EQ(CountInk(empty, RECT{bx + 126, by + 35, bx + 300, by + 50}, crBack), 0);

    pCard->ShowUserInfo(nullptr);
    EXPECT_FALSE(::IsWindowVisible(pCard->m_hWnd));
}

TEST_F(UserTipAndCard, AnAntiCheatRoomsUserShowsNoNameIdOrScores)
{
    CFakeUserItem real(7, 654321, L"小明", L"");
    Fill(real);
    real.m_Data.wTableID = 0;
    // Table 0 is a real table, so the state line must name it and not treat zero as no table.
    real.m_Data.cbUserStatus = US_SIT;
    CFakeUserItem anonymous = Anonymous(real);

    CDlgUserTip* pTip = MakeTip();
    ASSERT_NE(pTip, nullptr);
    const std::vector<std::wstring> tip = TipTexts(&anonymous, &m_Levels, pTip->GetUserOrderParser());
    const std::vector<std::wstring> expectedTip = {
        L"用户名：游戏玩家", L"会  员：普通玩家", L"元宝：0", L"积  分：0", L"级  别：新手",
        L"    输：0", L"    赢：0", L"    和：0", L"    逃：0", L"胜  率：0.00%", L"逃跑率：0.00%",
    };
    // The zero score also lowers the rank name, since the parser gives the upper one from 1000 on.
    // The real user's rank is thus not shown either.
    EXPECT_EQ(tip, expectedTip);

    const std::vector<std::wstring> card = CardTexts(&anonymous, &m_Levels);
    const std::vector<std::wstring> expectedCard = {
        L"玩家昵称：游戏玩家", L"用 户 ID：0", L"当前状态：第0桌坐下", L"个性签名：",
        L"元宝：0", L"积分：0", L"级别：新手", L"战绩：赢0，输0，和0，逃0", L"胜率：0.00%", L"逃跑率：0.00%",
    };
    EXPECT_EQ(card, expectedCard);
    // Nothing of the real user is drawn either.
    CDlgUserInfoCard* pCard = MakeCard();
    ASSERT_NE(pCard, nullptr);
    pCard->ShowUserInfo(&anonymous);
    KivTest::CCapture shot = KivTest::CaptureWindow(pCard->m_hWnd);
    shot.SavePng(KivTest::ScreenshotFolder() + L"\\user_card_anti_cheat.png");
    // The same card is switched to the real user, so both captures have the same size and layout
    // and differ by content alone.
    pCard->ShowUserInfo(&real);
    KivTest::CCapture realShot = KivTest::CaptureWindow(pCard->m_hWnd);
    const tagEncircleInfo& frame = CSkinDialog::m_SkinAttribute.m_EncircleInfoFrame;
    // The game-record box differs: the real user's numbers are not in the anonymous card.
    int nDiffer = 0;
    // A band 14 pixels high and 234 wide in client positions shifted by the borders. The threshold
    // is low because a few digits change only a small share of it.
    for (int y = frame.nTBorder + 218; y < frame.nTBorder + 232; ++y)
        for (int x = frame.nLBorder + 66; x < frame.nLBorder + 300; ++x)
            nDiffer += KivTest::PixelOf(shot, x, y) != KivTest::PixelOf(realShot, x, y) ? 1 : 0;
    EXPECT_GT(nDiffer, 10);
}

// A grid that keeps the tip it made, with the grid's own way of making it.
class CSeenTipGrid : public CTableGridView
{
public:
    // Null until the grid asks for a tip, which happens at the first hover over a seated user. The
    // test only looks through this pointer and does not delete it.
    ITableUserTip* m_pMadeTip = nullptr;
    int m_nMade = 0;

protected:
    ITableUserTip* CreateUserTip(CWnd* pParentWnd, IGameLevelParser* pIGameLevelParser) override
    {
        ++m_nMade;
        // The base class still makes the tip, so the test sees the window the grid really uses;
        // the override only counts the call and remembers the result.
        m_pMadeTip = CTableGridView::CreateUserTip(pParentWnd, pIGameLevelParser);
        return m_pMadeTip;
    }
};

// Hosts a real grid whose artwork is written to a work folder. Mouse messages are sent straight to
// the grid, and the tip is reached through what CSeenTipGrid recorded.
class UserTipOverGrid : public KivTest::WindowTest
{
protected:
    void SetUp() override
    {
        KivTest::WindowTest::SetUp();
        ASSERT_NE(GridTest::FaceControl(), nullptr) << "Facet.dll of the build";
        GridTest::tagGameArt art;
        art.strIni = GridTest::TwoChairIni();
        // The folder name here and the one passed to ConfigTableGrid must agree, and the files
        // must be written before the grid is configured with them.
        GridTest::WriteGameFolder(m_Work.MakeFolder(L"Grid"), art);
        ASSERT_TRUE(m_Host.CreateHost(40, 40, 500, 400));
        m_pGrid = std::make_unique<CSeenTipGrid>();
        m_pGrid->GetTableArtwork()->SetWorkDirectory(m_Work.Path().c_str());
        ASSERT_TRUE(m_pGrid->CreateTableGrid(&m_Host, 200, &m_Sink));
        // Set before any hover, because the grid hands its parser on when it makes the tip.
        m_pGrid->SetGameLevelParser(&m_Levels);
        m_pGrid->MoveWindow(0, 0, 500, 400);
        ASSERT_TRUE(m_pGrid->ConfigTableGrid(4, 2, 0, 0, 7, L"Grid"));
        m_pGrid->UpdateWindow();
    }
    void TearDown() override
    {
        // The grid goes first, while its parent window, its sink and the level parser still exist.
        m_pGrid.reset();
        if (m_Host.m_hWnd != nullptr)
            m_Host.DestroyWindow();
        KivTest::WindowTest::TearDown();
    }
    void MoveTo(CPoint point)
    {
        // SendMessage returns after the grid has handled the move, so the tests can check the tip
        // on the next line without pumping messages.
        m_pGrid->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y));
    }
    CPoint At(WORD wTable, int x, int y) const
    {
        // Turns a point inside a table's cell into a client point of the grid, with the scroll
        // position taken into account. Moving the layout therefore does not break the tests, as
        // long as the chairs keep their place in the cell.
        return TableGrid::TableCellRect(m_pGrid->GetGridLayout(), wTable, m_pGrid->GetScrollPos()).TopLeft() +
               CPoint(x, y);
    }

    GridTest::CWorkFolder m_Work;
    KivTest::CHostWnd m_Host;
    GridTest::CSinkRecorder m_Sink;
    CLevelNames m_Levels;
    std::unique_ptr<CSeenTipGrid> m_pGrid;
};

TEST_F(UserTipOverGrid, HoverOverASeatedUserShowsTheTipForThatUser)
{
    CFakeUserItem user(7, L"小明");
    Fill(user);
    // Table 1, chair 1. In that cell the point (170, 40) lies on this chair and (30, 40) on the
    // empty one.
    ASSERT_TRUE(m_pGrid->SetClientUserItem(1, 1, &user));
    // An empty chair makes no tip.
    MoveTo(At(1, 30, 40));
    EXPECT_EQ(m_pGrid->m_nMade, 0);

    MoveTo(At(1, 170, 40));
    // The tip is made on demand: still none after the empty chair, exactly one now. An ASSERT,
    // because the lines below use the recorded pointer.
    ASSERT_EQ(m_pGrid->m_nMade, 1);
    auto* pTip = dynamic_cast<CDlgUserTip*>(m_pGrid->m_pMadeTip);
    ASSERT_NE(pTip, nullptr);
    EXPECT_EQ(::GetParent(pTip->m_hWnd), m_pGrid->m_hWnd);
    EXPECT_TRUE(::IsWindowVisible(pTip->m_hWnd));
    EXPECT_EQ(pTip->GetUserItem(), &user);
    // Near the cursor, inside the grid.
    RECT rcTip{}, rcGrid{};
    ::GetWindowRect(pTip->m_hWnd, &rcTip);
    ::GetWindowRect(m_pGrid->m_hWnd, &rcGrid);
    // The hovered point again, turned from grid client to screen coordinates to match what
    // GetWindowRect returns.
    CPoint ptCursor = At(1, 170, 40);
    m_pGrid->ClientToScreen(&ptCursor);
    // The tip may open on either side of the cursor, so its left edge may be one tip width away,
    // 145, plus 20 pixels of room; the next line does the same with the height of 225.
    EXPECT_LE(std::abs(rcTip.left - ptCursor.x), 145 + 20);
    EXPECT_LE(std::abs(rcTip.top - ptCursor.y), 225 + 20);
    EXPECT_TRUE(rcTip.left >= rcGrid.left && rcTip.right <= rcGrid.right) << rcTip.left << " " << rcTip.right;
    // Click-through: the grid still gets the mouse under the tip.
    EXPECT_EQ(pTip->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(rcTip.left + 5, rcTip.top + 5)), HTTRANSPARENT);

    KivTest::CCapture shot = KivTest::CaptureClient(m_pGrid->m_hWnd);
    shot.SavePng(KivTest::ScreenshotFolder() + L"\\user_tip_over_grid.png");
    const KivTest::CCapture tipShot = PaintTip(*pTip);
    EXPECT_GT(CountInk(tipShot, RECT{8, 8, 140, 24}, RGB(255, 255, 255)), 20);

    // Off the chair: hidden, and the same tip is used again.
    MoveTo(At(1, 120, 110));
    // This point is in the same table's cell but on no seated user, so leaving the chair is enough
    // to hide the tip.
    EXPECT_FALSE(::IsWindowVisible(pTip->m_hWnd));
    MoveTo(At(1, 170, 40));
    EXPECT_TRUE(::IsWindowVisible(pTip->m_hWnd));
    // The count is still 1 after a second showing: the grid hides and shows one tip and does not
    // create a new window for each hover.
    EXPECT_EQ(m_pGrid->m_nMade, 1);
    // Sent directly, as the real message depends on where the machine's cursor is.
    m_pGrid->SendMessage(WM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(::IsWindowVisible(pTip->m_hWnd));
}

} // namespace
