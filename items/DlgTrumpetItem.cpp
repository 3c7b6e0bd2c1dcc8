/*
 * Lets the user write a horn message, choose its colour and add expressions, then tells the sink
 * which horn was used. ShowTrumpetWindow creates the window once and later shows the same one
 * again, selecting a horn that the manager has. OnOK copies the typed text from the edit into
 * m_strInputChat before it calls the sink, which can then fetch text and colour through
 * GetTrumpetContent and GetTrumpetColor. The colour stays in m_crTrumpetColor, and OnCtlColor
 * applies it when an edit is drawn.
 */
#include <windows.h>

#include <cwchar>
#include <new>
#include <string>

#include "items/DlgTrumpetItem.h"
#include "items/WaresManager.h"
#include "items/WaresModule.h"
#include "lobby-controls/information/Information.h"
#include "platform/framework/CommonDialogs.h"
#include "platform/framework/DataExchange.h"
#include "platform/framework/ModuleState.h"

namespace {

constexpr LPCWSTR kSmallHornCaption = L"发送小喇叭消息";

bool HasItem(WORD wIndex)
{
    CWaresManager* pManager = CWaresManager::GetInstance();
    return pManager != nullptr && pManager->GetPropertyItem(wIndex) != nullptr;
}

// pszFormat must hold exactly one %d, which becomes 256; the result must stay under 160
// characters.
std::wstring WithLimit(LPCWSTR pszFormat)
{
    WCHAR szText[160] = {};
    std::swprintf(szText, ARRAYSIZE(szText), pszFormat, static_cast<int>(CDlgTrumpetItem::MAX_CONTENT));
    return szText;
}

} // namespace

CDlgTrumpetItem::CDlgTrumpetItem() : CSkinDialog(IDD_TRUMPET)
{
}

CDlgTrumpetItem::~CDlgTrumpetItem()
{
    if (m_pExpressionControl != nullptr)
    {
        // This control was shown with the dialog as its parent and sink, so it goes before the
        // dialog's own window does.
        if (m_pExpressionControl->GetSafeHwnd() != nullptr)
            m_pExpressionControl->DestroyWindow();
        delete m_pExpressionControl;
        m_pExpressionControl = nullptr;
    }
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

bool CDlgTrumpetItem::SetGameTrumpetSink(IUnknownEx* pIUnknownEx)
{
    if (pIUnknownEx == nullptr)
    {
        m_pIGameTrumpetSink = nullptr;
        return true;
    }
    // A refused query leaves null here, so an earlier sink is dropped as well.
    m_pIGameTrumpetSink = static_cast<IGameTrumpetSink*>(
        pIUnknownEx->QueryInterface(IID_IGameTrumpetSink, KIV_INTERFACE_VERSION));
    return m_pIGameTrumpetSink != nullptr;
}

void CDlgTrumpetItem::ShowTrumpetWindow(CWnd* pParentWnd, IClientUserItem* pIClientUserItem)
{
    if (pIClientUserItem == nullptr || (GetSafeHwnd() != nullptr && IsWindowVisible()))
        return;
    if (GetSafeHwnd() == nullptr)
    {
        m_pSendUser = pIClientUserItem;
        CResourceSwitch use(Wares::GetModule());
        if (!Create(IDD_TRUMPET, pParentWnd))
            return;
    }

    // Centred over the owner (the screen's work area without one).
    CRect rcOwner;
    if (pParentWnd != nullptr && pParentWnd->GetSafeHwnd() != nullptr)
        pParentWnd->GetWindowRect(&rcOwner);
    else
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rcOwner, 0);
    CRect rcDialog;
    GetWindowRect(&rcDialog);
    // An owner at left 100 and 800 wide with a dialog 400 wide gives 100 + 400 / 2 = 300.
    const int x = rcOwner.left + (rcOwner.Width() - rcDialog.Width()) / 2;
    const int y = rcOwner.top + (rcOwner.Height() - rcDialog.Height()) / 2;
    // SWP_NOSIZE cancels the two zeros given as size; SWP_SHOWWINDOW also brings back a window
    // that OnCancel had hidden.
    SetWindowPos(nullptr, x, y, 0, 0, SWP_NOZORDER | SWP_NOSIZE | SWP_SHOWWINDOW);

    const bool bSmall = HasItem(WARES_INDEX_TRUMPET);
    const bool bBig = HasItem(WARES_INDEX_TYPHON);
    CWnd* pSmall = GetDlgItem(IDC_TRUMPET);
    CWnd* pBig = GetDlgItem(IDC_TYPHON);
    // The small horn is preferred when both exist. CheckDlgButton raises no BN_CLICKED, so the
    // click handlers are called directly.
    if (bSmall)
    {
        CheckDlgButton(IDC_TRUMPET, BST_CHECKED);
        pSmall->EnableWindow(TRUE);
        CheckDlgButton(IDC_TYPHON, BST_UNCHECKED);
        pBig->EnableWindow(bBig ? TRUE : FALSE);
        OnBnClickedTrumpet();
    }
    else if (bBig)
    {
        CheckDlgButton(IDC_TRUMPET, BST_UNCHECKED);
        pSmall->EnableWindow(FALSE);
        CheckDlgButton(IDC_TYPHON, BST_CHECKED);
        pBig->EnableWindow(TRUE);
        OnBnClickedTyphon();
    }
    m_strInputChat.Empty();
    UpdateData(FALSE);
    UpdateControlSurface();
}

