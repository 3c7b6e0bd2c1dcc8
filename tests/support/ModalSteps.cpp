/*
 * Runs test steps from a thread timer, so they advance inside whatever modal loop is dispatching
 * messages. RunSteps stores the list and starts the timer, each tick tries the step at the current
 * index, and the timer stops once the index reaches the end. The list, index and timer id are
 * globals, so one list runs at a time. Both window finders share one enumeration.
 */
#include "tests/support/ModalSteps.h"

#include <utility>

namespace KivTest {

namespace {
std::vector<std::function<bool()>> g_Steps;
size_t g_nStep = 0;
UINT_PTR g_uStepTimer = 0;
bool g_bInStep = false;

void StopTimer()
{
    if (g_uStepTimer != 0)
        ::KillTimer(nullptr, g_uStepTimer);
    // Zero means no timer, which lets the next RunSteps set one.
    g_uStepTimer = 0;
}

void CALLBACK StepTimer(HWND, UINT, UINT_PTR, DWORD)
{
    // A step may run a modal loop of its own (a message box): the timer must not re-enter.
    if (g_bInStep)
        return;
    g_bInStep = true;
    if (g_nStep < g_Steps.size() && g_Steps[g_nStep]())
        ++g_nStep;
    g_bInStep = false;
    if (g_nStep >= g_Steps.size())
        StopTimer();
}

struct tagSearch
{
    LPCWSTR pszText;
    bool bClass;
    HWND hFound;
};

BOOL CALLBACK MatchWindow(HWND hWnd, LPARAM lParam)
{
    auto* pSearch = reinterpret_cast<tagSearch*>(lParam);
    WCHAR szText[128] = L"";
    if (pSearch->bClass)
        ::GetClassNameW(hWnd, szText, ARRAYSIZE(szText));
    else
        ::GetWindowTextW(hWnd, szText, ARRAYSIZE(szText));
    const bool bMatch = pSearch->bClass ? ::lstrcmpiW(szText, pSearch->pszText) == 0
                                        : ::lstrcmpW(szText, pSearch->pszText) == 0;
    if (bMatch && ::IsWindowVisible(hWnd))
    {
        pSearch->hFound = hWnd;
        // FALSE ends the enumeration, so the first visible match wins.
        return FALSE;
    }
    return TRUE;
}

HWND FindWindowOfThread(LPCWSTR pszText, bool bClass)
{
    tagSearch search{pszText, bClass, nullptr};
    ::EnumThreadWindows(::GetCurrentThreadId(), MatchWindow, reinterpret_cast<LPARAM>(&search));
    return search.hFound;
}
} // namespace

void RunSteps(std::vector<std::function<bool()>> steps, UINT uElapse)
{
    g_Steps = std::move(steps);
    g_nStep = 0;
    // A timer still running keeps its old interval; uElapse counts only when a new one is set.
    if (g_uStepTimer == 0)
        g_uStepTimer = ::SetTimer(nullptr, 0, uElapse, StepTimer);
}

size_t StepsLeft()
{
    return g_Steps.size() - g_nStep;
}

void ForgetSteps()
{
    StopTimer();
    g_Steps.clear();
    g_nStep = 0;
}

HWND FindThreadWindow(LPCWSTR pszCaption)
{
    return FindWindowOfThread(pszCaption, false);
}

HWND FindThreadWindowOfClass(LPCWSTR pszClass)
{
    return FindWindowOfThread(pszClass, true);
}

} // namespace KivTest
