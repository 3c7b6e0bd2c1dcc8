// The game's steps: calling the banker, stakes, deal and opening, the end and the start,
// and the scenes that restore each stage. Part of BankerBullEngine.cpp.

// ---------------------------------------------------------------------------------------
// Calling the banker.

template <WORD N>
void CBankerBullEngine<N>::OnCallTurn(WORD wCallUser, bool bFirstCall)
{
    SetGameStatus(BANKER_BULL_STATUS_CALL);
    const bool bLookon = IsLookonMode();
    if (bFirstCall)
    {
        RefreshViewChairs();
        for (WORD i = 0; i < N; ++i)
            if (GetTableUserItem(i) != nullptr && m_cbLateJoin == 0)
                m_cbPlayStatus[i] = 1;
        CopyNickNames();
        // The round has begun: the start clock must not close the client in its middle,
        // and the start button would clear the table under it.
        KillGameClock(kClockStart);
        if (m_View.m_btStart.GetSafeHwnd() != nullptr)
            m_View.m_btStart.ShowWindow(SW_HIDE);
        m_bStakeSent = false;
        m_bOpenSent = false;
        if (bLookon)
            ClearTable();
    }
    else if (m_Game.bPassSound)
    {
        PlaySound(L"GAME_PASS");
    }
    if (IsShown(m_View.m_btPass))
    {
        KillGameClock(kClockCall);
        HideCallButtons();
    }
    const bool bOwnTurn = IsOwnChair(wCallUser);
    if (bOwnTurn && !bLookon && OwnChairPlays())
    {
        m_bCallSent = false;
        m_View.m_btCall.ShowWindow(SW_SHOW);
        m_View.m_btPass.ShowWindow(SW_SHOW);
    }
    m_View.ShowCallWait(BYTE(ViewChair(wCallUser)));
    if (bOwnTurn)
    {
        SetGameClock(wCallUser, kClockCall, m_Game.nClockSeconds);
    }
    else
    {
        SetGameClock(wCallUser, kClockPlay, m_Game.nClockSeconds);
        SetTimer(kTimerRedraw, kRedrawElapse, nullptr);
    }
}

template <WORD N>
void CBankerBullEngine<N>::OnCallAnswer(bool bCall)
{
    // One answer a turn, from a player whose turn it is.
    if (!IsOwnCallPending())
        return;
    KillGameClock(kClockCall);
    HideCallButtons();
    SendCall(bCall);
}

// ---------------------------------------------------------------------------------------
// Stakes.

template <WORD N>
void CBankerBullEngine<N>::OnStakeOpen(LONGLONG lMaxStake, WORD wBankerUser)
{
    SetGameStatus(BANKER_BULL_STATUS_STAKE);
    if (IsShown(m_View.m_btPass))
    {
        KillGameClock(kClockCall);
        HideCallButtons();
    }
    m_lMaxStake = lMaxStake;
    m_wBankerUser = wBankerUser;
    m_bStakeSent = false;
    m_cbSplit = 0;
    m_View.ShowStake(N, 0, false);
    m_View.ShowCallWait(kNoChairMark);
    if (!IsLookonMode() && m_lMaxStake > 0)
    {
        ShowStakeButtons(true);
        SetTimer(kTimerStake, m_Game.nStakeElapse, nullptr);
    }
    m_View.ShowBanker(ViewChair(wBankerUser));
    if (!m_Game.bBetWaitBankerOnly || IsOwnChair(wBankerUser))
        m_View.ShowBetWait(true);
    SetGameClock(GetMeChairID(), kClockPlay, m_Game.nClockSeconds);
    SetTimer(kTimerRedraw, kRedrawElapse, nullptr);
    PlaySound(L"GAME_START");
}

template <WORD N>
void CBankerBullEngine<N>::OnStakeChoice(UINT nChoice)
{
    KillTimer(kTimerStake);
    // One stake a round, from a player offered one.
    if (!IsOwnStakePending())
    {
        ShowStakeButtons(false);
        return;
    }
    const WORD wMeChair = GetMeChairID();
    const LONGLONG lStake = BankerBullStakeOfChoice(m_lMaxStake, nChoice);
    ShowStakeButtons(false);
    m_lTableStake[wMeChair] = lStake;
    if (m_Game.bShowOwnStake)
        m_View.ShowStake(OwnViewChair(), lStake, true);
    PlaySound(L"ADD_SCORE");
    m_bStakeSent = true;
    tagBankerBullStakeRequest request{};
    request.lStake = lStake;
    SendSocketData(SUB_C_BANKER_BULL_STAKE, &request, sizeof(request));
}

