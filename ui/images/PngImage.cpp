#include <windows.h>
#include <objidl.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include <gdiplus.h>

#include "ui/images/GdiplusStarter.h"
#include "ui/images/PngImage.h"

namespace {

// The engine when a drawing pass is open, with the pass's window.
ID2DInterface* PassEngine(CWnd*& pWnd)
{
    pWnd = CGlint::GetCurrentWnd();
    if (pWnd == nullptr)
        return nullptr;
    return CGlint::GetLoadedGlint();
}

Gdiplus::Image* Checked(Gdiplus::Image* pImage)
{
    if (pImage != nullptr && pImage->GetLastStatus() != Gdiplus::Ok)
    {
        delete pImage;
        return nullptr;
    }
    return pImage;
}

Gdiplus::Image* LoadResourceImage(HINSTANCE hInstance, LPCWSTR pszResource)
{
    if (pszResource == nullptr)
        return nullptr;
    HRSRC hFound = ::FindResourceW(hInstance, pszResource, L"PNG");
    if (hFound == nullptr)
        return nullptr;
    const DWORD cbSize = ::SizeofResource(hInstance, hFound);
    HGLOBAL hResource = ::LoadResource(hInstance, hFound);
    const void* pBytes = hResource != nullptr ? ::LockResource(hResource) : nullptr;
    if (pBytes == nullptr || cbSize == 0)
        return nullptr;
    if (!Pictor::StartGdiplus())
        return nullptr;

    IStream* pStream = nullptr;
    if (FAILED(::CreateStreamOnHGlobal(nullptr, TRUE, &pStream)))
        return nullptr;
    Gdiplus::Image* pImage = nullptr;
    ULONG cbWritten = 0;
    if (SUCCEEDED(pStream->Write(pBytes, cbSize, &cbWritten)) && cbWritten == cbSize)
    {
        LARGE_INTEGER zero = {};
        pStream->Seek(zero, STREAM_SEEK_SET, nullptr);
        pImage = Checked(new Gdiplus::Image(pStream, FALSE));
    }
    pStream->Release();
    return pImage;
}

Gdiplus::Image* LoadFileImage(LPCWSTR pszFileName)
{
    if (pszFileName == nullptr || !Pictor::StartGdiplus())
        return nullptr;
    return Checked(new Gdiplus::Image(pszFileName, FALSE));
}

bool IsGdiNull(Gdiplus::Image* pImage)
{
    return pImage == nullptr || pImage->GetLastStatus() != Gdiplus::Ok;
}

int GdiWidth(Gdiplus::Image* pImage)
{
    return IsGdiNull(pImage) ? 0 : static_cast<int>(pImage->GetWidth());
}

int GdiHeight(Gdiplus::Image* pImage)
{
    return IsGdiNull(pImage) ? 0 : static_cast<int>(pImage->GetHeight());
}

bool GdiDraw(Gdiplus::Image* pImage, CDC* pDC, int x, int y, int cx, int cy, int xSrc, int ySrc,
             int cxSrc, int cySrc, const Gdiplus::ImageAttributes* pAttributes)
{
    if (pImage == nullptr)
        return false;
    if (pDC == nullptr || pDC->GetSafeHdc() == nullptr)
        return true;
    Gdiplus::Graphics graphics(pDC->GetSafeHdc());
    graphics.DrawImage(pImage, Gdiplus::Rect(x, y, cx, cy), xSrc, ySrc, cxSrc, cySrc,
                       Gdiplus::UnitPixel, pAttributes);
    return true;
}

// The identity with the alpha row's alpha entry alpha / 255.
bool GdiAlphaDraw(Gdiplus::Image* pImage, CDC* pDC, int x, int y, int cx, int cy, int xSrc,
                  int ySrc, int cxSrc, int cySrc, BYTE cbAlpha)
{
    if (pImage == nullptr)
        return false;
    Gdiplus::ColorMatrix matrix = {};
    for (int i = 0; i < 5; ++i)
        matrix.m[i][i] = 1.0f;
    matrix.m[3][3] = static_cast<float>(cbAlpha) / 255.0f;
    Gdiplus::ImageAttributes attributes;
    attributes.SetColorMatrix(&matrix, Gdiplus::ColorMatrixFlagsDefault,
                              Gdiplus::ColorAdjustTypeBitmap);
    return GdiDraw(pImage, pDC, x, y, cx, cy, xSrc, ySrc, cxSrc, cySrc, &attributes);
}

Gdiplus::Image* CloneImage(Gdiplus::Image* pImage)
{
    return pImage != nullptr ? Checked(pImage->Clone()) : nullptr;
}

// Where the engine's image of an object came from, so that a copy can have the engine load
// an image of its own: the engine cannot duplicate one, and a shared key would be freed by
// both. Kept beside the objects, by address, as their layout is fixed for the modules built
// against it.
struct tagEngineSource
{
    bool bFile = false;
    HINSTANCE hModule = nullptr;
    UINT_PTR uID = 0;              // a resource given by number
    std::wstring strName;          // a resource given by name, or the file's path
};

std::map<const void*, tagEngineSource>& EngineSources()
{
    // Never destroyed: images of other modules may outlive this library's statics at exit.
    static auto* pSources = new std::map<const void*, tagEngineSource>;
    return *pSources;
}

void RememberResource(const void* pOwner, HINSTANCE hModule, LPCWSTR pszResource)
{
    if (pszResource == nullptr)
        return;
    tagEngineSource source;
    source.hModule = hModule;
    if (IS_INTRESOURCE(pszResource))
        source.uID = reinterpret_cast<UINT_PTR>(pszResource);
    else
        source.strName = pszResource;
    EngineSources()[pOwner] = source;
}

void RememberFile(const void* pOwner, LPCWSTR pszFileName)
{
    if (pszFileName == nullptr)
        return;
    tagEngineSource source;
    source.bFile = true;
    source.strName = pszFileName;
    EngineSources()[pOwner] = source;
}

void ForgetSource(const void* pOwner)
{
    EngineSources().erase(pOwner);
}

// Loads the engine image of pFrom again for pTo, into pszKey; false when pFrom holds none
// (or no engine is loaded), pszKey then stays as it is.
bool LoadEngineCopy(const void* pFrom, const void* pTo, CWnd* pWnd, WCHAR* pszKey)
{
    ID2DInterface* pEngine = CGlint::GetLoadedGlint();
    const auto found = EngineSources().find(pFrom);
    if (pEngine == nullptr || found == EngineSources().end())
        return false;
    const tagEngineSource source = found->second;
    if (source.bFile)
        pEngine->LoadFileImage(pWnd, source.strName.c_str(), pszKey);
    else
        pEngine->LoadResourceImage(pWnd, source.hModule,
                                   source.uID != 0 ? MAKEINTRESOURCEW(source.uID) : source.strName.c_str(), L"PNG",
                                   pszKey);
    EngineSources()[pTo] = source;
    return true;
}

} // namespace

