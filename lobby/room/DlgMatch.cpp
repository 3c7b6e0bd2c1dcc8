/*
 * Loads, edits and stores one user's challenge filter in the registry. ReadMatchSetting and
 * WriteMatchSetting share the key path built by OpenMatchKey, so what one user saves is found
 * again under the same ID. The dialog fills its fields from the stored filter in OnInitDialog, and
 * OnOK checks the typed numbers before it changes m_Setting, writes it and closes. A caller can
 * therefore read GetMatchSetting after the dialog ends.
 */
#include <winsock2.h>
#include <windows.h>

#include "lobby/room/DlgMatch.h"

#include <cwchar>

#include "lobby/room/res/RoomDialogsResource.h"
#include "platform-data/groundwork/GlobalUserInfo.h"
#include "platform/keel/KivRegKey.h"

namespace
{
constexpr int kWinRateChars = 3;
constexpr int kMoneyMinChars = 9;
constexpr int kMoneyChars = 12;

bool OpenMatchKey(CKivRegKey& key, DWORD dwUserID, bool bCreate)
{
    WCHAR szItem[64] = {};
    // User 1234 gets Option\Match\1234. The ID is printed as signed, so one above 0x7FFFFFFF
    // yields a negative name; reading and writing both come through here and agree on it.
    _snwprintf(szItem, ARRAYSIZE(szItem) - 1, L"%s\\%ld", L"Option\\Match", static_cast<long>(dwUserID));
    return key.OpenRegKey(szItem, bCreate);
}

DWORD LoggedOnUserID()
{
    CGlobalUserInfo* pUserInfo = CGlobalUserInfo::GetInstance();
    // Without a user object the ID is 0, and the filter is then kept under the key of user 0.
    return pUserInfo != nullptr ? pUserInfo->GetGlobalUserData()->dwUserID : 0;
}

// Decimal digits only, at least one; anything else (or an overflow) is no number.
bool ReadNumber(HWND hDialog, int nID, int nChars, SCORE& lValue)
{
    // Must hold the longest field plus its terminator: 12 + 1 characters for the upper amount.
    WCHAR szText[16] = {};
    ::GetDlgItemTextW(hDialog, nID, szText, nChars + 1);
    if (szText[0] == L'\0')
        return false;
    SCORE lNumber = 0;
    for (const WCHAR* p = szText; *p != L'\0'; ++p)
    {
        if (*p < L'0' || *p > L'9')
            return false;
        // "250" builds up as 2, 25, 250.
        lNumber = lNumber * 10 + (*p - L'0');
    }
    // Written only on success, so after a failure the caller's variable keeps its initial value.
    lValue = lNumber;
    return true;
}

void ShowNumber(HWND hDialog, int nID, SCORE lValue)
{
    WCHAR szText[24] = {};
    _snwprintf(szText, ARRAYSIZE(szText) - 1, L"%lld", static_cast<long long>(lValue));
    ::SetDlgItemTextW(hDialog, nID, szText);
}
} // namespace

tagUserMatchSetting ReadMatchSetting(DWORD dwUserID)
{
    tagUserMatchSetting setting = {};
    // The defaults go in first because a user without a key gets them back as they are.
    setting.cbMatchSwitch = 0;
    setting.dwMinWinRate = CDlgMatch::kDefaultWinRate;
    setting.lMinScore = CDlgMatch::kDefaultMoneyMin;
    setting.lMaxScore = CDlgMatch::kDefaultMoneyMax;
    CKivRegKey key;
    if (!OpenMatchKey(key, dwUserID, false))
        return setting;
    // Any stored value other than 0 counts as on and is normalised to 1.
    setting.cbMatchSwitch = key.GetValue(L"MatchSwitch", 0) != 0 ? 1 : 0;
    setting.dwMinWinRate = key.GetValue(L"MatchWinRate", CDlgMatch::kDefaultWinRate);
    // Kept as 32-bit values: the high half reads back as zero.
    setting.lMinScore = key.GetValue(L"MatchMoneyMin", static_cast<DWORD>(CDlgMatch::kDefaultMoneyMin));
    setting.lMaxScore = key.GetValue(L"MatchMoneyMax", static_cast<DWORD>(CDlgMatch::kDefaultMoneyMax));
    return setting;
}

tagUserMatchSetting ReadMatchSetting()
{
    return ReadMatchSetting(LoggedOnUserID());
}

