// CTableGridView: the room's scrolling grid of table cells, drawn from the game's table
// artwork. It turns clicks on chairs into sink events, flashes a table or a chair when
// the room asks, and in a match room shows the match page (sign-up button, counts,
// countdown, the match web page) instead of the tables.
#pragma once

#include <windows.h>

#include "lobby/room/BorderedPublicize.h"
#include "lobby/room/TableArtwork.h"
#include "lobby/room/TableGridLayout.h"
#include "lobby/room/TableInterfaces.h"
#include "lobby/room/TableItem.h"
#include "platform-data/rosterly/LevelParser.h"
#include "platform/framework/Wnd.h"
#include "shared/KivArray.h"
#include "ui/images/BitImage.h"
#include "ui/images/PngImage.h"

// The user tip over a seated user (CDlgUserTip is the window of it).
struct ITableUserTip
{
    virtual ~ITableUserTip() = default;
    // Screen position of the cursor.
    virtual void MoveUserTip(POINT ptScreen) = 0;
    virtual void ShowUserTip(IClientUserItem* pIClientUserItem) = 0;
    virtual void HideUserTip() = 0;
};

class CTableGridView : public CWnd, public ITableGridView, public ITableGridRedraw
{
public:
    enum : UINT { IDT_MATCH_CLOCK = 1, MATCH_CLOCK_ELAPSE = 1000, IDC_MATCH_PUBLICIZE = 100 };
    // Server rule bit of anti-cheat rooms, server type bit of match rooms.
    static constexpr DWORD SR_AVERT_CHEAT_MODE = 0x00000040;
    static constexpr WORD GAME_GENRE_MATCH = 0x0004;

    CTableGridView();
    ~CTableGridView() override;
    CTableGridView(const CTableGridView&) = delete;
    CTableGridView& operator=(const CTableGridView&) = delete;

    // IUnknownEx
    void Release() override;
    void* QueryInterface(REFGUID guid, DWORD version) override;

    // ITableGridView (slot order in TableInterfaces.h)
    bool CreateTableGrid(CWnd* pParentWnd, UINT uWndID, IUnknownEx* pIUnknownEx) override;
    bool ConfigTableGrid(WORD wTableCount, WORD wChairCount, DWORD dwServerRule, WORD wServerType,
                         WORD wServerID, LPCWSTR pszGameFolder) override;
    WORD GetTableCount() override { return m_wTableCount; }
    WORD GetChairCount() override { return m_wChairCount; }
    IClientUserItem* GetClientUserItem(WORD wTableID, WORD wChairID) override;
    bool SetClientUserItem(WORD wTableID, WORD wChairID, IClientUserItem* pIClientUserItem) override;
    WORD GetUserLevel(IClientUserItem* pIClientUserItem) override;
    bool GetPlayFlag(WORD wTableID) override;
    bool GetLockerFlag(WORD wTableID) override;
    void SetTableFocus(WORD wTableID, bool bFocusFrame) override;
    void SetTableStatus(WORD wTableID, bool bPlaying, bool bLocker, bool bAppointment) override;
    void SetAppointmentFlag(WORD wTableID, bool bAppointment) override;
    bool EnsureVisibleTable(WORD wTableID) override;
    bool FlashGameTable(WORD wTableID) override;
    bool FlashGameChair(WORD wTableID, WORD wChairID) override;
    bool UpdateTableView(WORD wTableID) override;
    ITableItem* GetTableItem(WORD wTableID) override;
    WORD GetNullChairCount(WORD wTableID, WORD& wNullChairID) override;

    // ITableGridRedraw: a table item's value changed; its cell is invalidated only.
    void InvalidateTable(WORD wTableID) override;

    // Further operations the room calls.
    CTableArtwork* GetTableArtwork() { return &m_TableArtwork; }
    bool GetAppointmentFlag(WORD wTableID);
    // Stores the flag and redraws the window at once.
    void SetWaitDistribute(bool bWaitDistribute);
    bool GetWaitDistribute() const { return m_bWaitDistribute; }
    // The room's level parser (null: every level is 0).
    void SetGameLevelParser(IGameLevelParser* pIGameLevelParser) { m_pIGameLevelParser = pIGameLevelParser; }

