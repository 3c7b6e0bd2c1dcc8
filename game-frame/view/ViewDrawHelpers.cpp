// The drawing helpers of the GDI view. The marks' pictures are loaded for each call on the
// GDI path; under Glint they are the view's own, loaded once and kept.
#include <windows.h>

#include "game-frame/view/TableshellViewGDI.h"

#include "game-frame/view/CustomFacePixels.h"
#include "game-frame/view/TableshellAvatar.h"
#include "game-frame/view/ViewOutline.h"
#include "game-frame/view/ViewResource.h"

namespace
{
// With kAlignFromLeft the first digit's cell starts at nXPos. kAlignCentre is told apart only by
// the bitmap overload of DrawNumberString. Any other value makes nXPos the left edge of the last
// digit.
constexpr BYTE kAlignFromLeft = 2;
constexpr BYTE kAlignCentre = 6;
// A PNG digit strip is ten equal cells, 0 to 9. A bitmap strip is twelve, and its cell 10 holds
// the thousands separator. The picture's width is divided by these counts, so a strip with another
// number of cells would be cut in the wrong places.
constexpr int kPngDigitCells = 10;
constexpr int kBitDigitCells = 12;
constexpr int kSeparatorCell = 10;
constexpr COLORREF kColourKey = RGB(255, 0, 255);
// Where the clock's two digits sit on its back picture.
constexpr int kClockTensX = 13;
constexpr int kClockUnitsX = 28;
constexpr int kClockDigitsY = 27;

// Counts decimal digits by repeated division. It starts at 1 so that 0 still takes one cell and is
// drawn as "0"; 1250 goes 125, 12, 1 and gives 4.
int DigitCount(unsigned long long ullValue)
{
    int nCount = 1;
    while (ullValue >= 10)
    {
        ullValue /= 10;
        ++nCount;
    }
    return nCount;
}

// The same for both PNG classes: last digit first, moving left.
template <class PNG>
void DrawPngNumber(CDC* pDC, PNG& ImageNumber, LONG lNumber, int nXPos, int nYPos, BYTE cbAlign)
{
    if (ImageNumber.IsNull())
        return;
    const int nCellWidth = ImageNumber.GetWidth() / kPngDigitCells;
    const int nCellHeight = ImageNumber.GetHeight();
    // A negative number is drawn as 0, since the strip has no minus sign.
    unsigned long ulValue = lNumber < 0 ? 0 : static_cast<unsigned long>(lNumber);
    const int nDigits = DigitCount(ulValue);
    // The loop moves left, so left alignment has to start at the last digit's cell: three digits
    // of 20 pixels at nXPos 100 are drawn at 140, 120 and 100. Otherwise the last digit sits at
    // nXPos and the others extend to its left.
    int nX = cbAlign == kAlignFromLeft ? nXPos + nCellWidth * (nDigits - 1) : nXPos;
    // Here nYPos is the vertical middle of the digits; in the bitmap overload it is their top
    // edge.
    const int nY = nYPos - nCellHeight / 2;
    for (int i = 0; i < nDigits; ++i)
    {
        ImageNumber.DrawImage(pDC, nX, nY, nCellWidth, nCellHeight, static_cast<int>(ulValue % 10) * nCellWidth, 0);
        ulValue /= 10;
        nX -= nCellWidth;
    }
}

// The height and weight Glint draws the DC's current font with (12 and 500 when unset).
void GlintFontOf(CDC* pDC, int& nHeight, int& nWeight)
{
    // Zeroed first, so that a DC without a current font leaves both fields 0 and gets the defaults
    // below.
    LOGFONTW lf{};
    if (CFont* pCurrent = pDC->GetCurrentFont())
        pCurrent->GetLogFont(&lf);
    // A LOGFONT height may be negative (character height) or positive (cell height). Only its size
    // is passed on, so -16 and 16 both give 16.
    nHeight = lf.lfHeight != 0 ? (lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight) : 12;
    nWeight = lf.lfWeight != 0 ? lf.lfWeight : 500;
}
} // namespace

namespace
{
// The view's kept picture, loaded on first use; false when the engine could not read it
// (it then has no size).
bool KeptPicture(CPngImageEx& Image, CWnd* pWnd, LPCWSTR pszResource)
{
    // Only a null image is loaded, so later calls reuse the member. If it is still null after the
    // attempt, the next call tries again.
    if (Image.IsNull())
        Image.LoadImageW(pWnd, TableshellViewRes::Instance(), pszResource);
    return !Image.IsNull() && Image.GetWidth() > 0;
}

// Faces are 32 x 32 cells. Each row of faces takes 64 pixels of the sheet's height, the offline
// version lying directly under the normal one.
constexpr int kFaceCell = 32;
constexpr int kFaceRow = 64; // a normal row, then its offline row
} // namespace

