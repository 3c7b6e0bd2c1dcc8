// The close enquiry (dialog 391) the frame runs before closing while a user is logged on.
// It ends with IDCANCEL (keep the lobby), 5 (close the lobby), 4 (leave the room of the
// current tab) or 1080 (switch account); Enter does nothing.
#pragma once

#include <windows.h>

#include "lobby/shell/res/PanelsResource.h"
#include "platform/framework/Dialog.h"
#include "ui/images/PngImage.h"
#include "ui/skin/SkinButton.h"

class CDlgQuitEnquire : public CDialog
{
public:
    // Pixels of this colour in the top band (y < 131) or the left band (x < 101) of the
    // background are cut out of the window.
    static constexpr COLORREF kShapeKey = RGB(255, 0, 255);
    static constexpr int kShapeLeftBand = 101;
    static constexpr int kShapeTopBand = 131;

    explicit CDlgQuitEnquire(CWnd* pParentWnd = nullptr);
    ~CDlgQuitEnquire() override;

    // Leaving a room is offered only while a room's tab (not the lobby page) is current.
    static bool IsRoomTabCurrent();

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;

private:
    void ShapeWindow();

    CSkinButton m_btCancel;
    CSkinButton m_btQuitLobby;
    CSkinButton m_btQuitRoom;
    CSkinButton m_btSwitchAccount;
    CPngImage m_ImageBack;
};
