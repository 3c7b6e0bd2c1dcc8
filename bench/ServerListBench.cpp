// A large server list: 1,000 kinds and 10,000 rooms sent by a TCP peer on 127.0.0.1,
// received on the frame's mission connection, stored and shown in the game-list tree.
// Prints the time from the first list message to the tree filled against the floor of a
// plain tree control given the same rows in the same run (ServerListBench's goal: at most
// 1.5 x), the time to store the list without a tree against the same floor, and then the
// hostile lists of ServerListHostile.cpp, each in a process of its own with a time limit.
// Compare the ratios of one run; absolute times under Wine say little.
//   cd build/bin && ../../tools/wine/emulator.sh ServerListBench.exe [--limit seconds] [--main-only]
//   (--case <name> runs one hostile list alone)
#include <winsock2.h>
#include <windows.h>
#include <commctrl.h>

#include "bench/BenchPlainTree.h"
#include "bench/ServerListHostile.h"
#include "lobby-controls/mission/GateTable.h"
#include "lobby-controls/mission/MissionManager.h"
#include "lobby/shell/GameListStore.h"
#include "lobby/shell/GameListTree.h"
#include "lobby/shell/ListMission.h"
#include "platform-data/groundwork/ParameterGlobal.h"
#include "platform/keel/KivRegKey.h"
#include "shared/ServerListRecords.h"
#include "tests/wirebox/WireboxTestSupport.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kCategories = 10;
constexpr int kKinds = 1000;
constexpr int kRoomsPerKind = 10;
// Records per message, as a logon server cuts a long list.
constexpr size_t kRecordsPerMessage = 100;

struct tagMessage
{
    WORD wSub;
    std::vector<BYTE> Data;
};

template <class RECORD> void AddMessages(std::vector<tagMessage>& messages, WORD wSub, const std::vector<RECORD>& records)
{
    for (size_t first = 0; first < records.size(); first += kRecordsPerMessage)
    {
        const size_t count = std::min(kRecordsPerMessage, records.size() - first);
        tagMessage message{wSub, std::vector<BYTE>(count * sizeof(RECORD))};
        std::memcpy(message.Data.data(), &records[first], message.Data.size());
        messages.push_back(std::move(message));
    }
}

std::vector<tagMessage> BuildList()
{
    std::vector<tagGameCategory> categories(kCategories);
    for (int i = 0; i < kCategories; ++i)
    {
        categories[size_t(i)] = {};
        categories[size_t(i)].wTypeID = WORD(i + 1);
        categories[size_t(i)].wSortID = WORD(i);
        swprintf(categories[size_t(i)].szTypeName, 32, L"类型%d", i + 1);
    }
    std::vector<tagGameKind> kinds(kKinds);
    std::vector<tagGameServer> servers;
    servers.reserve(size_t(kKinds) * kRoomsPerKind);
    for (int k = 0; k < kKinds; ++k)
    {
        tagGameKind& kind = kinds[size_t(k)];
        kind = {};
        kind.wTypeID = WORD(1 + k % kCategories);
        kind.wSortID = WORD(k);
        kind.wKindID = WORD(100 + k);
        kind.wGameID = WORD(k);
        swprintf(kind.szKindName, 32, L"游戏%d", k);
        swprintf(kind.szProcessName, 32, L"Game%d.exe", k);
        for (int r = 0; r < kRoomsPerKind; ++r)
        {
            tagGameServer server = {};
            server.wKindID = kind.wKindID;
            server.wSortID = WORD(r);
            server.wServerID = WORD(1 + k * kRoomsPerKind + r);
            server.wServerPort = WORD(9000 + r);
            server.dwOnLineCount = DWORD(r * 7);
            server.dwFullCount = 300;
            // One room in ten is a match room, as on a real list.
            swprintf(server.szServerName, 32, r == 0 ? L"比赛房%d" : L"房间%d", r);
            servers.push_back(server);
        }
    }
    std::vector<tagMessage> messages;
    AddMessages(messages, SUB_GP_LIST_TYPE, categories);
    AddMessages(messages, SUB_GP_LIST_KIND, kinds);
    AddMessages(messages, SUB_GP_LIST_SERVER, servers);
    messages.push_back({SUB_GP_LIST_FINISH, {}});
    return messages;
}