template <WORD N>
void CBankerBullEngine<N>::OnStakeAdded(WORD wChairID, LONGLONG lStake)
{
    const bool bOwn = IsOwnChair(wChairID) && !IsLookonMode();
    // The server staked for the player before the player chose: nothing goes out for it.
    const bool bServerStaked = bOwn && !m_bStakeSent;
    if (bServerStaked)
    {
        KillTimer(kTimerStake);
        ShowStakeButtons(false);
        m_bStakeSent = true;
    }
    m_lTableStake[wChairID] = lStake;
    const WORD wViewChair = ViewChair(wChairID);
    if (m_Game.bShowOwnStake)
    {
        // The own chosen stake showed when it was chosen.
        if (bOwn && !bServerStaked)
            return;
        m_View.ShowStake(wViewChair, lStake, true);
        if (bOwn)
            return;
    }
    else
    {
        m_View.ShowStake(wViewChair, lStake, false);
        m_View.ShowStake(wViewChair, lStake, true);
        if (bOwn)
            return;
    }
    if (m_cbPlayStatus[wChairID] != 0)
        PlaySound(L"ADD_SCORE");
}

template <WORD N>
void CBankerBullEngine<N>::OnPlayerLeft(WORD wChairID)
{
    m_cbPlayStatus[wChairID] = 0;
    std::memset(m_szNickName[wChairID], 0, sizeof(m_szNickName[wChairID]));
    m_szNickName[wChairID][0] = L'#';
    WORD wPlaying = 0;
    for (WORD i = 0; i < N; ++i)
        wPlaying += m_cbPlayStatus[i] != 0 ? 1 : 0;
    if (wPlaying == 1)
        m_View.ShowBanker(BANKER_BULL_NO_BANKER);
}

// ---------------------------------------------------------------------------------------
// Deal and opening.

template <WORD N>
void CBankerBullEngine<N>::OnDeal(const BYTE (&cbHandCard)[N][BANKER_BULL_HAND_CARDS])
{
    SetGameStatus(BANKER_BULL_STATUS_OPEN);
    KillGameClock(kClockPlay);
    KillTimer(kTimerRedraw);
    m_View.ShowBetWait(false);
    std::memcpy(m_cbHandCard, cbHandCard, sizeof(m_cbHandCard));
    m_bOpenSent = false;
    const bool bLookon = IsLookonMode();
    if ((IsAllowLookon() || !bLookon) && m_cbLateJoin == 0)
        m_View.UpperCards(OwnViewChair()).ShowFaces(true);
    if (m_Game.bDealAnimation)
    {
        // One card at a time, the banker first, round the table.
        const WORD wFirst = m_wBankerUser < N ? m_wBankerUser : 0;
        for (BYTE cbCard = 0; cbCard < BANKER_BULL_HAND_CARDS; ++cbCard)
            for (WORD j = wFirst; j < wFirst + N; ++j)
            {
                const WORD wChair = WORD(j % N);
                const WORD wViewChair = ViewChair(wChair);
                if (m_cbPlayStatus[wChair] != 0 && m_cbHandCard[wChair][cbCard] != 0 && wViewChair < N)
                    m_View.QueueDealCard(wViewChair, m_cbHandCard[wChair][cbCard]);
            }
        return;
    }
    for (WORD i = 0; i < N; ++i)
    {
        const WORD wViewChair = ViewChair(i);
        if (m_cbPlayStatus[i] != 0 && wViewChair < N)
            m_View.UpperCards(wViewChair).LoadCards(m_cbHandCard[i], BANKER_BULL_HAND_CARDS);
    }
    m_View.InvalidGameView(0, 0, 0, 0);
    OnDealFinished();
}

