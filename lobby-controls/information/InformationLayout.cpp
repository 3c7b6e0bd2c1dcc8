#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lobby-controls/information/InformationLayout.h"

#include "platform/framework/Gdi.h"

namespace Information {

namespace {

constexpr tagBoxButtonSet kOk = {1, {{IDOK, L"确定(&O)"}, {0, nullptr}, {0, nullptr}}};
constexpr tagBoxButtonSet kSets[] = {
    kOk,
    {2, {{IDOK, L"确定(&O)"}, {IDCANCEL, L"取消(&C)"}, {0, nullptr}}},
    {3, {{IDABORT, L"中止(&A)"}, {IDRETRY, L"重试(&R)"}, {IDIGNORE, L"忽略(&I)"}}},
    {3, {{IDYES, L"是(&Y)"}, {IDNO, L"否(&N)"}, {IDCANCEL, L"取消(&C)"}}},
    {2, {{IDYES, L"是(&Y)"}, {IDNO, L"否(&N)"}, {0, nullptr}}},
    {2, {{IDRETRY, L"重试(&R)"}, {IDCANCEL, L"取消(&C)"}, {0, nullptr}}},
};

constexpr int kMeasureExtent = 600;
// No ellipsis flag: Wine cuts a measured line at the measuring box's width with it, and a
// line wider than 600 pixels must widen the box instead.
constexpr UINT kMeasureFormat = DT_CALCRECT | DT_EXPANDTABS | DT_NOCLIP;

// Icon column plus the margins around text and icon.
constexpr int kTextMargin = 112;
constexpr int kTextLeft = 72;
constexpr int kMinContentWidth = 300;
constexpr int kButtonPitch = 90;
constexpr int kButtonRowExtra = 44;
constexpr int kButtonGap = 20;
constexpr int kTextTop = 25;
constexpr int kExtraHeight = 84;
constexpr int kButtonRise = 34;
constexpr int kIconLeft = 20;
constexpr int kIconRise = 16;

constexpr UINT kLineFormat = DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS | DT_NOCLIP;
constexpr WCHAR kEllipsis[] = L"\u2026";

// A memory DC with the font selected, for measuring.
class CMeasureDC
{
public:
    explicit CMeasureDC(HFONT hFont) : m_hDC(::CreateCompatibleDC(nullptr))
    {
        if (m_hDC && hFont)
            m_hOld = ::SelectObject(m_hDC, hFont);
    }
    ~CMeasureDC()
    {
        if (m_hOld)
            ::SelectObject(m_hDC, m_hOld);
        if (m_hDC)
            ::DeleteDC(m_hDC);
    }
    CMeasureDC(const CMeasureDC&) = delete;
    CMeasureDC& operator=(const CMeasureDC&) = delete;