// ---------------------------------------------------------------- CPngImage

CPngImage::CPngImage() : m_pImage(nullptr)
{
    std::memset(m_szImageKey, 0, sizeof(m_szImageKey));
}

CPngImage::CPngImage(const CPngImage& other) : m_pImage(CloneImage(other.m_pImage))
{
    std::memset(m_szImageKey, 0, sizeof(m_szImageKey));
    LoadEngineCopy(&other, this, nullptr, m_szImageKey);
}

CPngImage& CPngImage::operator=(const CPngImage& other)
{
    if (this != &other)
    {
        Gdiplus::Image* pImage = CloneImage(other.m_pImage);
        DestroyImage();
        m_pImage = pImage;
        std::memset(m_szImageKey, 0, sizeof(m_szImageKey));
        LoadEngineCopy(&other, this, nullptr, m_szImageKey);
    }
    return *this;
}

CPngImage::~CPngImage()
{
    DestroyImage();
}

bool CPngImage::LoadImageW(HINSTANCE hInstance, LPCWSTR pszResource)
{
    if (ID2DInterface* pEngine = CGlint::GetGlint())
    {
        pEngine->LoadResourceImage(nullptr, hInstance, pszResource, L"PNG", m_szImageKey);
        RememberResource(this, hInstance, pszResource);
    }
    if (m_pImage != nullptr)
        return false;
    m_pImage = LoadResourceImage(hInstance, pszResource);
    return m_pImage != nullptr;
}

