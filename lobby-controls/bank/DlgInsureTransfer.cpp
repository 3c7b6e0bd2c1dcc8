#include <windows.h>

#include "lobby-controls/bank/DlgInsureTransfer.h"

#include "lobby-controls/bank/BankGiftResource.h"
#include "lobby-controls/bank/BankResource.h"
#include "lobby-controls/bank/DlgInsureMain.h"
#include "platform-data/groundwork/GlobalUserInfo.h"
#include "shared/AuctionOffer.h"

#include <cstdint>
#include <cwchar>
#include <string>

namespace
{
constexpr int kAmountChars = 16;
constexpr int kTargetChars = 31;
constexpr int kGroupedChars = 64;
constexpr COLORREF kHint = RGB(255, 20, 20);

struct tagQuickStep
{
    UINT nID;
    INT64 lStep;
    int x;
};
constexpr tagQuickStep kQuickSteps[] = {
    {IDC_TRANSFER_1M, 1000000, 50},    {IDC_TRANSFER_5M, 5000000, 103},    {IDC_TRANSFER_10M, 10000000, 156},
    {IDC_TRANSFER_50M, 50000000, 209}, {IDC_TRANSFER_100M, 100000000, 262},
};
constexpr UINT kLockable[] = {IDC_TRANSFER_KIND, IDC_TRANSFER_TARGET, IDC_INSURE_AMOUNT, IDC_INSURE_REFRESH,
                              IDC_TRANSFER_GIVE};

std::wstring Trimmed(const WCHAR* pszText)
{
    std::wstring text(pszText);
    const size_t first = text.find_first_not_of(L" \t\r\n");
    if (first == std::wstring::npos)
        return L"";
    const size_t last = text.find_last_not_of(L" \t\r\n");
    return text.substr(first, last - first + 1);
}

void DrawLabel(HDC hDC, LPCWSTR pszText, int l, int t, int r, int b, UINT uFormat)
{
    RECT rc = {l, t, r, b};
    ::DrawTextW(hDC, pszText, -1, &rc, uFormat | DT_SINGLELINE | DT_NOPREFIX);
}
} // namespace

CDlgInsureTransfer::CDlgInsureTransfer(CDlgInsureMain* pInsureMain) : CDlgInsureItem(IDD_INSURE_TRANSFER, pInsureMain)
{
}

bool CDlgInsureTransfer::MoneyToIngots(INT64 lYuan, INT64& lIngots)
{
    lIngots = 0;
    if (lYuan < 10 || lYuan % 10 != 0)
        return false;
    const INT64 lTens = lYuan / 10;
    const INT64 lPerTen = INGOTS_PER_YUAN * 10;
    if (lTens > INT64_MAX / lPerTen)
        return false;
    lIngots = lTens * lPerTen;
    return true;
}

INT64 CDlgInsureTransfer::Available(const tagUserInsureInfo& info)
{
    return AuctionOffer::Free(info.Rows, info.lUserInsure);
}

BOOL CDlgInsureTransfer::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(L"元宝赠送");
    HWND hKind = ::GetDlgItem(m_hWnd, IDC_TRANSFER_KIND);
    const struct
    {
        LPCWSTR pszText;
        LPARAM lData;
    } kinds[] = {{L"用户名", 0}, {L"用户ID", 1}};
    for (const auto& kind : kinds)
    {
        const LRESULT nIndex = ::SendMessageW(hKind, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kind.pszText));
        ::SendMessageW(hKind, CB_SETITEMDATA, static_cast<WPARAM>(nIndex), kind.lData);
    }
    ::SendMessageW(hKind, CB_SETCURSEL, 1, 0);
    ::SendDlgItemMessageW(m_hWnd, IDC_TRANSFER_TARGET, EM_LIMITTEXT, kTargetChars, 0);
    ::SendDlgItemMessageW(m_hWnd, IDC_INSURE_AMOUNT, EM_LIMITTEXT, kAmountChars, 0);
    ::SendDlgItemMessageW(m_hWnd, IDC_TRANSFER_MONEY, EM_LIMITTEXT, kAmountChars, 0);
    PlaceControl(IDC_TRANSFER_KIND, 100, 54, 160, 200);
    PlaceControl(IDC_TRANSFER_TARGET, 100, 80, 160, 20);
    PlaceControl(IDC_INSURE_AMOUNT, 100, 106, 160, 20);
    PlaceControl(IDC_TRANSFER_MONEY, 100, 132, 160, 20);
    PlaceControl(IDC_TRANSFER_BY_MONEY, 272, 132, 90, 20);
    for (const tagQuickStep& step : kQuickSteps)
        PlaceControl(step.nID, step.x, 160, 50, 23);
    PlaceControl(IDC_TRANSFER_GIVE, 127, 200, 62, 23);
    PlaceControl(IDC_INSURE_REFRESH, 198, 200, 62, 23);
    ::ShowWindow(::GetDlgItem(m_hWnd, IDC_TRANSFER_HIDDEN), SW_HIDE);
    ::CheckDlgButton(m_hWnd, IDC_TRANSFER_BY_MONEY, BST_UNCHECKED);
    ApplyByMoney();
    return TRUE;
}

