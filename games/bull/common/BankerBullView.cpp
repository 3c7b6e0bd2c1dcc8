/*
 * Holds what the table shows for each view chair, runs the buttons and timers, and flies dealt
 * cards from a queue to their rows. The engine pushes state in through the setters, which store it
 * and ask for a redraw; button clicks and the end of a deal go back through SendEngineMessage. The
 * card controls come from outside through BindCards and must be bound before the window is
 * created. ResetGameView brings the whole view back to an empty table, ending a deal in progress
 * without reporting it.
 */
#include <windows.h>

#include "games/bull/common/BankerBullView.h"

#include <algorithm>
#include <cstdlib>

#include "game-frame/app/TableshellEngine.h"
#include "game-frame/skeleton/AdminButton.h"

namespace
{
// The stake buttons' wParam: 4, 3, 2, 1 for 117, 114, 115, 116.
constexpr UINT kStakeIds[CBankerBullView::kStakeButtons] = {BankerBullRes::kIdStake4, BankerBullRes::kIdStake3,
                                                           BankerBullRes::kIdStake2, BankerBullRes::kIdStake1};
} // namespace

CBankerBullView::CBankerBullView(const Setup& setup)
    : m_Setup(setup), m_wBanker(kNoChair), m_lStake{}, m_lPendingStake{}, m_bPendingStake{}, m_cbStakeBox{},
      m_cbBullValue{}, m_cbOpenMark{}, m_cbCallWait(kNone), m_bLateJoin(false), m_bBetWait(false),
      m_bOpenWait(false), m_bAutoOpen(false), m_bRevealAll(false), m_pHistory{}, m_bShowHistory(false),
      m_bStakeTimer(false), m_wDealStep(0), m_wDealSteps(0), m_ControlModule(setup.ReleaseMode)
{
    // The per-chair loops and the wChairs - 1 in UpperCards and LowerCards rely on this range: 0
    // would wrap around there, and more than kMaxChairs would run past the arrays.
    m_Setup.wChairs = std::clamp<WORD>(m_Setup.wChairs, 1, kMaxChairs);
    // Zero is a value that can be shown (a hand without a bull), so the empty state has to be
    // kNone.
    std::fill(std::begin(m_cbBullValue), std::end(m_cbBullValue), kNone);
}

CBankerBullView::~CBankerBullView() = default;

void CBankerBullView::BindCards(WORD wViewChair, CBankerBullCardControl* pUpper, CBankerBullCardControl* pLower)
{
    // Checked against the array size, not the game's chair count. OnCreate uses the pointers
    // without a null test, so each chair in play needs both of its rows bound by then.
    if (wViewChair >= kMaxChairs)
        return;
    m_pUpperCards[wViewChair] = pUpper;
    m_pLowerCards[wViewChair] = pLower;
}

CBankerBullCardControl& CBankerBullView::UpperCards(WORD wViewChair)
{
    // A reference cannot say "no such chair", so a number past the end yields the last chair's
    // row. With four chairs, 9 gives the row of chair 3; callers that care must check the chair
    // first.
    return *m_pUpperCards[std::min<WORD>(wViewChair, m_Setup.wChairs - 1)];
}

CBankerBullCardControl& CBankerBullView::LowerCards(WORD wViewChair)
{
    return *m_pLowerCards[std::min<WORD>(wViewChair, m_Setup.wChairs - 1)];
}

CString CBankerBullView::FormatAmount(LONGLONG lAmount)
{
    CString strAmount;
    strAmount.Format(L"%I64d", lAmount);
    return strAmount;
}

// ---- Creation

