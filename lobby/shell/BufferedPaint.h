// Painting through a memory bitmap: a window's picture is drawn into a 32-bit image of its
// client size and copied to the target in one go, so a repaint never shows half a picture
// and WM_PRINTCLIENT gets the same picture as the screen.
#pragma once

#include <windows.h>

#include "platform/framework/Gdi.h"
#include "platform/framework/Geometry.h"
#include "platform/framework/Image.h"

class CWnd;

class CBufferDC
{
public:
    // DC() stays null, and nothing is to be drawn, without a target, for an empty client
    // area, or when the image cannot be made.
    CBufferDC(CWnd* pWnd, CDC* pTarget);
    ~CBufferDC();
    CBufferDC(const CBufferDC&) = delete;
    CBufferDC& operator=(const CBufferDC&) = delete;

    CDC* DC() const { return m_pDC; }
    const CRect& ClientRect() const { return m_rcClient; }
    // The picture to the target's (0, 0).
    void CopyToTarget() const;

private:
    CDC* m_pTarget;
    CRect m_rcClient;
    CImage m_Image;
    CDC* m_pDC = nullptr;
};
