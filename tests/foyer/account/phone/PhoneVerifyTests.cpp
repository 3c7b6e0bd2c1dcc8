// The phone verification dialog as a real modeless window: its checks, the records it
// builds, the input states each reply leaves and how it is left. The mission calls and the
// message boxes are recorded in place of being made.
#include <winsock2.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "lobby/account/DlgPhoneVerify.h"
#include "lobby/shell/AccountMission.h"
#include "tests/foyer/account/LogonReplyView.h"
#include "tests/support/WindowTest.h"

namespace {

// One call of ShowMessage as the dialog made it: text, icon flags and the elapse value.
struct tagBox
{
    std::wstring strText;
    UINT uType;
    UINT nElapse;
};

class CTestPhoneVerify : public CDlgPhoneVerify
{
public:
    int m_nCodeStarts = 0;
    int m_nSubmitStarts = 0;
    int m_nReopens = 0;
    std::vector<tagBox> m_Boxes;

    HWND Item(int nID) const { return ::GetDlgItem(m_hWnd, nID); }
    bool Enabled(int nID) const { return ::IsWindowEnabled(Item(nID)) != FALSE; }
    void SetText(int nID, LPCWSTR pszText) { ::SetWindowTextW(Item(nID), pszText); }
    std::wstring Text(int nID) const
    {
        WCHAR szText[128] = {};
        ::GetWindowTextW(Item(nID), szText, 128);
        return szText;
    }
    // As a click: nothing happens on a disabled button.
    void Click(int nID) { ::SendMessageW(Item(nID), BM_CLICK, 0, 0); }

protected:
    // True tells the dialog that the request is under way, so it locks its inputs and waits for a
    // reply as it would in the lobby.
    bool MissionStartVerifyCode() override { ++m_nCodeStarts; return true; }
    bool MissionStartVerifySubmit() override { ++m_nSubmitStarts; return true; }
    void MissionReopenLogon() override { ++m_nReopens; }
    // Returns at once as if OK had been pressed; a real box would hold the test until someone
    // closed it. A null text is recorded as empty.
    int ShowMessage(LPCWSTR pszText, UINT uType, UINT nElapse) override
    {
        m_Boxes.push_back({pszText ? pszText : L"", uType, nElapse});
        return IDOK;
    }
};

// Which inputs take input, in the order account, mobile, 1401, code, 1402.
struct tagInputState
{
    bool bAccount, bMobile, bGetCode, bCode, bSubmit;
    // Lets a whole state be compared in one EXPECT_EQ, so a single wrong input fails the test.
    bool operator==(const tagInputState&) const = default;
};

// The three states the dialog moves through: asking for a code, entering the code, and waiting for
// a reply with every input off. A successful verification also ends in the locked state.
constexpr tagInputState kAccountStep = {true, true, true, false, false};
constexpr tagInputState kCodeStep = {false, false, false, true, true};
constexpr tagInputState kAllLocked = {false, false, false, false, false};

// Keeps one dialog for each test, opened in the unlock mode and at the account step. Tests that
// need another mode or step move it there themselves.
class PhoneVerify : public KivTest::WindowTest
{
protected:
    void SetUp() override
    {
        KivTest::WindowTest::SetUp();
        // The lobby sets the skin's colours at start-up; without them the client is black.
        CSkinDialog::m_SkinAttribute.Initialization(nullptr);
        ASSERT_TRUE(m_Dialog.CreateDialogWindow(nullptr));
        // The caption follows the mode, so the mode is set before UpdateCaption.
        m_Dialog.SetPurpose(PHONE_MODE_UNLOCK_MACHINE);
        m_Dialog.UpdateCaption();
        m_Dialog.ShowWindow(SW_SHOW);
        m_Dialog.ResetInput();
        KivTest::Pump(20);
    }
    void TearDown() override
    {
        // The window goes before the base class tears down its part, and the pump lets messages
        // left over from the destruction run out.
        m_Dialog.DestroyWindow();
        KivTest::Pump(20);
        KivTest::WindowTest::TearDown();
    }

