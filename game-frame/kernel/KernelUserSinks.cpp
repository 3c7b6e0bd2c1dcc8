// The user-event sinks: added in order, removable at any time, a delivery at a time.
#include <windows.h>

#include "game-frame/kernel/ClientKernel.h"

bool CClientKernel::AddUserEventSink(IUnknownEx* pIUnknownEx)
{
    if (pIUnknownEx == nullptr)
        return false;
    auto* pSink = static_cast<IUserEventSink*>(pIUnknownEx->QueryInterface(IID_IUserEventSink, KIV_INTERFACE_VERSION));
    if (pSink == nullptr)
        return false;
    m_UserEventSinkArray.Add(UserEventSinkEntry{pIUnknownEx, pSink});
    return true;
}

bool CClientKernel::RemoveUserEventSink(IUnknownEx* pIUnknownEx)
{
    if (pIUnknownEx == nullptr)
        return false;
    // Matched by pointer only: the object may be half destroyed already.
    bool bRemoved = false;
    for (INT i = 0; i < m_UserEventSinkArray.GetCount(); ++i)
    {
        UserEventSinkEntry& entry = m_UserEventSinkArray[i];
        if (entry.pISink == nullptr)
            continue;
        if (entry.pIRegistered != pIUnknownEx && static_cast<IUnknownEx*>(entry.pISink) != pIUnknownEx)
            continue;
        entry.pISink = nullptr;
        entry.pIRegistered = nullptr;
        bRemoved = true;
    }
    if (bRemoved)
    {
        m_bUserEventSinkRemoved = true;
        if (m_nUserEventDeliveries == 0)
            DropRemovedUserEventSinks();
    }
    return bRemoved;
}

bool CClientKernel::HasUserEventSinks() const
{
    for (INT i = 0; i < m_UserEventSinkArray.GetCount(); ++i)
        if (m_UserEventSinkArray[i].pISink != nullptr)
            return true;
    return false;
}

void CClientKernel::NotifyUserEventSinks(void (IUserEventSink::*pfnEvent)(IClientUserItem*, bool),
                                         IClientUserItem* pIClientUserItem, bool bLookonUser)
{
    // A sink added by a sink hears the next event, not this one.
    const INT nCount = m_UserEventSinkArray.GetCount();
    ++m_nUserEventDeliveries;
    for (INT i = 0; i < nCount; ++i)
    {
        if (IUserEventSink* pSink = m_UserEventSinkArray[i].pISink)
            (pSink->*pfnEvent)(pIClientUserItem, bLookonUser);
    }
    if (--m_nUserEventDeliveries == 0 && m_bUserEventSinkRemoved)
        DropRemovedUserEventSinks();
}

void CClientKernel::DropRemovedUserEventSinks()
{
    for (INT i = m_UserEventSinkArray.GetCount() - 1; i >= 0; --i)
        if (m_UserEventSinkArray[i].pISink == nullptr)
            m_UserEventSinkArray.RemoveAt(i);
    m_bUserEventSinkRemoved = false;
}
