// Rendrix.dll: a font from a LOGFONT, drawn on a device in a rectangle or at a point with
// DrawText's format flags and an ARGB colour.
#pragma once

#include <windows.h>

#include "platform/rendrix/D3DDevice.h"

struct ID3DXFont;

class RENDRIX_API CD3DFont : public CD3DDeviceObject
{
public:
    CD3DFont() = default;
    ~CD3DFont() override;

    // Remembers the font; the device's font is made on the first draw for a device.
    bool CreateFont(const LOGFONTW& logFont);
    bool CreateFont(INT nHeight, INT nWeight, LPCWSTR pszFaceName);
    void DeleteFont();
    bool IsNull() const { return !m_bCreated; }

    // The text in the rectangle with DT_* flags (DT_CALCRECT excluded). False for an empty
    // font, no device or no text.
    bool DrawText(CD3DDevice* pD3DDevice, LPCWSTR pszText, const RECT& rcText, UINT uFormat, DWORD dwColor);
    // One line at a point: DT_CENTER centres the text on x, DT_RIGHT ends it there, else it starts
    // there; DT_VCENTER and DT_BOTTOM likewise on y.
    bool DrawText(CD3DDevice* pD3DDevice, LPCWSTR pszText, INT x, INT y, UINT uFormat, DWORD dwColor);

protected:
    void OnDeviceLost() override;
    void OnDeviceReset() override;
    void OnDeviceDestroy() override;

private:
    ID3DXFont* FontFor(CD3DDevice* pD3DDevice);

    LOGFONTW m_LogFont{};
    bool m_bCreated = false;
    ID3DXFont* m_pFont = nullptr; // owned, for the attached device
};