    tagInputState State() const
    {
        // Same order as the fields of tagInputState; a swap here would go unnoticed by the
        // compiler, as all five are bool.
        return {m_Dialog.Enabled(IDC_PHONE_ACCOUNT), m_Dialog.Enabled(IDC_PHONE_MOBILE),
                m_Dialog.Enabled(IDC_PHONE_GET_CODE), m_Dialog.Enabled(IDC_PHONE_CODE),
                m_Dialog.Enabled(IDC_PHONE_SUBMIT)};
    }
    // Sets the text directly, so it also works on disabled edits and passes their length limits.
    // Tests that care about typing send WM_CHAR instead. Leaving out the code empties that box.
    void Fill(LPCWSTR pszAccount, LPCWSTR pszMobile, LPCWSTR pszCode = L"")
    {
        m_Dialog.SetText(IDC_PHONE_ACCOUNT, pszAccount);
        m_Dialog.SetText(IDC_PHONE_MOBILE, pszMobile);
        m_Dialog.SetText(IDC_PHONE_CODE, pszCode);
    }
    // Gets to the submit step as a user does: a good code request and a successful reply.
    void ReachCodeStep(LPCWSTR pszAccount = L"player01", LPCWSTR pszMobile = L"13800138000")
    {
        Fill(pszAccount, pszMobile);
        m_Dialog.Click(IDC_PHONE_GET_CODE);
        // A result of 0 is success and moves the dialog to the code step. The unlock reply is used
        // here in the reset mode too.
        std::vector<BYTE> reply = Reply(0, L"ok");
        m_Dialog.OnUnlockCodeResult(LogonReplyView(SUB_GP_UNLOCK_CODE_RESULT, reply));
        // Drops the box the reply has just shown, so that a test counts its own boxes from zero.
        m_Dialog.m_Boxes.clear();
    }
    // Builds a reply as the wire carries it: four bytes of result, then the wide text. Reply(0,
    // L"ok") has 4 + 3 * 2 = 10 bytes with the terminator and 8 without it.
    static std::vector<BYTE> Reply(LONG lResult, const std::wstring& text, bool bTerminated = true)
    {
        std::vector<BYTE> data(4);
        std::memcpy(data.data(), &lResult, 4);
        const BYTE* pcbText = reinterpret_cast<const BYTE*>(text.c_str());
        data.insert(data.end(), pcbText, pcbText + (text.size() + (bTerminated ? 1 : 0)) * sizeof(WCHAR));
        return data;
    }

