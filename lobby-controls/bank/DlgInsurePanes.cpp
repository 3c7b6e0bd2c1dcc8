#include <windows.h>

#include "lobby-controls/bank/DlgInsurePanes.h"

#include "lobby-controls/bank/BankResource.h"
#include "lobby-controls/bank/DlgInsureMain.h"
#include "lobby-controls/userlist/UserItemElement.h"
#include "platform-data/groundwork/GlobalUserInfo.h"
#include "shared/AuctionOffer.h"

#include <cwchar>

namespace
{
constexpr COLORREF kPaneFrame = RGB(15, 119, 148);
constexpr int kAmountChars = 16;
constexpr int kGroupedChars = 128;
constexpr int kPasswordChars = 65;
constexpr INT64 kQuickSteps[] = {1000000, 5000000, 10000000, 50000000, 100000000};

void SetGroupedText(CWnd* pWnd, UINT nID, INT64 lAmount)
{
    WCHAR szText[kGroupedChars] = {};
    CInsureAmountFormat::FormatGroupedAmount(lAmount, 3, szText, kGroupedChars);
    ::SetDlgItemTextW(pWnd->m_hWnd, nID, szText);
}

// Reads a password box and wipes what it held of the text.
void ReadPassword(HWND hDlg, UINT nID, WCHAR (&szText)[kPasswordChars])
{
    szText[0] = 0;
    ::GetDlgItemTextW(hDlg, nID, szText, kPasswordChars);
}
} // namespace

CDlgInsureItem::CDlgInsureItem(UINT nIDTemplate, CDlgInsureMain* pInsureMain)
    : CDialog(nIDTemplate, nullptr), m_pInsureMain(pInsureMain),
      m_pUserInsureInfo(pInsureMain != nullptr ? &pInsureMain->GetUserInsureInfo() : nullptr)
{
}

BOOL CDlgInsureItem::OnEraseBkgnd(CDC* pDC)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    HDC hDC = pDC->GetSafeHdc();
    HBRUSH hBack = ::CreateSolidBrush(CSkinDialog::m_SkinAttribute.m_crBackGround);
    ::FillRect(hDC, &rcClient, hBack);
    ::DeleteObject(hBack);
    HBRUSH hFrame = ::CreateSolidBrush(kPaneFrame);
    RECT rcFrame = {rcClient.left, rcClient.top + 6, rcClient.right, rcClient.bottom};
    ::FrameRect(hDC, &rcFrame, hFrame);
    ::DeleteObject(hFrame);
    WCHAR szTitle[64] = {};
    ::GetWindowTextW(m_hWnd, szTitle, 64);
    HGDIOBJ hOld = ::SelectObject(hDC, ::SendMessageW(m_hWnd, WM_GETFONT, 0, 0) != 0
                                           ? reinterpret_cast<HGDIOBJ>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0))
                                           : ::GetStockObject(DEFAULT_GUI_FONT));
    ::SetBkMode(hDC, OPAQUE);
    ::SetBkColor(hDC, CSkinDialog::m_SkinAttribute.m_crBackGround);
    ::SetTextColor(hDC, CSkinDialog::m_SkinAttribute.m_crControlText);
    ::TextOutW(hDC, 12, 0, szTitle, static_cast<int>(std::wcslen(szTitle)));
    ::SelectObject(hDC, hOld);
    return TRUE;
}

HBRUSH CDlgInsureItem::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (nCtlColor == CTLCOLOR_STATIC || nCtlColor == CTLCOLOR_BTN || nCtlColor == CTLCOLOR_DLG)
    {
        ::SetBkMode(pDC->GetSafeHdc(), TRANSPARENT);
        ::SetTextColor(pDC->GetSafeHdc(), CSkinDialog::m_SkinAttribute.m_crControlText);
        return static_cast<HBRUSH>(CSkinDialog::m_SkinAttribute.m_brBackGround.GetSafeHandle());
    }
    return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}