template <WORD N>
void CBankerBullEngine<N>::OnDealFinished()
{
    // A deal that ends after the round did starts nothing.
    if (GetGameStatus() != BANKER_BULL_STATUS_OPEN)
        return;
    const bool bLookon = IsLookonMode();
    CBankerBullCardControl& ownCards = m_View.UpperCards(OwnViewChair());
    if (!bLookon)
        ownCards.EnableSelect(true);
    SetGameClock(GetMeChairID(), kClockPlay, m_Game.nClockSeconds);
    SetTimer(kTimerRedraw, kRedrawElapse, nullptr);
    m_View.SetOpenWait(true);
    if (bLookon || !IsOwnOpenPending())
        return;
    const WORD wMeChair = GetMeChairID();
    const BYTE cbType = DealtHandType(m_cbHandCard[wMeChair]);
    if (cbType >= kSpecialHandType)
    {
        // A special hand opens itself.
        m_View.ShowAutoOpen(true);
        ownCards.SetAllRaised(false);
        SendOpen(1);
        m_View.ShowOpenMark(OwnViewChair(), true);
        ownCards.EnableSelect(false);
        m_View.ShowBullValue(OwnViewChair(), cbType);
        m_cbOpenFlag[wMeChair] = 1;
        return;
    }
    m_View.m_btBull.EnableWindow(FALSE);
    if (m_cbLateJoin == 0)
    {
        m_View.m_btOpen.ShowWindow(SW_SHOW);
        m_View.m_btArrange.ShowWindow(SW_SHOW);
    }
    SetTimer(kTimerOpen, m_Game.nOpenElapse, nullptr);
}

template <WORD N>
void CBankerBullEngine<N>::OnSelection(bool bBull, bool bThreeRaised)
{
    const WORD wOwn = OwnViewChair();
    m_View.m_btBull.EnableWindow(bBull ? TRUE : FALSE);
    if (!bBull)
    {
        m_cbSplit = 0;
        const BYTE cbShown = m_View.GetBullValue(wOwn);
        if (cbShown != kNoValue && cbShown != 0)
            m_View.ShowBullValue(wOwn, kNoValue);
        return;
    }
    CBankerBullCardControl& upper = m_View.UpperCards(wOwn);
    // The value cards: those left down when three are raised, else the two raised.
    BYTE cbPair[BANKER_BULL_HAND_CARDS] = {};
    BYTE cbThree[BANKER_BULL_HAND_CARDS] = {};
    const BYTE cbPairCount = upper.CollectCards(cbPair, bThreeRaised ? 0 : 1);
    const BYTE cbThreeCount = upper.CollectCards(cbThree, bThreeRaised ? 1 : 0);
    if (cbPairCount != 2)
        return;
    m_View.ShowBullValue(wOwn, CBullRules::PairValue(cbPair[0], cbPair[1]));
    // Only a whole hand splits: the lower row of a hand split already keeps its two.
    if (m_Game.bSplitOnSelection && cbThreeCount == 3)
    {
        m_cbSplit = 1;
        m_View.LowerCards(wOwn).LoadCards(cbPair, 2);
        upper.LoadCards(cbThree, cbThreeCount);
        upper.EnableSelect(false);
    }
}

template <WORD N>
bool CBankerBullEngine<N>::ArrangeOwnHand()
{
    const WORD wMeChair = GetMeChairID();
    if (wMeChair >= N)
        return false;
    BYTE cbHand[BANKER_BULL_HAND_CARDS];
    std::memcpy(cbHand, m_cbHandCard[wMeChair], sizeof(cbHand));
    if (!ArrangeHand(cbHand, BANKER_BULL_HAND_CARDS))
    {
        m_View.ShowBullValue(OwnViewChair(), 0);
        return false;
    }
    CBankerBullCardControl& upper = m_View.UpperCards(OwnViewChair());
    upper.SetAllRaised(false);
    upper.RaiseCards(cbHand, 3);
    OnSelection(true, true);
    return true;
}

template <WORD N>
void CBankerBullEngine<N>::OnAutoArrange()
{
    if (IsOwnOpenPending())
        ArrangeOwnHand();
}

template <WORD N>
void CBankerBullEngine<N>::OnSplit()
{
    // A hand the selection split already stays as it is.
    if (m_cbSplit != 0)
        return;
    const WORD wOwn = OwnViewChair();
    if (m_View.m_btArrange.GetSafeHwnd() != nullptr)
        m_View.m_btArrange.ShowWindow(SW_HIDE);
    CBankerBullCardControl& upper = m_View.UpperCards(wOwn);
    BYTE cbRaised[BANKER_BULL_HAND_CARDS] = {};
    BYTE cbDown[BANKER_BULL_HAND_CARDS] = {};
    const BYTE cbRaisedCount = upper.CollectCards(cbRaised, 1);
    const BYTE cbDownCount = upper.CollectCards(cbDown, 0);
    if (cbRaisedCount == 2)
    {
        m_View.LowerCards(wOwn).LoadCards(cbRaised, cbRaisedCount);
        upper.LoadCards(cbDown, cbDownCount);
    }
    else
    {
        upper.LoadCards(cbRaised, cbRaisedCount);
        m_View.LowerCards(wOwn).LoadCards(cbDown, cbDownCount);
    }
}

