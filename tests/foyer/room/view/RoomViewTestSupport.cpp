/*
 * Builds the surroundings for tests that drive a real room view against a scripted peer. A test
 * enters a room through the frame; the peer's logon, configuration and user messages are then
 * built as raw bytes, sent in protocol order and read by the room while the test thread pumps
 * messages. Boxes, downloads and sounds land in a recording kit, and messages the room refuses
 * land in one list shared through a callback. Settle uses that list too: it sends a message that
 * must be refused and waits for its line, which proves that everything sent earlier was read.
 */
#include <winsock2.h>
#include <windows.h>

#include "tests/foyer/room/view/RoomViewTestSupport.h"

#include "lobby/account/AccountDialogKit.h"
#include "lobby/shell/GameListEntry.h"
#include "platform/keel/KivRegKey.h"
#include "shared/DescribeData.h"
#include "shared/RoomMessageTable.h"
#include "tests/foyer/ListTestSupport.h"
#include "tests/support/ArtFiles.h"
#include "tests/support/Capture.h"
#include "tests/support/WindowTest.h"

#include <cstdio>

namespace RoomTest
{
namespace
{
// Carries the wanted control id into the window enumeration and the found window back out.
struct tagDialogFind
{
    int nID;
    HWND hFound;
};

// Returning FALSE ends the enumeration, so the first match is kept. GetDlgItem looks only at
// direct children, so a control nested in a child page does not count.
BOOL CALLBACK FindDialogWith(HWND hWnd, LPARAM lParam)
{
    auto* pFind = reinterpret_cast<tagDialogFind*>(lParam);
    if (::IsWindowVisible(hWnd) && ::GetDlgItem(hWnd, pFind->nID) != nullptr)
    {
        pFind->hFound = hWnd;
        return FALSE;
    }
    return TRUE;
}
} // namespace

HWND DialogWith(int nControlID)
{
    // The handle starts null and is written only on a match, so null means that no visible window
    // of this thread holds the control.
    tagDialogFind find{nControlID, nullptr};
    ::EnumThreadWindows(::GetCurrentThreadId(), FindDialogWith, reinterpret_cast<LPARAM>(&find));
    return find.hFound;
}

namespace
{
// The same registry place in two forms: the name given to CKivRegKey, and the path below
// HKEY_CURRENT_USER that RegDeleteTreeW empties. Change both together, or settings left by one
// test reach the next.
constexpr LPCWSTR kApplicationKey = L"KivTest\\RoomView";
constexpr LPCWSTR kRegistryPath = L"Software\\KivTest\\RoomView";

// The refusal sink is a plain function without a context argument, so the lines are kept here and
// not in the fixture. SetUp empties the list, and Settle takes its own marker lines out again.
std::vector<std::wstring> g_Refusals;

void KeepRefusal(LPCWSTR pszLine)
{
    g_Refusals.emplace_back(pszLine);
}


// The logon dialog stays out of the way: the frame's posted logon command opens nothing.
class CNoLogonDialogKit : public CAccountDialogKit
{
public:
    ILogonDialogLink* CreateLogonDialog() override { return nullptr; }
};
// Lives as long as the program, because the frame is handed only its address.
CNoLogonDialogKit g_NoLogonKit;

// A four-chair table game: a felt table in the middle of each 300 x 250 cell (the second
// frame, a table in play, in a warmer colour), two seats on either side of it; the face
// control's figures (76 x 129) stand on the seats.
constexpr int kCellWidth = 300;
constexpr int kCellHeight = 250;
// Top left corners of the seats, in chair order: upper left, upper right, lower left, lower right.
// The faces stay inside the cell, since 220 + 76 = 296 and 118 + 129 = 247, but an upper and a
// lower face overlap by 15 rows, as 4 + 129 = 133 lies below 118.
const POINT kSeatPoints[kChairCount] = {{4, 4}, {220, 4}, {4, 118}, {220, 118}};

// Draws an ellipse with half axes of 55 and 42 around the point 150,125 of either frame. At y =
// 125, x = 200 gives r = 0.83 and is felt, x = 209 gives 1.15 and is rim, x = 211 gives 1.23 and
// is floor. At x = 450 the frame is 1 and the remainder is 150 again, so that is the middle of the
// second table.
COLORREF TablePixel(int x, int y)
{
    const int nFrame = x / kCellWidth;
    const double dx = (x % kCellWidth - 150) / 55.0;
    const double dy = (y - 125) / 42.0;
    const double r = dx * dx + dy * dy;
    if (r <= 1.0)
        return nFrame == 0 ? RGB(34, 120, 60) : RGB(170, 90, 30);
    if (r <= 1.2)
        return RGB(110, 70, 40);
    return RGB(236, 226, 206);
}

COLORREF ChairPixel(int x, int y)
{
    // A border three pixels wide for a picture of 52 x 52: columns and rows 0 to 2 and 49 to 51.
    const bool bEdge = x < 3 || y < 3 || x > 48 || y > 48;
    return bEdge ? RGB(120, 80, 50) : RGB(200, 160, 110);
}

// Describes the same geometry that the pictures are drawn with: two table frames, and one block of
// positions for each seat in kSeatPoints. A change of cell size or seats has to keep both in step.
std::string TableResourceIni()
{
    std::string text =
        "[Attribute]\r\nShowUser=1\r\nShowChair=1\r\nShowTable=1\r\nShowEnter=0\r\nShowTableID=1\r\n"
        "TableItemCount=2\r\nTableGenreCount=1\r\n"
        "[Color]\r\nColor_Name=40,40,40\r\n"
        "[Position]\r\nPoint_Lock=140,115\r\nPoint_TableID=135,228\r\n";
    for (int i = 0; i < kChairCount; ++i)
    {
        const POINT pt = kSeatPoints[i];
        // Seats in the left half have their name to the right of the face, the others to the left
        // of it. With x = 4 the name spans 82 to 150, with x = 220 it spans 150 to 218, so the two
        // meet in the middle of the cell without overlapping.
        const bool bLeft = pt.x < kCellWidth / 2;
        const long nNameLeft = bLeft ? pt.x + 78 : pt.x - 70;
        char line[256];
        // The keys count chairs from 1 while the loop counts from 0. The chair offset of 12,38
        // centres the 52 x 52 chair in the 76 x 129 face. The first seat, at 4,4, gives
        // Point_Chair1=16,42, Rect_Name1=82,60,150,76 and Point_Ready1=30,104.
        std::snprintf(line, sizeof(line),
                      "Point_Chair%d=%ld,%ld\r\nPoint_P%d=%ld,%ld\r\nRect_Name%d=%ld,%ld,%ld,%ld\r\n"
                      "DrawStyle%d=%d\r\nPoint_Ready%d=%ld,%ld\r\nDir_P%d=%d\r\n",
                      i + 1, pt.x + 12, pt.y + 38, i + 1, pt.x, pt.y, i + 1, nNameLeft, pt.y + 56, nNameLeft + 68,
                      pt.y + 72, i + 1, bLeft ? 0 : 2, i + 1, pt.x + 26, pt.y + 100, i + 1, bLeft ? 1 : 3);
        text += line;
    }
    return text;
}

// A 24-bit bitmap file of one colour.
bool WriteSolidBmp(const std::wstring& path, int cx, int cy, COLORREF color)
{
    return KivTest::WriteBmp(path, cx, cy, [color](int, int) { return color; });
}

// CreateDirectoryW makes only the last part of a path, so the parent folder must already exist. An
// existing folder is fine, as the result is not looked at.
void WriteTableFolder(const std::wstring& folder)
{
    ::CreateDirectoryW(folder.c_str(), nullptr);
    // Two frames side by side, 600 x 250, to match the TableItemCount=2 in the ini text.
    KivTest::WritePng(folder + L"\\Table.png", kCellWidth * 2, kCellHeight, TablePixel);
    KivTest::WritePng(folder + L"\\Chair.png", 52, 52, ChairPixel);
    KivTest::WriteText(folder + L"\\TableResource.INI", TableResourceIni());
}

// The game's folder, and its anti-cheat folder with the picture shown while a seat is assigned.
void WriteGameArt(const std::wstring& strWorkFolder)
{
    const std::wstring folder = strWorkFolder + L"\\TestGameClient";
    // The game's own folder comes first, because the second call makes a folder inside it.
    WriteTableFolder(folder);
    WriteTableFolder(folder + L"\\AvertCheatMode");
    WriteSolidBmp(folder + L"\\AvertCheatMode\\WaitDistribute.bmp", 160, 90, RGB(240, 240, 210));
}

// One table a room, entered through its enter box: the list shows only the own user.
void WriteEnterGameArt(const std::wstring& strWorkFolder)
{
    // Makes both levels itself, since the folder it is given need not exist yet. No chair picture
    // is written, as ShowChair is 0 here.
    const std::wstring folder = strWorkFolder + L"\\TestGameClient";
    ::CreateDirectoryW(strWorkFolder.c_str(), nullptr);
    ::CreateDirectoryW(folder.c_str(), nullptr);
    KivTest::WritePng(folder + L"\\Table.png", kCellWidth * 2, kCellHeight, TablePixel);
    // Five button pictures of 80 x 40 in a row, told apart by their red part: 60, 90, 120, 150 and
    // 180.
    KivTest::WritePng(folder + L"\\Enter.png", 5 * 80, 40, [](int x, int) { return RGB(60 + 30 * (x / 80), 160, 60); });
    KivTest::WriteText(folder + L"\\TableResource.INI",
                  "[Attribute]\r\nShowUser=0\r\nShowChair=0\r\nShowTable=1\r\nShowEnter=1\r\n"
                  "ChairItemCount=1\r\nTableItemCount=2\r\n[Position]\r\nPoint_Enter=110,190\r\n");
}

// Appends one typed text: a describe with size and type, then the characters with their
// terminator. An empty text adds nothing at all, not even a describe.
void PutText(std::vector<BYTE>& bytes, const std::wstring& text, WORD wType)
{
    if (text.empty())
        return;
    // The size is in bytes and counts the terminator: two characters give (2 + 1) * 2 = 6.
    const WORD wSize = WORD((text.size() + 1) * sizeof(WCHAR));
    const tagIPCDataDescribe describe{wSize, wType};
    // The place is kept as an offset because resize may move the buffer.
    const size_t nAt = bytes.size();
    bytes.resize(nAt + sizeof(describe) + wSize);
    std::memcpy(bytes.data() + nAt, &describe, sizeof(describe));
    std::memcpy(bytes.data() + nAt + sizeof(describe), text.c_str(), wSize);
}
} // namespace

int CRecordingRoomKit::ShowMessage(CWnd* pOwner, LPCWSTR pszCaption, LPCWSTR pszText, UINT uType, UINT nElapse)
{
    // Null texts become empty ones, because a std::wstring must not be built from null. The owner
    // is kept as a window handle, so the record can be read after the CWnd is gone.
    Boxes.push_back(tagRoomBox{pszCaption != nullptr ? pszCaption : L"", pszText != nullptr ? pszText : L"", uType,
                               nElapse, pOwner != nullptr ? pOwner->m_hWnd : nullptr});
    // Icon flags do not disturb the test: MB_YESNO with MB_ICONQUESTION is 0x24, and 0x24 & 4 is
    // still 4.
    return (uType & MB_YESNO) == MB_YESNO ? m_nYesNoAnswer : IDOK;
}

bool CRecordingRoomKit::AskTablePassword(CWnd*, LPCWSTR pszPrompt, WCHAR szPassword[33])
{
    PasswordPrompts.emplace_back(pszPrompt != nullptr ? pszPrompt : L"");
    // The limit of 33 keeps at most 32 characters and adds the terminator. A refusal also writes
    // the buffer, leaving it empty, so the caller does not see what stood there before.
    lstrcpynW(szPassword, m_bPasswordAnswer ? m_strPasswordAnswer.c_str() : L"", 33);
    return m_bPasswordAnswer;
}

void CRecordingRoomKit::QueueClientDownload(LPCWSTR pszKindName, LPCWSTR pszProcessName, WORD wGameID, WORD wServerID)
{
    // Both names go straight into std::wstring, so unlike the box texts they must not be null.
    Downloads.push_back(tagRoomDownload{pszKindName, pszProcessName, wGameID, wServerID});
}

void CRecordingRoomKit::PreLoadCustomFace(DWORD dwUserID, DWORD dwCustomID, LPCWSTR)
{
    Faces.emplace_back(dwUserID, dwCustomID);
}

// Compares the whole text and ignores the caption. A box shown earlier in the test still counts
// until the test clears Boxes.
bool CRecordingRoomKit::Shown(const std::wstring& strText) const
{
    for (const tagRoomBox& box : Boxes)
        if (box.strText == strText)
            return true;
    return false;
}

namespace RoomWire
{
std::vector<BYTE> User(const tagPeerUser& user)
{
    // Starts zeroed, so fields that tagPeerUser does not have go out as 0.
    tagRoomUserHead head{};
    head.dwGameID = user.dwGameID;
    head.dwUserID = user.dwUserID;
    // Derived so that different users tend to show different faces: user 1001 gets face 1.
    head.wFaceID = WORD(user.dwUserID % 10);
    head.dwCustomID = user.dwCustomID;
    head.cbGender = user.cbGender;
    head.cbMemberOrder = user.cbMemberOrder;
    head.cbMasterOrder = user.cbMasterOrder;
    head.wTableID = user.wTableID;
    head.wChairID = user.wChairID;
    head.cbUserStatus = user.cbUserStatus;
    head.UserScore.lUserScore = user.lScore;
    head.UserScore.dwWinCount = user.dwWinCount;
    head.UserScore.dwLostCount = user.dwLostCount;
    head.UserScore.dwFleeCount = user.dwFleeCount;
    head.MatchSetting.cbMatchSwitch = user.cbMatchSwitch;
    head.MatchSetting.dwMinWinRate = 50;
    std::vector<BYTE> bytes = Bytes(head);
    PutText(bytes, user.strNickName, DTP_GR_NICK_NAME);
    PutText(bytes, user.strGroupName, DTP_GR_GROUP_NAME);
    PutText(bytes, user.strUnderWrite, DTP_GR_UNDER_WRITE);
    if (user.bFriendMark)
    {
        // The friend mark is a describe of size 0 with no data behind it; its presence alone is
        // the message.
        const tagIPCDataDescribe mark{0, DTP_GR_FRIEND_MARK};
        const size_t nAt = bytes.size();
        bytes.resize(nAt + sizeof(mark));
        std::memcpy(bytes.data() + nAt, &mark, sizeof(mark));
    }
    return bytes;
}

tagColumnItem Column(BYTE cbWidth, BYTE cbDescribe, LPCWSTR pszName)
{
    // Zeroed first, so the bytes behind the name's terminator are the same in every run. A name
    // too long for the field is cut.
    tagColumnItem column{};
    column.cbColumnWidth = cbWidth;
    column.cbDataDescribe = cbDescribe;
    lstrcpynW(column.szColumnName, pszName, ARRAYSIZE(column.szColumnName));
    return column;
}

std::vector<BYTE> Columns(const std::vector<tagColumnItem>& columns)
{
    // One count byte, then the records without a gap. The count is a BYTE, so a list may hold at
    // most 255 columns.
    std::vector<BYTE> bytes(1 + columns.size() * sizeof(tagColumnItem));
    bytes[0] = BYTE(columns.size());
    // An empty vector may return null from data(), which memcpy must not be given even for 0
    // bytes.
    if (!columns.empty())
        std::memcpy(bytes.data() + 1, columns.data(), columns.size() * sizeof(tagColumnItem));
    return bytes;
}

std::vector<BYTE> ServerConfig(WORD wTableCount, WORD wChairCount, WORD wServerType, DWORD dwServerRule)
{
    // The braces fill the record in its declared order. Three neighbouring values are WORDs, so an
    // exchanged pair would still compile.
    return Bytes(tagRoomServerConfig{wTableCount, wChairCount, wServerType, dwServerRule});
}

std::vector<BYTE> LogonSuccess(DWORD dwUserRight, DWORD dwMasterRight)
{
    return Bytes(tagRoomLogonSuccess{dwUserRight, dwMasterRight});
}

std::vector<BYTE> LogonFailure(DWORD dwErrorCode, const std::wstring& strText)
{
    // The text follows the error code directly, with no describe in front. It keeps its
    // terminator, so an empty text still adds two bytes.
    std::vector<BYTE> bytes = Bytes(tagRoomLogonFailure{dwErrorCode});
    const size_t nAt = bytes.size();
    bytes.resize(nAt + (strText.size() + 1) * sizeof(WCHAR));
    std::memcpy(bytes.data() + nAt, strText.c_str(), (strText.size() + 1) * sizeof(WCHAR));
    return bytes;
}

std::vector<BYTE> UserScore(DWORD dwUserID, SCORE lScore, SCORE lInsure)
{
    // Only the score and the insured amount are set; the other figures of the record go out as 0.
    tagRoomUserScore score{};
    score.dwUserID = dwUserID;
    score.UserScore.lUserScore = lScore;
    score.UserScore.lUserInsure = lInsure;
    return Bytes(score);
}

std::vector<BYTE> UserStatus(DWORD dwUserID, WORD wTableID, WORD wChairID, BYTE cbUserStatus)
{
    tagRoomUserStatus status{};
    status.dwUserID = dwUserID;
    status.UserStatus.wTableID = wTableID;
    status.UserStatus.wChairID = wChairID;
    status.UserStatus.cbUserStatus = cbUserStatus;
    return Bytes(status);
}

std::vector<BYTE> TableInfo(const std::vector<tagTableStatus>& tables)
{
    // The head carries the number of tables as a WORD. An empty list sends the head alone.
    std::vector<BYTE> bytes = Bytes(tagTableInfoHead{WORD(tables.size())});
    const size_t nAt = bytes.size();
    bytes.resize(nAt + tables.size() * sizeof(tagTableStatus));
    if (!tables.empty())
        std::memcpy(bytes.data() + nAt, tables.data(), tables.size() * sizeof(tagTableStatus));
    return bytes;
}
} // namespace RoomWire

RoomWire::tagPeerUser OtherUser(DWORD dwUserID, LPCWSTR pszNickName, WORD wTableID, WORD wChairID,
                                BYTE cbUserStatus)
{
    RoomWire::tagPeerUser user;
    user.dwUserID = dwUserID;
    // User 1002 gets 881002. User id 1 would get 880001, which is the own user's game id, so tests
    // need other ids.
    user.dwGameID = 880000 + dwUserID;
    user.strNickName = pszNickName;
    user.wTableID = wTableID;
    user.wChairID = wChairID;
    user.cbUserStatus = cbUserStatus;
    return user;
}

RoomWire::tagPeerUser OwnUser()
{
    // Ids, nickname and score repeat what SetUp puts into the global user data. Change them
    // together, or the server would describe a different player from the one logged on.
    RoomWire::tagPeerUser own;
    own.dwUserID = kOwnUserID;
    own.dwGameID = kOwnGameID;
    own.strNickName = L"快乐玩家";
    own.lScore = 1234567;
    return own;
}

void RoomViewTest::SetUp()
{
    ASSERT_TRUE(m_Peer.IsListening());
    // Redirects the settings before anything reads them, then drops what an interrupted run may
    // have left there.
    CKivRegKey::SetApplicationKey(kApplicationKey);
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kRegistryPath);
    g_Refusals.clear();
    SetWireRefusalSink(KeepRefusal);

