// The logon service's bank password and daily check-in answers, played in process: what it
// answers for each user's scripted state, what it keeps for the server's life, what it
// refuses, and the [user] keys it reads.
#include <winsock2.h>
#include <windows.h>

#include "tools/standin-server/LogonPlay.h"
#include "tools/standin-server/tests/LogonTestSupport.h"

#include "shared/InsurePassRecords.h"
#include "shared/SignInRecords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr wchar_t kUsers[] = L"[user]\naccount = bank\npassword = pw\nuser-id = 10\ninsure-unset = 1\n"
                             L"[user]\naccount = banknay\npassword = pw\nuser-id = 11\ninsure-unset = 1\n"
                             L"insure-pass-refuse = 1\n"
                             L"[user]\naccount = sign\npassword = pw\nuser-id = 20\nmobile = 13900000020\n"
                             L"signin-days = 6\nsignin-reward = 50\n"
                             L"[user]\naccount = seven\npassword = pw\nuser-id = 21\nmobile = 13900000021\n"
                             L"signin-days = 7\nsms-code = 7777\n"
                             L"[user]\naccount = busy\npassword = pw\nuser-id = 22\nmobile = 13900000022\n"
                             L"signin-error = 9\nsignin-error-text = \"关闭\"\nmachine-bound = 0\n"
                             L"[user]\naccount = away\npassword = pw\nuser-id = 23\nmobile = 13900000023\n";

class SignInService : public CLogonPlayTest
{
protected:
    SignInService() : CLogonPlayTest(kUsers, {L"bank", L"banknay", L"sign", L"seven", L"busy"}) {}

    std::vector<tagPlayFrame> Query(DWORD dwUserID) { return Send(MDM_GP_SIGN_IN, SUB_GP_SIGNIN_QUERY, BytesOf(tagSignInQuery{dwUserID})); }
    // The answer's result and text.
    std::pair<LONG, std::wstring> Submit(DWORD dwUserID, LPCWSTR pszMobile, LPCWSTR pszCode)
    {
        tagSignInSubmit submit = {};
        submit.dwUserID = dwUserID;
        ::lstrcpynW(submit.szMobilePhone, pszMobile, SIGNIN_MOBILE_LEN);
        ::lstrcpynW(submit.szVerifyCode, pszCode, SIGNIN_CODE_LEN);
        const std::vector<tagPlayFrame> out = Send(MDM_GP_SIGN_IN, SUB_GP_SIGNIN_SUBMIT, BytesOf(submit));
        if (out.size() != 1 || out[0].wSubCmdID != SUB_GP_SIGNIN_RESULT)
            return {-1, L""};
        return {RecordOf<LONG>(out[0]), TextAt(out[0], 4)};
    }
    static std::wstring TextAt(const tagPlayFrame& frame, size_t nOffset)
    {
        return std::wstring(reinterpret_cast<const WCHAR*>(frame.Data.data() + nOffset));
    }
    BYTE SetInsurePass(DWORD dwUserID, LPCWSTR pszText)
    {
        tagSetInsurePass request = {};
        request.dwUserID = dwUserID;
        ::lstrcpynW(request.szInsurePass, pszText, 33);
        const std::vector<tagPlayFrame> out = Send(MDM_GP_USER_SERVICE, SUB_GP_SET_INSURE_PASS, BytesOf(request));
        EXPECT_EQ(1u, out.size());
        if (out.size() != 1)
            return 0xFF;
        EXPECT_EQ(SUB_GP_SET_INSURE_PASS_RESULT, out[0].wSubCmdID);
        EXPECT_EQ(1u, out[0].Data.size());
        return out[0].Data.empty() ? 0xFF : out[0].Data[0];
    }
};

TEST_F(SignInService, TheFirstBankPasswordIsTakenOnceAndOnlyAsADigest)
{
    const std::wstring strDigest = Md5(L"abc123");
    const struct
    {
        DWORD dwUserID;
        std::wstring strText;
        BYTE cbResult;
        const char* pszLine;
    } cases[] = {
        {10, L"abc123", 1, "insure-pass user 10 refused"},          // not an MD5 text
        {10, strDigest, 0, "insure-pass user 10 ok"},
        {10, strDigest, 1, "insure-pass user 10 refused"},          // already set
        {11, strDigest, 1, "insure-pass user 11 refused"},          // scripted refusal
        {23, strDigest, 1, "insure-pass user 23 refused"},          // not logged on
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszLine);
        m_Lines.clear();
        EXPECT_EQ(c.cbResult, SetInsurePass(c.dwUserID, c.strText.c_str()));
        ASSERT_EQ(1u, m_Lines.size());
        EXPECT_EQ(c.pszLine, Narrow(m_Lines[0]));
        EXPECT_EQ(std::wstring::npos, m_Lines[0].find(strDigest)) << "no secret in the log";
    }
}

TEST_F(SignInService, TheQueryAnswersEachUsersScriptedSeries)
{
    const std::vector<tagPlayFrame> out = Query(20);
    ASSERT_EQ(1u, out.size());
    ASSERT_EQ(SUB_GP_SIGNIN_INFO, out[0].wSubCmdID);
    const auto head = RecordOf<tagSignInInfoHead>(out[0]);
    EXPECT_EQ(6, head.wSignDays);
    EXPECT_EQ(0, head.cbTodaySigned);
    for (int i = 0; i < SIGNIN_DAYS; ++i)
        EXPECT_EQ(DWORD(50 * (i + 1)), head.dwReward[i]);
    EXPECT_EQ(0, head.lErrorCode);

    const struct
    {
        DWORD dwUserID;
        LONG lError;
        std::wstring strText;
    } errors[] = {{22, 9, L"关闭"}, {23, 3, L"帐号信息有误，获取签到信息失败！"}};
    for (const auto& c : errors)
    {
        const std::vector<tagPlayFrame> reply = Query(c.dwUserID);
        ASSERT_EQ(1u, reply.size());
        EXPECT_EQ(c.lError, RecordOf<tagSignInInfoHead>(reply[0]).lErrorCode) << c.dwUserID;
        EXPECT_EQ(c.strText, TextAt(reply[0], sizeof(tagSignInInfoHead))) << c.dwUserID;
    }
}

