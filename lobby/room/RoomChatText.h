// Small pieces of chat text handling the room's chat files share.
#pragma once

#include <windows.h>

#include "ui/skin/SkinRichEdit.h"

#include <string>

namespace RoomChat
{
// The expression index of a text chat.
constexpr WORD kNoExpression = 0xFFFF;
// The longest text that goes out.
constexpr size_t kMaxChatChars = 63;

// The text without spaces, tabs and line breaks at either end.
inline std::wstring Trim(LPCWSTR pszText)
{
    if (pszText == nullptr)
        return {};
    const std::wstring text(pszText);
    const size_t nFirst = text.find_first_not_of(L" \t\r\n");
    if (nFirst == std::wstring::npos)
        return {};
    const size_t nLast = text.find_last_not_of(L" \t\r\n");
    return text.substr(nFirst, nLast - nFirst + 1);
}

// While it lives, text appended to the view stays text: a user's words never become links
// (the user name links are made as links on purpose and stay).
class CPlainTextScope
{
public:
    explicit CPlainTextScope(CSkinRichEdit& edit) : m_Edit(edit) { m_Edit.SetTextLinks(false); }
    // The room's own notices keep their links.
    ~CPlainTextScope() { m_Edit.SetTextLinks(true); }
    CPlainTextScope(const CPlainTextScope&) = delete;
    CPlainTextScope& operator=(const CPlainTextScope&) = delete;

private:
    CSkinRichEdit& m_Edit;
};
} // namespace RoomChat
