// The shared engine's start-up, the view's requests, the clocks, the timers and the
// helpers the steps share. The steps are in BankerBullEngineSteps.inl, the messages and
// scenes in BankerBullEngineProtocol.inl; all of it is instantiated here once per chair
// count.
#include <windows.h>

#include "games/bull/common/BankerBullEngine.h"

#include <cstring>

#include "game-frame/skeleton/AdminButton.h"
#include "game-frame/skeleton/ClientControlWnd.h"
#include "game-frame/skeleton/PointerRequest.h"
#include "games/bull/common/BankerBullView.h"
#include "games/bull/common/BullRules.h"
#include "platform/framework/WinApp.h"

template <WORD N>
CBankerBullEngine<N>::CBankerBullEngine(const tagBankerBullGame& game, CBankerBullView& view)
    : m_Game(game), m_View(view), m_Dispatch(*game.pTable, GameUnknownSub::Refuse, Entries())
{
    ClearRound();
    // 0xFF in every byte gives view chairs far above N, which the wViewChair < N tests treat as no
    // chair until RefreshViewChairs fills the table.
    std::memset(m_wViewChairID, 0xFF, sizeof(m_wViewChairID));
    m_bSceneLookon = false;
}

template <WORD N>
CBankerBullEngine<N>::~CBankerBullEngine() = default;

// Clears what belongs to one round and is shared by the constructor and the reset. The view chair
// table and the score history are left alone, so a caller that wants those cleared has to do it
// itself.
template <WORD N>
void CBankerBullEngine<N>::ClearRound()
{
    m_lMaxStake = 0;
    std::memset(m_lTableStake, 0, sizeof(m_lTableStake));
    m_cbLateJoin = 0;
    m_wBankerUser = BANKER_BULL_NO_BANKER;
    std::memset(m_cbPlayStatus, 0, sizeof(m_cbPlayStatus));
    std::memset(m_szNickName, 0, sizeof(m_szNickName));
    std::memset(m_cbHandCard, 0, sizeof(m_cbHandCard));
    std::memset(m_cbOpenFlag, BANKER_BULL_NOT_OPENED, sizeof(m_cbOpenFlag));
    m_cbSplit = 0;
    // These flags record that the own answer has gone out. The IsOwn...Pending checks read them,
    // so a flag left set would block that step in the next round.
    m_bCallSent = false;
    m_bStakeSent = false;
    m_bOpenSent = false;
}

template <WORD N>
bool CBankerBullEngine<N>::OnInitClientEngine()
{
    RegisterTableGame(m_pIClientKernel, *m_Game.pInfo);
    return true;
}

template <WORD N>
bool CBankerBullEngine<N>::OnResetClientEngine()
{
    // The timers belong to the window, so they can be stopped only once it exists. Stopping them
    // keeps a stake or open timer of the old round from acting in the next one.
    if (m_hWnd != nullptr)
    {
        KillTimer(kTimerStake);
        KillTimer(kTimerOpen);
        KillTimer(kTimerRedraw);
    }
    ClearRound();
    std::memset(m_wViewChairID, 0xFF, sizeof(m_wViewChairID));
    return true;
}

template <WORD N>
void CBankerBullEngine<N>::OnEventUserEnter(IClientUserItem* pIClientUserItem, bool bLookonUser)
{
    if (bLookonUser || pIClientUserItem == nullptr)
        return;
    const WORD wChairID = pIClientUserItem->GetChairID();
    if (wChairID >= N)
        return;
    // The history belongs to the player, not the seat, so a chair that changes hands starts with
    // an empty record, and the view is shown the cleared one at once.
    m_ScoreHistory.ClearChair(wChairID);
    // Converted directly rather than through m_wViewChairID, which holds no valid chairs before
    // RefreshViewChairs has run.
    const WORD wViewChair = SwitchViewChairID(wChairID);
    if (wViewChair < N)
        m_View.ShowHistory(wViewChair, m_ScoreHistory.GetRecord(wChairID));
    m_View.InvalidGameView(0, 0, 0, 0);
}

