#include <windows.h>

#include "lobby-controls/bank/DlgInsureRecord.h"

#include "lobby-controls/CommonkitModule.h"
#include "lobby-controls/bank/BankGiftResource.h"
#include "lobby-controls/bank/DlgInsureDetail.h"
#include "lobby-controls/bank/DlgInsureMain.h"
#include "platform-data/groundwork/GlobalUserInfo.h"
#include "ui/images/PngImage.h"

#include <cwchar>

namespace
{
constexpr COLORREF kRowText = RGB(52, 63, 69);
constexpr UINT kLockable[] = {IDC_RECORD_DAY, IDC_RECORD_QUERY, IDC_RECORD_FIRST, IDC_RECORD_PREVIOUS, IDC_RECORD_NEXT,
                              IDC_RECORD_LAST};
struct tagColumn
{
    int nLeft;
    int nRight;
};
constexpr tagColumn kColumns[4] = {{9, 88}, {89, 121}, {122, 213}, {214, 291}};
} // namespace

CDlgInsureRecord::CDlgInsureRecord(CDlgInsureMain* pInsureMain) : CDlgInsureItem(IDD_INSURE_RECORD, pInsureMain) {}

CDlgInsureRecord::~CDlgInsureRecord() = default;

BOOL CDlgInsureRecord::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(L"赠送日志");
    CInsureRecordPages::CreateRowLinks(this, m_GiveLinks, m_DetailLinks, IDC_RECORD_GIVE_FIRST, IDC_RECORD_DETAIL_FIRST,
                                       78);
    CInsureRecordPages::SkinPageButtons(this, m_PageButtons,
                                        {IDC_RECORD_FIRST, IDC_RECORD_PREVIOUS, IDC_RECORD_NEXT, IDC_RECORD_LAST}, 238);
    PlaceControl(IDC_RECORD_DAY, 50, 18, 120, 200);
    PlaceControl(IDC_RECORD_QUERY, 292, 18, 62, 23);

    CInsureRecordPages::FillDayCombo(::GetDlgItem(m_hWnd, IDC_RECORD_DAY));
    return TRUE;
}

void CDlgInsureRecord::DisableControls()
{
    EnableItems(kLockable, false);
}

void CDlgInsureRecord::EnableControls()
{
    EnableItems(kLockable, true);
}

void CDlgInsureRecord::AddRecord(const tagInsureRecord& record)
{
    m_Pages.AddRecord(record);
}

void CDlgInsureRecord::OnListEnded()
{
    m_Pages.EndList();
    ShowPage();
}

void CDlgInsureRecord::OnQuery()
{
    m_Pages.Reset();
    ShowPage();
    SYSTEMTIME day{};
    BYTE cbAllDays = 0;
    CInsureRecordPages::SelectedDay(::GetDlgItem(m_hWnd, IDC_RECORD_DAY), day, cbAllDays);
    m_pInsureMain->OnMissionStart();
    m_pInsureMain->PerformQueryRecord(day, cbAllDays);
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
    const tagInsureRecord* pRecord = m_Pages.RecordOfRow(nRow);
    if (pRecord == nullptr)
        return;
    const tagInsureRecord& record = *pRecord;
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
        switch (nID)
        {
        case IDC_RECORD_QUERY:
            OnQuery();
            return TRUE;
        case IDC_RECORD_FIRST:
            m_Pages.FirstPage();
            ShowPage();
            return TRUE;
        case IDC_RECORD_PREVIOUS:
            m_Pages.PreviousPage();
            ShowPage();
            return TRUE;
        case IDC_RECORD_NEXT:
            m_Pages.NextPage();
            ShowPage();
            return TRUE;
        case IDC_RECORD_LAST:
            m_Pages.LastPage();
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
    const tagInsureRecord* pRecord = m_Pages.RecordOfRow(nRow);
    if (pRecord == nullptr)
        return;
    const DWORD dwOther = pRecord->dwSourceGameID == OwnGameID() ? pRecord->dwTargetGameID : pRecord->dwSourceGameID;
    m_pInsureMain->OnChangeUser(dwOther);
}

void CDlgInsureRecord::OnDetail(int nRow)
{
    const tagInsureRecord* pRecord = m_Pages.RecordOfRow(nRow);
    if (pRecord == nullptr)
        return;
    // A copy: the receipt's modal loop may see the list asked for again.
    const tagInsureRecord record = *pRecord;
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
    std::swprintf(szPage, 32, L"%d/%d", m_Pages.GetCurrentPage(), m_Pages.GetPageCount());
    RECT rcPage = {60, 238, 92, 250};
    ::SetTextColor(hDC, CSkinDialog::m_SkinAttribute.m_crControlText);
    ::DrawTextW(hDC, szPage, -1, &rcPage, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    ::SelectObject(hDC, hOld);
    return TRUE;
}
