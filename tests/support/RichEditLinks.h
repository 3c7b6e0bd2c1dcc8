// The runs of a rich edit's text that carry the link effect, in order; the selection is
// put back as it was.
#pragma once

#include <windows.h>
#include <richedit.h>

#include "platform/framework/RichEdit.h"

#include <string>
#include <vector>

inline std::vector<std::wstring> LinkedTexts(CRichEditCtrl& view)
{
    std::vector<std::wstring> links;
    const long nLength = view.GetTextLength();
    CHARRANGE kept{};
    view.SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&kept));
    bool bInLink = false;
    for (long i = 0; i < nLength; ++i)
    {
        view.SetSel(i, i + 1);
        CHARFORMAT2W cf{};
        cf.cbSize = sizeof(cf);
        cf.dwMask = CFM_LINK;
        view.SendMessage(EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
        const bool bLink = (cf.dwEffects & CFE_LINK) != 0;
        if (bLink)
        {
            CString strChar;
            view.GetTextRange(i, i + 1, strChar);
            if (!bInLink)
                links.emplace_back();
            links.back() += static_cast<LPCWSTR>(strChar);
        }
        bInLink = bLink;
    }
    view.SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&kept));
    return links;
}
