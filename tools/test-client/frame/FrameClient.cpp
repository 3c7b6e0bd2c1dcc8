// The minimal frame client: a table game built on the frame with an empty engine and a
// plain GDI view. Every
// frame test and the lobby's end-to-end tests start it as the lobby starts a game:
//
//   FrameClient.exe /Transmittal:<handle>
//
// It is a four-chair game that plays nothing; its view shows the seated users' faces and
// names on a felt. Its engine writes what reaches it to the log
// named by KIV_FRAME_LOG (UTF-8, appended, one record a line; no variable, no log):
//   start <the command line>
//   init <single|lobby>               the engine's start-up, after the frame window exists
//   enter <user id> <table> <chair> <status> <look-on 0|1>
//   leave <user id> <look-on 0|1>
//   status <user id> <table> <chair> <status> <look-on 0|1>
//   scene <game status> <look-on 0|1> <size>
//   game <sub> <size>
//   reset                             the own user left the table; the client then closes
//   clock-info <chair> <seconds> <id> <the view's clock at the chair's view position>
//   clock-kill <chair> <the view's clock there, after the frame cleared it>
//   view <key=value ...>              what the frame gave the game view, on game message 900:
//        wait=<0|1> info=<games|-> tip=<rank|-> rank=<0|1> result=<ingots|-> awards=<0|1 shown>
//        banner=<text|-> pool-on=<0|1> pool=<amount> winners=<n> last=<nickname|-> own=<total>/<last payout>
//        chairs=<user id or 0 per view chair 0..3> bank=<score>/<safe>/<fee>
//   panel <key=value ...>             the frame window's side panel, on game message 904 and
//                                     (after "reset") when the engine hears the reset:
//        columns=<the user list's column titles, |-separated> rows=<nicknames, ,-separated>
//        advert=<1 once the advert area was given a page, else 0>
//        chat=<the message view's text, line breaks as " / "; the rest of the line>
// Game messages and scenes of any size are taken (true), so nothing it receives closes it.
// Game messages 900 and up are the tests' requests of the engine:
//   900                               write the view line
//   901 INT64 amount                  the bank's save (5/2)
//   902 INT64 amount, then a text     the bank's take (5/6) with that text as the digest
//   903 WORD chair, WORD id, WORD s   the game clock
//   904                               write the panel line
#include <windows.h>

#include "game-frame/dialogs/DlgMatchAwards.h"
#include "game-frame/view/PrizePool.h"
#include "game-frame/view/TableshellViewGDI.h"
#include "platform/framework/AppMain.h"
#include "tools/support/ToolLog.h"
#include "tools/test-client/frame/FrameClientGame.h"

namespace
{
constexpr WORD kChairCount = 4;

using ToolLog::Utf8;

// The table: a felt with the four chairs' faces and names around its middle. The engine
// reads the state the frame left in it for the view line.
class CFrameClientView : public CTableshellViewGDI
{
public:
    void RectifyControl(int cx, int cy) override
    {
        // View chairs as the frame turns them: the own user's is 2, at the bottom.
        const CPoint ptChair[kChairCount] = {{cx / 2, 80}, {cx - 140, cy / 2}, {cx / 2, cy - 120}, {140, cy / 2}};
        for (WORD i = 0; i < kChairCount; ++i)
        {
            m_ptAvatar[i] = CPoint(ptChair[i].x - kAvatarSize / 2, ptChair[i].y - kAvatarSize / 2);
            m_ptNickName[i] = CPoint(ptChair[i].x - 40, ptChair[i].y + kAvatarSize / 2 + 4);
        }
    }
    void DrawGameView(CDC* pDC, int cx, int cy) override
    {
        pDC->FillSolidRect(0, 0, cx, cy, RGB(20, 90, 40));
        for (WORD i = 0; i < kChairCount; ++i)
        {
            if (IClientUserItem* pItem = m_pClientUserItem[i])
            {
                DrawUserAvatar(pDC, m_ptAvatar[i].x, m_ptAvatar[i].y, pItem);
                DrawTextString(pDC, pItem->GetNickName(), RGB(255, 255, 255), RGB(0, 0, 0), m_ptNickName[i].x,
                               m_ptNickName[i].y);
            }
        }
        CTableshellViewGDI::DrawGameView(pDC, cx, cy);
    }

    std::string Describe()
    {
        std::string line = "view wait=" + std::to_string(m_bWaitDistribute ? 1 : 0);
        line += " info=" + (m_pMatchInfo != nullptr ? std::to_string(m_pMatchInfo->wGameCount) : std::string("-"));
        line += " tip=" + (m_pMatchWaitTip != nullptr ? std::to_string(m_pMatchWaitTip->wRank) : std::string("-"));
        line += " rank=" + std::to_string(m_pRankTip != nullptr ? 1 : 0);
        line += " result=" + (m_pMatchResult != nullptr ? std::to_string(m_pMatchResult->dwIngot) : std::string("-"));
        const bool bAwards = m_pDlgMatchAwards != nullptr && m_pDlgMatchAwards->GetSafeHwnd() != nullptr &&
                             ::IsWindowVisible(m_pDlgMatchAwards->GetSafeHwnd());
        line += " awards=" + std::to_string(bAwards ? 1 : 0);
        line += " banner=" + (GetTableMessage().IsEmpty() ? std::string("-") : Utf8(GetTableMessage().GetString()));
        const tagPrizePoolState& pool = GetPrizePoolState();
        line += " pool-on=" + std::to_string(pool.dwEnabled != 0 ? 1 : 0);
        line += " pool=" + std::to_string(pool.lPoolAmount) + " winners=" + std::to_string(pool.nWinnerCount);
        line += " last=" + (pool.nWinnerCount > 0 ? Utf8(pool.Winners[pool.nWinnerCount - 1].szNickName)
                                                 : std::string("-"));
        line += " own=" + std::to_string(pool.lOwnTotal) + "/" + std::to_string(pool.lOwnLastPayout);
        line += " chairs=";
        for (WORD i = 0; i < kChairCount; ++i)
        {
            IClientUserItem* pItem = GetClientUserItem(i);
            line += (i > 0 ? "," : "") + std::to_string(pItem != nullptr ? pItem->GetUserID() : 0);
        }
        const tagInsureGameState& bank = GetInsureState();
        line += " bank=" + std::to_string(bank.lUserScore) + "/" + std::to_string(bank.lUserInsure) + "/" +
                std::to_string(bank.wRevenueTake);
        return line;
    }
};

class CFrameClientEngineGDI : public FrameClient::CFrameClientEngine
{
    // Made with the engine, before the frame window that looks for it.
    CFrameClientView m_GameView;

protected:
    std::string DescribeView() override { return m_GameView.Describe(); }
};

class CFrameClientAppGDI : public FrameClient::CFrameClientApp
{
protected:
    CTableshellEngine* NewClientEngine() override { return new CFrameClientEngineGDI; }
};

CFrameClientAppGDI g_FrameClientApp;
} // namespace

TRELLIS_IMPLEMENT_WINMAIN()
