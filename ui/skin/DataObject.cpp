#include <windows.h>

#include "platform/framework/Image.h"
#include "ui/skin/DataObject.h"

static_assert(sizeof(REOBJECT) == 56, "the rich edit's object record");

CDataObject::CDataObject() : m_ulRefCount(0), m_StgMedium{}, m_FormatEtc{}, m_pIStorage(nullptr), m_pIOleObject(nullptr)
{
}

CDataObject::CDataObject(const CDataObject& other)
    : m_ulRefCount(0), m_StgMedium(other.m_StgMedium), m_FormatEtc(other.m_FormatEtc),
      m_pIStorage(other.m_pIStorage), m_pIOleObject(other.m_pIOleObject)
{
    if (m_pIStorage)
        m_pIStorage->AddRef();
    if (m_pIOleObject)
        m_pIOleObject->AddRef();
}

CDataObject& CDataObject::operator=(const CDataObject& other)
{
    if (this == &other)
        return *this;
    if (other.m_pIStorage)
        other.m_pIStorage->AddRef();
    if (other.m_pIOleObject)
        other.m_pIOleObject->AddRef();
    ReleaseInterfaces();
    m_StgMedium = other.m_StgMedium;
    m_FormatEtc = other.m_FormatEtc;
    m_pIStorage = other.m_pIStorage;
    m_pIOleObject = other.m_pIOleObject;
    return *this;
}

CDataObject::~CDataObject()
{
    ReleaseInterfaces();
}

void CDataObject::ReleaseInterfaces()
{
    if (m_pIOleObject)
        m_pIOleObject->Release();
    if (m_pIStorage)
        m_pIStorage->Release();
    m_pIOleObject = nullptr;
    m_pIStorage = nullptr;
}

HRESULT STDMETHODCALLTYPE CDataObject::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IDataObject)
    {
        *ppvObject = static_cast<IDataObject*>(this);
        AddRef();
        return S_OK;
    }
    *ppvObject = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE CDataObject::AddRef()
{
    return ++m_ulRefCount;
}

ULONG STDMETHODCALLTYPE CDataObject::Release()
{
    // An unbalanced Release on an unreferenced member or local must not delete it.
    if (m_ulRefCount == 0)
        return 0;
    if (--m_ulRefCount == 0)
    {
        delete this;
        return 0;
    }
    return m_ulRefCount;
}

HRESULT STDMETHODCALLTYPE CDataObject::GetData(FORMATETC*, STGMEDIUM* pmedium)
{
    if (!pmedium)
        return E_POINTER;
    if (!m_StgMedium.hBitmap)
        return E_HANDLE;
    HANDLE hCopy = ::OleDuplicateData(m_StgMedium.hBitmap, CF_BITMAP, 0);
    if (!hCopy)
        return E_HANDLE;
    pmedium->tymed = TYMED_GDI;
    pmedium->hBitmap = static_cast<HBITMAP>(hCopy);
    pmedium->pUnkForRelease = nullptr;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CDataObject::GetDataHere(FORMATETC*, STGMEDIUM*)
{
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE CDataObject::QueryGetData(FORMATETC*)
{
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE CDataObject::GetCanonicalFormatEtc(FORMATETC*, FORMATETC*)
{
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE CDataObject::SetData(FORMATETC* pformatetc, STGMEDIUM* pmedium, BOOL)
{
    if (!pformatetc || !pmedium)
        return E_POINTER;
    m_FormatEtc = *pformatetc;
    m_StgMedium = *pmedium;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CDataObject::EnumFormatEtc(DWORD, IEnumFORMATETC**)
{
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE CDataObject::DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*)
{
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE CDataObject::DUnadvise(DWORD)
{
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE CDataObject::EnumDAdvise(IEnumSTATDATA**)
{
    return E_NOTIMPL;
}

bool CDataObject::SetImage(HBITMAP hBitmap)
{
    if (m_pIOleObject || m_pIStorage || !hBitmap)
        return false;

    m_StgMedium = STGMEDIUM{};
    m_StgMedium.tymed = TYMED_GDI;
    m_StgMedium.hBitmap = hBitmap;
    m_StgMedium.pUnkForRelease = nullptr;
    m_FormatEtc.cfFormat = CF_BITMAP;
    m_FormatEtc.ptd = nullptr;
    m_FormatEtc.dwAspect = DVASPECT_CONTENT;
    m_FormatEtc.lindex = -1;
    m_FormatEtc.tymed = TYMED_GDI;

    // OLE may reference this object while it copies the picture; a member or local with
    // no reference of its own must not delete itself when OLE lets go.
    AddRef();
    ILockBytes* pLockBytes = nullptr;
    HRESULT hr = ::CreateILockBytesOnHGlobal(nullptr, TRUE, &pLockBytes);
    if (SUCCEEDED(hr))
        hr = ::StgCreateDocfileOnILockBytes(pLockBytes, STGM_SHARE_EXCLUSIVE | STGM_CREATE | STGM_READWRITE,
                                            0, &m_pIStorage);
    if (pLockBytes)
        pLockBytes->Release();
    if (SUCCEEDED(hr))
        hr = ::OleCreateStaticFromData(this, IID_IOleObject, OLERENDER_FORMAT, &m_FormatEtc, nullptr,
                                       m_pIStorage, reinterpret_cast<void**>(&m_pIOleObject));
    if (SUCCEEDED(hr) && m_pIOleObject)
        hr = ::OleSetContainedObject(m_pIOleObject, TRUE);
    --m_ulRefCount;

    if (FAILED(hr) || !m_pIOleObject)
    {
        ReleaseInterfaces();
        m_StgMedium.hBitmap = nullptr;
        return false;
    }
    return true;
}

bool CDataObject::LoadImageW(HINSTANCE hInstance, LPCWSTR pszResource)
{
    if (!pszResource)
        return false;
    auto hBitmap = static_cast<HBITMAP>(::LoadImageW(hInstance, pszResource, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!hBitmap)
        return false;
    if (!SetImage(hBitmap))
    {
        ::DeleteObject(hBitmap);
        return false;
    }
    return true;
}

bool CDataObject::LoadImageW(LPCWSTR pszFileName)
{
    CImage image;
    if (!pszFileName || FAILED(image.Load(pszFileName)))
        return false;
    HBITMAP hBitmap = image.Detach();
    if (!SetImage(hBitmap))
    {
        ::DeleteObject(hBitmap);
        return false;
    }
    return true;
}

bool CDataObject::IntercalateReObject(REOBJECT& ReObject, IOleClientSite* pIOleClientSite)
{
    if (!m_StgMedium.hBitmap || !m_pIOleObject || !m_pIStorage)
        return false;
    CLSID clsid = CLSID_NULL;
    m_pIOleObject->GetUserClassID(&clsid);
    ReObject = REOBJECT{};
    ReObject.cbStruct = sizeof(REOBJECT);
    ReObject.cp = REO_CP_SELECTION;
    ReObject.clsid = clsid;
    ReObject.poleobj = m_pIOleObject;
    ReObject.pstg = m_pIStorage;
    ReObject.polesite = pIOleClientSite;
    ReObject.dvaspect = DVASPECT_CONTENT;
    ReObject.dwFlags = 0;
    return true;
}