// The point given is the centre of the mark, on both paths. A picture that can't be loaded simply
// leaves the mark out.
void CTableshellViewGDI::DrawUserReady(CDC* pDC, int nXPos, int nYPos)
{
    if (GlintActive())
    {
        if (KeptPicture(m_ImageReady, this, L"USER_READY"))
            m_ImageReady.DrawImage(pDC, nXPos - m_ImageReady.GetWidth() / 2, nYPos - m_ImageReady.GetHeight() / 2);
        return;
    }
    CPngImage ImageReady;
    if (ImageReady.LoadImageW(TableshellViewRes::Instance(), L"USER_READY"))
        ImageReady.DrawImage(pDC, nXPos - ImageReady.GetWidth() / 2, nYPos - ImageReady.GetHeight() / 2);
}

void CTableshellViewGDI::DrawUserClock(CDC* pDC, int nXPos, int nYPos, WORD wUserClock)
{
    // The back picture has room for two digits, so only 1 to 99 is shown; 0 and anything from 100
    // up draws nothing at all.
    if (wUserClock == 0 || wUserClock >= 100)
        return;
    if (GlintActive())
    {
        // Both pictures must be ready before anything is drawn, so this path never shows the back
        // without its digits. The GDI path below draws the back before it loads the digits.
        if (!KeptPicture(m_ImageClockBack, this, L"USER_CLOCK_BACK") ||
            !KeptPicture(m_ImageClockItem, this, L"USER_CLOCK_ITEM"))
            return;
        // The back is centred on the point, and the digits are placed from its top left corner, so
        // they move with it.
        const int nLeft = nXPos - m_ImageClockBack.GetWidth() / 2;
        const int nTop = nYPos - m_ImageClockBack.GetHeight() / 2;
        m_ImageClockBack.DrawImage(pDC, nLeft, nTop);
        const int nCellWidth = m_ImageClockItem.GetWidth() / kPngDigitCells;
        const int nCellHeight = m_ImageClockItem.GetHeight();
        // Both digits are always drawn: 42 takes cell 4 for the tens and cell 2 for the units, and
        // 7 appears as 07.
        m_ImageClockItem.DrawImage(pDC, nLeft + kClockTensX, nTop + kClockDigitsY, nCellWidth, nCellHeight,
                                   (wUserClock / 10) * nCellWidth, 0);
        m_ImageClockItem.DrawImage(pDC, nLeft + kClockUnitsX, nTop + kClockDigitsY, nCellWidth, nCellHeight,
                                   (wUserClock % 10) * nCellWidth, 0);
        return;
    }
    const HINSTANCE hInstance = TableshellViewRes::Instance();
    CPngImage ImageBack;
    CPngImage ImageItem;
    if (!ImageBack.LoadImageW(hInstance, L"USER_CLOCK_BACK"))
        return;
    const int nLeft = nXPos - ImageBack.GetWidth() / 2;
    const int nTop = nYPos - ImageBack.GetHeight() / 2;
    ImageBack.DrawImage(pDC, nLeft, nTop);
    if (!ImageItem.LoadImageW(hInstance, L"USER_CLOCK_ITEM"))
        return;
    const int nCellWidth = ImageItem.GetWidth() / kPngDigitCells;
    const int nCellHeight = ImageItem.GetHeight();
    ImageItem.DrawImage(pDC, nLeft + kClockTensX, nTop + kClockDigitsY, nCellWidth, nCellHeight,
                        (wUserClock / 10) * nCellWidth, 0);
    ImageItem.DrawImage(pDC, nLeft + kClockUnitsX, nTop + kClockDigitsY, nCellWidth, nCellHeight,
                        (wUserClock % 10) * nCellWidth, 0);
}

void CTableshellViewGDI::DrawUserAvatar(CDC* pDC, int nXPos, int nYPos, IClientUserItem* pIClientUserItem)
{
    DrawUserAvatar(pDC, nXPos, nYPos, kAvatarSize, kAvatarSize, pIClientUserItem);
}

void CTableshellViewGDI::DrawUserAvatar(CDC* pDC, int nXPos, int nYPos, int nWidth, int nHeight,
                                        IClientUserItem* pIClientUserItem)
{
    // The single place where the avatar path is chosen; the shorter overload comes through here as
    // well, with kAvatarSize for both sides.
    if (GlintActive())
        DrawGlintAvatar(pDC, nXPos, nYPos, nWidth, nHeight, pIClientUserItem);
    else
        CTableshellAvatar::DrawUserAvatar(pDC, nXPos, nYPos, nWidth, nHeight, pIClientUserItem);
}

