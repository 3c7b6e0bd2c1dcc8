/*
 * Reads the rows of a tree control that may belong to another process, and clicks on them with
 * real mouse input. Tree messages carry pointers that Windows does not translate between
 * processes, so their structures are placed in memory allocated inside the control's process and
 * copied in and out around each message. A caller finds a row by its text, which also scrolls it
 * into view, then asks for its screen rectangle and clicks its centre. The timeout applies to each
 * message sent, not to a whole operation.
 */
#include "tools/windriver/TreeRows.h"

namespace WinDriver
{
namespace
{
// A block of the control's own process memory for one message's in and out.
class CRemoteBlock
{
public:
    // A failed OpenProcess or allocation leaves m_pBlock null, so callers must check IsValid
    // before using the block.
    CRemoteBlock(HWND hWnd, SIZE_T size)
    {
        DWORD pid = 0;
        GetWindowThreadProcessId(hWnd, &pid);
        m_hProcess = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
        if (m_hProcess != nullptr)
            m_pBlock = VirtualAllocEx(m_hProcess, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    }
    ~CRemoteBlock()
    {
        // The memory is released before the handle closes, because VirtualFreeEx needs that
        // handle.
        if (m_pBlock != nullptr)
            VirtualFreeEx(m_hProcess, m_pBlock, 0, MEM_RELEASE);
        if (m_hProcess != nullptr)
            CloseHandle(m_hProcess);
    }
    // A copy would release the same memory and handle twice.
    CRemoteBlock(const CRemoteBlock&) = delete;
    CRemoteBlock& operator=(const CRemoteBlock&) = delete;

    bool IsValid() const { return m_pBlock != nullptr; }
    BYTE* Address(SIZE_T offset = 0) const { return static_cast<BYTE*>(m_pBlock) + offset; }
    bool Write(SIZE_T offset, const void* data, SIZE_T size) const
    {
        return WriteProcessMemory(m_hProcess, Address(offset), data, size, nullptr) != FALSE;
    }
    bool Read(SIZE_T offset, void* data, SIZE_T size) const
    {
        return ReadProcessMemory(m_hProcess, Address(offset), data, size, nullptr) != FALSE;
    }

private:
    HANDLE m_hProcess = nullptr;
    void* m_pBlock = nullptr;
};

constexpr int kTextChars = 260;

// A timeout or a hung window gives 0, which callers cannot tell from a real answer of 0; they take
// it as "no item" or "failed".
LRESULT Ask(HWND hTree, UINT message, WPARAM wParam, LPARAM lParam, DWORD timeout)
{
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(hTree, message, wParam, lParam, SMTO_ABORTIFHUNG, timeout, &result))
        return 0;
    return static_cast<LRESULT>(result);
}

HTREEITEM Next(HWND hTree, UINT code, HTREEITEM hItem, DWORD timeout)
{
    return reinterpret_cast<HTREEITEM>(Ask(hTree, TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(hItem), timeout));
}

// The block holds the TVITEMW first and the text buffer right behind it, so pszText is an address
// in the control's process, not in this one.
bool ReadRowText(HWND hTree, const CRemoteBlock& block, HTREEITEM hItem, std::wstring& text, DWORD timeout)
{
    TVITEMW item{};
    item.mask = TVIF_TEXT | TVIF_HANDLE;
    item.hItem = hItem;
    item.pszText = reinterpret_cast<LPWSTR>(block.Address(sizeof(TVITEMW)));
    item.cchTextMax = kTextChars;
    // Empties the buffer first, as the block is reused for each row and would otherwise still hold
    // the previous row's text.
    WCHAR empty = 0;
    if (!block.Write(0, &item, sizeof(item)) || !block.Write(sizeof(TVITEMW), &empty, sizeof(empty)))
        return false;
    if (!Ask(hTree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(block.Address()), timeout))
        return false;
    WCHAR buffer[kTextChars] = {};
    if (!block.Read(sizeof(TVITEMW), buffer, sizeof(buffer)))
        return false;
    buffer[kTextChars - 1] = 0;
    text = buffer;
    return true;
}

// Lists a row, then its children one level deeper, then its next sibling, so rows come in
// top-to-bottom order. The limit counts the rows vector shared by all levels of the recursion. A
// row whose text can't be read is still listed, with empty text.
void Walk(HWND hTree, const CRemoteBlock& block, HTREEITEM hItem, int depth, std::vector<TreeRow>& rows, DWORD timeout)
{
    // Bounded: a tree that changes under the walk must not loop for ever.
    for (; hItem != nullptr && rows.size() < 100000; hItem = Next(hTree, TVGN_NEXT, hItem, timeout))
    {
        TreeRow row;
        row.hItem = hItem;
        row.nDepth = depth;
        ReadRowText(hTree, block, hItem, row.strText, timeout);
        rows.push_back(row);
        Walk(hTree, block, Next(hTree, TVGN_CHILD, hItem, timeout), depth + 1, rows, timeout);
    }
}

void SendMouse(DWORD flags)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof(input));
}
} // namespace

