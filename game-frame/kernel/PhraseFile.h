// The table's chat phrases: "PhraseInfo.ini", section "GameChatShort", values Phrase1 to
// Phrase15 up to the first empty one, in the game's own folder of the work directory when
// it has the file, else in the work directory. The kernel plays a phrase's sound, the side
// panel offers and sends them.
#pragma once

#include <windows.h>

#include <string>

namespace PhraseFile
{
constexpr WORD kPhraseCount = 15;
constexpr size_t kPhraseChars = 128;

// Without spaces, tabs and line breaks at either end.
std::wstring Trimmed(const std::wstring& text);
// The folder that holds the phrase file in use; bGameOwn tells whether it is the game's.
std::wstring PhraseFolder(bool& bGameOwn);
// Phrase n (from 1), trimmed; empty when the value or the file is missing.
std::wstring ReadPhrase(const std::wstring& folder, WORD wIndex);
// The number of the phrase that is the text (trimmed), 0 for none.
WORD FindPhrase(const std::wstring& folder, LPCWSTR pszChatString);
} // namespace PhraseFile
