#include <windows.h>

#include <algorithm>
#include <climits>
#include <cwchar>

#include "avatars/CustomFacePaths.h"
#include "avatars/FaceControl.h"
#include "avatars/FacetModule.h"
#include "platform/framework/Gdi.h"
#include "platform/framework/Geometry.h"

namespace {

constexpr int kFaceSize = 64;
constexpr int kBigWidth = 100;
constexpr int kBigHeight = 150;
constexpr int kLevelIconSize = 32;
constexpr int kFigureWidth = 76;
constexpr int kFigureHeight = 129;
constexpr int kFrameMargin = 5;
constexpr int kFrameStates = 3;
constexpr BYTE kStatusPlaying = 5;

// A box the callers may pass with any numbers: empty, negative or past the int range
// draws nothing rather than wrapping round.
bool IsDrawableBox(CDC* pDC, int x, int y, int cx, int cy)
{
    return pDC != nullptr && pDC->GetSafeHdc() != nullptr && cx > 0 && cy > 0 &&
           static_cast<long long>(x) + cx <= INT_MAX && static_cast<long long>(y) + cy <= INT_MAX;
}

// Keeps what a drawing changes in the caller's DC (modes, objects) inside the call.
class CSavedDC
{
public:
    explicit CSavedDC(CDC* pDC) : m_hDC(pDC->GetSafeHdc()), m_nSaved(::SaveDC(m_hDC)) {}
    CSavedDC(const CSavedDC&) = delete;
    CSavedDC& operator=(const CSavedDC&) = delete;
    ~CSavedDC()
    {
        if (m_nSaved != 0)
            ::RestoreDC(m_hDC, m_nSaved);
    }

private:
    HDC m_hDC;
    int m_nSaved;
};

} // namespace

CFaceItemControl* CFaceItemControl::m_pFaceItemControl = nullptr;

CFaceItemControl::CFaceItemControl()
{
    if (m_pFaceItemControl == nullptr)
        m_pFaceItemControl = this;
    LoadImages();
}

CFaceItemControl::CFaceItemControl(const CFaceItemControl& other)
    : m_wFaceCount(other.m_wFaceCount), m_wLevelCount(other.m_wLevelCount), m_ImageFace(other.m_ImageFace),
      m_ImageFaceBig(other.m_ImageFaceBig), m_ImageLevelIcon(other.m_ImageLevelIcon),
      m_ImageMemberMark(other.m_ImageMemberMark), m_nFrameWidth(other.m_nFrameWidth),
      m_nFrameHeight(other.m_nFrameHeight), m_ImageFrame(other.m_ImageFrame)
{
    for (int i = 0; i < kLevelFigures; ++i)
        m_ImageLevelFigure[i] = other.m_ImageLevelFigure[i];
    if (m_pFaceItemControl == nullptr)
        m_pFaceItemControl = this;
}

CFaceItemControl& CFaceItemControl::operator=(const CFaceItemControl& other)
{
    if (this == &other)
        return *this;
    m_wFaceCount = other.m_wFaceCount;
    m_wLevelCount = other.m_wLevelCount;
    m_ImageFace = other.m_ImageFace;
    m_ImageFaceBig = other.m_ImageFaceBig;
    for (int i = 0; i < kLevelFigures; ++i)
        m_ImageLevelFigure[i] = other.m_ImageLevelFigure[i];
    m_ImageLevelIcon = other.m_ImageLevelIcon;
    m_ImageMemberMark = other.m_ImageMemberMark;
    m_nFrameWidth = other.m_nFrameWidth;
    m_nFrameHeight = other.m_nFrameHeight;
    m_ImageFrame = other.m_ImageFrame;
    return *this;
}

CFaceItemControl::~CFaceItemControl()
{
    if (m_pFaceItemControl == this)
        m_pFaceItemControl = nullptr;
}

