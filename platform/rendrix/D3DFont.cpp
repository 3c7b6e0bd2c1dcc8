/*
 * Keeps a font description and turns it into a D3DX font on the first draw for a device. Both
 * DrawText forms get that font through FontFor, which holds one at a time and rebuilds it when the
 * device changes. Device loss and reset are forwarded to it; device destruction releases it but
 * keeps the description, so a later draw can build it again.
 */
#include "platform/rendrix/D3DFont.h"

#include <d3d9.h>
#include <d3dx9.h>

namespace
{
// Flags that would make D3DX measure in place of draw, or that it does not know.
constexpr UINT kRefusedFormat = DT_CALCRECT | DT_TABSTOP | DT_INTERNAL;
} // namespace

CD3DFont::~CD3DFont()
{
    DeleteFont();
}

bool CD3DFont::CreateFont(const LOGFONTW& logFont)
{
    DeleteFont();
    m_LogFont = logFont;
    // A caller's face name may fill the whole array; ending it here keeps the later string copy
    // inside it.
    m_LogFont.lfFaceName[LF_FACESIZE - 1] = 0;
    m_bCreated = true;
    return true;
}

bool CD3DFont::CreateFont(INT nHeight, INT nWeight, LPCWSTR pszFaceName)
{
    LOGFONTW logFont{};
    logFont.lfHeight = nHeight;
    logFont.lfWeight = nWeight;
    logFont.lfCharSet = DEFAULT_CHARSET;
    logFont.lfQuality = DEFAULT_QUALITY;
    if (pszFaceName != nullptr)
        ::lstrcpynW(logFont.lfFaceName, pszFaceName, LF_FACESIZE);
    return CreateFont(logFont);
}

// CreateFont starts here too, so a new description never draws with the font built from the old
// one.
void CD3DFont::DeleteFont()
{
    OnDeviceDestroy();
    DetachDevice();
    m_bCreated = false;
}

void CD3DFont::OnDeviceLost()
{
    if (m_pFont != nullptr)
        m_pFont->OnLostDevice();
}

void CD3DFont::OnDeviceReset()
{
    if (m_pFont != nullptr)
        m_pFont->OnResetDevice();
}

void CD3DFont::OnDeviceDestroy()
{
    if (m_pFont != nullptr)
        m_pFont->Release();
    m_pFont = nullptr;
}

ID3DXFont* CD3DFont::FontFor(CD3DDevice* pD3DDevice)
{
    IDirect3DDevice9* pDevice = pD3DDevice != nullptr ? pD3DDevice->GetDirect3DDevice() : nullptr;
    if (!m_bCreated || pDevice == nullptr)
        return nullptr;
    if (m_pFont != nullptr && GetAttachedDevice() == pD3DDevice)
        return m_pFont;
    OnDeviceDestroy();
    D3DXFONT_DESCW desc{};
    desc.Height = m_LogFont.lfHeight;
    // The D3DX field is unsigned: a width of -8 would turn into 4294967288, while 0 lets the font
    // mapper choose.
    desc.Width = UINT(m_LogFont.lfWidth < 0 ? 0 : m_LogFont.lfWidth);
    desc.Weight = UINT(m_LogFont.lfWeight);
    desc.MipLevels = 1;
    desc.Italic = m_LogFont.lfItalic != 0;
    desc.CharSet = m_LogFont.lfCharSet;
    desc.OutputPrecision = m_LogFont.lfOutPrecision;
    desc.Quality = m_LogFont.lfQuality;
    desc.PitchAndFamily = m_LogFont.lfPitchAndFamily;
    ::lstrcpynW(desc.FaceName, m_LogFont.lfFaceName, LF_FACESIZE);
    if (FAILED(::D3DXCreateFontIndirectW(pDevice, &desc, &m_pFont)))
    {
        m_pFont = nullptr;
        return nullptr;
    }
    // Attached only after success; after a failure m_pFont is null and the next draw tries again.
    AttachDevice(pD3DDevice);
    return m_pFont;
}

bool CD3DFont::DrawText(CD3DDevice* pD3DDevice, LPCWSTR pszText, const RECT& rcText, UINT uFormat, DWORD dwColor)
{
    if (pszText == nullptr || pszText[0] == 0)
        return false;
    ID3DXFont* pFont = FontFor(pD3DDevice);
    if (pFont == nullptr)
        return false;
    RECT rc = rcText;
    return pFont->DrawTextW(nullptr, pszText, -1, &rc, uFormat & ~kRefusedFormat, dwColor) != 0;
}

bool CD3DFont::DrawText(CD3DDevice* pD3DDevice, LPCWSTR pszText, INT x, INT y, UINT uFormat, DWORD dwColor)
{
    if (pszText == nullptr || pszText[0] == 0)
        return false;
    ID3DXFont* pFont = FontFor(pD3DDevice);
    if (pFont == nullptr)
        return false;
    const UINT uPlace = DT_CENTER | DT_RIGHT | DT_VCENTER | DT_BOTTOM;
    // Placement is worked out below from the measured size, so the alignment flags must not act a
    // second time.
    const UINT uRest = uFormat & ~(kRefusedFormat | uPlace | DT_WORDBREAK);
    RECT rcSize{0, 0, 0, 0};
    // With DT_CALCRECT this call draws nothing and only extends rcSize to the text's size.
    pFont->DrawTextW(nullptr, pszText, -1, &rcSize, uRest | DT_CALCRECT | DT_SINGLELINE, dwColor);
    const INT cx = rcSize.right - rcSize.left;
    const INT cy = rcSize.bottom - rcSize.top;
    // For x = 100 and a text 41 wide, centring starts it at 80 and DT_RIGHT at 59.
    INT left = x;
    if ((uFormat & DT_CENTER) != 0)
        left = x - cx / 2;
    else if ((uFormat & DT_RIGHT) != 0)
        left = x - cx;
    INT top = y;
    if ((uFormat & DT_VCENTER) != 0)
        top = y - cy / 2;
    else if ((uFormat & DT_BOTTOM) != 0)
        top = y - cy;
    RECT rc{left, top, left + cx, top + cy};
    // DT_NOCLIP lets glyphs that overhang the measured box show whole.
    return pFont->DrawTextW(nullptr, pszText, -1, &rc, uRest | DT_SINGLELINE | DT_NOCLIP, dwColor) != 0;
}
