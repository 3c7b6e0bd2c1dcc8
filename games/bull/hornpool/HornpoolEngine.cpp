// The engine's start-up, the view's requests, the clocks and the steps the protocol shares.
#include <windows.h>

#include "games/bull/hornpool/HornpoolEngine.h"

#include <cstdlib>
#include <cstring>

#include "game-frame/app/GlobalUnits.h"
#include "game-frame/skeleton/TableGameSkeleton.h"
#include "game-frame/skeleton/PointerRequest.h"
#include "games/bull/hornpool/HornpoolOptionDlg.h"
#include "games/bull/hornpool/HornpoolResource.h"
#include "platform/framework/WinApp.h"

namespace
{
constexpr LPCWSTR kProfileFile = L"Hornpool.ini";
constexpr LPCWSTR kProfileSection = L"GameOption";
constexpr LPCWSTR kProfileCardSpace = L"CardSpace";
} // namespace

CHornpoolEngine::CHornpoolEngine()
    : m_dwCardSpace(kDefaultSpace), m_bAutoPlay(false), m_lBaseScore(0), m_wStartChair(0), m_bOpenSent(false),
      m_bSceneLookon(false)
{
    std::memset(m_wViewChairID, 0, sizeof(m_wViewChairID));
    std::memset(m_lAddScore, 0, sizeof(m_lAddScore));
    std::memset(m_cbPlayStatus, 0, sizeof(m_cbPlayStatus));
    std::memset(m_szNickName, 0, sizeof(m_szNickName));
    std::memset(m_cbHandCard, 0, sizeof(m_cbHandCard));
    // The flags start at the value that IsOwnOpenPending compares with.
    std::memset(m_cbOpenFlag, HORNPOOL_NOT_OPENED, sizeof(m_cbOpenFlag));
    std::memset(m_lStoredA, 0, sizeof(m_lStoredA));
    std::memset(m_lStoredB, 0, sizeof(m_lStoredB));
}

CHornpoolEngine::~CHornpoolEngine() = default;

DWORD CHornpoolEngine::CardSpaceFromProfile(UINT nValue)
{
    // Both ends count as valid: 10 and 25 pass, while 9 and 26 are not clamped to the nearest end
    // but replaced by the fallback.
    return nValue > 25 || nValue < 10 ? kFallbackSpace : nValue;
}

bool CHornpoolEngine::OnInitClientEngine()
{
    RegisterTableGame(m_pIClientKernel, TABLE_GAME_HORNPOOL);
    // The application profile: Hornpool.ini in the Windows folder.
    m_dwCardSpace = CardSpaceFromProfile(
        ::GetPrivateProfileIntW(kProfileSection, kProfileCardSpace, int(kDefaultSpace), kProfileFile));
    // The hand row and the pair row of a seat get the same spacing, here and in ShowGameOption, so
    // that a split hand keeps its look.
    for (WORD wSeat = 0; wSeat < CHornpoolView::kSeats; ++wSeat)
    {
        m_GameView.GetHandRow(wSeat)->SetSpacing(int(m_dwCardSpace), kVerticalSpace, kShootHeight);
        m_GameView.GetPairRow(wSeat)->SetSpacing(int(m_dwCardSpace), kVerticalSpace, kShootHeight);
        // Setting this once is enough: ResetTable empties the pair rows but turns down only the
        // hand rows of the other seats.
        m_GameView.GetPairRow(wSeat)->ShowCardFaces(true);
    }
    return true;
}

// Forgets the table's data but keeps m_bAutoPlay and m_dwCardSpace, which are the player's own
// settings and outlast a table.
bool CHornpoolEngine::OnResetClientEngine()
{
    m_lBaseScore = 0;
    std::memset(m_lAddScore, 0, sizeof(m_lAddScore));
    std::memset(m_cbHandCard, 0, sizeof(m_cbHandCard));
    std::memset(m_cbOpenFlag, HORNPOOL_NOT_OPENED, sizeof(m_cbOpenFlag));
    std::memset(m_szNickName, 0, sizeof(m_szNickName));
    std::memset(m_cbPlayStatus, 0, sizeof(m_cbPlayStatus));
    m_bOpenSent = false;
    return true;
}