    WCHAR szTemp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, szTemp);
    // GetTempPathW ends its path with a backslash, so none is added. Process id and tick count
    // keep test programs running side by side apart.
    m_strWorkFolder = std::wstring(szTemp) + L"RoomViewTests." + std::to_wstring(::GetCurrentProcessId()) + L"." +
                      std::to_wstring(::GetTickCount());
    ::CreateDirectoryW(m_strWorkFolder.c_str(), nullptr);
    WriteGameArt(m_strWorkFolder);

    m_pFrame = CreateFrame(&g_NoLogonKit);
    ASSERT_NE(m_pFrame, nullptr);
    // Set before a room is entered, so that boxes a room raises on its way in are recorded instead
    // of waiting for a click.
    m_pFrame->SetRoomViewKit(&m_Kit);

    // The user data has to be complete before the logon event goes out, because its receivers may
    // read it at once.
    tagGlobalUserData* pData = m_GlobalUserInfo.GetGlobalUserData();
    pData->dwUserID = kOwnUserID;
    pData->dwGameID = kOwnGameID;
    lstrcpynW(pData->szAccounts, L"player01", 32);
    lstrcpynW(pData->szNickName, L"快乐玩家", 32);
    lstrcpynW(pData->szPassToken, L"0123456789ABCDEF0123456789ABCDEF", 33);
    pData->lUserScore = 1234567;
    pData->cbMachineBound = 1;
    m_LobbyEventHub.SendLobbyEvent(LOBBY_EVENT_LOGON, 0);
    KivTest::PumpMessages(20);
}

