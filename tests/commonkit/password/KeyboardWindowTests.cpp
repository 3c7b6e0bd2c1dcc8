// The on-screen keyboard as a real pop-up of the host dialog: where it opens, what clicks
// type into the box, Shift and Caps Lock, closing on focus loss, what it paints.
#include <windows.h>

#include <string>
#include <vector>

#include "PasswordTestIds.h"
#include "PasswordTestSupport.h"
#include "lobby-controls/password/PasswordResource.h"
#include "tests/support/Leaks.h"

using PasswordTest::PixelOf;
using PasswordTest::PumpUntil;
using PasswordTest::TextOf;

namespace {

constexpr WORD SPECIAL = CPasswordKeyboard::ROW_SPECIAL;
constexpr WORD BACKSPACE = CPasswordKeyboard::COLUMN_BACKSPACE;
constexpr WORD SHIFT = CPasswordKeyboard::COLUMN_SHIFT;
constexpr WORD CAPSLOCK = CPasswordKeyboard::COLUMN_CAPSLOCK;

// Keys in their unshuffled order, so a click names the character it types.
class KeyboardTest : public PasswordHostTest
{
protected:
    void SetUp() override
    {
        PasswordHostTest::SetUp();
        // A fatal failure in the base only leaves the base's SetUp, so it has to be checked here
        // before the box is replaced.
        if (HasFatalFailure())
            return;
        const int noRotation[4] = {0, 0, 0, 0};
        ReplaceBox(PasswordTest::Scripted(PasswordTest::SelfSwapDraws(noRotation)));
    }

    std::vector<WORD> AllKeyCodes()
    {
        std::vector<WORD> codes;
        // The special row is left out, as its codes do not depend on the shuffle.
        for (WORD wRow = 0; wRow < CPasswordKeyLayout::ROW_COUNT; ++wRow)
            for (WORD wColumn = 0; wColumn < CPasswordKeyLayout::GetKeyCount(wRow); ++wColumn)
                codes.push_back(Keyboard().GetVirualKeyCode(wRow, wColumn));
        return codes;
    }