    CTestPhoneVerify m_Dialog;
};

// Wide text as its UTF-16 little-endian bytes, zero-padded to the field's width.
void PutText(std::vector<BYTE>& bytes, size_t nOffset, const std::wstring& text)
{
    // The low byte goes first: 'a' becomes 61 00. The padding comes from the caller's zeroed
    // vector, which must be large enough, as nothing here checks the bounds.
    for (size_t i = 0; i < text.size(); ++i)
    {
        bytes[nOffset + 2 * i] = static_cast<BYTE>(text[i] & 0xFF);
        bytes[nOffset + 2 * i + 1] = static_cast<BYTE>(text[i] >> 8);
    }
}

TEST_F(PhoneVerify, OpensAsATopLevelWindowOfFixedSizeWithTheModesCaption)
{
    CRect rcWindow;
    m_Dialog.GetWindowRect(&rcWindow);
    EXPECT_EQ(CDlgPhoneVerify::kWindowWidth, rcWindow.Width());
    EXPECT_EQ(CDlgPhoneVerify::kWindowHeight, rcWindow.Height());
    // Neither parent nor owner, so the dialog stands by itself and does not depend on a window of
    // the lobby.
    EXPECT_EQ(nullptr, ::GetParent(m_Dialog.m_hWnd));
    EXPECT_EQ(nullptr, ::GetWindow(m_Dialog.m_hWnd, GW_OWNER));

    // Every control lies whole inside the fixed window, below the caption.
    CRect rcClient;
    m_Dialog.GetClientRect(&rcClient);
    for (int nID : {IDC_PHONE_ACCOUNT, IDC_PHONE_MOBILE, IDC_PHONE_CODE, IDC_PHONE_GET_CODE, IDC_PHONE_SUBMIT,
                    IDC_PHONE_CLOSE, IDC_PHONE_LABEL_ACCOUNT, IDC_PHONE_LABEL_MOBILE, IDC_PHONE_LABEL_CODE})
    {
        // GetWindowRect gives screen coordinates; the rectangle is mapped as two points into the
        // client area, where it can be compared with the frame.
        CRect rcItem;
        ::GetWindowRect(m_Dialog.Item(nID), &rcItem);
        ::MapWindowPoints(nullptr, m_Dialog.m_hWnd, reinterpret_cast<POINT*>(&rcItem), 2);
        EXPECT_GE(rcItem.top, CSkinDialog::m_SkinAttribute.m_EncircleInfoFrame.nTBorder) << nID;
        EXPECT_LE(rcItem.bottom, rcClient.bottom) << nID;
        EXPECT_GE(rcItem.left, 0) << nID;
        EXPECT_LE(rcItem.right, rcClient.right) << nID;
    }

    struct { BYTE cbMode; LPCWSTR pszCaption; } const cases[] = {
        {PHONE_MODE_RESET_PASSWORD, L"重置密码"},
        {PHONE_MODE_UNLOCK_MACHINE, L"解锁机器"},
    };
    // The caption is read after each change on the same window, so it has to follow the mode and
    // not just be set when the window is created.
    for (const auto& c : cases)
    {
        m_Dialog.SetPurpose(c.cbMode);
        m_Dialog.UpdateCaption();
        WCHAR szCaption[32] = {};
        m_Dialog.GetWindowText(szCaption, 32);
        EXPECT_STREQ(c.pszCaption, szCaption) << int(c.cbMode);
    }
}

TEST_F(PhoneVerify, EditsStopAtTheirFieldsAndTheNumbersTakeDigitsOnly)
{
    // 0: no limit of ours (the mobile number, whose length the request checks).
    struct { int nID; UINT uLimit; bool bDigits; } const cases[] = {
        {IDC_PHONE_ACCOUNT, 31, false},
        {IDC_PHONE_MOBILE, 0, true},
        {IDC_PHONE_CODE, 7, true},
    };
    // The account step leaves the code box locked, so it is opened to test all three edits in the
    // state in which a user types.
    m_Dialog.LockCodeInput(false);
    for (const auto& c : cases)
    {
        HWND hEdit = m_Dialog.Item(c.nID);
        // An edit that was given no limit still reports the system's own, which is far above 1000,
        // hence the comparison with "greater than" for the mobile number.
        const UINT uLimit = static_cast<UINT>(::SendMessageW(hEdit, EM_GETLIMITTEXT, 0, 0));
        if (c.uLimit != 0)
            EXPECT_EQ(c.uLimit, uLimit) << c.nID;
        else
            EXPECT_GT(uLimit, 1000u) << c.nID;
        ::SendMessageW(hEdit, WM_CHAR, L'a', 0);
        ::SendMessageW(hEdit, WM_CHAR, L'7', 0);
        // The letter comes first, so "7" shows that it was dropped and that the box still took the
        // digit after it.
        EXPECT_EQ(c.bDigits ? L"7" : L"a7", m_Dialog.Text(c.nID)) << c.nID;
    }
}

TEST_F(PhoneVerify, ResetInputClearsTheEditsAndReturnsToTheAccountStep)
{
    ReachCodeStep();
    m_Dialog.SetText(IDC_PHONE_CODE, L"123456");
    m_Dialog.Click(IDC_PHONE_SUBMIT);
    // Starts from the locked state with all three boxes filled, the furthest point from what
    // ResetInput has to restore.
    ASSERT_EQ(kAllLocked, State());

    m_Dialog.ResetInput();
    EXPECT_EQ(kAccountStep, State());
    for (int nID : {IDC_PHONE_ACCOUNT, IDC_PHONE_MOBILE, IDC_PHONE_CODE})
        EXPECT_EQ(L"", m_Dialog.Text(nID)) << nID;
}

TEST_F(PhoneVerify, AMobileNumberTypedOneDigitTooLongIsRefusedNotCut)
{
    Fill(L"player01", L"");
    // Typed key by key because typing obeys an edit's limit. With a limit of 11 the last digit
    // would be lost, leaving 13800138000, a number of the right length that the user did not mean,
    // and the request would go out.
    for (WCHAR ch : std::wstring(L"138001380001"))
        ::SendMessageW(m_Dialog.Item(IDC_PHONE_MOBILE), WM_CHAR, ch, 0);
    EXPECT_EQ(L"138001380001", m_Dialog.Text(IDC_PHONE_MOBILE));
    m_Dialog.Click(IDC_PHONE_GET_CODE);
    EXPECT_EQ(0, m_Dialog.m_nCodeStarts);
    ASSERT_EQ(1u, m_Dialog.m_Boxes.size());
    EXPECT_EQ(L"手机号码长度不对！", m_Dialog.m_Boxes[0].strText);
}

TEST_F(PhoneVerify, CodeRequestChecksMobileThenAccountAndSendsNothingOnAFault)
{
    struct { LPCWSTR pszAccount; LPCWSTR pszMobile; LPCWSTR pszError; } const cases[] = {
        {L"player01", L"1380013800", L"手机号码长度不对！"},
        {L"player01", L"138001380001", L"手机号码长度不对！"},
        {L"player01", L"", L"手机号码长度不对！"},
        {L"", L"13800138000", L"账户名不能为空！"},
        {L"", L"138", L"手机号码长度不对！"},
    };
    // The last row has two faults, no account and a short number, and expects the mobile text: the
    // number is checked first.
    for (const auto& c : cases)
    {
        m_Dialog.m_Boxes.clear();
        Fill(c.pszAccount, c.pszMobile);
        m_Dialog.Click(IDC_PHONE_GET_CODE);
        EXPECT_EQ(0, m_Dialog.m_nCodeStarts) << KivTest::Utf8(c.pszMobile);
        ASSERT_EQ(1u, m_Dialog.m_Boxes.size()) << KivTest::Utf8(c.pszMobile);
        EXPECT_EQ(c.pszError, m_Dialog.m_Boxes[0].strText);
        EXPECT_EQ(static_cast<UINT>(MB_ICONERROR), m_Dialog.m_Boxes[0].uType);
        EXPECT_EQ(30u, m_Dialog.m_Boxes[0].nElapse);
        // What was typed and the state stay as they were.
        EXPECT_EQ(c.pszAccount, m_Dialog.Text(IDC_PHONE_ACCOUNT));
        EXPECT_EQ(c.pszMobile, m_Dialog.Text(IDC_PHONE_MOBILE));
        // A refused request must leave the inputs open, otherwise the user could not correct the
        // fault.
        EXPECT_EQ(kAccountStep, State());
    }

    m_Dialog.m_Boxes.clear();
    Fill(L"player01", L"13800138000");
    m_Dialog.Click(IDC_PHONE_GET_CODE);
    // The same dialog takes a good request after five refusals, so none of them left it stuck, and
    // now it locks until the reply.
    EXPECT_EQ(1, m_Dialog.m_nCodeStarts);
    EXPECT_TRUE(m_Dialog.m_Boxes.empty());
    EXPECT_EQ(kAllLocked, State());
}

TEST_F(PhoneVerify, SubmitChecksMobileCodeAndAccountInThatOrder)
{
    ReachCodeStep();
    struct { LPCWSTR pszAccount; LPCWSTR pszMobile; LPCWSTR pszCode; LPCWSTR pszError; } const cases[] = {
        {L"player01", L"13800138000", L"12345", L"验证码长度不对！"},
        {L"player01", L"13800138000", L"1234567", L"验证码长度不对！"},
        {L"player01", L"13800138000", L"", L"验证码长度不对！"},
        {L"player01", L"1380013800", L"12345", L"手机号码长度不对！"},
        {L"", L"13800138000", L"12345", L"验证码长度不对！"},
        {L"", L"13800138000", L"123456", L"账户名不能为空！"},
    };
    // Two rows carry two faults to fix the order: a ten-digit number with a five-digit code names
    // the number, and an empty account with a five-digit code names the code. The seven-digit code
    // is one the edit lets in, so the length check has to catch it.
    for (const auto& c : cases)
    {
        m_Dialog.m_Boxes.clear();
        // The account and mobile boxes are locked at this step; Fill changes them all the same,
        // which is how the test gets a faulty number past the first step.
        Fill(c.pszAccount, c.pszMobile, c.pszCode);
        m_Dialog.Click(IDC_PHONE_SUBMIT);
        EXPECT_EQ(0, m_Dialog.m_nSubmitStarts) << KivTest::Utf8(c.pszCode);
        ASSERT_EQ(1u, m_Dialog.m_Boxes.size()) << KivTest::Utf8(c.pszCode);
        EXPECT_EQ(c.pszError, m_Dialog.m_Boxes[0].strText) << KivTest::Utf8(c.pszCode);
        EXPECT_EQ(c.pszCode, m_Dialog.Text(IDC_PHONE_CODE));
        EXPECT_EQ(kCodeStep, State());
    }

    m_Dialog.m_Boxes.clear();
    Fill(L"player01", L"13800138000", L"123456");
    m_Dialog.Click(IDC_PHONE_SUBMIT);
    EXPECT_EQ(1, m_Dialog.m_nSubmitStarts);
    EXPECT_TRUE(m_Dialog.m_Boxes.empty());
    EXPECT_EQ(kAllLocked, State());
}

TEST_F(PhoneVerify, CodeRequestBytesFollowTheMode)
{
    Fill(L"玩家abc", L"13800138000");
    m_Dialog.Click(IDC_PHONE_GET_CODE);
    ASSERT_EQ(1, m_Dialog.m_nCodeStarts);

    // 88 bytes: the account in 32 wide characters from 0 to 63, the mobile number in 12 from 64 to
    // 87. Unused places are zero.
    std::vector<BYTE> golden(88, 0);
    PutText(golden, 0, L"玩家abc");
    PutText(golden, 64, L"13800138000");
    for (BYTE cbMode : {PHONE_MODE_RESET_PASSWORD, PHONE_MODE_UNLOCK_MACHINE})
    {
        // The mode is changed after the click and still takes effect, as GetCodeRequest reads it
        // when called. The record is the same for both modes; they differ in the purpose handed
        // back beside it.
        m_Dialog.SetPurpose(cbMode);
        // Filled with 0xCC so that a byte the dialog forgot to write differs from the zero
        // expected, and a write after byte 87 shows as well.
        std::vector<BYTE> buffer(256, 0xCC);
        BYTE cbPurpose = 0xFF;
        ASSERT_EQ(88, m_Dialog.GetCodeRequest(buffer.data(), cbPurpose));
        EXPECT_EQ(cbMode, cbPurpose);
        EXPECT_EQ(golden, std::vector<BYTE>(buffer.begin(), buffer.begin() + 88));
        EXPECT_EQ(0xCC, buffer[88]) << "wrote past its record";
    }

    // No such mode: nothing to send.
    m_Dialog.SetPurpose(2);
    std::vector<BYTE> buffer(256, 0xCC);
    BYTE cbPurpose = 0;
    EXPECT_EQ(0, m_Dialog.GetCodeRequest(buffer.data(), cbPurpose));
    // The buffer is left as it was, so a caller that looks at the returned length has nothing to
    // undo.
    EXPECT_EQ(0xCC, buffer[0]);
}

TEST_F(PhoneVerify, VerifyRequestBytesCarryModeAccountMobileAndCode)
{
    m_Dialog.SetPurpose(PHONE_MODE_RESET_PASSWORD);
    ReachCodeStep(L"player01", L"13912345678");
    // ReachCodeStep leaves the code box empty, so the three values are set again with the code
    // before the submit.
    Fill(L"player01", L"13912345678", L"654321");
    m_Dialog.Click(IDC_PHONE_SUBMIT);
    ASSERT_EQ(1, m_Dialog.m_nSubmitStarts);

    // 105 = 1 + 64 + 24 + 16: the mode, the account at 1, the mobile number at 65 and eight wide
    // characters of code at 89. The mode byte puts the wide fields at odd offsets with no padding,
    // so the expected record is written byte by byte.
    std::vector<BYTE> golden(105, 0);
    golden[0] = PHONE_MODE_RESET_PASSWORD;
    PutText(golden, 1, L"player01");
    PutText(golden, 65, L"13912345678");
    PutText(golden, 89, L"654321");
    std::vector<BYTE> buffer(256, 0xCC);
    ASSERT_EQ(105, m_Dialog.GetVerifyRequest(buffer.data()));
    EXPECT_EQ(golden, std::vector<BYTE>(buffer.begin(), buffer.begin() + 105));
    EXPECT_EQ(0xCC, buffer[105]);
}

TEST_F(PhoneVerify, AnOverlongAccountIsCutToItsFieldAndStaysTerminated)
{
    // Set text passes the edit's limit, as a paste from another program may.
    const std::wstring strLong(40, L'a');
    Fill(strLong.c_str(), L"13800138000");
    m_Dialog.Click(IDC_PHONE_GET_CODE);
    ASSERT_EQ(1, m_Dialog.m_nCodeStarts);

    // Not initialised on purpose of the check: the terminator found after the text has to come
    // from the dialog.
    tagPhoneCodeRequest request;
    BYTE cbPurpose = 0;
    ASSERT_EQ(88, m_Dialog.GetCodeRequest(reinterpret_cast<BYTE*>(&request), cbPurpose));
    // 40 letters go into a field of 32, so 31 remain and the last place holds the terminator. The
    // mobile number after it shows that the cut account did not run into the next field.
    EXPECT_EQ(std::wstring(31, L'a'), request.szAccounts);
    EXPECT_STREQ(L"13800138000", request.szMobilePhone);
}

// Each reply kind with each result: the state it leaves from the state of its step and
// the box it shows.
TEST_F(PhoneVerify, RepliesSetTheInputStateAndShowTheServersText)
{
    enum class Kind { ResetCode, UnlockCode, Verify };
    struct
    {
        Kind eKind;
        LONG lResult;
        tagInputState stateAfter;
        UINT uIcon;
    } const cases[] = {
        {Kind::ResetCode, 0, kCodeStep, MB_ICONINFORMATION},
        {Kind::UnlockCode, 0, kCodeStep, MB_ICONINFORMATION},
        {Kind::ResetCode, 3, kAccountStep, MB_ICONERROR},
        {Kind::UnlockCode, -1, kAccountStep, MB_ICONERROR},
        {Kind::Verify, 0, kAllLocked, MB_ICONINFORMATION},
        {Kind::Verify, 7, kCodeStep, MB_ICONERROR},
    };
    // Zero is success and other values are failures, negative ones included. A failed code request
    // goes back to the account step and a failed verification to the code step, so the user
    // repeats just the step that failed.
    for (const auto& c : cases)
    {
        // A case starts afresh, since the one before may have left the dialog locked or at the
        // code step.
        m_Dialog.ResetInput();
        if (c.eKind == Kind::Verify)
        {
            ReachCodeStep();
            Fill(L"player01", L"13800138000", L"123456");
            m_Dialog.Click(IDC_PHONE_SUBMIT);
        }
        else
        {
            Fill(L"player01", L"13800138000");
            m_Dialog.Click(IDC_PHONE_GET_CODE);
        }
        // The reply has to meet the state a real request leaves, otherwise the state after it
        // would say nothing about the reply.
        ASSERT_EQ(kAllLocked, State());
        m_Dialog.m_Boxes.clear();

        std::vector<BYTE> reply = Reply(c.lResult, L"短信已发送");
        VOID* pData = reply.data();
        const WORD wSize = static_cast<WORD>(reply.size());
        const WORD wSub = c.eKind == Kind::ResetCode    ? SUB_GP_RESET_CODE_RESULT
                          : c.eKind == Kind::UnlockCode ? SUB_GP_UNLOCK_CODE_RESULT
                                                        : SUB_GP_VERIFY_RESULT;
        const CWireMessage message = LogonReplyView(wSub, pData, wSize);
        const bool bHandled = c.eKind == Kind::ResetCode    ? m_Dialog.OnResetCodeResult(message)
                              : c.eKind == Kind::UnlockCode ? m_Dialog.OnUnlockCodeResult(message)
                                                            : m_Dialog.OnVerifyResult(message);
        EXPECT_TRUE(bHandled);
        EXPECT_EQ(c.stateAfter, State()) << int(c.eKind) << " result " << c.lResult;
        ASSERT_EQ(1u, m_Dialog.m_Boxes.size());
        EXPECT_EQ(L"短信已发送", m_Dialog.m_Boxes[0].strText);
        EXPECT_EQ(c.uIcon, m_Dialog.m_Boxes[0].uType);
        EXPECT_EQ(30u, m_Dialog.m_Boxes[0].nElapse);
        // Even a successful verification leaves the window open; leaving it is up to the user.
        EXPECT_TRUE(m_Dialog.IsWindowVisible());
    }
}

TEST_F(PhoneVerify, ShortRepliesAreIgnoredAndTheTextNeverReadsPastTheReply)
{
    Fill(L"player01", L"13800138000");
    m_Dialog.Click(IDC_PHONE_GET_CODE);
    ASSERT_EQ(kAllLocked, State());

    // One byte less than the four-byte result.
    const BYTE cbShort[3] = {};
    EXPECT_TRUE(m_Dialog.OnUnlockCodeResult(LogonReplyView(SUB_GP_UNLOCK_CODE_RESULT, cbShort, 3)));
    EXPECT_TRUE(m_Dialog.OnResetCodeResult(LogonReplyView(SUB_GP_RESET_CODE_RESULT, nullptr, 0)));
    EXPECT_TRUE(m_Dialog.OnVerifyResult(LogonReplyView(SUB_GP_VERIFY_RESULT, cbShort, 3)));
    EXPECT_TRUE(m_Dialog.m_Boxes.empty());
    // A reply too short to hold a result counts as handled but changes nothing: no box, and the
    // dialog goes on waiting.
    EXPECT_EQ(kAllLocked, State());

    // Unterminated text, an odd last byte, then only the result: each still opens its box.
    struct { std::vector<BYTE> reply; std::wstring strShown; } cases[] = {
        {Reply(5, L"失败了", false), L"失败了"},
        {Reply(5, L"ab", false), L"ab"},
        {Reply(5, L"", false), L""},
    };
    // Makes the second reply 4 + 4 + 1 = 9 bytes: two whole characters and half of a third, which
    // must be dropped.
    cases[1].reply.push_back('c');
    for (auto& c : cases)
    {
        m_Dialog.m_Boxes.clear();
        // A guard byte after the reply that must not show.
        std::vector<BYTE> data = c.reply;
        // With a reply of even length the two bytes would read as a 'Z' at the end of the text.
        // After the odd one, the 'c' and the 'Z' would join into one stray character.
        data.push_back('Z');
        data.push_back(0);
        // The size given is that of the reply without the guard bytes, so the dialog can know
        // where to stop although more memory follows.
        EXPECT_TRUE(m_Dialog.OnUnlockCodeResult(LogonReplyView(SUB_GP_UNLOCK_CODE_RESULT, data.data(), c.reply.size())));
        ASSERT_EQ(1u, m_Dialog.m_Boxes.size());
        EXPECT_EQ(c.strShown, m_Dialog.m_Boxes[0].strText);
    }
    // The failed reply let the user try again: a good request goes out.
    EXPECT_EQ(kAccountStep, State());
    m_Dialog.Click(IDC_PHONE_GET_CODE);
    // Two starts in all: the request at the top of the test and this one.
    EXPECT_EQ(2, m_Dialog.m_nCodeStarts);
}

TEST_F(PhoneVerify, OnlyCloseLeavesTheDialogEnterAndEscapeDoNothing)
{
    Fill(L"player01", L"13800138000");
    // Enter and Escape reach a dialog as the commands IDOK and IDCANCEL. The boxes hold a valid
    // account and number, so if Enter did ask for a code, the start would be counted.
    for (int nID : {IDOK, IDCANCEL})
        m_Dialog.SendMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), 0);
    ::SendMessageW(m_Dialog.Item(IDC_PHONE_ACCOUNT), WM_KEYDOWN, VK_ESCAPE, 0);
    KivTest::Pump(20);
    EXPECT_TRUE(m_Dialog.IsWindowVisible());
    EXPECT_EQ(0, m_Dialog.m_nReopens);
    EXPECT_EQ(0, m_Dialog.m_nCodeStarts);

    m_Dialog.Click(IDC_PHONE_CLOSE);
    EXPECT_FALSE(m_Dialog.IsWindowVisible());
    EXPECT_EQ(1, m_Dialog.m_nReopens);
    EXPECT_NE(nullptr, m_Dialog.m_hWnd) << "closing only hides the window";

    // The frame's close button goes the same way.
    m_Dialog.ShowWindow(SW_SHOW);
    // WM_CLOSE also hides the window and asks for the logon again, which brings the count of
    // reopens to two.
    m_Dialog.SendMessage(WM_CLOSE);
    EXPECT_FALSE(m_Dialog.IsWindowVisible());
    EXPECT_EQ(2, m_Dialog.m_nReopens);
}

