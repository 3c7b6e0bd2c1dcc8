// The Direct3D view's drawing helpers and its match panels and banner. The frame's marks
// were loaded with the device; the panels' pictures are loaded for each frame that shows
// them.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "game-frame/view/TableshellViewD3D.h"

#include "game-frame/view/TableshellAvatar.h"
#include "game-frame/view/ViewOutline.h"
#include "game-frame/view/ViewResource.h"

namespace
{
// A strip holds the digits 0 to 9 in cells of equal width, so 200 pixels give 20 for each.
constexpr int kDigitCells = 10;
constexpr int kBannerTextMost = 255;
constexpr int kFlagCells = 3;
// Where the clock's two digits sit on its back picture.
constexpr int kClockTensX = 13;
constexpr int kClockUnitsX = 28;
constexpr int kClockDigitsY = 27;
// Of the rank tip record: the total at 4, the own rank at 376.
constexpr size_t kRankTotalAt = 4;
constexpr size_t kRankOwnAt = 376;
constexpr UINT kFormatCentreLine = DT_CENTER | DT_VCENTER | DT_SINGLELINE; // 37
constexpr UINT kFormatLine = DT_SINGLELINE | DT_END_ELLIPSIS;               // 0x8020

// A COLORREF is 0x00BBGGRR, so red and blue change places and the alpha is set to opaque: RGB(196,
// 221, 239), stored as 0x00EFDDC4, becomes 0xFFC4DDEF.
DWORD Argb(COLORREF cr)
{
    return 0xFF000000u | (DWORD(GetRValue(cr)) << 16) | (DWORD(GetGValue(cr)) << 8) | DWORD(GetBValue(cr));
}

// Zero has one digit, so it is still drawn. 1234 goes through 123 and 12 to 1 and gives 4.
int DigitCount(unsigned long ulValue)
{
    int nCount = 1;
    while (ulValue >= 10)
    {
        ulValue /= 10;
        ++nCount;
    }
    return nCount;
}

// The same for both image classes: centred on (x, y), last digit first.
void DrawDigits(CD3DDevice* pD3DDevice, CD3DImage& Image, LONG lNumber, int nXPos, int nYPos)
{
    if (Image.IsNull())
        return;
    const int nCellWidth = Image.GetWidth() / kDigitCells;
    const int nCellHeight = Image.GetHeight();
    // A negative number is shown as 0, since the strip has no minus sign.
    unsigned long ulValue = lNumber < 0 ? 0 : static_cast<unsigned long>(lNumber);
    const int nDigits = DigitCount(ulValue);
    // The left edge of the last digit. For 305 at x 100 with 20-pixel cells it is 100 + 30 - 20 =
    // 110; the 5 goes there, the 0 at 90 and the 3 at 70, which fills 70 to 130 around x.
    int nX = nXPos + nCellWidth * nDigits / 2 - nCellWidth;
    const int nY = nYPos - nCellHeight / 2;
    for (int i = 0; i < nDigits; ++i)
    {
        Image.DrawImage(pD3DDevice, nX, nY, nCellWidth, nCellHeight, static_cast<int>(ulValue % 10) * nCellWidth, 0);
        ulValue /= 10;
        nX -= nCellWidth;
    }
}

void DrawImageOver(CD3DDevice* pD3DDevice, CD3DImage& Image, BYTE cbDrawMode, const CRect& rcClient)
{
    const int nWidth = Image.GetWidth();
    const int nHeight = Image.GetHeight();
    switch (cbDrawMode)
    {
    case 0:
        // A zero width or height would never advance the loops below.
        if (nWidth <= 0 || nHeight <= 0)
            return;
        // Tiles start in the top-left corner and the last ones may run over the edge: a client
        // width of 100 and a 40-pixel picture give x 0, 40 and 80.
        for (int y = 0; y < rcClient.Height(); y += nHeight)
            for (int x = 0; x < rcClient.Width(); x += nWidth)
                Image.DrawImage(pD3DDevice, x, y);
        break;
    case 1:
        // A picture larger than the client area gets a negative offset and loses its borders
        // evenly on both sides.
        Image.DrawImage(pD3DDevice, (rcClient.Width() - nWidth) / 2, (rcClient.Height() - nHeight) / 2);
        break;
    case 2:
        // The whole picture is the source, so its proportions follow the client area.
        Image.DrawImage(pD3DDevice, 0, 0, rcClient.Width(), rcClient.Height(), 0, 0, nWidth, nHeight);
        break;
    default:
        break;
    }
}

// Reads by byte offset through memcpy, so the record needs no declared type and no alignment here.
// The caller must keep nOffset + 2 within the record.
WORD WordAt(const void* pRecord, size_t nOffset)
{
    WORD w = 0;
    std::memcpy(&w, static_cast<const BYTE*>(pRecord) + nOffset, sizeof(w));
    return w;
}

// A WCHAR field that may fill its array without a terminator.
CString FieldText(const WCHAR* pszField, int nChars)
{
    int nLength = 0;
    // The length is tested before the character, so a field filled to its end is never read past
    // nChars.
    while (nLength < nChars && pszField[nLength] != 0)
        ++nLength;
    return CString(pszField, nLength);
}
} // namespace

