// The Glint drawing engine ("Glint.dll", outside the system) and Pictor's bridge to it.
//
// The engine is loaded once per process, by full path from the program's own folder, and
// its factory "CreateGlint" is called. A player's folder has no Glint.dll: then
// CGlint::GetGlint answers null and every image and text class draws with GDI and GDI+.
// (The test output folder holds a fake Glint.dll built from tests/fake-glint; it refuses
// to load unless a test asks for it, see tests/fake-glint/FakeGlint.h.)
#pragma once

#include <windows.h>

#include "ui/images/PictorApi.h"

class CWnd;

// Image key: a buffer of this many characters in each image object, filled by a load and
// passed back to later calls; only the engine reads it.
constexpr int GLINT_KEY_LENGTH = 260;

// The engine's interface, in table order. Slots 16 and 17 exist in the table but are never
// called. Coordinates are client pixels, colours COLORREF, alpha a byte (255 opaque),
// format flags DrawText bits. "Window" is the image's window (null for plain images'
// loads); draws of plain images pass the window of the current drawing pass.
class ID2DInterface
{
public:
    virtual bool LoadBitmapName(CWnd* pWnd, HINSTANCE hModule, LPCWSTR pszName, WCHAR* pszKey) = 0;
    virtual bool LoadBitmapID(CWnd* pWnd, HINSTANCE hModule, UINT uID, WCHAR* pszKey) = 0;
    virtual bool LoadResourceImage(CWnd* pWnd, HINSTANCE hModule, LPCWSTR pszName, LPCWSTR pszType,
                                   WCHAR* pszKey) = 0;
    virtual bool LoadFileImage(CWnd* pWnd, LPCWSTR pszPath, WCHAR* pszKey) = 0;
    virtual bool BeginDraw(CWnd* pWnd) = 0;
    virtual bool EndDraw(CWnd* pWnd) = 0;
    virtual void Release() = 0;
    virtual void FreeImage(CWnd* pWnd, LPCWSTR pszKey) = 0;
    virtual int GetImageWidth(CWnd* pWnd, LPCWSTR pszKey) = 0;
    virtual int GetImageHeight(CWnd* pWnd, LPCWSTR pszKey) = 0;
    virtual bool DrawTransImage(CWnd* pWnd, LPCWSTR pszKey, int x, int y, int cx, int cy, int xSrc,
                                int ySrc, int cxSrc, int cySrc, COLORREF crKey, BYTE cbAlpha) = 0;
    virtual bool DrawStretchImage(CWnd* pWnd, LPCWSTR pszKey, int x, int y, int cx, int cy,
                                  int xSrc, int ySrc, int cxSrc, int cySrc, BYTE cbAlpha) = 0;
    virtual bool DrawPartImage(CWnd* pWnd, LPCWSTR pszKey, int x, int y, int cx, int cy, int xSrc,
                               int ySrc, BYTE cbAlpha) = 0;
    virtual bool DrawWholeImage(CWnd* pWnd, LPCWSTR pszKey, int x, int y, BYTE cbAlpha) = 0;
    // 0 = no font.
    virtual int CreateEngineFont(LPCWSTR pszFace, int nHeight, int nWeight) = 0;
    virtual void Reserved16() = 0;
    virtual void Reserved17() = 0;
    virtual void DrawTextPoint(CWnd* pWnd, int nFont, LPCWSTR pszText, int x, int y, COLORREF crText,
                               UINT uFormat) = 0;
    // One line of text.
    virtual void DrawTextRect(CWnd* pWnd, int nFont, LPCWSTR pszText, const RECT* pRect,
                              COLORREF crText, UINT uFormat) = 0;
    virtual void DeleteEngineFont(int nFont) = 0;
    // 32-bit 0x00RRGGBB pixels, nWidth by nHeight, stretched to (x, y, cx, cy).
    virtual bool DrawPixels(CWnd* pWnd, int x, int y, int cx, int cy, const DWORD* pPixels,
                            int nWidth, int nHeight, BYTE cbAlpha) = 0;
};

// Signature of the engine's factory "CreateGlint".
typedef ID2DInterface* (*PFN_CREATE_GLINT)();

class PICTOR_API CGlint
{
public:
    // The engine or null; the first call loads it (once per process, never again after
    // Delete).
    static ID2DInterface* GetGlint();
    // False when no engine is loaded (nothing changes, nothing is loaded); else the engine
    // begins a pass on the window, which becomes the current window.
    static bool BeginDraw(CWnd* pWnd);
    // False when no engine is loaded; else ends the pass and clears the current window.
    static bool EndDraw(CWnd* pWnd);
    // The window of the current drawing pass; null outside one or before the bridge exists.
    static CWnd* GetCurrentWnd();
    // Releases the engine, frees the library and deletes the bridge.
    static void Delete();

    // The loaded engine without creating the bridge (null when none): what draws ask.
    static ID2DInterface* GetLoadedGlint();
    // Full path of the engine library the bridge loads: "<program folder>\Glint.dll".
    static bool GetEnginePath(WCHAR* pszPath, int nLength);

private:
    CGlint() = default;
    ~CGlint() = default;
    CGlint(const CGlint&) = delete;
    CGlint& operator=(const CGlint&) = delete;

    HMODULE m_hModule = nullptr;
    ID2DInterface* m_pInterface = nullptr;
    CWnd* m_pCurrentWnd = nullptr;

    static CGlint* m_pObject;
    static bool m_bCreate;
};
