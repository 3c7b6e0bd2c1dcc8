#include <windows.h>

#include <random>

#include "PasswordTestIds.h"
#include "PasswordTestSupport.h"
#include "tests/support/SkinManagers.h"

namespace {

KivTest::CSkinManagers g_Skin;

void SetCapsLock(bool bOn)
{
    if (((::GetKeyState(VK_CAPITAL) & 1) != 0) == bOn)
        return;
    INPUT input[2] = {};
    input[0].type = INPUT_KEYBOARD;
    input[0].ki.wVk = VK_CAPITAL;
    input[1] = input[0];
    input[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(2, input, sizeof(INPUT));
    PasswordTest::PumpUntil([bOn] { return ((::GetKeyState(VK_CAPITAL) & 1) != 0) == bOn; }, 1000);
}

} // namespace

namespace PasswordTest {

void ApplyNeutralScheme()
{
    g_Skin.ApplyNeutralScheme();
}

CPasswordKeyLayout::RandomSource Scripted(std::vector<int> draws)
{
    auto pDraws = std::make_shared<std::vector<int>>(std::move(draws));
    auto pNext = std::make_shared<size_t>(0);
    return [pDraws, pNext] { return *pNext < pDraws->size() ? (*pDraws)[(*pNext)++] : 0; };
}

std::vector<int> SelfSwapDraws(const int (&rotations)[4])
{
    std::vector<int> draws(rotations, rotations + 4);
    for (WORD wRow = 0; wRow < CPasswordKeyLayout::ROW_COUNT; ++wRow)
    {
        const int nCount = CPasswordKeyLayout::GetKeyCount(wRow);
        for (int i = 0; i < nCount; ++i)
            draws.push_back(nCount - 1 - i);
    }
    return draws;
}

CPasswordKeyLayout::RandomSource Seeded(unsigned uSeed)
{
    auto pEngine = std::make_shared<std::mt19937>(uSeed);
    return [pEngine] { return static_cast<int>((*pEngine)() >> 1); };
}

std::wstring TextOf(HWND hWnd)
{
    WCHAR szText[256] = {};
    ::GetWindowTextW(hWnd, szText, 256);
    return szText;
}

CHostDialog::CHostDialog() : CDialog(IDD_PASSWORD_HOST)
{
}

BOOL CHostDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    m_Commands.push_back({LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)});
    return CDialog::OnCommand(wParam, lParam);
}

} // namespace PasswordTest

void PasswordHostTest::SetUp()
{
    PasswordTest::ApplyNeutralScheme();
    SetCapsLock(false);
    KivTest::WindowTest::SetUp();
    ASSERT_TRUE(m_Host.Create(IDD_PASSWORD_HOST));
    m_Host.SetWindowPos(nullptr, 120, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
    m_Host.SetForegroundWindow();
    m_pBox = std::make_unique<CPasswordControl>();
    ASSERT_TRUE(m_pBox->SubclassDlgItem(IDC_HOST_PASSWORD, &m_Host));
    PasswordTest::Pump(30);
}

void PasswordHostTest::ReplaceBox(const CPasswordKeyLayout::RandomSource& random)
{
    // The old box goes with its window; the dialog gets a fresh plain child in its place.
    CRect rc;
    m_pBox->GetWindowRect(&rc);
    m_Host.ScreenToClient(&rc);
    m_pBox.reset();
    HWND hChild = ::CreateWindowExW(0, L"Static", L"", WS_CHILD | WS_VISIBLE | WS_BORDER, rc.left, rc.top,
                                    rc.Width(), rc.Height(), m_Host.GetSafeHwnd(),
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_HOST_PASSWORD)),
                                    nullptr, nullptr);
    ASSERT_NE(hChild, nullptr);
    m_pBox = std::make_unique<CPasswordControl>(random);
    ASSERT_TRUE(m_pBox->SubclassWindow(hChild));
    PasswordTest::Pump(30);
}

void PasswordHostTest::TearDown()
{
    m_pBox.reset();
    if (m_Host.GetSafeHwnd())
        m_Host.DestroyWindow();
    KivTest::WindowTest::TearDown();
    SetCapsLock(false);
}

bool PasswordHostTest::OpenKeyboard()
{
    ::SendMessageW(ButtonOf(), BM_CLICK, 0, 0);
    return PasswordTest::PumpUntil([this] { return ::IsWindowVisible(Keyboard().GetSafeHwnd()) != FALSE; }, 2000);
}

void PasswordHostTest::ClickKeyboardAt(CPoint down, CPoint up)
{
    HWND hKeyboard = Keyboard().GetSafeHwnd();
    ::PostMessageW(hKeyboard, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(down.x, down.y));
    ::PostMessageW(hKeyboard, WM_LBUTTONUP, 0, MAKELPARAM(up.x, up.y));
    PasswordTest::Pump(20);
}

void PasswordHostTest::ClickKey(WORD wRow, WORD wColumn)
{
    const CPoint centre = Keyboard().GetKeyRect(wRow, wColumn).CenterPoint();
    ClickKeyboardAt(centre, centre);
}
