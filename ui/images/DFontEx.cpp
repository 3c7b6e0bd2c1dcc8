/*
 * Draws text with the engine when it is loaded and with GDI otherwise. CreateFontW prepares a font
 * for both paths and stores the window, which the member-font draws require before they do
 * anything. The DrawTextW overloads that take a height and weight build temporary fonts for a
 * single call instead. Text in a rectangle is broken into lines here before it goes to the engine,
 * while GDI receives the whole string.
 */
#include <windows.h>

#include <string>

#include "ui/images/DFontEx.h"
#include "ui/images/Glint.h"

namespace {

// Face for the overloads that take no face name; both paths use it.
const WCHAR kStaticFace[] = L"宋体";

bool MakeGdiFont(CFont& font, LPCWSTR pszFace, int nHeight, int nWeight)
{
    return font.CreateFont(nHeight, 0, 0, 0, nWeight, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, pszFace) != FALSE;
}

// The engine path reads its line height from the GDI font, so that font is needed even when GDI
// draws nothing. Without a font the result is 0.
int LogFontHeight(const CFont& font)
{
    LOGFONTW lf = {};
    if (font.GetSafeHandle() == nullptr || font.GetLogFont(&lf) == 0)
        return 0;
    return lf.lfHeight;
}

// Breaks the text into the lines the engine is given (see CDFontEx::DrawTextW).
void EngineDrawRect(ID2DInterface* pEngine, CWnd* pWnd, int nEngineFont, int nCharHeight,
                    int nLineHeight, LPCWSTR pszText, const RECT& rect, COLORREF crText, UINT uFormat)
{
    const int nWidth = rect.right - rect.left;
    // Works on a copy, so the caller's rectangle stays unchanged on this path. GDI's DrawText gets
    // the caller's own rectangle and can modify it, as with DT_CALCRECT.
    RECT q = rect;
    std::wstring s = pszText != nullptr ? pszText : L"";
    if (!s.empty())
    {
        int nSum = 0;
        size_t i = 0;
        do
        {
            nSum += CDFontEx::GetCharLength(s[i], nCharHeight);
            // Reaching the width exactly also breaks the line, before character i. With width 100
            // and five characters of 20, the sum hits 100 at i = 4, so the first line holds four.
            if (nSum >= nWidth)
            {
                // True when no further line fits below this one. With line height 20 and top 0, a
                // bottom of 45 leaves room for a second line (45 > 45 is false), but 44 does not;
                // the remaining text is then dropped.
                if (q.top + 2 * nLineHeight + 5 > q.bottom)
                {
                    // Inserting before the cut keeps the line at i characters: with i = 4, "ABCDE"
                    // becomes "A...BCDE" and "A..." is drawn. Below three characters, the line is
                    // only dots.
                    if ((uFormat & DT_END_ELLIPSIS) != 0)
                        s.insert(i < 3 ? 0 : i - 3, L"...");
                    pEngine->DrawTextRect(pWnd, nEngineFont, s.substr(0, i).c_str(), &q, crText, uFormat);
                    return;
                }
                pEngine->DrawTextRect(pWnd, nEngineFont, s.substr(0, i).c_str(), &q, crText, uFormat);
                q.top += nLineHeight + 5;
                s.erase(0, i);
                nSum = 0;
                i = 0;
            }
            ++i;
        } while (i < s.length());
    }
    pEngine->DrawTextRect(pWnd, nEngineFont, s.c_str(), &q, crText, uFormat);
}

void GdiDrawRect(CDC* pDC, CFont& font, LPCWSTR pszText, RECT* pRect, COLORREF crText, UINT uFormat)
{
    if (pDC == nullptr || pDC->GetSafeHdc() == nullptr || pszText == nullptr)
        return;
    // DrawText expects left and top alignment, so a different mode left in the DC would misplace
    // the text.
    const UINT uOldAlign = pDC->SetTextAlign(TA_LEFT | TA_TOP);
    const COLORREF crOld = pDC->SetTextColor(crText);
    CScopedSelect select(pDC, font);
    pDC->DrawText(pszText, static_cast<int>(wcslen(pszText)), pRect, uFormat);
    pDC->SetTextColor(crOld);
    pDC->SetTextAlign(uOldAlign);
}

// Bit 1 takes precedence over bit 2: flags 3 give TA_CENTER, and flags 10 give TA_RIGHT with
// TA_BOTTOM.
UINT PointAlign(UINT uFlags)
{
    UINT uAlign = TA_LEFT;
    if ((uFlags & 1) != 0)
        uAlign = TA_CENTER;
    else if ((uFlags & 2) != 0)
        uAlign = TA_RIGHT;
    uAlign |= (uFlags & 8) != 0 ? TA_BOTTOM : TA_TOP;
    return uAlign;
}

void GdiDrawPoint(CDC* pDC, CFont& font, LPCWSTR pszText, int x, int y, COLORREF crText, UINT uFlags)
{
    if (pDC == nullptr || pDC->GetSafeHdc() == nullptr || pszText == nullptr)
        return;
    const COLORREF crOld = pDC->SetTextColor(crText);
    CScopedSelect select(pDC, font);
    const UINT uOldAlign = pDC->SetTextAlign(PointAlign(uFlags));
    pDC->TextOut(x, y, pszText, static_cast<int>(wcslen(pszText)));
    pDC->SetTextColor(crOld);
    pDC->SetTextAlign(uOldAlign);
}

} // namespace

