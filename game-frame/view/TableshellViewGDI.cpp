/*
 * Draws a table view into one back buffer and copies the clipped part of it to the window.
 * InvalidGameView and the banner timer record changes in m_rcDirty and ask for a paint. On the
 * plain GDI path OnPaint redraws the buffer only if that rectangle is not empty, and otherwise
 * just copies what the buffer still holds. A redraw runs DrawGameView first and DrawMatchInfo
 * second, so the panels and banner lie over the game. The Glint path redraws on each paint
 * instead.
 */
#include <windows.h>

#include "game-frame/view/TableshellViewGDI.h"

#include "game-frame/view/PrizePool.h"
#include "game-frame/view/ViewResource.h"
#include "platform/framework/WinApp.h"
#include "ui/images/Glint.h"
#include "ui/skin/SkinResourceManager.h"

namespace
{
constexpr UINT kCloseAwardsID = 1000;
// The prize pool's bitmaps, magenta keyed.
constexpr UINT kBitmapPoolList = 2108;
constexpr UINT kBitmapPoolPanel = 2109;
constexpr UINT kBitmapPoolDigits = 2113;
constexpr UINT kBitmapPayout = 2115;
constexpr UINT kBitmapPayoutDigits = 2119;
constexpr COLORREF kPoolKey = RGB(255, 0, 255);
} // namespace

// Zero sizes make the first paint of a non-empty client area create the buffer.
CTableshellViewGDI::CTableshellViewGDI() : m_nBufferWidth(0), m_nBufferHeight(0)
{
}

CTableshellViewGDI::~CTableshellViewGDI()
{
    m_ImageBuffer.Destroy();
    m_ImageReady.DestroyImage();
    m_ImageClockItem.DestroyImage();
    m_ImageClockBack.DestroyImage();
}

// Both must hold: the derived view opts in through RealizeWIN7, and a Glint object exists. It is
// asked again for each paint, so the drawing path may change between two paints.
bool CTableshellViewGDI::GlintActive()
{
    return RealizeWIN7() && CGlint::GetGlint() != nullptr;
}

// Keeps one bounding rectangle, not a list: (0,0,10,10) merged with (90,90,100,100) gives
// (0,0,100,100).
void CTableshellViewGDI::MergeDirty(const CRect& rcArea)
{
    if (m_rcDirty.IsRectEmpty())
        m_rcDirty = rcArea;
    else
        m_rcDirty.UnionRect(&m_rcDirty, &rcArea);
}

// Four zeros stand for the whole client area. Without a window they stay an empty rectangle, which
// marks nothing.
void CTableshellViewGDI::InvalidGameView(int nXPos, int nYPos, int nWidth, int nHeight)
{
    CRect rcArea(nXPos, nYPos, nXPos + nWidth, nYPos + nHeight);
    if (nXPos == 0 && nYPos == 0 && nWidth == 0 && nHeight == 0 && m_hWnd != nullptr)
        GetClientRect(&rcArea);
    MergeDirty(rcArea);
    // The whole window is invalidated whatever area was passed, because a redraw fills the whole
    // buffer. FALSE keeps Windows from erasing the background first, which would flicker.
    if (m_hWnd != nullptr)
        InvalidateRect(nullptr, FALSE);
}

// Draws nothing itself: the queue starts the banner timer on its first text, and OnTimer then asks
// for the paints.
void CTableshellViewGDI::AddGameTableMessage(LPCWSTR pszMessage, WORD wLength, WORD wType)
{
    QueueTableMessage(pszMessage, wLength, wType);
}