template <WORD N>
void CBankerBullEngine<N>::OnPairValue()
{
    ShowOwnValueOfLowerPair();
}

template <WORD N>
void CBankerBullEngine<N>::OnBullDeclare()
{
    if (!IsOwnOpenPending())
        return;
    CBankerBullCardControl& upper = m_View.UpperCards(OwnViewChair());
    upper.MarkDeclared(true);
    upper.EnableSelect(false);
    OnSplit();
    OnPairValue();
    m_View.m_btBull.EnableWindow(FALSE);
    OnOpen();
}

template <WORD N>
void CBankerBullEngine<N>::OnOpen()
{
    KillTimer(kTimerOpen);
    // One open a round, and only from a chair that plays it.
    if (!IsOwnOpenPending())
    {
        HideOpenButtons();
        return;
    }
    const WORD wOwn = OwnViewChair();
    CBankerBullCardControl& upper = m_View.UpperCards(wOwn);
    // A hand with a bull is always declared: the client finds the bull itself. A hand
    // declared (or split by its selection) already is split already.
    if (!upper.IsDeclared() && (m_cbSplit != 0 || ArrangeOwnHand()))
    {
        upper.MarkDeclared(true);
        upper.EnableSelect(false);
        OnSplit();
        m_View.m_btBull.EnableWindow(FALSE);
    }
    HideOpenButtons();
    const BYTE cbBullFlag = upper.IsDeclared() ? 1 : 0;
    SendOpen(cbBullFlag);
    if (cbBullFlag == 0)
        ShowNoBull(wOwn);
    m_View.ShowOpenMark(wOwn, true);
    upper.EnableSelect(false);
    m_cbOpenFlag[GetMeChairID()] = cbBullFlag;
    PlaySound(L"OPEN_CARD");
}

template <WORD N>
void CBankerBullEngine<N>::OnHandOpened(WORD wChairID, BYTE cbBullFlag)
{
    const bool bOwnPending = IsOwnChair(wChairID) && IsOwnOpenPending();
    m_cbOpenFlag[wChairID] = cbBullFlag;
    m_View.ShowOpenMark(ViewChair(wChairID), true);
    if (!IsOwnChair(wChairID) || IsLookonMode())
    {
        PlaySound(L"OPEN_CARD");
        return;
    }
    if (!bOwnPending)
        return;
    // The server opened the own hand (a time-out on its side): nothing goes out for it.
    m_bOpenSent = true;
    KillTimer(kTimerOpen);
    HideOpenButtons();
    const WORD wOwn = OwnViewChair();
    CBankerBullCardControl& upper = m_View.UpperCards(wOwn);
    if (cbBullFlag != 0)
    {
        if (!upper.IsDeclared())
        {
            if (m_cbSplit == 0)
                ArrangeOwnHand();
            upper.MarkDeclared(true);
            OnSplit();
        }
    }
    else
    {
        ShowNoBull(wOwn);
    }
    upper.EnableSelect(false);
}

template <WORD N>
void CBankerBullEngine<N>::OnUndoSplit()
{
    if (!IsOwnOpenPending())
        return;
    const WORD wOwn = OwnViewChair();
    CBankerBullCardControl& upper = m_View.UpperCards(wOwn);
    if (!upper.IsDeclared() && m_cbSplit == 0)
        return;
    m_View.LowerCards(wOwn).LoadCards(nullptr, 0);
    upper.LoadCards(m_cbHandCard[GetMeChairID()], BANKER_BULL_HAND_CARDS);
    upper.EnableSelect(true);
    upper.MarkDeclared(false);
    m_cbSplit = 0;
    m_View.ShowBullValue(wOwn, kNoValue);
}

// ---------------------------------------------------------------------------------------
// End and start.

