// The update servers a run asks, in order: a caption and a manifest address each.
#pragma once

#include <windows.h>

#include "shared/CriticalSection.h"

#include <optional>
#include <string>
#include <vector>

struct tagUpdateServer
{
    std::wstring caption;
    std::wstring url;
};

class CUpdateServerList
{
public:
    void AddServer(tagUpdateServer server)
    {
        m_Lock.Lock();
        m_Servers.push_back(std::move(server));
        m_Lock.Unlock();
    }
    std::optional<tagUpdateServer> GetFirstServer()
    {
        m_Lock.Lock();
        std::optional<tagUpdateServer> first;
        if (!m_Servers.empty())
            first = m_Servers.front();
        m_Lock.Unlock();
        return first;
    }

private:
    CCriticalSection m_Lock;
    std::vector<tagUpdateServer> m_Servers;
};
