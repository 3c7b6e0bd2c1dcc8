// The animated picture a rich edit hosts for an image file. Its frames come from Pictor's
// GIF reader and advance on a timer of the UI thread; each step asks the host window to
// repaint the place where the picture was last drawn, so only the picture is redrawn.
#pragma once

#include <windows.h>
#include <ole2.h>

#include "ui/images/GifImage.h"
#include "ui/skin/VeneerApi.h"

// {16A3D730-8A86-4CBC-9FF8-312704430F3F}
extern const CLSID CLSID_KivAnimatedPicture;

class VENEER_API CAnimatedPicture final : public IOleObject, public IViewObject2
{
public:
    // A new object holding one reference, or null when the file is not a picture with at
    // least one frame.
    static CAnimatedPicture* Create(LPCWSTR pszImagePath);

    // The window whose content shows the picture; the frames start to move with it, and
    // stop with null (or on Close).
    void SetHostWindow(HWND hHost);
    // The picture's natural size in HIMETRIC units, as a container's REOBJECT wants it.
    SIZEL GetHimetricExtent() const;
    int GetFrameCount() const { return m_Image.GetFrameCount(); }
    int GetFrameIndex() const { return m_nFrame; }
    bool IsMoving() const { return m_uTimer != 0; }
    // Objects alive in this process (for checks that a container let go of its pictures).
    static int GetLiveCount();

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IOleObject
    HRESULT STDMETHODCALLTYPE SetClientSite(IOleClientSite* pClientSite) override;
    HRESULT STDMETHODCALLTYPE GetClientSite(IOleClientSite** ppClientSite) override;
    HRESULT STDMETHODCALLTYPE SetHostNames(LPCOLESTR, LPCOLESTR) override;
    HRESULT STDMETHODCALLTYPE Close(DWORD dwSaveOption) override;
    HRESULT STDMETHODCALLTYPE SetMoniker(DWORD, IMoniker*) override;
    HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker**) override;
    HRESULT STDMETHODCALLTYPE InitFromData(IDataObject*, BOOL, DWORD) override;
    HRESULT STDMETHODCALLTYPE GetClipboardData(DWORD, IDataObject**) override;
    HRESULT STDMETHODCALLTYPE DoVerb(LONG, LPMSG, IOleClientSite*, LONG, HWND, LPCRECT) override;
    HRESULT STDMETHODCALLTYPE EnumVerbs(IEnumOLEVERB**) override;
    HRESULT STDMETHODCALLTYPE Update() override;
    HRESULT STDMETHODCALLTYPE IsUpToDate() override;
    HRESULT STDMETHODCALLTYPE GetUserClassID(CLSID* pClsid) override;
    HRESULT STDMETHODCALLTYPE GetUserType(DWORD, LPOLESTR*) override;
    HRESULT STDMETHODCALLTYPE SetExtent(DWORD, SIZEL*) override;
    HRESULT STDMETHODCALLTYPE GetExtent(DWORD dwDrawAspect, SIZEL* pSizel) override;
    HRESULT STDMETHODCALLTYPE Advise(IAdviseSink*, DWORD*) override;
    HRESULT STDMETHODCALLTYPE Unadvise(DWORD) override;
    HRESULT STDMETHODCALLTYPE EnumAdvise(IEnumSTATDATA**) override;
    HRESULT STDMETHODCALLTYPE GetMiscStatus(DWORD, DWORD* pdwStatus) override;
    HRESULT STDMETHODCALLTYPE SetColorScheme(LOGPALETTE*) override;

    // IViewObject2
    HRESULT STDMETHODCALLTYPE Draw(DWORD dwDrawAspect, LONG lindex, void* pvAspect, DVTARGETDEVICE* ptd,
                                   HDC hdcTargetDev, HDC hdcDraw, LPCRECTL lprcBounds, LPCRECTL lprcWBounds,
                                   BOOL(STDMETHODCALLTYPE* pfnContinue)(ULONG_PTR dwContinue),
                                   ULONG_PTR dwContinue) override;
    HRESULT STDMETHODCALLTYPE GetColorSet(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, LOGPALETTE**) override;
    HRESULT STDMETHODCALLTYPE Freeze(DWORD, LONG, void*, DWORD*) override;
    HRESULT STDMETHODCALLTYPE Unfreeze(DWORD) override;
    HRESULT STDMETHODCALLTYPE SetAdvise(DWORD, DWORD, IAdviseSink*) override;
    HRESULT STDMETHODCALLTYPE GetAdvise(DWORD*, DWORD*, IAdviseSink**) override;
    HRESULT STDMETHODCALLTYPE GetExtent(DWORD dwDrawAspect, LONG lindex, DVTARGETDEVICE* ptd,
                                        LPSIZEL lpsizel) override;

    CAnimatedPicture(const CAnimatedPicture&) = delete;
    CAnimatedPicture& operator=(const CAnimatedPicture&) = delete;

private:
    CAnimatedPicture();
    ~CAnimatedPicture();

    static void CALLBACK OnTimer(HWND hWnd, UINT uMsg, UINT_PTR uTimer, DWORD dwTime);
    void Schedule();
    void StopMoving();
    void Step();

    ULONG m_ulRefCount;
    CGIFImage m_Image;
    int m_nFrame;
    UINT_PTR m_uTimer;
    HWND m_hHost;
    IOleClientSite* m_pClientSite;
    RECT m_rcDrawn;
    bool m_bDrawn;
};
