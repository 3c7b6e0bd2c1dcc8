// The system-announcement panel: one announcement at a time in a strip; every 11 seconds
// the shown one slides up and out and the one before it slides in from below. Its two
// buttons step to the next and the previous announcement.
#pragma once

#include <windows.h>

#include "lobby/shell/res/AnnouncementResource.h"
#include "platform/framework/CString.h"
#include "platform/framework/Collections.h"
#include "platform/framework/Dialog.h"
#include "platform/framework/Gdi.h"
#include "ui/skin/SkinButton.h"

class CSysMsgPannel : public CDialog
{
public:
    enum : UINT_PTR { IDT_COUNTDOWN = 1, IDT_SLIDE_OUT = 2, IDT_SLIDE_IN = 3 };
    static constexpr int kCountdown = 10;
    static constexpr int kStep = 5;
    static constexpr int kSlideDistance = 50;
    static constexpr int kButtonStrip = 20;
    static constexpr COLORREF kBackColor = 0xE8E8D2;
    static constexpr COLORREF kTextColor = 0x0E20DA;
    static constexpr LPCWSTR kPrefix = L"【系统公告】";

    explicit CSysMsgPannel(CWnd* pParent = nullptr);
    ~CSysMsgPannel() override;

    // Appends "【系统公告】<text>" and shows it from the start.
    void AddAnnouncement(LPCWSTR pszText);

    INT_PTR GetAnnouncementCount() const { return m_Texts.GetCount(); }
    INT_PTR GetShownIndex() const { return m_nShown; }
    CString GetShownText() const;
    int GetCountdown() const { return m_nCountdown; }
    int GetOffset() const { return m_nOffset; }
    CRect GetTextArea() const;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override;
    void OnSize(UINT nType, int cx, int cy) override;

public:
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    void DrawPanel(CDC* pDC);
    void Show(INT_PTR nIndex);

    CArray<CString> m_Texts;
    INT_PTR m_nShown = 0;
    int m_nCountdown = kCountdown;
    int m_nOffset = 0;
    CSkinButton m_btNext;
    CSkinButton m_btPrev;
    CBrush m_Brush;
    CFont m_Font;
};
