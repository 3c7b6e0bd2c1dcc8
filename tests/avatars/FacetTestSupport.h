// What Facet's tests share: a visible window that paints what a test asks and is read back
// from the screen, Facet's own pictures to compare with, and a cache folder kept apart
// per test program (ids made from the process id, removed at the end).
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/framework/Image.h"
#include "platform/framework/Wnd.h"
#include "tests/support/Capture.h"
#include "tests/support/ModalSteps.h"
#include "tests/support/SkinManagers.h"
#include "tests/support/WindowTest.h"

namespace FacetTest {

// The skin managers with the neutral scheme, made once for the program.
inline KivTest::CSkinManagers& Skin()
{
    static KivTest::CSkinManagers s_Skin;
    s_Skin.ApplyNeutralScheme();
    return s_Skin;
}

// White ground, then the test's drawing, on every paint.
class CPaintHost : public KivTest::CHostWnd
{
public:
    std::function<void(CDC*)> m_Draw;

protected:
    void OnPaint() override;
};

// A PNG resource of Facet.dll, as its premultiplied pixels.
bool LoadFacetPicture(LPCWSTR pszResource, CImage& image);

// How a box of the screen matches a box of a picture stretched into it: only pixels whose
// source lies inside a uniform, opaque patch are compared (edges may blend either way).
struct tagMatch
{
    int nCompared = 0;
    int nMismatched = 0;
};
tagMatch CompareStretched(const KivTest::CCapture& shot, int x, int y, int cx, int cy, const CImage& source, int xSrc,
                          int ySrc, int cxSrc, int cySrc, int nTolerance = 24);
// What a good match is: most of the box compared, next to nothing off.
::testing::AssertionResult IsGoodMatch(const tagMatch& match, int cx, int cy);

// A number of this test program that no other one running beside it has.
DWORD ProcessToken();
// A user id no other test program uses at the same time.
DWORD UniqueUserID(DWORD dwIndex);
// Removes the cache files of the ids this program used (both kinds, for custom ids 0..15).
void RemoveCachedFaces(DWORD dwFirstIndex, DWORD dwCount);
std::wstring CacheFolder();
bool FileExists(const std::wstring& path);
DWORD FileSize(const std::wstring& path);
bool WriteBytes(const std::wstring& path, const void* pData, DWORD dwSize);

} // namespace FacetTest

namespace FacetTest {
// While a modal face selection dialog runs on this thread: once it shows, the pointer goes
// over the face's cell of its grid and presses there, as a user picks it; with kNoFace the
// dialog's window is closed instead. Stops by itself after it acted.
void PickFaceWhenShown(WORD wFace);
} // namespace FacetTest

namespace FacetTest {
// Steps inside a modal loop, and the thread's windows by caption: the tests' shared ones.
using KivTest::FindThreadWindow;
using KivTest::RunSteps;
using KivTest::StepsLeft;
// A bitmap of one colour on the clipboard (over what it held).
bool PutBitmapOnClipboard(int cx, int cy, COLORREF colour);
} // namespace FacetTest
