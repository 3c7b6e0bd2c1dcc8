#pragma once
// Rows of a tree-view control in another process, read through memory the driver
// lends the control inside that process, and real mouse clicks on them.
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

namespace WinDriver
{
struct TreeRow
{
    HTREEITEM hItem = nullptr;
    int nDepth = 0;
    std::wstring strText;
};

// Every row, depth first (collapsed rows' children included).
std::vector<TreeRow> ListTreeRows(HWND hTree, DWORD timeout = 2000);
// The first row whose text starts with prefix; its parents are expanded and it is
// scrolled into view. False when there is none.
bool FindTreeRow(HWND hTree, const std::wstring& prefix, TreeRow& row, DWORD timeout = 2000);
// The row's rectangle in screen coordinates (the text part).
bool GetTreeRowRect(HWND hTree, HTREEITEM hItem, RECT& rc, DWORD timeout = 2000);
// A real left click (two with bDouble) at the middle of the rectangle.
bool ClickAt(const RECT& rc, bool bDouble);
} // namespace WinDriver