void CTableshellViewD3D::DrawUserReady(CD3DDevice* pD3DDevice, int nXPos, int nYPos)
{
    // The given point is the centre of the mark.
    m_TextureUserReady.DrawImage(pD3DDevice, nXPos - m_TextureUserReady.GetWidth() / 2,
                                 nYPos - m_TextureUserReady.GetHeight() / 2);
}

void CTableshellViewD3D::DrawOrderFlag(CD3DDevice* pD3DDevice, int nXPos, int nYPos, BYTE cbIndex)
{
    // Cells run from 0 to 2; another index would read beyond the strip. Here (x, y) is the
    // top-left corner, not the centre.
    if (cbIndex >= kFlagCells)
        return;
    const int nCellWidth = m_TextureMemberFlag.GetWidth() / kFlagCells;
    m_TextureMemberFlag.DrawImage(pD3DDevice, nXPos, nYPos, nCellWidth, m_TextureMemberFlag.GetHeight(),
                                  cbIndex * nCellWidth, 0);
}

void CTableshellViewD3D::DrawUserClock(CD3DDevice* pD3DDevice, int nXPos, int nYPos, WORD wUserClock)
{
    // The back picture has places for two digits. Without it the digits are left out too, as they
    // are placed relative to it.
    if (wUserClock == 0 || wUserClock >= 100 || m_TextureClockBack.IsNull())
        return;
    const int nLeft = nXPos - m_TextureClockBack.GetWidth() / 2;
    const int nTop = nYPos - m_TextureClockBack.GetHeight() / 2;
    m_TextureClockBack.DrawImage(pD3DDevice, nLeft, nTop);
    const int nCellWidth = m_TextureClockItem.GetWidth() / kDigitCells;
    const int nCellHeight = m_TextureClockItem.GetHeight();
    // The tens digit is drawn even when it is zero, so 7 shows as 07; 45 takes cells 4 and 5.
    m_TextureClockItem.DrawImage(pD3DDevice, nLeft + kClockTensX, nTop + kClockDigitsY, nCellWidth, nCellHeight,
                                 (wUserClock / 10) * nCellWidth, 0);
    m_TextureClockItem.DrawImage(pD3DDevice, nLeft + kClockUnitsX, nTop + kClockDigitsY, nCellWidth, nCellHeight,
                                 (wUserClock % 10) * nCellWidth, 0);
}

void CTableshellViewD3D::DrawUserAvatar(CD3DDevice* pD3DDevice, int nXPos, int nYPos,
                                        IClientUserItem* pIClientUserItem)
{
    DrawUserAvatar(pD3DDevice, nXPos, nYPos, kAvatarSize, kAvatarSize, pIClientUserItem);
}

void CTableshellViewD3D::DrawUserAvatar(CD3DDevice* pD3DDevice, int nXPos, int nYPos, int nWidth, int nHeight,
                                        IClientUserItem* pIClientUserItem)
{
    // With no avatar object nothing is drawn.
    if (CTableshellAvatar* pAvatar = CTableshellAvatar::GetInstance())
        pAvatar->DrawUserAvatar(pD3DDevice, nXPos, nYPos, nWidth, nHeight, pIClientUserItem);
}

