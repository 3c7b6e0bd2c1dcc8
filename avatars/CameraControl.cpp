#include <windows.h>
#include <vfw.h>

#include "avatars/CameraControl.h"
#include "platform/framework/DataExchange.h"
#include "platform/framework/ModuleState.h"

namespace {
constexpr UINT kPreviewRate = 30;   // one preview frame every 30 ms
} // namespace

CCameraControl::CCameraControl(CWnd* pParent) : CSkinDialog(IDD_CAMERA, pParent)
{
}

CCameraControl::~CCameraControl() = default;

void CCameraControl::DoDataExchange(CDataExchange* pDX)
{
    CSkinDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDOK, m_btOk);
    DDX_Control(pDX, IDC_CAMERA_REPEAT, m_btRepeat);
    DDX_Control(pDX, IDC_CAMERA_TAKE, m_btCameraDict);
    DDX_Control(pDX, IDC_CAMERA_STATUS, m_CameraInfo);
    DDX_Control(pDX, IDC_CAMERA_PREVIEW, m_CameraControl);
}

// Escape and Return would end the dialog: the user leaves it by its buttons only.
BOOL CCameraControl::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_RETURN))
        return TRUE;
    return CSkinDialog::PreTranslateMessage(pMsg);
}

BOOL CCameraControl::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    SetWindowText(L"视频拍摄");
    AfxSetResourceHandle(AfxGetInstanceHandle());

    CRect rcPreview;
    m_CameraControl.GetClientRect(&rcPreview);
    m_hWndCapture = ::capCreateCaptureWindowW(L"", WS_CHILD | WS_BORDER, 0, 0, rcPreview.Width(), rcPreview.Height(),
                                             m_CameraControl.GetSafeHwnd(), IDC_CAMERA_WINDOW);
    if (m_hWndCapture != nullptr && ::SendMessageW(m_hWndCapture, WM_CAP_DRIVER_CONNECT, 0, 0) == 1)
    {
        ::SendMessageW(m_hWndCapture, WM_CAP_DRIVER_GET_CAPS, sizeof(m_CapDrvCap), reinterpret_cast<LPARAM>(&m_CapDrvCap));
        if (m_CapDrvCap.fCaptureInitialized)
        {
            m_bInit = true;
            ::SendMessageW(m_hWndCapture, WM_CAP_SET_PREVIEW, TRUE, 0);
            ::SendMessageW(m_hWndCapture, WM_CAP_SET_PREVIEWRATE, kPreviewRate, 0);
            ::ShowWindow(m_hWndCapture, SW_SHOW);
        }
    }
    if (m_bInit)
    {
        m_btCameraDict.EnableWindow(TRUE);
        m_CameraInfo.SetWindowText(L"摄像头初始化成功");
    }
    else
    {
        m_CameraInfo.SetWindowText(L"没有安装摄像头或者摄像头初始化失败");
    }
    return TRUE;
}

BOOL CCameraControl::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED)
    {
        switch (LOWORD(wParam))
        {
        case IDC_CAMERA_REPEAT: OnBnClickedRepeat(); return TRUE;
        case IDC_CAMERA_TAKE: OnBnClickedCameraDict(); return TRUE;
        default: break;
        }
    }
    return CSkinDialog::OnCommand(wParam, lParam);
}

void CCameraControl::OnBnClickedRepeat()
{
    if (m_hWndCapture != nullptr && ::IsWindow(m_hWndCapture))
        ::SendMessageW(m_hWndCapture, WM_CAP_SET_PREVIEW, TRUE, 0);
    m_btOk.EnableWindow(FALSE);
    m_btRepeat.EnableWindow(FALSE);
    m_btCameraDict.EnableWindow(TRUE);
}

void CCameraControl::OnBnClickedCameraDict()
{
    if (m_hWndCapture != nullptr && ::IsWindow(m_hWndCapture))
        ::SendMessageW(m_hWndCapture, WM_CAP_GRAB_FRAME, 0, 0);
    if (m_hWndCapture != nullptr && ::IsWindow(m_hWndCapture))
        ::SendMessageW(m_hWndCapture, WM_CAP_EDIT_COPY, 0, 0);
    if (!::OpenClipboard(m_hWnd))
        return;
    m_ImageResult.Destroy();
    HBITMAP hSource = static_cast<HBITMAP>(::GetClipboardData(CF_BITMAP));
    BITMAP info = {};
    if (hSource == nullptr || ::GetObjectW(hSource, sizeof(info), &info) == 0 || info.bmWidth <= 0 || info.bmHeight == 0)
    {
        ::CloseClipboard();
        return;
    }
    // A copy of our own: the clipboard's bitmap stays the clipboard's.
    const int cx = info.bmWidth, cy = info.bmHeight < 0 ? -info.bmHeight : info.bmHeight;
    if (m_ImageResult.Create(cx, cy, 32))
    {
        HDC hScreen = ::GetDC(nullptr);
        HDC hSourceDC = ::CreateCompatibleDC(hScreen);
        HGDIOBJ hOld = ::SelectObject(hSourceDC, hSource);
        ::BitBlt(m_ImageResult.GetDC(), 0, 0, cx, cy, hSourceDC, 0, 0, SRCCOPY);
        m_ImageResult.ReleaseDC();
        ::SelectObject(hSourceDC, hOld);
        ::DeleteDC(hSourceDC);
        ::ReleaseDC(nullptr, hScreen);
    }
    ::EmptyClipboard();
    ::CloseClipboard();
    if (m_ImageResult.IsNull())
        return;
    m_btOk.EnableWindow(TRUE);
    m_btRepeat.EnableWindow(TRUE);
    m_btCameraDict.EnableWindow(FALSE);
}
