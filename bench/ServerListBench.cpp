// A large server list: 1,000 kinds and 10,000 rooms sent by a TCP peer on 127.0.0.1,
// received on the frame's mission connection, stored and shown in the game-list tree.
// Prints the time from the first list message to the tree filled, beside the time to
// merely parse the same bytes and the time to store them without a tree. Compare the
// ratios of one run; absolute times under Wine say little.
//   cd build/bin && ../../tools/wine/emulator.sh ServerListBench.exe
#include <winsock2.h>
#include <windows.h>
#include <commctrl.h>

#include "lobby-controls/mission/GateTable.h"
#include "lobby-controls/mission/MissionManager.h"
#include "lobby/shell/GameListStore.h"
#include "lobby/shell/GameListTree.h"
#include "lobby/shell/ListMission.h"
#include "platform-data/groundwork/ParameterGlobal.h"
#include "platform/keel/KivRegKey.h"
#include "shared/ServerListRecords.h"
#include "tests/wirebox/WireboxTestSupport.h"

#include <cstdio>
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

double Milliseconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return double(to.QuadPart - from.QuadPart) * 1000.0 / double(frequency.QuadPart);
}

LARGE_INTEGER Now()
{
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now;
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
    const LARGE_INTEGER start = Now();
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
    const LARGE_INTEGER end = Now();
    sink = checksum;
    (void)sink;
    return Milliseconds(start, end);
}

double TimeStoreOnly(const std::vector<tagMessage>& messages, INT_PTR& servers)
{
    CGameListStore store;
    CListMission mission;
    const LARGE_INTEGER start = Now();
    for (const tagMessage& message : messages)
    {
        TCP_Command command{MDM_GP_SERVER_LIST, message.wSub};
        mission.OnEventMissionRead(command, const_cast<BYTE*>(message.Data.data()), WORD(message.Data.size()));
    }
    const LARGE_INTEGER end = Now();
    servers = store.GetServerCount();
    return Milliseconds(start, end);
}

// Notes when the first list message comes (inserted ahead of the list job) or when the
// list's end has been handled (inserted behind it).
class CStampItem : public CMissionItem
{
public:
    explicit CStampItem(bool bFirst) : m_bFirst(bFirst) {}
    bool bSeen = false;
    LARGE_INTEGER Stamp{};

    bool OnEventMissionLink(INT) override { return true; }
    bool OnEventMissionShut(BYTE) override { return true; }
    bool OnEventMissionRead(TCP_Command Command, VOID*, WORD) override
    {
        if (bSeen || Command.wMainCmdID != MDM_GP_SERVER_LIST)
            return true;
        if (m_bFirst || Command.wSubCmdID == SUB_GP_LIST_FINISH)
        {
            Stamp = Now();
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
} // namespace

int wmain()
{
    const std::vector<tagMessage> messages = BuildList();
    size_t bytes = 0;
    for (const tagMessage& message : messages)
        bytes += message.Data.size();

    size_t records = 0;
    const double parseMs = TimeParseOnly(messages, records);
    INT_PTR storedServers = 0;
    const double storeMs = TimeStoreOnly(messages, storedServers);

    const std::wstring app = L"ServerListBench-" + std::to_wstring(GetCurrentProcessId());
    CKivRegKey::SetApplicationKey(app.c_str());
    double wholeMs = -1;
    INT_PTR treeRows = 0;
    INT_PTR shownServers = 0;
    {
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
        host.CreateEx(0, nullptr, L"ServerListBench", WS_POPUP, CRect(0, 0, 320, 900), nullptr, 0);
        CGameListTree tree;
        tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 320, 900), &host, 300);
        tree.InitGameListTree();

        CGameListStore store;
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
            wholeMs = Milliseconds(first.Stamp, last.Stamp);
        treeRows = INT_PTR(tree.GetCount());
        shownServers = store.GetServerCount();

        store.SetGameListSink(nullptr);
        manager.DeleteMissionItem(&last);
        manager.DeleteMissionItem(&mission);
        manager.DeleteMissionItem(&first);
        manager.GetMissionSocket().PerformClose();
        tree.DestroyWindow();
        host.DestroyWindow();
    }
    RegDeleteTreeW(HKEY_CURRENT_USER, (L"Software\\" + app).c_str());

    std::printf("server list: %d kinds, %d rooms, %u messages, %u bytes, %u records\n", kKinds, kKinds * kRoomsPerKind,
                unsigned(messages.size()), unsigned(bytes), unsigned(records));
    std::printf("parse only:                      %9.2f ms\n", parseMs);
    std::printf("store only (no tree, no socket): %9.2f ms  (%ld rooms stored)\n", storeMs, long(storedServers));
    if (wholeMs < 0)
        std::printf("received, stored, tree filled:   did not finish\n");
    else
        std::printf("received, stored, tree filled:   %9.2f ms  (%ld rooms, %ld tree rows)  = %.0f x parse\n", wholeMs,
                    long(shownServers), long(treeRows), parseMs > 0 ? wholeMs / parseMs : 0.0);
    return wholeMs < 0 ? 1 : 0;
}