void CTableshellViewGDI::DrawGlintAvatar(CDC* pDC, int nXPos, int nYPos, int nWidth, int nHeight,
                                         IClientUserItem* pIClientUserItem)
{
    if (pIClientUserItem == nullptr)
        return;
    const bool bOffline = pIClientUserItem->GetUserStatus() == US_OFFLINE;
    const tagCustomFaceInfo* pCustomFace = pIClientUserItem->GetCustomFaceInfo();
    // A custom face is used only when the user has a custom ID, a face record and data in it. If
    // one of these is lacking, the user gets a face from the common sheet.
    if (pIClientUserItem->GetCustomID() != 0 && pCustomFace != nullptr && pCustomFace->dwDataSize != 0)
    {
        // The pixels are rebuilt on the stack for each draw, with the offline state already worked
        // in. The buffer is then read as kFaceCell x kFaceCell, so KIV_CUSTOM_FACE_PIXELS must
        // cover that many.
        DWORD dwPixels[KIV_CUSTOM_FACE_PIXELS];
        TableshellViewRes::CustomFacePixels(*pCustomFace, bOffline, TableshellViewRes::FaceGrey::RedWeighted30, false,
                                            dwPixels);
        CBitImageEx::D2DDrawCustomImage(this, nXPos, nYPos, nWidth, nHeight, dwPixels, kFaceCell, kFaceCell, 255);
        return;
    }
    // The sheet is not loaded here; while it is null, users without a custom face get no picture.
    if (m_ImageUserFace.IsNull())
        return;
    const int nPerRow = m_ImageUserFace.GetWidth() / kFaceCell;
    const int nCount = nPerRow * (m_ImageUserFace.GetHeight() / kFaceRow);
    // A sheet smaller than one cell or one double row has no face to show. Leaving here also keeps
    // nPerRow from being a zero divisor below.
    if (nPerRow == 0 || nCount == 0)
        return;
    const WORD wFaceID = pIClientUserItem->GetFaceID();
    // A face number beyond the sheet falls back to face 0. On a sheet 320 pixels wide there are 10
    // faces per row, so face 23 is at x 3 * 32 = 96 and y 2 * 64 = 128, or 160 when offline.
    const int nFace = wFaceID < nCount ? wFaceID : 0;
    const int xSrc = (nFace % nPerRow) * kFaceCell;
    const int ySrc = (nFace / nPerRow) * kFaceRow + (bOffline ? kFaceCell : 0);
    m_ImageUserFace.DrawImage(pDC, nXPos, nYPos, nWidth, nHeight, xSrc, ySrc, kFaceCell, kFaceCell);
}

void CTableshellViewGDI::DrawNumberString(CDC* pDC, CPngImage& ImageNumber, LONG lNumber, int nXPos, int nYPos,
                                          BYTE cbAlign)
{
    DrawPngNumber(pDC, ImageNumber, lNumber, nXPos, nYPos, cbAlign);
}

void CTableshellViewGDI::DrawNumberString(CDC* pDC, CPngImageEx& ImageNumber, LONG lNumber, int nXPos, int nYPos,
                                          BYTE cbAlign)
{
    DrawPngNumber(pDC, ImageNumber, lNumber, nXPos, nYPos, cbAlign);
}

// Unlike the PNG overloads, this one takes 64-bit numbers, groups the digits in threes, knows the
// centred alignment and treats nYPos as the top edge.
void CTableshellViewGDI::DrawNumberString(CDC* pDC, CBitImage& ImageNumber, LONGLONG lNumber, int nXPos, int nYPos,
                                          BYTE cbAlign)
{
    if (ImageNumber.IsNull())
        return;
    const int nCellWidth = ImageNumber.GetWidth() / kBitDigitCells;
    const int nCellHeight = ImageNumber.GetHeight();
    unsigned long long ullValue = lNumber < 0 ? 0 : static_cast<unsigned long long>(lNumber);
    const int nDigits = DigitCount(ullValue);
    // The separators are not counted in the alignment.
    int nX = nXPos;
    // Both branches find the last digit's cell. Centred, four digits of 10 pixels at nXPos 100
    // start at 115 and go on to 105 and 95; the separator then takes 85 and the first digit 75, so
    // separators push a number further left.
    if (cbAlign == kAlignFromLeft)
        nX = nXPos + nCellWidth * (nDigits - 1);
    else if (cbAlign == kAlignCentre)
        nX = nXPos + nCellWidth * (nDigits - 1) / 2;
    for (int i = 0; i < nDigits; ++i)
    {
        // i counts digits from the right, so a separator is drawn before the 4th, the 7th and so
        // on, and none after the last digit: 1234567 becomes 1,234,567. It takes a full cell,
        // hence the extra step to the left.
        if (i > 0 && i % 3 == 0)
        {
            ImageNumber.TransDrawImage(pDC, nX, nYPos, nCellWidth, nCellHeight, kSeparatorCell * nCellWidth, 0,
                                       kColourKey);
            nX -= nCellWidth;
        }
        ImageNumber.TransDrawImage(pDC, nX, nYPos, nCellWidth, nCellHeight,
                                   static_cast<int>(ullValue % 10) * nCellWidth, 0, kColourKey);
        ullValue /= 10;
        nX -= nCellWidth;
    }
}

