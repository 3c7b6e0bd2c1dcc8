// The game's messages and scenes, each through the game's message table: a handler sees
// only a record of its row's size, and answers false (the client closes) for a chair the
// table does not have. Part of BankerBullEngine.cpp.

template <WORD N>
auto CBankerBullEngine<N>::Entries() -> const tagEntry (&)[kEntryCount]
{
    using E = CBankerBullEngine<N>;
    static const tagEntry kEntries[kEntryCount] = {
        {MDM_GF_GAME, SUB_S_BANKER_BULL_STAKE_OPEN, &E::OnSubStakeOpen},
        {MDM_GF_GAME, SUB_S_BANKER_BULL_ADD_STAKE, &E::OnSubAddStake},
        {MDM_GF_GAME, SUB_S_BANKER_BULL_PLAYER_LEFT, &E::OnSubPlayerLeft},
        {MDM_GF_GAME, SUB_S_BANKER_BULL_DEAL, &E::OnSubDeal},
        {MDM_GF_GAME, SUB_S_BANKER_BULL_GAME_END, &E::OnSubGameEnd},
        {MDM_GF_GAME, SUB_S_BANKER_BULL_OPEN_CARD, &E::OnSubOpenCard},
        {MDM_GF_GAME, SUB_S_BANKER_BULL_CALL_TURN, &E::OnSubCallTurn},
        // The administrator replies and the ignored subs; a sub without a row in the
        // game's table is refused before it gets here.
        {MDM_GF_GAME, WIRE_ANY_SUB, &E::OnSubOther},
        {MDM_GAME_SCENE, BANKER_BULL_STATUS_FREE, &E::OnSceneFreeMessage},
        {MDM_GAME_SCENE, BANKER_BULL_STATUS_CALL, &E::OnSceneCallMessage},
        {MDM_GAME_SCENE, BANKER_BULL_STATUS_STAKE, &E::OnSceneStakeMessage},
        {MDM_GAME_SCENE, BANKER_BULL_STATUS_OPEN, &E::OnSceneOpenMessage},
    };
    return kEntries;
}

template <WORD N>
bool CBankerBullEngine<N>::OnEventGameMessage(WORD wSubCmdID, VOID* pData, WORD wDataSize)
{
    return m_Dispatch.OnGameMessage(*this, wSubCmdID, pData, wDataSize);
}

template <WORD N>
bool CBankerBullEngine<N>::OnEventSceneMessage(BYTE cbGameStatus, bool bLookonUser, VOID* pData, WORD wDataSize)
{
    // The frame's looker-on flag is the one the scene was sent for.
    m_bSceneLookon = bLookonUser;
    return m_Dispatch.OnSceneMessage(*this, cbGameStatus, pData, wDataSize);
}

// ---------------------------------------------------------------------------------------
// Game messages.

template <WORD N>
bool CBankerBullEngine<N>::OnSubCallTurn(const CWireMessage& message)
{
    const auto turn = message.Head<tagBankerBullCallTurn>();
    if (turn.wCallUser >= N)
        return RefuseChair(message);
    OnCallTurn(turn.wCallUser, turn.cbFirstCall != 0);
    return true;
}

template <WORD N>
bool CBankerBullEngine<N>::OnSubStakeOpen(const CWireMessage& message)
{
    const auto open = message.Head<tagBankerBullStakeOpen>();
    if (open.wBankerUser >= N)
        return RefuseChair(message);
    OnStakeOpen(open.lMaxStake, open.wBankerUser);
    return true;
}

template <WORD N>
bool CBankerBullEngine<N>::OnSubAddStake(const CWireMessage& message)
{
    const auto add = message.Head<tagBankerBullAddStake>();
    if (add.wChairID >= N)
        return RefuseChair(message);
    OnStakeAdded(add.wChairID, add.lStake);
    return true;
}

template <WORD N>
bool CBankerBullEngine<N>::OnSubPlayerLeft(const CWireMessage& message)
{
    const auto left = message.Head<tagBankerBullPlayerLeft>();
    if (left.wChairID >= N)
        return RefuseChair(message);
    OnPlayerLeft(left.wChairID);
    return true;
}

namespace banker_bull_detail
{
// The deal's head: the hands of the N chairs (a game's record may carry more after them).
template <WORD N>
struct tagDealHands
{
    BYTE cbHandCard[N][BANKER_BULL_HAND_CARDS];
};
} // namespace banker_bull_detail

