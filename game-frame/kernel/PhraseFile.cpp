/*
 * Finds the chat phrases on disk and turns a phrase number into its text, or a chat line back into
 * its number. PhraseFolder picks the folder, and its result is what ReadPhrase and FindPhrase
 * expect as their first argument. Nothing is kept between calls, so each lookup goes through the
 * profile functions again.
 */
#include <windows.h>

#include "game-frame/kernel/PhraseFile.h"

#include "platform/keel/KivService.h"

#include <cwchar>

namespace PhraseFile
{
namespace
{
constexpr LPCWSTR kPhraseSection = L"GameChatShort";

// The game program's file name without folder and extension.
std::wstring ProgramTitle()
{
    WCHAR szPath[MAX_PATH] = L"";
    GetModuleFileNameW(nullptr, szPath, ARRAYSIZE(szPath));
    std::wstring path(szPath);
    // C:\Play\Table.v2.exe gives Table.v2: only the last dot counts, and a path without a slash is
    // taken whole.
    const size_t slash = path.find_last_of(L"\\/");
    std::wstring title = slash == std::wstring::npos ? path : path.substr(slash + 1);
    const size_t dot = title.find_last_of(L'.');
    if (dot != std::wstring::npos)
        title.resize(dot);
    return title;
}

std::wstring WorkDirectory()
{
    WCHAR szWork[MAX_PATH] = L"";
    CKivService::GetWorkDirectory(szWork, ARRAYSIZE(szWork));
    return szWork;
}

bool FileExists(const std::wstring& path)
{
    const DWORD dwAttributes = GetFileAttributesW(path.c_str());
    return dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}
} // namespace

std::wstring Trimmed(const std::wstring& text)
{
    const size_t first = text.find_first_not_of(L" \t\r\n");
    if (first == std::wstring::npos)
        return std::wstring();
    const size_t last = text.find_last_not_of(L" \t\r\n");
    // For two spaces, "hi" and a line break, first is 2 and last is 3, so two characters are
    // taken.
    return text.substr(first, last - first + 1);
}

std::wstring PhraseFolder(bool& bGameOwn)
{
    const std::wstring work = WorkDirectory();
    const std::wstring game = work + L"\\" + ProgramTitle();
    bGameOwn = FileExists(game + L"\\PhraseInfo.ini");
    // The work directory is the fallback without a check of its own; if it has no file either,
    // ReadPhrase gives empty phrases.
    return bGameOwn ? game : work;
}

std::wstring ReadPhrase(const std::wstring& folder, WORD wIndex)
{
    const std::wstring file = folder + L"\\PhraseInfo.ini";
    WCHAR szKey[16];
    _snwprintf(szKey, ARRAYSIZE(szKey), L"Phrase%d", static_cast<int>(wIndex));
    WCHAR szPhrase[kPhraseChars] = L"";
    GetPrivateProfileStringW(kPhraseSection, szKey, L"", szPhrase, ARRAYSIZE(szPhrase), file.c_str());
    return Trimmed(szPhrase);
}

// Null or blank text gives 0, since an empty phrase ends the loop before it is compared. With
// Phrase3 empty, Phrase4 is not reached; of two equal phrases the lower number wins.
WORD FindPhrase(const std::wstring& folder, LPCWSTR pszChatString)
{
    const std::wstring text = Trimmed(pszChatString != nullptr ? pszChatString : L"");
    for (WORD wIndex = 1; wIndex <= kPhraseCount; ++wIndex)
    {
        const std::wstring phrase = ReadPhrase(folder, wIndex);
        if (phrase.empty())
            break;
        if (phrase == text)
            return wIndex;
    }
    return 0;
}
} // namespace PhraseFile
