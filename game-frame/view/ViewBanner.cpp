// The table-message banner both concrete views run: a queue of texts, each shown for one
// countdown of 160 ticks while its box moves inside the 500-pixel column.
#include <windows.h>

#include "game-frame/view/TableshellView.h"

namespace
{
constexpr int kBannerTop = 270;
constexpr int kBannerBottom = 430;
constexpr int kBannerClosing = 319;

// The banner's box for a countdown value: rising from the bottom edge, then a 100-pixel
// box moving up, then closing from below.
CRect BannerRect(int nLeft, int nCount)
{
    if (nCount >= 110)
        return CRect(nLeft, nCount + kBannerTop, nLeft + CTableshellView::kMessageColumn, kBannerBottom);
    if (nCount >= 50)
        return CRect(nLeft, nCount + kBannerTop, nLeft + CTableshellView::kMessageColumn, nCount + kBannerTop + 100);
    return CRect(nLeft, kBannerClosing, nLeft + CTableshellView::kMessageColumn, 2 * nCount + kBannerClosing);
}
} // namespace

void CTableshellView::QueueTableMessage(LPCWSTR pszMessage, WORD wLength, WORD wType)
{
    if ((wType & kTableMessageType) == 0 || pszMessage == nullptr)
        return;
    const CString strMessage(pszMessage, wLength);
    m_strTableMessage = strMessage;
    if (strMessage.Find(L"系统配桌") >= 0)
        m_bWaitDistribute = TRUE;
    if (m_TableMessageQueue.IsEmpty())
    {
        m_wMessageCount = kTableMessageTicks;
        if (m_hWnd != nullptr)
            SetTimer(kTimerTableMessage, kTableMessagePeriod);
    }
    m_TableMessageQueue.Add(strMessage);
}

CTableshellView::BannerStep CTableshellView::StepTableMessage()
{
    if (m_wMessageCount > 0)
        --m_wMessageCount;
    m_rcTableMessage = BannerRect(m_nMessageLeft, m_wMessageCount);
    if (m_wMessageCount != 0)
        return BannerStep::Moving;
    if (m_TableMessageQueue.GetCount() >= 2)
    {
        m_TableMessageQueue.RemoveAt(0);
        m_strTableMessage = m_TableMessageQueue[0];
        m_wMessageCount = kTableMessageTicks;
        return BannerStep::Next;
    }
    m_TableMessageQueue.RemoveAll();
    if (m_hWnd != nullptr)
        KillTimer(kTimerTableMessage);
    m_strTableMessage.Empty();
    return BannerStep::Ended;
}
