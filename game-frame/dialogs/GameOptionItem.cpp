#include <windows.h>

#include "game-frame/dialogs/GameOptionItem.h"

#include "game-frame/dialogs/DialogsResource.h"
#include "platform/framework/ModuleState.h"
#include "ui/skin/SkinDialog.h"

HINSTANCE TableshellResourceModule()
{
    HMODULE hModule = nullptr;
    ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         reinterpret_cast<LPCWSTR>(&TableshellResourceModule), &hModule);
    return hModule;
}

CGameOptionItem::CGameOptionItem(UINT nIDTemplate) : CDialog(nIDTemplate) {}

CGameOptionItem::~CGameOptionItem() = default;

void* CGameOptionItem::QueryInterface(REFGUID guid, DWORD version)
{
    if (InterfaceMatches(guid, version, IID_IGameOptionItem))
        return static_cast<IGameOptionItem*>(this);
    if (InterfaceMatches(guid, version, IID_IUnknownEx))
        return static_cast<IUnknownEx*>(static_cast<IGameOptionItem*>(this));
    return nullptr;
}

BOOL CGameOptionItem::OnInitDialog()
{
    CDialog::OnInitDialog();
    CRect rcClient;
    GetClientRect(&rcClient);
    m_nWidth = rcClient.Width();
    m_nHeight = rcClient.Height();
    return TRUE;
}

void CGameOptionItem::GetControlMinSize(CSize& size)
{
    size.cx = m_nWidth;
    size.cy = m_nHeight;
}

void CGameOptionItem::RectifyControl(int cx, int cy)
{
    const int dx = (cx - m_nWidth) / 2;
    const int dy = (cy - m_nHeight) / 2;
    if (m_hWnd == nullptr || (dx == 0 && dy == 0))
        return;
    for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild != nullptr; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
    {
        RECT rc{};
        ::GetWindowRect(hChild, &rc);
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&rc), 2);
        ::SetWindowPos(hChild, nullptr, rc.left + dx, rc.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void CGameOptionItem::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // Recorded first: in the frame's own use nothing moves.
    m_nWidth = cx;
    m_nHeight = cy;
    RectifyControl(cx, cy);
}

void CGameOptionItem::DrawControlFace(CDC* pDC, int cx, int cy)
{
    pDC->FillSolidRect(0, 0, cx, cy, CSkinDialog::m_SkinAttribute.m_crBackGround);
}

void CGameOptionItem::OnPaint()
{
    CPaintDC dc(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    DrawControlFace(&dc, rcClient.Width(), rcClient.Height());
}

BOOL CGameOptionItem::OnEraseBkgnd(CDC*)
{
    Invalidate(FALSE);
    UpdateWindow();
    return TRUE;
}

HBRUSH CGameOptionItem::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (nCtlColor == CTLCOLOR_STATIC || nCtlColor == CTLCOLOR_DLG || nCtlColor == CTLCOLOR_BTN)
    {
        const CSkinDialogAttribute& skin = CSkinDialog::m_SkinAttribute;
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetBkColor(skin.m_crBackGround);
        pDC->SetTextColor(skin.m_crControlText);
        return static_cast<HBRUSH>(skin.m_brBackGround.GetSafeHandle());
    }
    return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}

void CGameOptionItem::SendToHolder(UINT nID)
{
    // The page sits in the dialog's tab control: the command goes to the dialog.
    HWND hHolder = ::GetAncestor(m_hWnd, GA_ROOT);
    if (hHolder != nullptr && hHolder != m_hWnd)
        ::SendMessageW(hHolder, WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), 0);
}

void CGameOptionItem::OnOK()
{
    SendToHolder(IDOK);
}

void CGameOptionItem::OnCancel()
{
    SendToHolder(IDCANCEL);
}

CGeneralOptionItem::CGeneralOptionItem()
    : CGameOptionItem(IDD_GENERAL_OPTION), m_cbAllowSound(TRUE), m_cbAllowBackGroundSound(TRUE),
      m_cbDebarDetestChat(TRUE), m_cbNotifyUserInOut(TRUE)
{
}

CGeneralOptionItem::~CGeneralOptionItem() = default;

bool CGeneralOptionItem::CreateOptionItem(CWnd* pParentWnd)
{
    {
        CResourceSwitch use(TableshellResourceModule());
        if (!Create(IDD_GENERAL_OPTION, pParentWnd))
            return false;
    }
    UpdateControls();
    return true;
}

void CGeneralOptionItem::UpdateControls()
{
    if (m_hWnd == nullptr)
        return;
    ::CheckDlgButton(m_hWnd, IDC_GENERAL_GAME_SOUND, m_cbAllowSound ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, IDC_GENERAL_BACKGROUND_MUSIC, m_cbAllowBackGroundSound ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, IDC_GENERAL_DEBAR_DETEST, m_cbDebarDetestChat ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, IDC_GENERAL_NOTIFY_IN_OUT, m_cbNotifyUserInOut ? BST_CHECKED : BST_UNCHECKED);
}

bool CGeneralOptionItem::SaveOptionParameter()
{
    if (m_hWnd == nullptr)
        return true;
    m_cbAllowSound = ::IsDlgButtonChecked(m_hWnd, IDC_GENERAL_GAME_SOUND) == BST_CHECKED;
    m_cbAllowBackGroundSound = ::IsDlgButtonChecked(m_hWnd, IDC_GENERAL_BACKGROUND_MUSIC) == BST_CHECKED;
    m_cbDebarDetestChat = ::IsDlgButtonChecked(m_hWnd, IDC_GENERAL_DEBAR_DETEST) == BST_CHECKED;
    m_cbNotifyUserInOut = ::IsDlgButtonChecked(m_hWnd, IDC_GENERAL_NOTIFY_IN_OUT) == BST_CHECKED;
    return true;
}

bool CGeneralOptionItem::DefaultOptionParameter()
{
    m_cbAllowSound = TRUE;
    m_cbAllowBackGroundSound = TRUE;
    m_cbDebarDetestChat = TRUE;
    m_cbNotifyUserInOut = TRUE;
    UpdateControls();
    return true;
}
