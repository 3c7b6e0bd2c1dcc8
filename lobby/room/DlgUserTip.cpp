#include <winsock2.h>
#include <windows.h>

#include "lobby/room/DlgUserTip.h"

#include <cstdarg>
#include <cwchar>

#include "lobby/room/res/UserCardResource.h"
#include "ui/skin/SkinResourceManager.h"

namespace
{
constexpr int kTextLeft = 8;
constexpr int kTextTop = 8;
constexpr int kLineHeight = 20;
// How far the tip keeps from the cursor, so the hotspot stays over the grid.
constexpr int kCursorGap = 12;

void PutLine(CDlgUserTip::tagTipLine& line, COLORREF crText, LPCWSTR pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    ::_vsnwprintf(line.szText, CDlgUserTip::kLineChars, pszFormat, args);
    va_end(args);
    line.szText[CDlgUserTip::kLineChars - 1] = 0;
    line.crText = crText;
}
} // namespace

CDlgUserTip::CDlgUserTip() : CDialog(IDD_USER_TIP), m_pIClientUserItem(nullptr), m_pIGameLevelParser(nullptr)
{
}

CDlgUserTip::~CDlgUserTip()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
}

CDlgUserTip* CDlgUserTip::CreateTip(CWnd* pParentWnd, IGameLevelParser* pIGameLevelParser)
{
    auto* pDlgUserTip = new CDlgUserTip;
    pDlgUserTip->SetGameLevelParser(pIGameLevelParser);
    if (!pDlgUserTip->m_UserOrderParserHelper.LoadComponent())
    {
        ::MessageBoxW(pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr, L"会员等级组件创建失败！",
                      L"Quenby游戏中心", MB_ICONERROR);
        delete pDlgUserTip;
        return nullptr;
    }
    if (!pDlgUserTip->Create(IDD_USER_TIP, pParentWnd) || pDlgUserTip->m_hWnd == nullptr)
    {
        delete pDlgUserTip;
        return nullptr;
    }
    return pDlgUserTip;
}

