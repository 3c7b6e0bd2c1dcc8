// The game's messages and scenes, each through Hornpool's message table: a handler sees
// only a record of its row's size, and answers false (the client closes) for a chair the
// table does not have.
#include <windows.h>

#include "games/bull/hornpool/HornpoolEngine.h"

#include <cstring>

#include "game-frame/skeleton/AdminButton.h"
#include "platform/framework/CString.h"

// Turns the server's game messages and scenes into the state of a round and into what the table
// shows of it. The dispatch table picks the handler, which reads its record, updates arrays
// indexed by the server's chair number and addresses the view by the seat number from ViewChair. A
// round runs from the start through added scores, dealt cards and opened hands to the end message,
// which shows the results, clears who played and may ready the player again. A scene instead puts
// a client that enters at any stage straight into the matching state.
const CGameMessageDispatch<CHornpoolEngine>& CHornpoolEngine::Dispatch()
{
    using E = CHornpoolEngine;
    static const CGameMessageDispatch<E>::tagEntry kEntries[] = {
        {MDM_GF_GAME, SUB_S_HORNPOOL_START, &E::OnSubStart},
        {MDM_GF_GAME, SUB_S_HORNPOOL_ADD_SCORE, &E::OnSubAddScore},
        {MDM_GF_GAME, SUB_S_HORNPOOL_PLAYER_LEFT, &E::OnSubPlayerLeft},
        {MDM_GF_GAME, SUB_S_HORNPOOL_SEND_CARD, &E::OnSubSendCard},
        {MDM_GF_GAME, SUB_S_HORNPOOL_GAME_END, &E::OnSubGameEnd},
        {MDM_GF_GAME, SUB_S_HORNPOOL_OPEN_CARD, &E::OnSubOpenCard},
        {MDM_GF_GAME, SUB_S_HORNPOOL_ADMIN_110, &E::OnSubControlReply},
        {MDM_GF_GAME, SUB_S_HORNPOOL_ADMIN_111, &E::OnSubControlReply},
        {MDM_GF_GAME, SUB_S_HORNPOOL_ADMIN_112, &E::OnSubControlReply},
        {MDM_GF_GAME, SUB_S_HORNPOOL_ADMIN_113, &E::OnSubControlReply},
        {MDM_GF_GAME, SUB_S_HORNPOOL_ADMIN_114, &E::OnSubControlReply},
        {MDM_GF_GAME, SUB_S_HORNPOOL_ADMIN_115, &E::OnSubControlReply},
        {MDM_GAME_SCENE, HORNPOOL_STATUS_FREE, &E::OnSceneFree},
        {MDM_GAME_SCENE, HORNPOOL_STATUS_STARTED, &E::OnSceneStarted},
        {MDM_GAME_SCENE, HORNPOOL_STATUS_DEALT, &E::OnSceneDealt},
    };
    // Built at the first call and shared by all engines, so nothing about a single round may be
    // kept in it; the engine comes in with each call. A sub-command without a row is refused.
    static const CGameMessageDispatch<E> dispatch(GetHornpoolMessageTable(), GameUnknownSub::Refuse, kEntries);
    return dispatch;
}

bool CHornpoolEngine::OnEventGameMessage(WORD wSubCmdID, VOID* pData, WORD wDataSize)
{
    return Dispatch().OnGameMessage(*this, wSubCmdID, pData, wDataSize);
}

bool CHornpoolEngine::OnEventSceneMessage(BYTE cbGameStatus, bool bLookonUser, VOID* pData, WORD wDataSize)
{
    // The frame's looker-on flag is the one the scene was sent for.
    m_bSceneLookon = bLookonUser;
    return Dispatch().OnSceneMessage(*this, cbGameStatus, pData, wDataSize);
}

bool CHornpoolEngine::RefuseChair(const CWireMessage& message)
{
    WireLogRefusal(message.MainCmd(), message.SubCmd(), message.Size(), WireVerdict::OutOfRange);
    return false;
}

// ---------------------------------------------------------------------------------------
// Game messages.

