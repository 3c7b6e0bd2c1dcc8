#include <windows.h>

#include "lobby-controls/bank/DlgInsureOption.h"

#include "lobby-controls/bank/BankResource.h"
#include "lobby-controls/bank/DlgInsureMain.h"

#include <climits>

namespace
{
constexpr COLORREF kPaneFrame = RGB(15, 119, 148);
constexpr LPCWSTR kMinuteItems[] = {L"1", L"3", L"5", L"10", L"20", L"30", L"60"};
constexpr int kMinuteChars = 40;
constexpr UINT kChoices[] = {IDC_INSURE_CLOSE_AT_ONCE, IDC_INSURE_CLOSE_TIMED, IDC_INSURE_CLOSE_WITH_LOBBY};
// The drop-down's list: room for the seven items below the 20-pixel box.
constexpr int kComboDropHeight = 160;

bool Checked(HWND hDlg, UINT nID)
{
    return ::IsDlgButtonChecked(hDlg, nID) == BST_CHECKED;
}

void Enable(HWND hDlg, UINT nID, bool bEnable)
{
    ::EnableWindow(::GetDlgItem(hDlg, nID), bEnable ? TRUE : FALSE);
}

void Place(HWND hDlg, UINT nID, int x, int y, int w, int h)
{
    if (HWND hControl = ::GetDlgItem(hDlg, nID))
        ::SetWindowPos(hControl, nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The minutes' list with "3" chosen; its text box takes digits only.
void FillMinutes(HWND hDlg)
{
    HWND hCombo = ::GetDlgItem(hDlg, IDC_INSURE_CLOSE_MINUTES);
    ::SendMessageW(hCombo, CB_RESETCONTENT, 0, 0);
    for (LPCWSTR pszItem : kMinuteItems)
        ::SendMessageW(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(pszItem));
    ::SendMessageW(hCombo, CB_SETCURSEL, 1, 0);
    if (HWND hEdit = ::FindWindowExW(hCombo, nullptr, L"Edit", nullptr))
        ::SetWindowLongW(hEdit, GWL_STYLE, ::GetWindowLongW(hEdit, GWL_STYLE) | ES_NUMBER);
}

// The minutes' text as a number; a text too long for a LONG stays at the largest.
LONG ReadMinutes(HWND hDlg)
{
    WCHAR szText[kMinuteChars] = {};
    ::GetDlgItemTextW(hDlg, IDC_INSURE_CLOSE_MINUTES, szText, kMinuteChars);
    LONG lMinutes = 0;
    for (const WCHAR* p = szText; *p != 0; ++p)
    {
        if (*p < L'0' || *p > L'9')
            continue;
        const LONG lDigit = *p - L'0';
        lMinutes = lMinutes > (LONG_MAX - lDigit) / 10 ? LONG_MAX : lMinutes * 10 + lDigit;
    }
    return lMinutes;
}

// The close bit of the checked choice (0 when none is checked).
BYTE CheckedChoice(HWND hDlg)
{
    if (Checked(hDlg, IDC_INSURE_CLOSE_AT_ONCE))
        return INSURE_CLOSE_AT_ONCE;
    if (Checked(hDlg, IDC_INSURE_CLOSE_TIMED))
        return INSURE_CLOSE_TIMED;
    if (Checked(hDlg, IDC_INSURE_CLOSE_WITH_LOBBY))
        return INSURE_CLOSE_WITH_LOBBY;
    return 0;
}

void CheckChoiceAlone(HWND hDlg, UINT nChoice)
{
    for (UINT nID : kChoices)
        ::CheckDlgButton(hDlg, nID, nID == nChoice ? BST_CHECKED : BST_UNCHECKED);
}

bool IsChoice(UINT nID)
{
    return nID == IDC_INSURE_CLOSE_AT_ONCE || nID == IDC_INSURE_CLOSE_TIMED || nID == IDC_INSURE_CLOSE_WITH_LOBBY;
}

// The three choices and their text answer to bChoices; the minutes only to the timed one.
void EnableChoices(HWND hDlg, bool bChoices)
{
    for (UINT nID : kChoices)
        Enable(hDlg, nID, bChoices);
    Enable(hDlg, IDC_INSURE_CLOSE_MINUTES_TEXT, bChoices);
    Enable(hDlg, IDC_INSURE_CLOSE_MINUTES, bChoices && Checked(hDlg, IDC_INSURE_CLOSE_TIMED));
}

// Both windows lay their choices out alike from an origin.
void PlaceChoices(HWND hDlg, int x, int y)
{
    Place(hDlg, IDC_INSURE_CLOSE_AT_ONCE, x + 20, y + 28, 300, 18);
    Place(hDlg, IDC_INSURE_CLOSE_TIMED, x + 20, y + 55, 94, 18);
    Place(hDlg, IDC_INSURE_CLOSE_WITH_LOBBY, x + 20, y + 82, 300, 18);
    Place(hDlg, IDC_INSURE_CLOSE_MINUTES_TEXT, x + 170, y + 56, 184, 16);
    Place(hDlg, IDC_INSURE_CLOSE_MINUTES, x + 116, y + 52, 50, kComboDropHeight);
}
} // namespace

// ---------------------------------------------------------------------------------------

CDlgInsureOption::CDlgInsureOption(CDlgInsureMain* pInsureMain) : CDlgInsureItem(IDD_INSURE_OPTION, pInsureMain)
{
}

BOOL CDlgInsureOption::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(L"选项");
    Place(m_hWnd, IDC_INSURE_CLOSE_KEEP, 20, 26, 100, 18); // a heading on the frame: as wide as its text
    PlaceChoices(m_hWnd, 0, 30);
    Place(m_hWnd, IDC_INSURE_MODIFY, 294, 155, 62, 23);
    FillMinutes(m_hWnd);
    CheckChoiceAlone(m_hWnd, IDC_INSURE_CLOSE_AT_ONCE);
    OnKeepChanged();
    return TRUE;
}

BOOL CDlgInsureOption::OnEraseBkgnd(CDC* pDC)
{
    CDlgInsureItem::OnEraseBkgnd(pDC);
    CRect rcClient;
    GetClientRect(&rcClient);
    RECT rcInner = {rcClient.left + 8, rcClient.top + 33, rcClient.right - 8, rcClient.top + 145};
    HBRUSH hFrame = ::CreateSolidBrush(kPaneFrame);
    ::FrameRect(pDC->GetSafeHdc(), &rcInner, hFrame);
    ::DeleteObject(hFrame);
    return TRUE;
}

void CDlgInsureOption::OnKeepChanged()
{
    EnableChoices(m_hWnd, Checked(m_hWnd, IDC_INSURE_CLOSE_KEEP));
}

void CDlgInsureOption::ShowOption(BYTE cbOption, LONG lMinutes)
{
    if (m_hWnd == nullptr)
        return;
    ::CheckDlgButton(m_hWnd, IDC_INSURE_CLOSE_KEEP, (cbOption & INSURE_CLOSE_KEEP) != 0 ? BST_CHECKED : BST_UNCHECKED);
    if ((cbOption & INSURE_CLOSE_AT_ONCE) != 0)
        CheckChoiceAlone(m_hWnd, IDC_INSURE_CLOSE_AT_ONCE);
    else if ((cbOption & INSURE_CLOSE_TIMED) != 0)
    {
        CheckChoiceAlone(m_hWnd, IDC_INSURE_CLOSE_TIMED);
        WCHAR szMinutes[16] = {};
        wsprintfW(szMinutes, L"%ld", lMinutes);
        ::SetDlgItemTextW(m_hWnd, IDC_INSURE_CLOSE_MINUTES, szMinutes);
    }
    else if ((cbOption & INSURE_CLOSE_WITH_LOBBY) != 0)
        CheckChoiceAlone(m_hWnd, IDC_INSURE_CLOSE_WITH_LOBBY);
    OnKeepChanged();
    Invalidate();
}

BOOL CDlgInsureOption::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    if (HIWORD(wParam) != BN_CLICKED)
        return CDialog::OnCommand(wParam, lParam);
    if (nID == IDC_INSURE_CLOSE_KEEP || IsChoice(nID))
        OnKeepChanged();
    else if (nID == IDC_INSURE_MODIFY)
        OnModify();
    else
        return CDialog::OnCommand(wParam, lParam);
    return TRUE;
}

