// The data object: COM reference rules, the bitmap it hands out, one picture per object,
// and the record it fills for the rich edit.
#include <windows.h>
#include <ole2.h>
#include <richole.h>

#include <memory>

#include "ControlsTestSupport.h"
#include "ui/skin/DataObject.h"

namespace {

// Reports its own destruction through the caller's flag, which must therefore outlive the object.
class CProbeDataObject : public CDataObject
{
public:
    explicit CProbeDataObject(bool* pDestroyed) : m_pDestroyed(pDestroyed) {}
    ~CProbeDataObject() override { *m_pDestroyed = true; }

private:
    bool* m_pDestroyed;
};

// Holds a bitmap for the length of a test and frees it at the end, so the object under test must
// leave that handle alone.
class CBitmapOwner
{
public:
    HBITMAP m_hBitmap;
    CBitmapOwner(int cx, int cy)
    {
        HDC hDC = ::GetDC(nullptr);
        // The screen's DC gives a colour bitmap; a fresh memory DC would give a monochrome one.
        m_hBitmap = ::CreateCompatibleBitmap(hDC, cx, cy);
        ::ReleaseDC(nullptr, hDC);
    }
    ~CBitmapOwner() { ::DeleteObject(m_hBitmap); }
};

SIZE BitmapSize(HBITMAP hBitmap)
{
    // Zeroed first, so a bad handle shows up as a size of 0 x 0.
    BITMAP bitmap{};
    ::GetObjectW(hBitmap, sizeof(bitmap), &bitmap);
    return {bitmap.bmWidth, bitmap.bmHeight};
}

TEST(DataObjectTest, AnswersItsTwoInterfacesAndDeletesItselfOnTheLastRelease)
{
    bool bDestroyed = false;
    auto* pObject = new CProbeDataObject(&bDestroyed);
    // A new object starts with no references, so the first AddRef answers 1. The two successful
    // queries below raise the count to 3, and the refused one adds nothing.
    EXPECT_EQ(pObject->AddRef(), 1u);
    IUnknown* pUnknown = nullptr;
    IDataObject* pData = nullptr;
    ASSERT_EQ(pObject->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&pUnknown)), S_OK);
    ASSERT_EQ(pObject->QueryInterface(IID_IDataObject, reinterpret_cast<void**>(&pData)), S_OK);
    EXPECT_EQ(static_cast<void*>(pUnknown), static_cast<void*>(pData));
    // Starts as a non-null value to prove that a refused query clears the caller's pointer.
    void* pOther = reinterpret_cast<void*>(1);
    EXPECT_EQ(pObject->QueryInterface(IID_IOleObject, &pOther), E_NOINTERFACE);
    EXPECT_EQ(pOther, nullptr);
    EXPECT_EQ(pObject->GetRefCount(), 3u);
    pUnknown->Release();
    pData->Release();
    EXPECT_FALSE(bDestroyed);
    EXPECT_EQ(pObject->Release(), 0u);
    EXPECT_TRUE(bDestroyed);
}

TEST(DataObjectTest, UnreferencedLocalSurvivesAnUnbalancedRelease)
{
    bool bDestroyed = false;
    {
        CProbeDataObject local(&bDestroyed);
        // The count is already 0 here. Release must neither wrap below zero nor delete the object,
        // which lives on the stack.
        EXPECT_EQ(local.Release(), 0u);
        EXPECT_FALSE(bDestroyed);
    }
    EXPECT_TRUE(bDestroyed);
}