void CTableshellViewGDI::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kTimerTableMessage)
    {
        CTableshellView::OnTimer(nIDEvent);
        return;
    }
    // Saved first, because StepTableMessage overwrites the box.
    const CRect rcOld = m_rcTableMessage;
    const BannerStep eStep = StepTableMessage();
    // The moving box is redrawn with erasing; the end of a text redraws the whole view.
    m_rcDirty = m_rcTableMessage;
    CRect rcArea;
    // Covers the place the box left as well as its new one, so that no trace of the old position
    // stays on the screen.
    rcArea.UnionRect(&rcOld, &m_rcTableMessage);
    if (m_hWnd != nullptr)
        InvalidateRect(&rcArea, TRUE);
    // At countdown 0 the box runs from 319 to 319 and is empty, so m_rcDirty would not cause a
    // redraw. Marking the whole client area here makes the next paint show the next text or remove
    // the last one.
    if (eStep != BannerStep::Moving)
        InvalidGameView(0, 0, 0, 0);
}

BOOL CTableshellViewGDI::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The low word is the control or menu ID. The notification code in the high word is not looked
    // at.
    if (LOWORD(wParam) == kCloseAwardsID)
    {
        OnBnClickedCloseAwards();
        return TRUE;
    }
    return CTableshellView::OnCommand(wParam, lParam);
}

void CTableshellViewGDI::OnBnClickedCloseAwards()
{
    if (CWnd* pMainWnd = AfxGetMainWnd())
        pMainWnd->SendMessage(WM_CLOSE);
}

void CTableshellViewGDI::OnPaint()
{
    // Constructed before any return, since it is what validates the update region; without it
    // Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    CRect rcClip;
    dc.GetClipBox(&rcClip);
    CRect rcClient;
    GetClientRect(&rcClient);
    const int cx = rcClient.Width();
    const int cy = rcClient.Height();

    // The buffer only grows, so a smaller window never reallocates.
    if (cx > m_nBufferWidth || cy > m_nBufferHeight || m_ImageBuffer.IsNull())
    {
        // The sides grow separately: an 800x600 buffer and a 700x700 window give 800x700.
        m_nBufferWidth = cx > m_nBufferWidth ? cx : m_nBufferWidth;
        m_nBufferHeight = cy > m_nBufferHeight ? cy : m_nBufferHeight;
        // A new bitmap holds no picture yet, so everything is marked for the redraw below.
        m_rcDirty.SetRect(0, 0, cx, cy);
        m_ImageBuffer.Destroy();
        // An empty client area or a failed creation leaves the buffer null, and the next paint
        // tries again.
        if (m_nBufferWidth <= 0 || m_nBufferHeight <= 0 || !m_ImageBuffer.Create(m_nBufferWidth, m_nBufferHeight, 32))
            return;
    }

    // This path neither reads nor clears m_rcDirty. The buffer's DC stays held until EndDraw has
    // returned.
    if (GlintActive() && CGlint::BeginDraw(this))
    {
        CDC* pBufferDC = CDC::FromHandle(m_ImageBuffer.GetDC());
        DrawGameView(pBufferDC, cx, cy);
        DrawMatchInfo(pBufferDC);
        CGlint::EndDraw(this);
        m_ImageBuffer.ReleaseDC();
        return;
    }

    HDC hBufferDC = m_ImageBuffer.GetDC();
    // With nothing dirty, as when another window uncovers this one, the last picture is copied
    // again without redrawing.
    if (!m_rcDirty.IsRectEmpty())
    {
        CDC* pBufferDC = CDC::FromHandle(hBufferDC);
        const int nOldMode = pBufferDC->SetBkMode(TRANSPARENT);
        CSkinResourceManager* pResource = CSkinResourceManager::GetInstance();
        CScopedSelect font(pBufferDC, pResource != nullptr ? pResource->GetDefaultFont().GetSafeHandle() : nullptr);
        // Cleared before the drawing, so that an InvalidGameView call made while drawing is kept
        // for the next paint.
        m_rcDirty.SetRectEmpty();
        DrawGameView(pBufferDC, cx, cy);
        DrawMatchInfo(pBufferDC);
        pBufferDC->SetBkMode(nOldMode);
    }
    ::BitBlt(dc.GetSafeHdc(), rcClip.left, rcClip.top, rcClip.Width(), rcClip.Height(), hBufferDC, rcClip.left,
             rcClip.top, SRCCOPY);
    // Released after the copy, which still reads from this DC.
    m_ImageBuffer.ReleaseDC();
}

