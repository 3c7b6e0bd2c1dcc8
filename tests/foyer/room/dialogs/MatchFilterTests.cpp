/*
 * Checks that the match filter dialog opens with its defaults, refuses bad entries and stores good
 * ones in the registry. Settings are kept per user id below Option\Match in the program's own root
 * key, and the fixture deletes that branch around each test so that none sees another's values. A
 * script fills the edits and presses a button while DoModal runs. The outcome is then read from
 * the recorded message boxes, from ReadMatchSetting and, for stored values, from a second dialog.
 */
#include <winsock2.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "lobby/room/DlgMatch.h"
#include "lobby/room/res/RoomDialogsResource.h"
#include "platform/keel/KivRegKey.h"

#include "tests/foyer/room/dialogs/RoomDialogTestSupport.h"

using namespace RoomDialogTest;

namespace {

// The base constructors are inherited because this dialog is created with a user id.
class CTestMatch : public CRecordingDialog<CDlgMatch, CTestMatch>
{
public:
    using CRecordingDialog::CRecordingDialog;
};



// The key paths below spell this id out as "4242". Change both together, or the checks that
// nothing was stored would look at the wrong key.
constexpr DWORD kMatchUser = 4242;

class MatchFilter : public KivTest::WindowTest
{
protected:
    void SetUp() override
    {
        KivTest::WindowTest::SetUp();
        // Also clears what a run that stopped before its TearDown may have left.
        DeleteUserKey();
    }
    void TearDown() override
    {
        DeleteUserKey();
        KivTest::WindowTest::TearDown();
    }
    // The result is ignored, since the branch does not exist until a test has stored something.
    static void DeleteUserKey()
    {
        // The path stops above the user id, so the settings of every user go.
        std::wstring path = std::wstring(CKivRegKey::GetRootPath()) + L"\\Option\\Match";
        ::RegDeleteTreeW(HKEY_CURRENT_USER, path.c_str());
    }
};

TEST_F(MatchFilter, OpensWithTheDefaultsAndTheEditLimits)
{
    CTestMatch dialog(kMatchUser);
    std::wstring rate, low, high;
    // Starts as the opposite of the expected value, so the check fails if the script did not run.
    bool bSwitch = true;
    UINT limits[3] = {};
    dialog.m_Script = [&](CTestMatch& d) {
        bSwitch = Checked(d.m_hWnd, IDC_MATCH_SWITCH);
        rate = ItemText(d.m_hWnd, IDC_MATCH_WIN_RATE);
        low = ItemText(d.m_hWnd, IDC_MATCH_MONEY_MIN);
        high = ItemText(d.m_hWnd, IDC_MATCH_MONEY_MAX);
        int i = 0;
        // The limits land in the array in this order: win rate, lower amount, upper amount.
        for (int nID : {IDC_MATCH_WIN_RATE, IDC_MATCH_MONEY_MIN, IDC_MATCH_MONEY_MAX})
            limits[i++] = static_cast<UINT>(::SendDlgItemMessageW(d.m_hWnd, nID, EM_GETLIMITTEXT, 0, 0));
        SaveShot(d.m_hWnd, L"room_match_filter.png");
        Press(d.m_hWnd, IDCANCEL);
    };
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    EXPECT_FALSE(bSwitch);
    EXPECT_EQ(L"50", rate);
    EXPECT_EQ(L"10000", low);
    EXPECT_EQ(L"1000000", high);
    // Three digits are enough for 100 but also let 101 be typed, so the range needs its own check
    // on OK.
    EXPECT_EQ(3u, limits[0]);
    EXPECT_EQ(9u, limits[1]);
    EXPECT_EQ(12u, limits[2]);
    // Cancel stores nothing.
    CKivRegKey key;
    EXPECT_FALSE(key.OpenRegKey(L"Option\\Match\\4242", false));
}

// OK must leave the dialog open with the text as typed, show one box and store nothing. The first
// two rows break the rate; the others break the amounts by zero, an empty edit, a lower amount
// above the upper one, or a value that is too large.
TEST_F(MatchFilter, RefusedEntriesKeepTheDialogAndTheText)
{
    constexpr LPCWSTR kRate = L"胜利率区间为0-100%，请重新输入!";
    constexpr LPCWSTR kMoney = L"元宝设置错误，请重新输入!";
    struct { LPCWSTR pszRate; LPCWSTR pszLow; LPCWSTR pszHigh; LPCWSTR pszBox; } const cases[] = {
        {L"101", L"1", L"2", kRate},
        {L"", L"1", L"2", kRate},
        {L"50", L"0", L"5", kMoney},
        {L"50", L"", L"5", kMoney},
        {L"50", L"5", L"", kMoney},
        {L"50", L"6", L"5", kMoney},
        // More than the registry's 32-bit value could keep.
        {L"50", L"1", L"999999999999", kMoney},
    };
    for (const auto& c : cases)
    {
        CTestMatch dialog(kMatchUser);
        bool bOpen = false;
        std::wstring rate, low, high;
        dialog.m_Script = [&](CTestMatch& d) {
            TypeInto(d.m_hWnd, IDC_MATCH_WIN_RATE, c.pszRate);
            TypeInto(d.m_hWnd, IDC_MATCH_MONEY_MIN, c.pszLow);
            TypeInto(d.m_hWnd, IDC_MATCH_MONEY_MAX, c.pszHigh);
            Press(d.m_hWnd, IDOK);
            // Read between the two presses, so it shows whether the refused OK left the window
            // open.
            bOpen = ::IsWindowVisible(d.m_hWnd) != FALSE;
            rate = ItemText(d.m_hWnd, IDC_MATCH_WIN_RATE);
            low = ItemText(d.m_hWnd, IDC_MATCH_MONEY_MIN);
            high = ItemText(d.m_hWnd, IDC_MATCH_MONEY_MAX);
            // The refused dialog is still running and needs this press to end DoModal.
            Press(d.m_hWnd, IDCANCEL);
        };
        const std::string name = KivTest::Utf8(std::wstring(c.pszRate) + L"/" + c.pszLow + L"/" + c.pszHigh);
        EXPECT_EQ(IDCANCEL, dialog.DoModal()) << name;
        EXPECT_TRUE(bOpen) << name;
        EXPECT_EQ(c.pszRate, rate) << name;
        EXPECT_EQ(c.pszLow, low) << name;
        EXPECT_EQ(c.pszHigh, high) << name;
        // Asserted, not just expected, because the next lines read element 0.
        ASSERT_EQ(1u, dialog.m_Boxes.size()) << name;
        EXPECT_EQ(c.pszBox, dialog.m_Boxes[0].strText) << name;
        EXPECT_EQ(0u, dialog.m_Boxes[0].uType) << name;
        CKivRegKey key;
        EXPECT_FALSE(key.OpenRegKey(L"Option\\Match\\4242", false)) << name;
    }
}

// The second row uses 4294967295, the largest unsigned 32-bit value; read back as a signed 32-bit
// number it would become -1.
TEST_F(MatchFilter, GoodEntriesAreStoredAndReadBack)
{
    struct { LPCWSTR pszRate; LPCWSTR pszLow; LPCWSTR pszHigh; bool bSwitch; DWORD dwRate; SCORE lLow; SCORE lHigh; } const cases[] = {
        {L"0", L"7", L"7", true, 0, 7, 7},               // equal amounts are accepted
        {L"100", L"1", L"4294967295", false, 100, 1, 4294967295LL},
        {L"65", L"123456789", L"987654321", true, 65, 123456789, 987654321},
    };
    for (const auto& c : cases)
    {
        // The key is not deleted between rows, so each row also has to overwrite the values of the
        // one before.
        CTestMatch dialog(kMatchUser);
        dialog.m_Script = [&](CTestMatch& d) {
            ::CheckDlgButton(d.m_hWnd, IDC_MATCH_SWITCH, c.bSwitch ? BST_CHECKED : BST_UNCHECKED);
            TypeInto(d.m_hWnd, IDC_MATCH_WIN_RATE, c.pszRate);
            TypeInto(d.m_hWnd, IDC_MATCH_MONEY_MIN, c.pszLow);
            TypeInto(d.m_hWnd, IDC_MATCH_MONEY_MAX, c.pszHigh);
            Press(d.m_hWnd, IDOK);
        };
        EXPECT_EQ(IDOK, dialog.DoModal()) << KivTest::Utf8(c.pszHigh);
        EXPECT_TRUE(dialog.m_Boxes.empty());
        // Reads the stored record without a dialog, which separates a storing error from a display
        // error.
        const tagUserMatchSetting stored = ReadMatchSetting(kMatchUser);
        EXPECT_EQ(c.bSwitch ? 1 : 0, stored.cbMatchSwitch);
        EXPECT_EQ(c.dwRate, stored.dwMinWinRate);
        EXPECT_EQ(c.lLow, stored.lMinScore);
        EXPECT_EQ(c.lHigh, stored.lMaxScore);
        // The next opening shows what was stored.
        CTestMatch again(kMatchUser);
        std::wstring low, high;
        bool bSwitch = false;
        again.m_Script = [&](CTestMatch& d) {
            bSwitch = Checked(d.m_hWnd, IDC_MATCH_SWITCH);
            low = ItemText(d.m_hWnd, IDC_MATCH_MONEY_MIN);
            high = ItemText(d.m_hWnd, IDC_MATCH_MONEY_MAX);
            Press(d.m_hWnd, IDCANCEL);
        };
        EXPECT_EQ(IDCANCEL, again.DoModal());
        EXPECT_EQ(c.bSwitch, bSwitch);
        EXPECT_EQ(c.pszLow, low);
        EXPECT_EQ(c.pszHigh, high);
    }
    // Another user's filter is apart: still the defaults.
    const tagUserMatchSetting other = ReadMatchSetting(kMatchUser + 1);
    EXPECT_EQ(50u, other.dwMinWinRate);
    EXPECT_EQ(10000, other.lMinScore);
    EXPECT_EQ(1000000, other.lMaxScore);
    EXPECT_EQ(0, other.cbMatchSwitch);
}

} // namespace
