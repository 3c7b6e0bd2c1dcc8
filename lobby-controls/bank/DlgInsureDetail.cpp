#include <windows.h>

#include "lobby-controls/bank/DlgInsureDetail.h"

#include "lobby-controls/CommonkitModule.h"
#include "lobby-controls/bank/BankGiftResource.h"
#include "lobby-controls/bank/InsureAmount.h"
#include "ui/images/PngImage.h"

#include <cwchar>

namespace
{
constexpr int kWidth = 398;
constexpr int kHeight = 300;
constexpr COLORREF kFrame = RGB(15, 119, 148);
constexpr COLORREF kText = RGB(102, 102, 102);
constexpr LPCWSTR kLabels[] = {L"赠送人昵称：", L"赠送人ID：", L"接收人昵称：", L"接收人ID：",
                               L"赠送元宝：",   L"大写：",     L"赠送日期："};

void DrawLine(HDC hDC, LPCWSTR pszText, int l, int t, int r, int b, UINT uFormat)
{
    RECT rc = {l, t, r, b};
    ::DrawTextW(hDC, pszText, -1, &rc, uFormat | DT_SINGLELINE | DT_NOPREFIX);
}
} // namespace

CDlgInsureDetail::CDlgInsureDetail(const tagInsureRecord& record, CWnd* pParentWnd)
    : CSkinDialog(IDD_INSURE_DETAIL, pParentWnd), m_Record(record)
{
    m_Record.szSourceNickName[31] = 0;
    m_Record.szTargetNickName[31] = 0;
}

std::vector<std::wstring> CDlgInsureDetail::ValueTexts() const
{
    WCHAR szText[128] = {};
    std::vector<std::wstring> values;
    std::swprintf(szText, 128, L"%lu", static_cast<unsigned long>(m_Record.dwRecordID));
    values.emplace_back(szText);
    values.emplace_back(m_Record.szSourceNickName);
    std::swprintf(szText, 128, L"%lu", static_cast<unsigned long>(m_Record.dwSourceGameID));
    values.emplace_back(szText);
    values.emplace_back(m_Record.szTargetNickName);
    std::swprintf(szText, 128, L"%lu", static_cast<unsigned long>(m_Record.dwTargetGameID));
    values.emplace_back(szText);
    std::swprintf(szText, 128, L"%lld", static_cast<long long>(m_Record.lAmount));
    values.emplace_back(szText);
    szText[0] = 0;
    CInsureAmountFormat::FormatCapitalAmount(m_Record.lAmount, szText, 128);
    values.emplace_back(szText);
    const SYSTEMTIME& t = m_Record.Time;
    std::swprintf(szText, 128, L"%02d-%02d-%02d %02d:%02d:%02d", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute,
                  t.wSecond);
    values.emplace_back(szText);
    return values;
}

