// The engine the banker-calling bull games share (Hornduel: two chairs, Hornquad: four):
// the game's side of the table over N chairs. It takes the game's messages and scenes
// through the game's message table, keeps the round (banker, stakes, hands, open flags,
// score history), relays the player's decisions (call, stake, open, ready), drives the
// view and relays the control window's requests and the server's replies to it.
//
// A game derives from CBankerBullEngine<N>, owns its logic and view (a CBankerBullView),
// passes its settings (tagBankerBullGame) and the view to the constructor, and supplies the
// three card hooks. Where a game plays a step differently from the settings' reach, it
// overrides the step (every step is virtual).
#pragma once

#include <windows.h>

#include "game-frame/app/TableshellEngine.h"
#include "game-frame/skeleton/ControlRequestRelay.h"
#include "game-frame/skeleton/GameMessageDispatch.h"
#include "game-frame/skeleton/TableGameSkeleton.h"
#include "games/bull/common/BankerBullMath.h"
#include "games/bull/common/BullScoreHistory.h"
#include "shared/games/BankerBullRecords.h"

class CBankerBullView;
class CClientControlWnd;

// The engine window's own messages beyond the view's (CBankerBullView::kMsg...).
constexpr UINT WM_BANKER_BULL_PAIR_VALUE = WM_USER + 105; // the own lower pair's value shown
constexpr UINT WM_BANKER_BULL_NO_BULL = WM_USER + 106;    // "no bull" into the message output
constexpr UINT WM_BANKER_BULL_SPLIT = WM_USER + 108;      // the own hand split into the two rows

// Which operation of the control window (ClientControlWnd.h) a server reply goes to.
enum class BankerBullReplyOp : BYTE
{
    Result22,     // 2, the 22-byte record
    ResultNone,   // 2 with null, whatever the size
    StockInfo24,  // 3
    UserList73,   // 5
    StockValue4,  // 6
    UserUpdate73, // 7
    UserInfo74,   // 8
};

struct tagBankerBullReply
{
    WORD wSubCmdID;
    BankerBullReplyOp Op;
};

// A control window request (WM_USER+1000..1004) and the game command it becomes; its size
// is the game table's exact server-bound row.
struct tagBankerBullRequest
{
    UINT uMessage;
    WORD wSubCmdID;
    ControlRequestForm Form;
};

// When a scene shows the administrator button.
enum class BankerBullAdminButton : BYTE
{
    EverySceneWithWindow, // every scene, for the right and only with a control window
    FreeSceneOnRight,     // the free scene only, on the right alone
};

// What a game sets. The arrays are the game's static tables.
struct tagBankerBullGame
{
    const tagTableGameInfo* pInfo;   // registration row
    const CWireMessageTable* pTable; // the game's message table
    WORD wOwnViewChair;              // the lower place the own hand sits at
    UINT nClockSeconds;              // clocks 200 and 202
    UINT nStartSeconds;              // clock 201
    UINT nStakeElapse;               // timer 1, ms
    UINT nOpenElapse;                // timer 2, ms
    bool bDealAnimation;   // cards fly one by one and the view reports the end (else all at once)
    bool bSplitOnSelection; // a selection that forms a bull splits the hand at once
    bool bArrangeUndoes;   // the re-arrange message (WM_USER+99) undoes the split
    bool bPassSound;       // "GAME_PASS" on a call turn that is not the first
    bool bShowOwnStake;    // the own stake shows when chosen (else when the server's 101 comes)
    bool bBetWaitBankerOnly; // "WAIT_BET" only on the banker's own screen
    bool bOxoxOthersOnly;  // "GAME_OXOX" for a revealed chair's bull-bull only (else any chair's)
    BankerBullAdminButton AdminButton;
    const tagBankerBullReply* pReplies;
    BYTE cbReplyCount;
    const tagBankerBullRequest* pRequests;
    BYTE cbRequestCount;
    const WORD* pIgnoredSubs; // accepted whatever the size, nothing done (107, ...)
    BYTE cbIgnoredCount;
};

