// Images loaded by D3DX into managed textures (they outlive device resets), drawn through
// one clipping path.
#include "platform/rendrix/D3DImage.h"

#include "platform/rendrix/RendrixFiles.h"

#include "platform/rendrix/D3DVertex.h"

#include <d3d9.h>
#include <d3dx9.h>

#include <cstring>
#include <vector>

namespace
{
// Larger images are refused before D3DX decodes them.
constexpr DWORD kMaxImageFile = 32u * 1024u * 1024u;
} // namespace

CD3DImage::~CD3DImage()
{
    Rendrix::Release(m_pTexture);
}

// The sizes go to zero with the texture, so an empty image reports no extent, and the object stops
// being tied to its device.
void CD3DImage::Destroy()
{
    Rendrix::Release(m_pTexture);
    m_nWidth = m_nHeight = m_nTextureWidth = m_nTextureHeight = 0;
    DetachDevice();
}

void CD3DImage::OnDeviceDestroy()
{
    Rendrix::Release(m_pTexture);
    m_nWidth = m_nHeight = m_nTextureWidth = m_nTextureHeight = 0;
}

// The old image is dropped before the arguments are checked, so after any failure the object is
// empty and detached. The texture stays in a local until its size is known, and the members are
// set together at the end.
bool CD3DImage::LoadImage(CD3DDevice* pD3DDevice, const VOID* pData, DWORD cbData)
{
    Destroy();
    IDirect3DDevice9* pDevice = pD3DDevice != nullptr ? pD3DDevice->GetDirect3DDevice() : nullptr;
    if (pDevice == nullptr || pData == nullptr || cbData == 0 || cbData > kMaxImageFile)
        return false;
    D3DXIMAGE_INFO info{};
    IDirect3DTexture9* pTexture = nullptr;
    // D3DX_DEFAULT_NONPOW2 asks for the image's own size instead of rounding up to a power of two.
    // There is one mip level and no filtering, so the texels are the decoded pixels. info receives
    // the size stored in the file.
    if (FAILED(::D3DXCreateTextureFromFileInMemoryEx(pDevice, pData, cbData, D3DX_DEFAULT_NONPOW2,
                                                     D3DX_DEFAULT_NONPOW2, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                                                     D3DX_FILTER_NONE, D3DX_FILTER_NONE, 0, &info, nullptr,
                                                     &pTexture)) ||
        pTexture == nullptr)
        return false;
    // The device may still give a larger texture, so both sizes are kept: for a 100 x 60 image in
    // a 128 x 64 texture, clipping uses 100 x 60 and texture coordinates divide by 128 x 64.
    D3DSURFACE_DESC desc{};
    if (FAILED(pTexture->GetLevelDesc(0, &desc)) || info.Width == 0 || info.Height == 0)
    {
        pTexture->Release();
        return false;
    }
    m_pTexture = pTexture;
    m_nWidth = INT(info.Width);
    m_nHeight = INT(info.Height);
    m_nTextureWidth = INT(desc.Width);
    m_nTextureHeight = INT(desc.Height);
    AttachDevice(pD3DDevice);
    return true;
}

bool CD3DImage::LoadImage(CD3DDevice* pD3DDevice, HINSTANCE hInstance, LPCWSTR pszResource, LPCWSTR pszType)
{
    // Needed although the memory overload does it too: the early returns below never get there and
    // must also leave the image empty.
    Destroy();
    if (pszResource == nullptr || pszType == nullptr)
        return false;
    DWORD cbData = 0;
    const void* pData = Rendrix::FindResourceData(hInstance, pszResource, pszType, cbData);
    if (pData == nullptr)
        return false;
    return LoadImage(pD3DDevice, pData, cbData);
}

bool CD3DImage::LoadImage(CD3DDevice* pD3DDevice, LPCWSTR pszFileName)
{
    Destroy();
    std::vector<BYTE> bytes;
    // The size limit is handed to the reader, and the memory overload tests it again.
    if (pszFileName == nullptr || !Rendrix::ReadWholeFile(pszFileName, kMaxImageFile, bytes))
        return false;
    return LoadImage(pD3DDevice, bytes.data(), DWORD(bytes.size()));
}