void CDlgInsureTransfer::ApplyByMoney()
{
    if (m_hWnd == nullptr)
        return;
    const bool bByMoney = ::IsDlgButtonChecked(m_hWnd, IDC_TRANSFER_BY_MONEY) == BST_CHECKED;
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_INSURE_AMOUNT), !bByMoney);
    for (const tagQuickStep& step : kQuickSteps)
        ::EnableWindow(::GetDlgItem(m_hWnd, step.nID), !bByMoney);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_TRANSFER_MONEY), bByMoney);
}

void CDlgInsureTransfer::DisableControls()
{
    EnableItems(kLockable, false);
}

void CDlgInsureTransfer::EnableControls()
{
    if (m_hWnd == nullptr)
        return;
    ::SetDlgItemTextW(m_hWnd, IDC_INSURE_AMOUNT, L"");
    ::SetDlgItemTextW(m_hWnd, IDC_TRANSFER_TARGET, L"");
    EnableItems(kLockable, true);
    // The amount box stays off while the gift goes by money.
    ApplyByMoney();
    Invalidate(TRUE);
}

void CDlgInsureTransfer::SetTarget(bool bByName, LPCWSTR pszTarget)
{
    if (m_hWnd == nullptr)
        return;
    ::SendDlgItemMessageW(m_hWnd, IDC_TRANSFER_KIND, CB_SETCURSEL, bByName ? 0 : 1, 0);
    ::SetDlgItemTextW(m_hWnd, IDC_TRANSFER_TARGET, pszTarget != nullptr ? pszTarget : L"");
    Invalidate(TRUE);
    FocusControl(::IsDlgButtonChecked(m_hWnd, IDC_TRANSFER_BY_MONEY) == BST_CHECKED ? IDC_TRANSFER_MONEY
                                                                                     : IDC_INSURE_AMOUNT);
}

bool CDlgInsureTransfer::ByGameID() const
{
    HWND hKind = ::GetDlgItem(m_hWnd, IDC_TRANSFER_KIND);
    const LRESULT nSel = ::SendMessageW(hKind, CB_GETCURSEL, 0, 0);
    return nSel != CB_ERR && ::SendMessageW(hKind, CB_GETITEMDATA, static_cast<WPARAM>(nSel), 0) == 1;
}

BOOL CDlgInsureTransfer::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    const UINT nCode = HIWORD(wParam);
    if (nCode == EN_CHANGE && nID == IDC_INSURE_AMOUNT)
        OnAmountChange();
    else if (nCode == EN_CHANGE && nID == IDC_TRANSFER_MONEY)
        OnMoneyChange();
    else if (nCode == CBN_SELCHANGE && nID == IDC_TRANSFER_KIND)
        Invalidate(TRUE); // the target's label follows the kind
    else if (nCode != BN_CLICKED)
        return CDialog::OnCommand(wParam, lParam);
    else if (nID == IDC_TRANSFER_GIVE)
        OnGive();
    else if (nID == IDC_INSURE_REFRESH)
        OnRefresh();
    else if (nID == IDC_TRANSFER_BY_MONEY)
    {
        ApplyByMoney();
        ::SetDlgItemTextW(m_hWnd, IDC_INSURE_AMOUNT, L"");
    }
    else if (nID >= IDC_TRANSFER_5M && nID <= IDC_TRANSFER_100M)
        OnQuickButton(nID);
    else
        return CDialog::OnCommand(wParam, lParam);
    return TRUE;
}

