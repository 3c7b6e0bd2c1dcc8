// The Hornpool view's drawing: ground and table, the seat plates with names and scores, the
// own result line, the deal pile, the drawn buttons and the own clock.
#include <windows.h>

#include "games/bull/hornpool/HornpoolView.h"

namespace
{
constexpr int kButtonCells = 5;
constexpr COLORREF kPlateText = RGB(255, 255, 255);
constexpr COLORREF kBottomText = RGB(250, 250, 250);
constexpr COLORREF kBottomFrame = RGB(0, 0, 0);
// The seat line inside a plate: nickname, money flag, score.
constexpr int kLineLift = 20;
constexpr int kLineIndent = 3;
constexpr int kNameWidth = 90;
constexpr int kLineHeight = 18;
constexpr int kScoreWidth = 100;
constexpr int kReadyLift = 9;
// The bottom text: a BASE_GOLD cell and the text beside it, inside the glitter.
constexpr int kGoldCells = 3;
constexpr int kBottomIndent = 8;
constexpr int kBottomGap = 4;
constexpr int kBottomTextWidth = 200;
const CPoint kClockOffset(-50, -278);
} // namespace

void CHornpoolView::DrawGameView(CDC* pDC, int cx, int cy)
{
    DrawViewImage(pDC, m_ImageGround, 0);
    DrawViewImage(pDC, m_ImageTable, 1);
    for (WORD i = 0; i < kSeats; ++i)
        DrawSeat(pDC, i);

    if (!m_ImageGlitter.IsNull())
    {
        const int w = m_ImageGlitter.GetWidth() / 2;
        m_ImageGlitter.DrawImage(pDC, m_ptOwnResult.x, m_ptOwnResult.y, w, m_ImageGlitter.GetHeight(),
                                 m_bBlink ? w : 0, 0);
    }
    DrawBottomText(pDC);

    if (m_nDealCount > 0)
    {
        CBullCardSheet& sheet = CHornpoolCardControl::CardSheet();
        sheet.DrawBack(pDC, m_ptDealStart.x - sheet.CardWidth() / 2, m_ptDealStart.y - sheet.CardHeight() / 2);
    }

    for (DrawnButtonItem& button : m_DrawnButtons)
    {
        if (!button.bVisible || button.Image.IsNull())
            continue;
        const int w = button.Image.GetWidth() / kButtonCells;
        const int nCell = button.cbState < kButtonCells ? button.cbState : 0;
        button.Image.DrawImage(pDC, button.rcButton.left, button.rcButton.top, w, button.Image.GetHeight(),
                               nCell * w, 0);
    }
    DrawOwnClock(pDC);
    CTableshellViewGDI::DrawGameView(pDC, cx, cy);
}

