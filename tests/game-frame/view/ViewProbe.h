// A game view as the games write one: it lays out its chairs in RectifyControl and draws
// clocks, ready marks, faces and names with the frame's helpers on a plain ground.
#pragma once

#include <windows.h>

#include <vector>

#include "game-frame/view/TableshellViewGDI.h"
#include "tests/support/Capture.h"

namespace ViewTest
{
constexpr COLORREF kGround = RGB(20, 90, 40);
constexpr COLORREF kNameText = RGB(255, 255, 255);
constexpr COLORREF kNameFrame = RGB(200, 0, 0);

class CProbeView : public CTableshellViewGDI
{
public:
    void ResetGameView() override { ++m_nResets; }
    void RectifyControl(int cx, int cy) override
    {
        m_LastLayout = CSize(cx, cy);
        ++m_nLayouts;
    }
    void DrawGameView(CDC* pDC, int cx, int cy) override
    {
        ++m_nDraws;
        pDC->FillSolidRect(0, 0, cx, cy, kGround);
        for (WORD i = 0; i < kMaxViewChair; ++i)
        {
            if (m_bReady[i])
                DrawUserReady(pDC, m_ptReady[i].x, m_ptReady[i].y);
            DrawUserClock(pDC, m_ptClock[i].x, m_ptClock[i].y, m_wUserClock[i]);
            if (IClientUserItem* pItem = m_pClientUserItem[i])
            {
                DrawUserAvatar(pDC, m_ptAvatar[i].x, m_ptAvatar[i].y, pItem);
                DrawTextString(pDC, pItem->GetNickName(), kNameText, kNameFrame, m_ptNickName[i].x,
                               m_ptNickName[i].y);
            }
        }
    }

    bool m_bReady[kMaxViewChair] = {};
    int m_nResets = 0;
    int m_nLayouts = 0;
    int m_nDraws = 0;
    CSize m_LastLayout;
};

// Pixels of the box at (x, y) of a that differ from the box at (xb, yb) of b.
int Differences(const KivTest::CCapture& a, int x, int y, const KivTest::CCapture& b, int xb, int yb, int cx,
                int cy, int nTolerance = 2);
// Pixels of the box that differ from the colour.
int NotColour(const KivTest::CCapture& a, const RECT& rc, COLORREF crColour, int nTolerance = 2);
// The bounding box of pixels that are not the colour; empty when there are none.
RECT InkBox(const KivTest::CCapture& a, const RECT& rc, COLORREF crColour, int nTolerance = 24);
// A picture of the Tableshell module drawn on the ground, as the view's helpers would.
KivTest::CCapture PictureOnGround(LPCWSTR pszResource, int nWidth, int nHeight);
HINSTANCE TableshellModule();
} // namespace ViewTest