TEST(DataObjectTest, GetDataHandsOutACopyOfTheBitmapWhateverWasAsked)
{
    CDataObject object;
    // Asks for a DIB in global memory on purpose: the answer below is a GDI bitmap all the same.
    FORMATETC format{CF_DIB, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    // Without a picture there is nothing to copy, and the call fails.
    EXPECT_EQ(object.GetData(&format, &medium), E_HANDLE);

    CBitmapOwner picture(30, 20);
    ASSERT_TRUE(object.SetImage(picture.m_hBitmap));
    ASSERT_EQ(object.GetData(&format, &medium), S_OK);
    EXPECT_EQ(medium.tymed, static_cast<DWORD>(TYMED_GDI));
    // A null pUnkForRelease makes ReleaseStgMedium delete the bitmap itself, which is why the
    // handle must be a copy and not the held one.
    EXPECT_EQ(medium.pUnkForRelease, nullptr);
    ASSERT_NE(medium.hBitmap, nullptr);
    EXPECT_NE(medium.hBitmap, picture.m_hBitmap) << "the caller owns what it got";
    EXPECT_EQ(BitmapSize(medium.hBitmap).cx, 30);
    EXPECT_EQ(BitmapSize(medium.hBitmap).cy, 20);
    ::ReleaseStgMedium(&medium);
    EXPECT_EQ(object.GetBitmap(), picture.m_hBitmap) << "the held bitmap is untouched";
}

TEST(DataObjectTest, MakesOnePicturePerObject)
{
    CDataObject object;
    // A refused null bitmap leaves the object empty, so it can still take its first picture.
    EXPECT_FALSE(object.SetImage(nullptr));
    EXPECT_EQ(object.GetOleObject(), nullptr);
    CBitmapOwner first(10, 10), second(12, 12);
    ASSERT_TRUE(object.SetImage(first.m_hBitmap));
    ASSERT_NE(object.GetOleObject(), nullptr);
    IOleObject* pFirst = object.GetOleObject();
    // The second picture is refused as a whole: both the OLE object and the held bitmap stay those
    // of the first.
    EXPECT_FALSE(object.SetImage(second.m_hBitmap));
    EXPECT_EQ(object.GetOleObject(), pFirst);
    EXPECT_EQ(object.GetBitmap(), first.m_hBitmap);
    EXPECT_EQ(object.GetRefCount(), 0u) << "no reference left behind by the picture's making";
}

TEST(DataObjectTest, FillsTheRecordForInsertionAtTheSelection)
{
    CDataObject object;
    REOBJECT record{};
    // A made-up address that is only compared, never called, so filling the record must not touch
    // the site's methods.
    auto* pSite = reinterpret_cast<IOleClientSite*>(0x1234);
    // With no picture set, there is nothing to insert and the call refuses.
    EXPECT_FALSE(object.IntercalateReObject(record, pSite));

    CBitmapOwner picture(16, 16);
    ASSERT_TRUE(object.SetImage(picture.m_hBitmap));
    ASSERT_TRUE(object.IntercalateReObject(record, pSite));
    // 56 bytes is the size of REOBJECT with 4-byte pointers: 4 + 4 + 16 for size, position and
    // class, 12 for three pointers, 8 for the extent and 12 for the last three fields.
    EXPECT_EQ(record.cbStruct, 56u);
    EXPECT_EQ(record.cp, REO_CP_SELECTION);
    EXPECT_EQ(record.poleobj, object.GetOleObject());
    EXPECT_NE(record.pstg, nullptr);
    EXPECT_EQ(record.polesite, pSite);
    EXPECT_EQ(record.dvaspect, static_cast<DWORD>(DVASPECT_CONTENT));
    EXPECT_EQ(record.dwFlags, 0u);
    // The class in the record has to be the one the picture itself reports.
    CLSID clsid{};
    object.GetOleObject()->GetUserClassID(&clsid);
    EXPECT_TRUE(IsEqualCLSID(record.clsid, clsid));
}

TEST(DataObjectTest, CopiesShareThePictureAndOutliveTheOriginal)
{
    CBitmapOwner picture(16, 16);
    auto pOriginal = std::make_unique<CDataObject>();
    ASSERT_TRUE(pOriginal->SetImage(picture.m_hBitmap));
    CDataObject copy(*pOriginal);
    CDataObject assigned;
    assigned = *pOriginal;
    // A bare pointer without a reference of its own: once the original is gone, only the copies
    // keep the picture alive.
    IOleObject* pOle = pOriginal->GetOleObject();
    pOriginal.reset();

    EXPECT_EQ(copy.GetOleObject(), pOle);
    EXPECT_EQ(assigned.GetOleObject(), pOle);
    REOBJECT record{};
    EXPECT_TRUE(copy.IntercalateReObject(record, nullptr));
    CLSID clsid{};
    EXPECT_EQ(pOle->GetUserClassID(&clsid), S_OK) << "still alive through the copies";
}

TEST(DataObjectTest, LoadsBitmapResourcesAndRefusesWhatIsNotThere)
{
    CDataObject fromResource;
    EXPECT_TRUE(fromResource.LoadImageW(::GetModuleHandleW(L"Veneer.dll"), MAKEINTRESOURCEW(2026)));
    EXPECT_EQ(BitmapSize(fromResource.GetBitmap()).cx, 40);

    CDataObject missing;
    EXPECT_FALSE(missing.LoadImageW(::GetModuleHandleW(L"Veneer.dll"), MAKEINTRESOURCEW(9999)));
    // The one-argument form takes a file path; a missing file must leave the object as empty as a
    // missing resource does.
    EXPECT_FALSE(missing.LoadImageW(L"C:\\no\\such\\picture.png"));
    EXPECT_EQ(missing.GetOleObject(), nullptr);
}

} // namespace