std::vector<TreeRow> ListTreeRows(HWND hTree, DWORD timeout)
{
    std::vector<TreeRow> rows;
    CRemoteBlock block(hTree, sizeof(TVITEMW) + kTextChars * sizeof(WCHAR));
    if (block.IsValid())
        Walk(hTree, block, Next(hTree, TVGN_ROOT, nullptr, timeout), 0, rows, timeout);
    return rows;
}

// Takes the first row in tree order whose text starts with the prefix: "Room 1" also matches "Room
// 10", and an empty prefix matches the first row. When nothing matches, row is left unchanged.
bool FindTreeRow(HWND hTree, const std::wstring& prefix, TreeRow& row, DWORD timeout)
{
    for (const TreeRow& candidate : ListTreeRows(hTree, timeout))
    {
        if (candidate.strText.compare(0, prefix.size(), prefix) != 0)
            continue;
        row = candidate;
        // Expands the parents and scrolls as needed, since a row that is not visible has no
        // rectangle to click.
        Ask(hTree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(row.hItem), timeout);
        return true;
    }
    return false;
}

// Use rc only when this returns true. TRUE in the message asks for the rectangle of the text
// alone, not of the whole line.
bool GetTreeRowRect(HWND hTree, HTREEITEM hItem, RECT& rc, DWORD timeout)
{
    CRemoteBlock block(hTree, sizeof(RECT));
    // The message takes the item in the rectangle's first bytes.
    RECT in{};
    static_assert(sizeof(HTREEITEM) <= sizeof(RECT));
    memcpy(&in, &hItem, sizeof(hItem));
    if (!block.IsValid() || !block.Write(0, &in, sizeof(in)))
        return false;
    if (!Ask(hTree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(block.Address()), timeout))
        return false;
    if (!block.Read(0, &rc, sizeof(rc)))
        return false;
    // The control answers in its own client coordinates; ClickAt needs screen ones. The rectangle
    // is converted as two points.
    MapWindowPoints(hTree, nullptr, reinterpret_cast<POINT*>(&rc), 2);
    return rc.right > rc.left && rc.bottom > rc.top;
}

// The input goes to whatever lies under the cursor, so the target must not be covered. A rectangle
// from (100, 20) to (140, 36) is clicked at (120, 28). The two clicks of a double follow without a
// pause, to stay within the system's double-click time.
bool ClickAt(const RECT& rc, bool bDouble)
{
    if (!SetCursorPos((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2))
        return false;
    for (int i = 0; i < (bDouble ? 2 : 1); ++i)
    {
        SendMouse(MOUSEEVENTF_LEFTDOWN);
        SendMouse(MOUSEEVENTF_LEFTUP);
    }
    return true;
}
} // namespace WinDriver