    bool IsValid() const { return m_hDC != nullptr; }
    SIZE Line(const std::wstring& strLine, size_t nLength) const
    {
        RECT rc = {0, 0, 0, 0};
        ::DrawTextW(m_hDC, nLength > 0 ? strLine.c_str() : L" ", nLength > 0 ? static_cast<int>(nLength) : 1, &rc,
                    kLineFormat);
        return {nLength > 0 ? rc.right - rc.left : 0, rc.bottom - rc.top};
    }
    int Width(const std::wstring& strLine, size_t nLength) const { return Line(strLine, nLength).cx; }

private:
    HDC m_hDC;
    HGDIOBJ m_hOld = nullptr;
};

// The longest start of the line, at least one character, that is at most cx wide; never
// ending between the halves of a surrogate pair.
size_t FittingLength(const CMeasureDC& dc, const std::wstring& strLine, int cx)
{
    size_t nLow = 1, nHigh = strLine.size();
    while (nLow < nHigh)
    {
        const size_t nMiddle = (nLow + nHigh + 1) / 2;
        if (dc.Width(strLine, nMiddle) <= cx)
            nLow = nMiddle;
        else
            nHigh = nMiddle - 1;
    }
    if (nLow < strLine.size() && IS_HIGH_SURROGATE(strLine[nLow - 1]))
        nLow = nLow > 1 ? nLow - 1 : 2;
    return nLow;
}

// Lines as DrawText breaks them: at CR LF, LF or CR.
std::vector<std::wstring> SplitLines(LPCWSTR pszText)
{
    std::vector<std::wstring> lines(1);
    for (LPCWSTR p = pszText; *p; ++p)
    {
        if (*p == L'\r' || *p == L'\n')
        {
            if (*p == L'\r' && p[1] == L'\n')
                ++p;
            lines.emplace_back();
        }
        else
            lines.back() += *p;
    }
    return lines;
}

} // namespace

const tagBoxButtonSet& GetButtonSet(UINT uType)
{
    const UINT uSet = uType & 0x0F;
    return uSet < sizeof(kSets) / sizeof(kSets[0]) ? kSets[uSet] : kSets[0];
}

LPCWSTR GetIconName(UINT uType)
{
    switch (uType & 0xF0)
    {
    case MB_ICONHAND: return IDI_HAND;
    case MB_ICONQUESTION: return IDI_QUESTION;
    case MB_ICONEXCLAMATION: return IDI_EXCLAMATION;
    default: return IDI_ASTERISK;
    }
}

UINT GetDefaultIndex(UINT uType, UINT nButtonCount)
{
    const UINT uIndex = (uType >> 8) & 0x0F;
    return uIndex < nButtonCount ? uIndex : 0;
}

SIZE MeasureText(HFONT hFont, LPCWSTR pszText)
{
    if (!pszText || !*pszText)
        return {0, 0};
    HDC hDC = ::CreateCompatibleDC(nullptr);
    if (!hDC)
        return {0, 0};
    RECT rc = {0, 0, kMeasureExtent, kMeasureExtent};
    {
        CScopedSelect font(hDC, hFont);
        ::DrawTextW(hDC, pszText, -1, &rc, kMeasureFormat);
    }
    ::DeleteDC(hDC);
    return {std::max<LONG>(rc.right - rc.left, 0), std::max<LONG>(rc.bottom - rc.top, 0)};
}

SIZE MaxTextSize(SIZE sizeArea, const tagEncircleInfo& frame)
{
    return {std::max<LONG>(sizeArea.cx - frame.nLBorder - frame.nRBorder - kTextMargin, 1),
            std::max<LONG>(sizeArea.cy - frame.nTBorder - frame.nBBorder - kExtraHeight, 1)};
}

CString FitText(HFONT hFont, LPCWSTR pszText, SIZE sizeMax)
{
    if (!pszText || !*pszText)
        return CString(pszText ? pszText : L"");
    const SIZE sizeText = MeasureText(hFont, pszText);
    if (sizeText.cx <= sizeMax.cx && sizeText.cy <= sizeMax.cy)
        return CString(pszText);
    CMeasureDC dc(hFont);
    if (!dc.IsValid())
        return CString(pszText);

    std::vector<std::wstring> lines;
    for (std::wstring strRest : SplitLines(pszText))
    {
        while (dc.Width(strRest, strRest.size()) > sizeMax.cx)
        {
            size_t nBreak = FittingLength(dc, strRest, sizeMax.cx);
            const size_t nSpace = strRest.find_last_of(L' ', nBreak - 1);
            if (nSpace != std::wstring::npos && nSpace > 0)
                nBreak = nSpace + 1;
            lines.push_back(strRest.substr(0, nBreak));
            strRest.erase(0, nBreak);
        }
        lines.push_back(strRest);
    }

    const int nLineHeight = std::max<int>(dc.Line(L"", 0).cy, 1);
    const size_t nMaxLines = static_cast<size_t>(std::max(sizeMax.cy / nLineHeight, 1L));
    if (lines.size() > nMaxLines)
    {
        lines.resize(nMaxLines);
        std::wstring& strLast = lines.back();
        const int cxEllipsis = dc.Width(kEllipsis, 1);
        size_t nKeep = strLast.empty() ? 0 : FittingLength(dc, strLast, std::max<int>(sizeMax.cx - cxEllipsis, 1));
        if (nKeep > 0 && dc.Width(strLast, nKeep) + cxEllipsis > sizeMax.cx)
            nKeep = 0;
        strLast.resize(nKeep);
        strLast += kEllipsis;
    }

    std::wstring strFitted;
    for (size_t i = 0; i < lines.size(); ++i)
    {
        if (i > 0)
            strFitted += L'\n';
        strFitted += lines[i];
    }
    return CString(strFitted.c_str());
}

tagBoxLayout ComputeLayout(SIZE sizeText, UINT nButtonCount, const tagEncircleInfo& frame)
{
    const UINT n = (nButtonCount >= 1 && nButtonCount <= kMaxButtons) ? nButtonCount : 1;
    const int w = std::max<int>(sizeText.cx, 0);
    const int h = std::max<int>(sizeText.cy, 0);
    const int T = frame.nTBorder;
    const int B = frame.nBBorder;

    tagBoxLayout layout = {};
    layout.nButtonCount = n;
    const int W = std::max({kButtonPitch * static_cast<int>(n) + kButtonRowExtra, w + kTextMargin,
                            kMinContentWidth});
    const int H = h + kExtraHeight;
    layout.nContentWidth = W;
    layout.nContentHeight = H;

    const int nTextLeft = kTextLeft + (W - w - kTextMargin) / 2;
    layout.rcText = {nTextLeft, T + kTextTop, nTextLeft + w, T + kTextTop + h};
    layout.ptIcon = {kIconLeft, layout.rcText.top - kIconRise};
    layout.sizeWindow = {W + frame.nLBorder + frame.nRBorder, H + T + B};

    const int nTop = T + B + H - kButtonRise;
    int x = (W - kButtonPitch * static_cast<int>(n) - kButtonGap) / 2 + kButtonGap;
    for (UINT i = 0; i < n; ++i, x += kButtonPitch)
        layout.rcButton[i] = {x, nTop, x + kButtonWidth, nTop + kButtonHeight};
    return layout;
}

CString FormatCountdownTitle(LPCWSTR pszCaption, UINT nSeconds)
{
    CString strTitle;
    strTitle.Format(L"%s （%lu 秒）", pszCaption ? pszCaption : L"", static_cast<unsigned long>(nSeconds));
    if (strTitle.GetLength() <= kMaxTitleLength)
        return strTitle;
    int nKeep = kMaxTitleLength;
    if (IS_HIGH_SURROGATE(strTitle.GetAt(nKeep - 1)))
        --nKeep;
    return strTitle.Left(nKeep);
}

int MapCommand(UINT uCommand, const tagBoxButtonSet& buttons, UINT nDefaultIndex)
{
    const UINT n = std::min(std::max(buttons.nCount, 1u), kMaxButtons);
    for (UINT i = 0; i < n; ++i)
        if (buttons.Buttons[i].uID == uCommand)
            return static_cast<int>(uCommand);
    if (uCommand == IDOK)
        return static_cast<int>(buttons.Buttons[nDefaultIndex < n ? nDefaultIndex : 0].uID);
    if (uCommand == IDCANCEL)
        return static_cast<int>(buttons.Buttons[n - 1].uID);
    return static_cast<int>(uCommand);
}

} // namespace Information