BOOL CDlgInsureDetail::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    SetWindowText(L"赠送详情");
    SetWindowPos(nullptr, 0, 0, kWidth, kHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CenterWindow();
    const tagEncircleInfo& frame = m_SkinAttribute.m_EncircleInfoFrame;
    m_btOK.SubclassDlgItem(IDOK, this);
    m_btOK.SetWindowText(L"");
    m_btOK.SetButtonImage(IDB_DETAIL_OK, CommonkitModule(), false, false);
    ::SetWindowPos(m_btOK.m_hWnd, nullptr, frame.nLBorder + 157, frame.nTBorder + 200, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

void CDlgInsureDetail::OnDrawClientArea(CDC* pDC, int nWidth, int nHeight)
{
    const tagEncircleInfo& frame = m_SkinAttribute.m_EncircleInfoFrame;
    const int L = frame.nLBorder, T = frame.nTBorder, R = frame.nRBorder, B = frame.nBBorder;
    HDC hDC = pDC->GetSafeHdc();
    HPEN hPen = ::CreatePen(PS_SOLID, 1, kFrame);
    HGDIOBJ hOldPen = ::SelectObject(hDC, hPen);
    HGDIOBJ hOldBrush = ::SelectObject(hDC, ::GetStockObject(WHITE_BRUSH));
    ::RoundRect(hDC, L + 10, T + 10, nWidth - R - 10, nHeight - B - 10, 8, 8);
    ::SelectObject(hDC, hOldBrush);
    ::SelectObject(hDC, hOldPen);
    ::DeleteObject(hPen);
    CPngImage seal;
    if (seal.LoadImageW(CommonkitModule(), L"BK_INSURE_DETAIL"))
        seal.DrawImage(pDC, L, T, nWidth - L - R, nHeight - T - B, 0, 0, seal.GetWidth(), seal.GetHeight());

    HGDIOBJ hOldFont = ::SelectObject(hDC, m_SkinAttribute.m_DefaultFont.GetSafeHandle());
    ::SetBkMode(hDC, TRANSPARENT);
    ::SetTextColor(hDC, kText);
    const int x0 = L + 10, y0 = T + 10;
    DrawLine(hDC, L"编号：", x0, y0 + 8, x0 + 310, y0 + 20, DT_RIGHT);
    const std::vector<std::wstring> values = ValueTexts();
    for (int i = 0; i < 7; ++i)
    {
        const int k = 25 + 20 * i;
        DrawLine(hDC, kLabels[i], x0, y0 + k, x0 + 147, y0 + k + 12, DT_RIGHT);
        ::TextOutW(hDC, x0 + 150, y0 + k, values[i + 1].c_str(), static_cast<int>(values[i + 1].size()));
    }
    ::TextOutW(hDC, x0 + 310, y0 + 8, values[0].c_str(), static_cast<int>(values[0].size()));
    DrawLine(hDC, L"提示：关闭后自动复制", x0 + 8, T + 174, x0 + 136, T + 186, DT_LEFT);
    DrawLine(hDC, L"赠送凭证", x0 + 8, T + 190, x0 + 136, T + 202, DT_LEFT);
    ::SelectObject(hDC, hOldFont);
}

RECT CDlgInsureDetail::CopyArea(const RECT& rcWindow, int nScreenWidth, int nScreenHeight)
{
    RECT rc = rcWindow;
    if (rc.left < 0)
        rc.left = 0;
    if (rc.top < 0)
        rc.top = 0;
    if (rc.right > nScreenWidth)
        rc.right = nScreenWidth;
    if (rc.bottom > nScreenHeight)
        rc.bottom = nScreenHeight;
    rc.left += 8;
    rc.top += 20;
    if (rc.right <= rc.left || rc.bottom <= rc.top)
        return RECT{0, 0, 0, 0};
    return rc;
}

bool CDlgInsureDetail::CopyToClipboard()
{
    RECT rcWindow = {};
    ::GetWindowRect(m_hWnd, &rcWindow);
    const RECT rc = CopyArea(rcWindow, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    const int nWidth = rc.right - rc.left, nHeight = rc.bottom - rc.top;
    if (nWidth <= 0 || nHeight <= 0 || !::OpenClipboard(m_hWnd))
        return false;
    HDC hScreen = ::GetDC(nullptr);
    HDC hMemory = ::CreateCompatibleDC(hScreen);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, nWidth, nHeight);
    HGDIOBJ hOld = ::SelectObject(hMemory, hBitmap);
    ::BitBlt(hMemory, 0, 0, nWidth, nHeight, hScreen, rc.left, rc.top, SRCCOPY);
    ::SelectObject(hMemory, hOld);
    ::DeleteDC(hMemory);
    ::ReleaseDC(nullptr, hScreen);
    ::EmptyClipboard();
    // The clipboard owns the picture once it took it.
    if (::SetClipboardData(CF_BITMAP, hBitmap) == nullptr)
        ::DeleteObject(hBitmap);
    ::CloseClipboard();
    return true;
}

void CDlgInsureDetail::OnOK()
{
    CopyToClipboard();
    EndDialog(IDOK);
}
