#include <windows.h>

#include "lobby/shell/SysMsgPannel.h"

#include "platform/framework/ModuleState.h"

namespace
{
constexpr LPCWSTR kBuiltIn[] = {
    L"【系统公告】禁止任何利用本平台游戏进行赌博的行为，让我们共同净化游戏环境，一旦发现有违反用户协议的行为，我们将立即封杀帐号！",
    L"【系统公告】抵制不良游戏，拒绝盗版，注意自我保护，谨防受骗上当，适度游戏益脑，沉迷游戏伤身，合理安排时间，享受健康生活",
};

HINSTANCE BitmapModule(UINT uID)
{
    HINSTANCE hInstance = AfxFindResourceHandle(MAKEINTRESOURCEW(uID), RT_BITMAP);
    return hInstance ? hInstance : AfxGetInstanceHandle();
}
} // namespace

CSysMsgPannel::CSysMsgPannel(CWnd* pParent) : CDialog(IDD_SYS_MSG_PANEL, pParent)
{
}

CSysMsgPannel::~CSysMsgPannel() = default;

BOOL CSysMsgPannel::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_Brush.CreateSolidBrush(kBackColor);
    m_Font.CreateFont(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, 0, GB2312_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                      DEFAULT_QUALITY, DEFAULT_PITCH, L"宋体");
    for (LPCWSTR pszText : kBuiltIn)
        m_Texts.Add(CString(pszText));
    m_nShown = m_Texts.GetCount() - 1;
    m_nCountdown = kCountdown;
    m_nOffset = 0;
    m_btNext.SubclassDlgItem(IDC_SYS_MSG_NEXT, this);
    m_btPrev.SubclassDlgItem(IDC_SYS_MSG_PREV, this);
    m_btNext.SetButtonImage(IDB_SYS_MSG_NEXT, BitmapModule(IDB_SYS_MSG_NEXT), false, true);
    m_btPrev.SetButtonImage(IDB_SYS_MSG_PREV, BitmapModule(IDB_SYS_MSG_PREV), false, true);
    m_btNext.ShowWindow(SW_SHOW);
    m_btPrev.ShowWindow(SW_SHOW);
    CRect rcClient;
    GetClientRect(&rcClient);
    OnSize(SIZE_RESTORED, rcClient.Width(), rcClient.Height());
    SetTimer(IDT_COUNTDOWN, 1000, nullptr);
    return TRUE;
}

CString CSysMsgPannel::GetShownText() const
{
    return m_nShown >= 0 && m_nShown < m_Texts.GetCount() ? m_Texts[m_nShown] : CString();
}

CRect CSysMsgPannel::GetTextArea() const
{
    CRect rcClient;
    ::GetClientRect(m_hWnd, &rcClient);
    return CRect(0, 0, rcClient.Width() - kButtonStrip, rcClient.Height());
}

void CSysMsgPannel::Show(INT_PTR nIndex)
{
    m_nShown = nIndex;
    InvalidateRect(GetTextArea(), FALSE);
}

void CSysMsgPannel::AddAnnouncement(LPCWSTR pszText)
{
    CString strText(kPrefix);
    strText += pszText ? pszText : L"";
    m_Texts.Add(strText);
    m_nCountdown = kCountdown;
    m_nOffset = 0;
    Show(m_Texts.GetCount() - 1);
}

BOOL CSysMsgPannel::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const INT_PTR nCount = m_Texts.GetCount();
    if (HIWORD(wParam) == BN_CLICKED && nCount > 0)
    {
        switch (LOWORD(wParam))
        {
        case IDC_SYS_MSG_NEXT:
            Show((m_nShown + 1) % nCount);
            return TRUE;
        case IDC_SYS_MSG_PREV:
            Show((m_nShown + nCount - 1) % nCount);
            return TRUE;
        default:
            break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CSysMsgPannel::OnTimer(UINT_PTR nIDEvent)
{
    switch (nIDEvent)
    {
    case IDT_COUNTDOWN:
        if (--m_nCountdown < 0)
        {
            m_nCountdown = kCountdown;
            m_nOffset = 0;
            SetTimer(IDT_SLIDE_OUT, 100, nullptr);
        }
        return;
    case IDT_SLIDE_OUT:
        m_nOffset -= kStep;
        if (m_nOffset < -kSlideDistance)
        {
            const INT_PTR nCount = m_Texts.GetCount();
            m_nShown = nCount > 0 ? (m_nShown + nCount - 1) % nCount : 0;
            m_nOffset = kSlideDistance;
            KillTimer(IDT_SLIDE_OUT);
            SetTimer(IDT_SLIDE_IN, 100, nullptr);
        }
        InvalidateRect(GetTextArea(), FALSE);
        return;
    case IDT_SLIDE_IN:
        m_nOffset -= kStep;
        if (m_nOffset <= 0)
            KillTimer(IDT_SLIDE_IN);
        InvalidateRect(GetTextArea(), FALSE);
        return;
    default:
        CDialog::OnTimer(nIDEvent);
        return;
    }
}

void CSysMsgPannel::DrawPanel(CDC* pDC)
{
    const CRect rcArea = GetTextArea();
    pDC->FillSolidRect(&rcArea, kBackColor);
    const int nSave = pDC->SaveDC();
    ::IntersectClipRect(pDC->GetSafeHdc(), rcArea.left, rcArea.top, rcArea.right, rcArea.bottom);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(kTextColor);
    HGDIOBJ hOld = ::SelectObject(pDC->GetSafeHdc(), m_Font.GetSafeHandle());
    CRect rcText(2, m_nOffset + 2, rcArea.right - 2, m_nOffset + 50);
    const CString strText = GetShownText();
    ::DrawTextW(pDC->GetSafeHdc(), strText, -1, &rcText, DT_WORDBREAK | DT_NOPREFIX | DT_LEFT);
    ::SelectObject(pDC->GetSafeHdc(), hOld);
    pDC->RestoreDC(nSave);
}

void CSysMsgPannel::OnPaint()
{
    CPaintDC dc(this);
    DrawPanel(&dc);
}

BOOL CSysMsgPannel::OnEraseBkgnd(CDC* pDC)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    pDC->FillSolidRect(&rcClient, kBackColor);
    return TRUE;
}

HBRUSH CSysMsgPannel::OnCtlColor(CDC* pDC, CWnd*, UINT)
{
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetBkColor(kBackColor);
    pDC->SetTextColor(kTextColor);
    return m_Brush;
}

void CSysMsgPannel::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    const UINT uFlags = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
    if (m_btNext.m_hWnd != nullptr)
        m_btNext.SetWindowPos(nullptr, cx - kButtonStrip, 6, 0, 0, uFlags);
    if (m_btPrev.m_hWnd != nullptr)
        m_btPrev.SetWindowPos(nullptr, cx - kButtonStrip, 29, 0, 0, uFlags);
    Invalidate(FALSE);
}

BOOL CSysMsgPannel::PreTranslateMessage(MSG* pMsg)
{
    // A panel inside another window: its keys never end it.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

BOOL CSysMsgPannel::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_PRINTCLIENT)
    {
        CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
        CRect rcClient;
        GetClientRect(&rcClient);
        pDC->FillSolidRect(&rcClient, kBackColor);
        DrawPanel(pDC);
        *pResult = 0;
        return TRUE;
    }
    return CDialog::OnMessage(message, wParam, lParam, pResult);
}