void RoomViewTest::TearDown()
{
    // SetUp may have stopped at a failed assertion, and TearDown runs even then, so the frame can
    // still be null.
    if (m_pFrame != nullptr && ::IsWindow(m_pFrame->m_hWnd))
        m_pFrame->DestroyWindow(); // the frame deletes itself, and its rooms go with it
    m_pFrame = nullptr;
    // Messages still queued are handled while the sink, the files and the test's registry key are
    // in place; those are taken away afterwards.
    KivTest::PumpMessages(30);
    SetWireRefusalSink(nullptr);
    KivTest::DeleteTree(m_strWorkFolder);
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kRegistryPath);
    CKivRegKey::SetApplicationKey(L"VxGamePlatform");
}

CGameServerEntry* RoomViewTest::AddServer(bool bUnderNode, WORD wServerID, WORD wPort)
{
    // Records go in from the top down, category, kind, node and server, because each names its
    // parent by id. Without a node the server carries node id 0 and hangs directly under its kind.
    CGameListStore& store = m_pFrame->GetGameListStore();
    const tagGameCategory category = ListRecords::Category(kTypeID, 1, L"牌类游戏");
    const tagGameKind kind = ListRecords::Kind(kTypeID, kKindID, 1, kKindName, kClientProgram, kGameID);
    store.InsertCategory(&category);
    store.InsertKind(&kind);
    if (bUnderNode)
    {
        const tagGameGroup node = ListRecords::Node(kKindID, kNodeID, 1, kNodeName);
        store.InsertGroup(&node);
    }
    const tagGameServer server = ListRecords::Server(kKindID, bUnderNode ? kNodeID : 0, wServerID, 1, kServerName, 3,
                                                     100, wPort != 0 ? wPort : m_Peer.Port());
    store.InsertServer(&server);
    return store.FindServer(wServerID);
}

