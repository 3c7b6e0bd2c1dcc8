// The page on which a user makes a custom face: a local picture or a camera shot goes into
// the crop editor, whose framed part the owner draws at any size.
#pragma once
#include <windows.h>

#include "avatars/FacetApi.h"
#include "avatars/ImageEditorControl.h"
#include "platform/framework/Wnd.h"
#include "ui/skin/SkinButton.h"

class FACET_API CFaceItemCustomWnd : public CWnd
{
public:
    enum : UINT { IDC_TURN_LEFT = 100, IDC_TURN_RIGHT = 101, IDC_SHOW_VLINE = 102, IDC_LOAD_IMAGE = 103,
                  IDC_LOAD_CAMERA = 104, IDC_IMAGE_EDITOR = 200 };

    CFaceItemCustomWnd();
    ~CFaceItemCustomWnd() override;

    bool IsNull() const { return m_ImageEditorControl.IsNull(); }
    // Back to the start: the picture dropped, the editor and its buttons hidden.
    void DestoryImage();
    void DrawEditImage(CDC* pDC, int x, int y, int cx, int cy);
    void SetImageEditorEvent(IImageEditorEvent* pIImageEditorEvent);

    // The local-picture button's work once a file is chosen: false (and a message) when it
    // does not load.
    bool LoadLocalPicture(LPCWSTR pszPath);
    // The camera button's work: the camera dialog, then its snapshot into the editor.
    void RunCamera();

    CImageEditorControl& GetImageEditor() { return m_ImageEditorControl; }

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ShowEditButtons(int nShow);
    void EnableEditButtons(BOOL bEnable);
    void OnLoadImage();

    CSkinButton m_btTurnLeft;
    CSkinButton m_btTurnRight;
    CSkinButton m_btShowVLine;
    CSkinButton m_btLoadImage;
    CSkinButton m_btLoadCamera;
    CImageEditorControl m_ImageEditorControl;
};
