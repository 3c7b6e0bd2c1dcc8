// The GDI game view every table game derives from: the whole view is drawn into one
// 32-bit back buffer (which only grows) and the paint clip box is copied to the screen.
// Over the game's own DrawGameView it paints the match panels and the scrolling
// table-message banner. The drawing helpers draw the frame's marks (clock, ready mark,
// faces), digit strips and outlined text for the games.
#pragma once

#include <windows.h>

#include "game-frame/view/TableshellView.h"
#include "platform/framework/Gdi.h"
#include "platform/framework/Image.h"
#include "ui/images/BitImage.h"
#include "ui/images/DFontEx.h"
#include "ui/images/PngImage.h"

class TABLESHELL_API CTableshellViewGDI : public CTableshellView
{
public:
    CTableshellViewGDI();
    ~CTableshellViewGDI() override;

    void ResetGameView() override {}
    void RectifyControl(int, int) override {}
    void InvalidGameView(int nXPos, int nYPos, int nWidth, int nHeight) override;
    void AddGameTableMessage(LPCWSTR pszMessage, WORD wLength, WORD wType) override;

    // Draws the game into the back buffer; the base draws the prize pool.
    virtual void DrawGameView(CDC* pDC, int nWidth, int nHeight);
    // True has the whole view drawn through Glint when Glint is loaded.
    virtual bool RealizeWIN7() { return false; }

    // Drawing helpers.
    void DrawUserReady(CDC* pDC, int nXPos, int nYPos);
    // Nothing for 0 or 100 and more.
    void DrawUserClock(CDC* pDC, int nXPos, int nYPos, WORD wUserClock);
    void DrawUserAvatar(CDC* pDC, int nXPos, int nYPos, IClientUserItem* pIClientUserItem);
    void DrawUserAvatar(CDC* pDC, int nXPos, int nYPos, int nWidth, int nHeight, IClientUserItem* pIClientUserItem);
    // A ten-cell digit strip, centred on y; align 2 puts the first digit at x, any other
    // the last digit.
    void DrawNumberString(CDC* pDC, CPngImage& ImageNumber, LONG lNumber, int nXPos, int nYPos, BYTE cbAlign);
    void DrawNumberString(CDC* pDC, CPngImageEx& ImageNumber, LONG lNumber, int nXPos, int nYPos, BYTE cbAlign);
    // A twelve-cell strip (cell 10 the group separator), magenta keyed; align 2 from x,
    // align 6 centred on x, any other ending at x.
    void DrawNumberString(CDC* pDC, CBitImage& ImageNumber, LONGLONG lNumber, int nXPos, int nYPos, BYTE cbAlign);
    void DrawTextW(CDC* pDC, LPCWSTR pszString, int nCount, LPRECT lpRect, UINT uFormat, CDFontEx* pFont = nullptr);
    void DrawTextW(CDC* pDC, const CString& strString, LPRECT lpRect, UINT uFormat, CDFontEx* pFont = nullptr);
    void TextOutW(CDC* pDC, int nXPos, int nYPos, LPCWSTR pszString, int nCount, CDFontEx* pFont = nullptr);
    void TextOutW(CDC* pDC, int nXPos, int nYPos, const CString& strString, CDFontEx* pFont = nullptr);
    // Text in crText with a one-pixel crFrame outline.
    void DrawTextString(CDC* pDC, LPCWSTR pszString, COLORREF crText, COLORREF crFrame, CRect rcRect,
                        CDFontEx* pFont = nullptr);
    void DrawTextString(CDC* pDC, LPCWSTR pszString, COLORREF crText, COLORREF crFrame, int nXPos, int nYPos,
                        CDFontEx* pFont = nullptr);
    // 0 tiles over the client area, 1 centres, 2 stretches.
    void DrawViewImage(CDC* pDC, CBitImage& BitImage, BYTE cbDrawMode);
    void DrawViewImage(CDC* pDC, CBitImageEx& BitImage, BYTE cbDrawMode);
    // The match panels and the banner, over the game.
    void DrawMatchInfo(CDC* pDC);

    // For tests and the frame: what the next paint redraws and the buffer it draws in.
    const CRect& GetDirtyRect() const { return m_rcDirty; }
    CSize GetBufferSize() const { return CSize(m_nBufferWidth, m_nBufferHeight); }

protected:
    void OnPaint() override;
    void OnTimer(UINT_PTR nIDEvent) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    void OnBnClickedCloseAwards();
    void MergeDirty(const CRect& rcArea);
    bool GlintActive();
    // The prize-pool panel, list and payout picture in the top-right corner.
    void DrawPrizePool(CDC* pDC, int cx, int cy);

    // Faces under Glint: the custom face's pixels, else the system face strip.
    void DrawGlintAvatar(CDC* pDC, int nXPos, int nYPos, int nWidth, int nHeight, IClientUserItem* pIClientUserItem);

    int m_nBufferWidth;
    int m_nBufferHeight;
    CRect m_rcDirty;
    CImage m_ImageBuffer;
    CBitImage m_ImagePrizePool;
    // The marks under Glint, loaded on first use and kept.
    CPngImageEx m_ImageReady;
    CPngImageEx m_ImageClockItem;
    CPngImageEx m_ImageClockBack;
};