void CBankerBullView::LoadImages()
{
    const HINSTANCE hInstance = BankerBullRes::Instance();
    m_ImageGround.LoadFromResource(hInstance, BankerBullRes::kBitmapGround);
    m_ImageTable.LoadFromResource(hInstance, BankerBullRes::kBitmapTable);
    m_ImageStakeBox.LoadFromResource(hInstance, BankerBullRes::kBitmapStakeBox);
    m_ImageNumber.LoadImageW(hInstance, BankerBullRes::kPngNumber);
    m_ImageCallBanker.LoadImageW(hInstance, BankerBullRes::kPngCallBanker);
    m_ImageTimeBack.LoadImageW(hInstance, BankerBullRes::kPngTimeBack);
    m_ImageTimeNumber.LoadImageW(hInstance, BankerBullRes::kPngTimeNumber);
    m_ImageBankerFlag.LoadImageW(hInstance, BankerBullRes::kPngBankerFlag);
    m_ImageWaitBet.LoadImageW(hInstance, BankerBullRes::kPngWaitBet);
    m_ImageWaitOpen.LoadImageW(hInstance, BankerBullRes::kPngWaitOpen);
    m_ImageAutoOpen.LoadImageW(hInstance, BankerBullRes::kPngAutoOpen);
    m_ImageHistory.LoadImageW(hInstance, BankerBullRes::kPngHistory);
    LoadGameImages();
}

int CBankerBullView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // The base window has to exist before any child is created; returning -1 makes Windows abandon
    // the creation.
    if (CTableshellViewGDI::OnCreate(lpCreateStruct) == -1)
        return -1;
    LoadImages();
    const HINSTANCE hInstance = BankerBullRes::Instance();
    const CRect rcEmpty(0, 0, 0, 0);
    const bool bShaped = m_Setup.bShapedButtons;
    // Created ahead of the stake buttons, which take this font below.
    m_FontBold.CreateFontW(this, L"宋体", 12, 700);

    // The buttons start with an empty rectangle and without WS_VISIBLE, so nothing appears until
    // they are placed and shown.
    m_btVoice.Create(L"", WS_CHILD, rcEmpty, this, BankerBullRes::kIdVoice);
    m_btVoice.SetButtonImage(BankerBullRes::kBitmapVoice, hInstance, false, bShaped);
    const struct
    {
        CSkinButton* pButton;
        UINT uId;
        UINT uBitmap;
    } buttons[] = {
        {&m_btArrange, BankerBullRes::kIdArrange, BankerBullRes::kBitmapArrange},
        {&m_btStart, BankerBullRes::kIdStart, BankerBullRes::kBitmapStart},
        {&m_btOpen, BankerBullRes::kIdOpen, BankerBullRes::kBitmapOpen},
        {&m_btBull, BankerBullRes::kIdBull, BankerBullRes::kBitmapBull},
        {&m_btStake[0], kStakeIds[0], BankerBullRes::kBitmapStake},
        {&m_btStake[1], kStakeIds[1], BankerBullRes::kBitmapStake},
        {&m_btStake[2], kStakeIds[2], BankerBullRes::kBitmapStake},
        {&m_btStake[3], kStakeIds[3], BankerBullRes::kBitmapStake},
        {&m_btCall, BankerBullRes::kIdCall, BankerBullRes::kBitmapCall},
        {&m_btPass, BankerBullRes::kIdPass, BankerBullRes::kBitmapPass},
    };
    for (const auto& button : buttons)
    {
        button.pButton->Create(L"", WS_CHILD, rcEmpty, this, button.uId);
        button.pButton->SetButtonImage(button.uBitmap, hInstance, false, bShaped);
    }
    for (CSkinButton& button : m_btStake)
    {
        button.SetButtonColor(m_Setup.crStakeText);
        button.SetFont(&m_FontBold.GetFont());
    }

    for (WORD i = 0; i < m_Setup.wChairs; ++i)
    {
        // With separate ids, chair 2 gets the base id plus 2; with shared ids every chair's row
        // has the same one, so the id alone cannot tell chairs apart.
        const UINT uStep = m_Setup.bSharedCardIds ? 0 : i;
        m_pUpperCards[i]->Create(WS_VISIBLE, this, m_Setup.uUpperCardsId + uStep);
        m_pLowerCards[i]->Create(WS_VISIBLE, this, m_Setup.uLowerCardsId + uStep);
        m_pUpperCards[i]->SetSpacing(18, 18, 18);
        m_pLowerCards[i]->SetSpacing(18, 18, 18);
        // Set once for the lower rows: ResetGameView turns only the upper rows face down again, so
        // a lower row keeps this setting between rounds.
        m_pLowerCards[i]->ShowFaces(true);
        m_pLowerCards[i]->SetCut(true);
    }
    m_ToolTip.Create(this);
    m_ToolTip.Activate(TRUE);

    CreateAdminButton(m_btAdmin, this, BankerBullRes::kIdAdmin);
    m_ControlModule.Load(m_Setup.pszControlModule, this);
    return 0;
}