void CTableshellViewGDI::DrawTextW(CDC* pDC, LPCWSTR pszString, int nCount, LPRECT lpRect, UINT uFormat,
                                   CDFontEx* pFont)
{
    // A negative count means the string ends at its terminator; otherwise just nCount characters
    // are taken, so pszString need not be terminated there.
    const CString strText = nCount < 0 ? CString(pszString) : CString(pszString, nCount);
    // Without a font object, Glint is given the height and weight read from the DC's font, but not
    // its face name. The text colour also comes from the DC, so callers must set it before the
    // call.
    if (GlintActive() && pFont == nullptr)
    {
        int nHeight = 0, nWeight = 0;
        GlintFontOf(pDC, nHeight, nWeight);
        CDFontEx::DrawTextW(this, pDC, nHeight, nWeight, strText, lpRect, pDC->GetTextColor(), uFormat);
        return;
    }
    // A font passed by the caller is used on either path; plain GDI text is left for the case of
    // no font and no Glint.
    if (pFont != nullptr)
        pFont->DrawTextW(pDC, strText, lpRect, pDC->GetTextColor(), uFormat);
    else
        pDC->DrawText(strText, strText.GetLength(), lpRect, uFormat);
}

void CTableshellViewGDI::DrawTextW(CDC* pDC, const CString& strString, LPRECT lpRect, UINT uFormat, CDFontEx* pFont)
{
    DrawTextW(pDC, strString, strString.GetLength(), lpRect, uFormat, pFont);
}

void CTableshellViewGDI::TextOutW(CDC* pDC, int nXPos, int nYPos, LPCWSTR pszString, int nCount, CDFontEx* pFont)
{
    const CString strText = nCount < 0 ? CString(pszString) : CString(pszString, nCount);
    // CDFontEx gets its alignment as flags, so the DC's text alignment is translated here: 1 for
    // centred, 2 for right, with 8 added for bottom.
    const UINT uAlign = ::GetTextAlign(pDC->GetSafeHdc());
    UINT uFlags = 0;
    // TA_CENTER (6) contains the TA_RIGHT bit (2), so centre has to be tested first; the other way
    // round, centred text would be taken for right-aligned.
    if ((uAlign & TA_CENTER) == TA_CENTER)
        uFlags = 1;
    else if ((uAlign & TA_RIGHT) == TA_RIGHT)
        uFlags = 2;
    // TA_BASELINE contains the TA_BOTTOM bit, so baseline text gets the 8 too.
    if ((uAlign & TA_BOTTOM) == TA_BOTTOM)
        uFlags |= 8;
    if (GlintActive() && pFont == nullptr)
    {
        int nHeight = 0, nWeight = 0;
        GlintFontOf(pDC, nHeight, nWeight);
        CDFontEx::DrawTextW(this, pDC, nHeight, nWeight, strText, nXPos, nYPos, pDC->GetTextColor(), uFlags);
        return;
    }
    // GDI's TextOut reads the alignment from the DC itself, so uFlags matters only to the font
    // object.
    if (pFont != nullptr)
        pFont->DrawTextW(pDC, strText, nXPos, nYPos, pDC->GetTextColor(), uFlags);
    else
        pDC->TextOut(nXPos, nYPos, strText, strText.GetLength());
}

void CTableshellViewGDI::TextOutW(CDC* pDC, int nXPos, int nYPos, const CString& strString, CDFontEx* pFont)
{
    TextOutW(pDC, nXPos, nYPos, strString, strString.GetLength(), pFont);
}

