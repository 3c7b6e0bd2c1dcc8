#include <windows.h>

#include "lobby/shell/BufferedPaint.h"

#include "platform/framework/Wnd.h"

CBufferDC::CBufferDC(CWnd* pWnd, CDC* pTarget) : m_pTarget(pTarget)
{
    if (pWnd == nullptr || pTarget == nullptr)
        return;
    pWnd->GetClientRect(&m_rcClient);
    if (m_rcClient.Width() > 0 && m_rcClient.Height() > 0 &&
        m_Image.Create(m_rcClient.Width(), m_rcClient.Height(), 32))
        m_pDC = CDC::FromHandle(m_Image.GetDC());
}

CBufferDC::~CBufferDC()
{
    if (m_pDC)
        m_Image.ReleaseDC();
}

void CBufferDC::CopyToTarget() const
{
    if (m_pDC)
        m_pTarget->BitBlt(0, 0, m_rcClient.Width(), m_rcClient.Height(), m_pDC, 0, 0, SRCCOPY);
}
