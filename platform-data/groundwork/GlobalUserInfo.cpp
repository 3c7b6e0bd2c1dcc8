/*
 * Holds the logged-on user's two records and publishes the first object built through a static
 * pointer. Callers fetch that object and edit the records in place, so a change is seen by
 * everyone who holds the pointers.
 */
#include <windows.h>

#include "platform-data/groundwork/GlobalUserInfo.h"

#include <cstring>

CGlobalUserInfo* CGlobalUserInfo::m_pGlobalUserInfo = nullptr;

CGlobalUserInfo::CGlobalUserInfo()
{
    ResetUserInfoData();
    if (m_pGlobalUserInfo == nullptr) m_pGlobalUserInfo = this;
}

CGlobalUserInfo::CGlobalUserInfo(const CGlobalUserInfo& other)
{
    std::memcpy(&m_GlobalUserData, &other.m_GlobalUserData, sizeof(m_GlobalUserData));
    std::memcpy(&m_IndividualUserData, &other.m_IndividualUserData, sizeof(m_IndividualUserData));
    if (m_pGlobalUserInfo == nullptr) m_pGlobalUserInfo = this;
}

CGlobalUserInfo& CGlobalUserInfo::operator=(const CGlobalUserInfo& other)
{
    if (this != &other)
    {
        std::memcpy(&m_GlobalUserData, &other.m_GlobalUserData, sizeof(m_GlobalUserData));
        std::memcpy(&m_IndividualUserData, &other.m_IndividualUserData, sizeof(m_IndividualUserData));
    }
    return *this;
}

CGlobalUserInfo::~CGlobalUserInfo()
{
    // Other instances may still be alive, but none takes over: GetInstance gives null until
    // another object is constructed.
    if (m_pGlobalUserInfo == this) m_pGlobalUserInfo = nullptr;
}

CGlobalUserInfo* CGlobalUserInfo::GetInstance() { return m_pGlobalUserInfo; }

tagGlobalUserData* CGlobalUserInfo::GetGlobalUserData() { return &m_GlobalUserData; }

tagIndividualUserData* CGlobalUserInfo::GetIndividualUserData() { return &m_IndividualUserData; }

// Zeroes in place, so pointers already handed out stay valid and read zeros and empty texts.
void CGlobalUserInfo::ResetUserInfoData()
{
    std::memset(&m_GlobalUserData, 0, sizeof(m_GlobalUserData));
    std::memset(&m_IndividualUserData, 0, sizeof(m_IndividualUserData));
}
