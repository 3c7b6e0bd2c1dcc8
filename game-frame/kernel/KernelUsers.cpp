// The users group, the game user manager's events fanned out to the user-event sinks,
// and the lookups over the table's users.
#include <windows.h>

#include "game-frame/kernel/ClientKernel.h"

#include "avatars/CustomFaceManager.h"
#include "shared/ChannelRecords.h"
#include "shared/DescribeData.h"

namespace
{
constexpr WORD USER_TEXT_BYTES = 64; // a text extra of more is skipped

// A text extra into a WCHAR[32] field, always terminated in it.
void CopyUserText(WCHAR (&target)[32], const void* pData, WORD wDataSize)
{
    memset(target, 0, sizeof(target));
    memcpy(target, pData, wDataSize);
    target[ARRAYSIZE(target) - 1] = 0;
}
} // namespace

bool CClientKernel::IsChairInRange(WORD wChairID) const
{
    return wChairID < MAX_CHAIR && (m_GameAttribute.wChairCount == 0 || wChairID < m_GameAttribute.wChairCount);
}

bool CClientKernel::IsTableInRange(WORD wTableID) const
{
    // Once the own table is known, every user of the channel is at it.
    if (m_UserAttribute.dwUserID == 0 || m_UserAttribute.wTableID == INVALID_TABLE)
        return true;
    return wTableID == m_UserAttribute.wTableID;
}

bool CClientKernel::OnUserEnter(const CWireMessage& message)
{
    const auto info = message.Head<tagIPCUserInfoHead>();
    const tagRoomUserHead& head = info.UserHead;
    if (head.dwUserID == 0 || !IsChairInRange(head.wChairID) || !IsTableInRange(head.wTableID))
        return Refuse(IPC_MAIN_USER, IPC_SUB_USER_ENTER, message.Size(), WireVerdict::OutOfRange);
    if (m_GameUserManagerHelper.GetInterface() == nullptr)
        return true;

    tagClientUserData userData{};
    userData.dwUserID = head.dwUserID;
    userData.dwGameID = head.dwGameID;
    userData.dwGroupID = head.dwGroupID;
    userData.wFaceID = head.wFaceID;
    userData.dwCustomID = head.dwCustomID;
    userData.cbGender = head.cbGender;
    userData.cbMemberOrder = head.cbMemberOrder;
    userData.cbMasterOrder = head.cbMasterOrder;
    userData.wTableID = head.wTableID;
    userData.wChairID = head.wChairID;
    userData.cbUserStatus = head.cbUserStatus;
    userData.UserScore = head.UserScore;
    tagCustomFaceInfo customFace{};
    WCHAR szNoteInfo[32] = L"";

    const BYTE* pcbExtras = message.Data() + sizeof(tagIPCUserInfoHead);
    CDescribeReader reader(pcbExtras, static_cast<WORD>(message.Size() - sizeof(tagIPCUserInfoHead)));
    tagIPCDataDescribe describe{};
    for (const void* pData = reader.GetNextData(describe); describe.wDataDescribe != 0;
         pData = reader.GetNextData(describe))
    {
        const bool bText = describe.wDataSize <= USER_TEXT_BYTES && pData != nullptr;
        switch (describe.wDataDescribe)
        {
        case DTP_IPC_NICK_NAME:
            if (bText)
                CopyUserText(userData.szNickName, pData, describe.wDataSize);
            break;
        case DTP_IPC_GROUP_NAME:
            if (bText)
                CopyUserText(userData.szGroupName, pData, describe.wDataSize);
            break;
        case DTP_IPC_UNDER_WRITE:
            if (bText)
                CopyUserText(userData.szUnderWrite, pData, describe.wDataSize);
            break;
        case DTP_IPC_NOTE_TEXT:
            if (bText)
                CopyUserText(szNoteInfo, pData, describe.wDataSize);
            break;
        case DTP_IPC_CUSTOM_FACE:
            if (describe.wDataSize == sizeof(customFace) && pData != nullptr)
                memcpy(&customFace, pData, sizeof(customFace));
            break;
        default:
            break;
        }
    }
    m_GameUserManagerHelper->ActiveUserItem(userData, customFace, info.cbCompanion, szNoteInfo);
    // The channel carries no picture address: a face the lobby has not cached stays unfetched.
    if (userData.dwCustomID != 0)
    {
        if (CCustomFaceManager* pManager = CCustomFaceManager::GetInstance())
            pManager->PreLoadCustomFace(userData.dwUserID, userData.dwCustomID, L"");
    }
    return true;
}