namespace
{
using TableshellViewRes::kOutline;
// Shared by all nine passes, so that the frame and the text are laid out and shortened alike.
constexpr UINT kOutlineFormat = DT_END_ELLIPSIS | DT_EDITCONTROL | DT_SINGLELINE | DT_WORDBREAK;
} // namespace

void CTableshellViewGDI::DrawTextString(CDC* pDC, LPCWSTR pszString, COLORREF crText, COLORREF crFrame,
                                        CRect rcRect, CDFontEx* pFont)
{
    // DrawTextW takes its colour from the DC, so the frame colour is selected there for the eight
    // passes and the caller's colour is put back at the end.
    const COLORREF crOld = pDC->SetTextColor(crFrame);
    for (const auto& offset : kOutline)
    {
        // Each pass shifts a fresh copy; shifting rcRect itself would add the offsets up and move
        // the final text.
        CRect rcDraw = rcRect;
        rcDraw.OffsetRect(offset[0], offset[1]);
        DrawTextW(pDC, pszString, -1, &rcDraw, kOutlineFormat, pFont);
    }
    // The text itself must come last, or the frame passes would paint over it.
    pDC->SetTextColor(crText);
    DrawTextW(pDC, pszString, -1, &rcRect, kOutlineFormat, pFont);
    pDC->SetTextColor(crOld);
}

void CTableshellViewGDI::DrawTextString(CDC* pDC, LPCWSTR pszString, COLORREF crText, COLORREF crFrame, int nXPos,
                                        int nYPos, CDFontEx* pFont)
{
    const COLORREF crOld = pDC->SetTextColor(crFrame);
    const UINT uOldAlign = ::GetTextAlign(pDC->GetSafeHdc());
    // TextOutW reads the DC's alignment in each pass, so the point has the same meaning for the
    // frame and the text.
    for (const auto& offset : kOutline)
        TextOutW(pDC, nXPos + offset[0], nYPos + offset[1], pszString, -1, pFont);
    pDC->SetTextColor(crText);
    TextOutW(pDC, nXPos, nYPos, pszString, -1, pFont);
    pDC->SetTextColor(crOld);
    pDC->SetTextAlign(uOldAlign);
}

namespace
{
// Both bitmap classes: tiles only where they meet the clip box.
template <class BITMAP_IMAGE>
void DrawImageOver(CDC* pDC, BITMAP_IMAGE& BitImage, BYTE cbDrawMode, const CRect& rcClient)
{
    if (BitImage.IsNull())
        return;
    CRect rcClip;
    pDC->GetClipBox(&rcClip);
    const int nWidth = BitImage.GetWidth();
    const int nHeight = BitImage.GetHeight();
    switch (cbDrawMode)
    {
    // Tiles run from the client origin, and the last ones may pass the edge: a 100 pixel picture
    // over 250 pixels is placed at 0, 100 and 200. The picture's sizes are the loop steps, so both
    // must be above 0.
    case 0:
        for (int y = 0; y < rcClient.Height(); y += nHeight)
        {
            for (int x = 0; x < rcClient.Width(); x += nWidth)
            {
                CRect rcTile(x, y, x + nWidth, y + nHeight);
                CRect rcMeet;
                if (rcMeet.IntersectRect(&rcTile, &rcClip))
                    BitImage.BitBlt(pDC->GetSafeHdc(), x, y);
            }
        }
        break;
    // Centred at its own size. A picture larger than the client area gets a negative start, such
    // as (800 - 1000) / 2 = -100, and loses the same amount on both sides.
    case 1:
        BitImage.BitBlt(pDC->GetSafeHdc(), (rcClient.Width() - nWidth) / 2, (rcClient.Height() - nHeight) / 2);
        break;
    // Stretched over the whole client area. The intersection only decides whether to draw; the
    // part painted is still limited by the DC's clipping.
    case 2:
    {
        CRect rcMeet;
        if (rcMeet.IntersectRect(&rcClient, &rcClip))
            BitImage.StretchBlt(pDC->GetSafeHdc(), 0, 0, rcClient.Width(), rcClient.Height());
        break;
    }
    default:
        break;
    }
}
} // namespace

// The client rectangle starts at 0, 0, so its width and height serve as coordinates in
// DrawImageOver.
void CTableshellViewGDI::DrawViewImage(CDC* pDC, CBitImage& BitImage, BYTE cbDrawMode)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    DrawImageOver(pDC, BitImage, cbDrawMode, rcClient);
}

void CTableshellViewGDI::DrawViewImage(CDC* pDC, CBitImageEx& BitImage, BYTE cbDrawMode)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    DrawImageOver(pDC, BitImage, cbDrawMode, rcClient);
}