bool WriteMatchSetting(DWORD dwUserID, const tagUserMatchSetting& setting)
{
    CKivRegKey key;
    if (!OpenMatchKey(key, dwUserID, true))
        return false;
    // The chain stops at the first value that fails; those written before it stay in the registry.
    return key.WriteValue(L"MatchSwitch", setting.cbMatchSwitch != 0 ? 1 : 0) &&
           key.WriteValue(L"MatchWinRate", setting.dwMinWinRate) &&
           key.WriteValue(L"MatchMoneyMin", static_cast<DWORD>(setting.lMinScore)) &&
           key.WriteValue(L"MatchMoneyMax", static_cast<DWORD>(setting.lMaxScore));
}

CDlgMatch::CDlgMatch() : CDlgMatch(LoggedOnUserID())
{
}

CDlgMatch::CDlgMatch(DWORD dwUserID) : CRoomDialog(IDD_MATCH_SETTING), m_dwUserID(dwUserID), m_Setting{}
{
}

BOOL CDlgMatch::OnInitDialog()
{
    CRoomDialog::OnInitDialog();
    SendDlgItemMessage(IDC_MATCH_WIN_RATE, EM_LIMITTEXT, kWinRateChars, 0);
    SendDlgItemMessage(IDC_MATCH_MONEY_MIN, EM_LIMITTEXT, kMoneyMinChars, 0);
    SendDlgItemMessage(IDC_MATCH_MONEY_MAX, EM_LIMITTEXT, kMoneyChars, 0);
    // The same ID is used again in OnOK, so the filter goes back to the user it was read for.
    m_Setting = ReadMatchSetting(m_dwUserID);
    CheckDlgButton(IDC_MATCH_SWITCH, m_Setting.cbMatchSwitch != 0 ? BST_CHECKED : BST_UNCHECKED);
    ShowNumber(m_hWnd, IDC_MATCH_WIN_RATE, m_Setting.dwMinWinRate);
    ShowNumber(m_hWnd, IDC_MATCH_MONEY_MIN, m_Setting.lMinScore);
    ShowNumber(m_hWnd, IDC_MATCH_MONEY_MAX, m_Setting.lMaxScore);
    return TRUE;
}

void CDlgMatch::OnOK()
{
    SCORE lWinRate = 0, lMoneyMin = 0, lMoneyMax = 0;
    // Three characters still allow 999, hence the upper test. 0 and 100 are both accepted.
    if (!ReadNumber(m_hWnd, IDC_MATCH_WIN_RATE, kWinRateChars, lWinRate) || lWinRate > 100)
    {
        ShowBox(L"胜利率区间为0-100%，请重新输入!", 0, 0);
        FocusItem(IDC_MATCH_WIN_RATE);
        return;
    }
    // The registry keeps 32-bit amounts: a larger one could not be kept as typed.
    const bool bMin = ReadNumber(m_hWnd, IDC_MATCH_MONEY_MIN, kMoneyMinChars, lMoneyMin);
    // Both amounts are read before either is judged, so that the focus can go to the field at
    // fault.
    const bool bMax = ReadNumber(m_hWnd, IDC_MATCH_MONEY_MAX, kMoneyChars, lMoneyMax);
    if (!bMin || !bMax || lMoneyMin <= 0 || lMoneyMin > lMoneyMax || lMoneyMax > static_cast<SCORE>(0xFFFFFFFFu))
    {
        ShowBox(L"元宝设置错误，请重新输入!", 0, 0);
        // A minimum of 0 or an unreadable one sends the focus to the minimum; 500 to 100 sends it
        // to the maximum.
        FocusItem(bMin && lMoneyMin > 0 ? IDC_MATCH_MONEY_MAX : IDC_MATCH_MONEY_MIN);
        return;
    }
    // Nothing in m_Setting changes before this point, so a refused entry leaves the loaded filter
    // intact.
    m_Setting.cbMatchSwitch = IsDlgButtonChecked(IDC_MATCH_SWITCH) == BST_CHECKED ? 1 : 0;
    m_Setting.dwMinWinRate = static_cast<DWORD>(lWinRate);
    m_Setting.lMinScore = lMoneyMin;
    m_Setting.lMaxScore = lMoneyMax;
    WriteMatchSetting(m_dwUserID, m_Setting);
    CRoomDialog::OnOK();
}