bool CClientKernel::OnUserScore(const CWireMessage& message)
{
    const auto score = message.Head<tagIPCUserScore>();
    if (IClientUserItem* pIClientUserItem = SearchTableUserItem(score.dwUserID))
        m_GameUserManagerHelper->UpdateUserItemScore(pIClientUserItem, score.UserScore);
    return true;
}

bool CClientKernel::OnUserStatus(const CWireMessage& message)
{
    const auto status = message.Head<tagIPCUserStatus>();
    const bool bLeave = status.cbUserStatus == US_NULL || status.cbUserStatus == US_FREE;
    if (!bLeave && (!IsChairInRange(status.wChairID) || !IsTableInRange(status.wTableID)))
        return Refuse(IPC_MAIN_USER, IPC_SUB_USER_STATUS, message.Size(), WireVerdict::OutOfRange);
    IClientUserItem* pIClientUserItem = SearchTableUserItem(status.dwUserID);
    if (pIClientUserItem == nullptr)
        return true;

    if (!bLeave)
    {
        tagUserStatus userStatus{};
        userStatus.wTableID = status.wTableID;
        userStatus.wChairID = status.wChairID;
        userStatus.cbUserStatus = status.cbUserStatus;
        userStatus.UserMatchSetting = status.MatchSetting;
        m_GameUserManagerHelper->UpdateUserItemStatus(pIClientUserItem, userStatus);
        return true;
    }

    if (pIClientUserItem == m_pIMySelfUserItem)
    {
        OnMySelfLeave();
        return true;
    }
    // A player leaving the chair whose clock runs takes the clock with him.
    if (pIClientUserItem->GetUserStatus() != US_LOOKON && m_wClockID != 0 &&
        pIClientUserItem->GetChairID() == m_wClockChairID)
        KillGameClock(0);
    m_GameUserManagerHelper->DeleteUserItem(pIClientUserItem);
    return true;
}

void CClientKernel::OnMySelfLeave()
{
    // Back to the state before the configuration.
    m_bConfigReady = false;
    m_bAllowLookon = false;
    m_pIMySelfUserItem = nullptr;
    m_cbGameStatus = 0;
    m_UserAttribute = tagUserAttribute{};
    KillGameClock(0);
    UpdateGameTitle();
    if (m_pIClientKernelSink != nullptr)
        m_pIClientKernelSink->ResetGameClient();
    m_GameUserManagerHelper->ResetUserItem();
}

bool CClientKernel::OnUserAttrib(const CWireMessage& message)
{
    const auto attrib = message.Head<tagIPCUserAttrib>();
    if (IClientUserItem* pIClientUserItem = SearchTableUserItem(attrib.dwUserID))
        m_GameUserManagerHelper->UpdateUserItemAttrib(pIClientUserItem, tagUserAttrib{attrib.cbCompanion});
    return true;
}

bool CClientKernel::OnUserCustomFace(const CWireMessage& message)
{
    const auto face = message.Head<tagIPCUserCustomFace>();
    if (IClientUserItem* pIClientUserItem = SearchTableUserItem(face.dwUserID))
        m_GameUserManagerHelper->UpdateUserCustomFace(pIClientUserItem, face.dwCustomID, face.CustomFaceInfo);
    return true;
}

// ---- The game user manager's events

void CClientKernel::OnEventUserItemActive(IClientUserItem* pIClientUserItem)
{
    if (pIClientUserItem == nullptr)
        return;
    // The own user is known whether or not anyone listens yet.
    if (m_pIMySelfUserItem == nullptr && m_UserAttribute.dwUserID != 0 &&
        pIClientUserItem->GetUserID() == m_UserAttribute.dwUserID)
        m_pIMySelfUserItem = pIClientUserItem;
    const bool bLookon = pIClientUserItem->GetUserStatus() == US_LOOKON;
    NotifyUserEventSinks(&IUserEventSink::OnEventUserEnter, pIClientUserItem, bLookon);
}

void CClientKernel::OnEventUserItemDelete(IClientUserItem* pIClientUserItem)
{
    if (pIClientUserItem == nullptr)
        return;
    if (pIClientUserItem == m_pIMySelfUserItem)
        m_pIMySelfUserItem = nullptr;
    const bool bLookon = pIClientUserItem->GetUserStatus() == US_LOOKON;
    NotifyUserEventSinks(&IUserEventSink::OnEventUserLeave, pIClientUserItem, bLookon);
}

void CClientKernel::OnEventCustomFaceUpdate(IClientUserItem* pIClientUserItem)
{
    if (pIClientUserItem == nullptr)
        return;
    const bool bLookon = pIClientUserItem->GetUserStatus() == US_LOOKON;
    NotifyUserEventSinks(&IUserEventSink::OnEventCustomFace, pIClientUserItem, bLookon);
}

