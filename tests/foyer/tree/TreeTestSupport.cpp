/*
 * Gives the tree tests their surroundings: a registry key of their own, files in the work
 * directory, real mouse clicks, a message counter and a fixture with a real tree over a real
 * store. SetUp clears leftover files, then makes the store, the host window and the tree in that
 * order. The store points at the tree as its sink, so DestroyTree detaches the sink before the
 * tree goes. Print draws the tree into a memory bitmap that PrintedPixel and SavePrinted read, so
 * it has to run before them.
 */
#include <windows.h>
#include <commctrl.h>

#include "TreeTestSupport.h"

#include "platform/keel/KivRegKey.h"
#include "tests/support/Capture.h"
#include "platform/keel/KivService.h"

#include <cstdlib>

namespace {

// Before any registry key is opened: the tests' own key in place of the product's.
struct CTestRegistryRoot
{
    // The namespace-scope object below runs this during static initialisation, so no fixture has
    // to call it and the tree view class is registered before a tree is created.
    CTestRegistryRoot()
    {
        CKivRegKey::SetApplicationKey(TreeSupport::kApplicationKey);
        INITCOMMONCONTROLSEX init = {sizeof(init), ICC_TREEVIEW_CLASSES | ICC_WIN95_CLASSES};
        ::InitCommonControlsEx(&init);
    }
} g_TestRegistryRoot;

} // namespace

