// A one-shot timer for a job that must not wait for ever on its server: a hidden window of
// its own that exists only while the deadline is armed. UI thread only.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include "platform/framework/Wnd.h"

#include <functional>

constexpr UINT REPLY_DEADLINE_TIMER = 100;
constexpr UINT REPLY_DEADLINE_WINDOW_ID = 100;

class CReplyDeadline : public CWnd
{
public:
    explicit CReplyDeadline(std::function<void()> onExpired);
    ~CReplyDeadline() override;
    CReplyDeadline(const CReplyDeadline&) = delete;
    CReplyDeadline& operator=(const CReplyDeadline&) = delete;

    // Starts the wait afresh. False when no timer could be had (the deadline is then off).
    bool Arm(DWORD dwMilliseconds);
    void Disarm();
    bool IsArmed() const { return m_hWnd != nullptr; }

protected:
    void OnTimer(UINT_PTR nIDEvent) override;

private:
    std::function<void()> m_OnExpired;
};