void CDlgInsureItem::PlaceControl(UINT nID, int x, int y, int w, int h)
{
    if (HWND hControl = ::GetDlgItem(m_hWnd, nID))
        ::SetWindowPos(hControl, nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
}

int CDlgInsureItem::ShowMessage(LPCWSTR pszText, UINT uType, UINT nElapse)
{
    return m_pInsureMain != nullptr ? m_pInsureMain->ShowInsureMessage(this, pszText, uType, nElapse) : IDOK;
}

void CDlgInsureItem::FocusControl(UINT nID)
{
    if (HWND hControl = ::GetDlgItem(m_hWnd, nID))
        ::SetFocus(hControl);
}

INT64 CDlgInsureItem::ControlAmount(UINT nID) const
{
    return m_AmountFormat.GetControlAmount(const_cast<CDlgInsureItem*>(this)->GetDlgItem(nID));
}

void CDlgInsureItem::ShowGroupedAmount(UINT nID, INT64 lAmount)
{
    HWND hBox = ::GetDlgItem(m_hWnd, nID);
    if (lAmount <= 0)
        return (void)::SetWindowTextW(hBox, L"");
    WCHAR szText[kGroupedChars] = {};
    CInsureAmountFormat::FormatGroupedAmount(lAmount, 3, szText, kGroupedChars);
    ::SetWindowTextW(hBox, szText);
    const int nLength = ::GetWindowTextLengthW(hBox);
    ::SendMessageW(hBox, EM_SETSEL, nLength, nLength);
}

void CDlgInsureItem::EnableItems(const UINT* pIDs, size_t nCount, bool bEnable)
{
    if (m_hWnd == nullptr)
        return;
    for (size_t i = 0; i < nCount; ++i)
        ::EnableWindow(::GetDlgItem(m_hWnd, pIDs[i]), bEnable ? TRUE : FALSE);
}

void CDlgInsureItem::StepAmount(UINT nID, INT64 lStep)
{
    const INT64 lBox = ControlAmount(nID);
    const INT64 lAmount = lBox > INT64_MAX - lStep ? INT64_MAX : lBox + lStep;
    WCHAR szText[32] = {};
    std::swprintf(szText, 32, L"%lld", static_cast<long long>(lAmount));
    ::SetDlgItemTextW(m_hWnd, nID, szText);
}

// ---------------------------------------------------------------------------------------

CDlgInsureAccess::CDlgInsureAccess(CDlgInsureMain* pInsureMain) : CDlgInsureItem(IDD_INSURE_ACCESS, pInsureMain)
{
}

BOOL CDlgInsureAccess::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(L"游戏存取");
    ::SendDlgItemMessageW(m_hWnd, IDC_INSURE_AMOUNT, EM_LIMITTEXT, kAmountChars, 0);
    PlaceControl(IDC_INSURE_AMOUNT, 178, 148, 146, 20);
    PlaceControl(IDC_INSURE_SAVE, 90, 215, 62, 23);
    PlaceControl(IDC_INSURE_TAKE, 160, 215, 62, 23);
    PlaceControl(IDC_INSURE_REFRESH, 230, 215, 62, 23);
    for (int i = 0; i < 6; ++i)
        PlaceControl(IDC_INSURE_QUICK_FIRST + i, 22 + 54 * i, 182, 50, 23);
    PlaceControl(IDC_INSURE_SAFE_TEXT, 187, 101, 128, 22);
    PlaceControl(IDC_INSURE_GAME_TEXT, 187, 125, 128, 22);
    PlaceControl(IDC_INSURE_LABEL_FIRST, 29, 40, 295, 14);
    PlaceControl(IDC_INSURE_LABEL_FIRST + 1, 29, 63, 295, 14);
    PlaceControl(IDC_INSURE_LABEL_FIRST + 2, 10, 104, 170, 14);
    PlaceControl(IDC_INSURE_LABEL_FIRST + 3, 10, 128, 170, 14);
    PlaceControl(IDC_INSURE_LABEL_FIRST + 4, 10, 151, 160, 14);
    ShowAmounts();
    return TRUE;
}

void CDlgInsureAccess::ShowAmounts()
{
    if (m_hWnd == nullptr || m_pUserInsureInfo == nullptr)
        return;
    SetGroupedText(this, IDC_INSURE_SAFE_TEXT, m_pUserInsureInfo->lUserInsure);
    SetGroupedText(this, IDC_INSURE_GAME_TEXT, m_lGameAmount);
}

void CDlgInsureAccess::DisableControls()
{
    for (UINT nID : {IDC_INSURE_AMOUNT, IDC_INSURE_TAKE, IDC_INSURE_SAVE, IDC_INSURE_REFRESH})
        ::EnableWindow(::GetDlgItem(m_hWnd, nID), FALSE);
}

void CDlgInsureAccess::EnableControls()
{
    if (m_hWnd == nullptr)
        return;
    ::SetDlgItemTextW(m_hWnd, IDC_INSURE_AMOUNT, L"");
    for (UINT nID : {IDC_INSURE_AMOUNT, IDC_INSURE_TAKE, IDC_INSURE_SAVE, IDC_INSURE_REFRESH})
        ::EnableWindow(::GetDlgItem(m_hWnd, nID), TRUE);
    ShowAmounts();
}

