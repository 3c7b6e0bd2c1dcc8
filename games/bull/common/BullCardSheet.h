// A bull game's card sheet: 13 columns by 5 rows; row = suit, column = face - 1; row 4 holds
// the small joker (column 0), the big joker (column 1) and the card back (column 2). A PNG
// resource draws with its own alpha, a bitmap with magenta as the transparent key.
#pragma once

#include <windows.h>

#include "platform/framework/Gdi.h"
#include "ui/images/BitImage.h"
#include "ui/images/PngImage.h"

class CBullCardSheet
{
public:
    static constexpr int kColumns = 13;
    static constexpr int kRows = 5;
    static constexpr COLORREF kKey = RGB(255, 0, 255);

    // A "PNG" resource of that name, else a bitmap of that name. False keeps it empty.
    bool Load(HINSTANCE hInstance, LPCWSTR pszResource);
    bool Load(HINSTANCE hInstance, UINT uBitmapID);
    bool IsNull() const { return !m_bPng && !m_bBitmap; }

    int CardWidth() const { return m_nWidth / kColumns; }
    int CardHeight() const { return m_nHeight / kRows; }

    // The cell of a card byte: jokers 0x41/0x4E small, 0x42/0x4F big; false for a byte
    // with no face (0 and bytes outside the sheet), which draws as the back.
    static bool CardCell(BYTE cbCard, int& nColumn, int& nRow);
    // The card's face, or the back when bFace is false or the byte has no face.
    void DrawCard(CDC* pDC, int x, int y, BYTE cbCard, bool bFace);
    void DrawBack(CDC* pDC, int x, int y) { DrawCell(pDC, x, y, 2, 4); }
    void DrawCell(CDC* pDC, int x, int y, int nColumn, int nRow);

private:
    CPngImage m_Png;
    CBitImage m_Bitmap;
    bool m_bPng = false;
    bool m_bBitmap = false;
    int m_nWidth = 0;
    int m_nHeight = 0;
};