void CDlgInsureOption::OnModify()
{
    BYTE cbOption = INSURE_CLOSE_ASK;
    LONG lMinutes = 0;
    const BYTE cbChoice = CheckedChoice(m_hWnd);
    if (Checked(m_hWnd, IDC_INSURE_CLOSE_KEEP) && cbChoice != 0)
    {
        cbOption = static_cast<BYTE>(INSURE_CLOSE_KEEP | cbChoice);
        if (cbChoice == INSURE_CLOSE_TIMED)
            lMinutes = ReadMinutes(m_hWnd);
    }
    m_pInsureMain->SetOption(cbOption, lMinutes);
    ShowMessage(L"修改成功  ", MB_ICONINFORMATION, 60);
}

// ---------------------------------------------------------------------------------------

CDlgInsureClose::CDlgInsureClose(CDlgInsureMain* pInsureMain)
    : CSkinDialog(IDD_INSURE_CLOSE, pInsureMain), m_pInsureMain(pInsureMain)
{
}

BOOL CDlgInsureClose::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    SetWindowText(L"关闭选项");
    const tagEncircleInfo& frame = m_SkinAttribute.m_EncircleInfoFrame;
    const int a = frame.nLBorder;
    const int b = frame.nTBorder;
    SetWindowPos(nullptr, 0, 0, frame.nLBorder + frame.nRBorder + 368, frame.nTBorder + frame.nBBorder + 140,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Place(m_hWnd, IDC_INSURE_CLOSE_KEEP, a + 11, b + 116, 200, 18);
    PlaceChoices(m_hWnd, a, b);
    Place(m_hWnd, IDC_INSURE_MODIFY, a + 220, b + 112, 62, 23);
    Place(m_hWnd, IDCANCEL, a + 299, b + 112, 62, 23);
    FillMinutes(m_hWnd);
    Reset();
    CenterWindow();
    return TRUE;
}

