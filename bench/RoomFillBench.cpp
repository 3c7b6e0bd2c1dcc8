// A room of 2,000 users and 500 tables from the stand-in room service, filled into the
// lobby's room view, against a plain list-view control given the same 2,000 rows in the
// same run:
// (a) the room: from its logon success (the room's read of 1/100) to the logon finished
//     read with the user list and the table grid filled and painted;
// (b) the control: a bare report list view in a bare window, 2,000 rows of the room's
//     columns inserted and painted;
// the medians of paired runs and their ratio, then the lobby process's memory with the
// room open against before it was entered. The lobby's frame, logon and room run in this
// process; the stand-in server is a real process on 127.0.0.1.
//   cd build/bin && ../../tools/wine/emulator.sh RoomFillBench.exe [--runs N]
#include "tests/foyer/e2e/InProcessLobby.h"

#include "bench/BenchClock.h"
#include "lobby/room/RoomView.h"
#include "lobby/room/TableGridView.h"
#include "lobby/room/res/RoomViewResource.h"
#include "lobby/shell/FoyerFrame.h"
#include "shared/RoomRecords.h"

#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace
{
using namespace EndToEnd;

constexpr WORD kBenchServerID = 90;
constexpr int kUsers = 2000;
constexpr int kTables = 500;
constexpr int kColumns = 7; // the stand-in's default column set
int g_nRuns = 5;

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

struct tagMemory
{
    double dWorkingSetMB;
    double dPrivateMB;
};

tagMemory ProcessMemory()
{
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof(counters);
    ::GetProcessMemoryInfo(::GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                           sizeof(counters));
    // Wine leaves PrivateUsage at 0; the commit charge is the same figure on Windows.
    const SIZE_T committed = counters.PrivateUsage != 0 ? counters.PrivateUsage : counters.PagefileUsage;
    return {double(counters.WorkingSetSize) / 1048576.0, double(committed) / 1048576.0};
}

// The room as the frame makes it, with two clock readings taken where its messages arrive.
class CTimedRoomView : public CRoomView
{
public:
    explicit CTimedRoomView(CRoomViewKit* pKit) : CRoomView(pKit) {}

    bool OnEventTCPSocketRead(WORD wSocketID, TCP_Command Command, VOID* pData, WORD wDataSize) override
    {
        if (Command.wMainCmdID == MDM_GR_LOGON && Command.wSubCmdID == SUB_GR_LOGON_SUCCESS)
            m_dSuccessMs = NowMs();
        const bool bResult = CRoomView::OnEventTCPSocketRead(wSocketID, Command, pData, wDataSize);
        if (Command.wMainCmdID == MDM_GR_LOGON && Command.wSubCmdID == SUB_GR_LOGON_FINISH)
        {
            ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            m_dFilledMs = NowMs();
        }
        return bResult;
    }

    double m_dSuccessMs = 0;
    double m_dFilledMs = 0;
};

// Boxes are answered at once (a bench has nobody to read them); the frame's rooms are timed.
class CSilentKit : public CRoomViewKit
{
public:
    CRoomView* CreateRoomView() override { return m_pLastRoom = new CTimedRoomView(this); }
    int ShowMessage(CWnd*, LPCWSTR, LPCWSTR pszText, UINT uType, UINT) override
    {
        std::fwprintf(stderr, L"room box: %ls\n", pszText != nullptr ? pszText : L"");
        return (uType & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
    }

    CTimedRoomView* m_pLastRoom = nullptr;
};

// A bare report list view with the room's column count in a bare top-level window over the
// room's list, given 2,000 rows while hidden (as the room fills before its tab shows), then
// shown and painted.
double PlainListMs(const RECT& rcScreen)
{
    HWND hHost = ::CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"", WS_POPUP, rcScreen.left, rcScreen.top,
                                   rcScreen.right - rcScreen.left, rcScreen.bottom - rcScreen.top, nullptr, nullptr,
                                   nullptr, nullptr);
    HWND hList = ::CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0,
                                   rcScreen.right - rcScreen.left, rcScreen.bottom - rcScreen.top, hHost, nullptr,
                                   nullptr, nullptr);
    for (int c = 0; c < kColumns; ++c)
    {
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.cx = 80;
        column.pszText = const_cast<LPWSTR>(L"列");
        ::SendMessageW(hList, LVM_INSERTCOLUMNW, c, reinterpret_cast<LPARAM>(&column));
    }
    const double dStart = NowMs();
    WCHAR szText[32];
    for (int i = 0; i < kUsers; ++i)
    {
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = i;
        std::swprintf(szText, ARRAYSIZE(szText), L"玩家%04d", i + 1);
        item.pszText = szText;
        const int nRow = int(::SendMessageW(hList, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
        for (int c = 1; c < kColumns; ++c)
        {
            LVITEMW sub{};
            sub.iSubItem = c;
            std::swprintf(szText, ARRAYSIZE(szText), L"%d", (i * 7919 + c) % 100000);
            sub.pszText = szText;
            ::SendMessageW(hList, LVM_SETITEMTEXTW, nRow, reinterpret_cast<LPARAM>(&sub));
        }
    }
    ::ShowWindow(hHost, SW_SHOWNA);
    ::RedrawWindow(hHost, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const double dMs = NowMs() - dStart;
    ::DestroyWindow(hHost);
    return dMs;
}

class RoomFill : public InProcessLobby
{
protected:
    std::string ScenarioAddition() const override
    {
        return "[room]\nserver-id = " + std::to_string(kBenchServerID) +
               "\nkind-id = 301\nsort-id = 9\nname = 基准房\ntables = " + std::to_string(kTables) +
               "\nchairs = 4\nbots = " + std::to_string(kUsers - 1) + "\nseed = 7\n";
    }

    // One room entered through the frame, filled; null when it did not fill.
    CTimedRoomView* Enter(CGameServerEntry* pServerEntry)
    {
        m_Kit.m_pLastRoom = nullptr;
        if (m_pFrame->EnterRoomServer(pServerEntry) == nullptr || m_Kit.m_pLastRoom == nullptr)
            return nullptr;
        CTimedRoomView* pRoom = m_Kit.m_pLastRoom;
        if (!PumpUntil([pRoom] { return pRoom->m_dFilledMs != 0; }, 60000))
            return nullptr;
        return pRoom;
    }

    CSilentKit m_Kit;
};

TEST_F(RoomFill, TwoThousandUsersAndFiveHundredTablesAgainstAPlainList)
{
    m_pFrame->SetRoomViewKit(&m_Kit);
    ASSERT_NE(nullptr, BeginAccountLogon(L"demo", L"demo123"));
    ASSERT_TRUE(PumpUntil([this] { return ::IsWindowVisible(m_pFrame->m_hWnd) != FALSE; }, 30000));
    CGameServerEntry* pServer = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (pServer = m_pFrame->GetGameListStore().FindServer(kBenchServerID)) != nullptr; },
                          15000));
    PumpAsTheLobbyDoes(500);
    const tagMemory before = ProcessMemory();

    std::vector<double> room, plain;
    tagMemory open{};
    for (int run = 0; run < g_nRuns; ++run)
    {
        CTimedRoomView* pRoom = Enter(pServer);
        ASSERT_NE(nullptr, pRoom) << "the room did not fill";
        const int nRows = int(::SendMessageW(::GetDlgItem(pRoom->m_hWnd, IDC_ROOM_USER_LIST), LVM_GETITEMCOUNT, 0, 0));
        ASSERT_EQ(kUsers, nRows);
        ASSERT_EQ(kTables, pRoom->GetTableGridView().GetTableCount());
        room.push_back(pRoom->m_dFilledMs - pRoom->m_dSuccessMs);
        PumpAsTheLobbyDoes(300);
        open = ProcessMemory();
        RECT rcList{};
        ::GetWindowRect(::GetDlgItem(pRoom->m_hWnd, IDC_ROOM_USER_LIST), &rcList);
        plain.push_back(PlainListMs(rcList));
        pRoom->PostMessage(WM_COMMAND, 32794, 0);
        ASSERT_TRUE(PumpUntil([this] { return m_pFrame->GetRoomViewCount() == 0; }, 10000));
        m_Kit.m_pLastRoom = nullptr;
        PumpAsTheLobbyDoes(300);  // the server resets the room when its last link has gone
    }
    const double dRoom = Median(room), dPlain = Median(plain);
    std::wprintf(L"room of %d users and %d tables, %d runs (medians)\n", kUsers, kTables, g_nRuns);
    std::wprintf(L"  logon success to list and grid filled and painted: %8.1f ms\n", dRoom);
    std::wprintf(L"  plain list view, the same rows inserted and painted: %8.1f ms\n", dPlain);
    std::wprintf(L"  ratio room / plain list: %.2f\n", dPlain > 0 ? dRoom / dPlain : 0.0);
    std::wprintf(L"lobby memory: before the room %.1f MB working set, %.1f MB private;\n"
                 L"              room open       %.1f MB working set, %.1f MB private (+%.1f MB private)\n",
                 before.dWorkingSetMB, before.dPrivateMB, open.dWorkingSetMB, open.dPrivateMB,
                 open.dPrivateMB - before.dPrivateMB);
    m_pFrame->SetRoomViewKit(nullptr);
}
} // namespace

int wmain(int argc, wchar_t** argv)
{
    ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    ::testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i + 1 < argc; ++i)
        if (std::wcscmp(argv[i], L"--runs") == 0)
            g_nRuns = std::max(1, int(std::wcstol(argv[i + 1], nullptr, 10)));
    return RUN_ALL_TESTS();
}
