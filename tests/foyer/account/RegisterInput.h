// Input that every check of the registration wizard's account page takes (the account with
// blanks to trim, a signature longer than the record keeps); tests spoil or replace fields.
#pragma once

#include <windows.h>

#include "lobby/account/res/RegisterResource.h"

struct tagRegisterField
{
    int nID;
    LPCWSTR pszText;
};

inline constexpr tagRegisterField kGoodRegisterAccounts[] = {
    {IDC_REG_ACCOUNTS, L"  player01 "},
    {IDC_REG_NICKNAME, L"小明同学"},
    {IDC_REG_PASSWORD, L"abc123"},
    {IDC_REG_PASSWORD_CONFIRM, L"abc123"},
    {IDC_REG_COMPELLATION, L"张三"},
    {IDC_REG_PASSPORT_ID, L"110101199001011237"},
    {IDC_REG_MOBILE_PHONE, L"13800138000"},
    {IDC_REG_QQ, L"12345"},
    {IDC_REG_UNDER_WRITE, L"abcdefghijklmnopqrst"},
};