void CTableshellViewD3D::DrawNumberString(CD3DDevice* pD3DDevice, CD3DTexture& D3DTexture, LONG lNumber, int nXPos,
                                          int nYPos)
{
    // Texture and sprite both pass as CD3DImage, so the two overloads give the same layout.
    DrawDigits(pD3DDevice, D3DTexture, lNumber, nXPos, nYPos);
}

void CTableshellViewD3D::DrawNumberString(CD3DDevice* pD3DDevice, CD3DSprite& D3DSprite, LONG lNumber, int nXPos,
                                          int nYPos)
{
    DrawDigits(pD3DDevice, D3DSprite, lNumber, nXPos, nYPos);
}

void CTableshellViewD3D::DrawTextString(CD3DDevice* pD3DDevice, LPCWSTR pszString, CRect rcRect, UINT uFormat,
                                        COLORREF crText, COLORREF crFrame)
{
    // The frame-coloured copies go first and the text last; the other way round they would cover
    // it.
    for (const auto& offset : TableshellViewRes::kOutline)
    {
        // A fresh copy for each offset, so the shifts do not add up.
        CRect rcDraw = rcRect;
        rcDraw.OffsetRect(offset[0], offset[1]);
        m_D3DFont.DrawText(pD3DDevice, pszString, rcDraw, uFormat, Argb(crFrame));
    }
    m_D3DFont.DrawText(pD3DDevice, pszString, rcRect, uFormat, Argb(crText));
}

void CTableshellViewD3D::DrawTextString(CD3DDevice* pD3DDevice, LPCWSTR pszString, int nXPos, int nYPos,
                                        UINT uFormat, COLORREF crText, COLORREF crFrame)
{
    // The same order as for a rectangle, with the offsets added to the point.
    for (const auto& offset : TableshellViewRes::kOutline)
        m_D3DFont.DrawText(pD3DDevice, pszString, nXPos + offset[0], nYPos + offset[1], uFormat, Argb(crFrame));
    m_D3DFont.DrawText(pD3DDevice, pszString, nXPos, nYPos, uFormat, Argb(crText));
}

void CTableshellViewD3D::DrawTextString(CD3DDevice* pD3DDevice, LPCWSTR pszString, CRect rcRect, UINT uFormat,
                                        COLORREF crText)
{
    m_D3DFont.DrawText(pD3DDevice, pszString, rcRect, uFormat, Argb(crText));
}

void CTableshellViewD3D::DrawTextString(CD3DDevice* pD3DDevice, LPCWSTR pszString, int nXPos, int nYPos,
                                        UINT uFormat, COLORREF crText)
{
    m_D3DFont.DrawText(pD3DDevice, pszString, nXPos, nYPos, uFormat, Argb(crText));
}

void CTableshellViewD3D::DrawViewImage(CD3DDevice* pD3DDevice, CD3DTexture& D3DTexture, BYTE cbDrawMode)
{
    // The size comes from the window, so the picture fits the current client area whatever size
    // the caller draws with.
    CRect rcClient;
    GetClientRect(&rcClient);
    DrawImageOver(pD3DDevice, D3DTexture, cbDrawMode, rcClient);
}

void CTableshellViewD3D::DrawViewImage(CD3DDevice* pD3DDevice, CD3DSprite& D3DSprite, BYTE cbDrawMode)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    DrawImageOver(pD3DDevice, D3DSprite, cbDrawMode, rcClient);
}

void CTableshellViewD3D::DrawWaitDistribute(CD3DDevice* pD3DDevice, int cx, int cy)
{
    CD3DSprite ImageWait;
    // If the picture cannot be loaded, the rest of the frame is still drawn.
    if (ImageWait.LoadImage(pD3DDevice, TableshellViewRes::Instance(), L"WAIT_DISTRIBUTE", L"PNG"))
        ImageWait.DrawImage(pD3DDevice, (cx - ImageWait.GetWidth()) / 2, (cy - ImageWait.GetHeight()) / 2);
}

