// The item bar of a game room: two rows of item icons, props above and gifts below, each
// row paged sideways by the two arrow buttons; a click on an icon opens the buy dialog.
#pragma once

#include <windows.h>

#include "items/WaresApi.h"
#include "items/WaresItem.h"
#include "items/WaresSink.h"
#include "platform/framework/Wnd.h"
#include "ui/skin/SkinButton.h"

// The bar's looks (nine DWORDs). Bitmap ids are integer resource ids (low 16 bits).
struct tagPropertyResource
{
    DWORD uImageL;          // left end
    DWORD uImageM;          // middle piece, tiled
    DWORD uImageR;          // right end
    DWORD uImageItem;       // one column's background: its width sets the column count
    HINSTANCE hResInstance; // module that holds the four bitmaps
    INT nItemWidth;         // column pitch of the icons
    INT nItemHeight;        // row pitch: the gifts row lies this far below the props row
    INT nItemPosX;          // x offset of an icon inside its column
    INT nItemPosY;          // y of the props row
};
static_assert(sizeof(tagPropertyResource) == 36);

class WARES_API CWaresCtrl : public CWnd
{
public:
    enum : WORD { NO_COLUMN = 0xFFFF };
    enum : BYTE { ROW_NONE = 0, ROW_PROP = 1, ROW_GIFT = 2 };
    enum : UINT { IDC_BT_LEFT = 100, IDC_BT_RIGHT = 101 };
    enum : UINT { IDB_BT_LEFT = 2014, IDB_BT_RIGHT = 2015, IDC_HAND_CURSOR = 2006 };
    enum : int { MAX_ITEMS = 128, ICON_SIZE = 30, LABEL_WIDTH = 80, LABEL_SHIFT = 50 };

    CWaresCtrl();
    // Closes the buy dialog of the item opened last.
    ~CWaresCtrl() override;
    CWaresCtrl(const CWaresCtrl&) = delete;
    CWaresCtrl& operator=(const CWaresCtrl&) = delete;

    // Queries IWaresSink (version 0x06010100); null clears (true); false when refused.
    bool SetWaresSink(IUnknownEx* pIUnknownEx);
    // Keeps the record and learns the column background's size; true.
    bool SetPropertyResource(const tagPropertyResource& resource);
    // Refills the bar with the records offered in wIssueArea (mask AND area), at most 128
    // per row; reading stops at the first record that finds a row full. Horns and unknown
    // indexes are skipped. True.
    bool SetWaresInfo(const tagPropertyInfo* pPropertyInfo, BYTE cbPropertyCount, WORD wIssueArea);
    // The user selected in the room: the buy dialog's target, while it is open.
    void OnSelectedUserItemChange(IClientUserItem* pIClientUserItem);

    // What the bar holds and shows.
    BYTE GetPropCount() const { return m_cbPropCount; }
    BYTE GetGiftCount() const { return m_cbGiftCount; }
    CWaresItem* GetPropItem(BYTE cbIndex) const { return cbIndex < m_cbPropCount ? m_pPropItems[cbIndex] : nullptr; }
    CWaresItem* GetGiftItem(BYTE cbIndex) const { return cbIndex < m_cbGiftCount ? m_pGiftItems[cbIndex] : nullptr; }
    BYTE GetPropStart() const { return m_cbPropStart; }
    BYTE GetGiftStart() const { return m_cbGiftStart; }
    int GetColumnCount() const { return m_nColumnCount; }
    int GetMargin() const { return m_nMargin; }
    WORD GetHoverColumn() const { return m_wHoverColumn; }
    WORD GetPressedColumn() const { return m_wPressedColumn; }
    BYTE GetHitRow() const { return m_cbHitRow; }
    CWaresItem* GetLastItem() const { return m_pLastItem; }
    IWaresSink* GetWaresSink() const { return m_pIWaresSink; }
    CSkinButton& GetLeftButton() { return m_btLeft; }
    CSkinButton& GetRightButton() { return m_btRight; }

    // The column under a client point (NO_COLUMN for none); the row of the hit is kept.
    WORD HitTest(CPoint point);
    // The bar as it is drawn into its buffer (client size), for the screen and for tests.
    void DrawBar(CDC* pDC, int nWidth, int nHeight);

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnMouseLeave() override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    void OnBnClickedLeft();
    void OnBnClickedRight();
    // Columns, margin, clamped pages, button places and states for the client size.
    void RectifyControl(int nWidth, int nHeight);
    // The layout for the present client size, then a paint; nothing before the window exists.
    void RelayoutNow();
    void RedrawNow();

    bool m_bMouseTrack = false;
    WORD m_wPressedColumn = NO_COLUMN;
    WORD m_wHoverColumn = NO_COLUMN;
    BYTE m_cbHitRow = ROW_NONE;
    BYTE m_cbPressedRow = ROW_NONE;
    int m_nImageWidth = 0;   // column background
    int m_nImageHeight = 0;
    int m_nColumnCount = 0;
    int m_nMargin = 0;
    tagPropertyResource m_PropertyResource = {};
    CSkinButton m_btLeft;
    CSkinButton m_btRight;
    BYTE m_cbGiftStart = 0;
    BYTE m_cbPropStart = 0;
    BYTE m_cbGiftCount = 0;
    BYTE m_cbPropCount = 0;
    CWaresItem* m_pLastItem = nullptr;      // borrowed from the manager
    CWaresItem* m_pGiftItems[MAX_ITEMS] = {};
    CWaresItem* m_pPropItems[MAX_ITEMS] = {};
    IWaresSink* m_pIWaresSink = nullptr;    // borrowed
};
