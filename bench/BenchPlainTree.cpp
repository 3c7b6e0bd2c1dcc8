#include <windows.h>
#include <commctrl.h>

#include "bench/BenchPlainTree.h"

#include <algorithm>
#include <utility>

LARGE_INTEGER BenchNow()
{
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now;
}

double BenchMilliseconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return double(to.QuadPart - from.QuadPart) * 1000.0 / double(frequency.QuadPart);
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

namespace
{
HTREEITEM NextItem(HWND hTree, HTREEITEM hItem, UINT nCode)
{
    return reinterpret_cast<HTREEITEM>(SendMessageW(hTree, TVM_GETNEXTITEM, nCode, reinterpret_cast<LPARAM>(hItem)));
}

HTREEITEM AppendRow(HWND hTree, HTREEITEM hParent, const tagPlainRow& row)
{
    TVINSERTSTRUCTW insert = {};
    insert.hParent = hParent;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    insert.item.pszText = const_cast<LPWSTR>(row.strText.c_str());
    insert.item.iImage = insert.item.iSelectedImage = row.nImage;
    return reinterpret_cast<HTREEITEM>(SendMessageW(hTree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
}
} // namespace

std::vector<tagPlainRow> ReadTreeRows(HWND hTree)
{
    std::vector<tagPlainRow> rows;
    // Pending siblings chains: (first item, parent row index).
    std::vector<std::pair<HTREEITEM, int>> pending{{NextItem(hTree, nullptr, TVGN_ROOT), -1}};
    while (!pending.empty())
    {
        auto [hItem, nParent] = pending.back();
        pending.pop_back();
        if (hItem == nullptr)
            continue;
        pending.push_back({NextItem(hTree, hItem, TVGN_NEXT), nParent});
        WCHAR szText[128] = L"";
        TVITEMW item = {};
        item.hItem = hItem;
        item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_STATE;
        item.stateMask = TVIS_EXPANDED;
        item.pszText = szText;
        item.cchTextMax = ARRAYSIZE(szText);
        SendMessageW(hTree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
        rows.push_back({nParent, szText, item.iImage, (item.state & TVIS_EXPANDED) != 0});
        pending.push_back({NextItem(hTree, hItem, TVGN_CHILD), int(rows.size() - 1)});
    }
    return rows;
}

double FillPlainTree(const std::vector<tagPlainRow>& rows, bool bExpand, SIZE size, size_t* pnRows)
{
    HWND hHost = CreateWindowExW(0, L"STATIC", L"plain", WS_POPUP | WS_VISIBLE, 0, 0, size.cx, size.cy, nullptr,
                                 nullptr, nullptr, nullptr);
    HWND hTree = CreateWindowExW(0, WC_TREEVIEWW, L"", WS_CHILD | WS_VISIBLE, 0, 0, size.cx, size.cy, hHost, nullptr,
                                 nullptr, nullptr);
    std::vector<HTREEITEM> items(rows.size(), nullptr);

    const LARGE_INTEGER start = BenchNow();
    for (size_t i = 0; i < rows.size(); ++i)
    {
        const int nParent = rows[i].nParent;
        const HTREEITEM hParent = nParent < 0 ? TVI_ROOT : items[size_t(nParent)];
        if (hParent != nullptr)
            items[i] = AppendRow(hTree, hParent, rows[i]);
    }
    if (bExpand)
    {
        SendMessageW(hTree, WM_SETREDRAW, FALSE, 0);
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].bExpanded && items[i] != nullptr)
                SendMessageW(hTree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(items[i]));
        SendMessageW(hTree, WM_SETREDRAW, TRUE, 0);
    }
    const LARGE_INTEGER end = BenchNow();

    if (pnRows != nullptr)
        *pnRows = size_t(SendMessageW(hTree, TVM_GETCOUNT, 0, 0));
    DestroyWindow(hHost);
    return BenchMilliseconds(start, end);
}
