#include <windows.h>

#include "lobby-controls/bank/DlgInsureRecord.h"

#include "lobby-controls/CommonkitModule.h"
#include "lobby-controls/bank/BankGiftResource.h"
#include "lobby-controls/bank/DlgInsureDetail.h"
#include "lobby-controls/bank/DlgInsureMain.h"
#include "platform-data/groundwork/GlobalUserInfo.h"
#include "ui/images/PngImage.h"

#include <cwchar>
#include <ctime>

namespace
{
constexpr int kDays = 7;
constexpr LONGLONG kSecondsPerDay = 86400;
constexpr COLORREF kLinkBack = RGB(227, 245, 255);
constexpr COLORREF kLinkHover = RGB(255, 0, 0);
constexpr COLORREF kLinkNormal = RGB(78, 142, 181);
constexpr COLORREF kRowText = RGB(52, 63, 69);
constexpr UINT kLockable[] = {IDC_RECORD_DAY, IDC_RECORD_QUERY, IDC_RECORD_FIRST, IDC_RECORD_PREVIOUS, IDC_RECORD_NEXT,
                              IDC_RECORD_LAST};
struct tagColumn
{
    int nLeft;
    int nRight;
};
constexpr tagColumn kColumns[4] = {{9, 88}, {89, 121}, {122, 213}, {214, 291}};

// Seconds since 1970 as the local time of that moment.
SYSTEMTIME LocalTimeOf(DWORD dwSeconds)
{
    ULARGE_INTEGER value;
    value.QuadPart = static_cast<ULONGLONG>(dwSeconds) * 10000000ULL + 116444736000000000ULL;
    FILETIME ftUtc = {value.LowPart, value.HighPart};
    FILETIME ftLocal = {};
    SYSTEMTIME st = {};
    ::FileTimeToLocalFileTime(&ftUtc, &ftLocal);
    ::FileTimeToSystemTime(&ftLocal, &st);
    return st;
}

void Terminate(tagInsureRecord& record)
{
    record.szSourceNickName[31] = 0;
    record.szTargetNickName[31] = 0;
}
} // namespace

CDlgInsureRecord::CDlgInsureRecord(CDlgInsureMain* pInsureMain) : CDlgInsureItem(IDD_INSURE_RECORD, pInsureMain) {}

CDlgInsureRecord::~CDlgInsureRecord() = default;

