// The records of the user logged on in this process, held by one singleton.
#pragma once

#include <windows.h>

#include "platform-data/groundwork/CustomFaceInfo.h"
#include "platform-data/groundwork/GroundworkApi.h"

#include <type_traits>

// In-memory record (natural alignment); texts keep their terminator inside the length.
struct tagGlobalUserData
{
    DWORD dwUserID;
    DWORD dwGameID;
    DWORD dwRebateSwitch;          // non-zero: the bank offers its rebate pane
    DWORD dwReserve1;
    DWORD dwReserve2;
    WCHAR szAccounts[32];
    WCHAR szNickName[32];
    WCHAR szPassToken[33];         // MD5 text of the logon password
    INT64 lUserScore;
    INT64 lUserInsure;
    INT64 lRebateUnit;
    DWORD dwScoreExtra;
    DWORD dwInsurePassUnset;       // 1 while the user has no bank password
    BYTE cbGender;                 // 1 male, 0 female
    BYTE cbMachineBound;
    WCHAR szUnderWrite[32];
    BYTE cbPhoneMember;
    WCHAR szMobilePhone[12];
    BYTE cbMemberOrder;
    BYTE cbMemberData[16];
    WORD wFaceID;
    DWORD dwCustomID;              // 0: no custom face
    WCHAR szCustomFaceURL[256];
    tagCustomFaceInfo CustomFaceInfo;
    BYTE cbLogonElsewhere;         // 1 after a room said the account is used elsewhere
};

struct tagIndividualUserData
{
    DWORD dwUserID;
    WCHAR szReserveText[256];
    WCHAR szReserveShort[16];
    WCHAR szSeatPhone[33];
    WCHAR szMobilePhone[12];
    WCHAR szQQ[16];
    WCHAR szEMail[33];
    WCHAR szDwellingPlace[128];
    WCHAR szProvince[20];
    WCHAR szCity[20];
    WCHAR szArea[20];
    WCHAR szPostalCode[10];
    WCHAR szEducation[14];
    WCHAR szMSN[33];
    WCHAR szHomePage[33];
};

// Both records are zeroed and copied whole with memset/memcpy.
static_assert(std::is_trivially_copyable_v<tagGlobalUserData>);
static_assert(std::is_trivially_copyable_v<tagIndividualUserData>);
static_assert(sizeof(tagIndividualUserData) == 1292);

class GROUNDWORK_API CGlobalUserInfo
{
public:
    // Zeroes both records; the first instance constructed becomes the singleton.
    CGlobalUserInfo();
    // A copy takes both records; it becomes the singleton only when there is none.
    CGlobalUserInfo(const CGlobalUserInfo& other);
    // Copies both records; the singleton stays where it is.
    CGlobalUserInfo& operator=(const CGlobalUserInfo& other);
    // Clears the singleton only when it is this instance.
    virtual ~CGlobalUserInfo();

    // Null before construction; never creates one.
    static CGlobalUserInfo* GetInstance();

    // Valid for the object's life; callers read and write through them.
    tagGlobalUserData* GetGlobalUserData();
    tagIndividualUserData* GetIndividualUserData();

    void ResetUserInfoData();

protected:
    tagGlobalUserData m_GlobalUserData;
    tagIndividualUserData m_IndividualUserData;

    static CGlobalUserInfo* m_pGlobalUserInfo;
};
