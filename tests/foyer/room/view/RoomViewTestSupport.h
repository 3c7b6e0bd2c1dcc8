// What the room view's tests share: the lobby's singletons with its frame (logged on, a
// game in the server list whose client is the build's TestGameClient.exe), a kit that
// writes down the room's boxes and answers them, the game's table art written into a
// temporary work folder, the room's server messages as bytes, and the peer.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include <gtest/gtest.h>

#include "lobby/room/RoomView.h"
#include "tests/foyer/LobbySingletons.h"
#include "tests/foyer/room/view/RoomPeer.h"

#include <functional>
#include <string>
#include <vector>

namespace RoomTest
{
// A visible top-level window of this thread that holds the control (a dialog the room
// opened), or null.
HWND DialogWith(int nControlID);

constexpr DWORD kOwnUserID = 1001;
constexpr DWORD kOwnGameID = 880001;
constexpr WORD kTypeID = 1;
constexpr WORD kKindID = 5;
constexpr WORD kGameID = 305;
constexpr WORD kNodeID = 9;
constexpr WORD kServerID = 7;
constexpr LPCWSTR kKindName = L"斗牛";
constexpr LPCWSTR kServerName = L"新手房";
constexpr LPCWSTR kNodeName = L"初级场";
constexpr LPCWSTR kClientProgram = L"TestGameClient.exe";
constexpr WORD kTableCount = 12;
constexpr WORD kChairCount = 4;
// The bound of a wait for the room or the peer. A loaded machine stalls either for
// seconds; a wait ends as soon as its condition holds, so a wide bound costs nothing.
constexpr DWORD kWaitBound = 30000;

struct tagRoomBox
{
    std::wstring strCaption;
    std::wstring strText;
    UINT uType;
    UINT nElapse;
    HWND hOwner;
};

struct tagRoomDownload
{
    std::wstring strKindName;
    std::wstring strProcessName;
    WORD wGameID;
    WORD wServerID;
};

// Boxes are written down and answered: Yes/No boxes with m_nYesNoAnswer, others with IDOK.
class CRecordingRoomKit : public CRoomViewKit
{
public:
    int ShowMessage(CWnd* pOwner, LPCWSTR pszCaption, LPCWSTR pszText, UINT uType, UINT nElapse) override;
    void OpenWebPage(LPCWSTR pszURL) override { Pages.emplace_back(pszURL); }
    void QueueClientDownload(LPCWSTR pszKindName, LPCWSTR pszProcessName, WORD wGameID, WORD wServerID) override;
    void PreLoadCustomFace(DWORD dwUserID, DWORD dwCustomID, LPCWSTR) override;
    // Writes the prompt down; answers m_bPasswordAnswer with m_strPasswordAnswer.
    bool AskTablePassword(CWnd* pOwner, LPCWSTR pszPrompt, WCHAR szPassword[33]) override;
    bool PlayLobbySound(LPCWSTR pszResource) override
    {
        Sounds.emplace_back(pszResource);
        return true;
    }

    bool Shown(const std::wstring& strText) const;

