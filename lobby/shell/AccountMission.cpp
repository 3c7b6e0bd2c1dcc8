#include <winsock2.h>
#include <windows.h>

#include "lobby/shell/AccountMission.h"

CAccountMission* CAccountMission::m_pAccountMission = nullptr;

CAccountMission::CAccountMission()
{
    if (m_pAccountMission == nullptr)
        m_pAccountMission = this;
}

CAccountMission::~CAccountMission()
{
    if (m_pAccountMission == this)
        m_pAccountMission = nullptr;
}

void CAccountMission::OpenLogonDialog()
{
    ++m_uLogonDialogRequests;
}

void CAccountMission::OnUpdateFinished(bool)
{
}

bool CAccountMission::OnEventMissionLink(INT)
{
    return true;
}

bool CAccountMission::OnEventMissionShut(BYTE)
{
    return true;
}

bool CAccountMission::OnEventMissionRead(TCP_Command, VOID*, WORD)
{
    return true;
}