CRoomView* RoomViewTest::Enter(CGameServerEntry* pServerEntry)
{
    // Lets the result of AddServer be passed on unchecked.
    if (pServerEntry == nullptr)
        return nullptr;
    auto* pView = dynamic_cast<CRoomView*>(m_pFrame->EnterRoomServer(pServerEntry));
    if (pView == nullptr)
        return nullptr;
    pView->GetTableGridView().GetTableArtwork()->SetWorkDirectory(m_strWorkFolder.c_str());
    // USER_TIMER_MAXIMUM is about 24 days in milliseconds, so the start watch cannot fire during a
    // test. The other two times stay at the launcher's own values.
    pView->GetClientLauncher().SetTimingForTest(USER_TIMER_MAXIMUM, CClientLauncher::kConnectedWatch,
                                                CClientLauncher::kCloseWait);
    return pView;
}

CRoomView* RoomViewTest::Room() const
{
    // A room still being entered comes before the open ones, so during an entry this is the new
    // room even if another is open.
    if (m_pFrame->GetRoomViewEnter() != nullptr)
        return m_pFrame->GetRoomViewEnter();
    return m_pFrame->GetRoomViewItem(0);
}

bool RoomViewTest::WaitFor(const std::function<bool()>& condition, DWORD dwTimeout)
{
    // The room works on this same thread, so waiting has to pump messages; a plain sleep would
    // stop the very thing waited for.
    return KivTest::PumpUntil(condition, dwTimeout, KivTest::PumpMode::PreTranslate);
}

