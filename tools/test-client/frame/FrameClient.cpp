// The minimal frame client: a table game built on the frame with an empty engine. Every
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
//   exit                              the application's exit
// Game messages and scenes of any size are taken (true), so nothing it receives closes it.
#include <windows.h>

#include "game-frame/view/TableshellViewGDI.h"
#include "platform/framework/AppMain.h"
#include "tools/test-client/frame/FrameClientGame.h"

namespace
{
constexpr WORD kChairCount = 4;

// The table: a felt with the four chairs' faces and names around its middle.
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
};

class CFrameClientEngineGDI : public FrameClient::CFrameClientEngine
{
    // Made with the engine, before the frame window that looks for it.
    CFrameClientView m_GameView;
};

class CFrameClientAppGDI : public FrameClient::CFrameClientApp
{
protected:
    CTableshellEngine* NewClientEngine() override { return new CFrameClientEngineGDI; }
};

CFrameClientAppGDI g_FrameClientApp;
} // namespace

TRELLIS_IMPLEMENT_WINMAIN()