// Runs the modal dialog on copies of the settings, so leaving it without OK changes nothing. OK
// writes the shared switches back, applies the spacing to all rows at once and stores it in the
// profile, where OnInitClientEngine reads it at the next start.
bool CHornpoolEngine::ShowGameOption()
{
    CGlobalUnits* pGlobalUnits = CGlobalUnits::GetInstance();
    CHornpoolOptionDlg dialog;
    dialog.m_dwCardSpace = m_dwCardSpace;
    // Without the global units both switches show as off, and they are not written back either.
    dialog.m_bAllowSound = pGlobalUnits != nullptr && pGlobalUnits->m_bAllowSound;
    dialog.m_bAllowLookon = pGlobalUnits != nullptr && pGlobalUnits->m_bAllowLookon;
    if (dialog.DoModal() != IDOK)
        return false;
    if (pGlobalUnits != nullptr)
    {
        pGlobalUnits->m_bAllowSound = dialog.m_bAllowSound;
        pGlobalUnits->m_bAllowLookon = dialog.m_bAllowLookon;
    }
    m_dwCardSpace = dialog.m_dwCardSpace;
    for (WORD wSeat = 0; wSeat < CHornpoolView::kSeats; ++wSeat)
    {
        m_GameView.GetHandRow(wSeat)->SetSpacing(int(m_dwCardSpace), kVerticalSpace, kShootHeight);
        m_GameView.GetPairRow(wSeat)->SetSpacing(int(m_dwCardSpace), kVerticalSpace, kShootHeight);
    }
    // Sixteen characters hold any DWORD: at most ten digits and the terminator.
    WCHAR szValue[16];
    swprintf(szValue, ARRAYSIZE(szValue), L"%lu", static_cast<unsigned long>(m_dwCardSpace));
    ::WritePrivateProfileStringW(kProfileSection, kProfileCardSpace, szValue, kProfileFile);
    return true;
}

// ---------------------------------------------------------------------------------------
// The view's requests.

BOOL CHornpoolEngine::PreTranslateMessage(MSG* pMsg)
{
    // A posted pointer request is never read: it may come from anywhere.
    if (IsPostedPointerRequest(pMsg, m_hWnd, WM_HORNPOOL_CONTROL_10, WM_HORNPOOL_CONTROL_14))
        return TRUE;
    // Sent messages do not pass through the queue, so a control request that is sent still reaches
    // OnMessage.
    return CTableshellEngine::PreTranslateMessage(pMsg);
}

// Cases that end with break answer 0 and count as handled; the control requests return an answer
// of their own, and anything unknown goes to the frame's engine.
BOOL CHornpoolEngine::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (message)
    {
    case CHornpoolView::kMsgAutoPlay:
        OnAutoPlay(wParam != 0);
        break;
    case CHornpoolView::kMsgTip:
        OnTip();
        break;
    case CHornpoolView::kMsgStart:
        // Only while the start button is up: a stray request mid-round clears nothing.
        if (m_GameView.IsDrawnButtonVisible(CHornpoolView::kButtonStart))
            OnStart();
        break;
    case CHornpoolView::kMsgOpen:
        OnOpen();
        break;
    case CHornpoolView::kMsgDealDone:
        OnDealDone();
        break;
    case CHornpoolView::kMsgSelection:
        // An lParam of 0 says that the three down cards are the triple, which makes the two shot
        // ones the pair.
        OnSelection(wParam == 1, lParam == 0);
        break;
    case WM_HORNPOOL_PAIR_POINTS:
        OnPairPoints();
        break;
    case WM_HORNPOOL_NO_BULL:
        OnNoBull();
        break;
    case WM_HORNPOOL_CLICK_SOUND:
        PlaySound(L"CLICK_CARD");
        break;
    case WM_HORNPOOL_DEAL_AGAIN:
        OnDealAgain();
        break;
    case WM_HORNPOOL_CONTROL_10:
    case WM_HORNPOOL_CONTROL_14:
    case WM_HORNPOOL_CONTROL_13:
    case WM_HORNPOOL_CONTROL_12:
        *pResult = OnControlRequest(message, wParam);
        // Leaves at once, since a break would replace the answer with 0.
        return TRUE;
    default:
        return CTableshellEngine::OnMessage(message, wParam, lParam, pResult);
    }
    *pResult = 0;
    return TRUE;
}

void CHornpoolEngine::OnAutoPlay(bool bAutoPlay)
{
    // A change is used by the next StartPlayingStage; an opening timer already running keeps its
    // time. Of the two buttons, only the one that would change the setting stays enabled.
    m_bAutoPlay = bAutoPlay;
    m_GameView.GetAutoOffButton().EnableWindow(bAutoPlay);
    m_GameView.GetAutoOnButton().EnableWindow(!bAutoPlay);
}