bool CHornpoolEngine::OnSubStart(const CWireMessage& message)
{
    const auto start = message.Head<tagHornpoolStart>();
    RefreshViewChairs();
    for (WORD i = 0; i < HORNPOOL_CHAIRS; ++i)
    {
        // Whoever sits at the table now takes part in the round; the later steps go by this flag
        // and not by the seat.
        m_cbPlayStatus[i] = GetTableUserItem(i) != nullptr ? 1 : 0;
        CopyNickName(i);
    }
    const bool bLookon = IsLookonMode();
    if (bLookon)
        ResetTable(false);
    m_lBaseScore = start.lBaseScore;
    m_GameView.ShowDrawnButton(CHornpoolView::kButtonStart, false);
    // The round has begun: the start clock must not close the client in its middle.
    KillGameClock(kClockStart);
    // A looker-on puts nothing in.
    if (!bLookon)
    {
        // The amount is not asked for: the base score just received is sent at once as the
        // player's own.
        tagHornpoolAddScoreRequest add{};
        add.lScore = m_lBaseScore;
        SendSocketData(SUB_C_HORNPOOL_ADD_SCORE, &add, sizeof(add));
    }
    return true;
}

bool CHornpoolEngine::OnSubAddScore(const CWireMessage& message)
{
    const auto add = message.Head<tagHornpoolAddScore>();
    // The chair indexes m_lAddScore below, so it has to be checked first.
    if (add.wChairID >= HORNPOOL_CHAIRS)
        return RefuseChair(message);
    m_lAddScore[add.wChairID] = add.lAddScore;
    m_GameView.SetSeatAmount(ViewChair(add.wChairID), add.lAddScore);
    return true;
}

bool CHornpoolEngine::OnSubPlayerLeft(const CWireMessage& message)
{
    const auto left = message.Head<tagHornpoolPlayerLeft>();
    if (left.wChairID >= HORNPOOL_CHAIRS)
        return RefuseChair(message);
    // With the flag at 0 a later deal passes the chair over, and the chat summary leaves it out.
    m_cbPlayStatus[left.wChairID] = 0;
    std::memset(m_szNickName[left.wChairID], 0, sizeof(m_szNickName[left.wChairID]));
    // The '#' sets a player who left in mid-round apart from a chair that never played. Both have
    // play status 0, but the end of the round still lists the one with the mark.
    m_szNickName[left.wChairID][0] = L'#';
    return true;
}

bool CHornpoolEngine::OnSubSendCard(const CWireMessage& message)
{
    const auto deal = message.Head<tagHornpoolSendCard>();
    const bool bLookon = IsLookonMode();
    // A looker-on has no start button to clear the last round with, so it is done here, before the
    // new hands are stored.
    if (bLookon)
        ResetTable(false);
    PlaySound(L"GAME_START");
    KillGameClock(kClockPlay);
    m_GameView.SetTableState(CHornpoolView::kStatePlaying);
    SetGameStatus(HORNPOOL_STATUS_DEALT);
    m_bOpenSent = false;
    for (WORD i = 0; i < HORNPOOL_CHAIRS; ++i)
        std::memcpy(m_cbHandCard[i], deal.cbCardData[i], HORNPOOL_HAND_CARDS);
    const WORD wMeChair = GetMeChairID();
    // Sorted before QueueDeal reads the hand, so the own cards are dealt in sorted order and the
    // view and m_cbHandCard agree. The other hands keep the server's order.
    if (wMeChair < HORNPOOL_CHAIRS)
        m_GameLogic.SortHand(m_cbHandCard[wMeChair], HORNPOOL_HAND_CARDS);
    // A looker-on sees the faces only when looking on is allowed, and nobody does when the own
    // chair is not in the round.
    if ((!bLookon || IsAllowLookon()) && OwnChairPlays())
        m_GameView.GetHandRow(kOwnViewChair)->ShowCardFaces(true);
    for (WORD wSeat = 0; wSeat < CHornpoolView::kSeats; ++wSeat)
    {
        m_GameView.GetHandRow(wSeat)->SetHideType(true);
        m_GameView.GetPairRow(wSeat)->SetHideType(true);
    }
    QueueDeal();
    return true;
}