// The order is the stacking order: the waiting picture lies lowest and the banner on top. A null
// record or an empty text skips its part.
void CTableshellViewD3D::DrawMatchInfo(CD3DDevice* pD3DDevice)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    const int cx = rcClient.Width();
    const int cy = rcClient.Height();

    if (m_bWaitDistribute)
        DrawWaitDistribute(pD3DDevice, cx, cy);

    if (m_pMatchInfo != nullptr)
    {
        CD3DSprite ImageInfo;
        if (ImageInfo.LoadImage(pD3DDevice, TableshellViewRes::Instance(), L"MATCH_INFO", L"PNG"))
            ImageInfo.DrawImage(pD3DDevice, 0, 0, 210);
        WCHAR szCount[16] = L"";
        // A WORD has at most five digits, so 16 characters are enough.
        swprintf(szCount, 16, L"%d", m_pMatchInfo->wGameCount);
        m_D3DFont.DrawText(pD3DDevice, szCount, 12, 40, 0, 0xFFFFFFFF);
        for (int i = 0; i < 3; ++i)
            m_D3DFont.DrawText(pD3DDevice, FieldText(m_pMatchInfo->szTitle[i], 64), 38, 10 + 20 * i, 0, 0xFFC4DDEF);
        // Drawn apart from the loop for its yellow colour; y 70 continues the 20-pixel spacing.
        m_D3DFont.DrawText(pD3DDevice, FieldText(m_pMatchInfo->szTitle[3], 64), 38, 70, 0, 0xFFFFDD23);
    }

    if (m_pMatchWaitTip != nullptr)
        DrawMatchWaitTip(pD3DDevice, cx, cy);
    if (m_pRankTip != nullptr)
        DrawRankTip(pD3DDevice, cx);
    if (!m_strTableMessage.IsEmpty())
        DrawTableMessage(pD3DDevice);
}

void CTableshellViewD3D::DrawMatchWaitTip(CD3DDevice* pD3DDevice, int cx, int cy)
{
    const HINSTANCE hInstance = TableshellViewRes::Instance();
    CD3DSprite ImageTip;
    if (!ImageTip.LoadImage(pD3DDevice, hInstance, L"MATCH_WAIT_TIP", L"PNG"))
        return;
    const int nWidth = ImageTip.GetWidth();
    const int L = (cx - nWidth) / 2;
    // The texts are placed from this value, while the picture starts 60 pixels above it. The title
    // at A - 30 therefore lies inside the picture's upper part.
    const int A = cy - ImageTip.GetHeight();
    ImageTip.DrawImage(pD3DDevice, L, A - 60, 220);

    const DWORD crText = 0xFFC8F6F4;
    CD3DFont TitleFont;
    TitleFont.CreateFont(22, 200, L"宋体");
    TitleFont.DrawText(pD3DDevice, FieldText(m_pMatchWaitTip->szMatchName, 32), CRect(L + 20, A - 30, L + nWidth - 40, A),
                       kFormatCentreLine, 0xFFFFE100);

    // The gaps between the words are filled by the numbers below, so text, font and number
    // positions have to be changed together.
    m_D3DFont.DrawText(pD3DDevice, L"您目前积分：            排名：", CRect(L + 18, A + 24, L + nWidth - 36, A + 50),
                       kFormatLine, crText);
    CD3DSprite ImageOrange;
    // The result is not tested, because DrawDigits draws nothing for an empty image.
    ImageOrange.LoadImage(pD3DDevice, hInstance, L"NUMBER_ORANGE", L"PNG");
    // These numbers are centred on x, unlike the GDI view's, which end or start there, so the
    // offsets of the two views cannot be exchanged.
    DrawNumberString(pD3DDevice, ImageOrange, static_cast<LONG>(m_pMatchWaitTip->lScore), L + 118, A + 28);
    DrawNumberString(pD3DDevice, ImageOrange, m_pMatchWaitTip->wRank, L + 210, A + 28);
    CD3DSprite ImageLine;
    if (ImageLine.LoadImage(pD3DDevice, hInstance, L"MATCH_LINE", L"PNG"))
        ImageLine.DrawImage(pD3DDevice, L + 225, A + 17);
    DrawNumberString(pD3DDevice, ImageOrange, m_pMatchWaitTip->wUserCount, L + 290, A + 28);

    m_D3DFont.DrawText(pD3DDevice, L"请耐心等待，还有      桌未完成比赛", CRect(L + 18, A + 64, L + nWidth - 36, A + 90),
                       kFormatLine, crText);
    CD3DSprite ImageGreen;
    ImageGreen.LoadImage(pD3DDevice, hInstance, L"NUMBER_GREEN", L"PNG");
    DrawNumberString(pD3DDevice, ImageGreen, m_pMatchWaitTip->wPlayingTable, L + 135, A + 68);

    WCHAR szPlace[96] = L"";
    swprintf(szPlace, 96, L"您已经率先完成本轮，处于本桌第%d名。请等待其他桌游戏结束", m_pMatchWaitTip->wCurTableRank);
    m_D3DFont.DrawText(pD3DDevice, szPlace, CRect(L + 18, A + 104, L + nWidth - 36, A + 160), DT_WORDBREAK, crText);
    // The end of the sentence is a separate text, 24 pixels below the first part.
    m_D3DFont.DrawText(pD3DDevice, L"后确定最后排名。", CRect(L + 18, A + 128, L + nWidth - 36, A + 160), DT_WORDBREAK,
                       crText);
}

