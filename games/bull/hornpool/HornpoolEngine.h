// Hornpool's engine: the game's side of the table. It takes the game's messages and scenes
// through Hornpool's message table, keeps the round (chairs, amounts, hands, open flags),
// relays the player's few decisions (add the base score, open, get ready), drives the view
// and its deal animation, prints the round's result into the chat and relays the control
// window's requests and the server's replies to it.
#pragma once

#include <windows.h>

#include "game-frame/app/TableshellEngine.h"
#include "games/bull/hornpool/HornpoolLogic.h"
#include "games/bull/hornpool/HornpoolView.h"
#include "shared/games/HornpoolRecords.h"
#include "game-frame/skeleton/ClientControlWnd.h"
#include "game-frame/skeleton/GameMessageDispatch.h"

// The engine window's own messages beyond those of the view (CHornpoolView::kMsg...).
// Nothing in the program sends these four.
constexpr UINT WM_HORNPOOL_PAIR_POINTS = WM_USER + 105; // the own pair row's points as the type
constexpr UINT WM_HORNPOOL_NO_BULL = WM_USER + 106;     // "no bull" into the chat
constexpr UINT WM_HORNPOOL_CLICK_SOUND = WM_USER + 114;
constexpr UINT WM_HORNPOOL_DEAL_AGAIN = WM_USER + 115;  // the own hand dealt again
// The control window's requests, each relayed as one game command.
constexpr UINT WM_HORNPOOL_CONTROL_10 = WM_USER + 1002; // wParam points to 17 bytes
constexpr UINT WM_HORNPOOL_CONTROL_14 = WM_USER + 1003; // wParam points to 73 bytes
constexpr UINT WM_HORNPOOL_CONTROL_13 = WM_USER + 1004; // no record
constexpr UINT WM_HORNPOOL_CONTROL_12 = WM_USER + 1005; // wParam is the 4-byte record

class CHornpoolEngine : public CTableshellEngine
{
public:
    static constexpr WORD kClockPlay = 200;
    static constexpr WORD kClockStart = 201;
    static constexpr UINT kClockSeconds = 10;
    static constexpr UINT kWarnSeconds = 5;
    static constexpr UINT_PTR kTimerOpen = 2;
    static constexpr UINT kOpenElapse = 10000;
    static constexpr WORD kOwnViewChair = 3;
    static constexpr DWORD kDefaultSpace = 20;
    static constexpr DWORD kFallbackSpace = 18; // a profile value outside 10-25
    static constexpr int kVerticalSpace = 18;
    static constexpr int kShootHeight = 18;

    CHornpoolEngine();
    ~CHornpoolEngine() override;

    bool OnInitClientEngine() override;
    bool OnResetClientEngine() override;
    bool OnEventGameClockKill(WORD) override { return true; }
    bool OnEventGameClockInfo(WORD wChairID, UINT nElapse, WORD wClockID) override;
    bool OnEventLookonMode(VOID*, WORD) override { return true; }
    bool OnEventGameMessage(WORD wSubCmdID, VOID* pData, WORD wDataSize) override;
    bool OnEventSceneMessage(BYTE cbGameStatus, bool bLookonUser, VOID* pData, WORD wDataSize) override;
    void OnEventUserEnter(IClientUserItem*, bool) override {}
    void OnEventUserStatus(IClientUserItem*, bool) override {}

    bool AllowBackGroundSound(bool) override { return true; }
    // The game's option dialog (nothing calls it): sound, look-on and the card spacing,
    // which OK writes to the profile.
    virtual bool ShowGameOption();

    // The card spacing of the profile's "GameOption"/"CardSpace" with the game's rule.
    static DWORD CardSpaceFromProfile(UINT nValue);

protected:
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnTimer(UINT_PTR nIDEvent) override;

private:
    static const CGameMessageDispatch<CHornpoolEngine>& Dispatch();

    // Game messages (main 200) and scenes (by game status).
    bool OnSubStart(const CWireMessage& message);
    bool OnSubAddScore(const CWireMessage& message);
    bool OnSubPlayerLeft(const CWireMessage& message);
    bool OnSubSendCard(const CWireMessage& message);
    bool OnSubGameEnd(const CWireMessage& message);
    bool OnSubOpenCard(const CWireMessage& message);
    bool OnSubControlReply(const CWireMessage& message);
    bool OnSceneFree(const CWireMessage& message);
    bool OnSceneStarted(const CWireMessage& message);
    bool OnSceneDealt(const CWireMessage& message);
    // A chair index from the server that the table does not have.
    static bool RefuseChair(const CWireMessage& message);

    // The view's requests.
    void OnAutoPlay(bool bAutoPlay);
    void OnTip();
    void OnStart();
    void OnOpen();
    void OnDealDone();
    // bShotArePair: the shot cards are the pair (the card control's mode 0).
    void OnSelection(bool bValid, bool bShotArePair);
    void OnPairPoints();
    void OnNoBull();
    void OnDealAgain();
    // The control window's requests: 1 when relayed.
    LRESULT OnControlRequest(UINT message, WPARAM wParam);
    // The server's replies to the control window, dropped without one.
    CClientControlWnd* ControlWnd();

    // Steps shared by several paths.
    void ScenePrologue();
    void StartPlayingStage();
    // The start button's steps; a player (not a looker-on) also stops the start clock and
    // gets ready.
    void ResetTable(bool bPlayer);
    void ShowHand(WORD wChairID);
    void QueueDeal();
    BYTE PointsOf(const BYTE cbPair[2]) const;
    void RefreshViewChairs();
    WORD ViewChair(WORD wChairID) const;
    void CopyNickName(WORD wChairID);
    void PlaySound(LPCWSTR pszName);
    bool IsOwnChair(WORD wChairID);
    bool OwnChairPlays();
    bool IsOwnOpenPending();

    CHornpoolLogic m_GameLogic;
    CHornpoolView m_GameView;

    DWORD m_dwCardSpace;
    WORD m_wViewChairID[HORNPOOL_CHAIRS];
    bool m_bAutoPlay;
    LONGLONG m_lBaseScore;
    LONGLONG m_lAddScore[HORNPOOL_CHAIRS];
    WORD m_wStartChair;
    BYTE m_cbPlayStatus[HORNPOOL_CHAIRS];
    WCHAR m_szNickName[HORNPOOL_CHAIRS][32];
    BYTE m_cbHandCard[HORNPOOL_CHAIRS][HORNPOOL_HAND_CARDS + 1];
    BYTE m_cbOpenFlag[HORNPOOL_CHAIRS];
    bool m_bOpenSent;     // this round's open went out
    bool m_bSceneLookon;  // the last scene came to a looker-on
    // The end record's two arrays the client keeps without using them.
    LONGLONG m_lStoredA[HORNPOOL_CHAIRS];
    LONGLONG m_lStoredB[HORNPOOL_CHAIRS];
};
