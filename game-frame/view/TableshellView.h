// The abstract base of every game view: the per-chair state the frame feeds (user items,
// clock values) and the screen positions the game lays out, the banner, the match records
// and the bank replies. Registered as global module 11 (ITableshellView); the first view
// constructed is the process's (GetInstance). A view never calls its engine: it sends it
// window messages (SendEngineMessage, PostEngineMessage).
#pragma once

#include <windows.h>

#include "game-frame/dialogs/DlgInsureGame.h"
#include "game-frame/include/ClientKernel.h"
#include "game-frame/include/TableshellApi.h"
#include "game-frame/view/MatchRecords.h"
#include "platform-data/rosterly/LevelParser.h"
#include "platform-data/rosterly/UserItem.h"
#include "platform/framework/Collections.h"
#include "platform/framework/Wnd.h"
#include "shared/IUnknownEx.h"
#include "ui/images/PngImage.h"

class CDlgMatchAwards;

// {8B8011D9-2E83-419C-A590-2FE5CFB6DB58}
inline constexpr GUID IID_ITableshellView = {
    0x8B8011D9, 0x2E83, 0x419C, {0xA5, 0x90, 0x2F, 0xE5, 0xCF, 0xB6, 0xDB, 0x58}};

// Slot order is binary contract: do not reorder.
struct ITableshellView : public IUnknownEx
{
    virtual HWND GetGameViewHwnd() = 0;
    // False when the window exists already.
    virtual bool CreateGameViewWnd(CWnd* pParentWnd, UINT nWndID) = 0;
    // Kernel reset: the game's ResetGameView, then no clocks and no users.
    virtual void SwitchToReadyStatus() = 0;
    virtual WORD GetUserClock(WORD wChairID) = 0;
    // 0xFFFF sets every chair.
    virtual void SetUserClock(WORD wChairID, WORD wUserClock) = 0;
    virtual IClientUserItem* GetClientUserItem(WORD wChairID) = 0;
    virtual void SetClientUserItem(WORD wChairID, IClientUserItem* pIClientUserItem) = 0;

protected:
    ~ITableshellView() = default;
};

// What the bank replies left for the in-game bank dialog.
struct tagInsureGameState
{
    bool bEnableSave = false;
    bool bEnableGet = false;
    WORD wRevenueTake = 0;     // per mille
    WORD wRevenueTransfer = 0;
    LONGLONG lUserScore = 0;   // in hand
    LONGLONG lUserInsure = 0;  // in the bank
};

class TABLESHELL_API CTableshellView : public CWnd, public ITableshellView
{
public:
    static constexpr WORD kMaxViewChair = 100;
    static constexpr int kAvatarSize = 32;
    static constexpr int kMessageColumn = 500; // width of the banner's column
    static constexpr UINT_PTR kTimerTableMessage = 30;
    static constexpr UINT kTableMessagePeriod = 20; // ms
    static constexpr WORD kTableMessageTicks = 160;
    // Type bit of a system message that goes to the banner.
    static constexpr WORD kTableMessageType = 0x0010;

    CTableshellView();
    ~CTableshellView() override;
    CTableshellView(const CTableshellView&) = delete;
    CTableshellView& operator=(const CTableshellView&) = delete;

    static CTableshellView* GetInstance() { return m_pTableshellView; }

    // ITableshellView
    void Release() override { delete this; }
    void* QueryInterface(REFGUID Guid, DWORD dwQueryVer) override;
    HWND GetGameViewHwnd() override { return m_hWnd; }
    bool CreateGameViewWnd(CWnd* pParentWnd, UINT nWndID) override;
    void SwitchToReadyStatus() override;
    WORD GetUserClock(WORD wChairID) override;
    void SetUserClock(WORD wChairID, WORD wUserClock) override;
    IClientUserItem* GetClientUserItem(WORD wChairID) override;
    void SetClientUserItem(WORD wChairID, IClientUserItem* pIClientUserItem) override;

    // The view's own operations, after those of CWnd.
    virtual void ResetGameView() = 0;
    virtual void RectifyControl(int nWidth, int nHeight) = 0;
    // Zero edges everywhere mean the whole client area.
    virtual void InvalidGameView(int nXPos, int nYPos, int nWidth, int nHeight) = 0;
    // A system message's text; the banner takes only type bit 0x0010.
    virtual void AddGameTableMessage(LPCWSTR pszMessage, WORD wLength, WORD wType);
    // A bank reply (server main 5); false for a record the frame table refuses.
    virtual bool OnEventInsureMessage(WORD wSubCmdID, const void* pData, WORD wDataSize);