    // Goes through the system's input, so the real key state changes and the key reaches whichever
    // window has the focus. Every press needs its release, or the key stays down for the tests
    // that follow.
    static void SendKey(WORD wVk, bool bUp)
    {
        INPUT input = {};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = wVk;
        input.ki.dwFlags = bUp ? KEYEVENTF_KEYUP : 0;
        ::SendInput(1, &input, sizeof(INPUT));
        PasswordTest::Pump(40);
    }
};

TEST_F(KeyboardTest, OpensBelowTheBoxWithTheBackgroundsSizeAndTakesTheFocus)
{
    ASSERT_TRUE(OpenKeyboard());
    HWND hKeyboard = Keyboard().GetSafeHwnd();
    CRect rcBox;
    m_pBox->GetWindowRect(&rcBox);
    CRect rcKeyboard;
    ::GetWindowRect(hKeyboard, &rcKeyboard);
    // The keyboard hangs from the box's lower left corner.
    EXPECT_EQ(rcKeyboard.TopLeft(), CPoint(rcBox.left, rcBox.bottom));
    CRect rcClient;
    ::GetClientRect(hKeyboard, &rcClient);
    // The client area, not the window, has the picture's size; the border comes on top of it.
    EXPECT_EQ(rcClient.Size(), CSize(314, 107));
    EXPECT_EQ(::GetFocus(), hKeyboard);
    // A pop-up owned by the dialog, not a child of it, so the dialog's edges cannot clip it.
    EXPECT_FALSE(::GetWindowLongW(hKeyboard, GWL_STYLE) & WS_CHILD);
    EXPECT_EQ(::GetWindow(hKeyboard, GW_OWNER), m_Host.GetSafeHwnd());
}

TEST_F(KeyboardTest, ClickingTheButtonOverStarsEmptiesTheBoxFirst)
{
    m_pBox->SetUserPassword(L"remembered");
    ASSERT_TRUE(OpenKeyboard());
    // The stars only stand for a password set from code. They must go, along with the flag that
    // marks them, before the first key, or the typed character would join them.
    EXPECT_EQ(TextOf(EditOf()), L"");
    EXPECT_FALSE(m_pBox->IsFalsityPassword());
    ClickKey(2, 0);
    EXPECT_EQ(TextOf(EditOf()), L"a");
    WCHAR szPassword[CPasswordControl::LEN_PASSWORD] = {};
    EXPECT_STREQ(m_pBox->GetUserPassword(szPassword), L"a");
}

TEST_F(KeyboardTest, KeysTypeTheirCharactersAndBackspaceErases)
{
    ASSERT_TRUE(OpenKeyboard());
    // Drops the notices that came with opening, so the count below covers the clicks alone: five
    // characters and one backspace make six.
    m_Host.m_Commands.clear();
    ClickKey(2, 0);
    ClickKey(0, 1);
    ClickKey(3, 12);
    ClickKey(1, 6);
    ClickKey(0, 0);
    EXPECT_EQ(TextOf(EditOf()), L"a1z'`");
    ClickKey(SPECIAL, BACKSPACE);
    EXPECT_EQ(TextOf(EditOf()), L"a1z'");
    EXPECT_TRUE(m_pBox->IsModifyPassword());
    EXPECT_EQ(m_Host.m_Commands.size(), 6u) << "one change notice per key";
    EXPECT_EQ(::GetFocus(), Keyboard().GetSafeHwnd()) << "typing keeps the keyboard open";
}

TEST_F(KeyboardTest, SoftShiftTypesOneShiftedCharacter)
{
    ASSERT_TRUE(OpenKeyboard());
    ClickKey(SPECIAL, SHIFT);
    EXPECT_TRUE(Keyboard().GetShiftStatus());
    ClickKey(0, 1);
    EXPECT_FALSE(Keyboard().GetShiftStatus()) << "a typed key lets Shift go";
    ClickKey(0, 1);
    ClickKey(SPECIAL, SHIFT);
    ClickKey(2, 0);
    ClickKey(SPECIAL, SHIFT);
    ClickKey(SPECIAL, SHIFT);
    EXPECT_FALSE(Keyboard().GetShiftStatus()) << "a second click takes Shift back";
    ClickKey(1, 0);
    // Shift with the second key of row 0 gives '!', and the same key again gives '1' because Shift
    // has let go. Shift with the first letter gives 'A'. Two Shift clicks cancel out, so the last
    // key gives a plain '-'.
    EXPECT_EQ(TextOf(EditOf()), L"!1A-");
}

TEST_F(KeyboardTest, CapsLockTogglesTheSystemAndTheKeyboardFollows)
{
    ASSERT_TRUE(OpenKeyboard());
    // Caps Lock is one state for the whole system, so the test can only start with it off.
    ASSERT_FALSE(Keyboard().GetCapsLockStatus());
    ClickKey(SPECIAL, CAPSLOCK);
    // The status does not have to follow within the click itself, so messages are pumped for up to
    // two seconds until it does.
    ASSERT_TRUE(PumpUntil([this] { return Keyboard().GetCapsLockStatus(); }, 2000));
    // The low bit of the key state is the toggle; the high bit would only tell whether the key is
    // held down.
    EXPECT_TRUE(::GetKeyState(VK_CAPITAL) & 1);

    ClickKey(2, 0);                    // upper case
    ClickKey(0, 1);                    // digits ignore Caps Lock
    ClickKey(SPECIAL, SHIFT);
    ClickKey(2, 1);                    // Shift with Caps Lock: lower case
    ClickKey(SPECIAL, SHIFT);
    ClickKey(0, 2);                    // Shift alone shifts the symbol row
    EXPECT_EQ(TextOf(EditOf()), L"A1b@");

    // Besides testing the way back, this restores the system's Caps Lock for later tests and for
    // the desktop.
    ClickKey(SPECIAL, CAPSLOCK);
    EXPECT_TRUE(PumpUntil([this] { return !Keyboard().GetCapsLockStatus(); }, 2000));
    EXPECT_FALSE(::GetKeyState(VK_CAPITAL) & 1);
}

TEST_F(KeyboardTest, APressOnOneKeyAndAReleaseOnAnotherDoNothing)
{
    ASSERT_TRUE(OpenKeyboard());
    const CPoint a = Keyboard().GetKeyRect(2, 0).CenterPoint();
    const CPoint b = Keyboard().GetKeyRect(2, 1).CenterPoint();
    const CPoint shift = Keyboard().GetKeyRect(SPECIAL, SHIFT).CenterPoint();
    // Inside the 314 x 107 background, but right of the keys and below the last row, so no key is
    // there.
    const CPoint nowhere(311, 104);
    // A key acts only when press and release both fall on it. The four pairs cover another key, a
    // press off the keys, a release off the keys and a release outside the window.
    ClickKeyboardAt(a, b);
    ClickKeyboardAt(nowhere, a);
    ClickKeyboardAt(shift, nowhere);
    ClickKeyboardAt(a, CPoint(-40, -40));   // released outside, the mouse still captured
    EXPECT_EQ(TextOf(EditOf()), L"");
    EXPECT_FALSE(Keyboard().GetShiftStatus());
    // A capture left over from any of these pairs would keep sending the mouse to the keyboard.
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(KeyboardTest, LosingTheFocusClosesItAndTheLayoutStays)
{
    // A seeded shuffle, because the fixture's unshuffled order could not show whether reopening
    // had drawn a new layout.
    ReplaceBox(PasswordTest::Seeded(99));
    const std::vector<WORD> before = AllKeyCodes();
    ASSERT_TRUE(OpenKeyboard());
    HWND hFirst = Keyboard().GetSafeHwnd();

    ::SetFocus(m_Host.GetDlgItem(IDC_HOST_OTHER)->GetSafeHwnd());
    PasswordTest::Pump(20);
    // Both sides are checked: the keyboard object has let go of its handle, and the window itself
    // is gone.
    EXPECT_EQ(Keyboard().GetSafeHwnd(), nullptr);
    EXPECT_FALSE(::IsWindow(hFirst));

    ASSERT_TRUE(OpenKeyboard());
    EXPECT_EQ(AllKeyCodes(), before);
    // A second layout from the same seed shows that the keyboard really uses the source it was
    // given, not just that it stays the same.
    const CPasswordKeyLayout again(PasswordTest::Seeded(99));
    EXPECT_EQ(Keyboard().GetVirualKeyCode(2, 5), again.GetKeyCode(2, 5, false, false));
}

TEST_F(KeyboardTest, RealKeysStopAtTheKeyboardAndShiftFollowsTheRealOne)
{
    ASSERT_TRUE(OpenKeyboard());
    // The keyboard has the focus, so it receives the real key and must not pass it on to the edit
    // or close because of it.
    SendKey('Q', false);
    SendKey('Q', true);
    EXPECT_EQ(TextOf(EditOf()), L"");
    EXPECT_NE(Keyboard().GetSafeHwnd(), nullptr);

    // Unlike a click on the soft Shift, which toggles, the real key counts only while it is held.
    SendKey(VK_SHIFT, false);
    EXPECT_TRUE(Keyboard().GetShiftStatus());
    SendKey(VK_SHIFT, true);
    EXPECT_FALSE(Keyboard().GetShiftStatus());
}

TEST_F(KeyboardTest, DestroyingTheBoxTakesTheKeyboardWithIt)
{
    ASSERT_TRUE(OpenKeyboard());
    HWND hKeyboard = Keyboard().GetSafeHwnd();
    // Windows would destroy the keyboard along with its owner, but the owner is the host dialog,
    // which lives on here. The box has to close the keyboard itself.
    m_pBox->DestroyWindow();
    EXPECT_FALSE(::IsWindow(hKeyboard));
}

// Dark pixels of a key's character place: the one the key would type is black.
int DarkPixels(const KivTest::CCapture& shot, const CRect& rcKey, int dx, int dy)
{
    int n = 0;
    // Looks at a patch 7 wide and 12 high at the given offset, cut off at the key's right and
    // bottom edges.
    for (int y = rcKey.top + dy; y < rcKey.top + dy + 12 && y < rcKey.bottom; ++y)
        for (int x = rcKey.left + dx; x < rcKey.left + dx + 7 && x < rcKey.right; ++x)
        {
            const COLORREF cr = PixelOf(shot, x + 1, y + 1);   // the window's 1-pixel border
            // All three channels must be below 70, so black strokes count while the grey of the
            // inactive character does not.
            n += GetRValue(cr) < 70 && GetGValue(cr) < 70 && GetBValue(cr) < 70;
        }
    return n;
}

TEST_F(KeyboardTest, PaintsTheCharacterAKeyTypesInBlack)
{
    ASSERT_TRUE(OpenKeyboard());
    HWND hKeyboard = Keyboard().GetSafeHwnd();
    // This key starts at x = 8 + 8 * 23 = 192, so the plain character is sought from x = 197 and
    // the shifted one from x = 207. Two patches that do not overlap let each character be judged
    // alone.
    const CRect rcKey = Keyboard().GetKeyRect(0, 8);   // plain '8', shifted '*'
    KivTest::CCapture shot = PasswordTest::CaptureWindow(hKeyboard);
    EXPECT_GT(DarkPixels(shot, rcKey, 5, 9), 0) << "plain character in black";
    EXPECT_EQ(DarkPixels(shot, rcKey, 15, 3), 0) << "shifted character in grey";
    EXPECT_TRUE(PasswordTest::Near(PixelOf(shot, 0, 0), RGB(92, 100, 105))) << "border in the edit's border colour";

    // Shift swaps the roles: the upper character turns black and the lower one grey.
    ClickKey(SPECIAL, SHIFT);
    shot = PasswordTest::CaptureWindow(hKeyboard);
    EXPECT_EQ(DarkPixels(shot, rcKey, 5, 9), 0);
    EXPECT_GT(DarkPixels(shot, rcKey, 15, 3), 0);

    // A pressed key shows the picture's third state.
    const COLORREF crNormal = PixelOf(shot, rcKey.left + 1 + 4, rcKey.bottom + 1 - 3);
    ::PostMessageW(hKeyboard, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rcKey.CenterPoint().x, rcKey.CenterPoint().y));
    // Only the press has been posted, so the key is still held for the capture. The release at the
    // end goes to (-1, -1), off the keys, so it completes no click.
    PasswordTest::Pump(20);
    shot = PasswordTest::CaptureWindow(hKeyboard);
    EXPECT_FALSE(PasswordTest::Near(PixelOf(shot, rcKey.left + 1 + 4, rcKey.bottom + 1 - 3), crNormal, 4));

    // For a person to look at: the box and its keyboard as the display shows them.
    CRect rcBox;
    m_pBox->GetWindowRect(&rcBox);
    CRect rcKeyboard;
    ::GetWindowRect(hKeyboard, &rcKeyboard);
    CRect rcBoth;
    ::UnionRect(&rcBoth, &rcBox, &rcKeyboard);
    rcBoth.InflateRect(6, 6);
    KivTest::CaptureScreen(rcBoth).SavePng(KivTest::ScreenshotFolder() + L"\\password_keyboard.png");
    ::PostMessageW(hKeyboard, WM_LBUTTONUP, 0, MAKELPARAM(-1, -1));
    PasswordTest::Pump(20);
}

TEST_F(KeyboardTest, OverAKeyTheCursorIsCommonkitsOwn)
{
    ASSERT_TRUE(OpenKeyboard());
    HWND hKeyboard = Keyboard().GetSafeHwnd();
    HMODULE hCommonkit = ::GetModuleHandleW(L"Commonkit.dll");
    // Loading the same cursor resource from the same module again gives the same shared handle,
    // which is why handles can be compared below.
    HCURSOR hKeyCursor = ::LoadCursorW(hCommonkit, MAKEINTRESOURCEW(IDC_PASSWORD_KEY_CURSOR));
    ASSERT_NE(hKeyCursor, nullptr);

    // WM_SETCURSOR carries no position, so the real pointer has to be over the key before the
    // message is sent.
    CPoint key = Keyboard().GetKeyRect(3, 4).CenterPoint();
    ::ClientToScreen(hKeyboard, &key);
    ::SetCursorPos(key.x, key.y);
    ::SendMessageW(hKeyboard, WM_SETCURSOR, reinterpret_cast<WPARAM>(hKeyboard), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(::GetCursor(), hKeyCursor);
    EXPECT_EQ(Keyboard().GetHoverRow(), 3);
    EXPECT_EQ(Keyboard().GetHoverColumn(), 4);

    // Keys begin at 8, so (2, 2) lies in the margin; the arrow must come back and the hover be
    // cleared.
    CPoint margin(2, 2);
    ::ClientToScreen(hKeyboard, &margin);
    ::SetCursorPos(margin.x, margin.y);
    ::SendMessageW(hKeyboard, WM_SETCURSOR, reinterpret_cast<WPARAM>(hKeyboard), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_ARROW));
    EXPECT_EQ(Keyboard().GetHoverRow(), CPasswordKeyboard::KEY_NONE);
}

TEST_F(KeyboardTest, OpeningAndClosingLeavesNoGdiObjectBehind)
{
    // A fatal assertion in here leaves only the lambda, not the test.
    auto cycle = [this] {
        ASSERT_TRUE(OpenKeyboard());
        ClickKey(2, 3);
        ClickKey(SPECIAL, SHIFT);
        PasswordTest::CaptureWindow(Keyboard().GetSafeHwnd());
        ::SetFocus(EditOf());
        PasswordTest::Pump(20);
        ASSERT_EQ(Keyboard().GetSafeHwnd(), nullptr);
    };
    // The first round may create objects that are kept for later use, so the count is taken after
    // it.
    cycle();
    const DWORD dwBefore = KivTest::GdiObjectCount();
    for (int i = 0; i < 5; ++i)
        cycle();
    // Five rounds losing one object each would add 5, so an allowance of 2 still shows a steady
    // loss.
    EXPECT_LE(KivTest::GdiObjectCount(), dwBefore + 2);
    // One character from each of the six rounds; the text outlives every closing of the keyboard.
    EXPECT_EQ(TextOf(EditOf()).size(), 6u);
}

} // namespace