bool CPngImage::LoadImageW(LPCWSTR pszFileName)
{
    if (ID2DInterface* pEngine = CGlint::GetGlint())
    {
        pEngine->LoadFileImage(nullptr, pszFileName, m_szImageKey);
        RememberFile(this, pszFileName);
    }
    if (m_pImage != nullptr)
        return false;
    m_pImage = LoadFileImage(pszFileName);
    if (m_pImage == nullptr)
    {
        DestroyImage();
        return false;
    }
    return true;
}

bool CPngImage::IsNull()
{
    if (ID2DInterface* pEngine = CGlint::GetLoadedGlint())
        return pEngine->GetImageWidth(nullptr, m_szImageKey) == 0;
    return IsGdiNull(m_pImage);
}

int CPngImage::GetWidth()
{
    if (ID2DInterface* pEngine = CGlint::GetLoadedGlint())
        return pEngine->GetImageWidth(nullptr, m_szImageKey);
    return GdiWidth(m_pImage);
}

int CPngImage::GetHeight()
{
    if (ID2DInterface* pEngine = CGlint::GetLoadedGlint())
        return pEngine->GetImageHeight(nullptr, m_szImageKey);
    return GdiHeight(m_pImage);
}

bool CPngImage::DestroyImage()
{
    if (ID2DInterface* pEngine = CGlint::GetLoadedGlint())
        pEngine->FreeImage(nullptr, m_szImageKey);
    ForgetSource(this);
    delete m_pImage;
    m_pImage = nullptr;
    return true;
}

bool CPngImage::DrawImage(CDC* pDC, int x, int y)
{
    CWnd* pWnd = nullptr;
    if (ID2DInterface* pEngine = PassEngine(pWnd))
        return pEngine->DrawWholeImage(pWnd, m_szImageKey, x, y, 255);
    const int cx = GdiWidth(m_pImage);
    const int cy = GdiHeight(m_pImage);
    return GdiDraw(m_pImage, pDC, x, y, cx, cy, 0, 0, cx, cy, nullptr);
}

bool CPngImage::DrawImage(CDC* pDC, int x, int y, int cx, int cy, int xSrc, int ySrc)
{
    CWnd* pWnd = nullptr;
    if (ID2DInterface* pEngine = PassEngine(pWnd))
        return pEngine->DrawPartImage(pWnd, m_szImageKey, x, y, cx, cy, xSrc, ySrc, 255);
    return GdiDraw(m_pImage, pDC, x, y, cx, cy, xSrc, ySrc, cx, cy, nullptr);
}

bool CPngImage::DrawImage(CDC* pDC, int x, int y, int cx, int cy, int xSrc, int ySrc, int cxSrc,
                          int cySrc)
{
    CWnd* pWnd = nullptr;
    if (ID2DInterface* pEngine = PassEngine(pWnd))
        return pEngine->DrawStretchImage(pWnd, m_szImageKey, x, y, cx, cy, xSrc, ySrc, cxSrc, cySrc, 255);
    return GdiDraw(m_pImage, pDC, x, y, cx, cy, xSrc, ySrc, cxSrc, cySrc, nullptr);
}

bool CPngImage::AlphaDrawImage(CDC* pDC, int x, int y, int cx, int cy, int xSrc, int ySrc,
                               BYTE cbAlpha)
{
    CWnd* pWnd = nullptr;
    if (ID2DInterface* pEngine = PassEngine(pWnd))
        return pEngine->DrawPartImage(pWnd, m_szImageKey, x, y, cx, cy, xSrc, ySrc, cbAlpha);
    return GdiAlphaDraw(m_pImage, pDC, x, y, cx, cy, xSrc, ySrc, cx, cy, cbAlpha);
}