void CFaceItemControl::LoadImages()
{
    const HINSTANCE hModule = Facet::GetModule();
    m_ImageFrame.LoadFromResource(hModule, L"FACE_ITEM_FRAME", L"PNG");
    m_ImageFace.LoadFromResource(hModule, FACE_STRIP_RESOURCE, L"PNG");
    m_ImageLevelIcon.LoadFromResource(hModule, L"USER_FACE_LEVEL_IMAGE", L"PNG");
    m_ImageFaceBig.LoadFromResource(hModule, L"USER_FACE_BIG_IMAGE", L"PNG");
    m_ImageMemberMark.LoadFromResource(hModule, L"USER_VIP_IMAGE", L"PNG");

    const int nIcons = m_ImageLevelIcon.IsNull() ? 0 : m_ImageLevelIcon.GetWidth() / kLevelIconSize;
    m_wLevelCount = static_cast<WORD>(std::clamp(nIcons, 0, static_cast<int>(kLevelIconLimit)));

    for (WORD wLevel = 0; wLevel <= kLevelFigureTop; ++wLevel)
    {
        for (int g = 0; g < 2; ++g)
        {
            WCHAR szName[32];
            std::swprintf(szName, ARRAYSIZE(szName), L"USER_LEVEL_IMAME_%d_%d", wLevel, g);
            m_ImageLevelFigure[wLevel * 2 + g].LoadFromResource(hModule, szName, L"PNG");
        }
    }

    const int nFaces = m_ImageFace.IsNull() ? 0 : m_ImageFace.GetWidth() / kFaceSize;
    m_wFaceCount = static_cast<WORD>(std::clamp(nFaces, 0, 0xFFFF));
    m_nFrameWidth = m_ImageFrame.IsNull() ? 0 : m_ImageFrame.GetWidth() / kFrameStates;
    m_nFrameHeight = m_ImageFrame.IsNull() ? 0 : m_ImageFrame.GetHeight();
}

CFaceItemControl* CFaceItemControl::GetInstance()
{
    return m_pFaceItemControl;
}

void CFaceItemControl::Release()
{
    delete this;
}

void* CFaceItemControl::QueryInterface(REFGUID guid, DWORD version)
{
    if (InterfaceMatches(guid, version, IID_IFaceItemControl, VER_IFaceItemControl))
        return static_cast<IFaceItemControl*>(this);
    if (InterfaceMatches(guid, version, IID_IUnknownEx, VER_IFaceItemControl))
        return static_cast<IUnknownEx*>(static_cast<IFaceItemControl*>(this));
    return nullptr;
}

WORD CFaceItemControl::GetFaceCount()
{
    return m_wFaceCount;
}

void CFaceItemControl::GetFaceItemSize(CSize& size)
{
    size.SetSize(kFaceSize, kFaceSize);
}

void CFaceItemControl::GetAvatarResource(tagAvatarResource& resource)
{
    resource.pszResource = MAKEINTRESOURCEW(FACE_AVATAR_RESOURCE_ID);
    resource.hResInstance = Facet::GetModule();
}

void CFaceItemControl::DrawFaceItemFrame(CDC* pDC, int x, int y, BYTE cbState)
{
    if (cbState >= kFrameStates || x < INT_MIN + kFrameMargin || y < INT_MIN + kFrameMargin ||
        !IsDrawableBox(pDC, x - kFrameMargin, y - kFrameMargin, m_nFrameWidth, m_nFrameHeight))
        return;
    DrawPart(pDC, m_ImageFrame, x - kFrameMargin, y - kFrameMargin, m_nFrameWidth, m_nFrameHeight,
             cbState * m_nFrameWidth, 0, m_nFrameWidth, m_nFrameHeight);
}

void CFaceItemControl::DrawMemberMark(CDC* pDC, int x, int y, int cx, int cy, WORD wMemberMark)
{
    if (wMemberMark < 1 || wMemberMark > FACE_MEMBER_MARK_MAX)
        return;
    if ((wMemberMark) * kFaceSize <= m_ImageMemberMark.GetWidth())
        DrawPart(pDC, m_ImageMemberMark, x, y, cx, cy, (wMemberMark - 1) * kFaceSize, 0, kFaceSize, kFaceSize);
}

