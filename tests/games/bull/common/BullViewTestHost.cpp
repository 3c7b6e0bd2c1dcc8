/*
 * Records what a game view sends or posts to its engine window, and gives the view tests mouse
 * input and pixel comparisons. A message goes through OnMessage into m_Messages, which Of filters
 * by number. Drain belongs between an action and that reading, because posted messages wait in the
 * queue until something pumps them. The mouse helpers use SendMessageW, so the window procedure
 * has handled the click before they return.
 */
#include <windows.h>

#include "tests/games/bull/common/BullViewTestHost.h"

namespace BullViewTest
{
bool CRecordingEngine::CreateRecorder()
{
    return CreateEx(0, nullptr, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr) != FALSE;
}

BOOL CRecordingEngine::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == kMsgSentinel)
    {
        ++m_nSentinels;
        *pResult = 0;
        return TRUE;
    }
    // With WM_USER = 1024 this takes 1024 to 3023. The sentinel, WM_APP + 77 = 32845, lies
    // outside, so it is counted but not listed in m_Messages.
    if (message >= WM_USER && message < WM_USER + 2000)
    {
        const EngineMessage record{message, wParam, lParam, ::GetTickCount()};
        m_Messages.push_back(record);
        if (m_pOnMessage != nullptr)
            m_pOnMessage(record, m_pContext);
        *pResult = 0;
        return TRUE;
    }
    return CTableshellEngine::OnMessage(message, wParam, lParam, pResult);
}

std::vector<EngineMessage> CRecordingEngine::Of(UINT uMessage) const
{
    std::vector<EngineMessage> out;
    for (const EngineMessage& record : m_Messages)
        if (record.uMessage == uMessage)
            out.push_back(record);
    return out;
}

bool CRecordingEngine::Drain()
{
    // Taken before posting, so a sentinel counted earlier cannot end this wait.
    const int nBefore = m_nSentinels;
    ::PostMessageW(GetSafeHwnd(), kMsgSentinel, 0, 0);
    return KivTest::PumpUntil([&] { return m_nSentinels > nBefore; });
}

void ButtonDown(HWND hWnd, CPoint point)
{
    ::SendMessageW(hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
}

void ButtonUp(HWND hWnd, CPoint point)
{
    ::SendMessageW(hWnd, WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
}

void Click(HWND hWnd, CPoint point)
{
    ButtonDown(hWnd, point);
    ButtonUp(hWnd, point);
}

int Differences(const KivTest::CCapture& a, const RECT& rcA, const KivTest::CCapture& b, int xb, int yb,
                int nTolerance)
{
    int nCount = 0;
    for (int y = rcA.top; y < rcA.bottom; ++y)
        for (int x = rcA.left; x < rcA.right; ++x)
        {
            const int bx = xb + x - rcA.left, by = yb + y - rcA.top;
            // A point outside either capture counts as a difference, so a box running off an edge
            // cannot pass as equal.
            if (x < 0 || y < 0 || x >= a.m_nWidth || y >= a.m_nHeight || bx < 0 || by < 0 || bx >= b.m_nWidth ||
                by >= b.m_nHeight)
            {
                ++nCount;
                continue;
            }
            if (!KivTest::Near(KivTest::PixelOf(a, x, y), KivTest::PixelOf(b, bx, by), nTolerance))
                ++nCount;
        }
    return nCount;
}

int CountNear(const KivTest::CCapture& a, const RECT& rc, COLORREF crColour, int nTolerance)
{
    int nCount = 0;
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            nCount += KivTest::Near(KivTest::PixelOf(a, x, y), crColour, nTolerance) ? 1 : 0;
    return nCount;
}

CRect ChildRect(HWND hChild)
{
    // A RECT is laid out as two POINTs, so mapping 2 points from the screen converts both corners.
    CRect rc;
    ::GetWindowRect(hChild, &rc);
    ::MapWindowPoints(nullptr, ::GetParent(hChild), reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}
} // namespace BullViewTest
