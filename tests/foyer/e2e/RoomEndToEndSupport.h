// The room end to end, shared by the room and channel tests: the in-process lobby logged
// on at the stand-in with a room kit that writes its boxes down, a real click on a room's
// row to enter it, and what the stand-in's log says of the room.
#pragma once

#include "tests/foyer/e2e/InProcessLobby.h"

#include "lobby/room/RoomView.h"
#include "lobby/room/TableGridView.h"
#include "lobby/room/res/RoomViewResource.h"
#include "lobby/shell/FoyerFrame.h"
#include "tools/windriver/TreeRows.h"

#include <algorithm>
#include <string>
#include <vector>

namespace EndToEnd
{
inline constexpr int IDC_GAME_TREE = 300;
inline constexpr DWORD kRoomTimeout = 20000;
inline constexpr DWORD kOwnUserID = 10001; // "demo" of the sample

class CRoomBoxes : public CRoomViewKit
{
public:
    int ShowMessage(CWnd*, LPCWSTR, LPCWSTR pszText, UINT uType, UINT) override
    {
        Texts.emplace_back(pszText != nullptr ? pszText : L"");
        return (uType & MB_TYPEMASK) == MB_YESNO ? m_nYesNo : IDOK;
    }
    void OpenWebPage(LPCWSTR pszURL) override { Pages.emplace_back(pszURL); }
    void QueueClientDownload(LPCWSTR, LPCWSTR, WORD, WORD) override { ++m_nDownloads; }
    bool AskTablePassword(CWnd*, LPCWSTR pszPrompt, WCHAR szPassword[33]) override
    {
        Prompts.emplace_back(pszPrompt != nullptr ? pszPrompt : L"");
        lstrcpynW(szPassword, L"1234", 33);
        return true;
    }

    bool Shown(const std::wstring& text) const { return std::find(Texts.begin(), Texts.end(), text) != Texts.end(); }

    int m_nYesNo = IDNO;
    int m_nDownloads = 0;
    std::vector<std::wstring> Texts;
    std::vector<std::wstring> Pages;
    std::vector<std::wstring> Prompts;
};

// Logged on as "demo", the room boxes written down; rooms go before the frame.
class RoomEndToEndFixture : public InProcessLobby
{
protected:
    void SetUp() override
    {
        InProcessLobby::SetUp();
        if (HasFatalFailure())
            return;
        m_pFrame->SetRoomViewKit(&m_Boxes);
        ASSERT_NE(nullptr, BeginAccountLogon(L"demo", L"demo123"));
        ASSERT_TRUE(PumpUntil([this] { return ::IsWindowVisible(m_pFrame->m_hWnd) != FALSE; }, 30000))
            << "the logon did not complete";
    }
    void TearDown() override
    {
        // Rooms go before the frame, as a logoff would close them.
        if (m_pFrame != nullptr)
        {
            m_Boxes.m_nYesNo = IDYES;
            while (CRoomView* pRoom = Room())
                if (!m_pFrame->DeleteRoomView(pRoom))
                    break;
            m_pFrame->SetRoomViewKit(nullptr);
        }
        InProcessLobby::TearDown();
    }

    HWND Tree() const { return ::GetDlgItem(m_pFrame->m_hWnd, IDC_GAME_TREE); }

    bool RowShown(const std::wstring& prefix) const
    {
        for (const WinDriver::TreeRow& row : WinDriver::ListTreeRows(Tree()))
            if (row.strText.compare(0, prefix.size(), prefix) == 0)
                return true;
        return false;
    }

    // A real click on the row whose text starts with the room's name.
    ::testing::AssertionResult ClickRoomRow(const std::wstring& name)
    {
        WinDriver::TreeRow row;
        if (!PumpUntil([&] { return WinDriver::FindTreeRow(Tree(), name, row); }, 15000))
            return ::testing::AssertionFailure() << "no row for the room";
        PumpAsTheLobbyDoes(100); // the row scrolled into view is painted there
        RECT rc{};
        if (!WinDriver::GetTreeRowRect(Tree(), row.hItem, rc))
            return ::testing::AssertionFailure() << "the row is not on screen";
        ::SetForegroundWindow(m_pFrame->m_hWnd);
        if (!WinDriver::ClickAt(rc, false))
            return ::testing::AssertionFailure() << "the mouse did not get there";
        return ::testing::AssertionSuccess();
    }

    CRoomView* Room() const
    {
        if (CRoomView* pEnter = m_pFrame->GetRoomViewEnter())
            return pEnter;
        return m_pFrame->GetRoomViewCount() > 0 ? m_pFrame->GetRoomViewItem(0) : nullptr;
    }

    // The room of the row, entered and serving.
    CRoomView* EnterRoom(const std::wstring& name)
    {
        EXPECT_TRUE(ClickRoomRow(name));
        if (PumpUntil([this] { return Room() != nullptr && Room()->GetServiceStatus() == 4; }, kRoomTimeout))
            return Room();
        // What went wrong, for the failure message.
        std::string what = Room() != nullptr ? "room in status " + std::to_string(Room()->GetServiceStatus()) : "no room";
        for (const std::wstring& text : m_Boxes.Texts)
        {
            char szUtf8[512] = "";
            ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, szUtf8, sizeof(szUtf8), nullptr, nullptr);
            what += std::string("; box: ") + szUtf8;
        }
        const std::vector<std::string> lines = m_Server.LogLines();
        for (size_t i = lines.size() > 12 ? lines.size() - 12 : 0; i < lines.size(); ++i)
            what += "\n  server: " + lines[i];
        ADD_FAILURE() << what;
        return nullptr;
    }

    static int UserRows(CRoomView* pRoom)
    {
        return static_cast<int>(::SendMessageW(::GetDlgItem(pRoom->m_hWnd, IDC_ROOM_USER_LIST), LVM_GETITEMCOUNT, 0, 0));
    }

    static DWORD SeatedUser(CRoomView* pRoom, WORD wTable, WORD wChair)
    {
        IClientUserItem* pUser = pRoom->GetTableGridView().GetClientUserItem(wTable, wChair);
        return pUser != nullptr ? pUser->GetUserID() : 0;
    }

    // The number after "users" in the server's log line of this room's logon.
    int UsersSent(WORD wServerID) const
    {
        const std::string room = "room " + std::to_string(wServerID) + " logon ";
        for (const std::string& line : m_Server.LogLines())
        {
            if (line.find(room) == std::string::npos || line.find(" ok users ") == std::string::npos)
                continue;
            return std::stoi(line.substr(line.find(" ok users ") + 10));
        }
        return -1;
    }

    // The server saw the lobby hang up the room's link.
    bool RoomLinkClosedByLobby(WORD wServerID) const
    {
        std::string link;
        for (const std::string& line : m_Server.LogLines())
        {
            const std::string room = " room " + std::to_string(wServerID) + " ";
            if (line.rfind("accept ", 0) == 0 && line.find(room) != std::string::npos)
                link = line.substr(7, line.find(' ', 7) - 7);
            if (!link.empty() && line == "close " + link + " remote")
                return true;
        }
        return false;
    }

    CRoomBoxes m_Boxes;
};
} // namespace EndToEnd