template <WORD N>
void CBankerBullEngine<N>::OnGameEnd(const LONGLONG (&lGameScore)[N])
{
    SetGameStatus(BANKER_BULL_STATUS_FREE);
    // A deal still flying lands at once; its end starts nothing now.
    m_View.FinishDeal();
    KillGameClock(kClockPlay);
    KillGameClock(kClockCall);
    KillTimer(kTimerStake);
    KillTimer(kTimerOpen);
    KillTimer(kTimerRedraw);
    for (WORD v = 0; v < N; ++v)
        m_View.ShowOpenMark(v, false);
    m_View.ShowBetWait(false);
    ShowStakeButtons(false);
    HideOpenButtons();
    HideCallButtons();
    m_View.ShowCallWait(kNoChairMark);
    m_View.SetOpenWait(false);
    m_View.ShowAutoOpen(false);
    m_View.MarkLateJoin(false);
    m_cbLateJoin = 0;

    const bool bLookon = IsLookonMode();
    const WORD wMeChair = GetMeChairID();
    if (bLookon)
        PlaySound(L"GAME_END");
    else
        PlaySound(wMeChair < N && lGameScore[wMeChair] > 0 ? L"GAME_WIN" : L"GAME_LOST");

    for (WORD i = 0; i < N; ++i)
    {
        const WORD wViewChair = ViewChair(i);
        if (wViewChair >= N)
            continue;
        if (GetTableUserItem(i) != nullptr && m_cbPlayStatus[i] != 0)
        {
            m_View.ShowStakeBox(wViewChair, true);
            m_View.ShowStake(wViewChair, lGameScore[i], false);
        }
    }
    for (WORD i = 0; i < N; ++i)
    {
        m_ScoreHistory.AddGame(i, lGameScore[i]);
        const WORD wViewChair = ViewChair(i);
        if (wViewChair < N)
            m_View.ShowHistory(wViewChair, m_ScoreHistory.GetRecord(i));
    }

    bool bBullBull = false;
    for (WORD i = 0; i < N; ++i)
    {
        const bool bRevealed = bLookon || !IsOwnChair(i);
        const bool bOpenedBull = m_cbHandCard[i][0] != 0 && m_cbOpenFlag[i] == 1;
        if (bOpenedBull && (bRevealed || !m_Game.bOxoxOthersOnly))
        {
            BYTE cbHand[BANKER_BULL_HAND_CARDS];
            std::memcpy(cbHand, m_cbHandCard[i], sizeof(cbHand));
            bBullBull = bBullBull || OpenedHandType(cbHand) >= 10;
        }
        const WORD wViewChair = ViewChair(i);
        if (!bRevealed || wViewChair >= N)
            continue;
        m_View.UpperCards(wViewChair).ShowFaces(true);
        if (bOpenedBull)
            RevealOpenedHand(i, true);
        else if (m_cbHandCard[i][0] != 0)
            ShowNoBull(wViewChair);
    }
    m_View.RevealAllValues(true);

    if (m_pIStringMessage != nullptr)
    {
        m_pIStringMessage->InsertNormalString(L"\n本局结束,成绩统计");
        for (WORD i = 0; i < N; ++i)
        {
            if (lGameScore[i] == 0)
                continue;
            WCHAR szLine[kNameChars + 40] = L"\n";
            FormatBankerBullScoreLine(szLine + 1, ARRAYSIZE(szLine) - 1, m_szNickName[i], lGameScore[i]);
            m_pIStringMessage->InsertNormalString(szLine);
        }
    }
    if (bBullBull)
        PlaySound(L"GAME_OXOX");

    if (!bLookon)
    {
        m_View.m_btStart.ShowWindow(SW_SHOW);
        SetGameClock(wMeChair, kClockStart, m_Game.nStartSeconds);
    }
    m_wBankerUser = BANKER_BULL_NO_BANKER;
    std::memset(m_szNickName, 0, sizeof(m_szNickName));
    std::memset(m_cbPlayStatus, 0, sizeof(m_cbPlayStatus));
}

