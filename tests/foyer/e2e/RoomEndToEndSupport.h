// What the room end-to-end tests share: a kit that writes down the room's boxes and
// answers them, and a lobby logged on at the stand-in that enters a room by a real click
// on its row in the game list.
#pragma once

#include "tests/foyer/e2e/InProcessLobby.h"

#include "lobby/room/RoomView.h"
#include "lobby/shell/FoyerFrame.h"
#include "tools/windriver/TreeRows.h"
#include "tools/windriver/WinDriver.h"

#include <algorithm>
#include <string>
#include <vector>

namespace EndToEnd
{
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

class RoomLobbyTest : public InProcessLobby
{
protected:
    static constexpr int IDC_GAME_TREE = 300;
    // The bound of a wait here: a loaded machine stalls the lobby and the stand-in for
    // seconds, and a wait ends as soon as its condition holds.
    static constexpr DWORD kRoomTimeout = 30000;

    // The account the lobby logs on with (of the sample, or of the test's scenario).
    virtual LPCWSTR LogonAccount() const { return L"demo"; }

    void SetUp() override
    {
        InProcessLobby::SetUp();
        if (HasFatalFailure())
            return;
        m_pFrame->SetRoomViewKit(&m_Boxes);
        ASSERT_NE(nullptr, BeginAccountLogon(LogonAccount(), L"demo123"));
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
        for (HANDLE hClient : m_Clients)
        {
            if (::WaitForSingleObject(hClient, 0) == WAIT_TIMEOUT)
                ::TerminateProcess(hClient, 0);
            ::WaitForSingleObject(hClient, 5000);
            ::CloseHandle(hClient);
        }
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
        if (!PumpUntil([&] { return WinDriver::FindTreeRow(Tree(), name, row); }, kRoomTimeout))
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
        ADD_FAILURE() << RoomTrouble();
        return nullptr;
    }

    // The room of the row entered until the box shows. A room the server ends soon after
    // its logon may be serving for less than one poll of a loaded machine, so the box is
    // the sign to wait for, not the serving state.
    ::testing::AssertionResult EnterRoomUntilBox(const std::wstring& name, const std::wstring& box)
    {
        ::testing::AssertionResult clicked = ClickRoomRow(name);
        if (!clicked)
            return clicked;
        if (PumpUntil([&] { return m_Boxes.Shown(box); }, kRoomTimeout))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "no box; " << RoomTrouble();
    }

    // The room's state, its boxes and the server's last lines, for a failure message.
    std::string RoomTrouble() const
    {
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
        return what;
    }

    // Keeps a handle to a started client (m_Clients.back()), ended at the end of the test
    // if still running.
    void HoldClient(DWORD dwProcessId)
    {
        m_dwClient = dwProcessId;
        m_Clients.push_back(::OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE | PROCESS_QUERY_INFORMATION, FALSE,
                                          dwProcessId));
    }

    bool WaitClientEnded(DWORD dwTimeout)
    {
        return PumpUntil([&] { return ::WaitForSingleObject(m_Clients.back(), 0) == WAIT_OBJECT_0; }, dwTimeout);
    }

    // The server log's room lines that hold every word.
    size_t ServerLines(const std::vector<std::string>& words) const
    {
        size_t n = 0;
        for (const std::string& line : m_Server.LogLines())
        {
            bool bAll = line.rfind("room ", 0) == 0;
            for (const std::string& word : words)
                bAll = bAll && line.find(word) != std::string::npos;
            n += bAll ? 1 : 0;
        }
        return n;
    }

    // The visible top-level window of a client process that holds the game view (child
    // viewId), once it shows; null when none shows within the wait.
    HWND WaitForFrameWindow(DWORD dwProcessId, int viewId, DWORD dwTimeout)
    {
        HWND hFrame = nullptr;
        PumpUntil(
            [&] {
                WinDriver::WindowQuery query;
                query.dwProcessId = dwProcessId;
                query.bVisibleOnly = true;
                for (HWND hWnd : WinDriver::FindTopWindows(query))
                    if (WinDriver::FindChildById(hWnd, viewId) != nullptr)
                        hFrame = hWnd;
                return hFrame != nullptr;
            },
            dwTimeout);
        return hFrame;
    }

    CRoomBoxes m_Boxes;
    DWORD m_dwClient = 0;
    std::vector<HANDLE> m_Clients;
};
// The bank's answers over the stand-in's logon link.
constexpr DWORD kBankTimeout = 15000;

// How many lines of a log hold what.
inline size_t CountLines(const std::vector<std::string>& lines, const std::string& what)
{
    size_t n = 0;
    for (const std::string& line : lines)
        n += line.find(what) != std::string::npos ? 1 : 0;
    return n;
}
} // namespace EndToEnd