// On an empty image the sizes are 0, which the full overload refuses.
bool CD3DImage::DrawImage(CD3DDevice* pD3DDevice, INT x, INT y)
{
    return DrawImage(pD3DDevice, x, y, m_nWidth, m_nHeight, 0, 0, m_nWidth, m_nHeight, 0xFF);
}

bool CD3DImage::DrawImage(CD3DDevice* pD3DDevice, INT x, INT y, BYTE cbAlpha)
{
    return DrawImage(pD3DDevice, x, y, m_nWidth, m_nHeight, 0, 0, m_nWidth, m_nHeight, cbAlpha);
}

bool CD3DImage::DrawImage(CD3DDevice* pD3DDevice, INT x, INT y, INT cx, INT cy, INT xSrc, INT ySrc)
{
    // Source and destination sizes are the same here, so the part is drawn unscaled.
    return DrawImage(pD3DDevice, x, y, cx, cy, xSrc, ySrc, cx, cy, 0xFF);
}

bool CD3DImage::DrawImage(CD3DDevice* pD3DDevice, INT x, INT y, INT cx, INT cy, INT xSrc, INT ySrc, BYTE cbAlpha)
{
    return DrawImage(pD3DDevice, x, y, cx, cy, xSrc, ySrc, cx, cy, cbAlpha);
}

bool CD3DImage::DrawImage(CD3DDevice* pD3DDevice, INT x, INT y, INT cx, INT cy, INT xSrc, INT ySrc, INT cxSrc,
                          INT cySrc)
{
    return DrawImage(pD3DDevice, x, y, cx, cy, xSrc, ySrc, cxSrc, cySrc, 0xFF);
}

// The other overloads for loaded images end here. It validates, clips the source part to the
// image, shrinks the destination to match, and passes two non-empty rectangles to the derived
// class's DrawPart.
bool CD3DImage::DrawImage(CD3DDevice* pD3DDevice, INT x, INT y, INT cx, INT cy, INT xSrc, INT ySrc, INT cxSrc,
                          INT cySrc, BYTE cbAlpha)
{
    // A texture can be used only on the device that made it, so any device but the attached one is
    // refused.
    if (m_pTexture == nullptr || pD3DDevice == nullptr || pD3DDevice != GetAttachedDevice() || cx <= 0 || cy <= 0 ||
        cxSrc <= 0 || cySrc <= 0)
        return false;
    // A source part reaching outside the image is cut to it, and the destination with it
    // in the same proportion.
    RECT rcSource{xSrc, ySrc, xSrc + cxSrc, ySrc + cySrc};
    RECT rcImage{0, 0, m_nWidth, m_nHeight};
    RECT rcCut{};
    if (!::IntersectRect(&rcCut, &rcSource, &rcImage))
        return false;
    // Example: x = 10, cx = 200, xSrc = -10, cxSrc = 100, image width 64. The cut is 0 to 64, so
    // the left edge is 10 + 10 * 200 / 100 = 30 and the right edge 10 + 74 * 200 / 100 = 158: 128
    // pixels for 64 texels, still a factor of 2. MulDiv rounds to nearest and keeps a 64-bit
    // product, so the multiplication does not overflow.
    RECT rcDest{x + MulDiv(rcCut.left - xSrc, cx, cxSrc), y + MulDiv(rcCut.top - ySrc, cy, cySrc),
                x + MulDiv(rcCut.right - xSrc, cx, cxSrc), y + MulDiv(rcCut.bottom - ySrc, cy, cySrc)};
    // Rounding can leave nothing when shrinking: with 100 texels drawn on 1 pixel and only the
    // first 40 inside the image, both edges land on the same pixel.
    if (rcDest.right <= rcDest.left || rcDest.bottom <= rcDest.top)
        return false;
    return DrawPart(pD3DDevice, rcDest, rcCut, cbAlpha);
}

