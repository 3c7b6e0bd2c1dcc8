/*
 * Builds the two-seat table on the shared banker-calling view. The constructor passes the base a
 * filled Setup and binds two card rows to each chair, LoadGameImages fetches the pictures and the
 * font, and RectifyControl turns the client size into the points that the drawing and the buttons
 * use. Both seats are laid out around the horizontal centre; offsets of chair 0 count from the top
 * edge and those of chair 1 from the bottom edge, so a resize keeps each seat at its own side.
 */
#include <windows.h>

#include "games/bull/hornduel/HornduelView.h"

#include "games/bull/hornduel/HornduelResource.h"

namespace
{
// The result is the argument of the base constructor, so this runs before any member of the view
// exists and may use constants only.
CBankerBullView::Setup HornduelSetup()
{
    CBankerBullView::Setup setup{};
    setup.wChairs = CHornduelView::kChairs;
    setup.pszControlModule = HornduelRes::kControlModule;
    setup.ReleaseMode = CClientControlModule::ReleaseMode::DeleteWindowThenFree;
    setup.uArrangeMessage = CBankerBullView::kMsgArrange;
    setup.bShapedButtons = true;
    setup.crStakeText = RGB(0, 0, 0);
    setup.uUpperCardsId = HornduelRes::kIdUpperCards;
    setup.uLowerCardsId = HornduelRes::kIdLowerCards;
    setup.bSharedCardIds = true;
    return setup;
}
} // namespace

CHornduelView::CHornduelView() : CBankerBullView(HornduelSetup())
{
    // The base receives addresses inside the member arrays, so the binding waits for the
    // constructor body, when both arrays have been constructed.
    for (WORD i = 0; i < kChairs; ++i)
        BindCards(i, &m_UpperCards[i], &m_LowerCards[i]);
}

CHornduelView::~CHornduelView() = default;

void CHornduelView::LoadGameImages()
{
    const HINSTANCE hInstance = HornduelRes::Instance();
    // The sheet belongs to the card control class and not to this view, so a sheet that is already
    // filled is not loaded again.
    if (CHornduelCardControl::CardSheet().IsNull())
        CHornduelCardControl::CardSheet().Load(hInstance, HornduelRes::kCardSheet);
    m_ImageReady.LoadImageW(hInstance, HornduelRes::kPngReady);
    m_ImageCowValue.LoadImageW(hInstance, HornduelRes::kPngCowValue);
    m_ImageCowValueZero.LoadImageW(hInstance, HornduelRes::kPngCowValueZero);
    m_ImageDoubleCow.LoadImageW(hInstance, HornduelRes::kPngDoubleCow);
    m_ImageOpenTag.LoadImageW(hInstance, HornduelRes::kPngOpenTag);
    m_ImageUserHeadBack.LoadImageW(hInstance, HornduelRes::kPngUserHeadBack);
    m_Font.CreateFontW(this, L"宋体", 12, 400);
}

void CHornduelView::OnDestroy()
{
    // The engine fonts go before the engine does.
    m_Font.DeleteFont();
    CBankerBullView::OnDestroy();
}

void CHornduelView::RectifyControl(int cx, int cy)
{
    const int x = cx / 2;
    m_nWidth = cx;
    m_ptCentre = CPoint(x, cy / 2);

    m_ptAvatar[0] = CPoint(x - 36, 9);
    m_ptAvatar[1] = CPoint(x - 36, cy - 62);
    m_ptNickName[0] = CPoint(x + 32, 9);
    m_ptNickName[1] = CPoint(x + 32, cy - 62);
    m_ptReady[0] = CPoint(x - 119, 9);
    m_ptReady[1] = CPoint(x - 119, cy - 62);
    m_ptClock[0] = CPoint(x - 20, 121);
    m_ptClock[1] = CPoint(x - 20, cy - 259);
    m_ptBanker[0] = CPoint(x - 91, 17);
    m_ptBanker[1] = CPoint(x - 90, cy - 70);
    m_ptStakeBox[0] = CPoint(x - 56, 206);
    m_ptStakeBox[1] = CPoint(x - 56, cy - 285);
    m_ptBullValue[0] = CPoint(x + 85, 129);
    m_ptBullValue[1] = CPoint(x + 85, cy - 161);

    // For both chairs the lower row sits 34 pixels higher than the upper one (80 - 46 and 102 -
    // 68), so the rows overlap and the window order set below decides which one is seen.
    m_UpperCards[0].SetAnchor(x, 80, CBullCardControl::kAlignCentre, CBullCardControl::kAlignStart);
    m_UpperCards[1].SetAnchor(x, cy - 68, CBullCardControl::kAlignCentre, CBullCardControl::kAlignEnd);
    m_LowerCards[0].SetAnchor(x, 46, CBullCardControl::kAlignCentre, CBullCardControl::kAlignStart);
    m_LowerCards[1].SetAnchor(x, cy - 102, CBullCardControl::kAlignCentre, CBullCardControl::kAlignEnd);
    // The hand lies over the two cards of the split.
    for (CHornduelCardControl& cards : m_UpperCards)
        if (cards.GetSafeHwnd() != nullptr)
            cards.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    m_ptDealOrigin = CPoint(x, cy / 2 - 30);
    UpdateDealTargets();

    PlaceButton(m_btStart, x - 44, cy - 246);
    PlaceButton(m_btOpen, x + 15, cy - 237);
    PlaceButton(m_btBull, x - 118, cy - 237);
    PlaceButton(m_btArrange, x - 102, cy - 237);
    // The stake buttons stand 130 pixels apart: the first at x - 230, the next at x - 100.
    for (int i = 0; i < kStakeButtons; ++i)
        PlaceButton(m_btStake[i], x + 130 * i - 230, cy - 186);
    PlaceButton(m_btCall, x - 99, cy - 188);
    PlaceButton(m_btPass, x + 10, cy - 188);
    if (m_btVoice.GetSafeHwnd() != nullptr)
    {
        // Only the height of the screen rectangle is used; it keeps the button's foot 5 pixels
        // above the bottom edge whatever its size.
        CRect rcVoice;
        m_btVoice.GetWindowRect(&rcVoice);
        PlaceButton(m_btVoice, x, cy - rcVoice.Height() - 5);
    }
    StartRedrawTimer();
}
