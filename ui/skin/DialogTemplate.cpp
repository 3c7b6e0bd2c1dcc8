#include <windows.h>

#include <cstring>

#include "ui/skin/DialogTemplate.h"

#include "platform/framework/Gdi.h"

namespace {

// Reads little-endian fields up to a limit; a short read sets a sticky flag and gives 0.
class CTemplateReader
{
public:
    CTemplateReader(const BYTE* pData, size_t cbSize) : m_pData(pData), m_cbSize(cbSize) {}

    bool IsValid() const { return m_bValid; }
    size_t Position() const { return m_nPos; }

    WORD Word() { return static_cast<WORD>(Take(2)); }
    DWORD DWord() { return static_cast<DWORD>(Take(4)); }
    short Short() { return static_cast<short>(Word()); }
    BYTE Byte() { return static_cast<BYTE>(Take(1)); }

    void Skip(size_t cb)
    {
        if (!m_bValid || cb > m_cbSize - m_nPos)
            Fail();
        else
            m_nPos += cb;
    }
    // Template items start on DWORD boundaries, counted from the template's start.
    void AlignToDWord()
    {
        const size_t pad = (4 - (m_nPos & 3)) & 3;
        if (pad && m_nPos + pad > m_cbSize)
        {
            // The last item may end the data without its padding.
            m_nPos = m_cbSize;
            return;
        }
        m_nPos += pad;
    }

    std::wstring String()
    {
        std::wstring text;
        for (;;)
        {
            const WORD ch = Word();
            if (!m_bValid || ch == 0)
                return text;
            text.push_back(static_cast<wchar_t>(ch));
        }
    }

    // A name-or-ordinal field: 0 (none), 0xFFFF then an ordinal, or a terminated string.
    // Answers whether the field names something.
    bool NameOrOrdinal(std::wstring* pText = nullptr)
    {
        const WORD first = Word();
        if (!m_bValid || first == 0)
            return false;
        if (first == 0xFFFF)
        {
            Word();
            return m_bValid;
        }
        std::wstring text(1, static_cast<wchar_t>(first));
        text += String();
        if (pText)
            *pText = text;
        return m_bValid;
    }

private:
    unsigned long Take(size_t cb)
    {
        if (!m_bValid || cb > m_cbSize - m_nPos)
        {
            Fail();
            return 0;
        }
        unsigned long value = 0;
        for (size_t i = 0; i < cb; ++i)
            value |= static_cast<unsigned long>(m_pData[m_nPos + i]) << (8 * i);
        m_nPos += cb;
        return value;
    }
    void Fail()
    {
        m_bValid = false;
        m_nPos = m_cbSize;
    }

    const BYTE* m_pData;
    size_t m_cbSize;
    size_t m_nPos = 0;
    bool m_bValid = true;
};

// Wine and Windows both cap a template's item count at the WORD field; this guards the
// vector against a header that claims items the data cannot hold (18 bytes is the
// smallest classic item).
constexpr size_t kSmallestItem = 18;

} // namespace

bool ReadDialogTemplate(const void* pData, size_t cbSize, tagDialogTemplateInfo& info)
{
    info = tagDialogTemplateInfo();
    if (!pData)
        return false;
    CTemplateReader r(static_cast<const BYTE*>(pData), cbSize);
    tagDialogTemplateInfo t;

    const WORD wVersion = r.Word();
    const WORD wSignature = r.Word();
    if (!r.IsValid())
        return false;
    t.bExtended = wVersion == 1 && wSignature == 0xFFFF;
    WORD wItems = 0;
    if (t.bExtended)
    {
        t.dwHelpID = r.DWord();
        t.dwExStyle = r.DWord();
        t.dwStyle = r.DWord();
    }
    else
    {
        t.dwStyle = MAKELONG(wVersion, wSignature);
        t.dwExStyle = r.DWord();
    }
    wItems = r.Word();
    t.x = r.Short();
    t.y = r.Short();
    t.cx = r.Short();
    t.cy = r.Short();
    t.bHasMenu = r.NameOrOrdinal();
    r.NameOrOrdinal();   // window class
    t.strTitle = r.String();
    if (t.dwStyle & DS_SETFONT)
    {
        t.bHasFont = true;
        t.wPointSize = r.Word();
        if (t.bExtended)
        {
            t.wWeight = r.Word();
            t.cbItalic = r.Byte();
            t.cbCharSet = r.Byte();
        }
        t.strFaceName = r.String();
    }
    if (!r.IsValid() || static_cast<size_t>(wItems) * kSmallestItem > cbSize)
        return false;

    t.Items.reserve(wItems);
    for (WORD i = 0; i < wItems; ++i)
    {
        r.AlignToDWord();
        tagDialogItemTemplate item = {};
        if (t.bExtended)
        {
            item.dwHelpID = r.DWord();
            item.dwExStyle = r.DWord();
            item.dwStyle = r.DWord();
        }
        else
        {
            item.dwStyle = r.DWord();
            item.dwExStyle = r.DWord();
        }
        item.x = r.Short();
        item.y = r.Short();
        item.cx = r.Short();
        item.cy = r.Short();
        item.dwID = t.bExtended ? r.DWord() : r.Word();
        r.NameOrOrdinal();   // class
        r.NameOrOrdinal();   // title
        r.Skip(r.Word());    // creation data
        if (!r.IsValid())
            return false;
        t.Items.push_back(item);
    }
    info = std::move(t);
    return true;
}

bool LoadDialogTemplate(HINSTANCE hInstance, LPCWSTR pszTemplate, tagDialogTemplateInfo& info)
{
    info = tagDialogTemplateInfo();
    if (!pszTemplate)
        return false;
    HRSRC hRes = ::FindResourceW(hInstance, pszTemplate, RT_DIALOG);
    HGLOBAL hGlobal = hRes ? ::LoadResource(hInstance, hRes) : nullptr;
    const void* pData = hGlobal ? ::LockResource(hGlobal) : nullptr;
    if (!pData)
        return false;
    return ReadDialogTemplate(pData, ::SizeofResource(hInstance, hRes), info);
}

SIZE MeasureDialogBaseUnits(HDC hDC, HFONT hFont)
{
    static const WCHAR kLetters[] = L"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    SIZE units = {0, 0};
    if (!hDC || !hFont)
        return units;
    CScopedSelect font(hDC, hFont);
    SIZE extent = {0, 0};
    TEXTMETRICW tm = {};
    if (::GetTextExtentPoint32W(hDC, kLetters, 52, &extent) && ::GetTextMetricsW(hDC, &tm))
        units = {(extent.cx / 26 + 1) / 2, tm.tmHeight};
    return units;
}

int DialogUnitToPixelX(int nUnits, int cxBase)
{
    return static_cast<int>(nUnits * cxBase * 0.25 + 0.5);
}

int DialogUnitToPixelY(int nUnits, int cyBase)
{
    return static_cast<int>(nUnits * cyBase * 0.125 + 0.5);
}