// Decodes every record into a local copy and nothing more.
template <class RECORD> size_t ParseRecords(const std::vector<BYTE>& data, DWORD& checksum)
{
    if (data.size() % sizeof(RECORD) != 0)
        return 0;
    for (size_t offset = 0; offset < data.size(); offset += sizeof(RECORD))
    {
        RECORD record;
        std::memcpy(&record, data.data() + offset, sizeof(record));
        checksum = checksum * 31 + reinterpret_cast<const WORD*>(&record)[3] + DWORD(wcsnlen(
                       reinterpret_cast<const WCHAR*>(reinterpret_cast<const BYTE*>(&record) + sizeof(RECORD) - 64), 32));
    }
    return data.size() / sizeof(RECORD);
}

double TimeParseOnly(const std::vector<tagMessage>& messages, size_t& records)
{
    volatile DWORD sink = 0;
    DWORD checksum = 0;
    records = 0;
    const LARGE_INTEGER start = BenchNow();
    for (const tagMessage& message : messages)
    {
        switch (message.wSub)
        {
        case SUB_GP_LIST_TYPE:
            records += ParseRecords<tagGameCategory>(message.Data, checksum);
            break;
        case SUB_GP_LIST_KIND:
            records += ParseRecords<tagGameKind>(message.Data, checksum);
            break;
        case SUB_GP_LIST_SERVER:
            records += ParseRecords<tagGameServer>(message.Data, checksum);
            break;
        default:
            break;
        }
    }
    const LARGE_INTEGER end = BenchNow();
    sink = checksum;
    (void)sink;
    return BenchMilliseconds(start, end);
}

double TimeStoreOnly(const std::vector<tagMessage>& messages, INT_PTR& servers)
{
    CGameListStore store;
    CListMission mission;
    const LARGE_INTEGER start = BenchNow();
    for (const tagMessage& message : messages)
    {
        TCP_Command command{MDM_GP_SERVER_LIST, message.wSub};
        mission.OnEventMissionRead(command, const_cast<BYTE*>(message.Data.data()), WORD(message.Data.size()));
    }
    const LARGE_INTEGER end = BenchNow();
    servers = store.GetServerCount();
    return BenchMilliseconds(start, end);
}

// Notes when the first list message and the list's end come (inserted ahead of the list
// job), or when the list's end has been handled (inserted behind it).
class CStampItem : public CMissionItem
{
public:
    explicit CStampItem(bool bFirst) : m_bFirst(bFirst) {}
    bool bSeen = false;
    LARGE_INTEGER Stamp{};
    LARGE_INTEGER EndStamp{};

    bool OnEventMissionLink(INT) override { return true; }
    bool OnEventMissionShut(BYTE) override { return true; }
    bool OnEventMissionRead(TCP_Command Command, VOID*, WORD) override
    {
        if (Command.wMainCmdID != MDM_GP_SERVER_LIST)
            return true;
        if (m_bFirst && Command.wSubCmdID == SUB_GP_LIST_FINISH)
            EndStamp = BenchNow();
        if (bSeen)
            return true;
        if (m_bFirst || Command.wSubCmdID == SUB_GP_LIST_FINISH)
        {
            Stamp = BenchNow();
            bSeen = true;
        }
        return true;
    }

private:
    bool m_bFirst;
};

class CHostWindow : public CWnd
{
};

constexpr SIZE kTreeSize = {320, 900};
constexpr int kRepeats = 5;

struct tagFill
{
    double dMilliseconds = -1;   // -1: did not finish
    double dRowsMilliseconds = 0;   // up to the list's end, before it is handled
    INT_PTR nTreeRows = 0;
    INT_PTR nServers = 0;
};