// Leaving needs the same work as entering: the chair's record is cleared and the view updated.
template <WORD N>
void CBankerBullEngine<N>::OnEventUserLeave(IClientUserItem* pIClientUserItem, bool bLookonUser)
{
    OnEventUserEnter(pIClientUserItem, bLookonUser);
}

template <WORD N>
void CBankerBullEngine<N>::PlayClickSound()
{
    PlaySound(L"CLICK_CARD");
}

template <WORD N>
void CBankerBullEngine<N>::InsertMessageText(LPCWSTR pszText)
{
    if (m_pIStringMessage != nullptr && pszText != nullptr)
        m_pIStringMessage->InsertNormalString(pszText);
}

// ---------------------------------------------------------------------------------------
// The view's requests and the control window's.

template <WORD N>
BOOL CBankerBullEngine<N>::PreTranslateMessage(MSG* pMsg)
{
    // A posted request that points at a record is never read: it may come from anywhere.
    const tagBankerBullRequest* pRequest = pMsg != nullptr ? FindRequest(pMsg->message) : nullptr;
    // Returning TRUE drops the message before it is dispatched. Only posted messages pass through
    // here; one sent with SendMessage goes straight to the window procedure and reaches OnMessage.
    if (pRequest != nullptr && pRequest->Form == ControlRequestForm::Record &&
        IsPostedPointerRequest(pMsg, m_hWnd, pRequest->uMessage, pRequest->uMessage))
        return TRUE;
    return CTableshellEngine::PreTranslateMessage(pMsg);
}

template <WORD N>
BOOL CBankerBullEngine<N>::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The cases that break share the end of the function: result 0 and TRUE for handled. Control
    // requests and the base class supply a result of their own.
    switch (message)
    {
    // The same button message serves two kinds of game: bArrangeUndoes decides whether it takes a
    // split back or arranges the hand.
    case CBankerBullView::kMsgArrange:
        if (m_Game.bArrangeUndoes)
            OnUndoSplit();
        else
            OnAutoArrange();
        break;
    case CBankerBullView::kMsgStart:
        OnStart();
        break;
    case CBankerBullView::kMsgOpen:
        OnOpen();
        break;
    case CBankerBullView::kMsgBull:
        OnBullDeclare();
        break;
    case CBankerBullView::kMsgDealDone:
        OnDealFinished();
        break;
    case WM_BANKER_BULL_PAIR_VALUE:
        OnPairValue();
        break;
    case WM_BANKER_BULL_NO_BULL:
        InsertMessageText(L"［提示信息］:不能构成牛");
        break;
    case CBankerBullView::kMsgSelection:
        // The own hand's clicks count only while it is still to be opened.
        if (IsOwnOpenPending())
            OnSelection(wParam == 1, lParam == 1);
        break;
    case WM_BANKER_BULL_SPLIT:
        OnSplit();
        break;
    case CBankerBullView::kMsgUndoSplit:
        OnUndoSplit();
        break;
    case CBankerBullView::kMsgStake:
        OnStakeChoice(UINT(wParam));
        break;
    // Accepted without any action, so that they don't go on to the base class.
    case CBankerBullView::kMsgNothing:
    case CBankerBullView::kMsgVoice:
        break;
    case CBankerBullView::kMsgCall:
        OnCallAnswer(wParam == 1);
        break;
    default:
        // The range test comes first to spare other messages the table search. A number inside the
        // range counts only if this game lists it; the rest go to the base class.
        if (message >= WM_CONTROL_REQUEST_FIRST && message <= WM_CONTROL_REQUEST_LAST &&
            FindRequest(message) != nullptr)
        {
            *pResult = OnControlRequest(message, wParam);
            return TRUE;
        }
        return CTableshellEngine::OnMessage(message, wParam, lParam, pResult);
    }
    *pResult = 0;
    return TRUE;
}

// Searches the game's own request list; the first entry with the number wins, and null means that
// this game doesn't know the message.
template <WORD N>
const tagBankerBullRequest* CBankerBullEngine<N>::FindRequest(UINT message) const
{
    for (BYTE i = 0; i < m_Game.cbRequestCount; ++i)
        if (m_Game.pRequests[i].uMessage == message)
            return &m_Game.pRequests[i];
    return nullptr;
}

