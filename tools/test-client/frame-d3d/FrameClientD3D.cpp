// The Direct3D frame client: the minimal frame client's four-chair game (see
// ../frame/FrameClient.cpp for its log) whose view is the frame's Direct3D view, rendered
// continuously by the view's render thread. Started like FrameClient.exe. Besides the
// records of the minimal client it logs, once the engine started:
//   view <view window, hex> <1 when the device exists, else 0>
// What it draws, for the tests that read it off the screen:
//   the whole view in kGround, the table (kTable) centred with the frame's ready mark in
//   its middle and a clock of 7 seconds left of it, the three member flags at (20, cy - 40);
//   a kRunner square at (20 + frame step mod 200, 20) that moves one pixel every frame;
//   each seated user's face and nickname (white, outlined) at its chair.
#include <windows.h>

#include <cstdio>
#include <string>

#include "game-frame/view/TableshellViewD3D.h"
#include "platform/framework/AppMain.h"
#include "tools/test-client/frame/FrameClientGame.h"

namespace
{
constexpr DWORD kGround = 0xFF145A28;
constexpr DWORD kTable = 0xFF0A3A6A;
constexpr DWORD kRunner = 0xFFF0F0F0;
constexpr int kTableWidth = 360;
constexpr int kTableHeight = 200;
constexpr int kRunnerSize = 12;
constexpr int kRunnerTrack = 200;
constexpr WORD kShownClock = 7;

class CFrameViewD3D : public CTableshellViewD3D
{
public:
    void RectifyControl(int cx, int cy) override
    {
        // Chairs 0 to 3: below, left, above and right of the table.
        const int x = cx / 2;
        const int y = cy / 2;
        const CPoint avatar[4] = {{x - 16, y + kTableHeight / 2 + 20},
                                  {x - kTableWidth / 2 - 90, y - 16},
                                  {x - 16, y - kTableHeight / 2 - 70},
                                  {x + kTableWidth / 2 + 58, y - 16}};
        for (int i = 0; i < 4; ++i)
        {
            m_ptAvatar[i] = avatar[i];
            m_ptNickName[i] = CPoint(avatar[i].x + 16, avatar[i].y + 40);
            m_ptReady[i] = CPoint(avatar[i].x + 16, avatar[i].y - 20);
            m_ptClock[i] = CPoint(avatar[i].x + 70, avatar[i].y + 16);
        }
    }
    void AdvanceGameView() override { ++m_nStep; }
    void InitGameView(CD3DDevice*, int, int) override {}
    void RenderGameView(CD3DDevice* pD3DDevice, int cx, int cy) override
    {
        pD3DDevice->FillRect(0, 0, cx, cy, kGround);
        pD3DDevice->FillRect((cx - kTableWidth) / 2, (cy - kTableHeight) / 2, kTableWidth, kTableHeight, kTable);
        DrawUserReady(pD3DDevice, cx / 2, cy / 2);
        DrawUserClock(pD3DDevice, cx / 2 - 100, cy / 2, kShownClock);
        for (BYTE i = 0; i < 3; ++i)
            DrawOrderFlag(pD3DDevice, 20 + 30 * i, cy - 40, i);
        pD3DDevice->FillRect(20 + static_cast<int>(m_nStep % kRunnerTrack), 20, kRunnerSize, kRunnerSize, kRunner);
        for (WORD i = 0; i < 4; ++i)
        {
            IClientUserItem* pItem = m_pClientUserItem[i];
            if (pItem == nullptr)
                continue;
            DrawUserAvatar(pD3DDevice, m_ptAvatar[i].x, m_ptAvatar[i].y, pItem);
            DrawTextString(pD3DDevice, pItem->GetNickName(), m_ptNickName[i].x, m_ptNickName[i].y, DT_CENTER,
                           RGB(255, 255, 255), RGB(0, 0, 0));
            DrawUserClock(pD3DDevice, m_ptClock[i].x, m_ptClock[i].y, m_wUserClock[i]);
        }
    }

private:
    unsigned m_nStep = 0;
};

class CFrameEngineD3D : public FrameClient::CFrameClientEngine
{
public:
    bool OnInitClientEngine() override
    {
        if (!CFrameClientEngine::OnInitClientEngine())
            return false;
        char szLine[64] = "";
        snprintf(szLine, sizeof(szLine), "view %lx %d",
                 static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(m_GameView.GetSafeHwnd())),
                 m_GameView.IsD3DReady() ? 1 : 0);
        FrameClient::WriteLog(szLine);
        m_GameView.StartRenderThread();
        return true;
    }

private:
    // Constructed with the engine, so it is the frame's view (global module 11).
    CFrameViewD3D m_GameView;
};

class CFrameClientD3DApp : public FrameClient::CFrameClientApp
{
protected:
    CTableshellEngine* NewClientEngine() override { return new CFrameEngineD3D; }
};

CFrameClientD3DApp g_FrameClientD3DApp;
} // namespace

TRELLIS_IMPLEMENT_WINMAIN()