template <WORD N>
class CBankerBullEngine : public CTableshellEngine
{
public:
    static constexpr WORD kChairs = N;
    static constexpr WORD kClockPlay = 200;  // stakes, the other's call turn, opening
    static constexpr WORD kClockStart = 201; // not ready in time: the client closes
    static constexpr WORD kClockCall = 202;  // the own call turn: "pass" at zero
    static constexpr UINT kWarnSeconds = 5;
    static constexpr UINT_PTR kTimerStake = 1;
    static constexpr UINT_PTR kTimerOpen = 2;
    static constexpr UINT_PTR kTimerRedraw = 3;
    static constexpr UINT kRedrawElapse = 1000;
    static constexpr BYTE kSpecialHandType = 102; // and above: opened at once, never split
    static constexpr BYTE kNoValue = 255;         // no bull value shown
    static constexpr BYTE kNoChairMark = 255;     // ShowCallWait: none
    static constexpr size_t kNameChars = 32;

    CBankerBullEngine(const tagBankerBullGame& game, CBankerBullView& view);
    ~CBankerBullEngine() override;

    bool OnInitClientEngine() override;
    bool OnResetClientEngine() override;
    bool OnEventGameClockKill(WORD) override { return true; }
    bool OnEventGameClockInfo(WORD wChairID, UINT nElapse, WORD wClockID) override;
    bool OnEventLookonMode(VOID*, WORD) override { return true; }
    bool OnEventGameMessage(WORD wSubCmdID, VOID* pData, WORD wDataSize) override;
    bool OnEventSceneMessage(BYTE cbGameStatus, bool bLookonUser, VOID* pData, WORD wDataSize) override;
    void OnEventUserEnter(IClientUserItem* pIClientUserItem, bool bLookonUser) override;
    void OnEventUserLeave(IClientUserItem* pIClientUserItem, bool bLookonUser) override;
    void OnEventUserStatus(IClientUserItem*, bool) override {}

    // Operations no code of the game calls.
    void PlayClickSound();
    void InsertMessageText(LPCWSTR pszText);

    const CBullScoreHistory<N>& ScoreHistory() const { return m_ScoreHistory; }

protected:
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnTimer(UINT_PTR nIDEvent) override;

    // ---- The game's card hooks (its logic; point values are CBullRules').
    // Reorders the hand as three plus two when it has a bull; false (unchanged) without.
    virtual bool ArrangeHand(BYTE* cbCards, BYTE cbCount) const = 0;
    // The own hand's type when the deal is done (kSpecialHandType and above open at once).
    // cbHand is the engine's stored own hand; a game may rearrange it.
    virtual BYTE DealtHandType(BYTE cbHand[BANKER_BULL_HAND_CARDS]) = 0;
    // An opened hand with a bull as it is revealed: arranged in place as three plus two
    // (unless special) and its type, the value shown.
    virtual BYTE OpenedHandType(BYTE cbHand[BANKER_BULL_HAND_CARDS]) = 0;

    // ---- The steps, each the handler of a message, a view request, a clock or a timer.
    virtual void OnCallTurn(WORD wCallUser, bool bFirstCall);
    virtual void OnCallAnswer(bool bCall);
    virtual void OnStakeOpen(LONGLONG lMaxStake, WORD wBankerUser);
    virtual void OnStakeChoice(UINT nChoice); // 1..4 (CBankerBullView::kMsgStake's wParam)
    virtual void OnStakeAdded(WORD wChairID, LONGLONG lStake);
    virtual void OnPlayerLeft(WORD wChairID);
    virtual void OnDeal(const BYTE (&cbHandCard)[N][BANKER_BULL_HAND_CARDS]);
    virtual void OnDealFinished();
    // bBull: the selection forms a bull; bThreeRaised: the three raised cards make the ten.
    virtual void OnSelection(bool bBull, bool bThreeRaised);
    virtual void OnAutoArrange();
    virtual void OnSplit();
    virtual void OnPairValue();
    virtual void OnBullDeclare();
    virtual void OnOpen();
    virtual void OnHandOpened(WORD wChairID, BYTE cbBullFlag);
    virtual void OnUndoSplit();
    virtual void OnGameEnd(const LONGLONG (&lGameScore)[N]);
    virtual void OnStart();
    virtual void OnSceneFree(const tagBankerBullSceneFree<N>& scene);
    virtual void OnSceneCall(const tagBankerBullSceneCall<N>& scene);
    virtual void OnSceneStake(const tagBankerBullSceneStake<N>& scene);
    virtual void OnSceneOpen(const tagBankerBullSceneOpen<N>& scene);