void CBankerBullView::OnDestroy()
{
    // KillTimer is harmless for a timer that is not running, so there is no need to track which
    // ones are.
    KillTimer(kTimerDeal);
    KillTimer(kTimerAutoOpen);
    KillTimer(kTimerRedraw);
    KillTimer(kTimerStake);
    if (m_ToolTip.GetSafeHwnd() != nullptr)
        m_ToolTip.DestroyWindow();
    // The engine fonts go before the engine does.
    m_FontBold.DeleteFont();
    CTableshellViewGDI::OnDestroy();
}

BOOL CBankerBullView::PreTranslateMessage(MSG* pMsg)
{
    // The tooltip learns of mouse movement over the buttons only from messages relayed here,
    // before they are dispatched.
    if (m_ToolTip.GetSafeHwnd() != nullptr)
        m_ToolTip.RelayEvent(pMsg);
    return CTableshellViewGDI::PreTranslateMessage(pMsg);
}

BOOL CBankerBullView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT uId = LOWORD(wParam);
    for (int i = 0; i < kStakeButtons; ++i)
        if (uId == kStakeIds[i])
        {
            // The first button (i = 0) sends choice 4 with lParam 1, the last sends choice 1 with
            // lParam 4. BankerBullStakeOfChoice turns choice 4 into M/1, which is also the first
            // amount of BankerBullButtonStakes, so the order of kStakeIds must match the order of
            // the captions.
            SendEngineMessage(kMsgStake, static_cast<WPARAM>(kStakeButtons - i), static_cast<LPARAM>(i + 1));
            return TRUE;
        }
    switch (uId)
    {
    case BankerBullRes::kIdArrange:
        SendEngineMessage(m_Setup.uArrangeMessage, 0, 0);
        return TRUE;
    case BankerBullRes::kIdStart:
        SendEngineMessage(kMsgStart, 0, 0);
        return TRUE;
    case BankerBullRes::kIdOpen:
        SendEngineMessage(kMsgOpen, 0, 0);
        return TRUE;
    case BankerBullRes::kIdBull:
        SendEngineMessage(kMsgBull, 0, 0);
        return TRUE;
    // The kIdCmd ids have no button in OnCreate; they are handled here as plain commands.
    case BankerBullRes::kIdCmdUndoSplit:
        SendEngineMessage(kMsgUndoSplit, 0, 0);
        return TRUE;
    case BankerBullRes::kIdCmdNothing:
        SendEngineMessage(kMsgNothing, 0, 0);
        return TRUE;
    // Call and pass share one message and differ only in wParam, 1 for call and 0 for pass.
    case BankerBullRes::kIdCall:
        SendEngineMessage(kMsgCall, 1, 0);
        return TRUE;
    case BankerBullRes::kIdPass:
        SendEngineMessage(kMsgCall, 0, 0);
        return TRUE;
    case BankerBullRes::kIdVoice:
        SendEngineMessage(kMsgVoice, 0, 0);
        return TRUE;
    case BankerBullRes::kIdCmdRedraw:
        InvalidGameView(0, 0, 0, 0);
        return TRUE;
    case BankerBullRes::kIdAdmin:
        OnAdminButton();
        return TRUE;
    default:
        return CTableshellViewGDI::OnCommand(wParam, lParam);
    }
}

void CBankerBullView::OnAdminButton()
{
    m_ControlModule.ToggleControlWnd(true);
}

// ---- What the engine sets

void CBankerBullView::ShowBanker(WORD wViewChair)
{
    // Passing a chair that fails ValidChair is the way to take the banker mark away.
    m_wBanker = ValidChair(wViewChair) ? wViewChair : kNoChair;
    InvalidGameView(0, 0, 0, 0);
}

void CBankerBullView::ShowCallWait(BYTE cbViewChair)
{
    // The engine's kNoChairMark ends up here as kNone, which clears the waiting mark.
    m_cbCallWait = ValidChair(cbViewChair) ? cbViewChair : kNone;
    InvalidGameView(0, 0, 0, 0);
}