void CHornpoolEngine::QueueDeal()
{
    // Card by card round the table, from the start chair on.
    for (BYTE cbCard = 0; cbCard < HORNPOOL_HAND_CARDS; ++cbCard)
        for (WORD k = 0; k < HORNPOOL_CHAIRS; ++k)
        {
            // Wraps past the last chair: with start chair 1 the order is 1, 2 and so on to the
            // last chair, then 0.
            const WORD wChair = WORD((m_wStartChair + k) % HORNPOOL_CHAIRS);
            // Chairs out of the round and empty card slots (0) are passed over, so they take no
            // step in the animation.
            if (m_cbPlayStatus[wChair] != 0 && m_cbHandCard[wChair][cbCard] != 0)
                m_GameView.QueueDealCard(ViewChair(wChair), m_cbHandCard[wChair][cbCard]);
        }
}

bool CHornpoolEngine::OnSubOpenCard(const CWireMessage& message)
{
    const auto open = message.Head<tagHornpoolOpenCard>();
    if (open.wChairID >= HORNPOOL_CHAIRS)
        return RefuseChair(message);
    m_cbOpenFlag[open.wChairID] = open.cbOpenFlag;
    m_GameView.SetSeatOpened(ViewChair(open.wChairID), true);
    // A player's own open makes no sound here; a looker-on hears it for every chair, the watched
    // one included.
    if (!IsOwnChair(open.wChairID) || IsLookonMode())
        PlaySound(L"OPEN_CARD");
    return true;
}

