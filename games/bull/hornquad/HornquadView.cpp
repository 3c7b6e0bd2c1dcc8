/*
 * Joins the layout, the card rows and the chip flights to the shared banker-bull view.
 * RectifyControl recomputes the layout and hands its points to the base and to the child controls.
 * An animated stake starts a flight and the stake timer, each timer tick moves the flights, and
 * the drawing asks GetStakeBoxDrawPoint where a box is now. The stake amounts live in the base's
 * m_lStake, which both ShowStake and the timer write.
 */
#include <windows.h>

#include "games/bull/hornquad/HornquadView.h"

#include <cstdlib>

#include "game-frame/app/GlobalUnits.h"
#include "game-frame/skeleton/AdminButton.h"

namespace
{
// Built by a free function because the base constructor needs it before any member of the view
// exists.
CBankerBullView::Setup HornquadSetup()
{
    CBankerBullView::Setup setup{};
    setup.wChairs = CHornquadView::kChairs;
    setup.pszControlModule = L"HornquadClientControl.dll";
    setup.ReleaseMode = CClientControlModule::ReleaseMode::KeepUntilExit;
    setup.uArrangeMessage = CBankerBullView::kMsgUndoSplit;
    setup.bShapedButtons = false;
    setup.crStakeText = CHornquadView::kGoldText;
    // These two ids repeat kIdUpperCardsFirst and kIdLowerCardsFirst of HornquadRes and must
    // change with them. They lie four apart to leave one id for each chair: 20-23 and 24-27.
    setup.uUpperCardsId = 20;
    setup.uLowerCardsId = 24;
    setup.bSharedCardIds = false;
    return setup;
}
} // namespace

CHornquadView::CHornquadView() : CBankerBullView(HornquadSetup()), m_Layout{}
{
    // The rows are members, constructed only after the base, so they are bound here in the body.
    // The base gets pointers into this object.
    for (WORD i = 0; i < kChairs; ++i)
        BindCards(i, &m_UpperRow[i], &m_LowerRow[i]);
}

CHornquadView::~CHornquadView() = default;

int CHornquadView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // A result of -1 makes window creation fail, so the font is created only once the base has
    // succeeded.
    if (CBankerBullView::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_FontName.CreateFontW(this, L"宋体", 12, 400);
    return 0;
}

void CHornquadView::OnDestroy()
{
    m_FontName.DeleteFont();
    CBankerBullView::OnDestroy();
}

void CHornquadView::OnAdminButton()
{
    // The button may have been shown to a user whose right was taken away since.
    CGlobalUnits* pGlobalUnits = CGlobalUnits::GetInstance();
    if (pGlobalUnits == nullptr || !HasGameControlRight(pGlobalUnits->GetClientKernel()))
        return;
    CBankerBullView::OnAdminButton();
}

// ---- Stakes and their flights

void CHornquadView::ShowStake(WORD wViewChair, LONGLONG lStake, bool bAnimated)
{
    if (wViewChair >= kChairs || !bAnimated)
    {
        // A chair out of range acts on the whole table: all flights are dropped and the timer
        // stops before the base gets the stake.
        if (wViewChair >= kChairs)
        {
            m_ChipFlight.Clear();
            StopStakeTimer();
        }
        CBankerBullView::ShowStake(wViewChair, lStake, false);
        return;
    }
    const CPoint ptFrom = m_Layout.ptChipStart[wViewChair];
    const CPoint ptTo = m_Layout.ptStakeBox[wViewChair];
    // Each axis gets 0 to 7 extra steps, so equal distances take varying times. For the right
    // chair, 185 pixels give 3 steps, and with the extras 3 to 10.
    const int nExtraX = std::rand() % 8;
    const int nExtraY = std::rand() % 8;
    m_ChipFlight.Start(wViewChair, ptFrom, ptTo, lStake, CHornquadChipFlight::StepCount(ptFrom, ptTo, nExtraX, nExtraY));
    // The box carries its amount from the first frame of the flight.
    m_lStake[wViewChair] = lStake;
    StartStakeTimer();
    InvalidGameView(0, 0, 0, 0);
}

