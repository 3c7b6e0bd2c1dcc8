// Hornpool's table for six seats. Seats are view chairs: the own seat 3 at the bottom, 0 at
// the top, 1 and 2 on the right, 4 and 5 on the left. The engine drives the view with the
// calls below; the view answers with window messages to the engine window (kMsg...).
#pragma once

#include <windows.h>

#include "game-frame/skeleton/ClientControlModule.h"
#include "game-frame/view/TableshellViewGDI.h"
#include "games/bull/hornpool/HornpoolCardControl.h"
#include "games/bull/hornpool/HornpoolResultWnd.h"
#include "platform/framework/CommonCtrls.h"
#include "platform/framework/Controls.h"
#include "ui/images/BitImage.h"
#include "ui/images/DFontEx.h"
#include "ui/images/PngImage.h"
#include "ui/skin/SkinButton.h"

class CHornpoolView : public CTableshellViewGDI
{
public:
    static constexpr WORD kSeats = 6;
    static constexpr WORD kOwnSeat = 3;
    // Clears every seat's amount.
    static constexpr WORD kAllSeats = 0xFFFF;

    // To the engine window.
    static constexpr UINT kMsgAutoPlay = WM_USER + 98; // wParam 0 off, 1 on
    static constexpr UINT kMsgTip = WM_USER + 99;
    static constexpr UINT kMsgStart = WM_USER + 100;
    static constexpr UINT kMsgOpen = WM_USER + 101;
    static constexpr UINT kMsgDealDone = WM_USER + 104;
    static constexpr UINT kMsgSelection = CHornpoolCardControl::kMsgSelection; // WM_USER + 107

    enum TableState : int
    {
        kStateFree = 0,
        kStatePlaying = 1,
        kStateOpening = 2,
    };
    enum DrawnButton : int
    {
        kButtonStart = 0,
        kButtonTip = 1,
        kButtonOpen = 2,
        kDrawnButtons = 3,
    };
    enum ButtonState : BYTE
    {
        kButtonNormal = 0,
        kButtonPressed = 1,
        kButtonReleased = 2,
        kButtonDisabled = 4,
    };

    // Timers.
    static constexpr UINT_PTR kTimerDeal = 98;
    static constexpr UINT_PTR kTimerBlink = 102;
    static constexpr UINT_PTR kTimerWaiting = 103;
    static constexpr UINT kBlinkPeriod = 500;   // ms
    static constexpr UINT kWaitingPeriod = 500; // ms

    CHornpoolView();
    ~CHornpoolView() override;

    // What the engine sets. Seats above 5 are ignored.
    void SetSeatType(WORD wSeat, BYTE cbType); // kTypeNone clears
    void SetSeatOpened(WORD wSeat, bool bOpened);
    void ClearOpenedMarks();
    void SetSeatAmount(WORD wSeat, LONGLONG lAmount); // kAllSeats clears every amount
    // 0 with bWaiting starts the waiting marks; 1 stops them and clears every type.
    void SetTableState(int nState, bool bWaiting = false);
    void SetDealInterval(DWORD dwMilliseconds);
    // One card a tick into the seat's hand row; the first starts the ticks. At most a
    // round's 30 cards wait; more are dropped.
    void QueueDealCard(WORD wSeat, BYTE cbCard);
    // Places every queued card at once and sends kMsgDealDone (nothing when empty).
    void FlushDealQueue();
    void ShowDrawnButton(int nButton, bool bShow);
    void EnableDrawnButton(int nButton, bool bEnable);
    void SetOwnResult(LONGLONG lResult);
    void SetLookonMode(bool bLookon);

    // The seat's card rows (null above 5): the hand (first) and the pair (second).
    CHornpoolCardControl* GetHandRow(WORD wSeat);
    CHornpoolCardControl* GetPairRow(WORD wSeat);
    CHornpoolResultWnd& GetResultWnd() { return m_ResultWnd; }
    // The auto-play switches: 121 off (disabled at start), 122 on.
    CSkinButton& GetAutoOffButton() { return m_btAutoOff; }
    CSkinButton& GetAutoOnButton() { return m_btAutoOn; }
    // Button 123; hidden until the engine shows it.
    CButton& GetAdminButton() { return m_btAdmin; }
    // The control module and its window (null without the module); the engine hands the
    // administrator replies to the module's operations.
    CClientControlModule& GetControlModule() { return m_ControlModule; }
    CClientControlWnd* GetClientControlWnd() { return m_ControlModule.GetControlWnd(); }

