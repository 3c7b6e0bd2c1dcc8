#include <windows.h>

#include "platform-data/rosterly/ClientUserItem.h"
#include "platform-data/rosterly/RosterlyText.h"

#include <cstring>

CClientUserItem::CClientUserItem()
{
    ResetItem();
}

void CClientUserItem::ResetItem()
{
    std::memset(&m_UserInfo, 0, sizeof(m_UserInfo));
    std::memset(&m_CustomFaceInfo, 0, sizeof(m_CustomFaceInfo));
    m_UserInfo.wTableID = INVALID_TABLE;
    m_UserInfo.wChairID = INVALID_CHAIR;
    m_dwExtraData = 0;
    m_cbCompanion = CP_NORMAL;
    std::memset(m_szNoteInfo, 0, sizeof(m_szNoteInfo));
}

void CClientUserItem::SetUserData(const tagClientUserData& userData)
{
    std::memcpy(&m_UserInfo, &userData, sizeof(m_UserInfo));
    // Everything that shows a user reads these as terminated texts.
    Rosterly::TerminateText(m_UserInfo.szNickName);
    Rosterly::TerminateText(m_UserInfo.szGroupName);
    Rosterly::TerminateText(m_UserInfo.szUnderWrite);
    Rosterly::TerminateText(m_UserInfo.szCustomFaceURL);
}

void CClientUserItem::ClearAfterDelete()
{
    m_cbCompanion = CP_NORMAL;
    std::memset(&m_UserInfo, 0, sizeof(m_UserInfo));
}

void CClientUserItem::Release()
{
    delete this;
}

void* CClientUserItem::QueryInterface(REFGUID guid, DWORD version)
{
    if (InterfaceMatches(guid, version, IID_IClientUserItem))
        return static_cast<IClientUserItem*>(this);
    if (InterfaceMatches(guid, version, IID_IUnknownEx))
        return static_cast<IUnknownEx*>(static_cast<IClientUserItem*>(this));
    return nullptr;
}

DWORD CClientUserItem::GetListWeight()
{
    DWORD weight = DWORD(m_UserInfo.cbMasterOrder) * 10000 + DWORD(m_UserInfo.cbMemberOrder) * 100;
    if (m_cbCompanion == CP_FRIEND)
        weight += 1000;
    return weight;
}

void CClientUserItem::GetUserMatchSetting(tagUserMatchSetting& setting)
{
    std::memcpy(&setting, &m_UserInfo.UserMatchSetting, sizeof(setting));
}

ULONGLONG CClientUserItem::PlayCount() const
{
    const tagUserScore& score = m_UserInfo.UserScore;
    return ULONGLONG(score.dwWinCount) + score.dwLostCount + score.dwDrawCount + score.dwFleeCount;
}

DWORD CClientUserItem::GetUserPlayCount()
{
    ULONGLONG count = PlayCount();
    return count > 0xFFFFFFFFull ? 0xFFFFFFFFu : DWORD(count);
}

float CClientUserItem::Rate(DWORD count) const
{
    ULONGLONG play = PlayCount();
    if (play == 0)
        return 0.0f;
    return float(double(count) * 100.0 / double(play));
}

void CClientUserItem::SetUserNoteInfo(LPCWSTR note)
{
    if (note == nullptr)
        return;
    Rosterly::CopyText(m_szNoteInfo, note);
}
