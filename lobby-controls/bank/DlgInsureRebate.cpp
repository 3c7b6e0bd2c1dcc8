#include <windows.h>

#include "lobby-controls/bank/DlgInsureRebate.h"

#include "lobby-controls/bank/BankResource.h"
#include "lobby-controls/bank/DlgInsureMain.h"
#include "platform-data/groundwork/GlobalUserInfo.h"

#include <cwchar>

namespace
{
constexpr COLORREF kRowText = RGB(52, 63, 69);
constexpr COLORREF kHeadBack = RGB(227, 245, 255);
constexpr int kGroupedChars = 64;

// The log's controls; a request also turns off the claim and the refresh, so that no
// second claim goes out while one waits.
constexpr UINT kLogControls[] = {IDC_REBATE_FIRST, IDC_REBATE_PREVIOUS, IDC_REBATE_NEXT,
                                 IDC_REBATE_LAST,  IDC_REBATE_QUERY,    IDC_REBATE_DAY};

std::wstring Grouped(INT64 lAmount)
{
    WCHAR szText[kGroupedChars] = {};
    CInsureAmountFormat::FormatGroupedAmount(lAmount, 4, szText, kGroupedChars);
    return szText;
}

DWORD OwnGameID()
{
    CGlobalUserInfo* pInfo = CGlobalUserInfo::GetInstance();
    const tagGlobalUserData* pData = pInfo != nullptr ? pInfo->GetGlobalUserData() : nullptr;
    return pData != nullptr ? pData->dwGameID : 0;
}
} // namespace

CDlgInsureRebate::CDlgInsureRebate(CDlgInsureMain* pInsureMain)
    : CDlgInsureDrawnItem(IDD_INSURE_REBATE, pInsureMain)
{
}

void CDlgInsureRebate::SetHeaderTexts(const std::wstring& rebate, const std::wstring& unit)
{
    m_RebateLine = L"当前返还：" + rebate;
    m_HintLine = L"提示：只能领取 " + unit + L" 不足整数不能领取";
}

BOOL CDlgInsureRebate::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(L"元宝返还");
    SetHeaderTexts(L"0", L"0");
    CInsureRecordPages::CreateRowLinks(this, m_GiveLinks, m_DetailLinks, IDC_REBATE_GIVE_LINK, IDC_REBATE_DETAIL_LINK,
                                       98);
    PlaceControl(IDC_REBATE_CLAIM, 210, 10, 62, 23);
    PlaceControl(IDC_REBATE_REFRESH, 290, 10, 62, 23);
    PlaceControl(IDC_REBATE_QUERY, 292, 50, 62, 23);
    CInsureRecordPages::SkinPageButtons(this, m_PageButtons,
                                        {IDC_REBATE_FIRST, IDC_REBATE_PREVIOUS, IDC_REBATE_NEXT, IDC_REBATE_LAST}, 258);
    if (HWND hDay = ::GetDlgItem(m_hWnd, IDC_REBATE_DAY))
    {
        ::SetWindowPos(hDay, nullptr, 50, 53, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        CInsureRecordPages::FillDayCombo(hDay);
    }
    // The amounts are asked for at once.
    m_pInsureMain->OnMissionStart();
    m_pInsureMain->PerformQueryAgentScore(INSURE_REBATE_REFRESH);
    return TRUE;
}

void CDlgInsureRebate::DisableControls()
{
    EnableItems(kLogControls, false);
    EnableItems({IDC_REBATE_CLAIM, IDC_REBATE_REFRESH}, false);
}

void CDlgInsureRebate::EnableControls()
{
    if (m_hWnd == nullptr)
        return;
    EnableItems(kLogControls, true);
    EnableItems({IDC_REBATE_REFRESH}, true);
    EnableClaim();
}

void CDlgInsureRebate::EnableClaim()
{
    // Until the server has told the amounts the claim keeps the template's state.
    if (m_bRebateKnown)
        ::EnableWindow(::GetDlgItem(m_hWnd, IDC_REBATE_CLAIM), m_lRebate >= m_lRebateUnit ? TRUE : FALSE);
}

void CDlgInsureRebate::ShowRebate(INT64 lRebate, INT64 lRebateUnit)
{
    m_lRebate = lRebate;
    m_lRebateUnit = lRebateUnit;
    m_bRebateKnown = true;
    SetHeaderTexts(Grouped(lRebate), Grouped(lRebateUnit));
    if (m_hWnd == nullptr)
        return;
    EnableControls();
    Invalidate(TRUE);
}

void CDlgInsureRebate::EndList()
{
    m_Pages.EndList();
    ShowPage();
}

void CDlgInsureRebate::ShowPage()
{
    if (m_hWnd == nullptr)
        return;
    const int nRows = m_Pages.RowsOnPage();
    for (int i = 0; i < LINK_ROWS; ++i)
    {
        m_GiveLinks[i].ShowWindow(i < nRows ? SW_SHOW : SW_HIDE);
        m_DetailLinks[i].ShowWindow(i < nRows ? SW_SHOW : SW_HIDE);
    }
    Invalidate(TRUE);
}

void CDlgInsureRebate::OnQuery()
{
    m_Pages.Reset();
    ShowPage();
    SYSTEMTIME day{};
    BYTE cbAllDays = 0;
    CInsureRecordPages::SelectedDay(::GetDlgItem(m_hWnd, IDC_REBATE_DAY), day, cbAllDays);
    m_pInsureMain->OnMissionStart();
    m_pInsureMain->PerformQueryAgentRecord(day, cbAllDays);
}