// The list pushed by a TCP peer onto the frame's mission connection, through the list job
// into the store and the tree; timed from the first list message to the list's end handled.
tagFill FillOverTcp(const std::vector<tagMessage>& messages, std::vector<tagPlainRow>* pRows, bool bTree = true)
{
    tagFill fill;
    CParameterGlobal parameter;
    CLoopbackServer peer([&messages](SOCKET listener) {
        SOCKET s = AcceptWithin(listener, 30000);
        if (s == INVALID_SOCKET)
            return;
        for (const tagMessage& message : messages)
            SendFrame(s, MDM_GP_SERVER_LIST, message.wSub, message.Data.data(), message.Data.size());
        tagReceivedFrame frame;
        while (RecvFrame(s, frame, 30000))
        {
        }
        closesocket(s);
    });
    {
        CKivRegKey key;
        const std::wstring gate = L"127.0.0.1:" + std::to_wstring(peer.Port());
        key.OpenRegKey(CGateTable::GetSettingsKey(), true);
        key.WriteString(L"LogonGate0", gate.c_str());
        key.WriteString(L"LogonGate1", gate.c_str());
    }

    CHostWindow host;
    host.CreateEx(0, nullptr, L"ServerListBench", WS_POPUP | WS_VISIBLE, CRect(0, 0, kTreeSize.cx, kTreeSize.cy),
                  nullptr, 0);
    CGameListTree tree;
    tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_SHOWSELALWAYS | TVS_TRACKSELECT,
                CRect(0, 0, kTreeSize.cx, kTreeSize.cy), &host, 300);
    tree.InitGameListTree();

    CGameListStore store;
    if (bTree)
        store.SetGameListSink(&tree);
    CStampItem first(true);
    CStampItem last(false);
    CListMission mission;
    CMissionManager manager;
    manager.InsertMissionItem(&first);
    manager.InsertMissionItem(&mission);
    manager.InsertMissionItem(&last);
    // The logon job's place: it holds the link the list is pushed on.
    manager.AvtiveMissionItem(&first, false);
    if (PumpUntil([&] { return last.bSeen; }, 300000))
    {
        fill.dMilliseconds = BenchMilliseconds(first.Stamp, last.Stamp);
        fill.dRowsMilliseconds = BenchMilliseconds(first.Stamp, first.EndStamp);
    }
    fill.nTreeRows = INT_PTR(tree.GetCount());
    fill.nServers = store.GetServerCount();
    if (pRows != nullptr)
        *pRows = ReadTreeRows(tree.GetSafeHwnd());

    store.SetGameListSink(nullptr);
    manager.DeleteMissionItem(&last);
    manager.DeleteMissionItem(&mission);
    manager.DeleteMissionItem(&first);
    manager.GetMissionSocket().PerformClose();
    tree.DestroyWindow();
    host.DestroyWindow();
    return fill;
}

// Runs one hostile case in a child process that shares this one's output; stops it after
// the limit.
void RunCaseProcess(const std::string& strName, DWORD dwLimitSeconds)
{
    WCHAR szSelf[MAX_PATH];
    GetModuleFileNameW(nullptr, szSelf, MAX_PATH);
    std::wstring command = L"\"" + std::wstring(szSelf) + L"\" --case " + std::wstring(strName.begin(), strName.end());
    std::fflush(stdout);
    HANDLE hOut = GetStdHandle(STD_OUTPUT_HANDLE);
    SetHandleInformation(hOut, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = hOut;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process))
    {
        std::printf("%-30s could not be started (%lu)\n", strName.c_str(), GetLastError());
        return;
    }
    const LARGE_INTEGER start = BenchNow();
    const DWORD dwWait = WaitForSingleObject(process.hProcess, dwLimitSeconds * 1000);
    if (dwWait == WAIT_TIMEOUT)
    {
        TerminateProcess(process.hProcess, 3);
        WaitForSingleObject(process.hProcess, 10000);
        std::printf("%-30s did not finish within %lu s: stopped\n", strName.c_str(),
                    static_cast<unsigned long>(dwLimitSeconds));
    }
    else
    {
        DWORD dwCode = 0;
        GetExitCodeProcess(process.hProcess, &dwCode);
        if (dwCode != DWORD(kCaseFinished) && dwCode != DWORD(kCaseFinishedBadly))
            std::printf("%-30s ended the process after %.0f ms (exit code 0x%08lX)\n", strName.c_str(),
                        BenchMilliseconds(start, BenchNow()), static_cast<unsigned long>(dwCode));
    }
    std::fflush(stdout);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}
} // namespace

