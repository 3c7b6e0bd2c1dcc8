// The Direct3D game view: the per-chair state, banner, match panels and bank replies of
// the view base, drawn with Rendrix instead of GDI. The device is made on the first WM_SIZE
// with a height; from then on every WM_PAINT and every render message draws one whole
// frame: the game's scene, the match panels and banner, the windows inside the scene.
// StartRenderThread has a frame rendered about every 15 ms; the drawing itself always runs
// on the UI thread.
#pragma once

#include <windows.h>

#include "game-frame/view/TableshellView.h"
#include "platform/rendrix/D3DDevice.h"
#include "platform/rendrix/D3DDirect.h"
#include "platform/rendrix/D3DFont.h"
#include "platform/rendrix/D3DImage.h"
#include "platform/rendrix/VirtualEngine.h"

class TABLESHELL_API CTableshellViewD3D : public CTableshellView, public ID3DDeviceSink
{
public:
    // The render thread's message (WM_USER + 300).
    static constexpr UINT WM_D3D_RENDER = WM_USER + 300;
    static constexpr DWORD kRenderPeriod = 15; // ms
    // Of a banner line: the cut after 20, 40 and 60 positions, lines 25 pixels apart.
    static constexpr int kBannerLineLimit = 20;
    static constexpr int kBannerLines = 3;
    static constexpr int kBannerLineStep = 25;

    CTableshellViewD3D();
    ~CTableshellViewD3D() override;

    // CTableshellView
    void ResetGameView() override {}
    void RectifyControl(int, int) override {}
    void InvalidGameView(int nXPos, int nYPos, int nWidth, int nHeight) override;
    void AddGameTableMessage(LPCWSTR pszMessage, WORD wLength, WORD wType) override;

    // The view's own operations.
    // One animation step, before every frame.
    virtual void AdvanceGameView() = 0;
    // Once the device exists and the frame's marks are loaded: the game loads its own.
    virtual void InitGameView(CD3DDevice* pD3DDevice, int nWidth, int nHeight) = 0;
    // The game's scene, first in every frame.
    virtual void RenderGameView(CD3DDevice* pD3DDevice, int nWidth, int nHeight) = 0;

    // ID3DDeviceSink
    VOID OnInitDevice(CD3DDevice* pD3DDevice, INT nWidth, INT nHeight) override;
    VOID OnLostDevice(CD3DDevice*, INT, INT) override {}
    VOID OnResetDevice(CD3DDevice*, INT, INT) override {}
    VOID OnRenderWindow(CD3DDevice* pD3DDevice, INT nWidth, INT nHeight) override;

    // Starts the render thread for this view's window; a second call does nothing.
    void StartRenderThread();

    // Drawing helpers for the games.
    void DrawUserReady(CD3DDevice* pD3DDevice, int nXPos, int nYPos);
    // Cell cbIndex of the three member flags at (x, y).
    void DrawOrderFlag(CD3DDevice* pD3DDevice, int nXPos, int nYPos, BYTE cbIndex);
    // Nothing for 0 or 100 and more.
    void DrawUserClock(CD3DDevice* pD3DDevice, int nXPos, int nYPos, WORD wUserClock);
    void DrawUserAvatar(CD3DDevice* pD3DDevice, int nXPos, int nYPos, IClientUserItem* pIClientUserItem);
    void DrawUserAvatar(CD3DDevice* pD3DDevice, int nXPos, int nYPos, int nWidth, int nHeight,
                        IClientUserItem* pIClientUserItem);
    // A ten-cell digit strip centred on (x, y); nothing for an empty image.
    void DrawNumberString(CD3DDevice* pD3DDevice, CD3DTexture& D3DTexture, LONG lNumber, int nXPos, int nYPos);
    void DrawNumberString(CD3DDevice* pD3DDevice, CD3DSprite& D3DSprite, LONG lNumber, int nXPos, int nYPos);
    // Text in crText with a one-pixel crFrame outline, in the view's font (ARGB colours).
    void DrawTextString(CD3DDevice* pD3DDevice, LPCWSTR pszString, CRect rcRect, UINT uFormat, COLORREF crText,
                        COLORREF crFrame);
    void DrawTextString(CD3DDevice* pD3DDevice, LPCWSTR pszString, int nXPos, int nYPos, UINT uFormat,
                        COLORREF crText, COLORREF crFrame);
    void DrawTextString(CD3DDevice* pD3DDevice, LPCWSTR pszString, CRect rcRect, UINT uFormat, COLORREF crText);
    void DrawTextString(CD3DDevice* pD3DDevice, LPCWSTR pszString, int nXPos, int nYPos, UINT uFormat,
                        COLORREF crText);
    // 0 tiles the whole client area, 1 centres, 2 stretches over it.
    void DrawViewImage(CD3DDevice* pD3DDevice, CD3DTexture& D3DTexture, BYTE cbDrawMode);
    void DrawViewImage(CD3DDevice* pD3DDevice, CD3DSprite& D3DSprite, BYTE cbDrawMode);
    // The match panels, the rank tip and the banner, over the game.
    void DrawMatchInfo(CD3DDevice* pD3DDevice);

    // The banner text cut into the lines DrawMatchInfo draws (at most three).
    static int CutBannerLines(const CString& strText, CString (&strLines)[kBannerLines]);

    // For tests and the frame.
    bool IsD3DReady() const { return m_bInitD3D != FALSE; }
    const CRect& GetDirtyRect() const { return m_rcDirty; }
    DWORD GetFramesPerSecond() const { return m_dwFramesPerSecond; }
    DWORD GetFrameCount() const { return m_dwFrameCount; }
    bool HasRenderThread() const { return m_hRenderThread != nullptr; }
    CD3DDevice& GetD3DDevice() { return m_D3DDevice; }
    CVirtualEngine& GetVirtualEngine() { return m_VirtualEngine; }

protected:
    void OnSize(UINT nType, int cx, int cy) override;
    void OnPaint() override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void OnDestroy() override;
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    LRESULT OnMessageD3DRender(WPARAM wParam, LPARAM lParam);
    // One frame, when the device is ready.
    void RenderFrame();
    // Asks the render thread to end and waits for it, serving its last render message.
    void StopRenderThread();
    void DrawWaitDistribute(CD3DDevice* pD3DDevice, int cx, int cy);
    void DrawMatchWaitTip(CD3DDevice* pD3DDevice, int cx, int cy);
    void DrawRankTip(CD3DDevice* pD3DDevice, int cx);
    void DrawTableMessage(CD3DDevice* pD3DDevice);

    BYTE m_bInitD3D;
    HANDLE m_hRenderThread;
    CRect m_rcDirty;
    DWORD m_dwLastTick;
    DWORD m_dwFramesPerSecond;
    DWORD m_dwFrameCount;

    CD3DTexture m_TextureUserReady;
    CD3DTexture m_TextureMemberFlag;
    CD3DTexture m_TextureClockItem;
    CD3DTexture m_TextureClockBack;

    CD3DFont m_D3DFont;
    CD3DDirect m_D3DDirect;
    CD3DDevice m_D3DDevice;
    CVirtualEngine m_VirtualEngine;
    CD3DFont m_BannerFont;

private:
    static DWORD WINAPI D3DRenderThread(LPVOID pParam);
    HANDLE m_hStopRender; // set to end the render thread
};
