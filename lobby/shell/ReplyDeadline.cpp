#include <winsock2.h>
#include <windows.h>

#include "lobby/shell/ReplyDeadline.h"

#include <utility>

CReplyDeadline::CReplyDeadline(std::function<void()> onExpired) : m_OnExpired(std::move(onExpired))
{
}

CReplyDeadline::~CReplyDeadline()
{
    Disarm();
}

bool CReplyDeadline::Arm(DWORD dwMilliseconds)
{
    if (m_hWnd == nullptr)
        Create(nullptr, L"", WS_CHILD, CRect(0, 0, 0, 0), CWnd::GetDesktopWindow(), REPLY_DEADLINE_WINDOW_ID);
    if (m_hWnd == nullptr)
        return false;
    // The same id replaces a running timer, so a new wait starts from now.
    if (SetTimer(REPLY_DEADLINE_TIMER, dwMilliseconds) == 0)
    {
        DestroyWindow();
        return false;
    }
    return true;
}

void CReplyDeadline::Disarm()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
}

void CReplyDeadline::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != REPLY_DEADLINE_TIMER)
    {
        CWnd::OnTimer(nIDEvent);
        return;
    }
    // Gone before the handler runs: the handler may arm it again.
    Disarm();
    if (m_OnExpired)
        m_OnExpired();
}
