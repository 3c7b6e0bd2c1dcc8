// The table view of the banker-calling bull games (Hornduel: two view chairs, Hornquad:
// four). It keeps what the engine shows (banker, stakes, bull values, marks, waits), the
// deal queue and its flight, the ten game buttons, the card rows of every chair, the
// control module and the administrator button. Each game's view places the points in its
// RectifyControl, draws the table in its DrawGameView and supplies its card rows; the
// view answers with window messages to the engine window (kMsg...).
#pragma once

#include <windows.h>

#include <vector>

#include "game-frame/skeleton/ClientControlModule.h"
#include "game-frame/view/TableshellViewGDI.h"
#include "games/bull/common/BankerBullCardControl.h"
#include "games/bull/common/BullScoreHistory.h"
#include "platform/framework/CommonCtrls.h"
#include "platform/framework/Controls.h"
#include "ui/images/BitImage.h"
#include "ui/images/DFontEx.h"
#include "ui/images/PngImage.h"
#include "ui/skin/SkinButton.h"

// The resources both games' programs carry under the same ids and names.
namespace BankerBullRes
{
// Bitmaps.
constexpr UINT kBitmapTable = 174;    // DrawViewImage mode 1
constexpr UINT kBitmapGround = 175;   // DrawViewImage mode 0
constexpr UINT kBitmapStakeBox = 190; // three frames side by side, magenta keyed
constexpr UINT kBitmapStart = 176;
constexpr UINT kBitmapOpen = 182;
constexpr UINT kBitmapPass = 183;
constexpr UINT kBitmapBull = 184;
constexpr UINT kBitmapCall = 185;
constexpr UINT kBitmapStake = 186;
constexpr UINT kBitmapArrange = 198;
constexpr UINT kBitmapVoice = 201;
// The hand over a selectable card row.
constexpr UINT kCursorHand = 151;

// Pictures by name.
inline constexpr LPCWSTR kPngNumber = L"NUMBER";
inline constexpr LPCWSTR kPngCallBanker = L"CALLBANKER";
inline constexpr LPCWSTR kPngTimeBack = L"TIME_BACK";
inline constexpr LPCWSTR kPngTimeNumber = L"TIME_NUMBER"; // ten digit cells
inline constexpr LPCWSTR kPngBankerFlag = L"BANKER_FLAG";
inline constexpr LPCWSTR kPngWaitBet = L"WAIT_BET";
inline constexpr LPCWSTR kPngWaitOpen = L"WAIT_OPEN";
inline constexpr LPCWSTR kPngAutoOpen = L"AUTO_OPEN";
inline constexpr LPCWSTR kPngHistory = L"HISTORY_SCORE";

// Sounds (WAVE resources played by name).
inline constexpr LPCWSTR kSoundWarn = L"GAME_WARN";
inline constexpr LPCWSTR kSoundStart = L"GAME_START";
inline constexpr LPCWSTR kSoundAddScore = L"ADD_SCORE";
inline constexpr LPCWSTR kSoundSendCard = L"SEND_CARD";
inline constexpr LPCWSTR kSoundOpenCard = L"OPEN_CARD";
inline constexpr LPCWSTR kSoundGameEnd = L"GAME_END";
inline constexpr LPCWSTR kSoundGameWin = L"GAME_WIN";
inline constexpr LPCWSTR kSoundGameLost = L"GAME_LOST";
inline constexpr LPCWSTR kSoundOxOx = L"GAME_OXOX";
inline constexpr LPCWSTR kSoundClickCard = L"CLICK_CARD";

// Child windows and commands of the view.
constexpr UINT kIdStart = 100;
constexpr UINT kIdOpen = 111;
constexpr UINT kIdCmdUndoSplit = 112; // no button
constexpr UINT kIdBull = 113;
constexpr UINT kIdStake3 = 114; // M/2
constexpr UINT kIdStake2 = 115; // M/3
constexpr UINT kIdStake1 = 116; // M/4
constexpr UINT kIdStake4 = 117; // M/1
constexpr UINT kIdCmdNothing = 118; // no button
constexpr UINT kIdPass = 119;
constexpr UINT kIdCall = 120;
constexpr UINT kIdCmdRedraw = 122; // no control
constexpr UINT kIdVoice = 123;
constexpr UINT kIdAdmin = 124;
constexpr UINT kIdArrange = 130;

// The program's module, which holds every resource above.
inline HINSTANCE Instance()
{
    return ::GetModuleHandleW(nullptr);
}
} // namespace BankerBullRes