bool CPngImage::AlphaDrawImage(CDC* pDC, int x, int y, int cx, int cy, int xSrc, int ySrc,
                               int cxSrc, int cySrc, BYTE cbAlpha)
{
    CWnd* pWnd = nullptr;
    if (ID2DInterface* pEngine = PassEngine(pWnd))
        return pEngine->DrawStretchImage(pWnd, m_szImageKey, x, y, cx, cy, xSrc, ySrc, cxSrc, cySrc,
                                         cbAlpha);
    if (cx == cxSrc && cy == cySrc)
    {
        AlphaDrawImage(pDC, x, y, cx, cy, xSrc, ySrc, cbAlpha);
        return true;
    }
    return GdiAlphaDraw(m_pImage, pDC, x, y, cx, cy, xSrc, ySrc, cxSrc, cySrc, cbAlpha);
}

bool CPngImage::AlphaDrawImage(CDC* pDC, int x, int y, BYTE cbAlpha)
{
    AlphaDrawImage(pDC, x, y, GetWidth(), GetHeight(), 0, 0, cbAlpha);
    return true;
}

// ---------------------------------------------------------------- CPngImageEx

CPngImageEx::CPngImageEx() : m_pImage(nullptr), m_pBindWnd(nullptr)
{
    std::memset(m_szImageKey, 0, sizeof(m_szImageKey));
}

CPngImageEx::CPngImageEx(const CPngImageEx& other) : m_pImage(nullptr), m_pBindWnd(nullptr)
{
    std::memset(m_szImageKey, 0, sizeof(m_szImageKey));
    CopyFrom(other);
}

CPngImageEx& CPngImageEx::operator=(const CPngImageEx& other)
{
    if (this != &other)
    {
        DestroyImage();
        delete m_pImage;
        m_pImage = nullptr;
        std::memset(m_szImageKey, 0, sizeof(m_szImageKey));
        CopyFrom(other);
    }
    return *this;
}

void CPngImageEx::CopyFrom(const CPngImageEx& other)
{
    m_pImage = CloneImage(other.m_pImage);
    // With the engine, bound only once the engine holds an image of its own for it.
    if (CGlint::GetLoadedGlint() == nullptr)
        m_pBindWnd = other.m_pBindWnd;
    else if (other.m_pBindWnd != nullptr && LoadEngineCopy(&other, this, other.m_pBindWnd, m_szImageKey))
        m_pBindWnd = other.m_pBindWnd;
}

CPngImageEx::~CPngImageEx()
{
    DestroyImage();
    m_pBindWnd = nullptr;
}

bool CPngImageEx::LoadImageW(CWnd* pWnd, HINSTANCE hInstance, LPCWSTR pszResource)
{
    if (ID2DInterface* pEngine = CGlint::GetGlint())
    {
        m_pBindWnd = pWnd;
        pEngine->LoadResourceImage(pWnd, hInstance, pszResource, L"PNG", m_szImageKey);
        RememberResource(this, hInstance, pszResource);
        return true;
    }
    if (m_pImage != nullptr)
        return false;
    m_pImage = LoadResourceImage(hInstance, pszResource);
    return m_pImage != nullptr;
}

bool CPngImageEx::LoadImageW(CWnd* pWnd, LPCWSTR pszFileName)
{
    if (ID2DInterface* pEngine = CGlint::GetGlint())
    {
        m_pBindWnd = pWnd;
        pEngine->LoadFileImage(pWnd, pszFileName, m_szImageKey);
        RememberFile(this, pszFileName);
        return true;
    }
    if (m_pImage != nullptr)
        return false;
    m_pImage = LoadFileImage(pszFileName);
    return m_pImage != nullptr;
}

bool CPngImageEx::IsNull()
{
    if (CGlint::GetLoadedGlint() != nullptr)
        return m_pBindWnd == nullptr;
    return IsGdiNull(m_pImage);
}

int CPngImageEx::GetWidth()
{
    if (ID2DInterface* pEngine = CGlint::GetLoadedGlint())
        return pEngine->GetImageWidth(m_pBindWnd, m_szImageKey);
    return GdiWidth(m_pImage);
}

