// A minimal data object holding one bitmap, which it turns into a static OLE picture for
// insertion into a skinned rich edit.
#pragma once

#include <windows.h>
#include <ole2.h>
#include <richole.h>

#include "ui/skin/VeneerApi.h"

class VENEER_API CDataObject : public IDataObject
{
public:
    CDataObject();
    // Copies hold the same medium, format and interfaces (each interface referenced once more).
    CDataObject(const CDataObject& other);
    CDataObject& operator=(const CDataObject& other);

    // IUnknown. The count starts at 0; a Release that brings it back to 0 deletes the
    // object, so a member or local must be referenced before COM sees it.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IDataObject. GetData hands out a copy of the bitmap whatever format was asked for
    // (E_HANDLE without one); SetData takes the medium as it is. The rest is not implemented.
    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* pformatetcIn, STGMEDIUM* pmedium) override;
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC* pformatetc, STGMEDIUM* pmedium) override;
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* pformatetc) override;
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC* pformatectIn, FORMATETC* pformatetcOut) override;
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC* pformatetc, STGMEDIUM* pmedium, BOOL fRelease) override;
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD dwDirection, IEnumFORMATETC** ppenumFormatEtc) override;
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC* pformatetc, DWORD advf, IAdviseSink* pAdvSink,
                                      DWORD* pdwConnection) override;
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD dwConnection) override;
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA** ppenumAdvise) override;

    // Releases the storage and the OLE object; the bitmap is not owned.
    virtual ~CDataObject();

    // Makes the static OLE picture of the bitmap (one per object); false for a null bitmap,
    // a second picture or any OLE failure (then nothing is kept).
    bool SetImage(HBITMAP hBitmap);
    HBITMAP GetBitmap() const { return m_StgMedium.hBitmap; }
    // A bitmap resource (as a DIB section) or an image file the framework reads. The loaded
    // bitmap belongs to the caller's process for the object's life: it is never deleted.
    bool LoadImageW(HINSTANCE hInstance, LPCWSTR pszResource);
    bool LoadImageW(LPCWSTR pszFileName);

    // Fills the record for IRichEditOle::InsertObject at the selection; false without a
    // bitmap, a storage or an OLE object.
    bool IntercalateReObject(REOBJECT& ReObject, IOleClientSite* pIOleClientSite);

    IOleObject* GetOleObject() const { return m_pIOleObject; }
    ULONG GetRefCount() const { return m_ulRefCount; }

protected:
    void ReleaseInterfaces();

    ULONG m_ulRefCount;
    STGMEDIUM m_StgMedium;
    FORMATETC m_FormatEtc;
    IStorage* m_pIStorage;
    IOleObject* m_pIOleObject;
};