INT64 CDlgInsureAccess::Ceiling() const
{
    const INT64 lSafe = m_pUserInsureInfo != nullptr ? m_pUserInsureInfo->lUserInsure : 0;
    return lSafe >= m_lGameAmount ? lSafe : m_lGameAmount;
}

INT64 CDlgInsureAccess::BoxAmount()
{
    return ControlAmount(IDC_INSURE_AMOUNT);
}

BOOL CDlgInsureAccess::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    const UINT nCode = HIWORD(wParam);
    if (nID == IDC_INSURE_AMOUNT && nCode == EN_CHANGE)
    {
        OnAmountChange();
        return TRUE;
    }
    if (nID == IDC_INSURE_KIND && nCode == CBN_SELCHANGE)
    {
        m_pInsureMain->OnMissionStart();
        m_pInsureMain->PerformQueryGameScore(INSURE_ANY_KIND);
        return TRUE;
    }
    if (nCode != BN_CLICKED)
        return CDialog::OnCommand(wParam, lParam);
    if (nID >= IDC_INSURE_QUICK_FIRST && nID <= IDC_INSURE_QUICK_ALL)
        OnQuickButton(nID);
    else if (nID == IDC_INSURE_SAVE)
        OnSave();
    else if (nID == IDC_INSURE_TAKE)
        OnTake();
    else if (nID == IDC_INSURE_REFRESH)
    {
        m_pInsureMain->OnMissionStart();
        m_pInsureMain->PerformQueryGameScore(INSURE_ANY_KIND);
    }
    else
        return CDialog::OnCommand(wParam, lParam);
    return TRUE;
}

void CDlgInsureAccess::OnAmountChange()
{
    if (m_cbGuard != 0)
        return;
    m_cbGuard = 1;
    INT64 lAmount = BoxAmount();
    const INT64 lCeiling = Ceiling();
    if (lAmount > lCeiling)
        lAmount = lCeiling;
    ShowGroupedAmount(IDC_INSURE_AMOUNT, lAmount);
    m_cbGuard = 0;
}

void CDlgInsureAccess::OnQuickButton(UINT nID)
{
    // The change handler groups and limits it.
    if (nID != IDC_INSURE_QUICK_ALL)
        return StepAmount(IDC_INSURE_AMOUNT, kQuickSteps[nID - IDC_INSURE_QUICK_FIRST]);
    WCHAR szText[32] = {};
    std::swprintf(szText, 32, L"%lld", static_cast<long long>(Ceiling()));
    ::SetDlgItemTextW(m_hWnd, IDC_INSURE_AMOUNT, szText);
}

void CDlgInsureAccess::Refuse(LPCWSTR pszText)
{
    ShowMessage(pszText, MB_ICONERROR, 30);
    FocusControl(IDC_INSURE_AMOUNT);
}

void CDlgInsureAccess::OnTake()
{
    const INT64 lAmount = BoxAmount();
    const INT64 lSafe = m_pUserInsureInfo->lUserInsure;
    if (lAmount <= 0)
        return Refuse(L"取出的元宝数量不能为空，请重新输入元宝数量！");
    if (lAmount > lSafe)
        return Refuse(L"您保险柜元宝的数目余额不足，请重新输入元宝数量！");
    // Ingots on sale are not free.
    if (lAmount > AuctionOffer::Free(m_pUserInsureInfo->Rows, lSafe))
        return Refuse(L"您保险柜元宝的可用余额不足，请重新输入元宝数量！");
    m_pInsureMain->OnMissionStart();
    m_pInsureMain->PerformTakeScore(INSURE_ANY_KIND, lAmount);
}

void CDlgInsureAccess::OnSave()
{
    const INT64 lAmount = BoxAmount();
    if (lAmount <= 0)
        return Refuse(L"存入的元宝数量不能为空，请重新输入元宝数量！");
    if (lAmount > m_lGameAmount)
        return Refuse(L"您所携带元宝的数目余额不足，请重新输入元宝数量！");
    m_pInsureMain->OnMissionStart();
    m_pInsureMain->PerformSaveScore(INSURE_ANY_KIND, lAmount);
}

// ---------------------------------------------------------------------------------------

CDlgInsurePassword::CDlgInsurePassword(CDlgInsureMain* pInsureMain)
    : CDlgInsureItem(IDD_INSURE_PASSWORD, pInsureMain)
{
}