void CFaceItemControl::DrawSystemFace(CDC* pDC, int x, int y, int cx, int cy, WORD wFaceID, WORD wMemberMark,
                                      bool bOffLine)
{
    if (!IsDrawableBox(pDC, x, y, cx, cy))
        return;
    const WORD wFace = wFaceID < m_wFaceCount ? wFaceID : 0;
    if (m_wFaceCount != 0)
        DrawPart(pDC, m_ImageFace, x, y, cx, cy, wFace * kFaceSize, bOffLine ? kFaceSize : 0, kFaceSize, kFaceSize);
    DrawMemberMark(pDC, x, y, cx, cy, wMemberMark);
}

void CFaceItemControl::DrawPart(CDC* pDC, const CImage& image, int x, int y, int cx, int cy, int xSrc, int ySrc,
                                int cxSrc, int cySrc)
{
    if (image.IsNull() || cxSrc <= 0 || cySrc <= 0)
        return;
    CSavedDC saved(pDC);
    image.Draw(pDC->GetSafeHdc(), x, y, cx, cy, xSrc, ySrc, cxSrc, cySrc);
}

void CFaceItemControl::DrawPixels(CDC* pDC, int x, int y, int cx, int cy, const DWORD* pPixels, bool bGrey)
{
    if (pPixels == nullptr || !IsDrawableBox(pDC, x, y, cx, cy))
        return;
    DWORD dwCopy[KIV_CUSTOM_FACE_PIXELS];
    for (DWORD i = 0; i < KIV_CUSTOM_FACE_PIXELS; ++i)
    {
        const DWORD px = pPixels[i];
        if (bGrey)
        {
            const double b0 = px & 0xFF, b1 = (px >> 8) & 0xFF, b2 = (px >> 16) & 0xFF;
            const DWORD v = static_cast<DWORD>(0.30 * b0 + 0.59 * b1 + 0.11 * b2);
            dwCopy[i] = v * 0x010101u;
        }
        else
        {
            dwCopy[i] = px & 0x00FFFFFFu;  // the top byte is not drawn
        }
    }
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = 32;
    info.bmiHeader.biHeight = -32;  // first row on top
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    const HDC hDC = pDC->GetSafeHdc();
    int nOldMode = 0;
    POINT oldOrigin = {};
    if (!bGrey)
    {
        nOldMode = ::SetStretchBltMode(hDC, HALFTONE);
        ::SetBrushOrgEx(hDC, 0, 0, &oldOrigin);
    }
    ::StretchDIBits(hDC, x, y, cx, cy, 0, 0, 32, 32, dwCopy, &info, DIB_RGB_COLORS, SRCCOPY);
    if (!bGrey)
    {
        ::SetStretchBltMode(hDC, nOldMode);
        ::SetBrushOrgEx(hDC, oldOrigin.x, oldOrigin.y, nullptr);
    }
}

void CFaceItemControl::DrawFaceNormal(CDC* pDC, int x, int y, int cx, int cy, DWORD dwUserID, DWORD dwCustomID,
                                      WORD wMemberMark)
{
    if (!IsDrawableBox(pDC, x, y, cx, cy))
        return;
    WCHAR szPath[MAX_PATH];
    if (Facet::GetFacePicturePath(dwUserID, dwCustomID, szPath))
    {
        // Loaded for this one drawing and let go, so the cache file stays free.
        CImage picture;
        if (SUCCEEDED(picture.Load(szPath)))
            DrawPart(pDC, picture, x, y, cx, cy, 0, 0, picture.GetWidth(), picture.GetHeight());
    }
    DrawMemberMark(pDC, x, y, cx, cy, wMemberMark);
}

void CFaceItemControl::DrawFaceNormal(CDC* pDC, int x, int y, int cx, int cy,
                                      const DWORD dwCustomFace[KIV_CUSTOM_FACE_PIXELS])
{
    DrawPixels(pDC, x, y, cx, cy, dwCustomFace, false);
}

void CFaceItemControl::DrawFaceNormal(CDC* pDC, int x, int y, int cx, int cy, WORD wFaceID, WORD wMemberMark)
{
    DrawSystemFace(pDC, x, y, cx, cy, wFaceID, wMemberMark, false);
}