void CBankerBullView::ShowBetWait(bool bShow)
{
    if (m_bBetWait == bShow)
        return;
    m_bBetWait = bShow;
    InvalidGameView(0, 0, 0, 0);
}

void CBankerBullView::ShowAutoOpen(bool bShow)
{
    // Showing the notice again while it is up does not restart its time; it still ends with the
    // first timer.
    if (m_bAutoOpen == bShow)
        return;
    m_bAutoOpen = bShow;
    if (m_hWnd != nullptr)
    {
        // The notice takes itself down: the first tick reaches OnTimer, which calls this method
        // with false and so kills the timer. Without a window there is no timer, and the flag
        // stays until it is cleared.
        if (bShow)
            SetTimer(kTimerAutoOpen, kAutoOpenPeriod, nullptr);
        else
            KillTimer(kTimerAutoOpen);
    }
    InvalidGameView(0, 0, 0, 0);
}

void CBankerBullView::RevealAllValues(bool bReveal)
{
    if (m_bRevealAll == bReveal)
        return;
    m_bRevealAll = bReveal;
    InvalidGameView(0, 0, 0, 0);
}

void CBankerBullView::ShowBullValue(WORD wViewChair, BYTE cbValue)
{
    if (!ValidChair(wViewChair))
        return;
    // kNone hides the value, while 0 is stored as a real result.
    m_cbBullValue[wViewChair] = cbValue;
    InvalidGameView(0, 0, 0, 0);
}

void CBankerBullView::ShowOpenMark(WORD wViewChair, bool bShow)
{
    if (!ValidChair(wViewChair))
        return;
    m_cbOpenMark[wViewChair] = bShow ? 1 : 0;
    InvalidGameView(0, 0, 0, 0);
}

void CBankerBullView::ShowStakeBox(WORD wViewChair, bool bShow)
{
    if (!ValidChair(wViewChair))
        return;
    m_cbStakeBox[wViewChair] = bShow ? 1 : 0;
    InvalidGameView(0, 0, 0, 0);
}

void CBankerBullView::ShowStake(WORD wViewChair, LONGLONG lStake, bool bAnimated)
{
    if (!ValidChair(wViewChair))
    {
        // A chair that fails ValidChair clears the shown stakes of the whole table, and lStake is
        // ignored. Stakes still waiting for the timer are not touched.
        std::fill(std::begin(m_lStake), std::end(m_lStake), 0);
        InvalidGameView(0, 0, 0, 0);
        return;
    }
    if (!bAnimated)
    {
        m_lStake[wViewChair] = lStake;
        InvalidGameView(0, 0, 0, 0);
        return;
    }
    // The shown stake stays as it is until the timer fires. A second animated stake for the same
    // chair before then replaces the first.
    m_lPendingStake[wViewChair] = lStake;
    m_bPendingStake[wViewChair] = true;
    StartStakeTimer();
}

void CBankerBullView::StartStakeTimer()
{
    // A running timer is left alone, so stakes arriving within one period appear together, timed
    // from the first of them.
    if (m_bStakeTimer)
        return;
    m_bStakeTimer = true;
    if (m_hWnd != nullptr)
        SetTimer(kTimerStake, kStakePeriod, nullptr);
}

void CBankerBullView::StopStakeTimer()
{
    m_bStakeTimer = false;
    if (m_hWnd != nullptr)
        KillTimer(kTimerStake);
}

void CBankerBullView::OnStakeTimer()
{
    for (WORD i = 0; i < m_Setup.wChairs; ++i)
    {
        // Each chair is rewritten, not only those with a waiting stake: if chair 0 shows 30 and
        // only chair 1 has 50 waiting, the tick leaves 0 and 50.
        m_lStake[i] = m_bPendingStake[i] ? m_lPendingStake[i] : 0;
        m_lPendingStake[i] = 0;
        m_bPendingStake[i] = false;
    }
    // Windows timers repeat, so it is stopped here to make one tick per batch; clearing the flag
    // lets the next animated stake start it again.
    StopStakeTimer();
    InvalidGameView(0, 0, 0, 0);
}

