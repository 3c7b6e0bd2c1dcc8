#include <windows.h>

#include <vector>

#include "ui/images/SkinRenderManager.h"

CSkinRenderManager* CSkinRenderManager::m_pSkinRenderManager = nullptr;

namespace {

double Clamp01(double d)
{
    return d < 0.0 ? 0.0 : (d > 1.0 ? 1.0 : d);
}

double Shift(double d, double dShift)
{
    if (dShift < 0.0)
        return d * (1.0 + dShift);
    if (dShift > 0.0)
        return d + dShift * (1.0 - d);
    return d;
}

} // namespace

CSkinRenderManager::CSkinRenderManager() : m_SkinRenderInfo{kNeutralHue, 0.0, 0.0}
{
    if (m_pSkinRenderManager == nullptr)
        m_pSkinRenderManager = this;
}

CSkinRenderManager::~CSkinRenderManager()
{
    if (m_pSkinRenderManager == this)
        m_pSkinRenderManager = nullptr;
}

bool CSkinRenderManager::IsNeutral() const
{
    return m_SkinRenderInfo.wColorH == kNeutralHue && m_SkinRenderInfo.dColorS == 0.0
        && m_SkinRenderInfo.dColorB == 0.0;
}

COLORHSB CSkinRenderManager::RGBToHSB(COLORREF crColor)
{
    const double k = 1.0 / 255.0;
    const double r = GetRValue(crColor) * k;
    const double g = GetGValue(crColor) * k;
    const double b = GetBValue(crColor) * k;
    const double dMax = r > g ? (r > b ? r : b) : (g > b ? g : b);
    const double dMin = r < g ? (r < b ? r : b) : (g < b ? g : b);
    const double d = dMax - dMin;

    COLORHSB hsb = {};
    hsb.dBrightness = dMax;
    hsb.dSaturation = dMax == 0.0 ? 0.0 : 1.0 - dMin / dMax;
    if (d == 0.0)
        hsb.wHue = 0;
    else if (dMax == r)
        hsb.wHue = static_cast<WORD>(g >= b ? static_cast<int>(60.0 * (g - b) / d)
                                            : 360 - static_cast<int>(60.0 * (b - g) / d));
    else if (dMax == g)
        hsb.wHue = static_cast<WORD>(120 - static_cast<int>(60.0 * (r - b) / d));
    else
        hsb.wHue = static_cast<WORD>(240 - static_cast<int>(60.0 * (g - r) / d));
    return hsb;
}

COLORRGB CSkinRenderManager::HSBToRGB(WORD wHue, double dSaturation, double dBrightness)
{
    const double s = Clamp01(dSaturation);
    const double v = Clamp01(dBrightness);
    const double dHue = wHue > 360 ? 360.0 : static_cast<double>(wHue);
    double r = v, g = v, b = v;
    if (s != 0.0)
    {
        const int i = static_cast<int>(dHue / 60.0);
        const double f = dHue / 60.0 - i;
        const double p = v * (1.0 - s);
        const double q = v * (1.0 - f * s);
        const double t = v * (1.0 - (1.0 - f) * s);
        switch (i)
        {
        case 0:
        case 6: r = v; g = t; b = p; break;
        case 1: r = q; g = v; b = p; break;
        case 2: r = p; g = v; b = t; break;
        case 3: r = p; g = q; b = v; break;
        case 4: r = t; g = p; b = v; break;
        default: r = v; g = p; b = q; break;
        }
    }
    COLORRGB rgb = {};
    rgb.bRed = static_cast<BYTE>(r * 255.0);
    rgb.bGreen = static_cast<BYTE>(g * 255.0);
    rgb.bBlue = static_cast<BYTE>(b * 255.0);
    return rgb;
}

COLORRGB CSkinRenderManager::CompoundColor(WORD wHue, double dSaturation, double dBrightness) const
{
    return HSBToRGB(wHue, Shift(dSaturation, m_SkinRenderInfo.dColorS),
                    Shift(dBrightness, m_SkinRenderInfo.dColorB));
}

