// CDFontEx: a font for one window that the Glint engine may draw. With the engine loaded
// the text goes to the engine, and rectangle texts are broken into single lines here
// (the engine is only given one line at a time); otherwise it is plain GDI text output.
// The static forms draw with a temporary "宋体" font made for the call.
#pragma once

#include <windows.h>

#include "platform/framework/Gdi.h"
#include "ui/images/PictorApi.h"

class CWnd;

class PICTOR_API CDFontEx
{
public:
    CDFontEx();
    ~CDFontEx();
    CDFontEx(const CDFontEx&) = delete;
    CDFontEx& operator=(const CDFontEx&) = delete;

    // Also an engine font when the engine is loaded. One font at a time: DeleteFont first.
    void CreateFontW(CWnd* pWnd, LPCWSTR pszFace, int nHeight, int nWeight);
    // The engine font must be freed here before the engine goes away: destruction frees
    // only the GDI font.
    void DeleteFont();

    // height for characters from 0xA0 up (Chinese text), half of it (rounded down) below.
    static int GetCharLength(WCHAR ch, int nHeight);

    // Nothing while the object was never created (no window).
    void DrawTextW(CDC* pDC, LPCWSTR pszText, RECT* pRect, DWORD crText, UINT uFormat);
    // GDI alignment from the flags: 1 centred on x, else 2 right-aligned; 8 bottom on y.
    void DrawTextW(CDC* pDC, LPCWSTR pszText, int x, int y, DWORD crText, UINT uFlags);

    static void DrawTextW(CWnd* pWnd, CDC* pDC, int nHeight, int nWeight, LPCWSTR pszText,
                          RECT* pRect, DWORD crText, UINT uFormat);
    // Nothing for a null window.
    static void DrawTextW(CWnd* pWnd, CDC* pDC, int nHeight, int nWeight, LPCWSTR pszText, int x,
                          int y, DWORD crText, UINT uFlags);

    CWnd* GetWnd() const { return m_pWnd; }
    CFont& GetFont() { return m_Font; }
    int GetEngineFont() const { return m_nEngineFont; }
    int GetFontHeight() const { return m_nFontHeight; }

protected:
    CWnd* m_pWnd;
    CFont m_Font;
    int m_nEngineFont;
    int m_nFontHeight;
};