// The logon mission's own calls on the real dialog, as a failed logon with code 255 makes it.
class CPhoneOnlyKit : public CAccountDialogKit
{
public:
    // No logon dialog is provided, so the way back to the logon shows in the mission's count of
    // requests and not as a window.
    ILogonDialogLink* CreateLogonDialog() override { return nullptr; }
    IPhoneVerifyLink* CreatePhoneVerify() override { return new CDlgPhoneVerify; }
};

// Takes the plain window set-up, because the mission creates the dialog here and not the fixture.
class PhoneVerifyMission : public KivTest::WindowTest
{
};

TEST_F(PhoneVerifyMission, TheMissionOpensTheDialogOnceAndItsCloseGoesBackToTheLogon)
{
    // Declared outside the block so that it outlives the mission, which was given a pointer to it.
    CPhoneOnlyKit kit;
    {
        CAccountMission mission;
        mission.SetDialogKit(&kit);
        mission.OpenVerifyDialog(PHONE_MODE_UNLOCK_MACHINE);
        IPhoneVerifyLink* pLink = mission.GetPhoneVerify();
        ASSERT_NE(nullptr, pLink);
        CWnd* pWnd = pLink->GetDialogWnd();
        ASSERT_NE(nullptr, pWnd->m_hWnd);
        EXPECT_TRUE(pWnd->IsWindowVisible());
        EXPECT_EQ(nullptr, ::GetWindow(pWnd->m_hWnd, GW_OWNER));
        WCHAR szCaption[32] = {};
        pWnd->GetWindowText(szCaption, 32);
        EXPECT_STREQ(L"解锁机器", szCaption);
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(pWnd->m_hWnd, IDC_PHONE_GET_CODE)));
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(pWnd->m_hWnd, IDC_PHONE_SUBMIT)));

        ::SendMessageW(::GetDlgItem(pWnd->m_hWnd, IDC_PHONE_CLOSE), BM_CLICK, 0, 0);
        EXPECT_FALSE(pWnd->IsWindowVisible());
        // Closing the dialog went through the real mission this time and asked once for the logon
        // dialog.
        EXPECT_EQ(1u, mission.GetLogonDialogRequests());

        // Shown again: the same window, with fresh input.
        ::SetDlgItemTextW(pWnd->m_hWnd, IDC_PHONE_ACCOUNT, L"left over");
        mission.OpenVerifyDialog(PHONE_MODE_UNLOCK_MACHINE);
        // The same link comes back, so closing had just hidden the window and pWnd is still good
        // to use. The account left over is gone because opening again resets the input.
        EXPECT_EQ(pLink, mission.GetPhoneVerify());
        EXPECT_TRUE(pWnd->IsWindowVisible());
        WCHAR szAccount[32] = {};
        ::GetDlgItemTextW(pWnd->m_hWnd, IDC_PHONE_ACCOUNT, szAccount, 32);
        EXPECT_STREQ(L"", szAccount);
    }
    // The mission has ended with the block above; this handles the messages that are still waiting
    // before the test is over.
    KivTest::Pump(20);
}

} // namespace
