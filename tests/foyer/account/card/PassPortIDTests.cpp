/*
 * Checks the captcha control, the key layout of the on-screen keyboard and the modal identity
 * check that joins them. The first tests call the captcha and the layout directly with fixed
 * draws, so that each result can be worked out by hand. The dialog tests go through DoModal, which
 * returns only when the dialog closes: a script posted at opening types, presses and reads the
 * windows, then ends the dialog. What the script sees is copied into locals of the test and
 * compared after DoModal, because the windows are gone by then.
 */
#include <winsock2.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "lobby/account/DlgPassPortID.h"
#include "tests/foyer/account/card/ScriptedDialog.h"
#include "tests/support/Capture.h"

namespace {

// Turns a wide text into UTF-8 for the failure messages. The buffer starts as zeros and the call
// may fill all but its last byte, so the result is terminated in any case. The length -1 needs a
// terminated, non-null text; callers with a null case have to test for it first.
std::string Utf8Name(LPCWSTR pszText)
{
    char sz[256] = {};
    ::WideCharToMultiByte(CP_UTF8, 0, pszText, -1, sz, sizeof(sz) - 1, nullptr, nullptr);
    return sz;
}

TEST(CaptchaCode, MatchIgnoresCaseAndWantsExactlyFour)
{
    CCaptchaStatic captcha;
    // Draws 10, 36, 61, 3: 'a', 'A', 'Z', '3'.
    captcha.SetRandomSource(Sequence({10, 36, 61, 3}));
    // A draw indexes the digits, then the small letters, then the capitals: 10 is the first small
    // letter, 36 the first capital, 61 the last capital, and 3 the digit itself.
    captcha.NewCode();
    ASSERT_STREQ(L"aAZ3", captcha.GetCode());
    // Case is ignored letter by letter, but the length is not forgiving: three characters, five, a
    // leading blank, an empty text and null must all fail.
    struct { LPCWSTR pszText; bool bMatch; } const cases[] = {
        {L"aAZ3", true}, {L"Aaz3", true}, {L"aaz3", true}, {L"AAZ3", true},
        {L"aAZ", false}, {L"aAZ3x", false}, {L"aAZ4", false}, {L"", false}, {nullptr, false}, {L" aAZ3", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.bMatch, captcha.MatchCode(c.pszText)) << (c.pszText ? Utf8Name(c.pszText) : "null");
}

TEST(CaptchaCode, NoCodeMatchesNothing)
{
    // NewCode is not called here, so there is no code yet. A plain comparison would find the empty
    // text equal to the empty code, which must not count as a match.
    CCaptchaStatic captcha;
    EXPECT_FALSE(captcha.MatchCode(L""));
    EXPECT_FALSE(captcha.MatchCode(L"0000"));
}

TEST(PassPortKeyboard, KeysStandOnTheirGridAndAreShuffled)
{
    const SIZE szSmall = {40, 28}, szBig = {60, 28};
    const int W = 300, H = 130;
    // The gaps share what the keys and a border of 7 on each side leave over, in whole pixels:
    // (300 - 200 - 14) / 6 = 14 across and (130 - 84 - 14) / 4 = 8 down.
    const int gx = (W - 5 * 40 - 14) / 6, gy = (H - 3 * 28 - 14) / 4;
    // The eleven places of the small keys, five to a row. Place 0 is at (21, 16), place 4 at (237,
    // 16), place 5 at (21, 52), and place 10 stands alone at the left of the third row at (21,
    // 88).
    std::set<std::pair<int, int>> grid;
    for (int i = 0; i < 11; ++i)
        grid.insert({7 + (i % 5 + 1) * gx + (i % 5) * 40, (i / 5 + 2) * gy + (i / 5) * 28});

    // No swaps at all when every draw picks the last place of the shrinking range.
    tagPassPortKeyLayout identity = {};
    int j = 0;
    identity.Compute(W, H, szSmall, szBig, [&j]() { return 10 - j++; });
    for (int i = 0; i < 11; ++i)
    {
        EXPECT_EQ(7 + (i % 5 + 1) * gx + (i % 5) * 40, identity.rcKey[i].left) << i;
        EXPECT_EQ((i / 5 + 2) * gy + (i / 5) * 28, identity.rcKey[i].top) << i;
        EXPECT_EQ(40, identity.rcKey[i].right - identity.rcKey[i].left);
    }
    // The two big keys follow place 10 in the third row and take no part in the shuffle. Key 11
    // starts at 7 + 28 + 40 = 75 and key 12 at 7 + 42 + 100 = 149, which leaves the same gap of 14
    // between them.
    EXPECT_EQ(7 + 2 * gx + 40, identity.rcKey[11].left);
    EXPECT_EQ(7 + 3 * gx + 40 + 60, identity.rcKey[12].left);
    EXPECT_EQ(4 * gy + 56, identity.rcKey[11].top);
    EXPECT_EQ(4 * gy + 56, identity.rcKey[12].top);
    EXPECT_EQ(60, identity.rcKey[12].right - identity.rcKey[12].left);

    // Draws 0: key 0 swaps with 10, then with 9 ... every key moves, each place stays used once.
    tagPassPortKeyLayout shuffled = {};
    shuffled.Compute(W, H, szSmall, szBig, []() { return 0; });
    std::set<std::pair<int, int>> places;
    int nMoved = 0;
    for (int i = 0; i < 11; ++i)
    {
        places.insert({shuffled.rcKey[i].left, shuffled.rcKey[i].top});
        nMoved += shuffled.rcKey[i].left != identity.rcKey[i].left || shuffled.rcKey[i].top != identity.rcKey[i].top;
    }
    // The set drops duplicates, so it equals the grid only if the eleven keys stand on eleven
    // different places.
    EXPECT_EQ(grid, places);
    EXPECT_GE(nMoved, 9);
    // Negative draws still give a permutation of the grid.
    tagPassPortKeyLayout negative = {};
    // In C++ the remainder of a negative number is negative or zero, for example -1 % 11 is -1, so
    // a draw used as an index by a bare remainder would point before the first key.
    negative.Compute(W, H, szSmall, szBig, Sequence({-1, -7, -123456}));
    places.clear();
    for (int i = 0; i < 11; ++i)
        places.insert({negative.rcKey[i].left, negative.rcKey[i].top});
    EXPECT_EQ(grid, places);
}

TEST(PassPortKeyboard, HitTestFindsTheKeyOrNone)
{
    tagPassPortKeyLayout layout = {};
    int j = 0;
    // The unshuffled layout again, with the same sizes as in the test above, so the positions of
    // the keys are known.
    layout.Compute(300, 130, {40, 28}, {60, 28}, [&j]() { return 10 - j++; });
    for (int i = 0; i < 13; ++i)
    {
        const POINT inside = {layout.rcKey[i].left + 1, layout.rcKey[i].top + 1};
        EXPECT_EQ(i, layout.HitTest(inside));
    }
    // The first key starts at (21, 16), so the corner of the window belongs to no key.
    EXPECT_EQ(-1, layout.HitTest({0, 0}));
    // Key 4 spans 237 to 277, and 277 itself is already outside: the right edge is exclusive, as
    // in PtInRect.
    EXPECT_EQ(-1, layout.HitTest({layout.rcKey[4].right, layout.rcKey[4].top}));
}

// The identity check, modal; the script runs once it is open; boxes are recorded.
class CScriptedPassPort : public CScriptedDialog<CDlgPassPortID, CScriptedPassPort>
{
public:
    struct tagBox { std::wstring text; UINT uType; UINT nElapse; HWND hFocus; };
    std::vector<tagBox> m_Boxes;

    // Looks the control up in the live window, so it is of use only while the dialog is open, that
    // is, from inside the script.
    HWND Item(int nID) const { return ::GetDlgItem(m_hWnd, nID); }
    // Sent, not posted: when this returns, the dialog has run its check and any box has been
    // recorded.
    void PressOK() { ::SendMessageW(m_hWnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); }

protected:
    // Records the box instead of showing it, since a real one would wait for a user and hold up
    // the script. IDOK is what a user closing the box would give.
    int ShowBox(LPCWSTR pszText, UINT uType, UINT nElapse) override
    {
        m_Boxes.push_back({pszText, uType, nElapse, nullptr});
        return IDOK;
    }
};

// Valid numbers: 15 digits, or 17 digits and a check character (digit or X).
constexpr LPCWSTR kValid18 = L"11010519491231002X";
// The same number in its short form: without the 19 of the year 1949 and without the final check
// character.
constexpr LPCWSTR kValid15 = L"110105491231002";

TEST(PassPortIDDialog, ValidationOrderAndFocus)
{
    // The result -2 marks a case in which the dialog must stay open. The script then cancels it,
    // so DoModal gives IDCANCEL there. With both inputs wrong the focus goes to the number, which
    // shows that the number is checked before the code.
    struct { LPCWSTR pszName; LPCWSTR pszNumber; bool bRightCode; LPCWSTR pszCodeCase; int nResult; int nFocus; bool bValidatorText; } const cases[] = {
        {L"empty number", L"", true, nullptr, -2, IDC_PASSPORT_NUMBER, true},
        {L"short number", L"1234567", true, nullptr, -2, IDC_PASSPORT_NUMBER, true},
        {L"bad number and bad code", L"12345678901234567Y", false, nullptr, -2, IDC_PASSPORT_NUMBER, true},
        {L"good number, wrong code", kValid18, false, nullptr, -2, IDC_PASSPORT_CODE, false},
        {L"good 18, right code", kValid18, true, nullptr, IDOK, 0, false},
        {L"good 15, code in other case", kValid15, true, L"swap", IDOK, 0, false},
    };
    for (const auto& c : cases)
    {
        CScriptedPassPort dialog;
        std::wstring code;
        HWND hFocusAfter = nullptr, hFocusWanted = nullptr;
        bool bOpenAfter = false;
        std::wstring typedNumber;
        dialog.m_Script = [&](CScriptedPassPort& d) {
            ::SetWindowTextW(d.Item(IDC_PASSPORT_NUMBER), c.pszNumber);
            // The code is drawn by the dialog itself, so the script has to read it before it can
            // type it rightly or wrongly.
            code = d.GetCaptcha().GetCode();
            std::wstring typed = code;
            // Replacing the first character by a digit makes the code wrong for sure: a digit has
            // no other case that the comparison could forgive.
            if (!c.bRightCode)
                typed[0] = typed[0] == L'0' ? L'1' : L'0';
            if (c.pszCodeCase != nullptr)
                for (auto& ch : typed)
                    ch = iswlower(ch) ? towupper(ch) : towlower(ch);
            ::SetWindowTextW(d.Item(IDC_PASSPORT_CODE), typed.c_str());
            d.PressOK();
            // A box means the check failed and the dialog stays.
            bOpenAfter = !d.m_Boxes.empty();
            hFocusAfter = ::GetFocus();
            hFocusWanted = d.Item(c.nFocus);
            // After a failed check nothing else would close the dialog, so the script reads the
            // number back and cancels; without that DoModal would not return.
            if (bOpenAfter)
            {
                WCHAR sz[32] = {};
                ::GetWindowTextW(d.Item(IDC_PASSPORT_NUMBER), sz, 32);
                typedNumber = sz;
                ::SendMessageW(d.m_hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            }
        };
        const INT_PTR nResult = dialog.DoModal();
        if (c.nResult == IDOK)
        {
            EXPECT_EQ(IDOK, nResult) << Utf8Name(c.pszName);
            EXPECT_STREQ(c.pszNumber, dialog.GetPassPortID());
            EXPECT_TRUE(dialog.m_Boxes.empty());
            continue;
        }
        EXPECT_EQ(IDCANCEL, nResult) << Utf8Name(c.pszName);
        // A cancelled dialog must hand out no number, not even a valid one that was typed beside a
        // wrong code.
        EXPECT_STREQ(L"", dialog.GetPassPortID());
        ASSERT_EQ(1u, dialog.m_Boxes.size()) << Utf8Name(c.pszName);
        EXPECT_EQ(static_cast<UINT>(MB_ICONERROR), dialog.m_Boxes[0].uType);
        EXPECT_EQ(0u, dialog.m_Boxes[0].nElapse);
        // The wording for a bad number is left open here, and only some text is required; the
        // wording for a wrong code is fixed.
        if (c.bValidatorText)
            EXPECT_FALSE(dialog.m_Boxes[0].text.empty());
        else
            EXPECT_EQ(L"验证码输入错误，请重新输入！", dialog.m_Boxes[0].text);
        // Without this a missing control would compare as null against a null focus and pass.
        EXPECT_NE(nullptr, hFocusWanted);
        EXPECT_EQ(hFocusWanted, hFocusAfter) << Utf8Name(c.pszName);
        // Nothing the user typed is lost by a failed check.
        EXPECT_EQ(std::wstring(c.pszNumber), typedNumber);
        // The code is not redrawn by a failure.
        EXPECT_EQ(code, dialog.GetCaptcha().GetCode());
    }
}

TEST(PassPortIDDialog, OpensWithLimitsLayoutAndAFirstCode)
{
    CScriptedPassPort dialog;
    UINT uNumberLimit = 0, uCodeLimit = 0;
    std::wstring caption, code;
    RECT rcOK = {}, rcCaptcha = {}, rcClient = {};
    LONG lStyle = 0;
    dialog.m_Script = [&](CScriptedPassPort& d) {
        WCHAR sz[32] = {};
        ::GetWindowTextW(d.m_hWnd, sz, 32);
        caption = sz;
        uNumberLimit = static_cast<UINT>(::SendMessageW(d.Item(IDC_PASSPORT_NUMBER), EM_GETLIMITTEXT, 0, 0));
        uCodeLimit = static_cast<UINT>(::SendMessageW(d.Item(IDC_PASSPORT_CODE), EM_GETLIMITTEXT, 0, 0));
        lStyle = ::GetWindowLongW(d.Item(IDC_PASSPORT_NUMBER), GWL_STYLE);
        code = d.GetCaptcha().GetCode();
        ::GetWindowRect(d.Item(IDOK), &rcOK);
        ::GetWindowRect(d.Item(IDC_PASSPORT_CAPTCHA), &rcCaptcha);
        ::GetClientRect(d.m_hWnd, &rcClient);
        ::SendMessageW(d.m_hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    };
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    EXPECT_EQ(L"身份验证", caption);
    // The longest valid number has 18 characters, and the code has four.
    EXPECT_EQ(18u, uNumberLimit);
    EXPECT_EQ(4u, uCodeLimit);
    EXPECT_TRUE(lStyle & ES_PASSWORD);
    EXPECT_EQ(4u, code.size());
    EXPECT_EQ(75, rcOK.right - rcOK.left);
    EXPECT_EQ(21, rcOK.bottom - rcOK.top);
    EXPECT_EQ(98, rcCaptcha.right - rcCaptcha.left);
    EXPECT_EQ(27, rcCaptcha.bottom - rcCaptcha.top);
    // The skinned frame's borders come on top of the 440 x 305 content.
    const tagEncircleInfo& border = CSkinDialog::m_SkinAttribute.m_EncircleInfoView;
    // The skin's borders are part of the client area, so they have to be added to the content
    // size.
    EXPECT_EQ(440 + border.nLBorder + border.nRBorder, rcClient.right);
    EXPECT_EQ(305 + border.nTBorder + border.nBBorder, rcClient.bottom);
}

TEST(PassPortIDDialog, KeyboardTypesIntoTheNumberAndIsRebuiltShuffled)
{
    CScriptedPassPort dialog;
    std::wstring afterKeys, afterReset;
    bool bShown = false;
    RECT rcFirst[11] = {}, rcSecond[11] = {};
    RECT rcDialog = {}, rcKeyboard = {}, rcEdit = {};
    dialog.m_Script = [&](CScriptedPassPort& d) {
        CDlgPassPortKeyboard& keyboard = d.GetKeyboard();
        ::SetFocus(d.Item(IDC_PASSPORT_NUMBER));
        bShown = keyboard.m_hWnd != nullptr && ::IsWindowVisible(keyboard.m_hWnd);
        // The comma with void() gives the return a void value, so the lambda keeps its void type.
        // The dialog is closed first, and the assertion after DoModal reports the missing
        // keyboard.
        if (!bShown)
            return ::SendMessageW(d.m_hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0), void();
        ::GetWindowRect(d.m_hWnd, &rcDialog);
        ::GetWindowRect(keyboard.m_hWnd, &rcKeyboard);
        ::GetWindowRect(d.Item(IDC_PASSPORT_NUMBER), &rcEdit);
        // Only the first eleven keys are copied, since the two big ones keep their places.
        std::copy(keyboard.GetLayout().rcKey, keyboard.GetLayout().rcKey + 11, rcFirst);
        // The text must end up as 123, so the presses of 10 and 11 in the middle may leave nothing
        // behind between them.
        for (int nKey : {1, 2, 10, 11, 3})
            keyboard.PressKey(nKey);
        WCHAR sz[32] = {};
        ::GetWindowTextW(d.Item(IDC_PASSPORT_NUMBER), sz, 32);
        afterKeys = sz;
        // Key 12 empties the whole edit, whatever was typed before.
        keyboard.PressKey(12);
        ::GetWindowTextW(d.Item(IDC_PASSPORT_NUMBER), sz, 32);
        afterReset = sz;
        // Focus leaves and comes back: a new keyboard with a new order.
        keyboard.DestroyWindow();
        ::SetFocus(d.Item(IDC_PASSPORT_CODE));
        ::SetFocus(d.Item(IDC_PASSPORT_NUMBER));
        if (keyboard.m_hWnd != nullptr)
            std::copy(keyboard.GetLayout().rcKey, keyboard.GetLayout().rcKey + 11, rcSecond);
        ::SendMessageW(d.m_hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    };
    // Fixed draws make both orders the same on every run. Sequence keeps its position in shared
    // state, so the second keyboard goes on from the earlier draws instead of replaying them.
    dialog.SetRandomSource(Sequence({3, 8, 1, 0, 5, 9, 2, 7, 4, 6, 1, 2, 0, 5}));
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    ASSERT_TRUE(bShown);
    // All three rectangles are in screen coordinates: the keyboard stands against the right side
    // of the dialog, level with the top of the number edit.
    EXPECT_EQ(rcDialog.right, rcKeyboard.left);
    EXPECT_EQ(rcEdit.top, rcKeyboard.top);
    EXPECT_EQ(L"123", afterKeys);
    EXPECT_EQ(L"", afterReset);
    EXPECT_FALSE(std::equal(rcFirst, rcFirst + 11, rcSecond, [](const RECT& a, const RECT& b) {
        return a.left == b.left && a.top == b.top;
    }));
}

TEST(PassPortIDDialog, ClickingBackIntoTheNumberAfterAKeyKeepsAKeyboardUp)
{
    CScriptedPassPort dialog;
    bool bFirst = false, bAfterReturn = false, bGoneAfterLeaving = false;
    dialog.m_Script = [&](CScriptedPassPort& d) {
        CDlgPassPortKeyboard& keyboard = d.GetKeyboard();
        ::SetFocus(d.Item(IDC_PASSPORT_NUMBER));
        bFirst = keyboard.m_hWnd != nullptr && ::IsWindowVisible(keyboard.m_hWnd);
        // A key is clicked (the keyboard becomes active), then the number edit again: the
        // keyboard's close is already posted when the edit gets the focus back.
        ::SetActiveWindow(keyboard.m_hWnd);
        ::SetActiveWindow(d.m_hWnd);
        ::SetFocus(d.Item(IDC_PASSPORT_NUMBER));
        // Pumping lets the posted close arrive, so the next line sees the state after it and not
        // the one before.
        KivTest::PumpMessages(100);
        // Either the old keyboard has stayed or a new one has been made; the test accepts both, as
        // long as one is visible.
        bAfterReturn = keyboard.m_hWnd != nullptr && ::IsWindowVisible(keyboard.m_hWnd);
        // Going on to the code edit leaves no keyboard.
        ::SetActiveWindow(keyboard.m_hWnd);
        ::SetActiveWindow(d.m_hWnd);
        ::SetFocus(d.Item(IDC_PASSPORT_CODE));
        KivTest::PumpMessages(100);
        // The handle must be null and not merely hidden: the window has been destroyed.
        bGoneAfterLeaving = keyboard.m_hWnd == nullptr;
        ::SendMessageW(d.m_hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    };
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    EXPECT_TRUE(bFirst);
    EXPECT_TRUE(bAfterReturn);
    EXPECT_TRUE(bGoneAfterLeaving);
}

} // namespace