void CFaceItemControl::DrawFaceNormal(CDC* pDC, int x, int y, const DWORD dwCustomFace[KIV_CUSTOM_FACE_PIXELS])
{
    DrawPixels(pDC, x, y, kFaceSize, kFaceSize, dwCustomFace, false);
}

void CFaceItemControl::DrawFaceNormal(CDC* pDC, int x, int y, WORD wFaceID, WORD wMemberMark)
{
    DrawSystemFace(pDC, x, y, kFaceSize, kFaceSize, wFaceID, wMemberMark, false);
}

void CFaceItemControl::DrawFaceOffLine(CDC* pDC, int x, int y, int cx, int cy,
                                       const DWORD dwCustomFace[KIV_CUSTOM_FACE_PIXELS])
{
    DrawPixels(pDC, x, y, cx, cy, dwCustomFace, true);
}

void CFaceItemControl::DrawFaceOffLine(CDC* pDC, int x, int y, int cx, int cy, WORD wFaceID, WORD wMemberMark)
{
    DrawSystemFace(pDC, x, y, cx, cy, wFaceID, wMemberMark, true);
}

void CFaceItemControl::DrawFaceOffLine(CDC* pDC, int x, int y, const DWORD dwCustomFace[KIV_CUSTOM_FACE_PIXELS])
{
    DrawPixels(pDC, x, y, kFaceSize, kFaceSize, dwCustomFace, true);
}

void CFaceItemControl::DrawFaceOffLine(CDC* pDC, int x, int y, WORD wFaceID, WORD wMemberMark)
{
    DrawSystemFace(pDC, x, y, kFaceSize, kFaceSize, wFaceID, wMemberMark, true);
}

void CFaceItemControl::DrawFaceLevel(CDC* pDC, int x, int y, BYTE cbGender, WORD wLevel, BYTE cbUserStatus,
                                     BYTE cbDirection)
{
    if (!IsDrawableBox(pDC, x, y, kFigureWidth, kFigureHeight))
        return;
    const WORD wFigure = std::min<WORD>(wLevel, kLevelFigureTop);
    const CImage& figure = m_ImageLevelFigure[wFigure * 2 + (cbGender != 0 ? 1 : 0)];
    const int nColumn = cbDirection * 2 + (cbUserStatus == kStatusPlaying ? 1 : 0);
    // A direction past the strip's columns would read beyond the picture: nothing is drawn.
    if (figure.IsNull() || (nColumn + 1) * kFigureWidth > figure.GetWidth())
        return;
    DrawPart(pDC, figure, x, y, kFigureWidth, kFigureHeight, nColumn * kFigureWidth, 0, kFigureWidth, kFigureHeight);
}

void CFaceItemControl::DrawFaceLevel(CDC* pDC, int x, int y, BYTE cbGender, WORD wLevel)
{
    if (m_wLevelCount == 0 || !IsDrawableBox(pDC, x, y, kLevelIconSize, kLevelIconSize))
        return;
    const int nLevel = wLevel < m_wLevelCount ? wLevel : m_wLevelCount - 1;
    DrawPart(pDC, m_ImageLevelIcon, x, y, kLevelIconSize, kLevelIconSize, nLevel * kLevelIconSize,
             cbGender == 0 ? 0 : kLevelIconSize, kLevelIconSize, kLevelIconSize);
}

void CFaceItemControl::DrawFaceBig(CDC* pDC, int x, int y, int cx, int cy, WORD wFaceID)
{
    if (!IsDrawableBox(pDC, x, y, cx, cy))
        return;
    const WORD wFace = wFaceID < m_wFaceCount ? wFaceID : 0;
    if (m_ImageFaceBig.IsNull() || (wFace + 1) * kBigWidth > m_ImageFaceBig.GetWidth())
        return;
    DrawPart(pDC, m_ImageFaceBig, x, y, cx, cy, wFace * kBigWidth, 0, kBigWidth, kBigHeight);
}

KIV_COMPONENT_FACTORY void* CreateFaceItemControl(REFGUID guid, DWORD version)
{
    return KivCreateComponent<CFaceItemControl>(guid, version);
}