void CHornpoolEngine::OnTip()
{
    const WORD wMeChair = GetMeChairID();
    // A first card of 0 means that no hand has been dealt yet. OwnChairPlays also guards the chair
    // index, so it has to come before the hand is read.
    if (IsLookonMode() || !OwnChairPlays() || m_cbHandCard[wMeChair][0] == 0)
        return;
    BYTE cbArranged[HORNPOOL_HAND_CARDS] = {};
    // EvaluateHand leaves the triple in the first three places of cbArranged and the pair in the
    // last two. A rank above HORNPOOL_RANK_STEP means that there is a bull.
    const BYTE cbRank = m_GameLogic.EvaluateHand(m_cbHandCard[wMeChair], HORNPOOL_HAND_CARDS, cbArranged, nullptr);
    if (cbRank <= HORNPOOL_RANK_STEP)
    {
        m_GameView.SetSeatType(kOwnViewChair, CHornpoolCardControl::kTypeNoBull);
        return;
    }
    // Shoots the triple up, the same position a player reaches by clicking three cards, and takes
    // the caption from the two cards left down.
    m_GameView.GetHandRow(kOwnViewChair)->SetShootCard(cbArranged, 3);
    m_GameView.SetSeatType(kOwnViewChair, PointsOf(cbArranged + 3));
}

void CHornpoolEngine::OnSelection(bool bValid, bool bShotArePair)
{
    if (!bValid)
    {
        // A no-bull caption, such as the one OnTip sets, survives a selection without a bull; a
        // caption with points is cleared because its cards no longer stand.
        const BYTE cbShown = m_GameView.GetSeatType(kOwnViewChair);
        if (cbShown != CHornpoolCardControl::kTypeNoBull && cbShown != CHornpoolCardControl::kTypeNone)
            m_GameView.SetSeatType(kOwnViewChair, CHornpoolCardControl::kTypeNone);
        return;
    }
    BYTE cbPair[HORNPOOL_HAND_CARDS] = {};
    // Mode 1 reads the shot cards and mode 0 the down ones, the opposite of the mode that gave
    // ReportSelection its triple.
    const int nCount = m_GameView.GetHandRow(kOwnViewChair)->GetShootCard(cbPair, HORNPOOL_HAND_CARDS,
                                                                         bShotArePair ? 1 : 0);
    // The row may have changed between the post and this call; with any other count the caption
    // stays as it is.
    if (nCount == 2)
        m_GameView.SetSeatType(kOwnViewChair, PointsOf(cbPair));
}

void CHornpoolEngine::OnPairPoints()
{
    BYTE cbPair[HORNPOOL_HAND_CARDS] = {};
    if (m_GameView.GetPairRow(kOwnViewChair)->GetCardData(cbPair, HORNPOOL_HAND_CARDS) == 2)
        m_GameView.SetSeatType(kOwnViewChair, PointsOf(cbPair));
}

void CHornpoolEngine::OnNoBull()
{
    if (m_pIStringMessage != nullptr)
        m_pIStringMessage->InsertSystemString(L"［提示信息］:不能构成牛");
}

// Replays the deal of the own hand from m_cbHandCard without asking the server; the other seats
// are left alone.
void CHornpoolEngine::OnDealAgain()
{
    const WORD wMeChair = GetMeChairID();
    if (wMeChair >= HORNPOOL_CHAIRS)
        return;
    // The row is emptied first, otherwise the dealt cards would join those still lying there.
    m_GameView.GetHandRow(kOwnViewChair)->SetCardData(nullptr, 0);
    for (BYTE i = 0; i < HORNPOOL_HAND_CARDS; ++i)
        if (m_cbHandCard[wMeChair][i] != 0)
            m_GameView.QueueDealCard(kOwnViewChair, m_cbHandCard[wMeChair][i]);
}

void CHornpoolEngine::OnDealDone()
{
    // A deal that ends after the round did starts nothing.
    if (GetGameStatus() == HORNPOOL_STATUS_DEALT)
        StartPlayingStage();
}

// Opens the part of the round in which hands are arranged. An onlooker gets the captions and the
// clock but no selection, no buttons and no opening timer.
void CHornpoolEngine::StartPlayingStage()
{
    const bool bLookon = IsLookonMode();
    if (!bLookon)
        m_GameView.GetHandRow(kOwnViewChair)->SetSelectable(true);
    for (WORD wSeat = 0; wSeat < CHornpoolView::kSeats; ++wSeat)
        m_GameView.GetHandRow(wSeat)->SetHideType(false);
    SetGameClock(GetMeChairID(), kClockPlay, kClockSeconds);
    if (bLookon)
        return;
    if (OwnChairPlays())
    {
        m_GameView.ShowDrawnButton(CHornpoolView::kButtonTip, true);
        m_GameView.ShowDrawnButton(CHornpoolView::kButtonOpen, true);
    }
    // With auto-play the hand opens after 1, 2 or 3 whole seconds, otherwise after kOpenElapse.
    // Both use the same timer, so OnOpen runs even if the player never clicks.
    SetTimer(kTimerOpen, m_bAutoPlay ? UINT(std::rand() % 3 + 1) * 1000 : kOpenElapse, nullptr);
    m_GameView.SetTableState(CHornpoolView::kStateOpening);
}

