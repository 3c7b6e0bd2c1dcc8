// Rendrix.dll: an image loaded into a texture of a device (PNG, BMP, JPEG: what D3DX
// reads), drawn whole, in part, stretched, each with or without an alpha. CD3DTexture
// draws it as a textured quad, CD3DSprite through the device's sprite batcher.
#pragma once

#include <windows.h>

#include "platform/rendrix/D3DDevice.h"

struct IDirect3DTexture9;

class RENDRIX_API CD3DImage : public CD3DDeviceObject
{
public:
    ~CD3DImage() override;

    // An image that failed to load, or was never loaded, is empty and draws nothing.
    bool IsNull() const { return m_pTexture == nullptr; }
    INT GetWidth() const { return m_nWidth; }
    INT GetHeight() const { return m_nHeight; }

    // Resource pszResource of type pszType (the frame's marks are "PNG") of the module.
    // False, leaving the image empty, without a device or for a missing or unreadable
    // image.
    bool LoadImage(CD3DDevice* pD3DDevice, HINSTANCE hInstance, LPCWSTR pszResource, LPCWSTR pszType);
    bool LoadImage(CD3DDevice* pD3DDevice, LPCWSTR pszFileName);
    bool LoadImage(CD3DDevice* pD3DDevice, const VOID* pData, DWORD cbData);
    void Destroy();

    // Whole at (x, y).
    bool DrawImage(CD3DDevice* pD3DDevice, INT x, INT y);
    bool DrawImage(CD3DDevice* pD3DDevice, INT x, INT y, BYTE cbAlpha);
    // The part (xSrc, ySrc, cx, cy) at (x, y).
    bool DrawImage(CD3DDevice* pD3DDevice, INT x, INT y, INT cx, INT cy, INT xSrc, INT ySrc);
    bool DrawImage(CD3DDevice* pD3DDevice, INT x, INT y, INT cx, INT cy, INT xSrc, INT ySrc, BYTE cbAlpha);
    // The part (xSrc, ySrc, cxSrc, cySrc) stretched over (x, y, cx, cy).
    bool DrawImage(CD3DDevice* pD3DDevice, INT x, INT y, INT cx, INT cy, INT xSrc, INT ySrc, INT cxSrc, INT cySrc);
    bool DrawImage(CD3DDevice* pD3DDevice, INT x, INT y, INT cx, INT cy, INT xSrc, INT ySrc, INT cxSrc, INT cySrc,
                   BYTE cbAlpha);

protected:
    CD3DImage() = default;
    // The source part is inside the image and both parts are not empty.
    virtual bool DrawPart(CD3DDevice* pD3DDevice, const RECT& rcDest, const RECT& rcSource, BYTE cbAlpha) = 0;
    void OnDeviceDestroy() override;

    IDirect3DTexture9* m_pTexture = nullptr; // owned
    INT m_nWidth = 0;                        // of the image; the texture may be larger
    INT m_nHeight = 0;
    INT m_nTextureWidth = 0;
    INT m_nTextureHeight = 0;
};

class RENDRIX_API CD3DTexture : public CD3DImage
{
public:
    CD3DTexture() = default;
    ~CD3DTexture() override;

    // Raw ARGB pixels stretched over (x, y, cx, cy); the loaded image is not used.
    // pPixels holds cxPixels * cyPixels values in top-down rows (a custom face: 32, 32).
    // False without a device or pixels, or for a size of 0 or above 4096.
    bool DrawImage(CD3DDevice* pD3DDevice, INT x, INT y, INT cx, INT cy, const DWORD* pPixels, INT cxPixels,
                   INT cyPixels);
    using CD3DImage::DrawImage;

protected:
    bool DrawPart(CD3DDevice* pD3DDevice, const RECT& rcDest, const RECT& rcSource, BYTE cbAlpha) override;
    void OnDeviceDestroy() override;

private:
    IDirect3DTexture9* m_pScratch = nullptr; // owned: the last raw pixels' texture
    INT m_nScratchWidth = 0;
    INT m_nScratchHeight = 0;
};

class RENDRIX_API CD3DSprite : public CD3DImage
{
public:
    CD3DSprite() = default;

protected:
    bool DrawPart(CD3DDevice* pD3DDevice, const RECT& rcDest, const RECT& rcSource, BYTE cbAlpha) override;
};