void CHornquadView::OnStakeTimer()
{
    // Must run before Tick, which sets the amount of a landing flight to 0; read afterwards, the
    // box would lose its stake on arrival.
    for (WORD i = 0; i < kChairs; ++i)
        if (m_ChipFlight.IsFlying(i))
            m_lStake[i] = m_ChipFlight.Amount(i);
    // Tick stays true while another chair's flight runs, so the timer stops only with the last
    // one.
    if (!m_ChipFlight.Tick())
        StopStakeTimer();
    InvalidGameView(0, 0, 0, 0);
}

CPoint CHornquadView::GetStakeBoxDrawPoint(WORD wViewChair) const
{
    if (wViewChair >= kChairs)
        return CPoint(0, 0);
    return m_ChipFlight.IsFlying(wViewChair) ? m_ChipFlight.Current(wViewChair) : m_Layout.ptStakeBox[wViewChair];
}

// ---- Reset and layout

void CHornquadView::ResetGameView()
{
    // A flight left running would write its old amount back into m_lStake at the next timer tick.
    m_ChipFlight.Clear();
    CBankerBullView::ResetGameView();
}

void CHornquadView::RectifyControl(int cx, int cy)
{
    // Comes first, since PlaceCards and PlaceButtons read m_Layout. A flight already under way
    // keeps the end points it started with, and its box takes the new place on landing.
    m_Layout = HornquadLayout(cx, cy);
    for (WORD i = 0; i < kChairs; ++i)
    {
        m_ptAvatar[i] = m_Layout.ptAvatar[i];
        m_ptNickName[i] = m_Layout.ptNickName[i];
        // The base's ready point gets the opened mark's place; the ready mark itself is drawn from
        // m_Layout.ptReady.
        m_ptReady[i] = m_Layout.ptOpened[i];
        m_ptClock[i] = m_Layout.ptClock[i];
        m_ptBanker[i] = m_Layout.ptBanker[i];
        m_ptStakeBox[i] = m_Layout.ptStakeBox[i];
        m_ptBullValue[i] = m_Layout.ptBullValue[i];
    }
    m_ptDealOrigin = m_Layout.ptDealOrigin;
    PlaceCards();
    PlaceButtons(cx, cy);
    UpdateDealTargets();
    StartRedrawTimer();
}

void CHornquadView::PlaceCards()
{
    for (WORD i = 0; i < kChairs; ++i)
    {
        const tagHornquadCardAnchor& upper = m_Layout.Upper[i];
        const tagHornquadCardAnchor& lower = m_Layout.Lower[i];
        m_UpperRow[i].SetAnchor(upper.ptAnchor.x, upper.ptAnchor.y, upper.cbHorizontal, upper.cbVertical);
        m_LowerRow[i].SetAnchor(lower.ptAnchor.x, lower.ptAnchor.y, lower.cbHorizontal, lower.cbVertical);
    }
}

void CHornquadView::PlaceButtons(int cx, int cy)
{
    PlaceButton(m_btStart, m_Layout.ptStart.x, m_Layout.ptStart.y);
    PlaceButton(m_btOpen, m_Layout.ptOpen.x, m_Layout.ptOpen.y);
    PlaceButton(m_btBull, m_Layout.ptBull.x, m_Layout.ptBull.y);
    PlaceButton(m_btArrange, m_Layout.ptArrange.x, m_Layout.ptArrange.y);
    for (int i = 0; i < kStakeButtons; ++i)
    {
        PlaceButton(m_btStake[i], m_Layout.ptStake[i].x, m_Layout.ptStake[i].y);
        // Each layout hands the font again (the captions change between rounds).
        if (m_btStake[i].GetSafeHwnd() != nullptr)
            m_btStake[i].SetFont(&m_FontBold.GetFont(), TRUE);
    }
    PlaceButton(m_btCall, m_Layout.ptCall.x, m_Layout.ptCall.y);
    PlaceButton(m_btPass, m_Layout.ptPass.x, m_Layout.ptPass.y);
    // The layout needs the button's real height to set its foot, and that can be measured only
    // once the window exists.
    if (m_btVoice.GetSafeHwnd() != nullptr)
    {
        CRect rcVoice;
        m_btVoice.GetWindowRect(&rcVoice);
        const CPoint pt = HornquadVoiceButtonPoint(cx, cy, rcVoice.Height());
        PlaceButton(m_btVoice, pt.x, pt.y);
    }
}
