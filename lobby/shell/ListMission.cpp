#include <winsock2.h>
#include <windows.h>

#include "lobby/shell/ListMission.h"

CListMission* CListMission::m_pListMission = nullptr;

CListMission::CListMission()
{
    if (m_pListMission == nullptr)
        m_pListMission = this;
}

CListMission::~CListMission()
{
    if (m_pListMission == this)
        m_pListMission = nullptr;
}

bool CListMission::OnEventMissionLink(INT)
{
    return true;
}

bool CListMission::OnEventMissionShut(BYTE)
{
    return true;
}

bool CListMission::OnEventMissionRead(TCP_Command, VOID*, WORD)
{
    return true;
}