namespace
{
// Draws one quad and sets the texture, sampler, blend and stage states it depends on, so it does
// not rely on what an earlier draw left there. Those states are not restored, apart from the
// texture binding.
bool DrawTextureQuad(IDirect3DDevice9* pDevice, IDirect3DTexture9* pTexture, INT nTextureWidth, INT nTextureHeight,
                     const RECT& rcDest, const RECT& rcSource, BYTE cbAlpha)
{
    // White leaves the texture's colours unchanged under the modulate stage; only alpha scales, so
    // cbAlpha 0x80 gives 0x80FFFFFF, about half opacity.
    const DWORD dwColour = DWORD(cbAlpha) << 24 | 0x00FFFFFF;
    // Coordinates are fractions of the texture, not of the image: the right edge of a 100-wide
    // image in a 128-wide texture is 0.78125.
    const float u0 = float(rcSource.left) / float(nTextureWidth);
    const float v0 = float(rcSource.top) / float(nTextureHeight);
    const float u1 = float(rcSource.right) / float(nTextureWidth);
    const float v1 = float(rcSource.bottom) / float(nTextureHeight);
    // Strip order is top left, top right, bottom left, bottom right; the two triangles share the
    // diagonal.
    const Rendrix::TextureVertex quad[4] = {
        Rendrix::TextureVertex::At(rcDest.left, rcDest.top, dwColour, u0, v0),
        Rendrix::TextureVertex::At(rcDest.right, rcDest.top, dwColour, u1, v0),
        Rendrix::TextureVertex::At(rcDest.left, rcDest.bottom, dwColour, u0, v1),
        Rendrix::TextureVertex::At(rcDest.right, rcDest.bottom, dwColour, u1, v1),
    };
    const bool bScaled = rcDest.right - rcDest.left != rcSource.right - rcSource.left ||
                         rcDest.bottom - rcDest.top != rcSource.bottom - rcSource.top;
    // At equal sizes point sampling copies texels exactly; linear filtering smooths a stretched or
    // shrunken part.
    const DWORD dwFilter = bScaled ? D3DTEXF_LINEAR : D3DTEXF_POINT;
    pDevice->SetTexture(0, pTexture);
    pDevice->SetSamplerState(0, D3DSAMP_MINFILTER, dwFilter);
    pDevice->SetSamplerState(0, D3DSAMP_MAGFILTER, dwFilter);
    // Clamping keeps linear filtering at the border from blending in texels of the opposite edge.
    pDevice->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
    pDevice->SetSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);
    pDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    pDevice->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    pDevice->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    pDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    pDevice->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    pDevice->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    pDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    pDevice->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    pDevice->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    pDevice->SetFVF(Rendrix::TextureVertex::kFVF);
    const HRESULT hr = pDevice->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(quad[0]));
    // The device holds a reference to a bound texture, so leaving it bound would keep it alive
    // after its owner releases it.
    pDevice->SetTexture(0, nullptr);
    return SUCCEEDED(hr);
}
} // namespace

CD3DTexture::~CD3DTexture()
{
    Rendrix::Release(m_pScratch);
}

void CD3DTexture::OnDeviceDestroy()
{
    CD3DImage::OnDeviceDestroy();
    Rendrix::Release(m_pScratch);
    m_nScratchWidth = m_nScratchHeight = 0;
}

// Relies on CD3DImage::DrawImage having checked the texture, the device and both rectangles.
bool CD3DTexture::DrawPart(CD3DDevice* pD3DDevice, const RECT& rcDest, const RECT& rcSource, BYTE cbAlpha)
{
    return DrawTextureQuad(pD3DDevice->GetDirect3DDevice(), m_pTexture, m_nTextureWidth, m_nTextureHeight, rcDest,
                           rcSource, cbAlpha);
}

