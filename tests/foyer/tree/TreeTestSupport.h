// Shared pieces of the game list tests: records, a host that keeps what the tree asks of
// the frame and the server-list job, and a fixture with a real tree over the real store.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lobby/shell/GameListStore.h"
#include "lobby/shell/GameListTree.h"
#include "platform-data/groundwork/ParameterGlobal.h"
#include "platform/framework/Wnd.h"
#include "tests/foyer/ListTestSupport.h"
#include "tests/support/WindowTest.h"

namespace TreeSupport {

constexpr LPCWSTR kApplicationKey = L"KivFoyerTreeTests";
constexpr LPCWSTR kClientWithLogo = L"TestGameClient.exe";

using KivTest::Pump;
using KivTest::PumpUntil;

using ListRecords::Category;
using ListRecords::Kind;
using ListRecords::Node;
using ListRecords::Page;
using ListRecords::Server;

// <work directory>\name
std::wstring WorkPath(LPCWSTR pszName);
void RemoveWorkFile(LPCWSTR pszName);
void WriteWorkFile(LPCWSTR pszName, const std::vector<BYTE>& bytes);
// Empty when the file is missing.
std::vector<BYTE> ReadWorkFile(LPCWSTR pszName);
// Writes Collocate\Collocate.INI (UTF-16 with BOM, so Chinese names survive).
void WriteCollocate(const std::wstring& strText);
void RemoveCollocate();

// A real click of the left (or right) button at a point of the window's client area.
void ClickAt(HWND hWnd, POINT ptClient, bool bRightButton = false);

// Counts the messages sent to a window while it lives (a subclass on top of all others).
class CMessageCount
{
public:
    explicit CMessageCount(HWND hWnd);
    ~CMessageCount();
    CMessageCount(const CMessageCount&) = delete;
    CMessageCount& operator=(const CMessageCount&) = delete;

    int Of(UINT message) const;
    // Messages that ask a tree control about its rows.
    int TreeReads() const;

private:
    static LRESULT CALLBACK Proc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR uId, DWORD_PTR pThis);
    HWND m_hWnd;
    std::vector<std::pair<UINT, int>> m_Counts;
};

struct tagDownload
{
    std::wstring strKindName;
    std::wstring strProcessName;
    WORD wKindID;
    WORD wServerID;
};

class CFakeHost final : public IGameListTreeHost
{
public:
    void EnterRoomServer(CGameServerEntry* pServerEntry) override { m_EnteredServers.push_back(pServerEntry); }
    void OpenBrowserPage(LPCWSTR pszURL) override { m_OpenedPages.push_back(pszURL); }
    void UpdateOnlineTotal() override { ++m_nOnlineTotalUpdates; }
    void QueryOnline() override { ++m_nOnlineQueries; }
    void RequestKindServers(WORD wKindID) override { m_RequestedKinds.push_back(wKindID); }
    void QueueClientDownload(LPCWSTR pszKindName, LPCWSTR pszProcessName, WORD wKindID, WORD wServerID) override
    {
        m_Downloads.push_back({pszKindName, pszProcessName, wKindID, wServerID});
    }
    DWORD GetTimeSeconds() override { return m_dwNow; }

    std::vector<CGameServerEntry*> m_EnteredServers;
    std::vector<std::wstring> m_OpenedPages;
    int m_nOnlineTotalUpdates = 0;
    int m_nOnlineQueries = 0;
    std::vector<WORD> m_RequestedKinds;
    std::vector<tagDownload> m_Downloads;
    DWORD m_dwNow = 1700000000;
};

} // namespace TreeSupport

// A visible tree at the top left of the screen, made the store's sink. The recently played
// file and the link file are removed before and after each test.
class TreeTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Destroys the tree (which writes the recently played file) and makes a new one.
    void RecreateTree();
    void DestroyTree();

    CGameListTree& Tree() { return *m_pTree; }
    bool Add(const tagGameCategory& record) { return m_pStore->InsertCategory(&record); }
    bool Add(const tagGameKind& record) { return m_pStore->InsertKind(&record); }
    bool Add(const tagGameGroup& record) { return m_pStore->InsertGroup(&record); }
    bool Add(const tagGameListPage& record) { return m_pStore->InsertPage(&record); }
    bool Add(const tagGameServer& record) { return m_pStore->InsertServer(&record); }
    std::wstring Text(HTREEITEM hItem) const;
    int Image(HTREEITEM hItem) const;
    std::vector<HTREEITEM> Children(HTREEITEM hItem) const;
    std::vector<std::wstring> ChildTexts(HTREEITEM hItem) const;
    HTREEITEM ChildNamed(HTREEITEM hParent, const std::wstring& strText) const;
    bool IsExpanded(HTREEITEM hItem) const;
    // Centre of the row in client coordinates (scrolled into view first).
    POINT RowCentre(HTREEITEM hItem);
    void SendMouse(UINT message, HTREEITEM hItem);
    // What the tree draws, through WM_PRINTCLIENT, into a 32-bit image of its client size.
    COLORREF PrintedPixel(int x, int y);
    void Print();
    void SavePrinted(const std::wstring& strPath);

    TreeSupport::CFakeHost m_Host;
    CParameterGlobal m_ParameterGlobal;
    std::unique_ptr<CGameListStore> m_pStore;
    CWnd m_Frame;
    std::unique_ptr<CGameListTree> m_pTree;

private:
    void CreateTree();
    HDC m_hPrintDC = nullptr;
    HBITMAP m_hPrintBitmap = nullptr;
    HGDIOBJ m_hOldBitmap = nullptr;
};

bool NearColor(COLORREF a, COLORREF b, int nTolerance);