int CPngImageEx::GetHeight()
{
    if (ID2DInterface* pEngine = CGlint::GetLoadedGlint())
        return pEngine->GetImageHeight(m_pBindWnd, m_szImageKey);
    return GdiHeight(m_pImage);
}

bool CPngImageEx::DestroyImage()
{
    ForgetSource(this);
    ID2DInterface* pEngine = CGlint::GetLoadedGlint();
    if (pEngine != nullptr && m_pBindWnd != nullptr)
    {
        pEngine->FreeImage(m_pBindWnd, m_szImageKey);
        m_pBindWnd = nullptr;
    }
    else
    {
        delete m_pImage;
        m_pImage = nullptr;
    }
    return true;
}

bool CPngImageEx::DrawImage(CDC* pDC, int x, int y)
{
    if (ID2DInterface* pEngine = CGlint::GetLoadedGlint())
    {
        pEngine->DrawWholeImage(m_pBindWnd, m_szImageKey, x, y, 255);
        return true;
    }
    const int cx = GdiWidth(m_pImage);
    const int cy = GdiHeight(m_pImage);
    return GdiDraw(m_pImage, pDC, x, y, cx, cy, 0, 0, cx, cy, nullptr);
}

bool CPngImageEx::DrawImage(CDC* pDC, int x, int y, int cx, int cy, int xSrc, int ySrc)
{
    if (ID2DInterface* pEngine = CGlint::GetLoadedGlint())
    {
        pEngine->DrawPartImage(m_pBindWnd, m_szImageKey, x, y, cx, cy, xSrc, ySrc, 255);
        return true;
    }
    return GdiDraw(m_pImage, pDC, x, y, cx, cy, xSrc, ySrc, cx, cy, nullptr);
}

bool CPngImageEx::DrawImage(CDC* pDC, int x, int y, int cx, int cy, int xSrc, int ySrc, int cxSrc,
                            int cySrc)
{
    if (ID2DInterface* pEngine = CGlint::GetLoadedGlint())
    {
        pEngine->DrawStretchImage(m_pBindWnd, m_szImageKey, x, y, cx, cy, xSrc, ySrc, cxSrc, cySrc, 255);
        return true;
    }
    return GdiDraw(m_pImage, pDC, x, y, cx, cy, xSrc, ySrc, cxSrc, cySrc, nullptr);
}

bool CPngImageEx::AlphaDrawImage(CDC* pDC, int x, int y, int cx, int cy, int xSrc, int ySrc,
                                 BYTE cbAlpha)
{
    if (ID2DInterface* pEngine = CGlint::GetLoadedGlint())
    {
        pEngine->DrawPartImage(m_pBindWnd, m_szImageKey, x, y, cx, cy, xSrc, ySrc, cbAlpha);
        return true;
    }
    return GdiAlphaDraw(m_pImage, pDC, x, y, cx, cy, xSrc, ySrc, cx, cy, cbAlpha);
}

bool CPngImageEx::AlphaDrawImage(CDC* pDC, int x, int y, int cx, int cy, int xSrc, int ySrc,
                                 int cxSrc, int cySrc, BYTE cbAlpha)
{
    if (ID2DInterface* pEngine = CGlint::GetLoadedGlint())
    {
        pEngine->DrawStretchImage(m_pBindWnd, m_szImageKey, x, y, cx, cy, xSrc, ySrc, cxSrc, cySrc,
                                  cbAlpha);
        return true;
    }
    if (cx == cxSrc && cy == cySrc)
    {
        AlphaDrawImage(pDC, x, y, cx, cy, xSrc, ySrc, cbAlpha);
        return true;
    }
    return GdiAlphaDraw(m_pImage, pDC, x, y, cx, cy, xSrc, ySrc, cxSrc, cySrc, cbAlpha);
}

bool CPngImageEx::AlphaDrawImage(CDC* pDC, int x, int y, BYTE cbAlpha)
{
    AlphaDrawImage(pDC, x, y, GetWidth(), GetHeight(), 0, 0, cbAlpha);
    return true;
}