void CBankerBullView::ShowHistory(WORD wViewChair, const tagBullScoreRecord* pRecord)
{
    if (!ValidChair(wViewChair))
        return;
    // Only the pointer is kept, so the record must stay alive until it is replaced or
    // ResetGameView drops it. Later changes to the record are seen without another call, but only
    // when something causes a redraw.
    m_pHistory[wViewChair] = pRecord;
    InvalidGameView(0, 0, 0, 0);
}

void CBankerBullView::MarkLateJoin(bool bLateJoin)
{
    m_bLateJoin = bLateJoin;
    InvalidGameView(0, 0, 0, 0);
}

void CBankerBullView::SetOpenWait(bool bWait)
{
    m_bOpenWait = bWait;
    InvalidGameView(0, 0, 0, 0);
}

void CBankerBullView::SetStakeCaptions(const LONGLONG lStakes[kStakeButtons])
{
    // The array parameter is just a pointer, so the caller must supply kStakeButtons amounts in
    // button order, largest share first as BankerBullButtonStakes fills them.
    for (int i = 0; i < kStakeButtons; ++i)
        if (m_btStake[i].GetSafeHwnd() != nullptr)
            m_btStake[i].SetWindowTextW(FormatAmount(lStakes[i]));
}

void CBankerBullView::NotifyControlStatus(BYTE cbGameStatus)
{
    // The module learns only whether the status is 0 or 100; any other status, 101 for instance,
    // is passed as false.
    m_ControlModule.GameStatusChange(cbGameStatus == 0 || cbGameStatus == 100);
}

// ---- What the view shows

BYTE CBankerBullView::GetBullValue(WORD wViewChair) const
{
    // This and the getters below answer an invalid chair with their empty value, so callers can
    // ask without checking first.
    return ValidChair(wViewChair) ? m_cbBullValue[wViewChair] : kNone;
}

bool CBankerBullView::IsOpenMark(WORD wViewChair) const
{
    return ValidChair(wViewChair) && m_cbOpenMark[wViewChair] != 0;
}

bool CBankerBullView::IsStakeBoxShown(WORD wViewChair) const
{
    return ValidChair(wViewChair) && m_cbStakeBox[wViewChair] != 0;
}

LONGLONG CBankerBullView::GetStake(WORD wViewChair) const
{
    return ValidChair(wViewChair) ? m_lStake[wViewChair] : 0;
}

const tagBullScoreRecord* CBankerBullView::GetHistory(WORD wViewChair) const
{
    return ValidChair(wViewChair) ? m_pHistory[wViewChair] : nullptr;
}

CPoint CBankerBullView::GetDealTarget(WORD wViewChair) const
{
    return ValidChair(wViewChair) ? m_ptDealTarget[wViewChair] : CPoint(0, 0);
}

CPoint CBankerBullView::GetBankerPoint(WORD wViewChair) const
{
    return ValidChair(wViewChair) ? m_ptBanker[wViewChair] : CPoint(0, 0);
}

CPoint CBankerBullView::GetStakeBoxPoint(WORD wViewChair) const
{
    return ValidChair(wViewChair) ? m_ptStakeBox[wViewChair] : CPoint(0, 0);
}

CPoint CBankerBullView::GetBullValuePoint(WORD wViewChair) const
{
    return ValidChair(wViewChair) ? m_ptBullValue[wViewChair] : CPoint(0, 0);
}

// ---- The deal

void CBankerBullView::QueueDealCard(WORD wViewChair, BYTE cbCard)
{
    // Past a full table's worth of waiting cards, further ones are dropped silently.
    if (!ValidChair(wViewChair) || m_DealQueue.size() >= static_cast<size_t>(kMaxChairs * CBullCardControl::kMaxCards))
        return;
    m_DealQueue.push_back(DealItem{wViewChair, cbCard});
    // Only the card that finds the queue empty starts a flight and the timer; later ones wait, and
    // StepFlight launches them in turn.
    if (m_DealQueue.size() != 1)
        return;
    // Comes before the timer because StepFlight divides by the step count set here.
    StartFlight();
    if (m_hWnd != nullptr)
        SetTimer(kTimerDeal, kDealPeriod, nullptr);
}