CDFontEx::CDFontEx() : m_pWnd(nullptr), m_nEngineFont(0), m_nFontHeight(0)
{
}

// Releases the GDI font only; the engine font is released through DeleteFont.
CDFontEx::~CDFontEx()
{
    m_Font.DeleteObject();
}

// Overwrites the engine font number without releasing the old one, so call DeleteFont before
// creating again.
void CDFontEx::CreateFontW(CWnd* pWnd, LPCWSTR pszFace, int nHeight, int nWeight)
{
    if (ID2DInterface* pEngine = CGlint::GetGlint())
        m_nEngineFont = pEngine->CreateEngineFont(pszFace, nHeight, nWeight);
    MakeGdiFont(m_Font, pszFace, nHeight, nWeight);
    m_nFontHeight = nHeight;
    m_pWnd = pWnd;
}

void CDFontEx::DeleteFont()
{
    ID2DInterface* pEngine = CGlint::GetLoadedGlint();
    if (pEngine != nullptr && m_nEngineFont != 0)
    {
        pEngine->DeleteEngineFont(m_nEngineFont);
        // Zero marks "no engine font", so a second DeleteFont does not delete the same number
        // twice.
        m_nEngineFont = 0;
    }
    if (m_Font.GetSafeHandle() != nullptr)
        m_Font.DeleteObject();
}

// An estimate, not a measurement: at height 15, 'A' counts as 7 (integer division) and a character
// from 0xA0 up as 15.
int CDFontEx::GetCharLength(WCHAR ch, int nHeight)
{
    return ch >= 0xA0 ? nHeight : nHeight / 2;
}

void CDFontEx::DrawTextW(CDC* pDC, LPCWSTR pszText, RECT* pRect, DWORD crText, UINT uFormat)
{
    if (m_pWnd == nullptr || pRect == nullptr)
        return;
    if (ID2DInterface* pEngine = CGlint::GetLoadedGlint())
    {
        EngineDrawRect(pEngine, m_pWnd, m_nEngineFont, m_nFontHeight, LogFontHeight(m_Font), pszText,
                       *pRect, crText, uFormat);
        return;
    }
    GdiDrawRect(pDC, m_Font, pszText, pRect, crText, uFormat);
}

void CDFontEx::DrawTextW(CDC* pDC, LPCWSTR pszText, int x, int y, DWORD crText, UINT uFlags)
{
    if (m_pWnd == nullptr)
        return;
    if (ID2DInterface* pEngine = CGlint::GetLoadedGlint())
    {
        pEngine->DrawTextPoint(m_pWnd, m_nEngineFont, pszText, x, y, crText, uFlags);
        return;
    }
    GdiDrawPoint(pDC, m_Font, pszText, x, y, crText, uFlags);
}

void CDFontEx::DrawTextW(CWnd* pWnd, CDC* pDC, int nHeight, int nWeight, LPCWSTR pszText,
                         RECT* pRect, DWORD crText, UINT uFormat)
{
    if (pRect == nullptr)
        return;
    // Created before the path is chosen, because the engine branch needs its height as well.
    CFont font;
    MakeGdiFont(font, kStaticFace, nHeight, nWeight);
    if (ID2DInterface* pEngine = CGlint::GetLoadedGlint())
    {
        const int nEngineFont = pEngine->CreateEngineFont(kStaticFace, nHeight, nWeight);
        EngineDrawRect(pEngine, pWnd, nEngineFont, nHeight, LogFontHeight(font), pszText, *pRect,
                       crText, uFormat);
        pEngine->DeleteEngineFont(nEngineFont);
    }
    else
    {
        GdiDrawRect(pDC, font, pszText, pRect, crText, uFormat);
    }
    font.DeleteObject();
}

// The engine branch needs no line height here, so the GDI font is made only for the fallback.
// Building fonts on every call costs time; for frequent text, keep a CDFontEx object.
void CDFontEx::DrawTextW(CWnd* pWnd, CDC* pDC, int nHeight, int nWeight, LPCWSTR pszText, int x,
                         int y, DWORD crText, UINT uFlags)
{
    if (pWnd == nullptr)
        return;
    if (ID2DInterface* pEngine = CGlint::GetLoadedGlint())
    {
        const int nEngineFont = pEngine->CreateEngineFont(kStaticFace, nHeight, nWeight);
        pEngine->DrawTextPoint(pWnd, nEngineFont, pszText, x, y, crText, uFlags);
        pEngine->DeleteEngineFont(nEngineFont);
        return;
    }
    CFont font;
    MakeGdiFont(font, kStaticFace, nHeight, nWeight);
    GdiDrawPoint(pDC, font, pszText, x, y, crText, uFlags);
    font.DeleteObject();
}
