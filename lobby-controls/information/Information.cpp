#include <windows.h>

#include "lobby-controls/CommonkitModule.h"
#include "lobby-controls/information/Information.h"
#include "lobby-controls/information/InformationIds.h"
#include "platform/framework/Gdi.h"
#include "platform/framework/ModuleState.h"
#include "ui/skin/SkinResourceManager.h"

namespace {

constexpr WCHAR kDefaultCaption[] = L"系统提示";
constexpr COLORREF kTextColor = RGB(10, 10, 10);
// As measured (see MeasureText), so the text fills its rectangle exactly.
constexpr UINT kTextFormat = DT_EXPANDTABS | DT_NOCLIP;

// The work area of the monitor the box opens on: its owner's, else its own.
RECT WorkAreaFor(HWND hBox)
{
    HWND hOwner = ::GetWindow(hBox, GW_OWNER);
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    if (::GetMonitorInfoW(::MonitorFromWindow(hOwner ? hOwner : hBox, MONITOR_DEFAULTTONEAREST), &info))
        return info.rcWork;
    RECT rcWork = {0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rcWork, 0);
    return rcWork;
}

} // namespace

CInformation::CInformation(CWnd* pParentWnd)
    : CSkinDialog(IDD_INFORMATION, pParentWnd), m_uType(0), m_nElapse(0), m_nBtCount(0), m_rcString(0, 0, 0, 0)
{
}

CInformation::~CInformation() = default;

HINSTANCE CInformation::GetResourceModule()
{
    return CommonkitModule();
}

int CInformation::ShowMessageBox(LPCWSTR pszText, UINT uType, UINT nElapse)
{
    return ShowMessageBox(kDefaultCaption, pszText, uType, nElapse);
}

int CInformation::ShowMessageBox(LPCWSTR pszCaption, LPCWSTR pszText, UINT uType, UINT nElapse)
{
    // A second call from inside the open box (a timer, a socket event) must not change
    // what that box shows or how it ends.
    if (m_hWnd)
        return -1;
    m_strCaption = pszCaption ? pszCaption : kDefaultCaption;
    m_strString = pszText;
    m_uType = uType;
    m_nElapse = nElapse;
    m_nBtCount = 0;

    // The template lives here; the caller's own resource module is back after the box.
    CResourceSwitch useOwn(GetResourceModule());
    return static_cast<int>(DoModal());
}

HFONT CInformation::TextFont() const
{
    if (CSkinResourceManager* pResource = CSkinResourceManager::GetInstance())
        if (HGDIOBJ hFont = pResource->GetDefaultFont().GetSafeHandle())
            return static_cast<HFONT>(hFont);
    // No scheme applied yet: the dialog font, which Veneer makes when it loads.
    return static_cast<HFONT>(m_SkinAttribute.m_DefaultFont.GetSafeHandle());
}

void CInformation::CreateBoxButton()
{
    const Information::tagBoxButtonSet& buttons = Information::GetButtonSet(m_uType);
    m_nBtCount = buttons.nCount;
    const HINSTANCE hModule = GetResourceModule();
    for (UINT i = 0; i < m_nBtCount; ++i)
    {
        CSkinButton& button = m_btButton[i];
        const CRect rc(0, 0, Information::kButtonWidth, Information::kButtonHeight);
        button.Create(buttons.Buttons[i].pszText, WS_CHILD, rc, this, buttons.Buttons[i].uID);
        button.SetButtonImage(IDB_INFORMATION_BUTTON, hModule, false, true);
    }
}

BOOL CInformation::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    SetWindowText(m_strCaption);
    AfxSetResourceHandle(AfxGetInstanceHandle());

    const tagEncircleInfo& frame = m_SkinAttribute.m_EncircleInfoFrame;
    CreateBoxButton();

    // A text of any length (a server's failure text) must leave the box within the work area.
    const RECT rcWork = WorkAreaFor(m_hWnd);
    const SIZE sizeWork = {rcWork.right - rcWork.left, rcWork.bottom - rcWork.top};
    m_strString = Information::FitText(TextFont(), m_strString, Information::MaxTextSize(sizeWork, frame));
    const SIZE sizeText = Information::MeasureText(TextFont(), m_strString);
    const Information::tagBoxLayout layout = Information::ComputeLayout(sizeText, m_nBtCount, frame);
    m_rcString = layout.rcText;

    SetWindowPos(nullptr, 0, 0, layout.sizeWindow.cx, layout.sizeWindow.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (UINT i = 0; i < m_nBtCount; ++i)
    {
        const RECT& rc = layout.rcButton[i];
        m_btButton[i].SetWindowPos(nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                                   SWP_NOZORDER | SWP_NOACTIVATE);
        m_btButton[i].ShowWindow(SW_SHOW);
    }

    const UINT nDefault = Information::GetDefaultIndex(m_uType, m_nBtCount);
    if (m_nBtCount > 0)
    {
        CSkinButton& button = m_btButton[nDefault];
        button.SetFocus();
        // Owner-drawn buttons do not take the dialog manager's default-button role, so
        // Enter would arrive as IDOK whatever the default is: name the default outright.
        SetDefID(button.GetDlgCtrlID());
    }

    SetActiveWindow();
    SetForegroundWindow();
    CenterWindow();

    if (m_nElapse > 0)
        SetTimer(IDT_COUNTDOWN, COUNTDOWN_ELAPSE);
    return FALSE;
}

BOOL CInformation::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Only clicks, dialog keys and menu commands end the box; other button notifications
    // (a double click after the click that already ended it) are swallowed.
    if (HIWORD(wParam) != BN_CLICKED && lParam != 0)
        return TRUE;
    const Information::tagBoxButtonSet& buttons = Information::GetButtonSet(m_uType);
    const UINT nDefault = Information::GetDefaultIndex(m_uType, buttons.nCount);
    EndDialog(Information::MapCommand(LOWORD(wParam), buttons, nDefault));
    return TRUE;
}

void CInformation::OnPaint()
{
    CPaintDC dc(this);
    HICON hIcon = ::LoadIconW(nullptr, Information::GetIconName(m_uType));
    if (hIcon)
        dc.DrawIconEx(20, m_rcString.top - 16, hIcon, Information::kIconSize, Information::kIconSize, DI_NORMAL);

    CScopedSelect font(&dc, TextFont());
    const int nOldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF crOld = dc.SetTextColor(kTextColor);
    CRect rcText = m_rcString;
    dc.DrawText(m_strString, &rcText, kTextFormat);
    dc.SetTextColor(crOld);
    dc.SetBkMode(nOldMode);
}

void CInformation::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != IDT_COUNTDOWN)
        return CSkinDialog::OnTimer(nIDEvent);
    if (m_nElapse > 0)
    {
        SetWindowText(Information::FormatCountdownTitle(m_strCaption, m_nElapse));
        --m_nElapse;
        return;
    }
    // One close is enough: a late tick must not post another.
    KillTimer(IDT_COUNTDOWN);
    PostMessage(WM_CLOSE);
}

extern "C" int ShowInformation(LPCWSTR pszText, UINT uType, UINT nElapse)
{
    CInformation information(nullptr);
    return information.ShowMessageBox(pszText, uType, nElapse);
}

extern "C" int ShowInformationEx(LPCWSTR pszCaption, LPCWSTR pszText, UINT uType, UINT nElapse)
{
    CInformation information(nullptr);
    return information.ShowMessageBox(pszCaption, pszText, uType, nElapse);
}