void CDlgInsureClose::Reset()
{
    if (m_hWnd == nullptr)
        return;
    CheckChoiceAlone(m_hWnd, IDC_INSURE_CLOSE_WITH_LOBBY);
    ::SendDlgItemMessageW(m_hWnd, IDC_INSURE_CLOSE_MINUTES, CB_SETCURSEL, 1, 0);
    ::CheckDlgButton(m_hWnd, IDC_INSURE_CLOSE_KEEP, BST_CHECKED);
    EnableChoices(m_hWnd, true);
}

void CDlgInsureClose::OnDrawClientArea(CDC* pDC, int, int)
{
    const tagEncircleInfo& frame = m_SkinAttribute.m_EncircleInfoFrame;
    const int a = frame.nLBorder;
    const int b = frame.nTBorder;
    CRect rcClient;
    GetClientRect(&rcClient);
    HDC hDC = pDC->GetSafeHdc();
    RECT rcFrame = {a + 8, b + 15, rcClient.right - frame.nRBorder - 8, b + 107};
    HBRUSH hFrame = ::CreateSolidBrush(kPaneFrame);
    ::FrameRect(hDC, &rcFrame, hFrame);
    ::DeleteObject(hFrame);
    HGDIOBJ hOld = ::SelectObject(hDC, m_SkinAttribute.m_DefaultFont.GetSafeHandle());
    ::SetBkMode(hDC, OPAQUE);
    ::SetBkColor(hDC, m_SkinAttribute.m_crBackGround);
    ::SetTextColor(hDC, RGB(0, 0, 0));
    static constexpr WCHAR kHeading[] = L"关闭选项";
    ::TextOutW(hDC, a + 20, b + 10, kHeading, ARRAYSIZE(kHeading) - 1);
    ::SelectObject(hDC, hOld);
}

BOOL CDlgInsureClose::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED && IsChoice(nID))
    {
        EnableChoices(m_hWnd, true);
        return TRUE;
    }
    if (HIWORD(wParam) == BN_CLICKED && nID == IDC_INSURE_MODIFY)
    {
        OnConfirm();
        return TRUE;
    }
    return CSkinDialog::OnCommand(wParam, lParam);
}

void CDlgInsureClose::OnConfirm()
{
    const BYTE cbChoice = CheckedChoice(m_hWnd);
    // No choice asks again next time, whatever the box says: the window must stay closable.
    BYTE cbOption = INSURE_CLOSE_ASK;
    if (cbChoice != 0)
        cbOption = static_cast<BYTE>(cbChoice | (Checked(m_hWnd, IDC_INSURE_CLOSE_KEEP) ? INSURE_CLOSE_KEEP : 0));
    m_pInsureMain->SetOption(cbOption, cbChoice == INSURE_CLOSE_TIMED ? ReadMinutes(m_hWnd) : 0);
    ShowWindow(SW_HIDE);
}

void CDlgInsureClose::OnCancel()
{
    ShowWindow(SW_HIDE);
}
