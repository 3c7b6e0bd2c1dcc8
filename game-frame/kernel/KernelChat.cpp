// Chat and expressions from the table, the player's filter, the phrase sounds, and the
// small frame commands the client sends.
#include <windows.h>

#include <string>

#include "game-frame/kernel/ClientKernel.h"

#include "game-frame/kernel/PhraseFile.h"

#include "game-frame/include/KernelEnvironment.h"
#include "lobby-controls/expression/Expression.h"
#include "shared/ChannelRecords.h"

namespace
{
constexpr size_t CHAT_REQUEST_CHARS = 128; // 127 characters and the terminator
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
    const std::wstring folder = PhraseFile::PhraseFolder(bGameOwn);
    const WORD wPhrase = PhraseFile::FindPhrase(folder, pszChatString);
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
