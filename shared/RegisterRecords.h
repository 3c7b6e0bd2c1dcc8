// Records of the registration and of the account and nickname checks (main command 1).
// Packed, little-endian; texts are UTF-16 with their terminator inside the field.
#pragma once

#include <windows.h>

#include <cstddef>

// The sub command ids are the logon connection's (shared/LogonRecords.h).
#include "shared/LogonRecords.h"

constexpr DWORD REGISTER_PLAZA_VERSION = 0x06060003;

#pragma pack(push, 1)
struct tagAccountRegister
{
    DWORD dwPlazaVersion;
    WCHAR szMachineID[33];
    DWORD dwClientIp;              // 0 while the own-address probe has not answered
    WCHAR szAccounts[32];
    WCHAR szNickName[32];
    BYTE cbGender;                 // 1 male, 0 female
    WCHAR szLogonPass[33];         // MD5 text
    WCHAR szCompellation[16];
    WCHAR szPassPortID[19];
    WCHAR szMobilePhone[12];
    WCHAR szQQ[16];
    WCHAR szUnderWrite[32];
    WCHAR szCountry[20];
    WCHAR szProvince[20];
    WCHAR szCity[20];
    WCHAR szPostalCode[10];
    WCHAR szAddress[128];
    WCHAR szDegree[14];
    WCHAR szEmail[33];
    WCHAR szHomePage[33];
    WCHAR szFixedPhone[33];
    WCHAR szMSN[33];
    WCHAR szInsurePass[33];        // MD5 text
    DWORD dwSpreaderID;            // always 0
    BYTE cbLogonFlags;             // 3, or 1 after an advised update was declined
};

// Sub 4 (account) and sub 11 (nickname).
struct tagCheckRegisterName
{
    WCHAR szName[32];
};

// Sub 105: a code, then a zero-terminated text. Sub 104 is the text alone.
struct tagCheckNickNameResult
{
    LONG lResultCode;
};
#pragma pack(pop)

static_assert(sizeof(tagAccountRegister) == 1218);
static_assert(offsetof(tagAccountRegister, dwClientIp) == 70);
static_assert(offsetof(tagAccountRegister, szAccounts) == 74);
static_assert(offsetof(tagAccountRegister, cbGender) == 202);
static_assert(offsetof(tagAccountRegister, szLogonPass) == 203);
static_assert(offsetof(tagAccountRegister, szMobilePhone) == 339);
static_assert(offsetof(tagAccountRegister, szCountry) == 459);
static_assert(offsetof(tagAccountRegister, szAddress) == 599);
static_assert(offsetof(tagAccountRegister, szMSN) == 1081);
static_assert(offsetof(tagAccountRegister, szInsurePass) == 1147);
static_assert(offsetof(tagAccountRegister, dwSpreaderID) == 1213);
static_assert(offsetof(tagAccountRegister, cbLogonFlags) == 1217);
static_assert(sizeof(tagCheckRegisterName) == 64);
static_assert(sizeof(tagCheckNickNameResult) == 4);