void CBankerBullView::StartFlight()
{
    // The row as it stands now: it grows with every card that lands.
    UpdateDealTargets();
    const CPoint ptTarget = m_ptDealTarget[m_DealQueue.front().wViewChair];
    // The longer axis decides the number of steps. With 30 pixels a step, a flight from (400, 300)
    // to (100, 245) takes max(300 / 30, 55 / 30) = 10 steps.
    const int nSteps = std::max(std::abs(ptTarget.x - m_ptDealOrigin.x) / kDealStepPixels,
                                std::abs(ptTarget.y - m_ptDealOrigin.y) / kDealStepPixels);
    // A target nearer than one step would give 0, and StepFlight would divide by it.
    m_wDealSteps = static_cast<WORD>(std::max(nSteps, 1));
    m_wDealStep = 0;
    m_ptDealNow = m_ptDealOrigin;
    if (CTableshellEngine* pEngine = CTableshellEngine::GetInstance())
        pEngine->PlayGameSound(BankerBullRes::Instance(), BankerBullRes::kSoundSendCard);
    InvalidGameView(0, 0, 0, 0);
}

void CBankerBullView::StepFlight()
{
    // KillTimer does not remove a tick already in the message queue, so one can arrive after the
    // deal has ended. It must not report the end a second time.
    if (m_DealQueue.empty())
    {
        StopDeal();
        return;
    }
    const DealItem item = m_DealQueue.front();
    const CPoint ptTarget = m_ptDealTarget[item.wViewChair];
    ++m_wDealStep;
    // Both coordinates move, so the card lands where its row is.
    m_ptDealNow.x = m_ptDealOrigin.x + (ptTarget.x - m_ptDealOrigin.x) * m_wDealStep / m_wDealSteps;
    // Multiplying before dividing makes the last step land exactly: from 300 to 245 in 10 steps,
    // step 3 is at 284 and step 10 at 245. Dividing first would move 5 a step and stop at 250.
    m_ptDealNow.y = m_ptDealOrigin.y + (ptTarget.y - m_ptDealOrigin.y) * m_wDealStep / m_wDealSteps;
    if (m_wDealStep < m_wDealSteps)
    {
        InvalidGameView(0, 0, 0, 0);
        return;
    }
    // The card joins its row only on landing, and stays at the front of the queue until then.
    AppendCard(*m_pUpperCards[item.wViewChair], item.cbCard);
    m_DealQueue.erase(m_DealQueue.begin());
    if (!m_DealQueue.empty())
    {
        // The timer keeps running between cards; only the flight's position and steps start over.
        StartFlight();
        return;
    }
    // Stopped before the message goes out, so that cards queued in response to it start a fresh
    // deal instead of being wiped here.
    StopDeal();
    SendEngineMessage(kMsgDealDone, 0, 0);
}

void CBankerBullView::AppendCard(CBankerBullCardControl& cards, BYTE cbCard)
{
    BYTE cbCards[CBullCardControl::kMaxCards] = {};
    // The control takes whole hands, so the row is read out, extended by one and loaded back. A
    // full row stays unchanged.
    const BYTE cbCount = cards.GetCards(cbCards);
    if (cbCount >= CBullCardControl::kMaxCards)
        return;
    // The cards already dealt keep their raised flags: none are raised while dealing.
    cbCards[cbCount] = cbCard;
    cards.LoadCards(cbCards, static_cast<BYTE>(cbCount + 1));
}

void CBankerBullView::StopDeal()
{
    // Waiting cards are discarded without reaching their rows and no message is sent; FinishDeal
    // is the way to end a deal with its cards on the table.
    m_DealQueue.clear();
    m_wDealStep = 0;
    m_wDealSteps = 0;
    if (m_hWnd != nullptr)
        KillTimer(kTimerDeal);
    InvalidGameView(0, 0, 0, 0);
}

void CBankerBullView::FinishDeal()
{
    // With nothing queued the end was already reported or no deal is running, so calling this
    // again sends no second message.
    if (m_DealQueue.empty())
        return;
    // The card in the air is still in the queue, so it lands too: with 10 cards dealt and the
    // fourth flying, the remaining 7 are added in order.
    for (const DealItem& item : m_DealQueue)
        AppendCard(*m_pUpperCards[item.wViewChair], item.cbCard);
    StopDeal();
    SendEngineMessage(kMsgDealDone, 0, 0);
}

// ---- Reset, timers, layout