    // ---- Helpers the steps share.
    CBankerBullView& View() { return m_View; }
    const tagBankerBullGame& Game() const { return m_Game; }
    WORD OwnViewChair() const { return m_Game.wOwnViewChair; }
    WORD ViewChair(WORD wChairID) const; // 0xFFFF for a chair the table does not have
    void RefreshViewChairs();
    void CopyNickNames();
    void PlaySound(LPCWSTR pszName);
    bool IsOwnChair(WORD wChairID);
    bool OwnChairPlays();
    // The own turn to call, stake or open is still to be answered (never for a looker-on).
    bool IsOwnCallPending();
    bool IsOwnStakePending();
    bool IsOwnOpenPending();
    void ShowStakeButtons(bool bShow);
    void HideCallButtons();
    void HideOpenButtons(); // bull, open and re-arrange
    void ShowOwnValueOfLowerPair();
    void ShowNoBull(WORD wViewChair); // all cards down, value 0
    void RevealOpenedHand(WORD wChairID, bool bSplit);
    void LoadHistory(const LONGLONG (&lLastScore)[N], const LONGLONG (&lTotalScore)[N]);
    void ShowAdminButton();
    void SendCall(bool bCall);
    void SendOpen(BYTE cbBullFlag);
    void ClearRound(); // the round's state, as a reset
    // The start step's clearing of the table, without the clock and the ready message.
    void ClearTable();
    // The automatic arrangement of the own hand: true when it has a bull (then raised and
    // checked as a selection), else bull value 0 shown.
    bool ArrangeOwnHand();
    // The window's own visible style (the view itself may be hidden).
    static bool IsShown(const CWnd& wnd);
    CClientControlWnd* ControlWnd();
    // A chair the table does not have, from the server: logged and refused (the client closes).
    static bool RefuseChair(const CWireMessage& message);

    // ---- The round's state.
    LONGLONG m_lMaxStake;
    LONGLONG m_lTableStake[N];
    BYTE m_cbLateJoin;
    WORD m_wBankerUser;
    BYTE m_cbPlayStatus[N];
    WCHAR m_szNickName[N][kNameChars];
    BYTE m_cbHandCard[N][BANKER_BULL_HAND_CARDS];
    BYTE m_cbOpenFlag[N];
    WORD m_wViewChairID[N];
    BYTE m_cbSplit;          // the own hand split by a selection (bSplitOnSelection)
    CBullScoreHistory<N> m_ScoreHistory;
    // Each answer goes at most once a stage.
    bool m_bCallSent;   // this call turn's answer went out
    bool m_bStakeSent;  // this round's stake went out
    bool m_bOpenSent;   // this round's open went out
    bool m_bSceneLookon; // the last scene came to a looker-on

private:
    static constexpr size_t kEntryCount = 12;
    using tagEntry = typename CGameMessageDispatch<CBankerBullEngine>::tagEntry;
    static const tagEntry (&Entries())[kEntryCount];

    bool OnSubStakeOpen(const CWireMessage& message);
    bool OnSubAddStake(const CWireMessage& message);
    bool OnSubPlayerLeft(const CWireMessage& message);
    bool OnSubDeal(const CWireMessage& message);
    bool OnSubGameEnd(const CWireMessage& message);
    bool OnSubOpenCard(const CWireMessage& message);
    bool OnSubCallTurn(const CWireMessage& message);
    bool OnSubOther(const CWireMessage& message); // replies and ignored subs
    bool OnSceneFreeMessage(const CWireMessage& message);
    bool OnSceneCallMessage(const CWireMessage& message);
    bool OnSceneStakeMessage(const CWireMessage& message);
    bool OnSceneOpenMessage(const CWireMessage& message);
    LRESULT OnControlRequest(UINT message, WPARAM wParam);
    const tagBankerBullRequest* FindRequest(UINT message) const;

    const tagBankerBullGame m_Game;
    CBankerBullView& m_View;
    CGameMessageDispatch<CBankerBullEngine> m_Dispatch;
};

extern template class CBankerBullEngine<2>;
extern template class CBankerBullEngine<4>;