bool CHornpoolEngine::OnSubGameEnd(const CWireMessage& message)
{
    const auto end = message.Head<tagHornpoolGameEnd>();
    if (end.wStartChair >= HORNPOOL_CHAIRS)
        return RefuseChair(message);
    const bool bLookon = IsLookonMode();
    const WORD wMeChair = GetMeChairID();
    // Stays 0 without a valid chair. As 0 counts as not won, GAME_LOST is played then, as it is
    // for an even round.
    const LONGLONG lOwnScore = wMeChair < HORNPOOL_CHAIRS ? end.lGameScore[wMeChair] : 0;

    // The deal ends at once; its last card starts the playing stage, which ends here too.
    m_GameView.FlushDealQueue();
    // Stopped after the flush and not before, because a playing stage begun by the flushed last
    // card would come after an earlier stop.
    KillGameClock(kClockPlay);
    KillTimer(kTimerOpen);
    // Used by QueueDeal for the next deal; the cards of this round were queued from the old start
    // chair.
    m_wStartChair = end.wStartChair;
    std::memcpy(m_lStoredA, end.lStoredA, sizeof(m_lStoredA));
    std::memcpy(m_lStoredB, end.lStoredB, sizeof(m_lStoredB));
    m_GameView.ClearOpenedMarks();
    m_GameView.ShowDrawnButton(CHornpoolView::kButtonTip, false);
    m_GameView.ShowDrawnButton(CHornpoolView::kButtonOpen, false);
    SetGameStatus(HORNPOOL_STATUS_FREE);
    m_GameView.SetTableState(CHornpoolView::kStateFree, false);

    PlaySound(lOwnScore <= 0 ? L"GAME_LOST" : L"GAME_WIN");

    CHornpoolResultWnd& result = m_GameView.GetResultWnd();
    result.ClearResults();
    for (WORD i = 0; i < HORNPOOL_CHAIRS; ++i)
    {
        m_GameView.SetSeatAmount(ViewChair(i), end.lGameScore[i]);
        // Only chairs that neither played nor left in mid-round are skipped. Someone who left has
        // status 0 and the name "#", and so still gets a row with the score, under the text for
        // "left" instead of a name.
        if (m_cbPlayStatus[i] == 0 && m_szNickName[i][0] != L'#')
            continue;
        LPCWSTR pszName = m_szNickName[i][0] == L'#' ? L"已离开" : m_szNickName[i];
        result.SetChairResult(i, pszName, end.lGameScore[i], end.lLastColumn[i]);
    }
    m_GameView.SetOwnResult(lOwnScore);

    bool bBullBull = false;
    for (WORD wSeat = 0; wSeat < CHornpoolView::kSeats; ++wSeat)
        m_GameView.GetHandRow(wSeat)->ShowCardFaces(true);
    for (WORD i = 0; i < HORNPOOL_CHAIRS; ++i)
    {
        // A first card of 0 means the chair holds no hand, so there is nothing to rank or lay out.
        if (m_cbHandCard[i][0] == 0)
            continue;
        const BYTE cbRank = m_GameLogic.EvaluateHand(m_cbHandCard[i], HORNPOOL_HAND_CARDS, nullptr, nullptr);
        // The rank must lie above ten whole steps; exactly 10 * HORNPOOL_RANK_STEP does not count.
        // One such hand is enough, and the sound is played once however many there are.
        bBullBull = bBullBull || cbRank > 10 * HORNPOOL_RANK_STEP;
        ShowHand(i);
    }
    if (bBullBull)
        PlaySound(L"GAME_OXOX");

    if (!bLookon)
    {
        m_GameView.ShowDrawnButton(CHornpoolView::kButtonStart, true);
        // Runs on the own chair until the next start message or ResetTable(true) stops it.
        SetGameClock(wMeChair, kClockStart, kClockSeconds);
    }

    if (m_pIStringMessage != nullptr)
    {
        m_pIStringMessage->InsertNormalString(L"\n ------ 本局成绩统计 ------");
        for (WORD i = 0; i < HORNPOOL_CHAIRS; ++i)
        {
            // Narrower than the result window: a player who left is not listed in the chat.
            if (m_cbPlayStatus[i] == 0 || GetTableUserItem(i) == nullptr)
                continue;
            CString strLine;
            // The plus flag always writes a sign: 150 becomes +150, -150 stays -150 and 0 becomes
            // +0.
            strLine.Format(L"%s  :  %+I64d", m_szNickName[i], end.lGameScore[i]);
            m_pIStringMessage->InsertNormalString(strLine);
        }
    }

    // Who played is known again at the next start.
    std::memset(m_szNickName, 0, sizeof(m_szNickName));
    // Cleared only now, since the result window and the chat lines above read both arrays; the '#'
    // marks go with the names.
    std::memset(m_cbPlayStatus, 0, sizeof(m_cbPlayStatus));

    // Comes last because ResetTable(true) stops the start clock set above. The score must cover
    // the base score: with a base of 100, a score of 100 goes on by itself, while 99 leaves the
    // button and the clock to the player.
    if (m_bAutoPlay && !bLookon)
    {
        IClientUserItem* pMe = GetMeUserItem();
        if (pMe != nullptr && pMe->GetUserScore() >= m_lBaseScore)
            ResetTable(true);
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// Scenes.

void CHornpoolEngine::ScenePrologue()
{
    // Takes the flag stored by OnEventSceneMessage, so it must run after that; the scene handlers
    // call it before they touch the view.
    m_GameView.SetLookonMode(m_bSceneLookon);
    ShowAdminButtonForRight(m_GameView.GetAdminButton(), m_pIClientKernel);
}

bool CHornpoolEngine::OnSceneFree(const CWireMessage& message)
{
    const auto scene = message.Head<tagHornpoolSceneFree>();
    ScenePrologue();
    if (!m_bSceneLookon)
    {
        IClientUserItem* pMe = GetMeUserItem();
        // A player who is already ready gets neither clock nor button, as there is nothing left to
        // confirm.
        if (pMe != nullptr && pMe->GetUserStatus() != US_READY)
        {
            SetGameClock(GetMeChairID(), kClockStart, kClockSeconds);
            m_GameView.ShowDrawnButton(CHornpoolView::kButtonStart, true);
        }
    }
    m_GameView.SetTableState(CHornpoolView::kStateFree, true);
    m_GameView.SetDealInterval(scene.dwDealInterval);
    return true;
}

bool CHornpoolEngine::OnSceneStarted(const CWireMessage& message)
{
    const auto scene = message.Head<tagHornpoolSceneStarted>();
    ScenePrologue();
    m_lBaseScore = scene.lBaseScore;
    std::memcpy(m_lAddScore, scene.lAddScore, sizeof(m_lAddScore));
    // Who plays comes from the server here, not from the occupied seats as in OnSubStart, because
    // the round is already running.
    std::memcpy(m_cbPlayStatus, scene.cbPlaying, sizeof(m_cbPlayStatus));
    // Must precede the loop, which turns chairs into seats through ViewChair.
    RefreshViewChairs();
    for (WORD i = 0; i < HORNPOOL_CHAIRS; ++i)
    {
        if (m_lAddScore[i] > 0)
            m_GameView.SetSeatAmount(ViewChair(i), m_lAddScore[i]);
        CopyNickName(i);
    }
    m_GameView.SetDealInterval(scene.dwDealInterval);
    // Ended by the deal or by the end of the round, whichever message comes first.
    SetGameClock(GetMeChairID(), kClockPlay, kClockSeconds);
    return true;
}

bool CHornpoolEngine::OnSceneDealt(const CWireMessage& message)
{
    const auto scene = message.Head<tagHornpoolSceneDealt>();
    ScenePrologue();
    const bool bLookon = m_bSceneLookon;
    m_GameView.SetDealInterval(scene.dwDealInterval);
    m_GameView.SetTableState(CHornpoolView::kStatePlaying);
    m_lBaseScore = scene.lBaseScore;
    std::memcpy(m_lAddScore, scene.lAddScore, sizeof(m_lAddScore));
    std::memcpy(m_cbOpenFlag, scene.cbOpenFlag, sizeof(m_cbOpenFlag));
    std::memcpy(m_cbPlayStatus, scene.cbPlaying, sizeof(m_cbPlayStatus));
    m_bOpenSent = false;
    RefreshViewChairs();
    for (WORD i = 0; i < HORNPOOL_CHAIRS; ++i)
    {
        if (m_lAddScore[i] > 0)
            m_GameView.SetSeatAmount(ViewChair(i), m_lAddScore[i]);
        if (GetTableUserItem(i) != nullptr)
        {
            std::memcpy(m_cbHandCard[i], scene.cbCardData[i], HORNPOOL_HAND_CARDS);
            CopyNickName(i);
        }
    }
    for (WORD i = 0; i < HORNPOOL_CHAIRS; ++i)
    {
        const WORD wSeat = ViewChair(i);
        if (m_cbPlayStatus[i] == 0 || wSeat >= CHornpoolView::kSeats)
            continue;
        // The cards are laid down directly, without the deal animation, since the deal is already
        // over.
        m_GameView.GetHandRow(wSeat)->SetCardData(m_cbHandCard[i], HORNPOOL_HAND_CARDS);
        // Any value other than HORNPOOL_NOT_OPENED counts as opened.
        if (m_cbOpenFlag[i] != HORNPOOL_NOT_OPENED)
            m_GameView.SetSeatOpened(wSeat, true);
    }
    CHornpoolCardControl* pOwnHand = m_GameView.GetHandRow(kOwnViewChair);
    if (!bLookon)
        pOwnHand->SetSelectable(true);
    if (!bLookon || IsAllowLookon())
        pOwnHand->ShowCardFaces(true);
    // A looker-on decides nothing, so the playing stage is never started from here for one.
    if (bLookon)
        return true;
    const WORD wMeChair = GetMeChairID();
    // Still to open: the player enters the stage that the last card of an animated deal would
    // otherwise start.
    if (wMeChair < HORNPOOL_CHAIRS && m_cbOpenFlag[wMeChair] == HORNPOOL_NOT_OPENED)
    {
        StartPlayingStage();
        return true;
    }
    // The own hand is already open, so the selection allowed above is taken back and the hand is
    // laid out as opened.
    pOwnHand->SetSelectable(false);
    if (wMeChair < HORNPOOL_CHAIRS)
        ShowHand(wMeChair);
    return true;
}