    // Match values from the room's match messages. The two numbers redraw the window;
    // the countdown (seconds) falls by one a second down to 0; the status (0, 1, 2)
    // keeps the time of its change and redraws the window.
    void SetMatchNumber(DWORD dwMatchNumberA, DWORD dwMatchNumberB);
    void SetMatchCountdown(DWORD dwSeconds);
    void SetMatchStatus(BYTE cbMatchStatus);
    DWORD GetMatchNumberA() const { return m_dwMatchNumberA; }
    DWORD GetMatchNumberB() const { return m_dwMatchNumberB; }
    INT GetMatchCountdown() const { return m_nMatchCountdown; }
    BYTE GetMatchStatus() const { return m_cbMatchStatus; }
    DWORD GetMatchStatusTime() const { return m_dwMatchStatusTime; }
    bool IsMatchRoom() const { return (m_wServerType & GAME_GENRE_MATCH) != 0; }
    bool IsAvertCheatMode() const { return (m_dwServerRule & SR_AVERT_CHEAT_MODE) != 0; }
    CBorderedPublicize* GetMatchPublicize() { return &m_MatchPublicize; }

    // Layout as last computed, and the scroll position.
    const tagTableGridLayout& GetGridLayout() const { return m_Layout; }
    INT GetScrollPos() const { return m_nScrollPos; }
    WORD GetHoverTable() const { return m_wHoverTable; }
    WORD GetHoverChair() const { return m_wHoverChair; }

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    // The user tip: made on the first hover over a seated user. Null shows none.
    virtual ITableUserTip* CreateUserTip(CWnd* pParentWnd, IGameLevelParser* pIGameLevelParser);

    void OnDestroy() override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    void OnRButtonDown(UINT nFlags, CPoint point) override;
    void OnRButtonUp(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
    void OnMouseLeave() override;
    void OnVScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar) override;
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    void RectifyGrid(int cx, int cy);
    // Moves the contents to a new scroll position (clamped); true when it moved.
    bool ScrollGridTo(int nScrollPos);
    CTableItem* GetTableItemAt(WORD wTableID) const;
    // Client rectangle of a table's cell (an empty one for an unknown table).
    CRect GetTableCellRect(WORD wTableID) const;
    // Only the cells that meet the clip box.
    void DrawTableGrid(CDC* pDC, const CRect& rcClip);
    void DrawTableItem(CDC* pDC, CTableItem* pTableItem, int cx, int cy);
    void DrawNameText(CDC* pDC, LPCWSTR pszNickName, const CRect& rcName, int nDrawStyle);
    void DrawMatchPage(CDC* pDC, int cx, int cy);
    void DrawGround(CDC* pDC, const CRect& rcArea);
    // The ground changed (a new artwork, a new colour scheme).
    void FreeGroundBrush();
    void FlashRectangle(CRect rcFlash, COLORREF crPen);
    BYTE MatchButtonFromPoint(CPoint point);
    void ButtonUp(bool bLeft, CPoint point);
    void ButtonDown(bool bLeft, CPoint point);
    void HideUserTip();
    // The table and chair under the mouse, the item's hover and the user tip.
    void UpdateHover(CPoint point);
    bool LoadMatchImages();

    CTableArtwork m_TableArtwork;
    CKivArray<CTableItem*> m_TableItemArray;

    WORD m_wTableCount;
    WORD m_wChairCount;
    DWORD m_dwServerRule;
    WORD m_wServerType;
    WORD m_wServerID;

    tagTableGridLayout m_Layout;
    INT m_nScrollPos;
    INT m_nClientWidth;   // as the last layout saw it
    INT m_nClientHeight;

    WORD m_wHoverTable;
    WORD m_wHoverChair;
    bool m_bLeftDown;
    bool m_bRightDown;
    bool m_bTrackMouse;
    bool m_bWaitDistribute;
    bool m_bEventWindow;

    BYTE m_cbMatchStatus;
    DWORD m_dwMatchStatusTime;
    BYTE m_cbButtonHover;
    BYTE m_cbButtonDown;
    DWORD m_dwMatchNumberA;
    DWORD m_dwMatchNumberB;
    INT m_nMatchCountdown;
    CBitImage m_ImageMatchButton[2]; // 441, 442: the sign-up button in status 0 and 1
    CBitImage m_ImageMatchLeft;      // 443: header, tiled left (its height is the header's)
    CBitImage m_ImageMatchMiddle;    // 444: header, centred
    CBitImage m_ImageMatchRight;     // 445: header, tiled right
    CPngImage m_PngNumberGreen;
    CPngImage m_PngNumberOrange;
    CPngImage m_PngTimerDot;
    CPngImage m_PngMatchLine;
    CPngImage m_PngSignupFlag;
    CPngImage m_PngMatchBack;
    INT m_nMatchX0;
    INT m_nMatchY0;
    CBorderedPublicize m_MatchPublicize;

    IGameLevelParser* m_pIGameLevelParser;
    ITableGridViewSink* m_pITableGridViewSink;
    ITableUserTip* m_pDlgUserTip;   // owned
    HBRUSH m_hGroundBrush;          // owned: the artwork's ground as a pattern
};