template <WORD N>
bool CBankerBullEngine<N>::OnSubDeal(const CWireMessage& message)
{
    const auto deal = message.Head<banker_bull_detail::tagDealHands<N>>();
    OnDeal(deal.cbHandCard);
    return true;
}

template <WORD N>
bool CBankerBullEngine<N>::OnSubGameEnd(const CWireMessage& message)
{
    const auto end = message.Head<tagBankerBullGameEnd<N>>();
    OnGameEnd(end.lGameScore);
    return true;
}

template <WORD N>
bool CBankerBullEngine<N>::OnSubOpenCard(const CWireMessage& message)
{
    const auto open = message.Head<tagBankerBullOpenCard>();
    if (open.wChairID >= N)
        return RefuseChair(message);
    OnHandOpened(open.wChairID, open.cbBullFlag);
    return true;
}

template <WORD N>
bool CBankerBullEngine<N>::OnSubOther(const CWireMessage& message)
{
    const WORD wSubCmdID = message.SubCmd();
    for (BYTE i = 0; i < m_Game.cbIgnoredCount; ++i)
        if (m_Game.pIgnoredSubs[i] == wSubCmdID)
            return true;
    const tagBankerBullReply* pReply = nullptr;
    for (BYTE i = 0; i < m_Game.cbReplyCount; ++i)
        if (m_Game.pReplies[i].wSubCmdID == wSubCmdID)
            pReply = &m_Game.pReplies[i];
    if (pReply == nullptr)
        return false;
    // Without a control window the reply is accepted and dropped.
    CClientControlWnd* pControlWnd = ControlWnd();
    if (pControlWnd == nullptr)
        return true;
    switch (pReply->Op)
    {
    case BankerBullReplyOp::Result22:
    {
        const auto record = message.Head<tagControlRecord22>();
        pControlWnd->OnControlResult(&record);
        break;
    }
    case BankerBullReplyOp::ResultNone:
        pControlWnd->OnControlResult(nullptr);
        break;
    case BankerBullReplyOp::StockInfo24:
    {
        const auto record = message.Head<tagControlRecord24>();
        pControlWnd->OnStockInfo(&record);
        break;
    }
    case BankerBullReplyOp::UserList73:
    {
        const auto record = message.Head<tagControlRecord73>();
        pControlWnd->OnUserControlList(&record);
        break;
    }
    case BankerBullReplyOp::StockValue4:
    {
        const auto record = message.Head<tagControlRecord4>();
        pControlWnd->OnStockValue(&record);
        break;
    }
    case BankerBullReplyOp::UserUpdate73:
    {
        const auto record = message.Head<tagControlRecord73>();
        pControlWnd->OnUserControlUpdate(&record);
        break;
    }
    case BankerBullReplyOp::UserInfo74:
    {
        const auto record = message.Head<tagControlRecord74>();
        pControlWnd->OnUserInfoResult(&record);
        break;
    }
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// Scenes.

template <WORD N>
bool CBankerBullEngine<N>::OnSceneFreeMessage(const CWireMessage& message)
{
    OnSceneFree(message.Head<tagBankerBullSceneFree<N>>());
    return true;
}

template <WORD N>
bool CBankerBullEngine<N>::OnSceneCallMessage(const CWireMessage& message)
{
    const auto scene = message.Head<tagBankerBullSceneCall<N>>();
    if (scene.wCallUser >= N)
        return RefuseChair(message);
    OnSceneCall(scene);
    return true;
}

template <WORD N>
bool CBankerBullEngine<N>::OnSceneStakeMessage(const CWireMessage& message)
{
    const auto scene = message.Head<tagBankerBullSceneStake<N>>();
    if (scene.wBankerUser >= N && scene.wBankerUser != BANKER_BULL_NO_BANKER)
        return RefuseChair(message);
    OnSceneStake(scene);
    return true;
}

template <WORD N>
bool CBankerBullEngine<N>::OnSceneOpenMessage(const CWireMessage& message)
{
    const auto scene = message.Head<tagBankerBullSceneOpen<N>>();
    if (scene.wBankerUser >= N && scene.wBankerUser != BANKER_BULL_NO_BANKER)
        return RefuseChair(message);
    OnSceneOpen(scene);
    return true;
}
