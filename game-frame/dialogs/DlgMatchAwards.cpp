#include <windows.h>

#include "game-frame/dialogs/DlgMatchAwards.h"

#include "game-frame/dialogs/DialogsResource.h"
#include "game-frame/dialogs/GameOptionItem.h"
#include "platform/framework/Image.h"
#include "platform/framework/ModuleState.h"

namespace
{
constexpr int kRegionInset = 20;
constexpr int kRegionCorner = 7;
constexpr COLORREF kDescribeColor = 0x171FDA;
} // namespace

CDlgMatchAwards::CDlgMatchAwards() : CDialog(IDD_MATCH_AWARDS) {}

CDlgMatchAwards::~CDlgMatchAwards() = default;

bool CDlgMatchAwards::CreateMatchAwards(CWnd* pParentWnd)
{
    if (m_hWnd != nullptr)
        return true;
    CResourceSwitch use(TableshellResourceModule());
    return Create(IDD_MATCH_AWARDS, pParentWnd) != FALSE;
}

void CDlgMatchAwards::SetMatchResult(CMD_GR_MatchResult* pMatchResult)
{
    m_pMatchResult = pMatchResult;
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

int CDlgMatchAwards::GetAwardLines(const CMD_GR_MatchResult& result, tagAwardLine lines[3])
{
    const struct
    {
        DWORD dwCount;
        LPCWSTR pszFormat;
    } awards[] = {{result.dwIngot, L"◆ %d元宝"}, {result.dwMedal, L"◆ %d奖牌"}, {result.dwExperience, L"◆ %d经验"}};
    int nLines = 0;
    for (const auto& award : awards)
    {
        if (award.dwCount == 0)
            continue;
        lines[nLines].strText.Format(award.pszFormat, static_cast<int>(award.dwCount));
        lines[nLines].rcLine = CRect(60, 205 + 30 * nLines, 360, 230 + 30 * nLines);
        ++nLines;
    }
    return nLines;
}

BOOL CDlgMatchAwards::OnInitDialog()
{
    CDialog::OnInitDialog();
    const HINSTANCE hResource = TableshellResourceModule();
    m_ImageAwards.LoadImageW(hResource, L"MATCH_AWARDS");
    const int cx = m_ImageAwards.IsNull() ? 442 : m_ImageAwards.GetWidth();
    const int cy = m_ImageAwards.IsNull() ? 330 : m_ImageAwards.GetHeight();

    m_btClose.SubclassDlgItem(IDOK, this);
    m_btClose.SetButtonImage(IDB_MATCH_AWARDS_CLOSE, hResource, false, false);
    m_btClose.SetWindowPos(nullptr, cx - 55, 30, 27, 22, SWP_NOZORDER | SWP_NOACTIVATE);

    SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRgn region;
    region.CreateRoundRectRgn(kRegionInset, kRegionInset, cx - kRegionInset, cy - kRegionInset, kRegionCorner,
                              kRegionCorner);
    SetWindowRgn(static_cast<HRGN>(region.Detach()), TRUE);

    m_DescribeFont.CreateFont(20, 0, 0, 0, FW_LIGHT, 0, 0, 0, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                              CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"黑体");

    // The shadow is the picture itself, with the dialog's face cut out of it.
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    m_SkinLayered.CreateLayered(this, rcWindow);
    CRect rcUnLayered(kRegionInset, kRegionInset, cx - kRegionInset, cy - kRegionInset);
    CPoint ptRound(kRegionCorner, kRegionCorner);
    m_SkinLayered.InitLayeredArea(m_ImageAwards, 255, rcUnLayered, ptRound, false);
    CenterWindow();
    return TRUE;
}

void CDlgMatchAwards::OnOK()
{
    ShowWindow(SW_HIDE);
}

void CDlgMatchAwards::OnCancel()
{
    ShowWindow(SW_HIDE);
}

LRESULT CDlgMatchAwards::OnNcHitTest(CPoint point)
{
    const LRESULT nHit = CDialog::OnNcHitTest(point);
    return nHit == HTCLIENT ? HTCAPTION : nHit;
}

void CDlgMatchAwards::FollowShadow()
{
    if (m_SkinLayered.m_hWnd == nullptr)
        return;
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    const bool bShown = IsWindowVisible() != FALSE;
    m_SkinLayered.SetWindowPos(nullptr, rcWindow.left, rcWindow.top, 0, 0,
                               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE |
                                   (bShown ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

void CDlgMatchAwards::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    CDialog::OnWindowPosChanged(lpwndpos);
    FollowShadow();
}

void CDlgMatchAwards::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CDialog::OnShowWindow(bShow, nStatus);
    if (m_SkinLayered.m_hWnd != nullptr)
        m_SkinLayered.ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
}

BOOL CDlgMatchAwards::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CDlgMatchAwards::OnPaint()
{
    CPaintDC dc(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    DrawCertificate(&dc, rcClient.Width(), rcClient.Height());
}

void CDlgMatchAwards::DrawCertificate(CDC* pDC, int cx, int cy)
{
    CImage buffer;
    if (cx <= 0 || cy <= 0 || !buffer.Create(cx, cy, 32))
        return;
    CDC* pBufferDC = CDC::FromHandle(buffer.GetDC());
    pBufferDC->FillSolidRect(0, 0, cx, cy, RGB(255, 255, 255));
    const int x = m_ImageAwards.IsNull() ? 0 : (cx - m_ImageAwards.GetWidth()) / 2;
    const int y = m_ImageAwards.IsNull() ? 0 : (cy - m_ImageAwards.GetHeight()) / 2;
    m_ImageAwards.DrawImage(pBufferDC, x, y);

    if (m_pMatchResult != nullptr)
    {
        pBufferDC->SetBkMode(TRANSPARENT);
        // The server's text need not end inside its field.
        WCHAR szDescribe[256] = {};
        lstrcpynW(szDescribe, m_pMatchResult->szDescribe, ARRAYSIZE(szDescribe));
        CFont* pOldFont = pBufferDC->SelectObject(&m_DescribeFont);
        pBufferDC->SetTextColor(kDescribeColor);
        CRect rcDescribe(x + 60, y + 115, x + 382, y + 195);
        pBufferDC->DrawText(szDescribe, -1, &rcDescribe, DT_LEFT | DT_TOP | DT_WORDBREAK | DT_NOPREFIX);

        pBufferDC->SelectObject(GetFont());
        pBufferDC->SetTextColor(RGB(0, 0, 0));
        tagAwardLine lines[3];
        const int nLines = GetAwardLines(*m_pMatchResult, lines);
        for (int i = 0; i < nLines; ++i)
        {
            CRect rcLine = lines[i].rcLine;
            rcLine.OffsetRect(x, y);
            pBufferDC->DrawText(lines[i].strText, &rcLine, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
        }
        pBufferDC->SelectObject(pOldFont);
    }
    buffer.BitBlt(pDC->GetSafeHdc(), 0, 0);
    buffer.ReleaseDC();
}
