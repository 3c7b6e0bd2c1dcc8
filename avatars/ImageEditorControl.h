// The crop editor of the custom-face page: the picture fitted into the window and veiled,
// the part inside a square crop frame shown clear, with eight grips and guide lines at the
// thirds. Dragging the inside moves the frame, dragging an edge or corner resizes it (always
// a square, never past the picture); the picture turns by 90 degrees either way.
#pragma once
#include <windows.h>

#include "avatars/FacetApi.h"
#include "platform/framework/Image.h"
#include "platform/framework/Wnd.h"

struct IImageEditorEvent
{
    // (true, false) after a load, a turn or a drag's end; (true, true) while a drag changes the
    // frame; (false, false) when a file could not be loaded.
    virtual void OnEventImageEdit(bool bHasImage, bool bTracking) = 0;

protected:
    ~IImageEditorEvent() = default;
};

class FACET_API CImageEditorControl : public CWnd
{
public:
    // Hit codes: bands inside the frame along its edges, 16 the inside off the bands.
    enum : BYTE { HIT_NONE = 0, HIT_LEFT = 1, HIT_RIGHT = 2, HIT_TOP = 4, HIT_BOTTOM = 8, HIT_INSIDE = 16 };
    enum : BYTE { DRAG_NONE = 0, DRAG_MOVE = 1, DRAG_SIZE = 2 };

    CImageEditorControl();
    ~CImageEditorControl() override;

    void SetImageEditorEvent(IImageEditorEvent* pIImageEditorEvent) { m_pIImageEditorEvent = pIImageEditorEvent; }
    // Any format GDI+ reads; on failure the sink hears (false, false) and the picture stays.
    bool LoadEditImage(const wchar_t* pszImagePath);
    // Takes the image's bitmap over (the image is left empty); false for an empty image.
    bool LoadEditImage(CImage& image);
    bool DestoryImage();
    bool IsNull() const { return m_Image.IsNull(); }
    // Clockwise when cbDirection is non-zero, counter-clockwise when it is 0.
    void SetRoundImage(BYTE cbDirection);
    void SetVLineStatus(bool bShowVLine);
    bool GetVLineStatus() const { return m_bShowVLine; }
    // The framed part of the picture stretched into the box; nothing without a picture.
    void DrawEditImage(CDC* pDC, int x, int y, int cx, int cy);

    const CRect& GetCropFrame() const { return m_rcCrop; }
    CRect GetDisplayArea() const;
    BYTE GetDragMode() const { return m_cbDragMode; }
    BYTE GetHitCode() const { return m_cbHitCode; }
    double GetScale() const { return m_dScale; }
    CSize GetImageSize() const { return CSize(m_nImageWidth, m_nImageHeight); }
    // The part of the picture under the crop frame.
    CRect GetSourceRect() const;

protected:
    BYTE OnEventHitTest(CPoint& point);
    void DrawLineFrame(CDC* pDC);

    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnPaint() override;
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;

private:
    void FitImage();
    void RedrawNow();
    void Tell(bool bHasImage, bool bTracking);
    void ResizeTo(CPoint point);
    void MoveTo(CPoint point);

    BYTE m_cbHitCode = HIT_NONE;
    CPoint m_ptAnchor;
    CPoint m_ptMoveOrigin;
    bool m_bShowVLine = true;
    BYTE m_cbDragKind = 0;
    BYTE m_cbDragMode = DRAG_NONE;
    CRect m_rcCrop;
    int m_nImageWidth = 0;
    int m_nImageHeight = 0;
    int m_nDisplayWidth = 0;
    int m_nDisplayHeight = 0;
    double m_dScale = 1.0;
    CImage m_Image;
    IImageEditorEvent* m_pIImageEditorEvent = nullptr;
};