class CBankerBullView : public CTableshellViewGDI
{
public:
    static constexpr WORD kMaxChairs = 4;
    static constexpr WORD kNoChair = 0xFFFF;
    static constexpr BYTE kNone = 255; // a byte value of none
    static constexpr int kStakeButtons = 4;

    // To the engine window.
    static constexpr UINT kMsgArrange = WM_USER + 99;
    static constexpr UINT kMsgStart = WM_USER + 100;
    static constexpr UINT kMsgOpen = WM_USER + 101;
    static constexpr UINT kMsgBull = WM_USER + 102;
    static constexpr UINT kMsgDealDone = WM_USER + 104;
    static constexpr UINT kMsgSelection = CBankerBullCardControl::kMsgSelection; // WM_USER + 107
    static constexpr UINT kMsgUndoSplit = WM_USER + 109;
    static constexpr UINT kMsgStake = WM_USER + 110;   // wParam 4, 3, 2, 1; lParam 1-4
    static constexpr UINT kMsgNothing = WM_USER + 111;
    static constexpr UINT kMsgCall = WM_USER + 112;    // wParam 1 call, 0 pass
    static constexpr UINT kMsgVoice = WM_USER + 209;

    // Timers.
    static constexpr UINT_PTR kTimerDeal = 98;
    static constexpr UINT_PTR kTimerAutoOpen = 101;
    static constexpr UINT_PTR kTimerRedraw = 102;
    static constexpr UINT_PTR kTimerStake = 103;
    static constexpr UINT kDealPeriod = 50;       // ms
    static constexpr UINT kAutoOpenPeriod = 4000; // ms, once
    static constexpr UINT kRedrawPeriod = 1000;   // ms
    static constexpr UINT kStakePeriod = 50;      // ms
    // A flight covers this many pixels a step along its longer axis.
    static constexpr int kDealStepPixels = 80;

    // Bull values.
    static constexpr BYTE kValueNoBull = 0;
    static constexpr BYTE kValueBullBull = 10;
    // Stake-box frames of bitmap 190.
    enum StakeFrame : int
    {
        kFrameGreen = 0,
        kFrameRed = 1,
        kFrameGrey = 2,
    };

    // What differs between the games.
    struct Setup
    {
        WORD wChairs;                         // 2 or 4
        LPCWSTR pszControlModule;             // bare file name of the control module
        CClientControlModule::ReleaseMode ReleaseMode;
        UINT uArrangeMessage;                 // button 130's message (kMsgArrange or kMsgUndoSplit)
        bool bShapedButtons;                  // the shaped flag of every button picture
        COLORREF crStakeText;                 // the stake buttons' text colour
        UINT uUpperCardsId;                   // first id of the upper rows (one per chair, or shared)
        UINT uLowerCardsId;
        bool bSharedCardIds;                  // every chair's row takes the same id
    };

    explicit CBankerBullView(const Setup& setup);
    ~CBankerBullView() override;

    WORD GetChairCount() const { return m_Setup.wChairs; }