// Reached from the open button and from the timer, whichever comes first. The timer and the
// buttons are cleared in either case, even when there is nothing left to send.
void CHornpoolEngine::OnOpen()
{
    // A window timer repeats until it is killed, so without this it would keep calling OnOpen.
    KillTimer(kTimerOpen);
    m_GameView.ShowDrawnButton(CHornpoolView::kButtonTip, false);
    m_GameView.ShowDrawnButton(CHornpoolView::kButtonOpen, false);
    // One open a round, and only from a chair that plays it.
    if (!IsOwnOpenPending())
        return;
    // Set before the send, so a second click or a late timer message finds no open pending.
    m_bOpenSent = true;
    tagHornpoolOpenRequest open{};
    open.cbOpenFlag = 0;
    SendSocketData(SUB_C_HORNPOOL_OPEN_CARD, &open, sizeof(open));
    PlaySound(L"OPEN_CARD");
}

// m_bOpenSent covers the time between the own request and the change of the open flag. The order
// of the tests matters: OwnChairPlays proves the chair to be in range before it indexes
// m_cbOpenFlag.
bool CHornpoolEngine::IsOwnOpenPending()
{
    const WORD wMeChair = GetMeChairID();
    return !IsLookonMode() && OwnChairPlays() && !m_bOpenSent && GetGameStatus() == HORNPOOL_STATUS_DEALT &&
           m_cbOpenFlag[wMeChair] == HORNPOOL_NOT_OPENED;
}

void CHornpoolEngine::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kTimerOpen)
    {
        OnOpen();
        return;
    }
    CTableshellEngine::OnTimer(nIDEvent);
}

void CHornpoolEngine::OnStart()
{
    // An onlooker's start only clears the table; a player's also reports ready.
    ResetTable(!IsLookonMode());
}

// Brings the view and the round's data back to an empty table. With bPlayer it also stops the
// start clock and tells the server that the player is ready.
void CHornpoolEngine::ResetTable(bool bPlayer)
{
    if (bPlayer)
        KillGameClock(kClockStart);
    m_GameView.ShowDrawnButton(CHornpoolView::kButtonStart, false);
    m_GameView.GetResultWnd().ShowWindow(SW_HIDE);
    m_GameView.SetSeatAmount(CHornpoolView::kAllSeats, 0);
    for (WORD wSeat = 0; wSeat < CHornpoolView::kSeats; ++wSeat)
    {
        m_GameView.SetSeatType(wSeat, CHornpoolCardControl::kTypeNone);
        CHornpoolCardControl* pHand = m_GameView.GetHandRow(wSeat);
        pHand->SetCardData(nullptr, 0);
        // Other seats go back to face-down cards for the next deal; the own row keeps its setting.
        if (wSeat != kOwnViewChair)
            pHand->ShowCardFaces(false);
        m_GameView.GetPairRow(wSeat)->SetCardData(nullptr, 0);
    }
    m_lBaseScore = 0;
    std::memset(m_lAddScore, 0, sizeof(m_lAddScore));
    std::memset(m_cbOpenFlag, HORNPOOL_NOT_OPENED, sizeof(m_cbOpenFlag));
    std::memset(m_cbHandCard, 0, sizeof(m_cbHandCard));
    m_bOpenSent = false;
    // Comes last, so the old round is gone before the ready report can lead to a new one.
    if (bPlayer)
        SendUserReady(nullptr, 0);
}

// ---------------------------------------------------------------------------------------
// Clocks.

