// The colour scheme of the process: a hue with a saturation shift and a brightness shift.
// Every skinned control and frame bitmap takes its colours from it. Under the neutral
// scheme (hue 203, both shifts exactly 0) nothing is recoloured.
#pragma once

#include <windows.h>

#include "platform/framework/Gdi.h"
#include "platform/framework/Image.h"
#include "ui/images/PictorApi.h"

struct tagSkinRenderInfo
{
    WORD wColorH;    // hue in degrees, 0-360
    double dColorS;  // saturation shift, -1 to 1
    double dColorB;  // brightness shift, -1 to 1
};

struct COLORHSB
{
    WORD wHue;           // 0-360
    double dSaturation;  // 0-1
    double dBrightness;  // 0-1
};

struct COLORRGB
{
    BYTE bRed;
    BYTE bGreen;
    BYTE bBlue;
};

class PICTOR_API CSkinRenderManager
{
public:
    // The scheme starts neutral; the first instance constructed becomes the process's.
    CSkinRenderManager();
    virtual ~CSkinRenderManager();
    CSkinRenderManager(const CSkinRenderManager&) = delete;
    CSkinRenderManager& operator=(const CSkinRenderManager&) = delete;

    static CSkinRenderManager* GetInstance() { return m_pSkinRenderManager; }

    tagSkinRenderInfo GetSkinRenderInfo() const { return m_SkinRenderInfo; }
    // Nothing is redrawn.
    void SetSkinRenderInfo(const tagSkinRenderInfo& info) { m_SkinRenderInfo = info; }
    bool IsNeutral() const;

    static COLORHSB RGBToHSB(COLORREF crColor);
    static COLORRGB HSBToRGB(WORD wHue, double dSaturation, double dBrightness);

    // Saturation and brightness shifted by the scheme, then converted with the hue given.
    COLORRGB CompoundColor(WORD wHue, double dSaturation, double dBrightness) const;
    // CompoundColor with the scheme's hue.
    COLORREF RenderColor(double dSaturation, double dBrightness) const;
    // The colour's own saturation and brightness with the scheme's hue; unchanged under
    // the neutral scheme.
    COLORREF RenderColor(COLORREF crColor) const;

    // Recolours the bitmap in place (palette entries for indexed images); nothing without
    // a bitmap or under the neutral scheme. Not remembered: recolour once, after loading.
    void RenderImage(CImage& image) const;
    // No effect.
    void RenderImage(CDC* pDC) const;

    static constexpr WORD kNeutralHue = 203;

protected:
    tagSkinRenderInfo m_SkinRenderInfo;

    static CSkinRenderManager* m_pSkinRenderManager;
};
