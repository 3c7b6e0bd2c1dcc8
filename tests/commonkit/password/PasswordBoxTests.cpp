// The password box taken over from a dialog's plain child: the stored password and its
// stars, the length limit, the change notice to the dialog, layout and painting.
#include <windows.h>

#include <string>

#include "PasswordTestIds.h"
#include "PasswordTestSupport.h"
#include "ui/skin/SkinDialog.h"
#include "ui/skin/SkinEdit.h"

using PasswordTest::Near;
using PasswordTest::PixelOf;
using PasswordTest::TextOf;

namespace {

using PasswordBoxTest = PasswordHostTest;

std::wstring ReadPassword(CPasswordControl& box)
{
    WCHAR szPassword[CPasswordControl::LEN_PASSWORD];
    ::lstrcpyW(szPassword, L"stale");
    LPCWSTR pszResult = box.GetUserPassword(szPassword);
    EXPECT_EQ(pszResult, szPassword);
    return pszResult ? pszResult : L"<null>";
}

void Type(HWND hEdit, const std::wstring& text)
{
    for (wchar_t ch : text)
        ::SendMessageW(hEdit, WM_CHAR, ch, 0);
}

TEST_F(PasswordBoxTest, TakesOverTheChildWithAMaskedEditAndAButton)
{
    CRect rcBox;
    m_pBox->GetWindowRect(&rcBox);
    EXPECT_EQ(rcBox.Height(), 24);

    HWND hEdit = EditOf();
    HWND hButton = ButtonOf();
    ASSERT_NE(hEdit, nullptr);
    ASSERT_NE(hButton, nullptr);
    EXPECT_TRUE(::GetWindowLongW(hEdit, GWL_STYLE) & ES_PASSWORD);
    EXPECT_EQ(::SendMessageW(hEdit, EM_GETLIMITTEXT, 0, 0), 32);

    CRect rcEdit;
    CRect rcButton;
    ::GetWindowRect(hEdit, &rcEdit);
    ::GetWindowRect(hButton, &rcButton);
    EXPECT_EQ(rcButton.Size(), CSize(18, 18)) << "one cell of the button picture";
    EXPECT_LE(rcEdit.right, rcButton.left);
    EXPECT_TRUE(rcButton.right <= rcBox.right && rcButton.left > rcBox.CenterPoint().x);
    EXPECT_TRUE(rcButton.top >= rcBox.top && rcButton.bottom <= rcBox.bottom);
}

TEST_F(PasswordBoxTest, StoredPasswordComesBackUntilTheUserTypes)
{
    m_pBox->SetUserPassword(L"S3cret!");
    EXPECT_EQ(TextOf(EditOf()), L"********");
    EXPECT_TRUE(m_pBox->IsFalsityPassword());
    EXPECT_FALSE(m_pBox->IsModifyPassword());
    EXPECT_EQ(ReadPassword(*m_pBox), L"S3cret!");
    EXPECT_EQ(ReadPassword(*m_pBox), L"S3cret!") << "reading twice changes nothing";

    // The box hands the focus to its edit with the stars selected, so a key replaces them.
    ::SetFocus(m_pBox->GetSafeHwnd());
    EXPECT_EQ(::GetFocus(), EditOf());
    DWORD dwStart = 0;
    DWORD dwEnd = 0;
    ::SendMessageW(EditOf(), EM_GETSEL, reinterpret_cast<WPARAM>(&dwStart), reinterpret_cast<LPARAM>(&dwEnd));
    EXPECT_EQ(dwStart, 0u);
    EXPECT_EQ(dwEnd, 8u);
    Type(EditOf(), L"x");

    EXPECT_FALSE(m_pBox->IsFalsityPassword());
    EXPECT_TRUE(m_pBox->IsModifyPassword());
    EXPECT_EQ(ReadPassword(*m_pBox), L"x");
    EXPECT_FALSE(m_pBox->IsModifyPassword()) << "a read takes the edit in";
}

struct StoreCase
{
    const char* pszName;
    const wchar_t* pszInput;
    const wchar_t* pszShown;
    std::wstring stored;
};

TEST_F(PasswordBoxTest, StarsNeverTellTheLengthAndLongPasswordsAreCut)
{
    const std::wstring thirtyTwo(32, L'k');
    const std::wstring longer = thirtyTwo + L"OVERFLOW";
    const StoreCase cases[] = {
        {"OneCharacter", L"a", L"********", L"a"},
        {"Chinese", L"密码口令", L"********", L"密码口令"},
        {"Exactly32", thirtyTwo.c_str(), L"********", thirtyTwo},
        {"Longer", longer.c_str(), L"********", thirtyTwo},
        {"Empty", L"", L"", L""},
        {"Null", nullptr, L"", L""},
    };
    for (const StoreCase& c : cases)
    {
        m_pBox->SetUserPassword(L"previous");
        m_pBox->SetUserPassword(c.pszInput);
        EXPECT_EQ(TextOf(EditOf()), c.pszShown) << c.pszName;
        EXPECT_TRUE(m_pBox->IsFalsityPassword()) << c.pszName;
        EXPECT_FALSE(m_pBox->IsModifyPassword()) << c.pszName;
        EXPECT_EQ(ReadPassword(*m_pBox), c.stored) << c.pszName;
    }
}

TEST_F(PasswordBoxTest, TypedAndSetTextStopAt32Characters)
{
    Type(EditOf(), std::wstring(40, L'q'));
    EXPECT_EQ(TextOf(EditOf()).size(), 32u);
    EXPECT_EQ(ReadPassword(*m_pBox), std::wstring(32, L'q'));

    // Text set from outside passes the edit's limit; the box still gives back 32.
    const std::wstring longText = std::wstring(32, L'w') + L"tail";
    ::SetWindowTextW(EditOf(), longText.c_str());
    EXPECT_TRUE(m_pBox->IsModifyPassword());
    EXPECT_EQ(ReadPassword(*m_pBox), std::wstring(32, L'w'));
}

TEST_F(PasswordBoxTest, ANullBufferLosesNothing)
{
    Type(EditOf(), L"kept");
    EXPECT_EQ(m_pBox->GetUserPassword(nullptr), nullptr);
    EXPECT_EQ(ReadPassword(*m_pBox), L"kept");
}

TEST_F(PasswordBoxTest, EveryChangeReachesTheDialogAsFromAnEdit)
{
    m_Host.m_Commands.clear();
    Type(EditOf(), L"ab");
    int nChanges = 0;
    for (const auto& command : m_Host.m_Commands)
    {
        EXPECT_EQ(command.uID, static_cast<UINT>(IDC_HOST_PASSWORD)) << "the box's own id, not the inner edit's";
        EXPECT_EQ(command.hControl, m_pBox->GetSafeHwnd());
        nChanges += command.uCode == EN_CHANGE;
    }
    EXPECT_EQ(nChanges, 2);
}

TEST_F(PasswordBoxTest, ResizingCentresTheButtonAndFitsTheEdit)
{
    m_pBox->SetWindowPos(nullptr, 0, 0, 200, 30, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRect rcClient;
    m_pBox->GetClientRect(&rcClient);
    const int cx = rcClient.Width();
    const int cy = rcClient.Height();
    const int m = (cy - 18) / 2;

    CRect rcButton;
    ::GetWindowRect(ButtonOf(), &rcButton);
    m_pBox->ScreenToClient(&rcButton);
    EXPECT_EQ(rcButton, CRect(cx - m - 18, m, cx - m, m + 18));
    CRect rcEdit;
    ::GetWindowRect(EditOf(), &rcEdit);
    m_pBox->ScreenToClient(&rcEdit);
    EXPECT_EQ(rcEdit, CRect(1, (cy - 12) / 2, 1 + cx - m - 18 - 2, (cy - 12) / 2 + 12));
}

struct LookCase
{
    const char* pszName;
    bool bEnabled;
    bool bBorder;
    COLORREF crOuter;   // window pixel (0, 0)
    COLORREF crFill;    // a client pixel above the edit
};

TEST_F(PasswordBoxTest, PaintsTheColoursOfItsStateAndBorder)
{
    const CSkinEditAttribute& edit = CSkinEdit::m_SkinAttribute;
    const COLORREF crDialog = CSkinDialog::m_SkinAttribute.m_crBackGround;
    const LookCase cases[] = {
        {"EnabledWithBorder", true, true, RGB(92, 100, 105), RGB(255, 255, 255)},
        {"EnabledWithoutBorder", true, false, RGB(255, 255, 255), RGB(255, 255, 255)},
        {"DisabledWithBorder", false, true, edit.m_crDisableBorder, crDialog},
        {"DisabledWithoutBorder", false, false, crDialog, crDialog},
    };
    for (const LookCase& c : cases)
    {
        m_pBox->EnableWindow(c.bEnabled);
        m_pBox->SetDrawBorad(c.bBorder);
        const KivTest::CCapture shot = PasswordTest::CaptureWindow(m_pBox->GetSafeHwnd());
        EXPECT_TRUE(Near(PixelOf(shot, 0, 0), c.crOuter)) << c.pszName << " " << std::hex << PixelOf(shot, 0, 0);
        EXPECT_TRUE(Near(PixelOf(shot, 6, 3), c.crFill)) << c.pszName << " " << std::hex << PixelOf(shot, 6, 3);
    }
}

} // namespace