// A game that overrides this shows the prize pool only if its own version calls this one or
// DrawPrizePool.
void CTableshellViewGDI::DrawGameView(CDC* pDC, int nWidth, int nHeight)
{
    DrawPrizePool(pDC, nWidth, nHeight);
}

void CTableshellViewGDI::DrawPrizePool(CDC* pDC, int cx, int cy)
{
    const tagPrizePoolState& state = GetPrizePoolState();
    if (state.dwEnabled == 0)
        return;
    const HINSTANCE hInstance = TableshellViewRes::Instance();
    // The panel hangs on the right edge: for a client width of 1024 it starts at 774.
    const int nLeft = cx - 250;
    // Loaded on the first draw and kept in a member, unlike the other pool pictures, which are
    // loaded for each draw. A failed load is tried again next time.
    if (m_ImagePrizePool.IsNull())
        m_ImagePrizePool.LoadFromResource(hInstance, kBitmapPoolPanel);
    if (!m_ImagePrizePool.IsNull())
        m_ImagePrizePool.TransDrawImage(pDC, nLeft, 20, kPoolKey);
    CBitImage ImageDigits;
    if (ImageDigits.LoadFromResource(hInstance, kBitmapPoolDigits))
        DrawNumberString(pDC, ImageDigits, state.lPoolAmount, nLeft + 115, 80, 6);
    CString strTotal;
    strTotal.Format(L"%I64d", state.lOwnTotal);
    // Uses the font, colour and background mode the DC has at this point, before the list sets its
    // own.
    pDC->TextOut(cx - 140, 103, strTotal, strTotal.GetLength());

    if (state.dwShowList != 0)
    {
        CFont fontList;
        TableshellViewRes::CreatePanelFont(fontList, 14, L"宋体");
        // Declared after fontList, so it is destroyed before the font it selected.
        CScopedSelect select(pDC, fontList.GetSafeHandle());
        const int nOldMode = pDC->SetBkMode(TRANSPARENT);
        const COLORREF crOld = pDC->SetTextColor(RGB(255, 220, 220));
        CBitImage ImageList;
        if (ImageList.LoadFromResource(hInstance, kBitmapPoolList))
            ImageList.TransDrawImage(pDC, nLeft, 137, kPoolKey);
        int y = 165;
        // A row is drawn while it starts above 344, so ten fit (the tenth overhangs the list by a pixel).
        for (int i = 0; i < state.nWinnerCount && y <= 344; ++i, y += 18)
        {
            const tagPrizePoolWinner& winner = state.Winners[i];
            WCHAR szField[33];
            const UINT uFormat = DT_SINGLELINE | DT_END_ELLIPSIS | DT_VCENTER;
            // Takes at most 32 characters and adds the terminator, which lets DrawText find the
            // length itself with -1.
            lstrcpynW(szField, winner.szNickName, 33);
            // The three columns are 95, 50 and 70 pixels wide; for cx 1000 they run 760-855,
            // 855-905 and 905-975.
            CRect rcName(cx - 240, y, cx - 145, y + 18);
            pDC->DrawText(szField, -1, &rcName, uFormat | DT_LEFT);
            lstrcpynW(szField, winner.szText, 33);
            CRect rcText(cx - 145, y, cx - 95, y + 18);
            pDC->DrawText(szField, -1, &rcText, uFormat | DT_CENTER);
            CString strAmount;
            strAmount.Format(L"%I64d", winner.lAmount);
            CRect rcAmount(cx - 95, y, cx - 25, y + 18);
            pDC->DrawText(strAmount, strAmount.GetLength(), &rcAmount, uFormat | DT_RIGHT);
        }
        // The same DC goes on to the payout and the match panels, so the list's colour and mode
        // must not stay behind.
        pDC->SetTextColor(crOld);
        pDC->SetBkMode(nOldMode);
    }

    // Tick 0 means no payout. The unsigned difference stays right when the tick count wraps: from
    // 0xFFFFFF00 to 0x100 is 512 ms.
    if (state.dwOwnPayoutTick != 0 && ::GetTickCount() - state.dwOwnPayoutTick < tagPrizePoolState::kPayoutShowTime)
    {
        CBitImage ImagePayout;
        CBitImage ImagePayoutDigits;
        if (ImagePayout.LoadFromResource(hInstance, kBitmapPayout))
        {
            const int nPayoutLeft = (cx - ImagePayout.GetWidth()) / 2;
            const int nPayoutTop = (cy - ImagePayout.GetHeight()) / 2;
            ImagePayout.TransDrawImage(pDC, nPayoutLeft, nPayoutTop, kPoolKey);
            if (ImagePayoutDigits.LoadFromResource(hInstance, kBitmapPayoutDigits))
                DrawNumberString(pDC, ImagePayoutDigits, state.lOwnLastPayout,
                                 nPayoutLeft + ImagePayout.GetWidth() / 2, nPayoutTop + 220, 6);
        }
    }
}

