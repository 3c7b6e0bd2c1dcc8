// The fake Glint engine: what it records and how a test reaches it.
//
// Loading: the fake's DllMain refuses to load (LoadLibrary fails, as if the file were
// missing) unless the environment variable KIV_FAKE_GLINT is set in the process before
// Pictor first asks for the engine:
//   "1"    - CreateGlint returns the recording engine;
//   "null" - the library loads but CreateGlint returns null.
// Pictor loads it by full path from the program's folder (CGlint::GetEnginePath); the
// tests run in the output folder, where this fake is built.
//
// Behaviour: loads fill the key with "fake:<n>" and remember the picture's size (bitmap
// resources through LoadImage, PNG resources and files from their header; 0 x 0 when that
// fails), so GetImageWidth/GetImageHeight answer like an engine that decoded it. Draws
// answer FakeGlintSetDrawResult's value (true at start). Fonts are numbered from 101.
#pragma once

#include <windows.h>

class CWnd;

#if defined(FAKE_GLINT_BUILD)
#define FAKE_GLINT_API extern "C" __declspec(dllexport)
#else
#define FAKE_GLINT_API extern "C" __declspec(dllimport)
#endif

// Release also counts itself in the environment variable KIV_FAKE_GLINT_RELEASES, which
// outlives the module.

// Slot numbers of ID2DInterface, as in its table.
enum FakeGlintSlot
{
    SLOT_LOAD_BITMAP_NAME = 1,
    SLOT_LOAD_BITMAP_ID = 2,
    SLOT_LOAD_RESOURCE_IMAGE = 3,
    SLOT_LOAD_FILE_IMAGE = 4,
    SLOT_BEGIN_DRAW = 5,
    SLOT_END_DRAW = 6,
    SLOT_RELEASE = 7,
    SLOT_FREE_IMAGE = 8,
    SLOT_GET_IMAGE_WIDTH = 9,
    SLOT_GET_IMAGE_HEIGHT = 10,
    SLOT_DRAW_TRANS_IMAGE = 11,
    SLOT_DRAW_STRETCH_IMAGE = 12,
    SLOT_DRAW_PART_IMAGE = 13,
    SLOT_DRAW_WHOLE_IMAGE = 14,
    SLOT_CREATE_ENGINE_FONT = 15,
    SLOT_DRAW_TEXT_POINT = 18,
    SLOT_DRAW_TEXT_RECT = 19,
    SLOT_DELETE_ENGINE_FONT = 20,
    SLOT_DRAW_PIXELS = 21,
};

// One call. Unused fields stay zero. nArgs holds the integer arguments in order:
// draws x, y, cx, cy, xSrc, ySrc[, cxSrc, cySrc]; fonts height, weight; text x, y;
// DrawPixels x, y, cx, cy, width, height.
struct tagFakeGlintCall
{
    int nSlot;
    CWnd* pWnd;
    HINSTANCE hModule;
    UINT uID;              // numeric resource id (LoadBitmapID, or a name given as an id)
    WCHAR szName[64];      // resource name, file path's last part, or font face
    WCHAR szType[16];
    WCHAR szKey[64];
    WCHAR szText[260];
    int nArgs[8];
    int nArgCount;
    COLORREF crColor;      // key colour or text colour
    BYTE cbAlpha;
    UINT uFormat;
    RECT rcText;
    int nFont;
    const DWORD* pPixels;
};

FAKE_GLINT_API int FakeGlintCallCount();
FAKE_GLINT_API const tagFakeGlintCall* FakeGlintGetCall(int nIndex);
FAKE_GLINT_API void FakeGlintReset();
FAKE_GLINT_API void FakeGlintSetDrawResult(bool bResult);
FAKE_GLINT_API int FakeGlintLiveImages();

// Test side: the fake's exports, found in the loaded module (the tests do not link it).
struct FakeGlintApi
{
    int (*CallCount)() = nullptr;
    const tagFakeGlintCall* (*GetCall)(int) = nullptr;
    void (*Reset)() = nullptr;
    void (*SetDrawResult)(bool) = nullptr;
    int (*LiveImages)() = nullptr;

    bool Bind()
    {
        HMODULE hFake = ::GetModuleHandleW(L"Glint.dll");
        if (hFake == nullptr)
            return false;
        CallCount = reinterpret_cast<int (*)()>(reinterpret_cast<void*>(::GetProcAddress(hFake, "FakeGlintCallCount")));
        GetCall = reinterpret_cast<const tagFakeGlintCall* (*)(int)>(
            reinterpret_cast<void*>(::GetProcAddress(hFake, "FakeGlintGetCall")));
        Reset = reinterpret_cast<void (*)()>(reinterpret_cast<void*>(::GetProcAddress(hFake, "FakeGlintReset")));
        SetDrawResult = reinterpret_cast<void (*)(bool)>(
            reinterpret_cast<void*>(::GetProcAddress(hFake, "FakeGlintSetDrawResult")));
        LiveImages = reinterpret_cast<int (*)()>(reinterpret_cast<void*>(::GetProcAddress(hFake, "FakeGlintLiveImages")));
        return CallCount && GetCall && Reset && SetDrawResult && LiveImages;
    }
};
