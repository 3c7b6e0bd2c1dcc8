// The one game clock of the table, ticked by the timer pulse on the UI thread.
#include <windows.h>

#include "game-frame/kernel/ClientKernel.h"

void CClientKernel::SetGameClock(WORD wChairID, WORD wClockID, UINT nElapse)
{
    if (m_wClockID != 0)
        KillGameClock(m_wClockID);
    // Id 0 names no clock, and a clock belongs to a chair of the table.
    if (wClockID == 0 || wChairID >= m_GameAttribute.wChairCount || nElapse == 0)
        return;
    m_wClockID = wClockID;
    m_dwClockElapse = nElapse;
    m_wClockChairID = wChairID;
    m_TimerPulseEngine.StartTimerPulse(wClockID);
    if (m_pIClientKernelSink != nullptr)
        m_pIClientKernelSink->OnEventGameClockInfo(wChairID, nElapse, wClockID);
}

void CClientKernel::KillGameClock(WORD wClockID)
{
    if (m_wClockID == 0 || (wClockID != 0 && wClockID != m_wClockID))
        return;
    m_TimerPulseEngine.StopTimerPulse(m_wClockID);
    const WORD wChairID = m_wClockChairID;
    m_wClockID = 0;
    m_dwClockElapse = 0;
    m_wClockChairID = INVALID_CHAIR;
    if (wChairID != INVALID_CHAIR && m_pIClientKernelSink != nullptr)
        m_pIClientKernelSink->OnEventGameClockKill(wChairID);
}

void CClientKernel::OnTimer(UINT_PTR nIDEvent)
{
    if (m_wClockID == 0 || nIDEvent != m_wClockID || m_wClockChairID == INVALID_CHAIR)
    {
        CWnd::OnTimer(nIDEvent);
        return;
    }
    if (m_dwClockElapse > 0)
        --m_dwClockElapse;
    const WORD wClockID = m_wClockID;
    const bool bGoOn = m_pIClientKernelSink == nullptr ||
                       m_pIClientKernelSink->OnEventGameClockInfo(m_wClockChairID, m_dwClockElapse, wClockID);
    // The sink may have set another clock meanwhile: only this one is stopped.
    if ((m_dwClockElapse == 0 || !bGoOn) && m_wClockID == wClockID)
        KillGameClock(wClockID);
}