namespace TreeSupport {

std::wstring WorkPath(LPCWSTR pszName)
{
    WCHAR szFolder[MAX_PATH] = L"";
    CKivService::GetWorkDirectory(szFolder, MAX_PATH);
    return std::wstring(szFolder) + L"\\" + pszName;
}

void RemoveWorkFile(LPCWSTR pszName)
{
    const std::wstring strPath = WorkPath(pszName);
    // DeleteFileW fails on a directory, so the second call handles a directory of that name,
    // provided it is empty. When nothing has the name both calls fail, and that is ignored.
    if (!::DeleteFileW(strPath.c_str()))
        ::RemoveDirectoryW(strPath.c_str());
}

void WriteWorkFile(LPCWSTR pszName, const std::vector<BYTE>& bytes)
{
    HANDLE hFile = ::CreateFileW(WorkPath(pszName).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    // A failed assertion returns from this helper only; the calling test records the failure and
    // runs on.
    ASSERT_NE(hFile, INVALID_HANDLE_VALUE);
    DWORD dwWritten = 0;
    // An empty vector skips the write and leaves a file of zero length, because CREATE_ALWAYS has
    // already cut any older contents.
    if (!bytes.empty())
        ::WriteFile(hFile, bytes.data(), static_cast<DWORD>(bytes.size()), &dwWritten, nullptr);
    ::CloseHandle(hFile);
}

std::vector<BYTE> ReadWorkFile(LPCWSTR pszName)
{
    std::vector<BYTE> bytes;
    HANDLE hFile = ::CreateFileW(WorkPath(pszName).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return bytes;
    // There is a single read, so at most the first 4096 bytes of a file are returned.
    bytes.resize(4096);
    DWORD dwRead = 0;
    ::ReadFile(hFile, bytes.data(), static_cast<DWORD>(bytes.size()), &dwRead, nullptr);
    // Trims the buffer to what was read. An empty file therefore gives the same result as a
    // missing one.
    bytes.resize(dwRead);
    ::CloseHandle(hFile);
    return bytes;
}

void WriteCollocate(const std::wstring& strText)
{
    ::CreateDirectoryW(WorkPath(L"Collocate").c_str(), nullptr);
    std::vector<BYTE> bytes = {0xFF, 0xFE};
    const BYTE* p = reinterpret_cast<const BYTE*>(strText.c_str());
    // Appends the characters as they lie in memory, without the terminator: L"ab" makes a file of
    // 2 + 4 = 6 bytes.
    bytes.insert(bytes.end(), p, p + strText.size() * sizeof(WCHAR));
    WriteWorkFile(L"Collocate\\Collocate.INI", bytes);
}

// The file goes first because RemoveDirectoryW takes only an empty directory.
void RemoveCollocate()
{
    ::DeleteFileW(WorkPath(L"Collocate\\Collocate.INI").c_str());
    ::RemoveDirectoryW(WorkPath(L"Collocate").c_str());
}

void ClickAt(HWND hWnd, POINT ptClient, bool bRightButton)
{
    POINT pt = ptClient;
    ::ClientToScreen(hWnd, &pt);
    ::SetCursorPos(pt.x, pt.y);
    // The button events below carry no position and act wherever the cursor is, so the window
    // first gets time to handle the move.
    Pump(30);
    INPUT input[2] = {};
    input[0].type = INPUT_MOUSE;
    input[0].mi.dwFlags = bRightButton ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN;
    input[1].type = INPUT_MOUSE;
    input[1].mi.dwFlags = bRightButton ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP;
    ::SendInput(2, input, sizeof(INPUT));
    // SendInput only queues the click; the window's handlers run while messages are pumped here.
    Pump(150);
}

CMessageCount::CMessageCount(HWND hWnd) : m_hWnd(hWnd)
{
    ::SetWindowSubclass(m_hWnd, &CMessageCount::Proc, 1, reinterpret_cast<DWORD_PTR>(this));
}

// A subclass is identified by its procedure and id together, so both must match the ones given in
// the constructor.
CMessageCount::~CMessageCount()
{
    ::RemoveWindowSubclass(m_hWnd, &CMessageCount::Proc, 1);
}

int CMessageCount::Of(UINT message) const
{
    for (const auto& [uMessage, nCount] : m_Counts)
        if (uMessage == message)
            return nCount;
    return 0;
}

int CMessageCount::TreeReads() const
{
    return Of(TVM_GETNEXTITEM) + Of(TVM_GETITEMW) + Of(TVM_GETITEMA) + Of(TVM_GETITEMSTATE) + Of(TVM_GETITEMRECT) +
           Of(TVM_HITTEST) + Of(TVM_GETCOUNT);
}

LRESULT CALLBACK CMessageCount::Proc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR pThis)
{
    auto* pCount = reinterpret_cast<CMessageCount*>(pThis);
    bool bFound = false;
    // Each message value has one entry, added on its first arrival, which lets Of stop at the
    // first match.
    for (auto& [uMessage, nCount] : pCount->m_Counts)
        if (uMessage == message)
        {
            ++nCount;
            bFound = true;
        }
    if (!bFound)
        pCount->m_Counts.push_back({message, 1});
    // Passing every message on keeps the window behaving as it would without the counter.
    return ::DefSubclassProc(hWnd, message, wParam, lParam);
}

} // namespace TreeSupport

bool NearColor(COLORREF a, COLORREF b, int nTolerance)
{
    // The channel bytes are promoted to int before the subtraction, so 10 against 250 gives 240
    // and does not wrap. With a tolerance of 8, a channel of 100 matches 108 but not 109.
    return std::abs(GetRValue(a) - GetRValue(b)) <= nTolerance && std::abs(GetGValue(a) - GetGValue(b)) <= nTolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= nTolerance;
}

void TreeTest::SetUp()
{
    TreeSupport::RemoveWorkFile(CGameListTree::kRecentFileName);
    TreeSupport::RemoveCollocate();
    m_pStore = std::make_unique<CGameListStore>();
    ASSERT_TRUE(m_Frame.CreateEx(0, nullptr, L"tree host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 300, 640,
                                 nullptr, nullptr));
    CreateTree();
}

void TreeTest::TearDown()
{
    DestroyTree();
    m_pStore.reset();
    // The DC exists only if the test called Print. The old bitmap is selected back first, since a
    // bitmap should not be deleted while a DC holds it.
    if (m_hPrintDC != nullptr)
    {
        ::SelectObject(m_hPrintDC, m_hOldBitmap);
        ::DeleteObject(m_hPrintBitmap);
        ::DeleteDC(m_hPrintDC);
    }
    m_Frame.DestroyWindow();
    // This has to follow DestroyTree, because destroying the tree writes the recently played file
    // again.
    TreeSupport::RemoveWorkFile(CGameListTree::kRecentFileName);
    TreeSupport::RemoveCollocate();
}

void TreeTest::CreateTree()
{
    m_pTree = std::make_unique<CGameListTree>();
    ASSERT_TRUE(m_pTree->Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_SHOWSELALWAYS | TVS_TRACKSELECT,
                                CRect(0, 0, 300, 640), &m_Frame, 300));
    ASSERT_TRUE(m_pTree->InitGameListTree());
    // Host and sink are attached last, so the store has no tree to call until the tree is fully
    // set up.
    m_pTree->SetTreeHost(&m_Host);
    m_pStore->SetGameListSink(m_pTree.get());
}

