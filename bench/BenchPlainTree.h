// The floor the game-list benchmarks measure against: a bare tree control in a bare
// window, given the same rows the lobby's tree ends up with, the cheapest way a plain
// program can (each row appended under its parent, parents first).
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

LARGE_INTEGER BenchNow();
double BenchMilliseconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to);
double Median(std::vector<double> values);

struct tagPlainRow
{
    int nParent;   // index of the parent row, -1 at the top
    std::wstring strText;
    int nImage;
    bool bExpanded;
};

// The rows of a tree control, parents before children, in the control's order.
std::vector<tagPlainRow> ReadTreeRows(HWND hTree);

// Fills a bare SysTreeView32 in a visible bare window of the size given. With bExpand the
// rows marked expanded are expanded afterwards, with redraw off meanwhile (expanding a
// shown row redraws the control each time). Returns the milliseconds of the fill; rows
// inserted into *pnRows.
double FillPlainTree(const std::vector<tagPlainRow>& rows, bool bExpand, SIZE size, size_t* pnRows = nullptr);