template <WORD N>
void CBankerBullEngine<N>::ClearTable()
{
    m_View.RevealAllValues(false);
    m_View.ShowBanker(BANKER_BULL_NO_BANKER);
    if (m_View.m_btStart.GetSafeHwnd() != nullptr)
        m_View.m_btStart.ShowWindow(SW_HIDE);
    m_View.ShowStake(N, 0, false);
    m_View.MarkLateJoin(false);
    m_View.ShowAutoOpen(false);
    for (WORD v = 0; v < N; ++v)
    {
        m_View.ShowStakeBox(v, false);
        m_View.ShowOpenMark(v, false);
        CBankerBullCardControl& upper = m_View.UpperCards(v);
        upper.MarkDeclared(false);
        m_View.ShowBullValue(v, kNoValue);
        upper.LoadCards(nullptr, 0);
        if (v != OwnViewChair())
            upper.ShowFaces(false);
        m_View.LowerCards(v).LoadCards(nullptr, 0);
    }
    m_lMaxStake = 0;
    m_cbLateJoin = 0;
    std::memset(m_lTableStake, 0, sizeof(m_lTableStake));
    std::memset(m_cbOpenFlag, BANKER_BULL_NOT_OPENED, sizeof(m_cbOpenFlag));
    std::memset(m_cbHandCard, 0, sizeof(m_cbHandCard));
    m_cbSplit = 0;
    m_bStakeSent = false;
    m_bOpenSent = false;
}

template <WORD N>
void CBankerBullEngine<N>::OnStart()
{
    // Only while the start button is up: a stray request mid-round clears nothing, and a
    // looker-on never gets ready.
    if (IsLookonMode() || !IsShown(m_View.m_btStart))
        return;
    KillGameClock(kClockStart);
    ClearTable();
    SendUserReady(nullptr, 0);
}

// ---------------------------------------------------------------------------------------
// Scenes.

template <WORD N>
void CBankerBullEngine<N>::OnSceneFree(const tagBankerBullSceneFree<N>& scene)
{
    SetGameStatus(BANKER_BULL_STATUS_FREE);
    ShowAdminButton();
    if (!m_bSceneLookon)
    {
        // A player who is ready already is not asked again.
        IClientUserItem* pMe = GetMeUserItem();
        if (pMe == nullptr || pMe->GetUserStatus() != US_READY)
        {
            SetGameClock(GetMeChairID(), kClockStart, m_Game.nStartSeconds);
            m_View.m_btStart.ShowWindow(SW_SHOW);
            m_View.m_btStart.SetFocus();
        }
    }
    LoadHistory(scene.lLastScore, scene.lTotalScore);
}

template <WORD N>
void CBankerBullEngine<N>::OnSceneCall(const tagBankerBullSceneCall<N>& scene)
{
    SetGameStatus(BANKER_BULL_STATUS_CALL);
    if (m_Game.AdminButton == BankerBullAdminButton::EverySceneWithWindow)
        ShowAdminButton();
    LoadHistory(scene.lLastScore, scene.lTotalScore);
    std::memcpy(m_cbPlayStatus, scene.cbPlayStatus, sizeof(m_cbPlayStatus));
    m_cbLateJoin = scene.cbLateJoin;
    m_View.MarkLateJoin(m_cbLateJoin != 0);
    RefreshViewChairs();
    CopyNickNames();
    const bool bOwnTurn = IsOwnChair(scene.wCallUser);
    if (bOwnTurn && !m_bSceneLookon && OwnChairPlays())
    {
        m_bCallSent = false;
        m_View.m_btCall.ShowWindow(SW_SHOW);
        m_View.m_btPass.ShowWindow(SW_SHOW);
    }
    m_View.ShowCallWait(BYTE(ViewChair(scene.wCallUser)));
    if (bOwnTurn)
    {
        SetGameClock(scene.wCallUser, kClockCall, m_Game.nClockSeconds);
    }
    else
    {
        SetGameClock(scene.wCallUser, kClockPlay, m_Game.nClockSeconds);
        SetTimer(kTimerRedraw, kRedrawElapse, nullptr);
    }
    m_View.InvalidGameView(0, 0, 0, 0);
}

