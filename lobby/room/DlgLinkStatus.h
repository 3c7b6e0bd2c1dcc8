// The room's connection status window: the step the room is at, a running line under it
// and a Cancel button. One per room; its window exists only while it shows, and is a
// popup of the main frame while the frame is visible (of the desktop before that).
#pragma once

#include <windows.h>

#include "ui/images/PngImage.h"
#include "ui/skin/SkinButton.h"
#include "ui/skin/SkinDialog.h"

// Told when the user pressed Cancel (after the window is gone).
struct ILinkStatusCancelSink
{
    virtual void OnLinkStatusCancel() = 0;

protected:
    ~ILinkStatusCancelSink() = default;
};

class CDlgLinkStatus : public CSkinDialog
{
public:
    enum : UINT { IDT_STATUS_LINE = 10, STATUS_LINE_ELAPSE = 20 };
    static constexpr int kStatusTextChars = 128;
    // The running line's frames are stacked vertically, this tall each.
    static constexpr int kLineFrameHeight = 11;

    CDlgLinkStatus();
    ~CDlgLinkStatus() override;

    void SetCancelSink(ILinkStatusCancelSink* pSink) { m_pCancelSink = pSink; }
    // Makes the window on first use, then shows the text at once.
    void ShowStatusText(LPCWSTR pszText);
    void CloseStatus();

    LPCWSTR GetStatusText() const { return m_szStatusText; }
    bool IsStatusShown() const { return m_hWnd != nullptr && IsWindowVisible(); }
    int GetLineFrame() const { return m_nLineFrame; }

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;

private:
    void DrawStatus(CDC* pDC, int cx, int cy);
    void RedrawNow();

    WCHAR m_szStatusText[kStatusTextChars];
    ILinkStatusCancelSink* m_pCancelSink;
    CSkinButton m_btCancel;
    CPngImage m_ImageStatus;
    CPngImage m_ImageLine;
    int m_nLineFrame;
};
