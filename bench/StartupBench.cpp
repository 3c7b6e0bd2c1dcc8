// The lobby's start and its memory, each against a bare window program of our own
// (BareWindow.exe) measured in the same run:
// (a) process start to the logon dialog visible, against process start to the bare
//     program's window visible: the medians of paired runs (the order alternates), and
//     the median of the pairs' own ratios, which a machine busy with other work shifts
//     less than the ratio of the medians;
// (b) working set and private bytes of the lobby logged on to the stand-in logon server
//     (frame shown, game list filled), against the bare program with its window up.
// Compare the ratios of one run; absolute times under Wine say little.
//   cd build/bin && ../../tools/wine/emulator.sh StartupBench.exe [--runs N]
#include <windows.h>
#include <commctrl.h>
#include <psapi.h>

#include "bench/BenchClock.h"
#include "tests/foyer/e2e/EndToEndSupport.h"
#include "tools/windriver/WinDriver.h"

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <functional>
#include <string>
#include <vector>

namespace
{
using namespace WinDriver;

constexpr int IDC_ACCOUNT = 1057;
constexpr int IDC_PASSWORD = 1059;
constexpr int IDC_PASSWORD_EDIT = 200;
constexpr int IDC_GAME_TREE = 300;
constexpr DWORD kStartTimeout = 60000;

// Polls closely: the wait's own step must not hide the difference being measured.
HWND PollFor(const std::function<HWND()>& find, DWORD timeout)
{
    const ULONGLONG end = ::GetTickCount64() + timeout;
    for (;;)
    {
        if (HWND hWnd = find())
            return hWnd;
        if (::GetTickCount64() >= end)
            return nullptr;
        ::Sleep(1);
    }
}

HWND VisibleWindowOf(DWORD dwProcessId, LPCWSTR pszClass)
{
    WindowQuery query;
    query.strClass = pszClass;
    query.dwProcessId = dwProcessId;
    query.bVisibleOnly = true;
    const std::vector<HWND> found = FindTopWindows(query);
    return found.empty() ? nullptr : found.front();
}

// The lobby's visible dialog that holds the account box.
HWND LogonDialogOf(DWORD dwProcessId)
{
    WindowQuery query;
    query.strClass = L"#32770";
    query.dwProcessId = dwProcessId;
    query.bVisibleOnly = true;
    for (HWND hWnd : FindTopWindows(query))
        if (FindChildById(hWnd, IDC_ACCOUNT) != nullptr)
            return hWnd;
    return nullptr;
}

std::wstring Program(LPCWSTR pszName)
{
    return EndToEnd::ProgramFolder() + L"\\" + pszName;
}

void EndProcess(CProcess& process, HWND hClose, UINT uMessage, WPARAM wParam)
{
    if (hClose != nullptr)
        PostMsg(hClose, uMessage, wParam, 0);
    if (!process.Wait(20000))
        process.Terminate();
}

// Milliseconds from process start to the bare window visible; negative on failure.
double TimeBareWindow()
{
    CProcess bare;
    const double start = NowMs();
    if (!bare.Start(Program(L"BareWindow.exe")))
        return -1;
    HWND hWnd = PollFor([&] { return VisibleWindowOf(bare.GetProcessId(), L"KivBareWindow"); }, kStartTimeout);
    const double elapsed = NowMs() - start;
    EndProcess(bare, hWnd, WM_CLOSE, 0);
    return hWnd != nullptr ? elapsed : -1;
}

// Milliseconds from process start to the logon dialog visible; negative on failure. The
// dialog's close button then ends the lobby as a player would.
double TimeLobbyToLogonDialog()
{
    CProcess lobby;
    const double start = NowMs();
    if (!lobby.Start(Program(L"Foyer.exe")))
        return -1;
    HWND hDialog = PollFor([&] { return LogonDialogOf(lobby.GetProcessId()); }, kStartTimeout);
    const double elapsed = NowMs() - start;
    EndProcess(lobby, hDialog, WM_COMMAND, IDCANCEL);
    return hDialog != nullptr ? elapsed : -1;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct tagMemory
{
    double dWorkingSetKiB = 0;
    double dPrivateKiB = 0;
};

bool MemoryOf(HANDLE hProcess, tagMemory& memory)
{
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof(counters);
    if (!::GetProcessMemoryInfo(hProcess, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof(counters)))
        return false;
    memory.dWorkingSetKiB = double(counters.WorkingSetSize) / 1024.0;
    // The commit charge, which is the process's private bytes: Wine leaves PrivateUsage at
    // zero for another process.
    memory.dPrivateKiB = double(counters.PagefileUsage) / 1024.0;
    return true;
}

bool BareMemory(tagMemory& memory)
{
    CProcess bare;
    if (!bare.Start(Program(L"BareWindow.exe")))
        return false;
    HWND hWnd = PollFor([&] { return VisibleWindowOf(bare.GetProcessId(), L"KivBareWindow"); }, kStartTimeout);
    const bool bMeasured = hWnd != nullptr && MemoryOf(bare.GetHandle(), memory);
    EndProcess(bare, hWnd, WM_CLOSE, 0);
    return bMeasured;
}

int TreeRowCount(HWND hFrame)
{
    HWND hTree = FindChildById(hFrame, IDC_GAME_TREE);
    LRESULT nCount = 0;
    if (hTree == nullptr || !SendMsg(hTree, TVM_GETCOUNT, 0, 0, &nCount))
        return -1;
    return static_cast<int>(nCount);
}

// The lobby logged on as the sample scenario's "demo", its frame up with the game list.
bool LoggedOnLobbyMemory(tagMemory& memory, std::wstring& failure)
{
    EndToEnd::CStandinLogonServer server;
    if (!server.Start(L"bench"))
    {
        failure = L"the stand-in logon server did not start";
        return false;
    }
    CProcess lobby;
    if (!lobby.Start(Program(L"Foyer.exe")))
    {
        failure = L"Foyer.exe did not start";
        return false;
    }
    HWND hDialog = PollFor([&] { return LogonDialogOf(lobby.GetProcessId()); }, kStartTimeout);
    HWND hPasswordEdit = FindChildById(FindChildById(hDialog, IDC_PASSWORD), IDC_PASSWORD_EDIT);
    HWND hAccount = FindChildById(hDialog, IDC_ACCOUNT);
    const bool bTyped = hDialog != nullptr && hPasswordEdit != nullptr &&
                        (SetText(hAccount, L"demo") || SetText(FindChildById(hAccount, 1001), L"demo")) &&
                        TypeText(hPasswordEdit, L"demo123") && ClickButton(FindChildById(hDialog, IDOK));
    HWND hFrame = bTyped ? PollFor([&] { return VisibleWindowOf(lobby.GetProcessId(), L"VxFoyer"); }, kStartTimeout)
                         : nullptr;
    // The list comes with the logon: types, kinds, nodes and rooms in the tree.
    const bool bFilled =
        hFrame != nullptr && PollFor([&] { return TreeRowCount(hFrame) >= 6 ? hFrame : nullptr; }, kStartTimeout);
    const bool bMeasured = bFilled && MemoryOf(lobby.GetHandle(), memory);
    if (!bMeasured)
        failure = hDialog == nullptr ? L"no logon dialog"
                  : !bTyped          ? L"the logon dialog did not take the account"
                  : hFrame == nullptr ? L"the frame did not come up after the logon"
                  : !bFilled          ? L"the game list did not fill"
                                      : L"no memory counters";
    lobby.Terminate();
    return bMeasured;
}
} // namespace

int wmain(int argc, wchar_t** argv)
{
    int nRuns = 11;
    for (int i = 1; i + 1 < argc; ++i)
        if (wcscmp(argv[i], L"--runs") == 0)
            nRuns = std::max(1, _wtoi(argv[i + 1]));

    // One unmeasured pair: the first start of a program also fills caches.
    if (TimeBareWindow() < 0 || TimeLobbyToLogonDialog() < 0)
    {
        std::printf("warm-up failed: a window did not appear\n");
        return 1;
    }
    std::vector<double> bare;
    std::vector<double> lobby;
    std::vector<double> ratios;
    for (int run = 0; run < nRuns; ++run)
    {
        // Alternating the order keeps whatever the previous process leaves behind from
        // favouring one side.
        double dBare = 0;
        double dLobby = 0;
        if (run % 2 == 0)
        {
            dBare = TimeBareWindow();
            dLobby = TimeLobbyToLogonDialog();
        }
        else
        {
            dLobby = TimeLobbyToLogonDialog();
            dBare = TimeBareWindow();
        }
        if (dBare < 0 || dLobby < 0)
        {
            std::printf("run %d failed: a window did not appear\n", run + 1);
            return 1;
        }
        std::printf("run %d: bare window %.1f ms, lobby to logon dialog %.1f ms\n", run + 1, dBare, dLobby);
        bare.push_back(dBare);
        lobby.push_back(dLobby);
        ratios.push_back(dLobby / dBare);
    }
    const double dBareMedian = Median(bare);
    const double dLobbyMedian = Median(lobby);
    std::printf("start-up, medians of %d paired runs: bare window %.1f ms, lobby to logon dialog %.1f ms "
                "(ratio of the medians %.2f); median ratio of a pair %.2f (goal at most 2)\n",
                nRuns, dBareMedian, dLobbyMedian, dLobbyMedian / dBareMedian, Median(ratios));

    tagMemory bareMemory;
    tagMemory lobbyMemory;
    std::wstring failure;
    if (!BareMemory(bareMemory))
    {
        std::printf("memory: the bare window gave no counters\n");
        return 1;
    }
    if (!LoggedOnLobbyMemory(lobbyMemory, failure))
    {
        std::printf("memory: %ls\n", failure.c_str());
        return 1;
    }
    std::printf("memory after logon: working set %.0f KiB (bare %.0f KiB, ratio %.2f), private bytes %.0f KiB "
                "(bare %.0f KiB, ratio %.2f)\n",
                lobbyMemory.dWorkingSetKiB, bareMemory.dWorkingSetKiB,
                lobbyMemory.dWorkingSetKiB / bareMemory.dWorkingSetKiB, lobbyMemory.dPrivateKiB,
                bareMemory.dPrivateKiB, lobbyMemory.dPrivateKiB / bareMemory.dPrivateKiB);
    return 0;
}
