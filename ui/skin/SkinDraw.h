// Drawing helpers shared by Veneer's controls. Internal to the library.
#pragma once

#include <windows.h>

#include "platform/framework/Gdi.h"
#include "platform/framework/Image.h"

namespace Veneer {

// The image's own memory DC as a CDC for the life of the object (borrowed, never deleted).
class CImageDC : public CDC
{
public:
    explicit CImageDC(const CImage& image) : m_Image(image) { SetBorrowed(image.GetDC()); }
    ~CImageDC() override
    {
        if (m_hDC)
            m_Image.ReleaseDC();
        m_hDC = nullptr;
    }
    CImageDC(const CImageDC&) = delete;
    CImageDC& operator=(const CImageDC&) = delete;

private:
    const CImage& m_Image;
};

// Magenta, the colour key of every skin picture.
constexpr COLORREF kColorKey = RGB(255, 0, 255);

} // namespace Veneer