    // What the view shows, for the engine and the tests.
    BYTE GetSeatType(WORD wSeat) const;
    bool IsSeatOpened(WORD wSeat) const;
    LONGLONG GetSeatAmount(WORD wSeat) const;
    int GetTableState() const { return m_nTableState; }
    bool IsWaiting() const { return m_bWaiting; }
    bool IsLookon() const { return m_bLookon; }
    LONGLONG GetOwnResult() const { return m_lOwnResult; }
    DWORD GetDealInterval() const { return m_dwDealInterval; }
    int GetDealQueueCount() const { return m_nDealCount; }
    bool IsDrawnButtonVisible(int nButton) const;
    BYTE GetDrawnButtonState(int nButton) const;
    CRect GetDrawnButtonRect(int nButton) const;
    CPoint GetSeatPoint(WORD wSeat) const;
    CPoint GetDealTarget(WORD wSeat) const;
    CPoint GetDealStart() const { return m_ptDealStart; }
    CPoint GetOwnResultPoint() const { return m_ptOwnResult; }
    bool GetBlink() const { return m_bBlink; }
    // A score as the seat plates show it: "," every three digits, "-" before a negative.
    static CString FormatScore(LONGLONG lScore);

    // CTableshellView
    void ResetGameView() override;
    void RectifyControl(int nWidth, int nHeight) override;
    void DrawGameView(CDC* pDC, int nWidth, int nHeight) override;
    bool RealizeWIN7() override { return true; }

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnDestroy() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

private:
    struct DealItem
    {
        WORD wSeat;
        BYTE cbCard;
    };
    struct DrawnButtonItem
    {
        CPngImage Image; // five cells
        CPoint ptCentre;
        CRect rcButton;
        BYTE cbState = kButtonNormal;
        bool bVisible = false;
    };
    static constexpr int kMaxDealQueue = kSeats * CBullCardControl::kMaxCards;

    // One queued card into its seat's hand row.
    void PlaceDealCard(const DealItem& item);
    void StopDeal();
    void DrawSeat(CDC* pDC, WORD wSeat);
    void DrawBottomText(CDC* pDC);
    void DrawOwnClock(CDC* pDC);
    void DrawOutlinedText(CDC* pDC, LPCWSTR pszText, const CRect& rcText);
    int DrawnButtonAt(CPoint point) const;
    void InvalidateButton(int nButton);
    void LoadImages();

    BYTE m_cbSeatType[kSeats];
    bool m_bSeatOpened[kSeats];
    LONGLONG m_lSeatAmount[kSeats];
    CPoint m_ptSeat[kSeats];
    CPoint m_ptDealTarget[kSeats];
    CPoint m_ptDealStart;
    CPoint m_ptOwnResult;

    LONGLONG m_lOwnResult;
    int m_nTableState;
    bool m_bWaiting;
    bool m_bLookon;
    bool m_bBlink;

    DealItem m_DealQueue[kMaxDealQueue];
    int m_nDealCount;
    DWORD m_dwDealInterval;

    DrawnButtonItem m_DrawnButtons[kDrawnButtons];
    CSkinButton m_btAutoOff;
    CSkinButton m_btAutoOn;
    CButton m_btAdmin;
    CClientControlModule m_ControlModule; // kept until the process ends

    CHornpoolCardControl m_HandRow[kSeats];
    CHornpoolCardControl m_PairRow[kSeats];
    CHornpoolResultWnd m_ResultWnd;
    CToolTipCtrl m_ToolTip;

    CPngImage m_ImageNumber;
    CPngImage m_ImageCardType;
    CPngImage m_ImageGlitter;
    CPngImage m_ImageBaseGold;
    CPngImage m_ImageClock;
    CPngImage m_ImageClockDigits;
    CPngImage m_ImageInfoMe;
    CPngImage m_ImageInfoOther;
    CPngImage m_ImageFlagMoney;
    CBitImage m_ImageTable;
    CBitImage m_ImageGround;
    CDFontEx m_Font;     // names and scores
    CDFontEx m_FontBold; // the bottom text
};
