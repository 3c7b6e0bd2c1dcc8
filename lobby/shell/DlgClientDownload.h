// The client download dialog (211): a modeless list of installer downloads, one row per
// download item, with progress, speed, cancel and retry. Kept by the lobby units for the
// next download when its window goes; its items go with the window.
#pragma once

#include <windows.h>

#include "lobby/shell/DownloadItemWnd.h"
#include "platform/framework/Dialog.h"
#include "shared/KivArray.h"
#include "ui/images/GifImage.h"
#include "ui/skin/SkinButton.h"

class CDlgClientDownload : public CDialog
{
public:
    static constexpr UINT_PTR IDT_PROGRESS = 111;
    static constexpr UINT kProgressElapse = 50;
    static constexpr WORD kNoRow = 0xFFFF;
    static constexpr int kBaseWidth = 575;
    static constexpr int kBaseHeight = 151;
    static constexpr int kHeadHeight = 65;
    static constexpr int kRowHeight = 30;
    static constexpr WORD kMaxPageSize = 100;
    static constexpr UINT WM_DELETE_RETIRED = WM_APP + 211;

    CDlgClientDownload();
    ~CDlgClientDownload() override;

    // A kind already listed only brings the dialog forward. False when no item can be made.
    bool AddDownload(LPCWSTR pszClientName, LPCWSTR pszProcessName, WORD wKindID, WORD wServerID);

    INT GetItemCount() const { return m_DownloadItems.GetCount(); }
    CDownloadItemWnd* GetItem(INT nIndex) const { return m_DownloadItems[nIndex]; }
    WORD GetSelectedRow() const { return m_wSelectedRow; }
    WORD GetHoverRow() const { return m_wHoverRow; }
    WORD GetPageIndex() const { return m_wPageIndex; }
    WORD GetPageCount() const { return m_wPageCount; }
    // The row's "%s(%s)" text: display name and status text.
    static CString RowTitle(const CDownloadItemWnd& item);
    // received * 100 / total, 0 without a total.
    static DWORD ProgressPercent(const CDownloadItemWnd& item);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnOK() override;
    void OnCancel() override;
    void OnDestroy() override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
    void OnWindowPosChanged(WINDOWPOS* lpwndpos) override;

private:
    void RectifyDialog();
    void RefreshRowButtons();
    void OnItemStatus(CDownloadItemWnd* pItem);
    // The item of a row of the current page; null for none.
    CDownloadItemWnd* RowItem(WORD wRow) const;
    WORD RowAt(CPoint point) const;
    void RemoveItem(INT nIndex);
    // An installed item leaves the list at once and is deleted from a posted message
    // (or with the dialog object), as it is still inside its own timer then.
    void RetireItem(CDownloadItemWnd* pItem);
    void DeleteRetiredItems();
    void DeleteAllItems();
    void CloseWhenLoggedOff();
    void DrawRows(CDC* pDC, const CRect& rcClient);

    CSkinButton m_btPrevPage;
    CSkinButton m_btNextPage;
    CSkinButton m_btCancel;
    CSkinButton m_btStop;
    CSkinButton m_btRetry;
    CGIFImageEx m_ProgressImage;
    BYTE m_bInitialized = FALSE;
    WORD m_wPageIndex = 0;
    WORD m_wPageCount = 0;
    WORD m_wPageSize = 0;
    WORD m_wSelectedRow = kNoRow;
    WORD m_wHoverRow = kNoRow;
    CSize m_BaseSize{kBaseWidth, kBaseHeight};
    CKivArray<CDownloadItemWnd*> m_DownloadItems; // owned, in queue order
    CKivArray<CDownloadItemWnd*> m_RetiredItems;  // owned, installed, waiting for their delete
};