void CDlgTrumpetItem::UpdateControlSurface()
{
    if (m_pSendUser == nullptr || GetSafeHwnd() == nullptr)
        return;
    if (IsDlgButtonChecked(IDC_TRUMPET) == BST_CHECKED)
    {
        if (HasItem(WARES_INDEX_TRUMPET))
            SetWindowText(kSmallHornCaption);
    }
    else if (HasItem(WARES_INDEX_TYPHON))
    {
        SetWindowText(L"");
    }
}

void CDlgTrumpetItem::GetTrumpetContent(WCHAR* pszContent)
{
    if (pszContent == nullptr)
        return;
    // pszContent must have room for 256 characters, since the loop writes that many: "hi" gives
    // two characters and 254 zeros. The source is m_strInputChat, not the edit, so text typed
    // since the last copy is not seen.
    const int nLength = m_strInputChat.GetLength() < MAX_CONTENT ? m_strInputChat.GetLength() : MAX_CONTENT;
    for (int i = 0; i < MAX_CONTENT; ++i)
        pszContent[i] = i < nLength ? m_strInputChat.GetString()[i] : L'\0';
}

void CDlgTrumpetItem::OnExpressionSelect(CExpression*, tagExpressionInfo* pExpressionInfo)
{
    if (pExpressionInfo == nullptr || m_edInputChat.GetSafeHwnd() == nullptr)
        return;
    const WCHAR* pszShortcut = pExpressionInfo->szExpression[EXPRESSION_EN];
    CString text;
    m_edInputChat.GetWindowText(text);
    std::wstring value = text.GetString();
    value += L'/';
    // The shortcut is read up to EXPRESSION_TEXT_LENGTH, so it need not be terminated. It goes to
    // the end of the text, not to the caret: "hello" and ":)" give "hello/:)" with the caret at 8.
    value.append(pszShortcut, ::wcsnlen(pszShortcut, EXPRESSION_TEXT_LENGTH));
    m_edInputChat.SetWindowText(value.c_str());
    m_edInputChat.SetFocus();
    m_edInputChat.SetSel(static_cast<int>(value.size()), static_cast<int>(value.size()));
}

BOOL CDlgTrumpetItem::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    const HINSTANCE hModule = Wares::GetModule();
    m_btExpression.SetButtonImage(IDB_EXPRESSION, hModule, true, false);
    m_btColor.SetButtonImage(IDB_COLOR, hModule, true, false);
    m_edInputChat.LimitText(MAX_CONTENT);
    return TRUE;
}

void CDlgTrumpetItem::DoDataExchange(CDataExchange* pDX)
{
    CSkinDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDOK, m_btOk);
    DDX_Control(pDX, IDCANCEL, m_btClose);
    DDX_Control(pDX, IDC_EXPRESSION, m_btExpression);
    DDX_Control(pDX, IDC_COLOR, m_btColor);
    DDX_Control(pDX, IDC_CONTENT, m_edInputChat);
    DDX_Text(pDX, IDC_CONTENT, m_strInputChat, MAX_CONTENT);
    DDX_Text(pDX, IDC_NOTE, m_strNote);
}