void TreeTest::DestroyTree()
{
    // The store is null when SetUp stopped early, and the tree is null when a test has already
    // destroyed it, so TearDown can call this in either state.
    if (m_pStore)
        m_pStore->SetGameListSink(nullptr);
    if (m_pTree)
    {
        m_pTree->DestroyWindow();
        m_pTree.reset();
    }
}

// The store and its records stay, so the new tree is attached to the same data and can find the
// file the old one wrote.
void TreeTest::RecreateTree()
{
    DestroyTree();
    CreateTree();
}

std::wstring TreeTest::Text(HTREEITEM hItem) const
{
    return static_cast<LPCWSTR>(m_pTree->GetItemText(hItem));
}

int TreeTest::Image(HTREEITEM hItem) const
{
    // Zeroed, so the answer is 0 if GetItem fills nothing in.
    TVITEMW item = {};
    item.hItem = hItem;
    item.mask = TVIF_IMAGE;
    m_pTree->GetItem(&item);
    return item.iImage;
}

std::vector<HTREEITEM> TreeTest::Children(HTREEITEM hItem) const
{
    std::vector<HTREEITEM> children;
    // TVI_ROOT is a marker and not a real item, so the top level is reached through GetRootItem.
    for (HTREEITEM h = hItem == TVI_ROOT ? m_pTree->GetRootItem() : m_pTree->GetChildItem(hItem); h != nullptr;
         h = m_pTree->GetNextSiblingItem(h))
        children.push_back(h);
    return children;
}

std::vector<std::wstring> TreeTest::ChildTexts(HTREEITEM hItem) const
{
    std::vector<std::wstring> texts;
    for (HTREEITEM h : Children(hItem))
        texts.push_back(Text(h));
    return texts;
}

// With duplicate texts the first child in tree order wins.
HTREEITEM TreeTest::ChildNamed(HTREEITEM hParent, const std::wstring& strText) const
{
    for (HTREEITEM h : Children(hParent))
        if (Text(h) == strText)
            return h;
    return nullptr;
}

bool TreeTest::IsExpanded(HTREEITEM hItem) const
{
    return m_pTree->GetItemState(hItem, TVIS_EXPANDED) != 0;
}

POINT TreeTest::RowCentre(HTREEITEM hItem)
{
    m_pTree->EnsureVisible(hItem);
    RECT rc = {};
    // Measured after the scroll, which may move the row. TRUE asks for the text's rectangle only,
    // so the centre falls on the label and not on the indent or button.
    m_pTree->GetItemRect(hItem, &rc, TRUE);
    return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

// Sends the message straight to the tree without moving the cursor, unlike ClickAt.
void TreeTest::SendMouse(UINT message, HTREEITEM hItem)
{
    const POINT pt = RowCentre(hItem);
    m_pTree->SendMessage(message, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
}

void TreeTest::Print()
{
    RECT rc = {};
    m_pTree->GetClientRect(&rc);
    // The bitmap is made on the first call, at the client size of that moment, and reused by later
    // calls.
    if (m_hPrintDC == nullptr)
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = rc.right;
        // A negative height makes the image top-down, with its first row at the top.
        info.bmiHeader.biHeight = -rc.bottom;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* pBits = nullptr;
        m_hPrintDC = ::CreateCompatibleDC(nullptr);
        m_hPrintBitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pBits, nullptr, 0);
        m_hOldBitmap = ::SelectObject(m_hPrintDC, m_hPrintBitmap);
    }
    m_pTree->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(m_hPrintDC), PRF_CLIENT);
}

COLORREF TreeTest::PrintedPixel(int x, int y)
{
    return ::GetPixel(m_hPrintDC, x, y);
}

void TreeTest::SavePrinted(const std::wstring& strPath)
{
    RECT rc = {};
    m_pTree->GetClientRect(&rc);
    ::CreateDirectoryW(KivTest::ScreenshotFolder().c_str(), nullptr);
    KivTest::CaptureDC(m_hPrintDC, rc.right, rc.bottom).SavePng(strPath);
}
