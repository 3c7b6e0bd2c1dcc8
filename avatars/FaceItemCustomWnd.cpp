/*
 * Runs the page for making a custom face: two load buttons on top, the crop editor in the middle
 * and three edit buttons at the bottom. OnCreate makes the children with empty rectangles and
 * OnSize places them. A picture from a file or the camera goes into m_ImageEditorControl, which
 * holds it, and drawing and events are forwarded there. The editor's visibility is the page's
 * state: while it is hidden, OnPaint writes the hint lines, so code that shows or hides it on a
 * live page must also see to the repaint.
 */
#include <windows.h>

#include "avatars/CameraControl.h"
#include "avatars/FaceItemCustomWnd.h"
#include "avatars/FacetModule.h"
#include "lobby-controls/information/Information.h"
#include "platform/framework/CommonDialogs.h"
#include "platform/framework/Gdi.h"
#include "platform/framework/ModuleState.h"
#include "ui/images/PngImage.h"

namespace {
constexpr UINT kEditButtonImage = 4009;
constexpr UINT kLoadImageButton = 4011;
constexpr UINT kLoadCameraButton = 4012;

// GetWindowRect gives screen coordinates, so just the differences are used, which hold wherever
// the window stands.
CSize WindowSize(CWnd& wnd)
{
    CRect rc;
    wnd.GetWindowRect(&rc);
    return CSize(rc.Width(), rc.Height());
}
} // namespace

CFaceItemCustomWnd::CFaceItemCustomWnd() = default;
CFaceItemCustomWnd::~CFaceItemCustomWnd() = default;

int CFaceItemCustomWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // Returning -1 from WM_CREATE makes Windows abandon the window, so no children are made on a
    // failed base.
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    const HINSTANCE hModule = Facet::GetModule();
    const CRect rcNone(0, 0, 0, 0);
    m_ImageEditorControl.Create(nullptr, nullptr, WS_CHILD, rcNone, this, IDC_IMAGE_EDITOR);
    // The three edit buttons share one image id and differ in the named picture. Both are looked
    // up in Facet's own module, not in that of the program that hosts the page.
    m_btTurnLeft.SetButtonImage(kEditButtonImage, L"BT_TURN_LEFT", hModule, false, false);
    m_btTurnRight.SetButtonImage(kEditButtonImage, L"BT_TURN_RIGHT", hModule, false, false);
    m_btShowVLine.SetButtonImage(kEditButtonImage, L"BT_SHOW_VLINE", hModule, false, false);
    m_btLoadImage.SetButtonImage(kLoadImageButton, hModule, false, false);
    m_btLoadCamera.SetButtonImage(kLoadCameraButton, hModule, false, false);
    // The edit buttons, like the editor above, are created without WS_VISIBLE because there is
    // nothing to edit until a picture is loaded. The two load buttons below are visible from the
    // start.
    m_btTurnLeft.Create(L"", WS_CHILD | BS_PUSHBUTTON, rcNone, this, IDC_TURN_LEFT);
    m_btTurnRight.Create(L"", WS_CHILD | BS_PUSHBUTTON, rcNone, this, IDC_TURN_RIGHT);
    m_btShowVLine.Create(L"", WS_CHILD | BS_PUSHBUTTON, rcNone, this, IDC_SHOW_VLINE);
    m_btLoadImage.Create(L"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, rcNone, this, IDC_LOAD_IMAGE);
    m_btLoadCamera.Create(L"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, rcNone, this, IDC_LOAD_CAMERA);
    return 0;
}

void CFaceItemCustomWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // A size message can come before the children exist. This button is tested on behalf of all of
    // them.
    if (m_btLoadImage.GetSafeHwnd() == nullptr)
        return;
    const CSize load = WindowSize(m_btLoadImage);
    const CSize edit = WindowSize(m_btShowVLine);
    // SWP_NOSIZE keeps the buttons at the size they already have; the layout measures them and
    // sets positions only.
    const UINT uFlags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE;
    m_btLoadImage.SetWindowPos(nullptr, 15, 8, 0, 0, uFlags);
    m_btLoadCamera.SetWindowPos(nullptr, load.cx + 25, 8, 0, 0, uFlags);
    // Centres three buttons with two gaps of 5. With cx = 300 and buttons 60 wide, x0 = (300 - 180
    // - 10) / 2 = 55, the buttons start at 55, 120 and 185, and the last ends at 245, leaving 55
    // on the right as well.
    const int x0 = (cx - 3 * edit.cx - 10) / 2;
    m_btTurnLeft.SetWindowPos(nullptr, x0, cy - 27, 0, 0, uFlags);
    m_btTurnRight.SetWindowPos(nullptr, x0 + edit.cx + 5, cy - 27, 0, 0, uFlags);
    m_btShowVLine.SetWindowPos(nullptr, x0 + 2 * (edit.cx + 5), cy - 27, 0, 0, uFlags);
    // The editor takes the space between the two button rows, so this call does set a size. With
    // cy = 300, load buttons 24 high and edit buttons 22 high, it starts at 42, is 300 - 22 - 24 -
    // 28 = 226 high and ends at 268, 5 above the edit buttons at 273.
    m_ImageEditorControl.SetWindowPos(nullptr, 8, load.cy + 18, cx - 16, cy - edit.cy - load.cy - 28,
                                      SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CFaceItemCustomWnd::OnEraseBkgnd(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    pDC->FillSolidRect(&rc, RGB(255, 255, 255));
    return TRUE;
}

void CFaceItemCustomWnd::OnPaint()
{
    CPaintDC dc(this);
    CPngImage back;
    if (back.LoadImageW(Facet::GetModule(), L"FACE_EDIT_BACK"))
        back.DrawImage(&dc, 30, 70);
    // With the editor on show the hints are left out. Leaving here, before the font is selected,
    // means there is nothing to restore.
    if (m_ImageEditorControl.IsWindowVisible())
        return;
    CFont* pOldFont = dc.SelectObject(&CSkinDialog::m_SkinAttribute.m_DefaultFont);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(CSkinDialog::m_SkinAttribute.m_crControlText);
    static const struct
    {
        int x, y;
        LPCWSTR pszText;
    } kLines[] = {{60, 150, L"您可以选择以下一种方式设置头像:"},
                  {60, 180, L"本地照片：选择一张本地图片编辑后上传为头像。"},
                  {60, 205, L"自拍头像：通过摄像头拍照编辑后上传为头像。"}};
    for (const auto& line : kLines)
        dc.TextOut(line.x, line.y, line.pszText, lstrlenW(line.pszText));
    // The font is shared by the skin dialogs, so it must be out of the DC before the DC goes away
    // at the end of the method.
    dc.SelectObject(pOldFont);
}

void CFaceItemCustomWnd::ShowEditButtons(int nShow)
{
    m_btTurnLeft.ShowWindow(nShow);
    m_btTurnRight.ShowWindow(nShow);
    m_btShowVLine.ShowWindow(nShow);
}

void CFaceItemCustomWnd::EnableEditButtons(BOOL bEnable)
{
    m_btTurnLeft.EnableWindow(bEnable);
    m_btTurnRight.EnableWindow(bEnable);
    m_btShowVLine.EnableWindow(bEnable);
}

void CFaceItemCustomWnd::DestoryImage()
{
    // Without a picture the page is already in its starting state, and the redraw is spared.
    if (m_ImageEditorControl.IsNull())
        return;
    ShowEditButtons(SW_HIDE);
    m_ImageEditorControl.DestoryImage();
    // The editor must be hidden before the redraw: RDW_UPDATENOW paints at once, and OnPaint
    // brings the hints back only if it finds the editor invisible.
    m_ImageEditorControl.ShowWindow(SW_HIDE);
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void CFaceItemCustomWnd::DrawEditImage(CDC* pDC, int x, int y, int cx, int cy)
{
    m_ImageEditorControl.DrawEditImage(pDC, x, y, cx, cy);
}

void CFaceItemCustomWnd::SetImageEditorEvent(IImageEditorEvent* pIImageEditorEvent)
{
    m_ImageEditorControl.SetImageEditorEvent(pIImageEditorEvent);
}

// Success shows the editor and its buttons. Failure hides them, even if an earlier picture was on
// show, and the page returns to its hints.
bool CFaceItemCustomWnd::LoadLocalPicture(LPCWSTR pszPath)
{
    if (m_ImageEditorControl.LoadEditImage(pszPath))
    {
        ShowEditButtons(SW_SHOW);
        m_ImageEditorControl.ShowWindow(SW_SHOW);
        Invalidate();
        return true;
    }
    ShowEditButtons(SW_HIDE);
    m_ImageEditorControl.ShowWindow(SW_HIDE);
    // Invalidated ahead of the message box, so that the page can repaint with its hints while the
    // box is still open.
    Invalidate();
    CInformation information(this);
    information.ShowMessageBox(L"图片加载失败，请选择其他图片再试！", MB_ICONERROR);
    return false;
}

void CFaceItemCustomWnd::OnLoadImage()
{
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                       L"图像文件（*.BMP *.PNG *.JPG）|*.BMP;*.PNG;*JPG||", this);
    // Cancelling the dialog leaves the current picture and buttons as they were.
    if (dialog.DoModal() == IDOK)
        LoadLocalPicture(dialog.GetPathName());
}

void CFaceItemCustomWnd::RunCamera()
{
    // Declared outside the block below because the snapshot is read from m_ImageResult after the
    // dialog has closed.
    CCameraControl camera(this);
    INT_PTR nResult = IDCANCEL;
    {
        // The braces confine the switch to Facet's resources to the time the dialog runs.
        CResourceSwitch use(Facet::GetModule());
        nResult = camera.DoModal();
    }
    if (nResult != IDOK)
        return;
    m_ImageEditorControl.ShowWindow(SW_SHOW);
    // The edit buttons are enabled or disabled according to whether the editor accepted the
    // snapshot.
    EnableEditButtons(m_ImageEditorControl.LoadEditImage(camera.m_ImageResult) ? TRUE : FALSE);
}

// Handles clicks of the five buttons and returns TRUE for them; other notifications and ids go on
// to the base class.
BOOL CFaceItemCustomWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED)
    {
        switch (LOWORD(wParam))
        {
        case IDC_TURN_LEFT: m_ImageEditorControl.SetRoundImage(0); return TRUE;
        case IDC_TURN_RIGHT: m_ImageEditorControl.SetRoundImage(1); return TRUE;
        // The guide-line state is kept in the editor alone, so the toggle reads it back from there
        // instead of holding a copy.
        case IDC_SHOW_VLINE: m_ImageEditorControl.SetVLineStatus(!m_ImageEditorControl.GetVLineStatus()); return TRUE;
        case IDC_LOAD_IMAGE: OnLoadImage(); return TRUE;
        case IDC_LOAD_CAMERA: RunCamera(); return TRUE;
        default: break;
        }
    }
    return CWnd::OnCommand(wParam, lParam);
}
