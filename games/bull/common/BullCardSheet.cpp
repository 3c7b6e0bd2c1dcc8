/*
 * Loads one image holding the card faces and the back, and draws single cells cut out of it. The
 * first Load that succeeds fixes the image and its pixel size, and later calls return at once.
 * DrawCard turns a card byte into a cell through CardCell and hands it to DrawCell, which draws
 * nothing while no image is loaded.
 */
#include <windows.h>

#include "games/bull/common/BullCardSheet.h"

bool CBullCardSheet::Load(HINSTANCE hInstance, LPCWSTR pszResource)
{
    if (!IsNull())
        return true;
    // The resource is looked up before the PNG loader is tried; a PNG that is absent or fails to
    // load falls through to the bitmap.
    if (::FindResourceW(hInstance, pszResource, L"PNG") != nullptr && m_Png.LoadImageW(hInstance, pszResource))
    {
        m_bPng = true;
        m_nWidth = m_Png.GetWidth();
        m_nHeight = m_Png.GetHeight();
        return true;
    }
    if (m_Bitmap.LoadFromResource(hInstance, pszResource))
    {
        m_bBitmap = true;
        m_nWidth = m_Bitmap.GetWidth();
        m_nHeight = m_Bitmap.GetHeight();
        return true;
    }
    return false;
}

bool CBullCardSheet::Load(HINSTANCE hInstance, UINT uBitmapID)
{
    if (!IsNull())
        return true;
    if (!m_Bitmap.LoadFromResource(hInstance, uBitmapID))
        return false;
    m_bBitmap = true;
    m_nWidth = m_Bitmap.GetWidth();
    m_nHeight = m_Bitmap.GetHeight();
    return true;
}

bool CBullCardSheet::CardCell(BYTE cbCard, int& nColumn, int& nRow)
{
    const int nSuit = cbCard >> 4;
    const int nFace = cbCard & 0x0F;
    if (nSuit == 4)
    {
        // Jokers come as face 1 and 2, or as 0x4E and 0x4F.
        if (nFace == 1 || nFace == 0x0E)
            nColumn = 0;
        else if (nFace == 2 || nFace == 0x0F)
            nColumn = 1;
        else
            return false;
        nRow = 4;
        return true;
    }
    if (nSuit > 3 || nFace < 1 || nFace > 13)
        return false;
    // Faces count from 1 but columns from 0: 0x2B has suit 2 and face 11, so it lands in column
    // 10, row 2.
    nColumn = nFace - 1;
    nRow = nSuit;
    return true;
}

void CBullCardSheet::DrawCard(CDC* pDC, int x, int y, BYTE cbCard, bool bFace)
{
    int nColumn = 2, nRow = 4;
    if (!bFace || !CardCell(cbCard, nColumn, nRow))
    {
        // Set again so that the back is drawn whatever CardCell did to the outputs.
        nColumn = 2;
        nRow = 4;
    }
    DrawCell(pDC, x, y, nColumn, nRow);
}

void CBullCardSheet::DrawCell(CDC* pDC, int x, int y, int nColumn, int nRow)
{
    const int cx = CardWidth();
    const int cy = CardHeight();
    if (m_bPng)
        m_Png.DrawImage(pDC, x, y, cx, cy, nColumn * cx, nRow * cy);
    else if (m_bBitmap)
        m_Bitmap.TransDrawImage(pDC, x, y, cx, cy, nColumn * cx, nRow * cy, kKey);
}
