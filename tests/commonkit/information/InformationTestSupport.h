// Watching a modal message box from inside its own modal loop: a thread timer finds the
// box, records every title it shows and runs the test's steps once the box is ready.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/WindowTest.h"

namespace InformationTest {

// The skin as the programs set it up (render manager, resource manager, a scheme).
void ApplyScheme();

class CBoxWatch
{
public:
    using Action = std::function<void(HWND hBox)>;

    CBoxWatch();
    ~CBoxWatch();
    CBoxWatch(const CBoxWatch&) = delete;
    CBoxWatch& operator=(const CBoxWatch&) = delete;

    // The action runs once the box is ready for a user (see BoxReady) and, when a title is
    // given, shows that title; steps run in the order they were given.
    void WhenReady(Action action);
    void WhenTitled(std::wstring title, Action action);
    // Starts watching; the box must open on this thread before Stop.
    void Start();
    void Stop();

    // Distinct consecutive titles, in order.
    const std::vector<std::wstring>& Titles() const { return m_Titles; }
    HWND Box() const { return m_hBox; }
    bool Seen() const { return m_hBox != nullptr; }
    // Destroyed because it never ended by itself within the watchdog's time.
    bool KilledByWatchdog() const { return m_bKilled; }

private:
    struct Step
    {
        std::wstring title;   // empty: any
        Action action;
        bool bDone;
    };
    static void CALLBACK OnTick(HWND, UINT, UINT_PTR, DWORD);
    void Tick();

    std::vector<Step> m_Steps;
    std::vector<std::wstring> m_Titles;
    HWND m_hBox = nullptr;
    DWORD m_dwSeen = 0;
    UINT_PTR m_uTimer = 0;
    bool m_bKilled = false;
};

// The visible dialog of this thread (the box), or null.
HWND FindBox();
// The box as a user meets it: shown, the active and foreground window with the focus on
// one of its buttons, and painted, itself and every control on it. Asked from any thread.
bool BoxReady(HWND hBox);
std::wstring TitleOf(HWND hWnd);
// Clicks as the user would: the pointer moves onto the button and presses it.
void MouseClick(HWND hButton);
// Posted to the focused window, so the box's modal loop sees them as typed keys.
void PostKey(UINT uVirtualKey);
using KivTest::CaptureWindow;
// The piece nTimes over: long texts for the box.
std::wstring Repeat(const std::wstring& piece, int nTimes);
int CountDark(const KivTest::CCapture& capture, const RECT& rc, int nMaxLevel = 96);

} // namespace InformationTest
