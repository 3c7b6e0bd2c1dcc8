#include <windows.h>

#include "lobby-controls/bank/DlgInsureAuction.h"

#include "lobby-controls/bank/BankResource.h"
#include "lobby-controls/bank/DlgInsureMain.h"
#include "shared/AuctionOffer.h"

#include <cwchar>

namespace
{
constexpr COLORREF kPaneFrame = RGB(15, 119, 148);
constexpr COLORREF kHintText = RGB(255, 20, 20);
constexpr int kValueChars = 20;

constexpr UINT kInputs[] = {IDC_AUCTION_ACCOUNT,    IDC_AUCTION_PARCEL,     IDC_AUCTION_PARCEL + 1,
                            IDC_AUCTION_PARCEL + 2, IDC_AUCTION_COUNT,      IDC_AUCTION_COUNT + 1,
                            IDC_AUCTION_COUNT + 2,  IDC_AUCTION_REFRESH,    IDC_AUCTION_COMMIT};

void SetTextIfChanged(HWND hDlg, UINT nID, const std::wstring& text)
{
    HWND hControl = ::GetDlgItem(hDlg, nID);
    if (hControl == nullptr)
        return;
    WCHAR szOld[128] = {};
    ::GetWindowTextW(hControl, szOld, 128);
    if (text != szOld)
        ::SetWindowTextW(hControl, text.c_str());
}

std::wstring Number(long long lValue)
{
    return std::to_wstring(lValue);
}
} // namespace

CDlgInsureAuction::CDlgInsureAuction(CDlgInsureMain* pInsureMain)
    : CDlgInsureDrawnItem(IDD_INSURE_AUCTION, pInsureMain)
{
}

BOOL CDlgInsureAuction::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(L"拍卖提交");
    ::SendDlgItemMessageW(m_hWnd, IDC_AUCTION_ACCOUNT, EM_LIMITTEXT, 63, 0);
    // In pixels, under the labels the pane draws.
    PlaceControl(IDC_AUCTION_ACCOUNT, 130, 40, 150, 18);
    PlaceControl(IDC_AUCTION_REFRESH, 160, 200, 62, 23);
    PlaceControl(IDC_AUCTION_COMMIT, 230, 200, 62, 23);
    for (int i = 0; i < ROWS; ++i)
    {
        const int y = 92 + 28 * i;
        PlaceControl(IDC_AUCTION_PRICE + i, 20, y, 60, 20);
        PlaceControl(IDC_AUCTION_PARCEL + i, 100, y, 80, 20);
        PlaceControl(IDC_AUCTION_COUNT + i, 210, y, 80, 20);
        ::SendDlgItemMessageW(m_hWnd, IDC_AUCTION_PARCEL + i, EM_LIMITTEXT, kValueChars - 1, 0);
        ::SendDlgItemMessageW(m_hWnd, IDC_AUCTION_COUNT + i, EM_LIMITTEXT, 10, 0);
    }
    WriteValues();
    return TRUE;
}

INT64 CDlgInsureAuction::Safe() const
{
    return m_pUserInsureInfo != nullptr ? m_pUserInsureInfo->lUserInsure : 0;
}

void CDlgInsureAuction::Rows(tagPresellCommodityInfo (&rows)[3]) const
{
    for (int i = 0; i < ROWS; ++i)
        rows[i] = {m_lParcels[i], m_dwCounts[i]};
}

void CDlgInsureAuction::ReadValues()
{
    WCHAR szAccount[64] = {};
    ::GetDlgItemTextW(m_hWnd, IDC_AUCTION_ACCOUNT, szAccount, 64);
    m_Account = szAccount;
    for (int i = 0; i < ROWS; ++i)
    {
        m_lParcels[i] = m_AmountFormat.GetControlAmount(GetDlgItem(IDC_AUCTION_PARCEL + i));
        // A count beyond what the request carries is cut to the most it carries.
        const INT64 lCount = m_AmountFormat.GetControlAmount(GetDlgItem(IDC_AUCTION_COUNT + i));
        m_dwCounts[i] = lCount > static_cast<INT64>(AuctionOffer::kMaxCount) ? AuctionOffer::kMaxCount
                                                                             : static_cast<DWORD>(lCount);
    }
}

