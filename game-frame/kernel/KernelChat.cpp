// Chat and expressions from the table, the player's filter, the phrase sounds, and the
// small frame commands the client sends.
#include <windows.h>

#include <string>

#include "game-frame/kernel/ClientKernel.h"

#include "game-frame/include/KernelEnvironment.h"
#include "lobby-controls/expression/Expression.h"
#include "platform/keel/KivService.h"
#include "shared/ChannelRecords.h"

namespace
{
constexpr WORD PHRASE_COUNT = 15;
constexpr LPCWSTR PHRASE_SECTION = L"GameChatShort";
constexpr size_t CHAT_REQUEST_CHARS = 128; // 127 characters and the terminator

std::wstring Trimmed(const std::wstring& text)
{
    const size_t first = text.find_first_not_of(L" \t\r\n");
    if (first == std::wstring::npos)
        return std::wstring();
    const size_t last = text.find_last_not_of(L" \t\r\n");
    return text.substr(first, last - first + 1);
}

// The game program's file name without folder and extension.
std::wstring ProgramTitle()
{
    WCHAR szPath[MAX_PATH] = L"";
    GetModuleFileNameW(nullptr, szPath, ARRAYSIZE(szPath));
    std::wstring path(szPath);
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

// The game's own phrase folder when it has a phrase file, else the work directory.
std::wstring PhraseFolder(bool& bGameOwn)
{
    const std::wstring work = WorkDirectory();
    const std::wstring game = work + L"\\" + ProgramTitle();
    bGameOwn = FileExists(game + L"\\PhraseInfo.ini");
    return bGameOwn ? game : work;
}

// The phrase number of a chat text, 0 for none.
WORD FindPhrase(const std::wstring& folder, LPCWSTR pszChatString)
{
    const std::wstring file = folder + L"\\PhraseInfo.ini";
    const std::wstring text = Trimmed(pszChatString);
    for (WORD wIndex = 1; wIndex <= PHRASE_COUNT; ++wIndex)
    {
        WCHAR szKey[16];
        _snwprintf(szKey, ARRAYSIZE(szKey), L"Phrase%d", static_cast<int>(wIndex));
        WCHAR szPhrase[128] = L"";
        GetPrivateProfileStringW(PHRASE_SECTION, szKey, L"", szPhrase, ARRAYSIZE(szPhrase), file.c_str());
        const std::wstring phrase = Trimmed(szPhrase);
        if (phrase.empty())
            break;
        if (phrase == text)
            return wIndex;
    }
    return 0;
}
} // namespace

bool CClientKernel::PassesChatFilter(IClientUserItem* pISendUserItem)
{
    if (pISendUserItem == m_pIMySelfUserItem || m_pIMySelfUserItem == nullptr)
        return true;
    IKernelEnvironment* pEnvironment = GetKernelEnvironment();
    const BYTE cbMessageMode = pEnvironment != nullptr ? pEnvironment->GetMessageMode() : MESSAGE_MODE_ALL;
    const DWORD dwGroupID = pISendUserItem->GetGroupID();
    const bool bSameGroup = dwGroupID != 0 && dwGroupID == m_pIMySelfUserItem->GetGroupID();
    const BYTE cbCompanion = pISendUserItem->GetUserCompanion();
    if (cbMessageMode == MESSAGE_MODE_FRIEND && cbCompanion != CP_FRIEND && !bSameGroup)
        return false;
    if (cbMessageMode == MESSAGE_MODE_DETEST && cbCompanion == CP_DETEST && !bSameGroup)
        return false;
    return true;
}

bool CClientKernel::OnFrameUserChat(const CWireMessage& message)
{
    const auto chat = message.Head<tagIPCUserChat>();
    if (m_pIStringMessage == nullptr)
        return true;
    IClientUserItem* pISendUserItem = SearchTableUserItem(chat.dwSendUserID);
    if (pISendUserItem == nullptr || !PassesChatFilter(pISendUserItem))
        return true;

    std::wstring text(chat.wChatLength, L'\0');
    memcpy(text.data(), message.Data() + sizeof(chat), text.size() * sizeof(WCHAR));
    const size_t nEnd = text.find(L'\0');
    if (nEnd != std::wstring::npos)
        text.resize(nEnd);

    if (chat.dwTargetUserID == 0)
    {
        m_pIStringMessage->InsertUserChat(pISendUserItem->GetNickName(), text.c_str(), chat.dwChatColor);
    }
    else if (IClientUserItem* pITargetUserItem = SearchTableUserItem(chat.dwTargetUserID))
    {
        m_pIStringMessage->InsertUserChat(pISendUserItem->GetNickName(), pITargetUserItem->GetNickName(), text.c_str(),
                                          chat.dwChatColor);
    }
    PlayPhraseSound(text.c_str(), pISendUserItem->GetGender());
    return true;
}

void CClientKernel::PlayPhraseSound(LPCWSTR pszChatString, BYTE cbGender)
{
    IKernelEnvironment* pEnvironment = GetKernelEnvironment();
    if (pEnvironment == nullptr)
        return;
    bool bGameOwn = false;
    const std::wstring folder = PhraseFolder(bGameOwn);
    const WORD wPhrase = FindPhrase(folder, pszChatString);
    if (wPhrase == 0)
        return;
    WCHAR szSound[MAX_PATH];
    _snwprintf(szSound, ARRAYSIZE(szSound),
               cbGender != 0 ? L"%s\\PhraseSound\\GAME\\MANKIND\\m%d.wav" : L"%s\\PhraseSound\\GAME\\FEMALE\\w%d.wav",
               folder.c_str(), static_cast<int>(wPhrase));
    szSound[ARRAYSIZE(szSound) - 1] = 0;
    pEnvironment->PlayGameSound(szSound);
}

bool CClientKernel::OnFrameUserExpression(const CWireMessage& message)
{
    const auto expression = message.Head<tagIPCUserExpression>();
    IClientUserItem* pISendUserItem = SearchTableUserItem(expression.dwSendUserID);
    if (pISendUserItem == nullptr || !PassesChatFilter(pISendUserItem) || m_pIStringMessage == nullptr)
        return true;
    CExpressionManager* pExpressionManager = CExpressionManager::GetInstance();
    CExpression* pExpression =
        pExpressionManager != nullptr ? pExpressionManager->GetExpressionItem(expression.wItemIndex) : nullptr;
    if (pExpression == nullptr)
        return true;
    WCHAR szImagePath[MAX_PATH] = L"";
    pExpression->GetExpressionPath(szImagePath, ARRAYSIZE(szImagePath));
    if (expression.dwTargetUserID == 0)
    {
        m_pIStringMessage->InsertExpression(pISendUserItem->GetNickName(), szImagePath);
    }
    else if (IClientUserItem* pITargetUserItem = SearchTableUserItem(expression.dwTargetUserID))
    {
        m_pIStringMessage->InsertExpression(pISendUserItem->GetNickName(), pITargetUserItem->GetNickName(),
                                            szImagePath);
    }
    return true;
}

bool CClientKernel::SendUserReady(VOID* pData, WORD wDataSize)
{
    if (m_pIMySelfUserItem == nullptr)
        return false;
    SendSocketData(MDM_GF_FRAME, SUB_GF_USER_READY, pData, wDataSize);
    return true;
}

bool CClientKernel::SendUserLookon(DWORD dwUserID, bool bAllowLookon)
{
    if (IsLookonMode() && m_pIMySelfUserItem != nullptr)
        return true;
    tagIPCLookonConfig config{static_cast<BYTE>(bAllowLookon ? 1 : 0), dwUserID};
    SendSocketData(MDM_GF_FRAME, SUB_GF_LOOKON_CONFIG, &config, sizeof(config));
    return true;
}

bool CClientKernel::SendUserExpression(DWORD dwTargetUserID, WORD wItemIndex)
{
    tagIPCUserExpressionRequest request{wItemIndex, dwTargetUserID};
    SendSocketData(MDM_GF_FRAME, SUB_GF_USER_EXPRESSION, &request, sizeof(request));
    return true;
}

bool CClientKernel::SendUserChatMessage(DWORD dwTargetUserID, LPCWSTR pszChatString, COLORREF crColor)
{
    if (m_pIMySelfUserItem == nullptr)
        return false;
    // The count is the text's bytes with its terminator, and that many characters are
    // sent: the text, then zeros.
    struct
    {
        tagIPCUserChatRequest head;
        WCHAR szText[2 * CHAT_REQUEST_CHARS];
    } request{};
    size_t nLength = 0;
    while (pszChatString != nullptr && nLength + 1 < CHAT_REQUEST_CHARS && pszChatString[nLength] != 0)
    {
        request.szText[nLength] = pszChatString[nLength];
        ++nLength;
    }
    const WORD wCount = static_cast<WORD>(2 * (nLength + 1));
    request.head.wChatLength = wCount;
    request.head.dwChatColor = crColor;
    request.head.dwTargetUserID = dwTargetUserID;
    SendSocketData(MDM_GF_FRAME, SUB_GF_USER_CHAT, &request,
                   static_cast<WORD>(sizeof(request.head) + wCount * sizeof(WCHAR)));
    return true;
}