BOOL CDlgInsurePassword::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(L"保管箱密码修改");
    PlaceControl(IDC_INSURE_OLD_PASSWORD, 100, 21, 200, 20);
    PlaceControl(IDC_INSURE_NEW_PASSWORD, 100, 50, 200, 20);
    PlaceControl(IDC_INSURE_NEW_AGAIN, 100, 79, 200, 20);
    PlaceControl(IDC_INSURE_MODIFY, 239, 116, 62, 23);
    PlaceControl(IDC_INSURE_LABEL_FIRST, 10, 24, 87, 14);
    PlaceControl(IDC_INSURE_LABEL_FIRST + 1, 10, 53, 87, 14);
    PlaceControl(IDC_INSURE_LABEL_FIRST + 2, 10, 82, 87, 14);
    PlaceControl(IDC_INSURE_LABEL_FIRST + 3, 24, 162, 330, 14);
    for (UINT nID : {IDC_INSURE_OLD_PASSWORD, IDC_INSURE_NEW_PASSWORD, IDC_INSURE_NEW_AGAIN})
        ::SendDlgItemMessageW(m_hWnd, nID, EM_LIMITTEXT, kPasswordChars - 1, 0);
    return TRUE;
}

void CDlgInsurePassword::DisableControls()
{
    for (UINT nID : {IDC_INSURE_OLD_PASSWORD, IDC_INSURE_NEW_PASSWORD, IDC_INSURE_NEW_AGAIN, IDC_INSURE_MODIFY})
        ::EnableWindow(::GetDlgItem(m_hWnd, nID), FALSE);
}

void CDlgInsurePassword::EnableControls()
{
    if (m_hWnd == nullptr)
        return;
    for (UINT nID : {IDC_INSURE_OLD_PASSWORD, IDC_INSURE_NEW_PASSWORD, IDC_INSURE_NEW_AGAIN})
        ::SetDlgItemTextW(m_hWnd, nID, L"");
    for (UINT nID : {IDC_INSURE_OLD_PASSWORD, IDC_INSURE_NEW_PASSWORD, IDC_INSURE_NEW_AGAIN, IDC_INSURE_MODIFY})
        ::EnableWindow(::GetDlgItem(m_hWnd, nID), TRUE);
}

BOOL CDlgInsurePassword::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_INSURE_MODIFY && HIWORD(wParam) == BN_CLICKED)
    {
        OnModify();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CDlgInsurePassword::OnModify()
{
    WCHAR szOld[kPasswordChars];
    WCHAR szNew[kPasswordChars];
    WCHAR szAgain[kPasswordChars];
    ReadPassword(m_hWnd, IDC_INSURE_OLD_PASSWORD, szOld);
    ReadPassword(m_hWnd, IDC_INSURE_NEW_PASSWORD, szNew);
    ReadPassword(m_hWnd, IDC_INSURE_NEW_AGAIN, szAgain);
    WCHAR szDescribe[128] = {};
    LPCWSTR pszRefusal = nullptr;
    UINT nFocus = 0;
    if (szOld[0] == 0)
        pszRefusal = L"原保险柜密码错误，请重新输入！", nFocus = IDC_INSURE_OLD_PASSWORD;
    else if (std::wcscmp(szNew, szAgain) != 0)
        pszRefusal = L"两次输入的新保险柜不一致，请重新输入！", nFocus = IDC_INSURE_NEW_AGAIN;
    else if (!CUserItemElement::EfficacyPassword(szNew, szDescribe, 128))
        pszRefusal = L"新保险柜密码不能为空，请重新输入！", nFocus = IDC_INSURE_NEW_PASSWORD;
    else if (std::wcscmp(szNew, szOld) == 0)
    {
        pszRefusal = L"您所输入的新密码与原密码一致，请重新输入新密码！", nFocus = IDC_INSURE_NEW_PASSWORD;
        ::SetDlgItemTextW(m_hWnd, IDC_INSURE_NEW_PASSWORD, L"");
        ::SetDlgItemTextW(m_hWnd, IDC_INSURE_NEW_AGAIN, L"");
    }
    if (pszRefusal == nullptr)
    {
        m_pInsureMain->OnMissionStart();
        m_pInsureMain->PerformModifyInsurePassword(szOld, szNew);
    }
    SecureZeroMemory(szOld, sizeof(szOld));
    SecureZeroMemory(szNew, sizeof(szNew));
    SecureZeroMemory(szAgain, sizeof(szAgain));
    if (pszRefusal != nullptr)
    {
        ShowMessage(pszRefusal, MB_ICONERROR, 0);
        FocusControl(nFocus);
    }
}
