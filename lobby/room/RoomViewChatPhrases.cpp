// Chat phrases: the list in PhraseInfo.ini, the phrase menu, sending a phrase, and the
// phrase's sound when another user's line is one of them.
#include <winsock2.h>
#include <windows.h>

#include "lobby/room/RoomView.h"

#include "lobby/room/RoomChatText.h"
#include "lobby/room/res/RoomViewResource.h"
#include "platform-data/groundwork/ParameterGlobal.h"
#include "platform/keel/KivService.h"
#include "platform/rendrix/D3DSound.h"
#include "ui/skin/SkinMenu.h"

namespace
{
// Bounds the keys read, Phrase1 to Phrase15, and so also the menu's items and the one-byte phrase
// numbers.
constexpr int kMaxPhrases = 15;
constexpr DWORD kPhraseChars = 128; // 127 characters and the terminator
constexpr LPCWSTR kPhraseSection = L"ServerChatShort";
} // namespace

void CRoomView::SetPhraseFolder(LPCWSTR pszFolder)
{
    lstrcpynW(m_szPhraseFolder, pszFolder != nullptr ? pszFolder : L"", ARRAYSIZE(m_szPhraseFolder));
}

// Reads the list anew on each call; no copy is kept. The folder set by SetPhraseFolder goes first,
// and the work directory serves when none is set. An empty list means no phrases or no folder.
std::vector<std::wstring> CRoomView::LoadPhrases()
{
    std::vector<std::wstring> phrases;
    WCHAR szFolder[MAX_PATH] = {};
    if (m_szPhraseFolder[0] != 0)
        lstrcpynW(szFolder, m_szPhraseFolder, MAX_PATH);
    else if (!CKivService::GetWorkDirectory(szFolder, MAX_PATH))
        return phrases;
    WCHAR szFile[MAX_PATH];
    _snwprintf(szFile, MAX_PATH, L"%s\\PhraseInfo.ini", szFolder);
    szFile[MAX_PATH - 1] = 0;
    for (int i = 1; i <= kMaxPhrases; ++i)
    {
        WCHAR szKey[16];
        _snwprintf(szKey, ARRAYSIZE(szKey), L"Phrase%d", i);
        szKey[ARRAYSIZE(szKey) - 1] = 0;
        WCHAR szPhrase[kPhraseChars] = {};
        ::GetPrivateProfileStringW(kPhraseSection, szKey, L"", szPhrase, kPhraseChars, szFile);
        // The first missing or empty key ends the list: with Phrase1, Phrase2 and Phrase4 present,
        // only two are loaded. This keeps entry i equal to key i + 1, the number the sound files
        // use.
        if (szPhrase[0] == 0)
            break;
        phrases.emplace_back(szPhrase);
    }
    return phrases;
}

// Gives the phrase's number counted from 1, or 0 for no match. Both sides are trimmed, then the
// whole text must be equal, including case. Of two equal phrases the first wins.
BYTE CRoomView::GetPhraseIndex(LPCWSTR pszChatString)
{
    const std::wstring strText = RoomChat::Trim(pszChatString);
    if (strText.empty())
        return 0;
    const std::vector<std::wstring> phrases = LoadPhrases();
    for (size_t i = 0; i < phrases.size(); ++i)
    {
        if (RoomChat::Trim(phrases[i].c_str()) == strText)
            return static_cast<BYTE>(i + 1);
    }
    return 0;
}

bool CRoomView::GetPhraseSoundPath(BYTE cbGender, BYTE cbPhraseIndex, WCHAR szPath[MAX_PATH])
{
    // Emptied first, so the caller gets an empty path when no folder is found.
    szPath[0] = 0;
    WCHAR szFolder[MAX_PATH] = {};
    if (m_szPhraseFolder[0] != 0)
        lstrcpynW(szFolder, m_szPhraseFolder, MAX_PATH);
    else if (!CKivService::GetWorkDirectory(szFolder, MAX_PATH))
        return false;
    // Any gender value but 0 takes the male voice: phrase 3 gives m3.wav there and w3.wav for
    // gender 0.
    if (cbGender != 0)
        _snwprintf(szPath, MAX_PATH, L"%s\\PhraseSound\\FOYER\\MANKIND\\m%d.wav", szFolder, int(cbPhraseIndex));
    else
        _snwprintf(szPath, MAX_PATH, L"%s\\PhraseSound\\FOYER\\FEMALE\\w%d.wav", szFolder, int(cbPhraseIndex));
    szPath[MAX_PATH - 1] = 0;
    return true;
}

bool CRoomView::PlayPhraseSound(BYTE cbGender, BYTE cbPhraseIndex)
{
    CParameterGlobal* pOptions = CParameterGlobal::GetInstance();
    if (pOptions == nullptr || !pOptions->bAllowSound || cbPhraseIndex == 0)
        return false;
    WCHAR szPath[MAX_PATH];
    if (!GetPhraseSoundPath(cbGender, cbPhraseIndex, szPath))
        return false;
    // A missing file, or a folder of that name, ends in silence before the sound object is asked.
    const DWORD dwAttributes = ::GetFileAttributesW(szPath);
    if (dwAttributes == INVALID_FILE_ATTRIBUTES || (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return false;
    // The lobby's sound object plays it; without one there is no sound.
    CD3DSound* pSound = CD3DSound::GetInstance();
    return pSound != nullptr && pSound->PlaySoundW(szPath);
}

void CRoomView::SendPhrase(BYTE cbPhraseIndex)
{
    const std::vector<std::wstring> phrases = LoadPhrases();
    // The list was just read again and may be shorter than the one the menu showed, so the number
    // is checked against its present size before it is used as an index.
    if (m_dwServiceStatus == ROOM_STATUS_SERVING && cbPhraseIndex >= 1 && cbPhraseIndex <= phrases.size())
    {
        const std::wstring strText = RoomChat::Trim(phrases[cbPhraseIndex - 1].c_str());
        CParameterGlobal* pOptions = CParameterGlobal::GetInstance();
        if (!strText.empty() && EfficacyUserChat(strText.c_str(), RoomChat::kNoExpression))
            SendChatPacket(m_ChatControl.GetChatTargetUserID(), strText.c_str(), pOptions ? pOptions->crChatTX : 0);
    }
    FocusChatInput();
}

void CRoomView::TrackPhraseMenu()
{
    const std::vector<std::wstring> phrases = LoadPhrases();
    if (phrases.empty() || m_btPhrase.m_hWnd == nullptr)
        return;
    CSkinMenu menu;
    if (!menu.CreateMenu())
        return;
    // The IDs start one above the first phrase ID, so that the command's offset in OnChatCommand
    // is the phrase number itself.
    for (size_t i = 0; i < phrases.size(); ++i)
        menu.AppendMenuW(IDM_ROOM_PHRASE_FIRST + UINT(i + 1), phrases[i].c_str());
    CRect rcButton;
    m_btPhrase.GetWindowRect(&rcButton);
    menu.TrackPopupMenu(rcButton.left, rcButton.top, this);
    menu.DestroyMenu();
}