void CDlgInsureTransfer::OnAmountChange()
{
    if (m_cbGuard != 0 || m_pUserInsureInfo == nullptr)
        return;
    m_cbGuard = 1;
    INT64 lAmount = ControlAmount(IDC_INSURE_AMOUNT);
    const INT64 lSafe = m_pUserInsureInfo->lUserInsure;
    if (lAmount > lSafe)
        lAmount = lSafe;
    const INT64 lAvailable = Available(*m_pUserInsureInfo);
    if (lAmount > lAvailable)
        lAmount = lAvailable;
    ShowGroupedAmount(IDC_INSURE_AMOUNT, lAmount);
    m_cbGuard = 0;
}

void CDlgInsureTransfer::OnMoneyChange()
{
    INT64 lIngots = 0;
    const INT64 lYuan = ControlAmount(IDC_TRANSFER_MONEY);
    if (MoneyToIngots(lYuan, lIngots))
    {
        WCHAR szText[kGroupedChars] = {};
        CInsureAmountFormat::FormatGroupedAmount(lIngots, 3, szText, kGroupedChars);
        // The change handler of the amount box caps it at what the safe covers.
        ::SetDlgItemTextW(m_hWnd, IDC_INSURE_AMOUNT, szText);
    }
    else if (lYuan >= 10 && lYuan % 10 == 0)
        // More than 64 bits of ingots: nothing stands in the box that the money does not buy.
        ::SetDlgItemTextW(m_hWnd, IDC_INSURE_AMOUNT, L"");
}

void CDlgInsureTransfer::OnQuickButton(UINT nID)
{
    INT64 lStep = 0;
    for (const tagQuickStep& step : kQuickSteps)
        if (step.nID == nID)
            lStep = step.lStep;
    StepAmount(IDC_INSURE_AMOUNT, lStep);
}

void CDlgInsureTransfer::OnRefresh()
{
    ::SetDlgItemTextW(m_hWnd, IDC_INSURE_AMOUNT, L"");
    ::SetDlgItemTextW(m_hWnd, IDC_TRANSFER_MONEY, L"");
    m_pInsureMain->QueryUserInsureInfo();
}

void CDlgInsureTransfer::Refuse(LPCWSTR pszText, UINT nFocus)
{
    ShowMessage(pszText, MB_ICONERROR, 30);
    if (nFocus != 0)
        FocusControl(nFocus);
}