    // To the engine's window; 0 when there is none.
    LRESULT SendEngineMessage(UINT uMessage, WPARAM wParam, LPARAM lParam);
    LRESULT PostEngineMessage(UINT uMessage, WPARAM wParam, LPARAM lParam);
    LPCWSTR GetLevelDescribe(IClientUserItem* pIClientUserItem);

    void SetInsureOption(bool bEnableSave, bool bEnableGet);
    const tagInsureGameState& GetInsureState() const { return m_InsureState; }
    // The rooms of this frame allow no bank in play; games that do override them.
    virtual void ShowInsureSave(IClientKernel* pIClientKernel, CPoint point);
    virtual void ShowInsureGet(IClientKernel* pIClientKernel, CPoint point);

    // Frame commands 100/403, 404, 420 and 405. A null wait or rank tip removes it.
    void SetMatchInfo(const CMD_GR_Match_Info* pMatchInfo);
    void SetMatchWaitTip(const CMD_GR_Match_Wait_Tip* pMatchWaitTip);
    void SetRankTip(const CMD_GR_Rank_Tip* pRankTip);
    void SetMatchResult(const CMD_GR_MatchResult* pMatchResult);
    const CMD_GR_Match_Info* GetMatchInfo() const { return m_pMatchInfo; }
    const CMD_GR_Match_Wait_Tip* GetMatchWaitTip() const { return m_pMatchWaitTip; }
    const CMD_GR_Rank_Tip* GetRankTip() const { return m_pRankTip; }
    const CMD_GR_MatchResult* GetMatchResult() const { return m_pMatchResult; }

    // The user whose avatar box holds the point strictly inside; null when none does.
    IClientUserItem* SearchAvatarUser(CPoint point);

    // Positions per view chair, filled by the game's RectifyControl.
    CPoint m_ptClock[kMaxViewChair];
    CPoint m_ptReady[kMaxViewChair];
    CPoint m_ptAvatar[kMaxViewChair];
    CPoint m_ptNickName[kMaxViewChair];

    // The frame service sets it on a match-wait command and clears it once the own user sits.
    BYTE m_bWaitDistribute;

    // For tests and the frame: the banner now shown.
    const CString& GetTableMessage() const { return m_strTableMessage; }
    INT_PTR GetTableMessageCount() const { return m_TableMessageQueue.GetCount(); }
    const CRect& GetTableMessageRect() const { return m_rcTableMessage; }

protected:
    // What one tick of the banner's countdown did.
    enum class BannerStep
    {
        Moving, // the box moved
        Next,   // the countdown ran out and the next queued text shows
        Ended,  // the countdown ran out on the last text: the banner is idle
    };
    // The banner of the concrete views: the text shows at once and queues behind the one
    // running; "系统配桌" also shows the waiting picture.
    void QueueTableMessage(LPCWSTR pszMessage, WORD wLength, WORD wType);
    // One tick: the countdown moves the box inside the column; at 0 the queue moves on.
    BannerStep StepTableMessage();

    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnRButtonUp(UINT nFlags, CPoint point) override;

    WORD m_wUserClock[kMaxViewChair];
    IClientUserItem* m_pClientUserItem[kMaxViewChair];
    IGameLevelParser* m_pIGameLevelParser;

    // Banner.
    CString m_strTableMessage;
    CArray<CString> m_TableMessageQueue; // oldest first
    WORD m_wMessageCount;
    CRect m_rcTableMessage;
    int m_nMessageLeft;

    CMD_GR_Match_Info* m_pMatchInfo;
    CMD_GR_Match_Wait_Tip* m_pMatchWaitTip;
    CMD_GR_Rank_Tip* m_pRankTip;
    CMD_GR_MatchResult* m_pMatchResult;

    tagInsureGameState m_InsureState;
    // The bank replies' amounts and the permissions reach the bank dialog too.
    CDlgInsureGame m_DlgInsureGame;
    // Made on the first match result, shown for each.
    CDlgMatchAwards* m_pDlgMatchAwards;
    CPngImageEx m_ImageUserFace;

    static CTableshellView* m_pTableshellView;
};