template <WORD N>
LRESULT CBankerBullEngine<N>::OnControlRequest(UINT message, WPARAM wParam)
{
    const tagBankerBullRequest* pRequest = FindRequest(message);
    if (pRequest == nullptr)
        return 0;
    return RelayControlRequest(*this, *m_Game.pTable, pRequest->wSubCmdID, pRequest->Form, wParam);
}

template <WORD N>
CClientControlWnd* CBankerBullEngine<N>::ControlWnd()
{
    CClientControlWnd* pControlWnd = m_View.GetClientControlWnd();
    // The object can exist without a live window, so callers get null in that case and need only
    // one test.
    return pControlWnd != nullptr && ::IsWindow(pControlWnd->GetSafeHwnd()) ? pControlWnd : nullptr;
}

// ---------------------------------------------------------------------------------------
// Timers and clocks.

template <WORD N>
void CBankerBullEngine<N>::OnTimer(UINT_PTR nIDEvent)
{
    switch (nIDEvent)
    {
    case kTimerStake:
        // Nobody chose: the smallest stake.
        OnStakeChoice(1);
        return;
    // Running out of time takes the same path as the open button.
    case kTimerOpen:
        OnOpen();
        return;
    case kTimerRedraw:
        m_View.InvalidGameView(0, 0, 0, 0);
        return;
    default:
        CTableshellEngine::OnTimer(nIDEvent);
    }
}