    int m_nYesNoAnswer = IDNO;
    std::vector<tagRoomBox> Boxes;
    std::vector<std::wstring> Pages;
    std::vector<tagRoomDownload> Downloads;
    std::vector<std::pair<DWORD, DWORD>> Faces;
    bool m_bPasswordAnswer = false;
    std::wstring m_strPasswordAnswer;
    std::vector<std::wstring> PasswordPrompts;
    std::vector<std::wstring> Sounds;
};

// The room's server messages, laid out by their records.
namespace RoomWire
{
template <class T>
std::vector<BYTE> Bytes(const T& record)
{
    std::vector<BYTE> bytes(sizeof(T));
    std::memcpy(bytes.data(), &record, sizeof(T));
    return bytes;
}

struct tagPeerUser
{
    DWORD dwUserID = 0;
    DWORD dwGameID = 0;
    std::wstring strNickName;
    WORD wTableID = INVALID_TABLE;
    WORD wChairID = INVALID_CHAIR;
    BYTE cbUserStatus = US_FREE;
    BYTE cbMasterOrder = 0;
    BYTE cbMemberOrder = 0;
    BYTE cbGender = 1;
    SCORE lScore = 0;
    DWORD dwWinCount = 0;
    DWORD dwLostCount = 0;
    DWORD dwFleeCount = 0;
    DWORD dwCustomID = 0;
    BYTE cbMatchSwitch = 0;
    std::wstring strGroupName;
    std::wstring strUnderWrite;
    bool bFriendMark = false;
};
// 3/100: the head, then the nickname, group name and signature as typed texts (with their
// terminators), then the friend marker when set.
std::vector<BYTE> User(const tagPeerUser& user);
std::vector<BYTE> Columns(const std::vector<tagColumnItem>& columns);
tagColumnItem Column(BYTE cbWidth, BYTE cbDescribe, LPCWSTR pszName);
std::vector<BYTE> ServerConfig(WORD wTableCount, WORD wChairCount, WORD wServerType, DWORD dwServerRule);
std::vector<BYTE> LogonSuccess(DWORD dwUserRight, DWORD dwMasterRight);
std::vector<BYTE> LogonFailure(DWORD dwErrorCode, const std::wstring& strText);
std::vector<BYTE> UserScore(DWORD dwUserID, SCORE lScore, SCORE lInsure = 0);
std::vector<BYTE> UserStatus(DWORD dwUserID, WORD wTableID, WORD wChairID, BYTE cbUserStatus);
std::vector<BYTE> TableInfo(const std::vector<tagTableStatus>& tables);
} // namespace RoomWire

// What the server tells the room while it enters, in the protocol's order.
struct tagRoomScript
{
    DWORD dwUserRight = 0;
    DWORD dwMasterRight = 0;
    WORD wTableCount = kTableCount;
    WORD wChairCount = kChairCount;
    WORD wServerType = GAME_GENRE_GOLD;
    DWORD dwServerRule = 0;
    std::vector<RoomWire::tagPeerUser> Users; // the own user first, as a server sends them
};

// The own user as a server describes it, unseated.
RoomWire::tagPeerUser OwnUser();
// Another user as a server describes it: game id 880000 + user id, at that seat.
RoomWire::tagPeerUser OtherUser(DWORD dwUserID, LPCWSTR pszNickName, WORD wTableID, WORD wChairID,
                                BYTE cbUserStatus);

class RoomViewTest : public ::testing::Test, public LobbyTest::CLobbySingletons
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The game's kind (type 1) and the room in the store; the room under a node when asked.
    // The server's port is the peer's unless given.
    CGameServerEntry* AddServer(bool bUnderNode, WORD wServerID = kServerID, WORD wPort = 0);
    // Enters the room of the store's server: the view the frame made, or null. The view's
    // table art is looked up in this test's work folder. The client the room starts for a
    // seated user ends at once here (no script), so its launcher's start watch is taken out:
    // it would stand the user up at whatever point a slow run had reached.
    CRoomView* Enter(CGameServerEntry* pServerEntry);
    CRoomView* EnterRoom(bool bUnderNode = false) { return Enter(AddServer(bUnderNode)); }
    // The room being entered or the open one; null when none is left.
    CRoomView* Room() const;

    static bool WaitFor(const std::function<bool()>& condition, DWORD dwTimeout = kWaitBound);
    bool WaitForRequest(WORD wMainCmdID, WORD wSubCmdID, size_t nCount = 1);
    bool WaitForStatus(DWORD dwServiceStatus);
    // The room's logon reaches the peer, the peer plays the script up to the logon finish,
    // and the room is serving.
    bool ServeRoom(const tagRoomScript& script);
    // Enters the room and serves it with the own user first, then the others: the view,
    // or null.
    CRoomView* EnterAndServe(const RoomWire::tagPeerUser& own, const std::vector<RoomWire::tagPeerUser>& others,
                             DWORD dwServerRule, DWORD dwUserRight);
    // Everything of ServeRoom but the logon finish.
    bool ServeUntilFinish(const tagRoomScript& script);
    // Sends one message and waits until the room has read everything sent so far (the
    // peer's messages arrive in order, and the marker's answer comes after them), or while
    // no link is up: a room whose link closed reads nothing more.
    void SendAndSettle(WORD wMainCmdID, WORD wSubCmdID, std::vector<BYTE> data);
    void Settle();
    // A work folder whose game shows one big table with an enter box (one chair a table):
    // its path.
    std::wstring WriteEnterGameArt();
    // The lines the room's refusals logged since the test began.
    std::vector<std::wstring> Refusals() const;
    std::wstring ChatText();

    CRoomPeer m_Peer;
    CRecordingRoomKit m_Kit;
    CFoyerFrame* m_pFrame = nullptr;
    std::wstring m_strWorkFolder;
};
} // namespace RoomTest