BOOL CDlgUserTip::OnInitDialog()
{
    CDialog::OnInitDialog();
    ModifyStyleEx(0, WS_EX_LAYERED | WS_EX_TRANSPARENT);
    ::SetLayeredWindowAttributes(m_hWnd, 0, kAlpha, LWA_ALPHA);
    SetWindowPos(nullptr, 0, 0, kNormalSize.cx, kNormalSize.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return FALSE;
}

void CDlgUserTip::ShowUserInfo(IClientUserItem* pIClientUserItem)
{
    m_pIClientUserItem = pIClientUserItem;
    if (m_hWnd == nullptr)
        return;
    if (pIClientUserItem == nullptr)
    {
        ShowWindow(SW_HIDE);
        return;
    }
    RectifySize();
    SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CDlgUserTip::MoveUserTip(POINT ptScreen)
{
    if (m_hWnd == nullptr)
        return;
    CWnd* pParent = GetParent();
    CPoint point(ptScreen);
    CRect rcParent(0, 0, 0, 0);
    if (pParent != nullptr)
    {
        pParent->ScreenToClient(&point);
        pParent->GetClientRect(&rcParent);
    }
    CRect rcTip;
    GetWindowRect(&rcTip);
    // Right of and below the cursor; across it when that would leave the grid.
    int x = point.x + kCursorGap, y = point.y + kCursorGap;
    if (pParent != nullptr && x + rcTip.Width() > rcParent.right)
        x = point.x - kCursorGap - rcTip.Width();
    if (pParent != nullptr && y + rcTip.Height() > rcParent.bottom)
        y = point.y - kCursorGap - rcTip.Height();
    SetWindowPos(nullptr, x < 0 ? 0 : x, y < 0 ? 0 : y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool CDlgUserTip::IsAppointment(IClientUserItem* pIClientUserItem)
{
    if (pIClientUserItem == nullptr)
        return false;
    tagUserMatchSetting setting{};
    pIClientUserItem->GetUserMatchSetting(setting);
    return setting.cbMatchSwitch != 0;
}

void CDlgUserTip::FormatAmount(SCORE lAmount, WCHAR* pszText, int nMaxCount)
{
    if (pszText == nullptr || nMaxCount <= 0)
        return;
    if (lAmount >= 100000000)
        ::_snwprintf(pszText, nMaxCount, L"%d亿", static_cast<int>(lAmount / 100000000));
    else if (lAmount >= 10000)
        ::_snwprintf(pszText, nMaxCount, L"%d万", static_cast<int>(lAmount / 10000));
    else
        ::_snwprintf(pszText, nMaxCount, L"%I64d", lAmount);
    pszText[nMaxCount - 1] = 0;
}

int CDlgUserTip::BuildTipLines(IClientUserItem* pUser, IGameLevelParser* pIGameLevelParser,
                               IUserOrderParser* pIUserOrderParser, tagTipLine lines[kMaxLines])
{
    if (pUser == nullptr)
        return 0;
    const COLORREF crText = RGB(0, 0, 0);
    LPCWSTR pszMember = pIUserOrderParser != nullptr ? pIUserOrderParser->GetMemberDescribe(pUser->GetMemberOrder())
                                                     : nullptr;
    if (pszMember == nullptr || pszMember[0] == 0)
        pszMember = L"普通玩家";
    LPCWSTR pszLevel = pIGameLevelParser != nullptr ? pIGameLevelParser->GetLevelDescribe(pUser) : nullptr;

    int n = 0;
    PutLine(lines[n++], crText, L"用户名：%s", pUser->GetNickName());
    PutLine(lines[n++], crText, L"会  员：%s", pszMember);
    PutLine(lines[n++], crText, L"元宝：%I64d", pUser->GetUserScore());
    PutLine(lines[n++], crText, L"积  分：%I64d", pUser->GetUserPoints());
    PutLine(lines[n++], crText, L"级  别：%s", pszLevel != nullptr ? pszLevel : L"");
    PutLine(lines[n++], crText, L"    输：%d", static_cast<int>(pUser->GetUserLostCount()));
    PutLine(lines[n++], crText, L"    赢：%d", static_cast<int>(pUser->GetUserWinCount()));
    PutLine(lines[n++], crText, L"    和：%d", static_cast<int>(pUser->GetUserDrawCount()));
    PutLine(lines[n++], crText, L"    逃：%d", static_cast<int>(pUser->GetUserFleeCount()));
    PutLine(lines[n++], crText, L"胜  率：%.2f%%", static_cast<double>(pUser->GetUserWinRate()));
    PutLine(lines[n++], crText, L"逃跑率：%.2f%%", static_cast<double>(pUser->GetUserFleeRate()));

    tagUserMatchSetting setting{};
    pUser->GetUserMatchSetting(setting);
    if (setting.cbMatchSwitch != 0)
    {
        WCHAR szLow[24], szHigh[24];
        FormatAmount(setting.lMinScore, szLow, ARRAYSIZE(szLow));
        FormatAmount(setting.lMaxScore, szHigh, ARRAYSIZE(szHigh));
        PutLine(lines[n++], kAppointmentColour, L"状  态：%s", L"约战中……");
        PutLine(lines[n++], kAppointmentColour, L"需  求：银子%s--%s", szLow, szHigh);
        PutLine(lines[n++], kAppointmentColour, L"胜率大于：%d%%", static_cast<int>(setting.dwMinWinRate));
    }
    return n;
}

void CDlgUserTip::RectifySize()
{
    const SIZE size = IsAppointment(m_pIClientUserItem) ? kAppointmentSize : kNormalSize;
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    if (rcWindow.Width() != size.cx || rcWindow.Height() != size.cy)
        SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CDlgUserTip::DrawUserTip(CDC* pDC, int cx, int cy)
{
    HDC hDC = pDC->GetSafeHdc();
    ::SetBkColor(hDC, RGB(255, 255, 255));
    RECT rcAll{0, 0, cx, cy};
    ::ExtTextOutW(hDC, 0, 0, ETO_OPAQUE, &rcAll, nullptr, 0, nullptr);
    tagTipLine lines[kMaxLines];
    const int nLines = BuildTipLines(m_pIClientUserItem, m_pIGameLevelParser, GetUserOrderParser(), lines);
    if (nLines == 0)
        return;
    HFONT hFont = nullptr;
    if (CSkinResourceManager* pResource = CSkinResourceManager::GetInstance())
        hFont = static_cast<HFONT>(pResource->GetDefaultFont().GetSafeHandle());
    CScopedSelect font(hDC, hFont != nullptr ? static_cast<HGDIOBJ>(hFont) : ::GetStockObject(DEFAULT_GUI_FONT));
    const int nOldMode = ::SetBkMode(hDC, TRANSPARENT);
    for (int i = 0; i < nLines; ++i)
    {
        ::SetTextColor(hDC, lines[i].crText);
        ::TextOutW(hDC, kTextLeft, kTextTop + kLineHeight * i, lines[i].szText,
                   static_cast<int>(std::wcslen(lines[i].szText)));
    }
    ::SetBkMode(hDC, nOldMode);
}

BOOL CDlgUserTip::OnEraseBkgnd(CDC* pDC)
{
    // The appointment setting may have changed since the tip was shown.
    RectifySize();
    CRect rcClient;
    GetClientRect(&rcClient);
    HDC hDC = pDC->GetSafeHdc();
    HDC hMemDC = ::CreateCompatibleDC(hDC);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hDC, rcClient.Width(), rcClient.Height());
    if (hMemDC == nullptr || hBitmap == nullptr)
    {
        if (hBitmap != nullptr)
            ::DeleteObject(hBitmap);
        if (hMemDC != nullptr)
            ::DeleteDC(hMemDC);
        DrawUserTip(pDC, rcClient.Width(), rcClient.Height());
        return TRUE;
    }
    HGDIOBJ hOld = ::SelectObject(hMemDC, hBitmap);
    DrawUserTip(CDC::FromHandle(hMemDC), rcClient.Width(), rcClient.Height());
    ::BitBlt(hDC, 0, 0, rcClient.Width(), rcClient.Height(), hMemDC, 0, 0, SRCCOPY);
    ::SelectObject(hMemDC, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hMemDC);
    return TRUE;
}

BOOL CDlgUserTip::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Click-through also where a child cannot be layered: the grid keeps the mouse.
    if (message == WM_NCHITTEST)
    {
        *pResult = HTTRANSPARENT;
        return TRUE;
    }
    return CDialog::OnMessage(message, wParam, lParam, pResult);
}
