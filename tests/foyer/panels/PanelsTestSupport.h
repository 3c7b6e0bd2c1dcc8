// Shared pieces of the panel tests: the singletons the lobby's application makes, windows
// that record what reaches them, printing a window into an image, and modal helpers.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "platform-data/groundwork/GlobalUserInfo.h"
#include "tests/support/WindowTest.h"
#include "ui/images/BitImage.h"

namespace PanelsTest {

// The registry key of these tests (in place of the product's), set before anything opens one.
constexpr LPCWSTR kApplicationKey = L"KivFoyerPanelsTests";

// Keys reach PreTranslateMessage first, as in the lobby's message loop.
inline void Pump(DWORD dwMilliseconds)
{
    KivTest::Pump(dwMilliseconds, KivTest::PumpMode::PreTranslate);
}
template <class Condition>
bool PumpUntil(Condition condition, DWORD dwTimeout = 3000)
{
    return KivTest::PumpUntil(condition, dwTimeout, KivTest::PumpMode::PreTranslate);
}

// A window that keeps every lobby event and command that reaches it.
struct tagRecord
{
    HWND hWnd;
    UINT uMessage;
    WPARAM wParam;
    LPARAM lParam;
};

class CRecorderWnd : public CWnd
{
public:
    // A top-level popup when pParent is null, a child otherwise.
    bool CreateRecorder(CWnd* pParent, const RECT& rc, DWORD dwStyle = WS_VISIBLE);

    std::vector<tagRecord>* m_pLog = nullptr;   // shared by several recorders; else own
    std::vector<tagRecord> m_OwnLog;
    std::function<void(const tagRecord&)> m_OnRecord;

    std::vector<tagRecord>& Log() { return m_pLog ? *m_pLog : m_OwnLog; }

protected:
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

// A top-level host for child windows, shown at (x, y): a tool window that is not made the
// foreground one, so the tests decide which window is active.
class CHostWnd : public CWnd
{
public:
    bool CreateHost(int x, int y, int cx, int cy);
};

// What the window draws (WM_PRINTCLIENT) into a 32-bit image of its client size.
bool PrintClient(CWnd& wnd, CImage& image);
using KivTest::Mismatches;
using KivTest::Near;
using KivTest::PixelAt;
// The test program's bitmap resource.
bool LoadBitmap(CBitImage& image, UINT uID);
// PNG resource of the test program, decoded into a 32-bit image.
bool LoadPng(CImage& image, LPCWSTR pszName);

// A user as the logon leaves one in CGlobalUserInfo.
void LogOnFakeUser();
void LogOff();

// Runs fn from a timer while a modal loop of this thread runs (every nElapse ms until it
// answers true). Stopped by the destructor.
class CModalDriver
{
public:
    CModalDriver(std::function<bool()> fn, UINT nElapse = 50);
    ~CModalDriver();
    CModalDriver(const CModalDriver&) = delete;
    CModalDriver& operator=(const CModalDriver&) = delete;

private:
    static void CALLBACK TimerProc(HWND, UINT, UINT_PTR, DWORD);
    UINT_PTR m_uTimer;
};

// The visible dialog windows of this thread (class #32770) but the given one.
std::vector<HWND> ThreadDialogs(HWND hExcept = nullptr);

void SaveScreenshot(HWND hWnd, const std::wstring& name);

} // namespace PanelsTest

// Window tests: no window may be left behind.
using PanelsWindowTest = KivTest::WindowTest;
