/*
 * Draws lobby faces, figures and level icons as plain GDI shapes with numbers on them, and pixel
 * faces from the caller's own data. Each public drawing call ends in the same path: MakeBox checks
 * the numbers, CDrawScope saves the DC and clips to the box, the helpers draw on Target(), and the
 * scope puts the DC back. The shorter overloads only fill in a size or the offline flag. The
 * control itself holds just the face count, read once from the strip resource, and a static
 * pointer to the first living instance.
 */
#include <windows.h>

#include <algorithm>
#include <climits>
#include <cwchar>

#include "platform/framework/Gdi.h"
#include "platform/framework/Geometry.h"
#include "tools/facet-standin/FacetStandin.h"

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace
{
constexpr int kFaceSize = 64;
constexpr int kFigureWidth = 76;
constexpr int kFigureHeight = 129;
constexpr int kLevelIconSize = 32;
constexpr int kFrameMargin = 5;
constexpr WORD kTopFigureLevel = 10;
constexpr BYTE kStatusPlaying = 5;

constexpr COLORREF kFaceColours[] = {
    RGB(74, 144, 217), RGB(217, 96, 74),  RGB(86, 170, 92),  RGB(196, 140, 40),
    RGB(150, 90, 200), RGB(40, 160, 170), RGB(210, 80, 150), RGB(120, 130, 60),
    RGB(90, 110, 190), RGB(180, 70, 70)};
// Indexed by mark - 1, so it needs an entry for each mark up to FACE_MEMBER_MARK_MAX.
constexpr COLORREF kMarkColours[] = {
    RGB(255, 215, 0), RGB(255, 140, 0), RGB(255, 69, 0),   RGB(220, 20, 60), RGB(199, 21, 133),
    RGB(138, 43, 226), RGB(30, 144, 255), RGB(0, 191, 165), RGB(50, 205, 50)};
constexpr COLORREF kOfflineFill = RGB(160, 160, 160);
constexpr COLORREF kPictureFill = RGB(0, 128, 128);
constexpr COLORREF kInk = RGB(255, 255, 255);

HINSTANCE FacetModule()
{
    // The linker puts __ImageBase at the start of the module this code is linked into. Its address
    // is therefore the right handle in a DLL too, where GetModuleHandle(nullptr) would name the
    // program.
    return reinterpret_cast<HINSTANCE>(&__ImageBase);
}

// The face count follows the shipped strip, as the lobby's table artwork loads that strip.
WORD CountStripFaces()
{
    HINSTANCE module = FacetModule();
    HRSRC found = FindResourceW(module, FACE_STRIP_RESOURCE, L"PNG");
    HGLOBAL loaded = found != nullptr ? LoadResource(module, found) : nullptr;
    const BYTE* png = loaded != nullptr ? static_cast<const BYTE*>(LockResource(loaded)) : nullptr;
    static constexpr BYTE kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The size is asked only after the pointer proved valid. 24 bytes cover the signature and the
    // header up to the picture's width and height. With a count of 0, each face id later falls
    // back to face 0.
    if (png == nullptr || SizeofResource(module, found) < 24 || memcmp(png, kSignature, 8) != 0)
        return 0;
    // PNG stores the width big-endian at bytes 16 to 19. The bytes 0, 0, 2, 128 give 640, which
    // makes ten faces of 64.
    const DWORD width = (DWORD{png[16]} << 24) | (DWORD{png[17]} << 16) | (DWORD{png[18]} << 8) | png[19];
    return static_cast<WORD>(std::min<DWORD>(width / kFaceSize, 0xFFFF));
}

COLORREF Darker(COLORREF colour)
{
    // Two thirds of each channel: 255 becomes 170. Used for borders and for figures that are
    // playing.
    return RGB(GetRValue(colour) * 2 / 3, GetGValue(colour) * 2 / 3, GetBValue(colour) * 2 / 3);
}

// A box the callers may pass with any numbers: empty, negative or past the int range
// draws nothing rather than wrapping round.
bool MakeBox(int x, int y, int cx, int cy, RECT& box)
{
    if (cx <= 0 || cy <= 0)
        return false;
    // Added up in 64 bits, since the int sum could overflow before it was compared. x = INT_MAX -
    // 10 with cx = 64 is refused. The lower end needs no test, as cx and cy are positive here.
    if (static_cast<long long>(x) + cx > INT_MAX || static_cast<long long>(y) + cy > INT_MAX)
        return false;
    box = {x, y, x + cx, y + cy};
    return true;
}

// Keeps every change a drawing makes to the caller's DC (clip, objects, colours, modes)
// inside the call; ink outside the box is clipped away.
class CDrawScope
{
public:
    CDrawScope(CDC* pDC, const RECT& box) : m_hDC(pDC != nullptr ? pDC->GetSafeHdc() : nullptr)
    {
        if (m_hDC == nullptr)
            return;
        m_nSaved = SaveDC(m_hDC);
        // Narrows the clip the caller already had and never widens it. The right and bottom edges
        // are not part of the area.
        if (m_nSaved != 0)
            IntersectClipRect(m_hDC, box.left, box.top, box.right, box.bottom);
    }
    // A copy would restore the same saved state twice.
    CDrawScope(const CDrawScope&) = delete;
    CDrawScope& operator=(const CDrawScope&) = delete;
    ~CDrawScope()
    {
        if (m_nSaved != 0)
            RestoreDC(m_hDC, m_nSaved);
    }
    // Null for a missing DC and also when SaveDC failed, because changes could not be undone then.
    // Callers draw only when they get a handle.
    HDC Target() const { return m_nSaved != 0 ? m_hDC : nullptr; }

private:
    HDC m_hDC;
    int m_nSaved = 0;
};

// Selects a pen and a brush for one shape and deletes them afterwards.
class CShapeTools
{
public:
    // Needs a valid DC, and one that outlives the object; inside a CDrawScope block that holds,
    // since locals are destroyed in reverse order. When hollow, the fill is ignored and the stock
    // null brush leaves the inside as it was.
    CShapeTools(HDC hdc, COLORREF fill, COLORREF border, int penWidth = 1, bool hollow = false)
        : m_hDC(hdc), m_hPen(CreatePen(PS_SOLID, penWidth, border)),
          m_hBrush(hollow ? nullptr : CreateSolidBrush(fill))
    {
        m_hOldPen = SelectObject(hdc, m_hPen);
        m_hOldBrush = SelectObject(hdc, hollow ? GetStockObject(NULL_BRUSH) : m_hBrush);
    }
    CShapeTools(const CShapeTools&) = delete;
    CShapeTools& operator=(const CShapeTools&) = delete;
    ~CShapeTools()
    {
        // The old objects go back first, because GDI does not delete a pen or brush that is still
        // selected.
        SelectObject(m_hDC, m_hOldPen);
        SelectObject(m_hDC, m_hOldBrush);
        DeleteObject(m_hPen);
        // Null means the stock brush was used, which is not ours to delete.
        if (m_hBrush != nullptr)
            DeleteObject(m_hBrush);
    }

private:
    HDC m_hDC;
    HPEN m_hPen;
    HBRUSH m_hBrush;
    HGDIOBJ m_hOldPen = nullptr;
    HGDIOBJ m_hOldBrush = nullptr;
};

void FillRoundSquare(HDC hdc, const RECT& box, COLORREF fill)
{
    CShapeTools tools(hdc, fill, Darker(fill));
    const int side = std::min(box.right - box.left, box.bottom - box.top);
    // The rounding follows the shorter side: 64 gives 16. The floor of 2 keeps tiny boxes from
    // passing 0.
    const int corner = std::max(2, side / 4);
    RoundRect(hdc, box.left, box.top, box.right, box.bottom, corner, corner);
}

void DrawNumber(HDC hdc, const RECT& box, unsigned number, COLORREF ink, int height)
{
    // Small boxes can bring the computed height down to 0, which would ask CreateFontW for a
    // default size instead of a small one.
    height = std::max(6, height);
    HFONT font = CreateFontW(-height, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_SWISS, L"Tahoma");
    // The stock font takes over when creation fails, and the delete below then leaves it alone.
    HGDIOBJ oldFont = SelectObject(hdc, font != nullptr ? font : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, ink);
    // The largest unsigned value has ten digits, so 16 characters leave room.
    WCHAR text[16];
    swprintf(text, ARRAYSIZE(text), L"%u", number);
    RECT rc = box;
    // DT_NOCLIP lets a number wider than its box run on; the clip set by CDrawScope cuts it at the
    // edge of the whole drawing.
    DrawTextW(hdc, text, -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    SelectObject(hdc, oldFont);
    if (font != nullptr)
        DeleteObject(font);
}

int TextHeightFor(const RECT& box, int divisor)
{
    // Divides the shorter side, so text and dots scale with the box. A 64 by 64 box gives 32 for
    // divisor 2 and 21 for 3.
    return std::min(box.right - box.left, box.bottom - box.top) / divisor;
}

void DrawPlaceholderFace(HDC hdc, const RECT& box, unsigned number, COLORREF fill)
{
    FillRoundSquare(hdc, box, fill);
    DrawNumber(hdc, box, number, kInk, TextHeightFor(box, 2));
}

// A coloured dot in the top-right corner for member marks 1..9.
void DrawMemberMark(HDC hdc, const RECT& box, WORD mark)
{
    // 0 and numbers past the maximum draw no mark; the check also guards the colour index below.
    if (mark < 1 || mark > FACE_MEMBER_MARK_MAX)
        return;
    const int side = std::max(6, TextHeightFor(box, 3));
    const COLORREF colour = kMarkColours[mark - 1];
    CShapeTools tools(hdc, colour, Darker(colour));
    Ellipse(hdc, box.right - side, box.top, box.right, box.top + side);
}

void DrawPixels(HDC hdc, const RECT& box, const DWORD* pixels, bool grey)
{
    if (pixels == nullptr)
        return;
    // The changes go into a copy, so the caller's pixels stay as they were. StretchDIBits reads 32
    // * 32 entries from it.
    DWORD copy[KIV_CUSTOM_FACE_PIXELS];
    for (DWORD i = 0; i < KIV_CUSTOM_FACE_PIXELS; ++i)
    {
        const DWORD px = pixels[i];
        if (grey)
        {
            const double b0 = px & 0xFF, b1 = (px >> 8) & 0xFF, b2 = (px >> 16) & 0xFF;
            // The weights add up to 1, so v stays within one byte.
            const DWORD v = static_cast<DWORD>(0.30 * b0 + 0.59 * b1 + 0.11 * b2);
            // Repeats the grey in all three colour bytes: 0x80 becomes 0x808080.
            copy[i] = v * 0x010101u;
        }
        else
        {
            copy[i] = px & 0x00FFFFFFu;  // the top byte is not drawn
        }
    }
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = 32;
    info.bmiHeader.biHeight = -32;  // first row on top
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    if (!grey)
    {
        SetStretchBltMode(hdc, HALFTONE);
        // GDI asks for the brush origin to be set again after choosing HALFTONE, or brushes may
        // come out misaligned. The grey path keeps whatever stretch mode the DC has.
        SetBrushOrgEx(hdc, 0, 0, nullptr);
    }
    StretchDIBits(hdc, box.left, box.top, box.right - box.left, box.bottom - box.top, 0, 0, 32, 32,
                  copy, &info, DIB_RGB_COLORS, SRCCOPY);
}

COLORREF GenderColour(BYTE gender)
{
    // Only 0 gets the first colour; every other value gets the second.
    return gender == 0 ? RGB(214, 86, 140) : RGB(60, 120, 210);
}

// Head and body in the gender's colour.
void DrawFigure(HDC hdc, const RECT& box, COLORREF colour)
{
    const int w = box.right - box.left, h = box.bottom - box.top;
    // All measures come from the box, so one routine serves the figure and the small icon. For 76
    // by 129 the head is min(30, 43) = 30 wide and starts 8 below the top; the body runs from 42
    // to 121 and is inset by 15 on each side. The floors keep the parts visible in small boxes.
    const int head = std::max(4, std::min(w * 2 / 5, h / 3));
    const int headLeft = box.left + (w - head) / 2;
    const int headTop = box.top + h / 16;
    CShapeTools tools(hdc, colour, Darker(colour));
    Ellipse(hdc, headLeft, headTop, headLeft + head, headTop + head);
    const int bodyTop = headTop + head + std::max(1, h / 32);
    const int corner = std::max(2, w / 4);
    RoundRect(hdc, box.left + w / 5, bodyTop, box.right - w / 5, box.bottom - h / 16, corner, corner);
}
} // namespace

CFaceItemControl* CFaceItemControl::m_pFaceItemControl = nullptr;

CFaceItemControl::CFaceItemControl() : m_wFaceCount(CountStripFaces())
{
    // The first instance alive is the one GetInstance() gives; later ones leave it in place.
    if (m_pFaceItemControl == nullptr)
        m_pFaceItemControl = this;
}

CFaceItemControl::CFaceItemControl(const CFaceItemControl& other) : m_wFaceCount(other.m_wFaceCount)
{
    // A copy is a new object, so it registers like one when no other is registered.
    if (m_pFaceItemControl == nullptr)
        m_pFaceItemControl = this;
}

CFaceItemControl& CFaceItemControl::operator=(const CFaceItemControl& other)
{
    // Copies only the count. Which object is registered does not change, since both exist already.
    m_wFaceCount = other.m_wFaceCount;
    return *this;
}

CFaceItemControl::~CFaceItemControl()
{
    // Only the registered object clears the pointer. Others still alive do not move up:
    // GetInstance() gives null until another is constructed.
    if (m_pFaceItemControl == this)
        m_pFaceItemControl = nullptr;
}

CFaceItemControl* CFaceItemControl::GetInstance()
{
    return m_pFaceItemControl;
}

void CFaceItemControl::Release()
{
    // There is no reference count, so one call ends the object. It must have come from new, and it
    // may not be used afterwards.
    delete this;
}

void* CFaceItemControl::QueryInterface(REFGUID guid, DWORD version)
{
    if (InterfaceMatches(guid, version, IID_IFaceItemControl, VER_IFaceItemControl))
        return static_cast<IFaceItemControl*>(this);
    // The base interface is matched against this control's version number too.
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
    // This is a number packed into a pointer, not text, so it must not be read as a string.
    resource.pszResource = MAKEINTRESOURCEW(FACE_AVATAR_RESOURCE_ID);
    resource.hResInstance = FacetModule();
}

void CFaceItemControl::DrawFaceItemFrame(CDC* pDC, int x, int y, BYTE cbState)
{
    static constexpr COLORREF kFrameColours[] = {RGB(200, 200, 200), RGB(255, 160, 0), RGB(0, 102, 204)};
    RECT box;
    // x and y name the corner of the face, and the frame reaches 5 pixels beyond it on each side,
    // giving 64 + 10 = 74. The INT_MIN tests must come before the subtraction, which could
    // overflow otherwise. States past 2 draw nothing.
    if (cbState >= ARRAYSIZE(kFrameColours) || x < INT_MIN + kFrameMargin || y < INT_MIN + kFrameMargin ||
        !MakeBox(x - kFrameMargin, y - kFrameMargin, kFaceSize + 2 * kFrameMargin, kFaceSize + 2 * kFrameMargin, box))
        return;
    CDrawScope scope(pDC, box);
    if (HDC hdc = scope.Target())
    {
        CShapeTools tools(hdc, 0, kFrameColours[cbState], 2, true);
        // The pen is two pixels wide and lies across its path, so starting one pixel in keeps the
        // whole stroke inside the clip.
        Rectangle(hdc, box.left + 1, box.top + 1, box.right, box.bottom);
    }
}

void CFaceItemControl::DrawFaceNormal(CDC* pDC, int x, int y, int cx, int cy, DWORD dwUserID,
                                      DWORD dwCustomID, WORD wMemberMark)
{
    (void)dwUserID;  // the stand-in has no face cache to look the picture up in
    RECT box;
    if (!MakeBox(x, y, cx, cy, box))
        return;
    CDrawScope scope(pDC, box);
    if (HDC hdc = scope.Target())
    {
        // The custom id itself is written on the face, which lets different pictures be told apart
        // although they share one colour.
        DrawPlaceholderFace(hdc, box, dwCustomID, kPictureFill);
        DrawMemberMark(hdc, box, wMemberMark);
    }
}

void CFaceItemControl::DrawCustomFace(CDC* pDC, int x, int y, int cx, int cy,
                                      const DWORD dwCustomFace[KIV_CUSTOM_FACE_PIXELS], bool bOffLine)
{
    RECT box;
    if (!MakeBox(x, y, cx, cy, box))
        return;
    CDrawScope scope(pDC, box);
    if (HDC hdc = scope.Target())
        DrawPixels(hdc, box, dwCustomFace, bOffLine);
}

void CFaceItemControl::DrawSystemFace(CDC* pDC, int x, int y, int cx, int cy, WORD wFaceID, WORD wMemberMark,
                                      bool bOffLine)
{
    RECT box;
    if (!MakeBox(x, y, cx, cy, box))
        return;
    CDrawScope scope(pDC, box);
    if (HDC hdc = scope.Target())
    {
        // An id past the strip is drawn as face 0. Colours repeat after ten, so faces 2 and 12
        // share one and only the number differs. Offline greys the face but not the member mark.
        const WORD face = wFaceID < m_wFaceCount ? wFaceID : 0;
        DrawPlaceholderFace(hdc, box, face, bOffLine ? kOfflineFill : kFaceColours[face % ARRAYSIZE(kFaceColours)]);
        DrawMemberMark(hdc, box, wMemberMark);
    }
}

void CFaceItemControl::DrawFaceNormal(CDC* pDC, int x, int y, int cx, int cy,
                                      const DWORD dwCustomFace[KIV_CUSTOM_FACE_PIXELS])
{
    DrawCustomFace(pDC, x, y, cx, cy, dwCustomFace, false);
}

void CFaceItemControl::DrawFaceNormal(CDC* pDC, int x, int y, int cx, int cy, WORD wFaceID,
                                      WORD wMemberMark)
{
    DrawSystemFace(pDC, x, y, cx, cy, wFaceID, wMemberMark, false);
}

void CFaceItemControl::DrawFaceNormal(CDC* pDC, int x, int y,
                                      const DWORD dwCustomFace[KIV_CUSTOM_FACE_PIXELS])
{
    // Only the size is added here; the longer overload does the work.
    DrawFaceNormal(pDC, x, y, kFaceSize, kFaceSize, dwCustomFace);
}

void CFaceItemControl::DrawFaceNormal(CDC* pDC, int x, int y, WORD wFaceID, WORD wMemberMark)
{
    DrawFaceNormal(pDC, x, y, kFaceSize, kFaceSize, wFaceID, wMemberMark);
}

void CFaceItemControl::DrawFaceOffLine(CDC* pDC, int x, int y, int cx, int cy,
                                       const DWORD dwCustomFace[KIV_CUSTOM_FACE_PIXELS])
{
    DrawCustomFace(pDC, x, y, cx, cy, dwCustomFace, true);
}

void CFaceItemControl::DrawFaceOffLine(CDC* pDC, int x, int y, int cx, int cy, WORD wFaceID,
                                       WORD wMemberMark)
{
    DrawSystemFace(pDC, x, y, cx, cy, wFaceID, wMemberMark, true);
}

void CFaceItemControl::DrawFaceOffLine(CDC* pDC, int x, int y,
                                       const DWORD dwCustomFace[KIV_CUSTOM_FACE_PIXELS])
{
    DrawFaceOffLine(pDC, x, y, kFaceSize, kFaceSize, dwCustomFace);
}

void CFaceItemControl::DrawFaceOffLine(CDC* pDC, int x, int y, WORD wFaceID, WORD wMemberMark)
{
    DrawFaceOffLine(pDC, x, y, kFaceSize, kFaceSize, wFaceID, wMemberMark);
}

void CFaceItemControl::DrawFaceLevel(CDC* pDC, int x, int y, BYTE cbGender, WORD wLevel,
                                     BYTE cbUserStatus, BYTE cbDirection)
{
    RECT box;
    if (!MakeBox(x, y, kFigureWidth, kFigureHeight, box))
        return;
    CDrawScope scope(pDC, box);
    HDC hdc = scope.Target();
    if (hdc == nullptr)
        return;
    const COLORREF colour = GenderColour(cbGender);
    // A playing figure differs only in its darker colour.
    DrawFigure(hdc, box, cbUserStatus == kStatusPlaying ? Darker(colour) : colour);
    // The number goes on the body: from 64 to 129 - 16 = 113 below the top of the box.
    RECT body = {box.left, box.top + kFigureHeight / 2, box.right, box.bottom - kFigureHeight / 8};
    // Higher levels all show 10, the top figure.
    DrawNumber(hdc, body, std::min(wLevel, kTopFigureLevel), kInk, 18);

    // A small dot on the side the seat faces: 0 up, 1 right, 2 down, 3 left.
    const int dot = 8;
    // Starts at the top centre, 34 pixels in from the left; that is also the place for direction
    // 0.
    int dx = box.left + (kFigureWidth - dot) / 2, dy = box.top;
    // The remainder folds larger values back, so 5 is drawn like 1.
    switch (cbDirection % 4)
    {
    case 1: dx = box.right - dot; dy = box.top + (kFigureHeight - dot) / 2; break;
    case 2: dy = box.bottom - dot; break;
    case 3: dx = box.left; dy = box.top + (kFigureHeight - dot) / 2; break;
    default: break;
    }
    CShapeTools tools(hdc, RGB(40, 40, 40), RGB(40, 40, 40));
    Ellipse(hdc, dx, dy, dx + dot, dy + dot);
}

void CFaceItemControl::DrawFaceLevel(CDC* pDC, int x, int y, BYTE cbGender, WORD wLevel)
{
    RECT box;
    if (!MakeBox(x, y, kLevelIconSize, kLevelIconSize, box))
        return;
    CDrawScope scope(pDC, box);
    if (HDC hdc = scope.Target())
    {
        DrawFigure(hdc, box, GenderColour(cbGender));
        RECT body = {box.left, box.top + kLevelIconSize / 2, box.right, box.bottom};
        // Capped at 99, so the 32 pixel icon needs room for two digits at most.
        DrawNumber(hdc, body, std::min<WORD>(wLevel, 99), kInk, 10);
    }
}

void CFaceItemControl::DrawFaceBig(CDC* pDC, int x, int y, int cx, int cy, WORD wFaceID)
{
    RECT box;
    if (!MakeBox(x, y, cx, cy, box))
        return;
    CDrawScope scope(pDC, box);
    if (HDC hdc = scope.Target())
    {
        // The same fallback and colours as DrawSystemFace, but without a mark or an offline look,
        // and with the number at a third of the box instead of half.
        const WORD face = wFaceID < m_wFaceCount ? wFaceID : 0;
        FillRoundSquare(hdc, box, kFaceColours[face % ARRAYSIZE(kFaceColours)]);
        DrawNumber(hdc, box, face, kInk, TextHeightFor(box, 3));
    }
}

KIV_COMPONENT_FACTORY void* CreateFaceItemControl(REFGUID guid, DWORD version)
{
    // The guid and version go on unchanged. The class answers such a pair in its QueryInterface,
    // and its Release() is what deletes an instance.
    return KivCreateComponent<CFaceItemControl>(guid, version);
}