int wmain(int argc, wchar_t** argv)
{
    DWORD dwLimitSeconds = 120;
    bool bHostile = true;
    for (int i = 1; i < argc; ++i)
    {
        const std::wstring arg = argv[i];
        if (arg == L"--main-only")
            bHostile = false;
        if (i + 1 >= argc)
            break;
        if (arg == L"--case")
        {
            const std::wstring name = argv[i + 1];
            return RunHostileCase(std::string(name.begin(), name.end()));
        }
        if (arg == L"--limit")
            dwLimitSeconds = static_cast<DWORD>(std::wcstoul(argv[i + 1], nullptr, 10));
    }

    const std::vector<tagMessage> messages = BuildList();
    size_t bytes = 0;
    for (const tagMessage& message : messages)
        bytes += message.Data.size();

    size_t records = 0;
    const double parseMs = TimeParseOnly(messages, records);

    const std::wstring app = L"ServerListBench-" + std::to_wstring(GetCurrentProcessId());
    CKivRegKey::SetApplicationKey(app.c_str());
    // A first fill, not timed, gives the rows for the plain tree; it also leaves the work
    // folder as every later run finds it (the tree writes its recently played file).
    std::vector<tagPlainRow> rows;
    tagFill fill = FillOverTcp(messages, &rows);

    size_t plainRows = 0;
    size_t openRows = 0;
    for (const tagPlainRow& row : rows)
        openRows += row.bExpanded ? 1 : 0;
    std::vector<double> storeRuns;
    INT_PTR storedServers = 0;
    for (int i = 0; i < kRepeats; ++i)
        storeRuns.push_back(TimeStoreOnly(messages, storedServers));
    // Each kind of run in turn, so that all see the machine alike.
    std::vector<double> plainRuns;
    std::vector<double> plainOpenRuns;
    std::vector<double> receiveRuns;
    std::vector<double> fillRuns;
    std::vector<double> rowsRuns;
    for (int i = 0; i < kRepeats && fill.dMilliseconds >= 0; ++i)
    {
        plainRuns.push_back(FillPlainTree(rows, false, kTreeSize, &plainRows));
        plainOpenRuns.push_back(FillPlainTree(rows, true, kTreeSize));
        receiveRuns.push_back(FillOverTcp(messages, nullptr, false).dRowsMilliseconds);
        fill = FillOverTcp(messages, nullptr);
        if (fill.dMilliseconds >= 0)
        {
            fillRuns.push_back(fill.dMilliseconds);
            rowsRuns.push_back(fill.dRowsMilliseconds);
        }
    }
    RegDeleteTreeW(HKEY_CURRENT_USER, (L"Software\\" + app).c_str());

    const double plainMs = Median(plainRuns);
    const double plainOpenMs = Median(plainOpenRuns);
    const double storeMs = Median(storeRuns);

    std::printf("server list: %d kinds, %d rooms, %u messages, %u bytes, %u records; medians of %d runs\n", kKinds,
                kKinds * kRoomsPerKind, unsigned(messages.size()), unsigned(bytes), unsigned(records), kRepeats);
    std::printf("parse only:                                  %9.2f ms\n", parseMs);
    std::printf("plain tree, the same %5u rows:              %9.2f ms\n", unsigned(plainRows), plainMs);
    std::printf("plain tree, the same rows, the same %3u open: %9.2f ms\n", unsigned(openRows), plainOpenMs);
    std::printf("store only (no tree, no socket):             %9.2f ms  (%ld rooms) = %.2f x the plain tree\n", storeMs,
                long(storedServers), plainMs > 0 ? storeMs / plainMs : 0.0);
    if (fillRuns.size() < size_t(kRepeats))
    {
        std::printf("received, stored, tree filled: did not finish\n");
        return 1;
    }
    const double wholeMs = Median(fillRuns);
    const double rowsMs = Median(rowsRuns);
    // The list's end opens every category, and the control then measures every row that
    // shows: the same work for the plain tree, which is why the whole is set against the
    // plain tree with the same rows open.
    std::printf("received and stored, no tree:                %9.2f ms  = %.2f x the plain tree's rows alone\n",
                Median(receiveRuns), plainMs > 0 ? Median(receiveRuns) / plainMs : 0.0);
    std::printf("received, stored, rows in the tree:          %9.2f ms  = %.2f x the plain tree's rows alone\n", rowsMs,
                plainMs > 0 ? rowsMs / plainMs : 0.0);
    std::printf("and the list's end handled (categories open): %8.2f ms  (%ld rooms, %ld tree rows)\n", wholeMs,
                long(fill.nServers), long(fill.nTreeRows));
    std::printf("  = %.2f x the plain tree with the same rows open (goal: at most 1.5 x)\n",
                plainOpenMs > 0 ? wholeMs / plainOpenMs : 0.0);

    if (!bHostile)
        return 0;
    std::printf("hostile lists, each in a process of its own, at most %lu s:\n",
                static_cast<unsigned long>(dwLimitSeconds));
    for (const std::string& name : HostileCaseNames())
        RunCaseProcess(name, dwLimitSeconds);
    return 0;
}