// Copies the pixels into a scratch texture and draws it with the same quad code as a loaded image.
// There is no clipping, because the whole pixel block is the source.
bool CD3DTexture::DrawImage(CD3DDevice* pD3DDevice, INT x, INT y, INT cx, INT cy, const DWORD* pPixels,
                            INT cxPixels, INT cyPixels)
{
    IDirect3DDevice9* pDevice = pD3DDevice != nullptr ? pD3DDevice->GetDirect3DDevice() : nullptr;
    if (pDevice == nullptr || pPixels == nullptr || cx <= 0 || cy <= 0 || cxPixels <= 0 || cyPixels <= 0 ||
        cxPixels > 4096 || cyPixels > 4096)
        return false;
    // The scratch texture belongs to the attached device: an image loaded for another one
    // is let go, as a new load would.
    if (GetAttachedDevice() != pD3DDevice)
    {
        // Destroy frees the loaded texture but knows nothing of the scratch one, which is released
        // separately with its sizes.
        Destroy();
        Rendrix::Release(m_pScratch);
        m_nScratchWidth = m_nScratchHeight = 0;
    }
    // Pixels of the same size reuse the texture and only replace its contents.
    if (m_pScratch == nullptr || m_nScratchWidth != cxPixels || m_nScratchHeight != cyPixels)
    {
        Rendrix::Release(m_pScratch);
        if (FAILED(pDevice->CreateTexture(UINT(cxPixels), UINT(cyPixels), 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                                          &m_pScratch, nullptr)))
        {
            // A null pointer alone makes the next call create the texture again, whatever sizes
            // are still recorded.
            m_pScratch = nullptr;
            return false;
        }
        m_nScratchWidth = cxPixels;
        m_nScratchHeight = cyPixels;
        AttachDevice(pD3DDevice);
    }
    D3DLOCKED_RECT locked{};
    if (FAILED(m_pScratch->LockRect(0, &locked, nullptr, 0)))
        return false;
    // Pitch may be larger than a row of pixels, 128 bytes at 32 wide, so each row is copied to its
    // own offset.
    for (INT row = 0; row < cyPixels; ++row)
        std::memcpy(static_cast<BYTE*>(locked.pBits) + size_t(row) * size_t(locked.Pitch),
                    pPixels + size_t(row) * size_t(cxPixels), size_t(cxPixels) * sizeof(DWORD));
    m_pScratch->UnlockRect(0);
    D3DSURFACE_DESC desc{};
    m_pScratch->GetLevelDesc(0, &desc);
    // Full alpha here means only the alpha in the pixels themselves counts.
    return DrawTextureQuad(pDevice, m_pScratch, INT(desc.Width), INT(desc.Height), RECT{x, y, x + cx, y + cy},
                           RECT{0, 0, cxPixels, cyPixels}, 0xFF);
}

bool CD3DSprite::DrawPart(CD3DDevice* pD3DDevice, const RECT& rcDest, const RECT& rcSource, BYTE cbAlpha)
{
    ID3DXSprite* pSprite = pD3DDevice->GetSprite();
    if (pSprite == nullptr || FAILED(pSprite->Begin(D3DXSPRITE_ALPHABLEND)))
        return false;
    // Scale the source part to the destination, then move it there.
    const D3DXMATRIX transform(float(rcDest.right - rcDest.left) / float(rcSource.right - rcSource.left), 0.0f, 0.0f,
                               0.0f, 0.0f, float(rcDest.bottom - rcDest.top) / float(rcSource.bottom - rcSource.top),
                               0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, float(rcDest.left), float(rcDest.top), 0.0f, 1.0f);
    // For a 50 x 20 part drawn over 100 x 20 at (30, 40), the matrix scales by 2 and 1 and moves
    // by (30, 40). The sprite is drawn at the origin, so its top left corner lands exactly there.
    pSprite->SetTransform(&transform);
    // Begin has set the sprite's states: an unscaled image is copied texel for texel.
    const bool bScaled = rcDest.right - rcDest.left != rcSource.right - rcSource.left ||
                         rcDest.bottom - rcDest.top != rcSource.bottom - rcSource.top;
    const DWORD dwFilter = bScaled ? D3DTEXF_LINEAR : D3DTEXF_POINT;
    pD3DDevice->GetDirect3DDevice()->SetSamplerState(0, D3DSAMP_MINFILTER, dwFilter);
    pD3DDevice->GetDirect3DDevice()->SetSamplerState(0, D3DSAMP_MAGFILTER, dwFilter);
    const D3DXVECTOR3 position(0.0f, 0.0f, 0.0f);
    const HRESULT hr = pSprite->Draw(m_pTexture, &rcSource, nullptr, &position, D3DCOLOR_ARGB(cbAlpha, 255, 255, 255));
    // The sprite batch is submitted at the latest here, so the filters set above must hold until
    // this call. The result returned is that of Draw.
    pSprite->End();
    return SUCCEEDED(hr);
}