template <WORD N>
void CBankerBullEngine<N>::OnSceneStake(const tagBankerBullSceneStake<N>& scene)
{
    SetGameStatus(BANKER_BULL_STATUS_STAKE);
    if (m_Game.AdminButton == BankerBullAdminButton::EverySceneWithWindow)
        ShowAdminButton();
    LoadHistory(scene.lLastScore, scene.lTotalScore);
    m_lMaxStake = scene.lMaxStake;
    m_wBankerUser = scene.wBankerUser;
    std::memcpy(m_lTableStake, scene.lTableStake, sizeof(m_lTableStake));
    std::memcpy(m_cbPlayStatus, scene.cbPlayStatus, sizeof(m_cbPlayStatus));
    m_cbLateJoin = scene.cbLateJoin;
    m_View.MarkLateJoin(m_cbLateJoin != 0);
    RefreshViewChairs();
    for (WORD i = 0; i < N; ++i)
        if (m_lTableStake[i] > 0 && ViewChair(i) < N)
            m_View.ShowStake(ViewChair(i), m_lTableStake[i], false);
    CopyNickNames();
    const WORD wMeChair = GetMeChairID();
    m_bStakeSent = wMeChair < N && m_lTableStake[wMeChair] != 0;
    if (!m_bSceneLookon && IsOwnStakePending())
    {
        ShowStakeButtons(true);
        SetTimer(kTimerStake, m_Game.nStakeElapse, nullptr);
    }
    m_View.ShowBanker(ViewChair(m_wBankerUser));
    if (!m_Game.bBetWaitBankerOnly || IsOwnChair(m_wBankerUser))
        m_View.ShowBetWait(true);
    SetGameClock(wMeChair, kClockPlay, m_Game.nClockSeconds);
    SetTimer(kTimerRedraw, kRedrawElapse, nullptr);
    m_View.InvalidGameView(0, 0, 0, 0);
}

template <WORD N>
void CBankerBullEngine<N>::OnSceneOpen(const tagBankerBullSceneOpen<N>& scene)
{
    SetGameStatus(BANKER_BULL_STATUS_OPEN);
    if (m_Game.AdminButton == BankerBullAdminButton::EverySceneWithWindow)
        ShowAdminButton();
    LoadHistory(scene.lLastScore, scene.lTotalScore);
    m_lMaxStake = scene.lMaxStake;
    m_wBankerUser = scene.wBankerUser;
    std::memcpy(m_lTableStake, scene.lTableStake, sizeof(m_lTableStake));
    std::memcpy(m_cbPlayStatus, scene.cbPlayStatus, sizeof(m_cbPlayStatus));
    std::memcpy(m_cbOpenFlag, scene.cbOpenFlag, sizeof(m_cbOpenFlag));
    m_cbLateJoin = scene.cbLateJoin;
    m_View.MarkLateJoin(m_cbLateJoin != 0);
    m_bStakeSent = true;
    RefreshViewChairs();
    CopyNickNames();
    for (WORD i = 0; i < N; ++i)
    {
        if (GetTableUserItem(i) != nullptr)
            std::memcpy(m_cbHandCard[i], scene.cbHandCard[i], BANKER_BULL_HAND_CARDS);
        if (m_lTableStake[i] > 0 && ViewChair(i) < N)
            m_View.ShowStake(ViewChair(i), m_lTableStake[i], false);
    }
    m_View.ShowBanker(ViewChair(m_wBankerUser));
    for (WORD i = 0; i < N; ++i)
    {
        const WORD wViewChair = ViewChair(i);
        if (m_cbPlayStatus[i] == 0 || wViewChair >= N)
            continue;
        m_View.UpperCards(wViewChair).LoadCards(m_cbHandCard[i], BANKER_BULL_HAND_CARDS);
        if (m_cbOpenFlag[i] != BANKER_BULL_NOT_OPENED)
            m_View.ShowOpenMark(wViewChair, true);
    }
    const bool bLookon = m_bSceneLookon;
    CBankerBullCardControl& ownCards = m_View.UpperCards(OwnViewChair());
    if (!bLookon)
        ownCards.EnableSelect(true);
    if (IsAllowLookon() || !bLookon)
        ownCards.ShowFaces(true);
    SetGameClock(GetMeChairID(), kClockPlay, m_Game.nClockSeconds);
    SetTimer(kTimerRedraw, kRedrawElapse, nullptr);
    m_View.SetOpenWait(true);
    m_View.InvalidGameView(0, 0, 0, 0);
    if (bLookon)
        return;
    const WORD wMeChair = GetMeChairID();
    if (wMeChair >= N)
        return;
    if (m_cbOpenFlag[wMeChair] == BANKER_BULL_NOT_OPENED)
    {
        m_bOpenSent = false;
        OnDealFinished();
        return;
    }
    m_bOpenSent = true;
    ownCards.EnableSelect(false);
    if (m_cbOpenFlag[wMeChair] == 1)
        RevealOpenedHand(wMeChair, true);
    else
        m_View.ShowBullValue(OwnViewChair(), 0);
}