void CTableshellViewD3D::DrawRankTip(CD3DDevice* pD3DDevice, int cx)
{
    WCHAR szRank[48] = L"";
    // The own rank comes first and the total second, as in 3/20.
    swprintf(szRank, 48, L"当前排名: %d/%d", WordAt(m_pRankTip, kRankOwnAt), WordAt(m_pRankTip, kRankTotalAt));
    CD3DFont RankFont;
    RankFont.CreateFont(18, 200, L"宋体");
    // The box is 180 pixels wide and its middle lies 10 left of the view's: for cx 1000 it runs
    // from 400 to 580.
    RankFont.DrawText(pD3DDevice, szRank, CRect(cx / 2 - 100, 120, cx / 2 + 80, 160), kFormatCentreLine, 0xFFFFE100);
}

// Walks the text once and cuts at the first position reaching 20, 40 and 60, counted from the
// start of the text and not from the last cut. Fifty plain letters give lines of 20, 20 and 10. An
// empty text gives 0 lines and leaves strLines untouched.
int CTableshellViewD3D::CutBannerLines(const CString& strMessage, CString (&strLines)[kBannerLines])
{
    const CString strText = strMessage.Left(kBannerTextMost);
    const int nLength = strText.GetLength();
    int nLines = 0;
    int nCut = 0;
    int nPosition = 0;
    while (nPosition < nLength && nLines < kBannerLines)
    {
        // A wide character two places back counts double.
        const bool bWide = nPosition >= 2 && (strText[nPosition - 2] & 0xFF) >= 0x80;
        nPosition += bWide ? 2 : 1;
        // A step of two can jump from 19 to 21. The first line then gets 21 characters, and the
        // second still ends at the limit of 40.
        if (nPosition >= kBannerLineLimit * (nLines + 1))
        {
            // The same step can pass the end: in a text of 19 characters it may go from 18 to 20,
            // so the cut is held at the length.
            const int nEnd = nPosition < nLength ? nPosition : nLength;
            strLines[nLines++] = strText.Mid(nCut, nEnd - nCut);
            nCut = nEnd;
        }
    }
    // Takes the rest that did not reach a limit, such as the last 5 of 45 letters. Once three
    // lines are full, what follows is dropped: 70 plain letters lose their last 10.
    if (nLines < kBannerLines && nCut < nLength)
        strLines[nLines++] = strText.Mid(nCut);
    return nLines;
}

void CTableshellViewD3D::DrawTableMessage(CD3DDevice* pD3DDevice)
{
    CString strLines[kBannerLines];
    const int nLines = CutBannerLines(m_strTableMessage, strLines);
    for (int i = 0; i < nLines; ++i)
    {
        CRect rcLine = m_rcTableMessage;
        // The box moves down as a whole for each line, so its bottom moves as well and the line
        // keeps its full height.
        rcLine.OffsetRect(0, kBannerLineStep * i);
        // Lines that would start below the box are left out. In the 100-pixel box all three fit;
        // when it has closed to 319-359 they would start at 319, 344 and 369, and the third is
        // skipped.
        if (rcLine.top >= m_rcTableMessage.bottom)
            break;
        m_BannerFont.DrawText(pD3DDevice, strLines[i], rcLine, DT_CENTER, 0xFFFFFFFF);
    }
}