template <WORD N>
bool CBankerBullEngine<N>::OnEventGameClockInfo(WORD wChairID, UINT nElapse, WORD wClockID)
{
    // False tells the caller that the clock is not one of this game's. The three known clocks
    // return true even when nothing is done for them.
    if (wClockID != kClockPlay && wClockID != kClockStart && wClockID != kClockCall)
        return false;
    // Only the own chair's clock acts or warns, and never for a looker-on.
    if (!IsOwnChair(wChairID) || IsLookonMode())
        return true;
    // While time remains, the only effect is the warning sound, from kWarnSeconds down to 1. The
    // actions below run when the clock reaches 0.
    if (nElapse > 0)
    {
        if (nElapse <= kWarnSeconds)
            PlaySound(L"GAME_WARN");
        return true;
    }
    switch (wClockID)
    {
    // Only stops the redraw timer and the clock; no move is made for the player here.
    case kClockPlay:
        KillTimer(kTimerRedraw);
        KillGameClock(kClockPlay);
        break;
    case kClockStart:
        // Not ready in time: the player leaves the table.
        if (CWnd* pMainWnd = AfxGetMainWnd())
            pMainWnd->PostMessage(WM_CLOSE);
        break;
    // No answer in time counts as declining the bank.
    case kClockCall:
        OnCallAnswer(false);
        break;
    default:
        break;
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// Helpers.

template <WORD N>
bool CBankerBullEngine<N>::IsShown(const CWnd& wnd)
{
    const HWND hWnd = wnd.GetSafeHwnd();
    // Reads the window's own style bit. IsWindowVisible would also need every parent to be
    // visible, so a button in a hidden view would count as not shown.
    return hWnd != nullptr && (::GetWindowLongW(hWnd, GWL_STYLE) & WS_VISIBLE) != 0;
}

// Reads the table kept by RefreshViewChairs, not the current seating. The result can be outside 0
// to N - 1, so callers must test it before using it as an index.
template <WORD N>
WORD CBankerBullEngine<N>::ViewChair(WORD wChairID) const
{
    return wChairID < N ? m_wViewChairID[wChairID] : INVALID_CHAIR;
}

template <WORD N>
void CBankerBullEngine<N>::RefreshViewChairs()
{
    for (WORD i = 0; i < N; ++i)
        m_wViewChairID[i] = SwitchViewChairID(i);
}

template <WORD N>
void CBankerBullEngine<N>::CopyNickNames()
{
    for (WORD i = 0; i < N; ++i)
    {
        IClientUserItem* pItem = GetTableUserItem(i);
        // An empty chair keeps the name copied before, so a player who has left can still be named
        // until ClearRound.
        if (pItem == nullptr)
            continue;
        std::memset(m_szNickName[i], 0, sizeof(m_szNickName[i]));
        // The buffer was zeroed and at most kNameChars - 1 characters are copied, so a long name
        // is cut and still ends with a terminator.
        if (pItem->GetNickName() != nullptr)
            wcsncpy(m_szNickName[i], pItem->GetNickName(), kNameChars - 1);
    }
}

template <WORD N>
void CBankerBullEngine<N>::PlaySound(LPCWSTR pszName)
{
    PlayGameSound(::GetModuleHandleW(nullptr), pszName);
}

template <WORD N>
bool CBankerBullEngine<N>::IsOwnChair(WORD wChairID)
{
    return wChairID == GetMeChairID();
}

template <WORD N>
bool CBankerBullEngine<N>::OwnChairPlays()
{
    const WORD wMeChair = GetMeChairID();
    // The range test must stand first: GetMeChairID may give no valid chair, and the array has
    // only N entries.
    return wMeChair < N && m_cbPlayStatus[wMeChair] != 0;
}

template <WORD N>
bool CBankerBullEngine<N>::IsOwnCallPending()
{
    // Whether a call is due is read from the call button itself, so hiding the button, as
    // HideCallButtons does, also ends the pending state.
    return !IsLookonMode() && !m_bCallSent && IsShown(m_View.m_btCall);
}

template <WORD N>
bool CBankerBullEngine<N>::IsOwnStakePending()
{
    const WORD wMeChair = GetMeChairID();
    // A stake is due only when the maximum is known, nothing has been sent and the table shows no
    // stake for the own chair. wMeChair < N has to come before the array is read.
    return !IsLookonMode() && !m_bStakeSent && m_lMaxStake > 0 && wMeChair < N && m_lTableStake[wMeChair] == 0 &&
           GetGameStatus() == BANKER_BULL_STATUS_STAKE;
}

template <WORD N>
bool CBankerBullEngine<N>::IsOwnOpenPending()
{
    const WORD wMeChair = GetMeChairID();
    // OwnChairPlays also proves that wMeChair is below N, so it must stay ahead of the
    // m_cbOpenFlag access.
    return !IsLookonMode() && OwnChairPlays() && !m_bOpenSent && GetGameStatus() == BANKER_BULL_STATUS_OPEN &&
           m_cbOpenFlag[wMeChair] == BANKER_BULL_NOT_OPENED;
}

template <WORD N>
void CBankerBullEngine<N>::ShowStakeButtons(bool bShow)
{
    // The captions follow from the current m_lMaxStake, so it must be set before the buttons are
    // shown. Hiding leaves them unchanged.
    if (bShow)
    {
        LONGLONG lStakes[BANKER_BULL_STAKE_CHOICES];
        BankerBullButtonStakes(m_lMaxStake, lStakes);
        m_View.SetStakeCaptions(lStakes);
    }
    for (UINT i = 0; i < BANKER_BULL_STAKE_CHOICES; ++i)
        if (m_View.m_btStake[i].GetSafeHwnd() != nullptr)
            m_View.m_btStake[i].ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

template <WORD N>
void CBankerBullEngine<N>::HideCallButtons()
{
    if (m_View.m_btCall.GetSafeHwnd() != nullptr)
        m_View.m_btCall.ShowWindow(SW_HIDE);
    if (m_View.m_btPass.GetSafeHwnd() != nullptr)
        m_View.m_btPass.ShowWindow(SW_HIDE);
}

template <WORD N>
void CBankerBullEngine<N>::HideOpenButtons()
{
    CWnd* pButtons[] = {&m_View.m_btBull, &m_View.m_btOpen, &m_View.m_btArrange};
    for (CWnd* pButton : pButtons)
        if (pButton->GetSafeHwnd() != nullptr)
            pButton->ShowWindow(SW_HIDE);
}

template <WORD N>
void CBankerBullEngine<N>::ShowOwnValueOfLowerPair()
{
    BYTE cbPair[BANKER_BULL_HAND_CARDS] = {};
    // The own hand has a value to show only when exactly two cards lie in the lower row; with any
    // other number the value on display stays as it is.
    if (m_View.LowerCards(OwnViewChair()).GetCards(cbPair) == 2)
        m_View.ShowBullValue(OwnViewChair(), CBullRules::PairValue(cbPair[0], cbPair[1]));
}

template <WORD N>
void CBankerBullEngine<N>::ShowNoBull(WORD wViewChair)
{
    // With no bull, no three cards stand out, so the upper row is lowered completely and the value
    // shown is 0.
    m_View.UpperCards(wViewChair).SetAllRaised(false);
    m_View.ShowBullValue(wViewChair, 0);
}

template <WORD N>
void CBankerBullEngine<N>::RevealOpenedHand(WORD wChairID, bool bSplit)
{
    const WORD wViewChair = ViewChair(wChairID);
    if (wViewChair >= N)
        return;
    // The type is worked out and the rows are loaded from a local copy, so the stored hand is not
    // handed out.
    BYTE cbHand[BANKER_BULL_HAND_CARDS];
    std::memcpy(cbHand, m_cbHandCard[wChairID], sizeof(cbHand));
    const BYTE cbType = OpenedHandType(cbHand);
    // An ordinary hand is laid out as its first three cards above and the last two below. From
    // kSpecialHandType up the rows stay as they are and only the value is shown.
    if (bSplit && cbType < kSpecialHandType)
    {
        m_View.UpperCards(wViewChair).LoadCards(cbHand, 3);
        m_View.LowerCards(wViewChair).LoadCards(cbHand + 3, 2);
    }
    m_View.ShowBullValue(wViewChair, cbType);
}

// Both arrays are indexed by table chair. The records are stored for every chair, even one that
// has no place in the view.
template <WORD N>
void CBankerBullEngine<N>::LoadHistory(const LONGLONG (&lLastScore)[N], const LONGLONG (&lTotalScore)[N])
{
    for (WORD i = 0; i < N; ++i)
    {
        m_ScoreHistory.SetRecord(i, lLastScore[i], lTotalScore[i]);
        const WORD wViewChair = SwitchViewChairID(i);
        if (wViewChair < N)
            m_View.ShowHistory(wViewChair, m_ScoreHistory.GetRecord(i));
    }
}

template <WORD N>
void CBankerBullEngine<N>::ShowAdminButton()
{
    // For games with this setting the button also depends on a live control window; for the others
    // the user's right alone decides.
    if (m_Game.AdminButton == BankerBullAdminButton::EverySceneWithWindow && ControlWnd() == nullptr)
        return;
    ShowAdminButtonForRight(m_View.GetAdminButton(), m_pIClientKernel);
}

template <WORD N>
void CBankerBullEngine<N>::SendCall(bool bCall)
{
    // Set before sending, so IsOwnCallPending is false from here on and the call can't be taken as
    // still open.
    m_bCallSent = true;
    tagBankerBullCallRequest request{};
    request.cbCall = bCall ? 1 : 0;
    SendSocketData(SUB_C_BANKER_BULL_CALL, &request, sizeof(request));
}

template <WORD N>
void CBankerBullEngine<N>::SendOpen(BYTE cbBullFlag)
{
    // Set first for the same reason as in SendCall: IsOwnOpenPending turns false, and later clicks
    // on the cards are ignored by OnMessage.
    m_bOpenSent = true;
    tagBankerBullOpenRequest request{};
    request.cbBullFlag = cbBullFlag;
    SendSocketData(SUB_C_BANKER_BULL_OPEN, &request, sizeof(request));
}

// Logs the message as out of range and always returns false, so a handler can return its result
// directly.
template <WORD N>
bool CBankerBullEngine<N>::RefuseChair(const CWireMessage& message)
{
    WireLogRefusal(message.MainCmd(), message.SubCmd(), message.Size(), WireVerdict::OutOfRange);
    return false;
}

#include "games/bull/common/BankerBullEngineProtocol.inl"
#include "games/bull/common/BankerBullEngineSteps.inl"

// These lines must follow the two .inl files, whose definitions they need. Another chair count
// needs a line of its own here, as the members are not defined in the header.
template class CBankerBullEngine<2>;
template class CBankerBullEngine<4>;