bool CHornpoolEngine::OnEventGameClockInfo(WORD wChairID, UINT nElapse, WORD wClockID)
{
    switch (wClockID)
    {
    case kClockPlay:
        if (nElapse == 0)
        {
            // Running out only stops this clock; the opening itself hangs on kTimerOpen.
            KillGameClock(kClockPlay);
            return false;
        }
        // Sounds on each call from kWarnSeconds down to 1, as zero has already returned.
        if (nElapse <= kWarnSeconds)
            PlaySound(L"GAME_WARN");
        return true;
    case kClockStart:
        // Another chair's start clock is left alone, so only the own one can sound the warning or
        // close the window.
        if (!IsOwnChair(wChairID))
            return true;
        if (nElapse == 0)
        {
            // Not ready in time: the player leaves the table.
            if (!IsLookonMode())
                if (CWnd* pMainWnd = AfxGetMainWnd())
                    pMainWnd->PostMessage(WM_CLOSE);
            return true;
        }
        if (nElapse <= kWarnSeconds)
            PlaySound(L"GAME_WARN");
        return true;
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------------------
// Shared steps.

void CHornpoolEngine::ShowHand(WORD wChairID)
{
    // wChairID must be below HORNPOOL_CHAIRS: it indexes the hands here, before ViewChair checks
    // it.
    BYTE cbArranged[HORNPOOL_HAND_CARDS] = {};
    const BYTE cbRank = m_GameLogic.EvaluateHand(m_cbHandCard[wChairID], HORNPOOL_HAND_CARDS, cbArranged, nullptr);
    const WORD wSeat = ViewChair(wChairID);
    if (cbRank > HORNPOOL_RANK_STEP && wSeat < CHornpoolView::kSeats)
    {
        // A bull is split over the two rows, the triple in the hand row and the pair in the pair
        // row. A hand without one keeps its cards where they are and gets only the caption.
        m_GameView.GetHandRow(wSeat)->SetCardData(cbArranged, 3);
        m_GameView.GetPairRow(wSeat)->SetCardData(cbArranged + 3, 2);
    }
    // The whole steps in the rank are the cell of the type strip; the remainder is dropped.
    m_GameView.SetSeatType(wSeat, BYTE(cbRank / HORNPOOL_RANK_STEP));
}

// Gives the caption cell for the pair of a bull. It does not check that the other three cards form
// a triple; that is up to the caller.
BYTE CHornpoolEngine::PointsOf(const BYTE cbPair[2]) const
{
    // One joker in the pair is enough for bull-bull, whatever the other card is.
    if (m_GameLogic.SuitValue(cbPair[0]) == HORNPOOL_SUIT_JOKER ||
        m_GameLogic.SuitValue(cbPair[1]) == HORNPOOL_SUIT_JOKER)
        return HORNPOOL_POINTS_BULL_BULL;
    BYTE cbPoints = BYTE(m_GameLogic.PointValue(cbPair[0]) + m_GameLogic.PointValue(cbPair[1]));
    // A sum of 15 gives 5 and 20 gives 10, while 10 stays 10, so a full pair never comes out as 0.
    return cbPoints > 10 ? BYTE(cbPoints - 10) : cbPoints;
}

// ViewChair answers from this table, so it has to be refreshed when the own chair changes; before
// the first call every chair maps to seat 0.
void CHornpoolEngine::RefreshViewChairs()
{
    for (WORD i = 0; i < HORNPOOL_CHAIRS; ++i)
        m_wViewChairID[i] = SwitchViewChairID(i);
}

WORD CHornpoolEngine::ViewChair(WORD wChairID) const
{
    // INVALID_CHAIR is no seat of the view, so callers that index seats test the result, as
    // ShowHand does.
    return wChairID < HORNPOOL_CHAIRS ? m_wViewChairID[wChairID] : INVALID_CHAIR;
}

void CHornpoolEngine::CopyNickName(WORD wChairID)
{
    IClientUserItem* pItem = GetTableUserItem(wChairID);
    // wcsncpy adds no terminator when the name fills its limit. Clearing the buffer and copying
    // one character less keeps the last one zero, and an empty chair ends up with an empty name.
    std::memset(m_szNickName[wChairID], 0, sizeof(m_szNickName[wChairID]));
    if (pItem != nullptr && pItem->GetNickName() != nullptr)
        wcsncpy(m_szNickName[wChairID], pItem->GetNickName(), ARRAYSIZE(m_szNickName[wChairID]) - 1);
}

void CHornpoolEngine::PlaySound(LPCWSTR pszName)
{
    PlayGameSound(HornpoolRes::Instance(), pszName);
}

bool CHornpoolEngine::IsOwnChair(WORD wChairID)
{
    return wChairID == GetMeChairID();
}

bool CHornpoolEngine::OwnChairPlays()
{
    const WORD wMeChair = GetMeChairID();
    // The range test comes first, as the own chair can be INVALID_CHAIR.
    return wMeChair < HORNPOOL_CHAIRS && m_cbPlayStatus[wMeChair] != 0;
}