void CHornpoolView::DrawSeat(CDC* pDC, WORD wSeat)
{
    IClientUserItem* pItem = m_pClientUserItem[wSeat];
    const CPoint& pt = m_ptSeat[wSeat];
    CRect rcPlate;
    if (wSeat == kOwnSeat)
    {
        if (m_ImageInfoMe.IsNull())
            return;
        const int w = m_ImageInfoMe.GetWidth(), h = m_ImageInfoMe.GetHeight();
        rcPlate = CRect(pt.x - w / 2, pt.y - h / 2, pt.x - w / 2 + w, pt.y - h / 2 + h);
        m_ImageInfoMe.DrawImage(pDC, rcPlate.left, rcPlate.top);
    }
    else
    {
        if (m_ImageInfoOther.IsNull())
            return;
        const int w = m_ImageInfoOther.GetWidth() / 2, h = m_ImageInfoOther.GetHeight();
        rcPlate = CRect(pt.x - w / 2, pt.y - h / 2, pt.x - w / 2 + w, pt.y - h / 2 + h);
        m_ImageInfoOther.DrawImage(pDC, rcPlate.left, rcPlate.top, w, h, pItem != nullptr ? w : 0, 0);
    }
    if (pItem == nullptr)
        return;

    const int x = rcPlate.left + kLineIndent;
    const int y = rcPlate.bottom - kLineLift;
    const COLORREF crOld = pDC->SetTextColor(kPlateText);
    CRect rcName(x, y, x + kNameWidth, y + kLineHeight);
    DrawTextW(pDC, pItem->GetNickName(), -1, &rcName, DT_SINGLELINE | DT_END_ELLIPSIS | DT_VCENTER | DT_LEFT,
              &m_Font);
    int xFlag = rcName.right;
    if (!m_ImageFlagMoney.IsNull())
    {
        m_ImageFlagMoney.DrawImage(pDC, xFlag, y + (kLineHeight - m_ImageFlagMoney.GetHeight()) / 2);
        xFlag += m_ImageFlagMoney.GetWidth();
    }
    CRect rcScore(xFlag, y, xFlag + kScoreWidth, y + kLineHeight);
    DrawTextW(pDC, FormatScore(pItem->GetUserScore()), &rcScore, DT_SINGLELINE | DT_END_ELLIPSIS | DT_VCENTER | DT_LEFT,
              &m_Font);
    pDC->SetTextColor(crOld);

    if (m_nTableState == kStateFree && pItem->GetUserStatus() == US_READY && !m_ImageCardType.IsNull())
    {
        const int w = m_ImageCardType.GetWidth() / CHornpoolCardControl::kTypeCells;
        const int h = m_ImageCardType.GetHeight();
        const CPoint ptType = m_HandRow[wSeat].GetTypePoint();
        m_ImageCardType.DrawImage(pDC, ptType.x - w / 2, ptType.y - kReadyLift - h, w, h,
                                  CHornpoolCardControl::kTypeReady * w, 0);
    }
}

void CHornpoolView::DrawBottomText(CDC* pDC)
{
    CString strText;
    int nCell = 0;
    if (m_nTableState == kStatePlaying || m_nTableState == kStateOpening)
        strText.Format(L"底分:%I64d", m_lSeatAmount[kOwnSeat]);
    else if (m_bWaiting)
        strText = L"等待中...";
    else
    {
        nCell = m_lOwnResult > 0 ? 1 : 2;
        strText.Format(L"本方:%I64d", m_lOwnResult);
    }
    int x = m_ptOwnResult.x + kBottomIndent;
    const int nGlitterHeight = m_ImageGlitter.IsNull() ? 24 : m_ImageGlitter.GetHeight();
    if (!m_ImageBaseGold.IsNull())
    {
        const int w = m_ImageBaseGold.GetWidth() / kGoldCells, h = m_ImageBaseGold.GetHeight();
        m_ImageBaseGold.DrawImage(pDC, x, m_ptOwnResult.y + (nGlitterHeight - h) / 2, w, h, nCell * w, 0);
        x += w + kBottomGap;
    }
    const CRect rcText(x, m_ptOwnResult.y, x + kBottomTextWidth, m_ptOwnResult.y + nGlitterHeight);
    DrawOutlinedText(pDC, strText, rcText);
}

void CHornpoolView::DrawOutlinedText(CDC* pDC, LPCWSTR pszText, const CRect& rcText)
{
    // Vertically centred by hand: the outline's format is a top-aligned single line.
    const int nTop = rcText.top + (rcText.Height() - 12) / 2;
    DrawTextString(pDC, pszText, kBottomText, kBottomFrame, CRect(rcText.left, nTop, rcText.right, nTop + 14),
                   &m_FontBold);
}

void CHornpoolView::DrawOwnClock(CDC* pDC)
{
    const WORD wClock = m_wUserClock[kOwnSeat];
    if (wClock == 0 || wClock >= 100 || m_ImageClock.IsNull())
        return;
    const CPoint pt = m_ptSeat[kOwnSeat] + kClockOffset;
    m_ImageClock.DrawImage(pDC, pt.x - m_ImageClock.GetWidth() / 2, pt.y - m_ImageClock.GetHeight() / 2);
    if (m_ImageClockDigits.IsNull())
        return;
    const int w = m_ImageClockDigits.GetWidth() / 10, h = m_ImageClockDigits.GetHeight();
    m_ImageClockDigits.DrawImage(pDC, pt.x - w, pt.y - h / 2, w, h, (wClock / 10) * w, 0);
    m_ImageClockDigits.DrawImage(pDC, pt.x, pt.y - h / 2, w, h, (wClock % 10) * w, 0);
}