// Later parts cover earlier ones, with the banner on top. Each part depends on its own state, and
// a null record hides its panel.
void CTableshellViewGDI::DrawMatchInfo(CDC* pDC)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    const int cx = rcClient.Width();
    const int cy = rcClient.Height();
    const HINSTANCE hInstance = TableshellViewRes::Instance();

    // QueueTableMessage sets this flag when a text contains 系统配桌.
    if (m_bWaitDistribute)
    {
        CPngImage ImageWait;
        if (ImageWait.LoadImageW(hInstance, L"WAIT_DISTRIBUTE"))
            ImageWait.DrawImage(pDC, (cx - ImageWait.GetWidth()) / 2, (cy - ImageWait.GetHeight()) / 2);
    }

    if (m_pMatchInfo != nullptr)
    {
        CPngImage ImageInfo;
        if (ImageInfo.LoadImageW(hInstance, L"MATCH_INFO"))
            ImageInfo.AlphaDrawImage(pDC, 0, 0, 210);
        const COLORREF crOld = pDC->SetTextColor(RGB(255, 255, 255));
        CString strCount;
        strCount.Format(L"%d", m_pMatchInfo->wGameCount);
        pDC->TextOutW(12, 40, strCount, strCount.GetLength());
        WCHAR szLine[65];
        for (int i = 0; i < 4; ++i)
        {
            // A line without its terminator is cut at its field's end.
            lstrcpynW(szLine, m_pMatchInfo->szTitle[i], 65);
            // Lines sit at y 10, 30, 50 and 70; the fourth is yellow.
            pDC->SetTextColor(i < 3 ? RGB(196, 221, 239) : RGB(255, 221, 35));
            pDC->TextOutW(38, 10 + 20 * i, szLine, lstrlenW(szLine));
        }
        pDC->SetTextColor(crOld);
    }

    if (m_pMatchWaitTip != nullptr)
    {
        CPngImage ImageTip;
        if (ImageTip.LoadImageW(hInstance, L"MATCH_WAIT_TIP"))
        {
            const int nWidth = ImageTip.GetWidth();
            const int nHeight = ImageTip.GetHeight();
            const int L = (cx - nWidth) / 2;
            // Not the picture's top, which is 60 higher, but the base line for the texts. With cy
            // 700 and a height of 300 it is 400, and the picture covers 340 to 640.
            const int A = cy - nHeight;
            ImageTip.AlphaDrawImage(pDC, L, A - 60, 220);

            CFont fontTitle;
            CFont fontText;
            TableshellViewRes::CreatePanelFont(fontTitle, 22, L"宋体");
            TableshellViewRes::CreatePanelFont(fontText, 16, L"宋体");
            const COLORREF crOld = pDC->SetTextColor(RGB(255, 255, 0));
            const int nOldMode = pDC->SetBkMode(TRANSPARENT);
            {
                // The block ends this selection before the text font is selected, so the two
                // selections do not overlap.
                CScopedSelect select(pDC, fontTitle.GetSafeHandle());
                WCHAR szTitle[33];
                lstrcpynW(szTitle, m_pMatchWaitTip->szMatchName, 33);
                CRect rcTitle(L + 20, A - 30, L + nWidth - 40, A);
                pDC->DrawTextW(szTitle, lstrlenW(szTitle), &rcTitle, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
            }
            CScopedSelect select(pDC, fontText.GetSafeHandle());
            pDC->SetTextColor(RGB(200, 246, 244));
            CRect rcScore(L + 18, A + 24, L + nWidth - 36, A + 50);
            // The blanks in the text are room for the digit strips drawn next; changing the text
            // or font means moving their positions too.
            pDC->DrawTextW(L"您目前积分：         排名：", -1, &rcScore, DT_LEFT | DT_SINGLELINE);
            CPngImage ImageOrange;
            CPngImage ImageGreen;
            CPngImage ImageLine;
            ImageOrange.LoadImageW(hInstance, L"NUMBER_ORANGE");
            ImageGreen.LoadImageW(hInstance, L"NUMBER_GREEN");
            // The load results are not tested above; a strip that failed to load drops just its
            // own numbers.
            if (!ImageOrange.IsNull())
            {
                // Align 0 puts the last digit at x, so the score and rank grow to the left.
                DrawNumberString(pDC, ImageOrange, static_cast<LONG>(m_pMatchWaitTip->lScore), L + 158, A + 30, 0);
                DrawNumberString(pDC, ImageOrange, m_pMatchWaitTip->wRank, L + 250, A + 30, 0);
            }
            if (ImageLine.LoadImageW(hInstance, L"MATCH_LINE"))
                ImageLine.DrawImage(pDC, L + 265, A + 20);
            // Align 2 starts at x and grows to the right, away from the dividing line at L + 265.
            if (!ImageOrange.IsNull())
                DrawNumberString(pDC, ImageOrange, m_pMatchWaitTip->wUserCount, L + 280, A + 30, 2);
            CRect rcTables(L + 18, A + 64, L + nWidth - 36, A + 90);
            pDC->DrawTextW(L"请耐心等待，还有      桌未完成比赛", -1, &rcTables, DT_LEFT | DT_SINGLELINE);
            if (!ImageGreen.IsNull())
                DrawNumberString(pDC, ImageGreen, m_pMatchWaitTip->wPlayingTable, L + 160, A + 70, 2);
            CString strPlace;
            strPlace.Format(L"您已经率先完成本轮，处于本桌第%d名。请等待其他桌游戏结束后重新排名。",
                            m_pMatchWaitTip->wCurTableRank);
            CRect rcPlace(L + 18, A + 104, L + nWidth - 36, A + 160);
            pDC->DrawTextW(strPlace, strPlace.GetLength(), &rcPlace, DT_LEFT | DT_WORDBREAK);
            pDC->SetBkMode(nOldMode);
            pDC->SetTextColor(crOld);
        }
    }

    if (!m_strTableMessage.IsEmpty())
    {
        CFont fontBanner;
        TableshellViewRes::CreatePanelFont(fontBanner, 20, L"黑体");
        CScopedSelect select(pDC, fontBanner.GetSafeHandle());
        const COLORREF crOld = pDC->SetTextColor(RGB(255, 255, 255));
        const int nOldMode = pDC->SetBkMode(TRANSPARENT);
        // A copy, because DrawTextW takes a writable rectangle. The text is clipped to it, so the
        // opening and closing of the box reveal and hide the text.
        CRect rcBanner = m_rcTableMessage;
        pDC->DrawTextW(m_strTableMessage, m_strTableMessage.GetLength(), &rcBanner,
                       DT_CENTER | DT_WORDBREAK | DT_WORD_ELLIPSIS);
        pDC->SetBkMode(nOldMode);
        pDC->SetTextColor(crOld);
    }
}