TEST_F(SignInService, ASignInNeedsTheMobileAndTheRightCodeAndCountsOnce)
{
    const struct
    {
        DWORD dwUserID;
        LPCWSTR pszMobile;
        LPCWSTR pszCode;
        LONG lResult;
    } cases[] = {
        {20, L"13900000021", SIGNIN_PLACEHOLDER_DEFAULT, 2},   // not the user's mobile
        {20, L"13900000020", L"QD2017", 3},                   // not the placeholder
        {20, L"13900000020", SIGNIN_PLACEHOLDER_DEFAULT, 0},
        {20, L"13900000020", SIGNIN_PLACEHOLDER_DEFAULT, 1},  // today is signed now
        {21, L"13900000021", SIGNIN_PLACEHOLDER_DEFAULT, 3},  // the seventh day asks for the SMS code
        {21, L"13900000021", L"7777", 0},
        {23, L"13900000023", SIGNIN_PLACEHOLDER_DEFAULT, 2},  // not logged on
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "case " << (&c - cases));
        EXPECT_EQ(c.lResult, Submit(c.dwUserID, c.pszMobile, c.pszCode).first);
    }
    const auto head = RecordOf<tagSignInInfoHead>(Query(20)[0]);
    EXPECT_EQ(7, head.wSignDays);
    EXPECT_EQ(1, head.cbTodaySigned);
    EXPECT_EQ(8, RecordOf<tagSignInInfoHead>(Query(21)[0]).wSignDays);
    for (const std::wstring& line : m_Lines)
        EXPECT_EQ(std::wstring::npos, line.find(L"7777")) << "no code in the log";
}

TEST_F(SignInService, TheCodeRequestKnowsTheLoggedOnMobilesAndShortRecordsAreRefused)
{
    const struct
    {
        LPCWSTR pszMobile;
        LONG lResult;
    } cases[] = {{L"13900000020", 0}, {L"13900000023", 2}, {L"", 2}};
    for (const auto& c : cases)
    {
        tagSignInCodeRequest request = {};
        ::lstrcpynW(request.szMobilePhone, c.pszMobile, SIGNIN_MOBILE_LEN);
        const std::vector<tagPlayFrame> out = Send(MDM_GP_SIGN_IN, SUB_GP_SIGNIN_CODE, BytesOf(request));
        ASSERT_EQ(1u, out.size());
        EXPECT_EQ(SUB_GP_SIGNIN_CODE_RESULT, out[0].wSubCmdID);
        EXPECT_EQ(c.lResult, RecordOf<LONG>(out[0])) << Narrow(c.pszMobile);
    }

    const struct
    {
        WORD wMain;
        WORD wSub;
        size_t nSize;
    } shorts[] = {{MDM_GP_SIGN_IN, SUB_GP_SIGNIN_QUERY, 3},
                  {MDM_GP_SIGN_IN, SUB_GP_SIGNIN_CODE, 23},
                  {MDM_GP_SIGN_IN, SUB_GP_SIGNIN_SUBMIT, 43},
                  {MDM_GP_USER_SERVICE, SUB_GP_SET_INSURE_PASS, 73}};
    for (const auto& c : shorts)
    {
        m_Lines.clear();
        EXPECT_TRUE(Send(c.wMain, c.wSub, std::vector<BYTE>(c.nSize)).empty()) << c.wSub;
        ASSERT_EQ(1u, m_Lines.size());
        EXPECT_EQ(0u, m_Lines[0].find(L"refused ")) << Narrow(m_Lines[0]);
    }
    EXPECT_EQ(6, RecordOf<tagSignInInfoHead>(Query(20)[0]).wSignDays) << "nothing was signed";
}

TEST(SignInServiceEntries, ReadsTheKeysAndBindsTheMachineUnlessTold)
{
    CScenario scenario;
    std::wstring error;
    ASSERT_TRUE(scenario.Parse(kUsers, error));
    CLogonPlay play;
    ASSERT_TRUE(play.Build(scenario, error)) << Narrow(error);
    EXPECT_EQ(1, play.Users()[0].cbMachineBound);
    EXPECT_EQ(0, play.Users()[4].cbMachineBound);
    EXPECT_EQ(std::wstring(SIGNIN_PLACEHOLDER_DEFAULT), play.Users()[0].SignInPlaceholder);

    ExpectPlayRefuses({
        {L"[user]\naccount = a\nsignin-placeholder = ABCDE\n", L"line 1: signin-placeholder has six characters"},
        {L"[user]\naccount = a\nsignin-placeholder = ABCDEFG\n", L"line 3: signin-placeholder is longer than 6 characters"},
        {L"[user]\naccount = a\nsignin-today = 2\n", L"line 3: signin-today is a number from 0 to 1"},
        {L"[user]\naccount = a\nsignin-days = -1\n", L"line 3: signin-days is a number from 0 to 65535"},
    });
}

} // namespace