void CDlgInsureTransfer::OnGive()
{
    // Enter reaches here too: a locked pane has a request running.
    if (m_hWnd == nullptr || m_pUserInsureInfo == nullptr || !::IsWindowEnabled(::GetDlgItem(m_hWnd, IDC_TRANSFER_GIVE)))
        return;
    const tagUserInsureInfo& info = *m_pUserInsureInfo;
    WCHAR szText[128] = {};
    if (::IsDlgButtonChecked(m_hWnd, IDC_TRANSFER_BY_MONEY) == BST_CHECKED)
    {
        const INT64 lYuan = ControlAmount(IDC_TRANSFER_MONEY);
        INT64 lIngots = 0;
        if (lYuan < 10 || lYuan % 10 != 0)
            return Refuse(L"所输入的金额必须是大于10元并且为10元的整数倍！", 0);
        if (!MoneyToIngots(lYuan, lIngots))
            return Refuse(L"所输入的金额超出了可以赠送的范围，请重新输入！", IDC_TRANSFER_MONEY);
    }
    if (info.lUserInsure < info.lTransferLeast)
    {
        std::swprintf(szText, 128, L"您保险柜元宝的数目余额不足最低转账条件 %lld，无法进行转账操作！",
                      static_cast<long long>(info.lTransferLeast));
        return Refuse(szText, 0);
    }
    const INT64 lAmount = ControlAmount(IDC_INSURE_AMOUNT);
    if (lAmount > Available(info))
    {
        // An offer past 64 bits is named as the most that fits.
        INT64 lAuction = 0;
        if (!AuctionOffer::Total(info.Rows, lAuction))
            lAuction = INT64_MAX;
        std::swprintf(szText, 128, L"您保险柜可用的元宝数目不足,其中还有 %lld 元宝在拍卖行！",
                      static_cast<long long>(lAuction));
        return Refuse(szText, 0);
    }
    WCHAR szTarget[kTargetChars + 2] = {};
    ::GetDlgItemTextW(m_hWnd, IDC_TRANSFER_TARGET, szTarget, kTargetChars + 2);
    const std::wstring target = Trimmed(szTarget);
    const bool bByGameID = ByGameID();
    if (target.empty())
        return Refuse(bByGameID ? L"请输入要赠送的玩家ID！" : L"请输入要赠送的用户名！", IDC_TRANSFER_TARGET);
    if (bByGameID && target.find_first_not_of(L"0123456789") != std::wstring::npos)
        return Refuse(L"请输入正确的玩家ID！", IDC_TRANSFER_TARGET);
    if (lAmount <= 0)
        return Refuse(L"赠送的元宝数量不能为空，请重新输入元宝数量！", IDC_INSURE_AMOUNT);
    if (lAmount > info.lUserInsure)
        return Refuse(L"您保险柜元宝的数目余额不足，请重新输入元宝数量！", IDC_INSURE_AMOUNT);
    if (lAmount < info.lTransferLeast)
    {
        std::swprintf(szText, 128, L"从保险柜转账的元宝数目不能少于 %lld，无法进行转账操作！",
                      static_cast<long long>(info.lTransferLeast));
        return Refuse(szText, IDC_INSURE_AMOUNT);
    }
    m_pInsureMain->OnMissionStart();
    m_pInsureMain->PerformTransferScore(bByGameID ? 0 : 1, target.c_str(), lAmount);
}

BOOL CDlgInsureTransfer::OnEraseBkgnd(CDC* pDC)
{
    CDlgInsureItem::OnEraseBkgnd(pDC);
    HDC hDC = pDC->GetSafeHdc();
    const LRESULT hFont = ::SendMessageW(m_hWnd, WM_GETFONT, 0, 0);
    HGDIOBJ hOld = ::SelectObject(hDC, hFont != 0 ? reinterpret_cast<HGDIOBJ>(hFont) : ::GetStockObject(DEFAULT_GUI_FONT));
    ::SetBkMode(hDC, TRANSPARENT);
    ::SetTextColor(hDC, RGB(0, 0, 0));
    DrawLabel(hDC, L"保管箱元宝：", 10, 28, 97, 40, DT_RIGHT);
    DrawLabel(hDC, L"对方身份标识：", 10, 58, 97, 70, DT_RIGHT);
    DrawLabel(hDC, ByGameID() ? L"用户ID：" : L"用户名：", 10, 87, 97, 99, DT_RIGHT);
    DrawLabel(hDC, L"赠送元宝：", 10, 110, 97, 122, DT_RIGHT);
    DrawLabel(hDC, L"金额（元）：", 10, 138, 97, 150, DT_RIGHT);
    if (m_pUserInsureInfo != nullptr)
    {
        WCHAR szSafe[kGroupedChars] = {};
        CInsureAmountFormat::FormatGroupedAmount(m_pUserInsureInfo->lUserInsure, 3, szSafe, kGroupedChars);
        DrawLabel(hDC, szSafe, 101, 28, 261, 40, DT_RIGHT);
    }
    const tagGlobalUserData* pUser =
        CGlobalUserInfo::GetInstance() != nullptr ? CGlobalUserInfo::GetInstance()->GetGlobalUserData() : nullptr;
    const int nHintY = pUser != nullptr && pUser->dwRebateSwitch != 0 ? 235 : 250;
    ::SetTextColor(hDC, kHint);
    constexpr WCHAR kHintText[] = L"提示：刷新可以获取最新元宝数量。";
    ::TextOutW(hDC, 15, nHintY, kHintText, static_cast<int>(std::wcslen(kHintText)));
    ::SelectObject(hDC, hOld);
    return TRUE;
}