void CDlgInsureRebate::OnLink(UINT nID)
{
    const bool bGive = nID < IDC_REBATE_DETAIL_LINK;
    const tagInsureRecord* pRecord =
        m_Pages.RecordOfRow(static_cast<int>(nID - (bGive ? IDC_REBATE_GIVE_LINK : IDC_REBATE_DETAIL_LINK)));
    if (pRecord == nullptr)
        return;
    if (!bGive)
        return m_pInsureMain->ShowReceipt(*pRecord);
    const DWORD dwOther = pRecord->dwSourceGameID == OwnGameID() ? pRecord->dwTargetGameID : pRecord->dwSourceGameID;
    m_pInsureMain->OnChangeAgent(dwOther);
}

BOOL CDlgInsureRebate::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    const UINT nCode = HIWORD(wParam);
    if ((nID >= IDC_REBATE_GIVE_LINK && nID < IDC_REBATE_GIVE_LINK + LINK_ROWS) ||
        (nID >= IDC_REBATE_DETAIL_LINK && nID < IDC_REBATE_DETAIL_LINK + LINK_ROWS))
    {
        if (nCode == STN_CLICKED)
            OnLink(nID);
        return TRUE;
    }
    if (nCode != BN_CLICKED)
        return CDialog::OnCommand(wParam, lParam);
    switch (nID)
    {
    case IDC_REBATE_CLAIM:
    case IDC_REBATE_REFRESH:
        m_pInsureMain->OnMissionStart();
        m_pInsureMain->PerformQueryAgentScore(nID == IDC_REBATE_CLAIM ? INSURE_REBATE_CLAIM : INSURE_REBATE_REFRESH);
        return TRUE;
    case IDC_REBATE_QUERY:
        OnQuery();
        return TRUE;
    case IDC_REBATE_FIRST:
    case IDC_REBATE_PREVIOUS:
    case IDC_REBATE_NEXT:
    case IDC_REBATE_LAST:
    {
        const bool bMoved = nID == IDC_REBATE_FIRST      ? m_Pages.FirstPage()
                            : nID == IDC_REBATE_PREVIOUS ? m_Pages.PreviousPage()
                            : nID == IDC_REBATE_NEXT     ? m_Pages.NextPage()
                                                         : m_Pages.LastPage();
        if (bMoved)
            ShowPage();
        return TRUE;
    }
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}

void CDlgInsureRebate::DrawPane(HDC hDC, const RECT& rcClient)
{
    DrawAt(hDC, L"日期", 20, 57);
    DrawAt(hDC, m_RebateLine.c_str(), 5, 18);
    DrawAt(hDC, m_HintLine.c_str(), 5, 38);
    DrawAt(hDC, L"提示：您可以查看最近7天的记录", 146, 257);
    // The column heads.
    RECT rcHead = {8, 75, rcClient.right - 8, 95};
    HBRUSH hHead = ::CreateSolidBrush(kHeadBack);
    ::FillRect(hDC, &rcHead, hHead);
    ::DeleteObject(hHead);
    // Centred cells may reach past their column rather than lose characters.
    const UINT uCell = DT_CENTER | DT_VCENTER | DT_NOCLIP;
    DrawLine(hDC, L"接收人ID", 3, 75, 60, 95, uCell);
    DrawLine(hDC, L"接收人昵称", 53, 75, 130, 95, uCell);
    DrawLine(hDC, L"返还元宝", 133, 75, 210, 95, uCell);
    DrawLine(hDC, L"时间", 228, 75, 290, 95, uCell);
    DrawLine(hDC, L"操作", 296, 75, 352, 95, uCell);
    if (m_Pages.IsComplete())
    {
        const COLORREF crOld = ::SetTextColor(hDC, kRowText);
        for (int i = 0; i < m_Pages.RowsOnPage(); ++i)
        {
            const tagInsureRecord& record = *m_Pages.RecordOfRow(i);
            const int top = 96 + 26 * i;
            const int bottom = 124 + 26 * i;
            WCHAR szText[64] = {};
            std::swprintf(szText, 64, L"%lu", static_cast<unsigned long>(record.dwTargetGameID));
            DrawLine(hDC, szText, 3, top, 60, bottom, uCell);
            WCHAR szNick[33] = {};
            ::lstrcpynW(szNick, record.szTargetNickName, 33);
            DrawLine(hDC, szNick, 53, top, 130, bottom, (uCell & ~DT_NOCLIP) | DT_END_ELLIPSIS);
            DrawLine(hDC, Grouped(record.lRebate).c_str(), 133, top, 210, bottom, uCell);
            std::swprintf(szText, 64, L"%02d-%02d %02d:%02d", record.Time.wMonth, record.Time.wDay, record.Time.wHour,
                          record.Time.wMinute);
            DrawLine(hDC, szText, 228, top, 290, bottom, uCell);
        }
        ::SetTextColor(hDC, crOld);
    }
    WCHAR szPage[32] = {};
    std::swprintf(szPage, 32, L"%d/%d", m_Pages.GetCurrentPage(), m_Pages.GetPageCount());
    DrawLine(hDC, szPage, 60, 258, 92, 270, uCell);
}