bool RoomViewTest::WaitForRequest(WORD wMainCmdID, WORD wSubCmdID, size_t nCount)
{
    // Compares a total, so a request that arrived before the call satisfies it at once. To wait
    // for a second one of the same kind, pass 2.
    return WaitFor([&] { return m_Peer.CountRequests(wMainCmdID, wSubCmdID) >= nCount; });
}

bool RoomViewTest::WaitForStatus(DWORD dwServiceStatus)
{
    // Looks the room up again on each try, because it moves from entering to open, or goes away,
    // while messages are pumped.
    return WaitFor([&] { return Room() != nullptr && Room()->GetServiceStatus() == dwServiceStatus; });
}

bool RoomViewTest::ServeUntilFinish(const tagRoomScript& script)
{
    // The peer answers only after the room's logon request has come in, so no message overtakes
    // the link.
    if (!WaitForRequest(MDM_GR_LOGON, SUB_GR_LOGON_USERID))
        return false;
    m_Peer.Send(MDM_GR_LOGON, SUB_GR_LOGON_SUCCESS, RoomWire::LogonSuccess(script.dwUserRight, script.dwMasterRight));
    m_Peer.Send(MDM_GR_CONFIG, SUB_GR_CONFIG_COLUMN,
                RoomWire::Columns({RoomWire::Column(0, 0, L""), RoomWire::Column(100, 3, L"用户名"),
                                   RoomWire::Column(60, 1, L"游戏ID"), RoomWire::Column(80, 30, L"游戏币"),
                                   RoomWire::Column(60, 44, L"级别")}));
    m_Peer.Send(MDM_GR_CONFIG, SUB_GR_CONFIG_SERVER,
                RoomWire::ServerConfig(script.wTableCount, script.wChairCount, script.wServerType, script.dwServerRule));
    m_Peer.Send(MDM_GR_CONFIG, SUB_GR_CONFIG_LEVEL);
    for (const RoomWire::tagPeerUser& user : script.Users)
        m_Peer.Send(MDM_GR_USER, SUB_GR_USER_ENTER, RoomWire::User(user));
    // Without this the status could be checked while columns or users are still unread.
    Settle();
    return Room() != nullptr && Room()->GetServiceStatus() == ROOM_STATUS_LOGON_OK;
}

