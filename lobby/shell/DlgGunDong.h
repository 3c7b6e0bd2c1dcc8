// A small child panel that writes a warning in red at its top, ticking once a second.
#pragma once

#include <windows.h>

#include "lobby/shell/res/AnnouncementResource.h"
#include "platform/framework/Dialog.h"

class CDlgGunDong : public CDialog
{
public:
    static constexpr UINT_PTR IDT_STEP = 1;
    static constexpr LPCWSTR kWarningText = L"抵制不良游戏";
    static constexpr COLORREF kWarningColor = 0x0000FF;

    explicit CDlgGunDong(CWnd* pParent = nullptr);
    ~CDlgGunDong() override;

    int GetStep() const { return m_nStep; }
    // Where the text goes down the panel: the step modulo the divisor (1, so always 0).
    int GetTextTop() const { return m_nDivisor > 0 ? m_nStep % m_nDivisor : 0; }

protected:
    BOOL OnInitDialog() override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void OnPaint() override;
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    void DrawWarning(CDC* pDC);

    int m_nDivisor = 1;
    int m_nStep = 0;
};