    // What the engine sets (each redraws). View chairs above the last are ignored.
    void ShowBanker(WORD wViewChair); // kNoChair clears
    void ShowCallWait(BYTE cbViewChair); // kNone clears
    void ShowBetWait(bool bShow);
    void ShowAutoOpen(bool bShow);    // set: timer 101 clears it again
    void RevealAllValues(bool bReveal);
    void ShowBullValue(WORD wViewChair, BYTE cbValue); // kNone none
    void ShowOpenMark(WORD wViewChair, bool bShow);
    void ShowStakeBox(WORD wViewChair, bool bShow);
    // A chair above the last clears every stake. Animated: shown at the next tick of
    // timer 103 (a game may fly it there instead).
    virtual void ShowStake(WORD wViewChair, LONGLONG lStake, bool bAnimated);
    void ShowHistory(WORD wViewChair, const tagBullScoreRecord* pRecord);
    void MarkLateJoin(bool bLateJoin);
    void SetOpenWait(bool bWait);
    bool IsOpenWait() const { return m_bOpenWait; }
    // The four stake buttons' captions (117, 114, 115, 116 in that order).
    void SetStakeCaptions(const LONGLONG lStakes[kStakeButtons]);
    // Operation 1 of the control window: true for the statuses 0 and 100.
    void NotifyControlStatus(BYTE cbGameStatus);

    // One card flies to the chair's upper row; the first queued starts the flight.
    void QueueDealCard(WORD wViewChair, BYTE cbCard);
    // Every queued card at once into its row and kMsgDealDone (nothing when empty).
    void FinishDeal();

    CBankerBullCardControl& UpperCards(WORD wViewChair);
    CBankerBullCardControl& LowerCards(WORD wViewChair);

    // The control module and its window (null without the module).
    CClientControlModule& GetControlModule() { return m_ControlModule; }
    CClientControlWnd* GetClientControlWnd() { return m_ControlModule.GetControlWnd(); }
    // Button 124, hidden until the engine shows it.
    CButton& GetAdminButton() { return m_btAdmin; }

    // What the view shows, for the engine and the tests.
    WORD GetBanker() const { return m_wBanker; }
    BYTE GetCallWait() const { return m_cbCallWait; }
    bool IsBetWait() const { return m_bBetWait; }
    bool IsAutoOpen() const { return m_bAutoOpen; }
    bool IsAllRevealed() const { return m_bRevealAll; }
    BYTE GetBullValue(WORD wViewChair) const;
    bool IsOpenMark(WORD wViewChair) const;
    bool IsStakeBoxShown(WORD wViewChair) const;
    LONGLONG GetStake(WORD wViewChair) const;
    const tagBullScoreRecord* GetHistory(WORD wViewChair) const;
    bool IsLateJoin() const { return m_bLateJoin; }
    bool IsHistoryShown() const { return m_bShowHistory; }
    int GetDealQueueCount() const { return static_cast<int>(m_DealQueue.size()); }
    CPoint GetDealPoint() const { return m_ptDealNow; }
    CPoint GetDealOrigin() const { return m_ptDealOrigin; }
    CPoint GetDealTarget(WORD wViewChair) const;
    WORD GetDealStep() const { return m_wDealStep; }
    WORD GetDealSteps() const { return m_wDealSteps; }
    CPoint GetBankerPoint(WORD wViewChair) const;
    CPoint GetStakeBoxPoint(WORD wViewChair) const;
    CPoint GetBullValuePoint(WORD wViewChair) const;

    // An amount as the view writes it ("%I64d").
    static CString FormatAmount(LONGLONG lAmount);

    // The game buttons.
    CSkinButton m_btStart;
    CSkinButton m_btOpen;
    CSkinButton m_btBull;
    CSkinButton m_btArrange;
    CSkinButton m_btStake[kStakeButtons]; // 117, 114, 115, 116
    CSkinButton m_btCall;
    CSkinButton m_btPass;
    CSkinButton m_btVoice;

    // CTableshellView
    void ResetGameView() override;

protected:
    struct DealItem
    {
        WORD wViewChair;
        BYTE cbCard;
    };

    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnDestroy() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnTimer(UINT_PTR nIDEvent) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The game's card rows of a chair; every chair below the count needs both before the
    // view is created.
    void BindCards(WORD wViewChair, CBankerBullCardControl* pUpper, CBankerBullCardControl* pLower);
    // Each game's pictures beyond the shared ones.
    virtual void LoadGameImages() {}
    // Button 124's click: toggles the control window.
    virtual void OnAdminButton();
    // One tick of timer 103: every pending stake shows and the timer stops.
    virtual void OnStakeTimer();