void CBankerBullView::ResetGameView()
{
    m_wBanker = kNoChair;
    std::fill(std::begin(m_lStake), std::end(m_lStake), 0);
    std::fill(std::begin(m_lPendingStake), std::end(m_lPendingStake), 0);
    std::fill(std::begin(m_bPendingStake), std::end(m_bPendingStake), false);
    std::fill(std::begin(m_cbStakeBox), std::end(m_cbStakeBox), 0);
    std::fill(std::begin(m_cbBullValue), std::end(m_cbBullValue), kNone);
    std::fill(std::begin(m_cbOpenMark), std::end(m_cbOpenMark), 0);
    // The pointers are dropped, so the history must be handed over again through ShowHistory to
    // appear.
    std::fill(std::begin(m_pHistory), std::end(m_pHistory), nullptr);
    m_cbCallWait = kNone;
    m_bLateJoin = false;
    m_bBetWait = false;
    m_bOpenWait = false;
    m_bRevealAll = false;
    m_bShowHistory = false;
    // Goes through the setter because the timer has to be killed along with the flag.
    if (m_bAutoOpen)
        ShowAutoOpen(false);
    StopStakeTimer();
    StopDeal();

    CSkinButton* const buttons[] = {&m_btStart, &m_btOpen, &m_btBull, &m_btArrange, &m_btStake[0],
                                    &m_btStake[1], &m_btStake[2], &m_btStake[3], &m_btCall, &m_btPass};
    // The handle tests here and below let a reset run before the window and its children exist.
    for (CSkinButton* pButton : buttons)
        if (pButton->GetSafeHwnd() != nullptr)
            pButton->ShowWindow(SW_HIDE);
    // The voice button is disabled, not hidden like the round's buttons above.
    if (m_btVoice.GetSafeHwnd() != nullptr)
        m_btVoice.EnableWindow(FALSE);

    for (WORD i = 0; i < m_Setup.wChairs; ++i)
    {
        // The upper row's test stands for both, since the two rows are bound and created as a
        // pair.
        if (m_pUpperCards[i] == nullptr || m_pUpperCards[i]->GetSafeHwnd() == nullptr)
            continue;
        // Turned face down before the next hand arrives, so newly dealt cards stay covered until
        // someone shows them.
        m_pUpperCards[i]->ShowFaces(false);
        m_pUpperCards[i]->LoadCards(nullptr, 0);
        m_pUpperCards[i]->MarkDeclared(false);
        m_pLowerCards[i]->LoadCards(nullptr, 0);
        m_pLowerCards[i]->MarkDeclared(false);
    }
    InvalidGameView(0, 0, 0, 0);
}

void CBankerBullView::OnTimer(UINT_PTR nIDEvent)
{
    switch (nIDEvent)
    {
    case kTimerDeal:
        StepFlight();
        return;
    case kTimerAutoOpen:
        ShowAutoOpen(false);
        return;
    case kTimerRedraw:
        InvalidGameView(0, 0, 0, 0);
        return;
    case kTimerStake:
        OnStakeTimer();
        return;
    default:
        // Timers the view does not know belong to the base class.
        CTableshellViewGDI::OnTimer(nIDEvent);
    }
}

void CBankerBullView::StartRedrawTimer()
{
    if (m_hWnd != nullptr)
        SetTimer(kTimerRedraw, kRedrawPeriod, nullptr);
}

void CBankerBullView::PlaceButton(CWnd& button, int x, int y)
{
    // The zero width and height are ignored because of SWP_NOSIZE, so only the position changes. A
    // button not created yet is skipped.
    if (button.GetSafeHwnd() != nullptr)
        button.SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CBankerBullView::UpdateDealTargets()
{
    for (WORD i = 0; i < m_Setup.wChairs; ++i)
    {
        // A row that is not bound or has no window yet gets (0, 0) as its target.
        CRect rcCards(0, 0, 0, 0);
        if (m_pUpperCards[i] != nullptr && m_pUpperCards[i]->GetSafeHwnd() != nullptr)
        {
            m_pUpperCards[i]->GetWindowRect(&rcCards);
            // GetWindowRect answers in screen coordinates, while the flight is computed in the
            // view's own.
            ScreenToClient(&rcCards);
        }
        m_ptDealTarget[i] = rcCards.TopLeft();
    }
}