void CClientKernel::OnEventUserAttribUpdate(IClientUserItem* pIClientUserItem, const tagUserAttrib&)
{
    if (pIClientUserItem == nullptr)
        return;
    const bool bLookon = pIClientUserItem->GetUserStatus() == US_LOOKON;
    NotifyUserEventSinks(&IUserEventSink::OnEventUserAttrib, pIClientUserItem, bLookon);
}

void CClientKernel::OnEventUserStatusUpdate(IClientUserItem* pIClientUserItem, const tagUserStatus& oldStatus)
{
    if (pIClientUserItem == nullptr || !HasUserEventSinks())
        return;
    const BYTE cbStatus = pIClientUserItem->GetUserStatus();
    const bool bLookon = cbStatus == US_LOOKON;
    NotifyUserEventSinks(&IUserEventSink::OnEventUserStatus, pIClientUserItem, bLookon);
    if (m_pIStringMessage == nullptr)
        return;
    if (cbStatus == US_OFFLINE)
    {
        m_pIStringMessage->InsertUserOffLine(pIClientUserItem->GetNickName());
    }
    else if (cbStatus == US_PLAYING && oldStatus.cbUserStatus == US_OFFLINE)
    {
        WCHAR szString[128];
        _snwprintf(szString, ARRAYSIZE(szString), L"%s 断线回来了！", pIClientUserItem->GetNickName());
        szString[ARRAYSIZE(szString) - 1] = 0;
        m_pIStringMessage->InsertSystemString(szString);
    }
}

void CClientKernel::OnEventUserScoreUpdate(IClientUserItem* pIClientUserItem, const tagUserScore&)
{
    if (pIClientUserItem == nullptr)
        return;
    const bool bLookon = pIClientUserItem->GetUserStatus() == US_LOOKON;
    NotifyUserEventSinks(&IUserEventSink::OnEventUserScore, pIClientUserItem, bLookon);
}

// ---- Lookups

bool CClientKernel::IsLookonMode()
{
    return m_pIMySelfUserItem == nullptr || m_pIMySelfUserItem->GetUserStatus() == US_LOOKON;
}

bool CClientKernel::IsAllowLookon()
{
    if (m_pIMySelfUserItem == nullptr || m_pIMySelfUserItem->GetMasterOrder() > 0)
        return true;
    if (m_ServerAttribute.wServerType == SERVER_TYPE_NO_LOOKON)
        return false;
    return m_bAllowLookon;
}

WORD CClientKernel::GetMeChairID()
{
    return m_pIMySelfUserItem != nullptr ? m_pIMySelfUserItem->GetChairID() : INVALID_CHAIR;
}

WORD CClientKernel::SwitchViewChairID(WORD wChairID)
{
    const WORD wChairCount = m_GameAttribute.wChairCount;
    if (wChairID == INVALID_CHAIR || m_UserAttribute.dwUserID == 0 || wChairCount == 0)
        return INVALID_CHAIR;
    const DWORD dwView = DWORD(wChairID) + DWORD(wChairCount) * 3 / 2 - m_UserAttribute.wChairID;
    return static_cast<WORD>(dwView % wChairCount);
}

IClientUserItem* CClientKernel::GetTableUserItem(WORD wChairID)
{
    IGameUserManager* pManager = m_GameUserManagerHelper.GetInterface();
    return pManager != nullptr ? pManager->GetTableUserItem(wChairID) : nullptr;
}

IClientUserItem* CClientKernel::SearchTableUserItem(DWORD dwUserID)
{
    IGameUserManager* pManager = m_GameUserManagerHelper.GetInterface();
    return pManager != nullptr ? pManager->SearchUserByUserID(dwUserID) : nullptr;
}

IClientUserItem* CClientKernel::SearchUserItemByGameID(DWORD dwGameID)
{
    IGameUserManager* pManager = m_GameUserManagerHelper.GetInterface();
    return pManager != nullptr ? pManager->SearchUserByGameID(dwGameID) : nullptr;
}

IClientUserItem* CClientKernel::SearchUserItemByNickName(LPCWSTR pszNickName)
{
    IGameUserManager* pManager = m_GameUserManagerHelper.GetInterface();
    return pManager != nullptr ? pManager->SearchUserByNickName(pszNickName) : nullptr;
}

IClientUserItem* CClientKernel::EnumLookonUserItem(WORD wIndex)
{
    IGameUserManager* pManager = m_GameUserManagerHelper.GetInterface();
    return pManager != nullptr ? pManager->EnumLookonUserItem(wIndex) : nullptr;
}