void CDlgTrumpetItem::OnOK()
{
    m_edInputChat.GetWindowText(m_strInputChat);
    CInformation information(this);
    if (m_strInputChat.IsEmpty())
    {
        information.ShowMessageBox(L"输入内容不能为空！", MB_ICONWARNING, 0);
        return;
    }
    // LimitText binds only what the user enters; OnExpressionSelect sets the text directly and can
    // go past 256.
    if (m_strInputChat.GetLength() > MAX_CONTENT)
    {
        information.ShowMessageBox(WithLimit(L"输入内容最多为%d个字符！").c_str(), MB_ICONWARNING, 0);
        return;
    }
    // The sink is told while m_strInputChat holds the new text, before the base handles OK.
    // Without a sink nothing is sent, yet the base call still follows.
    if (m_pIGameTrumpetSink != nullptr)
    {
        const bool bSmall = IsDlgButtonChecked(IDC_TRUMPET) == BST_CHECKED;
        m_pIGameTrumpetSink->OnEventUseProperty(bSmall ? WARES_INDEX_TRUMPET : WARES_INDEX_TYPHON);
    }
    CSkinDialog::OnOK();
}

void CDlgTrumpetItem::OnCancel()
{
    // Only hides this modeless window; ShowTrumpetWindow finds it again by its handle and reuses
    // it.
    EndDialog(IDCANCEL);
}

void CDlgTrumpetItem::OnBnClickedExpression()
{
    if (m_pExpressionControl == nullptr)
        m_pExpressionControl = new (std::nothrow) CExpressionControl();
    if (m_pExpressionControl == nullptr)
        return;
    CRect rcButton;
    m_btExpression.GetWindowRect(&rcButton);
    m_pExpressionControl->ShowExpression(this, rcButton.left, rcButton.top, this);
    if (m_pExpressionControl->GetSafeHwnd() != nullptr)
        m_pExpressionControl->SetFocus();
}

void CDlgTrumpetItem::OnBnClickedColor()
{
    CColorDialog dialog(m_crTrumpetColor, CC_FULLOPEN, this);
    // Cancelling keeps the old colour. Invalidate makes the edit redraw, which brings in
    // OnCtlColor with the new one.
    if (dialog.DoModal() != IDOK)
        return;
    m_crTrumpetColor = dialog.GetColor();
    m_edInputChat.SetFocus();
    m_edInputChat.Invalidate();
}

void CDlgTrumpetItem::OnBnClickedTrumpet()
{
    if (!HasItem(WARES_INDEX_TRUMPET))
        return;
    m_strNote = WithLimit(L"每条消息不得超过%d个字符，消息将在房间内的聊天框内以醒目的方式显示。每条小喇叭间隔时间10s!").c_str();
    UpdateData(FALSE);
    UpdateControlSurface();
}

void CDlgTrumpetItem::OnBnClickedTyphon()
{
    if (!HasItem(WARES_INDEX_TYPHON))
        return;
    UpdateData(FALSE);
    UpdateControlSurface();
}

BOOL CDlgTrumpetItem::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED)
    {
        switch (LOWORD(wParam))
        {
        case IDC_EXPRESSION: OnBnClickedExpression(); return TRUE;
        case IDC_COLOR: OnBnClickedColor(); return TRUE;
        case IDC_TRUMPET: OnBnClickedTrumpet(); return TRUE;
        case IDC_TYPHON: OnBnClickedTyphon(); return TRUE;
        default: break;
        }
    }
    return CSkinDialog::OnCommand(wParam, lParam);
}

HBRUSH CDlgTrumpetItem::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // The base runs first so that a text colour it sets is replaced. CTLCOLOR_EDIT does not tell
    // edits apart, so the colour applies to any that sends it.
    HBRUSH hBrush = CSkinDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    if (nCtlColor == CTLCOLOR_EDIT)
        pDC->SetTextColor(m_crTrumpetColor);
    return hBrush;
}

void CDlgTrumpetItem::OnPaint()
{
    CSkinDialog::OnPaint();
    if (m_edInputChat.GetSafeHwnd() == nullptr)
        return;
    CRect rcEdit;
    m_edInputChat.GetWindowRect(&rcEdit);
    ScreenToClient(&rcEdit);
    // The frame lies one pixel outside the edit: 10 to 110 becomes 9 to 111, and since Rectangle
    // leaves out the right edge, the lines fall on 9 and 110. The null brush keeps the edit from
    // being painted over.
    rcEdit.InflateRect(1, 1);
    CClientDC dc(this);
    HGDIOBJ hOldBrush = ::SelectObject(dc.GetSafeHdc(), ::GetStockObject(NULL_BRUSH));
    dc.Rectangle(&rcEdit);
    ::SelectObject(dc.GetSafeHdc(), hOldBrush);
}