CRoomView* RoomViewTest::EnterAndServe(const RoomWire::tagPeerUser& own,
                                       const std::vector<RoomWire::tagPeerUser>& others, DWORD dwServerRule,
                                       DWORD dwUserRight)
{
    // The room is entered with the default server on the peer's port. Null after this point can
    // also mean that serving failed, and the room may then still exist.
    CRoomView* pView = EnterRoom();
    if (pView == nullptr)
        return nullptr;
    tagRoomScript script;
    script.dwServerRule = dwServerRule;
    script.dwUserRight = dwUserRight;
    script.Users.push_back(own);
    script.Users.insert(script.Users.end(), others.begin(), others.end());
    return ServeRoom(script) ? pView : nullptr;
}

bool RoomViewTest::ServeRoom(const tagRoomScript& script)
{
    if (!ServeUntilFinish(script))
        return false;
    // Sent only after the rest was read, so a failure before it shows up as a false from
    // ServeUntilFinish.
    m_Peer.Send(MDM_GR_LOGON, SUB_GR_LOGON_FINISH);
    return WaitForStatus(ROOM_STATUS_SERVING);
}

void RoomViewTest::Settle()
{
    // A table status one byte short: its refusal is logged once everything before it was read.
    static const std::wstring kMarker = L"refused 4/101 size 1 too-short";
    // One byte is too short for a table status, so the message changes no table and leaves only
    // its log line. The marker must match that line to the letter.
    m_Peer.Send(MDM_GR_STATUS, SUB_GR_TABLE_STATUS, std::vector<BYTE>(1, 0));
    bool bRead = false;
    WaitFor([&] {
        for (auto it = g_Refusals.begin(); it != g_Refusals.end(); ++it)
            if (*it == kMarker)
            {
                // Taken out so that Refusals shows only what the test itself provoked, and so that
                // the next Settle waits for a new line. A test that sends this same short message
                // cannot tell its line from the marker.
                g_Refusals.erase(it);
                return bRead = true;
            }
        return !m_Peer.IsConnected();
    });
    // A timeout marks the test as failed but does not end it; the caller carries on.
    EXPECT_TRUE(bRead || !m_Peer.IsConnected()) << "the room did not read what the peer sent";
}

void RoomViewTest::SendAndSettle(WORD wMainCmdID, WORD wSubCmdID, std::vector<BYTE> data)
{
    m_Peer.Send(wMainCmdID, wSubCmdID, std::move(data));
    Settle();
}

std::wstring RoomViewTest::WriteEnterGameArt()
{
    const std::wstring folder = m_strWorkFolder + L"\\enter";
    // The qualifier is needed: inside the class the plain name finds this member, which takes no
    // argument. The folder lies under the work folder, so TearDown deletes it too. The view does
    // not use it until the test sets it as the art's work directory.
    RoomTest::WriteEnterGameArt(folder);
    return folder;
}

std::vector<std::wstring> RoomViewTest::Refusals() const
{
    // Returns a copy, so lines logged later do not change what a test is looking at.
    return g_Refusals;
}

std::wstring RoomViewTest::ChatText()
{
    CRoomView* pView = Room();
    if (pView == nullptr)
        return {};
    CString text;
    // The range from 0 to -1 is the whole text of the control.
    pView->GetChatMessage().GetTextRange(0, -1, text);
    return static_cast<LPCWSTR>(text);
}
} // namespace RoomTest
