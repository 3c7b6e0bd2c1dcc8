// What the room administration tests share: a kit that also writes down the lobby-page
// addresses and the bank replies the room hands on, a room served with the own user's
// master order and rights, and a way to act inside the room's modal windows.
#pragma once

#include "tests/foyer/room/view/RoomViewTestSupport.h"

#include <functional>
#include <string>
#include <vector>

namespace RoomTest
{
struct tagForwardedInsure
{
    WORD wMainCmdID;
    WORD wSubCmdID;
    std::vector<BYTE> Data;
};

class CManageRoomKit : public CRecordingRoomKit
{
public:
    void OpenBrowserPage(LPCWSTR pszURL) override { BrowserPages.emplace_back(pszURL); }
    bool ForwardInsureMessage(WORD wMainCmdID, WORD wSubCmdID, const void* pData, WORD wDataSize) override;

    std::vector<std::wstring> BrowserPages;
    std::vector<tagForwardedInsure> Insures;
};

// The wire form of the messages these tests send.
namespace ManageWire
{
std::vector<BYTE> SystemMessage(WORD wType, const std::wstring& strText);
// 1000/2: the head, the text (wLength characters, terminator included), then the records.
std::vector<BYTE> ActionMessage(WORD wType, const std::wstring& strText, const std::vector<BYTE>& records);
// One action record: button id, data size, kind, then the flag byte and the address.
std::vector<BYTE> ActionRecord(DWORD dwButtonID, BYTE cbKind, BYTE cbFlags, const std::wstring& strAddress);
} // namespace ManageWire

class RoomManageTest : public RoomViewTest
{
protected:
    void SetUp() override;

    // A serving room whose own user has the master order and rights given; others join it.
    CRoomView* ServeMaster(BYTE cbMasterOrder, DWORD dwMasterRight,
                           const std::vector<RoomWire::tagPeerUser>& others = {}, WORD wServerType = GAME_GENRE_GOLD, DWORD dwServerRule = 0, WORD wChairCount = kChairCount);
    // The room's command as the menus send it; returns when the room has handled it.
    void Command(UINT nCommandID);
    // The script runs inside the next loop that dispatches this thread's messages (a
    // modal window's); true once it ran. Call Forget if no such loop came.
    static void RunInNextLoop(const std::function<void()>& script);
    static bool ScriptRan();
    static void ForgetScript();
    // The command with the script run inside the modal window it opens: true once it ran.
    bool CommandWithModal(UINT nCommandID, const std::function<void()>& script);
    // A top-level window of this thread with that caption, or null.
    static HWND FindThreadWindow(const std::wstring& strCaption);
    IClientUserItem* User(DWORD dwUserID);

    CManageRoomKit m_ManageKit;
};
} // namespace RoomTest