COLORREF CSkinRenderManager::RenderColor(double dSaturation, double dBrightness) const
{
    const COLORRGB rgb = CompoundColor(m_SkinRenderInfo.wColorH, dSaturation, dBrightness);
    return RGB(rgb.bRed, rgb.bGreen, rgb.bBlue);
}

COLORREF CSkinRenderManager::RenderColor(COLORREF crColor) const
{
    if (IsNeutral())
        return crColor;
    const COLORHSB hsb = RGBToHSB(crColor);
    const COLORRGB rgb = CompoundColor(m_SkinRenderInfo.wColorH, hsb.dSaturation, hsb.dBrightness);
    return RGB(rgb.bRed, rgb.bGreen, rgb.bBlue);
}

void CSkinRenderManager::RenderImage(CImage& image) const
{
    if (image.IsNull() || IsNeutral())
        return;
    const WORD wHue = m_SkinRenderInfo.wColorH;
    const int nBPP = image.GetBPP();

    if (nBPP <= 8)
    {
        const int nEntries = 1 << nBPP;
        std::vector<RGBQUAD> table(static_cast<size_t>(nEntries));
        image.GetColorTable(0, static_cast<UINT>(nEntries), table.data());
        for (RGBQUAD& q : table)
        {
            const COLORHSB hsb = RGBToHSB(RGB(q.rgbRed, q.rgbGreen, q.rgbBlue));
            const COLORRGB rgb = CompoundColor(wHue, hsb.dSaturation, hsb.dBrightness);
            q.rgbRed = rgb.bRed;
            q.rgbGreen = rgb.bGreen;
            q.rgbBlue = rgb.bBlue;
        }
        image.SetColorTable(0, static_cast<UINT>(nEntries), table.data());
        return;
    }

    const int nBytes = nBPP / 8;
    if (nBytes != 2 && nBytes != 3 && nBytes != 4)
        return;
    BYTE* pTop = static_cast<BYTE*>(image.GetBits());
    if (pTop == nullptr)
        return;
    const int nWidth = image.GetWidth();
    const int nHeight = image.GetHeight();
    const int nPitch = image.GetPitch();
    for (int y = 0; y < nHeight; ++y)
    {
        BYTE* p = pTop + static_cast<ptrdiff_t>(y) * nPitch;
        for (int x = 0; x < nWidth; ++x, p += nBytes)
        {
            if (nBytes == 2)
            {
                // 5-5-5: red in bits 10-14, green 5-9, blue 0-4; bit 15 is kept.
                const WORD w = static_cast<WORD>(p[0] | (p[1] << 8));
                const int r5 = (w >> 10) & 31, g5 = (w >> 5) & 31, b5 = w & 31;
                const COLORHSB hsb = RGBToHSB(RGB((r5 << 3) | (r5 >> 2), (g5 << 3) | (g5 >> 2),
                                                  (b5 << 3) | (b5 >> 2)));
                const COLORRGB rgb = CompoundColor(wHue, hsb.dSaturation, hsb.dBrightness);
                const WORD out = static_cast<WORD>((w & 0x8000) | ((rgb.bRed >> 3) << 10)
                                                   | ((rgb.bGreen >> 3) << 5) | (rgb.bBlue >> 3));
                p[0] = static_cast<BYTE>(out & 0xFF);
                p[1] = static_cast<BYTE>(out >> 8);
                continue;
            }
            const COLORHSB hsb = RGBToHSB(RGB(p[2], p[1], p[0]));
            const COLORRGB rgb = CompoundColor(wHue, hsb.dSaturation, hsb.dBrightness);
            p[0] = rgb.bBlue;
            p[1] = rgb.bGreen;
            p[2] = rgb.bRed;
        }
    }
}

void CSkinRenderManager::RenderImage(CDC*) const
{
}
