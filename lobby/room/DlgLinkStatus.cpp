#include <winsock2.h>
#include <windows.h>

#include "lobby/room/DlgLinkStatus.h"

#include "lobby/room/res/RoomViewResource.h"
#include "lobby/shell/FoyerFrame.h"
#include "platform/framework/ModuleState.h"
#include "ui/skin/SkinResourceManager.h"

namespace
{
constexpr LPCWSTR kStatusImage = L"STATUS_IMAGE";
constexpr LPCWSTR kStatusLine = L"STATUS_LINE";
constexpr COLORREF kStatusTextColor = 0x161616;

bool LoadLobbyPng(CPngImage& image, LPCWSTR pszName)
{
    if (!image.IsNull())
        return true;
    HINSTANCE hInstance = AfxFindResourceHandle(pszName, L"PNG");
    return hInstance != nullptr && image.LoadImageW(hInstance, pszName);
}
} // namespace

CDlgLinkStatus::CDlgLinkStatus() : CSkinDialog(IDD_LINK_STATUS), m_szStatusText{}, m_pCancelSink(nullptr), m_nLineFrame(0)
{
}

CDlgLinkStatus::~CDlgLinkStatus()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
}

void CDlgLinkStatus::ShowStatusText(LPCWSTR pszText)
{
    lstrcpynW(m_szStatusText, pszText != nullptr ? pszText : L"", kStatusTextChars);
    if (m_hWnd == nullptr)
    {
        CFoyerFrame* pFrame = CFoyerFrame::GetInstance();
        CWnd* pParent = pFrame != nullptr && pFrame->m_hWnd != nullptr && pFrame->IsWindowVisible() ? pFrame : nullptr;
        // No parent given would make the dialog the main window's: the desktop's it is then.
        if (!Create(IDD_LINK_STATUS, pParent != nullptr ? pParent : CWnd::GetDesktopWindow()))
            return;
    }
    ShowWindow(SW_SHOW);
    RedrawNow();
}

void CDlgLinkStatus::CloseStatus()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
}

BOOL CDlgLinkStatus::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    SetWindowText(L"Quenby游戏中心");
    m_nLineFrame = 0;
    SetTimer(IDT_STATUS_LINE, STATUS_LINE_ELAPSE);

    if (LoadLobbyPng(m_ImageStatus, kStatusImage))
        SetWindowPos(nullptr, 0, 0, m_ImageStatus.GetWidth(), m_ImageStatus.GetHeight(),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    LoadLobbyPng(m_ImageLine, kStatusLine);
    CenterWindow();

    m_btCancel.SubclassDlgItem(IDC_LINK_CANCEL, this);
    m_btCancel.SetWindowPos(nullptr, 180, 65, 69, 20, SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

void CDlgLinkStatus::OnOK()
{
}

void CDlgLinkStatus::OnCancel()
{
}

BOOL CDlgLinkStatus::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_LINK_CANCEL && HIWORD(wParam) == BN_CLICKED)
    {
        // The sink may close the room, and this object with it: nothing of it is used after.
        ILinkStatusCancelSink* pSink = m_pCancelSink;
        DestroyWindow();
        if (pSink != nullptr)
            pSink->OnLinkStatusCancel();
        return TRUE;
    }
    return CSkinDialog::OnCommand(wParam, lParam);
}

BOOL CDlgLinkStatus::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_RETURN))
        return TRUE;
    return CSkinDialog::PreTranslateMessage(pMsg);
}

void CDlgLinkStatus::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != IDT_STATUS_LINE)
    {
        CSkinDialog::OnTimer(nIDEvent);
        return;
    }
    const int nFrames = m_ImageLine.IsNull() ? 1 : m_ImageLine.GetHeight() / kLineFrameHeight;
    m_nLineFrame = nFrames > 0 ? (m_nLineFrame + 1) % nFrames : 0;
    RedrawNow();
}

void CDlgLinkStatus::OnLButtonDown(UINT, CPoint point)
{
    PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
}

BOOL CDlgLinkStatus::OnEraseBkgnd(CDC* pDC)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    CBufferDC buffer(pDC, rcClient);
    if (buffer.IsValid())
        DrawStatus(&buffer, rcClient.Width(), rcClient.Height());
    return TRUE;
}

void CDlgLinkStatus::DrawStatus(CDC* pDC, int cx, int cy)
{
    if (!m_ImageStatus.IsNull())
        m_ImageStatus.DrawImage(pDC, 0, 0, cx, cy, 0, 0, m_ImageStatus.GetWidth(), m_ImageStatus.GetHeight());
    else
        pDC->FillSolidRect(0, 0, cx, cy, CSkinDialog::m_SkinAttribute.m_crBackGround);
    if (!m_ImageLine.IsNull())
        m_ImageLine.DrawImage(pDC, 47, 42, 340, kLineFrameHeight, 0, m_nLineFrame * kLineFrameHeight);

    CSkinResourceManager* pResource = CSkinResourceManager::GetInstance();
    CScopedSelect font(pDC, pResource != nullptr ? pResource->GetDefaultFont().GetSafeHandle() : nullptr);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(kStatusTextColor);
    pDC->TextOut(48, 18, m_szStatusText, lstrlenW(m_szStatusText));
}

void CDlgLinkStatus::RedrawNow()
{
    if (m_hWnd != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}