void CDlgInsureAuction::WriteValues()
{
    if (m_hWnd == nullptr)
        return;
    m_bWriting = true;
    SetTextIfChanged(m_hWnd, IDC_AUCTION_ACCOUNT, m_Account);
    for (int i = 0; i < ROWS; ++i)
    {
        SetTextIfChanged(m_hWnd, IDC_AUCTION_PRICE + i, Number(m_dwPrices[i]));
        SetTextIfChanged(m_hWnd, IDC_AUCTION_PARCEL + i, Number(m_lParcels[i]));
        SetTextIfChanged(m_hWnd, IDC_AUCTION_COUNT + i, Number(m_dwCounts[i]));
    }
    m_bWriting = false;
    Invalidate(TRUE);
}

void CDlgInsureAuction::ShowInsureInfo()
{
    if (m_pUserInsureInfo == nullptr)
        return;
    for (int i = 0; i < ROWS; ++i)
    {
        m_lParcels[i] = m_pUserInsureInfo->Rows[i].lParcelAmount;
        m_dwCounts[i] = m_pUserInsureInfo->Rows[i].dwParcelCount;
    }
    WCHAR szAccount[64] = {};
    ::lstrcpynW(szAccount, m_pUserInsureInfo->szAuctionAccount, 64);
    m_Account = szAccount;
    tagPresellCommodityInfo rows[3];
    Rows(rows);
    m_lAvailable = AuctionOffer::Free(rows, Safe());
    WriteValues();
}

void CDlgInsureAuction::OnValueChange()
{
    if (m_bWriting)
        return;
    ReadValues();
    tagPresellCommodityInfo rows[3];
    Rows(rows);
    m_lAvailable = AuctionOffer::Fit(rows, Safe());
    for (int i = 0; i < ROWS; ++i)
        m_dwCounts[i] = rows[i].dwParcelCount;
    WriteValues();
}

void CDlgInsureAuction::DisableControls()
{
    EnableItems(kInputs, false);
}

void CDlgInsureAuction::EnableControls()
{
    EnableItems(kInputs, true);
}

void CDlgInsureAuction::OnCommit()
{
    ReadValues();
    tagPresellCommodityInfo rows[3];
    Rows(rows);
    if (!AuctionOffer::Fits(rows, Safe()))
    {
        ShowMessage(L"拍卖的元宝数目超出了保险箱元宝，请重新输入！", MB_ICONERROR, 30);
        return;
    }
    WCHAR szAccount[64] = {};
    ::lstrcpynW(szAccount, m_Account.c_str(), ACCOUNT_CHARS + 1);
    m_pInsureMain->OnMissionStart();
    m_pInsureMain->PerformAuctionCommit(rows, szAccount);
}

BOOL CDlgInsureAuction::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    const UINT nCode = HIWORD(wParam);
    if (nCode == EN_CHANGE && nID >= IDC_AUCTION_PARCEL && nID < IDC_AUCTION_COUNT + ROWS)
    {
        OnValueChange();
        return TRUE;
    }
    if (nCode == BN_CLICKED && nID == IDC_AUCTION_REFRESH)
    {
        DisableControls();
        m_pInsureMain->QueryUserInsureInfo();
        return TRUE;
    }
    if (nCode == BN_CLICKED && nID == IDC_AUCTION_COMMIT)
    {
        OnCommit();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CDlgInsureAuction::DrawPane(HDC hDC, const RECT& rcClient)
{
    HBRUSH hFrame = ::CreateSolidBrush(kPaneFrame);
    RECT rcInner = {rcClient.left + 17, rcClient.top + 30, rcClient.right - 17, 184};
    ::FrameRect(hDC, &rcInner, hFrame);
    ::DeleteObject(hFrame);
    const UINT uLabel = DT_RIGHT | DT_VCENTER;
    DrawLine(hDC, L"当前支付宝账户：", 25, 44, 125, 56, uLabel);
    DrawLine(hDC, L"单价(元)", 10, 70, 80, 82, uLabel);
    DrawLine(hDC, L"折合元宝", 100, 70, 180, 82, uLabel);
    DrawLine(hDC, L"当前数量", 210, 70, 290, 82, uLabel);
    WCHAR szHint[128] = {};
    std::swprintf(szHint, 128, L"提示: 保险箱元宝: %lld,可用元宝: %lld ", static_cast<long long>(Safe()),
                  static_cast<long long>(m_lAvailable));
    const COLORREF crOld = ::SetTextColor(hDC, kHintText);
    DrawAt(hDC, szHint, 24, 242);
    ::SetTextColor(hDC, crOld);
}
