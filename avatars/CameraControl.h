// The camera dialog of the custom-face page: the live picture of the machine's first video
// capture driver (the Video for Windows capture window), a snapshot taken through the
// clipboard, taken again, and kept with OK. Without a driver it says so and offers nothing.
#pragma once
#include <windows.h>
#include <vfw.h>

#include "avatars/FacetApi.h"
#include "platform/framework/Controls.h"
#include "platform/framework/Image.h"
#include "ui/skin/SkinButton.h"
#include "ui/skin/SkinDialog.h"

constexpr UINT IDD_CAMERA = 3002;
constexpr UINT IDC_CAMERA_PREVIEW = 2005;
constexpr UINT IDC_CAMERA_STATUS = 2008;
constexpr UINT IDC_CAMERA_REPEAT = 2010;
constexpr UINT IDC_CAMERA_TAKE = 2012;
constexpr UINT IDC_CAMERA_WINDOW = 100;

class FACET_API CCameraControl : public CSkinDialog
{
public:
    explicit CCameraControl(CWnd* pParent);
    ~CCameraControl() override;

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;
    // Retake: the preview runs again.
    void OnBnClickedRepeat();
    // Take: one frame grabbed, copied to the clipboard and taken from there as the snapshot.
    void OnBnClickedCameraDict();

    bool IsConnected() const { return m_bInit; }
    HWND GetCaptureWindow() const { return m_hWndCapture; }

    // The snapshot the owner reads after OK (and may take the bitmap of).
    CImage m_ImageResult;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    bool m_bInit = false;
    HWND m_hWndCapture = nullptr;
    CAPDRIVERCAPS m_CapDrvCap = {};

public:
    CSkinButton m_btOk;
    CSkinButton m_btRepeat;
    CSkinButton m_btCameraDict;
    CStatic m_CameraInfo;
    CStatic m_CameraControl;
};