BOOL CDlgInsureRecord::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(L"赠送日志");
    const HINSTANCE hModule = CommonkitModule();
    for (int nRow = 0; nRow < PAGE_SIZE; ++nRow)
    {
        const int y = 78 + 26 * nRow;
        m_GiveLinks[nRow].Create(L"赠送", WS_CHILD | SS_NOTIFY, CRect(298, y, 324, y + 16), this,
                                 IDC_RECORD_GIVE_FIRST + nRow);
        m_DetailLinks[nRow].Create(L"详情", WS_CHILD | SS_NOTIFY, CRect(325, y, 351, y + 16), this,
                                   IDC_RECORD_DETAIL_FIRST + nRow);
        for (CSkinHyperLink* pLink : {&m_GiveLinks[nRow], &m_DetailLinks[nRow]})
        {
            pLink->SetBackGroundColor(kLinkBack);
            pLink->SetHyperLinkTextColor(kLinkHover, kLinkNormal, kLinkNormal);
            pLink->SetUnderLine(true);
            pLink->SetFont(GetFont());
        }
    }
    m_btFirst.SubclassDlgItem(IDC_RECORD_FIRST, this);
    m_btPrevious.SubclassDlgItem(IDC_RECORD_PREVIOUS, this);
    m_btNext.SubclassDlgItem(IDC_RECORD_NEXT, this);
    m_btLast.SubclassDlgItem(IDC_RECORD_LAST, this);
    m_btFirst.SetButtonImage(IDB_RECORD_FIRST, hModule, false, false);
    m_btPrevious.SetButtonImage(IDB_RECORD_PREVIOUS, hModule, false, false);
    m_btNext.SetButtonImage(IDB_RECORD_NEXT, hModule, false, false);
    m_btLast.SetButtonImage(IDB_RECORD_LAST, hModule, false, false);
    PlaceControl(IDC_RECORD_DAY, 50, 18, 120, 200);
    PlaceControl(IDC_RECORD_QUERY, 292, 18, 62, 23);
    ::SetWindowPos(m_btFirst.m_hWnd, nullptr, 20, 238, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::SetWindowPos(m_btPrevious.m_hWnd, nullptr, 35, 238, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::SetWindowPos(m_btNext.m_hWnd, nullptr, 105, 238, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::SetWindowPos(m_btLast.m_hWnd, nullptr, 120, 238, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

    HWND hDay = ::GetDlgItem(m_hWnd, IDC_RECORD_DAY);
    ::SendMessageW(hDay, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"最近7天"));
    ::SendMessageW(hDay, CB_SETITEMDATA, 0, 0);
    const LONGLONG lNow = static_cast<LONGLONG>(std::time(nullptr));
    for (int nDay = 0; nDay < kDays; ++nDay)
    {
        const DWORD dwMoment = static_cast<DWORD>(lNow - nDay * kSecondsPerDay);
        const SYSTEMTIME st = LocalTimeOf(dwMoment);
        WCHAR szText[32] = {};
        std::swprintf(szText, 32, L"%d月%d日", st.wMonth, st.wDay);
        const LRESULT nIndex = ::SendMessageW(hDay, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(szText));
        ::SendMessageW(hDay, CB_SETITEMDATA, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(dwMoment));
    }
    ::SendMessageW(hDay, CB_SETCURSEL, 0, 0);
    return TRUE;
}

void CDlgInsureRecord::DisableControls()
{
    if (m_hWnd == nullptr)
        return;
    for (UINT nID : kLockable)
        ::EnableWindow(::GetDlgItem(m_hWnd, nID), FALSE);
}

void CDlgInsureRecord::EnableControls()
{
    if (m_hWnd == nullptr)
        return;
    for (UINT nID : kLockable)
        ::EnableWindow(::GetDlgItem(m_hWnd, nID), TRUE);
}

void CDlgInsureRecord::AddRecord(const tagInsureRecord& record)
{
    const INT nIndex = m_Records.Add(record);
    Terminate(m_Records[nIndex]);
}

void CDlgInsureRecord::OnListEnded()
{
    const int nCount = m_Records.GetCount();
    m_nPageCount = nCount / PAGE_SIZE + (nCount % PAGE_SIZE != 0 ? 1 : 0);
    if (m_nPageCount < 1)
        m_nPageCount = 1;
    if (m_nCurrentPage > m_nPageCount)
        m_nCurrentPage = m_nPageCount;
    m_cbListComplete = 1;
    ShowPage();
}

void CDlgInsureRecord::OnQuery()
{
    m_cbListComplete = 0;
    m_nCurrentPage = 1;
    m_nPageCount = 1;
    m_Records.RemoveAll();
    ShowPage();
    HWND hDay = ::GetDlgItem(m_hWnd, IDC_RECORD_DAY);
    const LRESULT nSel = ::SendMessageW(hDay, CB_GETCURSEL, 0, 0);
    const DWORD dwMoment =
        nSel == CB_ERR ? 0 : static_cast<DWORD>(::SendMessageW(hDay, CB_GETITEMDATA, static_cast<WPARAM>(nSel), 0));
    // "最近7天" counts back from today.
    const BYTE cbAllDays = dwMoment == 0 ? 1 : 0;
    const SYSTEMTIME day = LocalTimeOf(dwMoment != 0 ? dwMoment : static_cast<DWORD>(std::time(nullptr)));
    m_pInsureMain->OnMissionStart();
    m_pInsureMain->PerformQueryRecord(day, cbAllDays);
}

int CDlgInsureRecord::GetPageRows() const
{
    if (m_cbListComplete == 0)
        return 0;
    const int nCount = m_Records.GetCount();
    if (m_nCurrentPage * PAGE_SIZE >= nCount)
    {
        const int nRows = nCount - (m_nCurrentPage - 1) * PAGE_SIZE;
        return nRows > 0 ? nRows : 0;
    }
    return PAGE_SIZE;
}

void CDlgInsureRecord::ShowPage()
{
    const int nRows = GetPageRows();
    for (int nRow = 0; nRow < PAGE_SIZE; ++nRow)
    {
        const int nShow = nRow < nRows ? SW_SHOW : SW_HIDE;
        if (m_GiveLinks[nRow].m_hWnd != nullptr)
            m_GiveLinks[nRow].ShowWindow(nShow);
        if (m_DetailLinks[nRow].m_hWnd != nullptr)
            m_DetailLinks[nRow].ShowWindow(nShow);
    }
    if (m_hWnd != nullptr)
        Invalidate(TRUE);
}

DWORD CDlgInsureRecord::OwnGameID() const
{
    const CGlobalUserInfo* pInfo = CGlobalUserInfo::GetInstance();
    const tagGlobalUserData* pData = pInfo != nullptr ? const_cast<CGlobalUserInfo*>(pInfo)->GetGlobalUserData() : nullptr;
    return pData != nullptr ? pData->dwGameID : 0;
}

void CDlgInsureRecord::GetRowTexts(int nRow, WCHAR (&szCells)[4][40]) const
{
    for (auto& cell : szCells)
        cell[0] = 0;
    if (nRow < 0 || nRow >= GetPageRows())
        return;
    const tagInsureRecord& record = m_Records[(m_nCurrentPage - 1) * PAGE_SIZE + nRow];
    const bool bSent = record.dwSourceGameID == OwnGameID();
    ::lstrcpynW(szCells[0], bSent ? record.szTargetNickName : record.szSourceNickName, 40);
    ::lstrcpynW(szCells[1], bSent ? L"赠送" : L"接受", 40);
    std::swprintf(szCells[2], 40, L"%lld", static_cast<long long>(record.lAmount));
    std::swprintf(szCells[3], 40, L"%02d-%02d %02d:%02d", record.Time.wMonth, record.Time.wDay, record.Time.wHour,
                  record.Time.wMinute);
}

BOOL CDlgInsureRecord::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED)
    {
        const int nCount = m_Records.GetCount();
        const bool bLastPage = m_nCurrentPage * PAGE_SIZE >= nCount;
        switch (nID)
        {
        case IDC_RECORD_QUERY:
            OnQuery();
            return TRUE;
        case IDC_RECORD_FIRST:
            if (m_nCurrentPage != 1)
                m_nCurrentPage = 1;
            ShowPage();
            return TRUE;
        case IDC_RECORD_PREVIOUS:
            if (m_nCurrentPage != 1)
                --m_nCurrentPage;
            ShowPage();
            return TRUE;
        case IDC_RECORD_NEXT:
            if (!bLastPage)
                ++m_nCurrentPage;
            ShowPage();
            return TRUE;
        case IDC_RECORD_LAST:
            if (!bLastPage)
                m_nCurrentPage = nCount / PAGE_SIZE + (nCount % PAGE_SIZE != 0 ? 1 : 0);
            ShowPage();
            return TRUE;
        default:
            break;
        }
        if (nID >= IDC_RECORD_GIVE_FIRST && nID < IDC_RECORD_GIVE_FIRST + PAGE_SIZE)
        {
            OnGiveAgain(static_cast<int>(nID - IDC_RECORD_GIVE_FIRST));
            return TRUE;
        }
        if (nID >= IDC_RECORD_DETAIL_FIRST && nID < IDC_RECORD_DETAIL_FIRST + PAGE_SIZE)
        {
            OnDetail(static_cast<int>(nID - IDC_RECORD_DETAIL_FIRST));
            return TRUE;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CDlgInsureRecord::OnGiveAgain(int nRow)
{
    if (nRow >= GetPageRows())
        return;
    const tagInsureRecord& record = m_Records[(m_nCurrentPage - 1) * PAGE_SIZE + nRow];
    const DWORD dwOther = record.dwSourceGameID == OwnGameID() ? record.dwTargetGameID : record.dwSourceGameID;
    m_pInsureMain->OnChangeUser(dwOther);
}

void CDlgInsureRecord::OnDetail(int nRow)
{
    if (nRow >= GetPageRows())
        return;
    const tagInsureRecord record = m_Records[(m_nCurrentPage - 1) * PAGE_SIZE + nRow];
    m_pInsureMain->ShowReceipt(record);
}

BOOL CDlgInsureRecord::OnEraseBkgnd(CDC* pDC)
{
    CDlgInsureItem::OnEraseBkgnd(pDC);
    HDC hDC = pDC->GetSafeHdc();
    const LRESULT hFont = ::SendMessageW(m_hWnd, WM_GETFONT, 0, 0);
    HGDIOBJ hOld =
        ::SelectObject(hDC, hFont != 0 ? reinterpret_cast<HGDIOBJ>(hFont) : ::GetStockObject(DEFAULT_GUI_FONT));
    ::SetBkMode(hDC, TRANSPARENT);
    ::SetTextColor(hDC, CSkinDialog::m_SkinAttribute.m_crControlText);
    ::TextOutW(hDC, 20, 22, L"日期", 2);
    constexpr WCHAR kHint[] = L"提示：您可以查看最近7天的记录";
    ::TextOutW(hDC, 146, 237, kHint, static_cast<int>(std::wcslen(kHint)));
    CPngImage heads;
    if (heads.LoadImageW(CommonkitModule(), L"BK_INSURE_RECORD"))
        heads.DrawImage(pDC, 8, 50);
    ::SetTextColor(hDC, kRowText);
    const int nRows = GetPageRows();
    for (int nRow = 0; nRow < nRows; ++nRow)
    {
        WCHAR szCells[4][40];
        GetRowTexts(nRow, szCells);
        for (int nColumn = 0; nColumn < 4; ++nColumn)
        {
            RECT rc = {kColumns[nColumn].nLeft, 71 + 26 * nRow, kColumns[nColumn].nRight, 99 + 26 * nRow};
            ::DrawTextW(hDC, szCells[nColumn], -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
    }
    WCHAR szPage[32] = {};
    std::swprintf(szPage, 32, L"%d/%d", m_nCurrentPage, m_nPageCount);
    RECT rcPage = {60, 238, 92, 250};
    ::SetTextColor(hDC, CSkinDialog::m_SkinAttribute.m_crControlText);
    ::DrawTextW(hDC, szPage, -1, &rcPage, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    ::SelectObject(hDC, hOld);
    return TRUE;
}