    // Layout helpers for the game's RectifyControl.
    void StartRedrawTimer();
    static void PlaceButton(CWnd& button, int x, int y);
    // The deal targets: the top-left corner of every chair's upper row, as laid out now.
    void UpdateDealTargets();
    bool IsStakeTimerRunning() const { return m_bStakeTimer; }
    void StartStakeTimer();
    void StopStakeTimer();

    // Drawing helpers both games use.
    // TIME_BACK centred on the point, the value's digits from TIME_NUMBER centred over it.
    void DrawClock(CDC* pDC, CPoint ptCentre, WORD wValue);
    // The amount centred in the box, eight black copies one pixel around, the text on top.
    void DrawOutlinedAmount(CDC* pDC, LONGLONG lAmount, const CRect& rcText, COLORREF crText = RGB(250, 250, 250));
    void DrawOutlinedText(CDC* pDC, LPCWSTR pszText, const CRect& rcText, COLORREF crText);
    // Frame nFrame of bitmap 190 with its top-left corner at the point.
    void DrawStakeBox(CDC* pDC, CPoint pt, int nFrame);
    int StakeBoxWidth() const;
    // A picture centred horizontally on x with its top at y.
    static void DrawCentred(CDC* pDC, CPngImage& image, int x, int yTop);
    // The flying card while the deal queue is not empty.
    void DrawFlyingCard(CDC* pDC);
    // The history panel at its top-left corner, rows of name, last and total.
    void DrawHistoryPanel(CDC* pDC, CPoint ptPanel);

    Setup m_Setup;
    CBankerBullCardControl* m_pUpperCards[kMaxChairs] = {};
    CBankerBullCardControl* m_pLowerCards[kMaxChairs] = {};

    // View state.
    WORD m_wBanker;
    LONGLONG m_lStake[kMaxChairs];
    LONGLONG m_lPendingStake[kMaxChairs];
    bool m_bPendingStake[kMaxChairs];
    BYTE m_cbStakeBox[kMaxChairs];
    BYTE m_cbBullValue[kMaxChairs];
    BYTE m_cbOpenMark[kMaxChairs];
    BYTE m_cbCallWait;
    bool m_bLateJoin;
    bool m_bBetWait;
    bool m_bOpenWait;
    bool m_bAutoOpen;
    bool m_bRevealAll;
    const tagBullScoreRecord* m_pHistory[kMaxChairs];
    bool m_bShowHistory;
    bool m_bStakeTimer;

    // The deal.
    std::vector<DealItem> m_DealQueue;
    CPoint m_ptDealNow;
    WORD m_wDealStep;
    WORD m_wDealSteps;
    CPoint m_ptDealOrigin;
    CPoint m_ptDealTarget[kMaxChairs];

    // Per-chair points, set by the game's RectifyControl.
    CPoint m_ptBanker[kMaxChairs];
    CPoint m_ptStakeBox[kMaxChairs];
    CPoint m_ptBullValue[kMaxChairs];

    CButton m_btAdmin;
    CClientControlModule m_ControlModule;
    CToolTipCtrl m_ToolTip;

    // The shared pictures.
    CBitImage m_ImageGround;
    CBitImage m_ImageTable;
    CBitImage m_ImageStakeBox;
    CPngImage m_ImageNumber;
    CPngImage m_ImageCallBanker;
    CPngImage m_ImageTimeBack;
    CPngImage m_ImageTimeNumber;
    CPngImage m_ImageBankerFlag;
    CPngImage m_ImageWaitBet;
    CPngImage m_ImageWaitOpen;
    CPngImage m_ImageAutoOpen;
    CPngImage m_ImageHistory;
    CDFontEx m_FontBold; // 宋体 12 bold: amounts and stake buttons

private:
    void LoadImages();
    void StartFlight();
    void StepFlight();
    void StopDeal();
    static void AppendCard(CBankerBullCardControl& cards, BYTE cbCard);
    bool ValidChair(WORD wViewChair) const { return wViewChair < m_Setup.wChairs; }
};
