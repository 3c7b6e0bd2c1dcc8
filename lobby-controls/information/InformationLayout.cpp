#include <windows.h>

#include <algorithm>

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
