#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <map>
#include <string>
#include <vector>

#include "tests/fake-glint/FakeGlint.h"
#include "ui/images/Glint.h"

namespace {

std::vector<tagFakeGlintCall> g_Calls;
std::map<std::wstring, SIZE> g_Images;
bool g_bDrawResult = true;
int g_nNextImage = 1;
int g_nNextFont = 101;
bool g_bNullFactory = false;

void CopyText(WCHAR* pDest, size_t nCount, LPCWSTR pszSource)
{
    if (pszSource == nullptr)
    {
        pDest[0] = L'\0';
        return;
    }
    wcsncpy(pDest, pszSource, nCount - 1);
    pDest[nCount - 1] = L'\0';
}

tagFakeGlintCall& Record(int nSlot, CWnd* pWnd)
{
    tagFakeGlintCall call = {};
    call.nSlot = nSlot;
    call.pWnd = pWnd;
    g_Calls.push_back(call);
    return g_Calls.back();
}

void Args(tagFakeGlintCall& call, std::initializer_list<int> args)
{
    for (int n : args)
        call.nArgs[call.nArgCount++] = n;
}

void SetName(tagFakeGlintCall& call, LPCWSTR pszName)
{
    if (IS_INTRESOURCE(pszName))
        call.uID = LOWORD(reinterpret_cast<ULONG_PTR>(pszName));
    else
        CopyText(call.szName, 64, pszName);
}

uint32_t Crc32(const BYTE* p, size_t n)
{
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i)
    {
        c ^= p[i];
        for (int k = 0; k < 8; ++k)
            c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

// Width and height from a PNG header with a good checksum; 0 x 0 for anything else (the
// fake decodes no further).
SIZE PngSize(const BYTE* p, size_t n)
{
    static const BYTE kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (p == nullptr || n < 33 || std::memcmp(p, kSignature, 8) != 0 || std::memcmp(p + 12, "IHDR", 4) != 0)
        return SIZE{0, 0};
    auto be = [p](size_t o) { return static_cast<uint32_t>((p[o] << 24) | (p[o + 1] << 16) | (p[o + 2] << 8) | p[o + 3]); };
    if (be(29) != Crc32(p + 12, 17))
        return SIZE{0, 0};
    return SIZE{static_cast<LONG>(be(16)), static_cast<LONG>(be(20))};
}

SIZE BitmapSize(HINSTANCE hModule, LPCWSTR pszName)
{
    HBITMAP hBitmap = static_cast<HBITMAP>(::LoadImageW(hModule, pszName, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (hBitmap == nullptr)
        return SIZE{0, 0};
    BITMAP bm = {};
    ::GetObjectW(hBitmap, sizeof(bm), &bm);
    ::DeleteObject(hBitmap);
    return SIZE{bm.bmWidth, bm.bmHeight};
}

void Register(WCHAR* pszKey, SIZE size, tagFakeGlintCall& call)
{
    WCHAR szKey[32];
    swprintf(szKey, 32, L"fake:%d", g_nNextImage++);
    if (pszKey != nullptr)
        wcscpy(pszKey, szKey);
    CopyText(call.szKey, 64, szKey);
    g_Images[szKey] = size;
}

SIZE Lookup(LPCWSTR pszKey)
{
    auto it = g_Images.find(pszKey != nullptr ? pszKey : L"");
    return it != g_Images.end() ? it->second : SIZE{0, 0};
}

class CFakeEngine final : public ID2DInterface
{
public:
    bool LoadBitmapName(CWnd* pWnd, HINSTANCE hModule, LPCWSTR pszName, WCHAR* pszKey) override
    {
        tagFakeGlintCall& call = Record(SLOT_LOAD_BITMAP_NAME, pWnd);
        call.hModule = hModule;
        SetName(call, pszName);
        Register(pszKey, BitmapSize(hModule, pszName), call);
        return true;
    }
    bool LoadBitmapID(CWnd* pWnd, HINSTANCE hModule, UINT uID, WCHAR* pszKey) override
    {
        tagFakeGlintCall& call = Record(SLOT_LOAD_BITMAP_ID, pWnd);
        call.hModule = hModule;
        call.uID = uID;
        Register(pszKey, BitmapSize(hModule, MAKEINTRESOURCEW(uID)), call);
        return true;
    }
    bool LoadResourceImage(CWnd* pWnd, HINSTANCE hModule, LPCWSTR pszName, LPCWSTR pszType,
                           WCHAR* pszKey) override
    {
        tagFakeGlintCall& call = Record(SLOT_LOAD_RESOURCE_IMAGE, pWnd);
        call.hModule = hModule;
        SetName(call, pszName);
        CopyText(call.szType, 16, pszType);
        SIZE size = {0, 0};
        if (HRSRC hFound = ::FindResourceW(hModule, pszName, pszType))
        {
            HGLOBAL hData = ::LoadResource(hModule, hFound);
            size = PngSize(static_cast<const BYTE*>(hData ? ::LockResource(hData) : nullptr),
                           ::SizeofResource(hModule, hFound));
        }
        Register(pszKey, size, call);
        return true;
    }
    bool LoadFileImage(CWnd* pWnd, LPCWSTR pszPath, WCHAR* pszKey) override
    {
        tagFakeGlintCall& call = Record(SLOT_LOAD_FILE_IMAGE, pWnd);
        LPCWSTR pszLast = pszPath != nullptr ? wcsrchr(pszPath, L'\\') : nullptr;
        CopyText(call.szName, 64, pszLast != nullptr ? pszLast + 1 : pszPath);
        SIZE size = {0, 0};
        if (pszPath != nullptr)
        {
            if (FILE* pFile = _wfopen(pszPath, L"rb"))
            {
                BYTE head[33] = {};
                const size_t n = fread(head, 1, sizeof(head), pFile);
                fclose(pFile);
                size = PngSize(head, n);
            }
        }
        Register(pszKey, size, call);
        return true;
    }
    bool BeginDraw(CWnd* pWnd) override
    {
        Record(SLOT_BEGIN_DRAW, pWnd);
        return true;
    }
    bool EndDraw(CWnd* pWnd) override
    {
        Record(SLOT_END_DRAW, pWnd);
        return true;
    }
    void Release() override
    {
        Record(SLOT_RELEASE, nullptr);
        // Kept in the environment: the log goes when Pictor frees the library.
        WCHAR szCount[16] = {};
        ::GetEnvironmentVariableW(L"KIV_FAKE_GLINT_RELEASES", szCount, 16);
        swprintf(szCount, 16, L"%d", _wtoi(szCount) + 1);
        ::SetEnvironmentVariableW(L"KIV_FAKE_GLINT_RELEASES", szCount);
    }
    void FreeImage(CWnd* pWnd, LPCWSTR pszKey) override
    {
        tagFakeGlintCall& call = Record(SLOT_FREE_IMAGE, pWnd);
        CopyText(call.szKey, 64, pszKey);
        g_Images.erase(pszKey != nullptr ? pszKey : L"");
    }
    int GetImageWidth(CWnd* pWnd, LPCWSTR pszKey) override
    {
        CopyText(Record(SLOT_GET_IMAGE_WIDTH, pWnd).szKey, 64, pszKey);
        return Lookup(pszKey).cx;
    }
    int GetImageHeight(CWnd* pWnd, LPCWSTR pszKey) override
    {
        CopyText(Record(SLOT_GET_IMAGE_HEIGHT, pWnd).szKey, 64, pszKey);
        return Lookup(pszKey).cy;
    }
    bool DrawTransImage(CWnd* pWnd, LPCWSTR pszKey, int x, int y, int cx, int cy, int xSrc, int ySrc,
                        int cxSrc, int cySrc, COLORREF crKey, BYTE cbAlpha) override
    {
        tagFakeGlintCall& call = Record(SLOT_DRAW_TRANS_IMAGE, pWnd);
        CopyText(call.szKey, 64, pszKey);
        Args(call, {x, y, cx, cy, xSrc, ySrc, cxSrc, cySrc});
        call.crColor = crKey;
        call.cbAlpha = cbAlpha;
        return g_bDrawResult;
    }
    bool DrawStretchImage(CWnd* pWnd, LPCWSTR pszKey, int x, int y, int cx, int cy, int xSrc,
                          int ySrc, int cxSrc, int cySrc, BYTE cbAlpha) override
    {
        tagFakeGlintCall& call = Record(SLOT_DRAW_STRETCH_IMAGE, pWnd);
        CopyText(call.szKey, 64, pszKey);
        Args(call, {x, y, cx, cy, xSrc, ySrc, cxSrc, cySrc});
        call.cbAlpha = cbAlpha;
        return g_bDrawResult;
    }
    bool DrawPartImage(CWnd* pWnd, LPCWSTR pszKey, int x, int y, int cx, int cy, int xSrc, int ySrc,
                       BYTE cbAlpha) override
    {
        tagFakeGlintCall& call = Record(SLOT_DRAW_PART_IMAGE, pWnd);
        CopyText(call.szKey, 64, pszKey);
        Args(call, {x, y, cx, cy, xSrc, ySrc});
        call.cbAlpha = cbAlpha;
        return g_bDrawResult;
    }
    bool DrawWholeImage(CWnd* pWnd, LPCWSTR pszKey, int x, int y, BYTE cbAlpha) override
    {
        tagFakeGlintCall& call = Record(SLOT_DRAW_WHOLE_IMAGE, pWnd);
        CopyText(call.szKey, 64, pszKey);
        Args(call, {x, y});
        call.cbAlpha = cbAlpha;
        return g_bDrawResult;
    }
    int CreateEngineFont(LPCWSTR pszFace, int nHeight, int nWeight) override
    {
        tagFakeGlintCall& call = Record(SLOT_CREATE_ENGINE_FONT, nullptr);
        CopyText(call.szName, 64, pszFace);
        Args(call, {nHeight, nWeight});
        call.nFont = g_nNextFont++;
        return call.nFont;
    }
    void Reserved16() override {}
    void Reserved17() override {}
    void DrawTextPoint(CWnd* pWnd, int nFont, LPCWSTR pszText, int x, int y, COLORREF crText,
                       UINT uFormat) override
    {
        tagFakeGlintCall& call = Record(SLOT_DRAW_TEXT_POINT, pWnd);
        call.nFont = nFont;
        CopyText(call.szText, 260, pszText);
        Args(call, {x, y});
        call.crColor = crText;
        call.uFormat = uFormat;
    }
    void DrawTextRect(CWnd* pWnd, int nFont, LPCWSTR pszText, const RECT* pRect, COLORREF crText,
                      UINT uFormat) override
    {
        tagFakeGlintCall& call = Record(SLOT_DRAW_TEXT_RECT, pWnd);
        call.nFont = nFont;
        CopyText(call.szText, 260, pszText);
        if (pRect != nullptr)
            call.rcText = *pRect;
        call.crColor = crText;
        call.uFormat = uFormat;
    }
    void DeleteEngineFont(int nFont) override { Record(SLOT_DELETE_ENGINE_FONT, nullptr).nFont = nFont; }
    bool DrawPixels(CWnd* pWnd, int x, int y, int cx, int cy, const DWORD* pPixels, int nWidth,
                    int nHeight, BYTE cbAlpha) override
    {
        tagFakeGlintCall& call = Record(SLOT_DRAW_PIXELS, pWnd);
        Args(call, {x, y, cx, cy, nWidth, nHeight});
        call.pPixels = pPixels;
        call.cbAlpha = cbAlpha;
        return g_bDrawResult;
    }
};

CFakeEngine g_Engine;

} // namespace

extern "C" __declspec(dllexport) ID2DInterface* CreateGlint()
{
    return g_bNullFactory ? nullptr : &g_Engine;
}

FAKE_GLINT_API int FakeGlintCallCount()
{
    return static_cast<int>(g_Calls.size());
}

FAKE_GLINT_API const tagFakeGlintCall* FakeGlintGetCall(int nIndex)
{
    if (nIndex < 0 || nIndex >= static_cast<int>(g_Calls.size()))
        return nullptr;
    return &g_Calls[static_cast<size_t>(nIndex)];
}

FAKE_GLINT_API void FakeGlintReset()
{
    g_Calls.clear();
    g_bDrawResult = true;
}

FAKE_GLINT_API void FakeGlintSetDrawResult(bool bResult)
{
    g_bDrawResult = bResult;
}

FAKE_GLINT_API int FakeGlintLiveImages()
{
    return static_cast<int>(g_Images.size());
}

BOOL WINAPI DllMain(HINSTANCE, DWORD dwReason, LPVOID)
{
    if (dwReason == DLL_PROCESS_ATTACH)
    {
        WCHAR szMode[16] = {};
        const DWORD n = ::GetEnvironmentVariableW(L"KIV_FAKE_GLINT", szMode, 16);
        if (n == 0 || n >= 16)
            return FALSE;   // not asked for: behave like a folder without the engine
        if (wcscmp(szMode, L"null") == 0)
            g_bNullFactory = true;
        else if (wcscmp(szMode, L"1") != 0)
            return FALSE;
    }
    return TRUE;
}
