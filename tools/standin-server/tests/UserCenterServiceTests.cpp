// The logon service's user-service centre answers, played in process: the details kept as
// typed extras, the card that pays once, the password that the next logon takes, the
// scripted refusal, silence and dropped link, and the [user] keys it reads.
#include <winsock2.h>
#include <windows.h>

#include "tools/standin-server/LogonPlay.h"
#include "tools/standin-server/tests/LogonTestSupport.h"

#include "platform/keel/KivEncrypt.h"
#include "shared/DescribeData.h"
#include "shared/UserCenterRecords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr wchar_t kUsers[] =
    L"[user]\naccount = pay\npassword = pw\nuser-id = 40\nscore = 100\ncard-account = CARD000009\n"
    L"card-password = 1234\ncard-amount = 25\ndetail-qq = 555\n"
    L"[user]\naccount = nay\npassword = pw\nuser-id = 41\ncenter-refuse = 不行\n"
    L"[user]\naccount = mute\npassword = pw\nuser-id = 42\ncenter-silent = 1\n"
    L"[user]\naccount = drop\npassword = pw\nuser-id = 43\ncenter-drop = 1\n";


class UserCenterService : public CLogonPlayTest
{
protected:
    UserCenterService() : CLogonPlayTest(kUsers, {L"pay", L"nay", L"mute", L"drop"}) {}

    // The one answer's sub command and result code.
    std::pair<WORD, DWORD> Answer(const std::vector<tagPlayFrame>& out) const
    {
        if (out.size() != 1 || out[0].Data.size() < 4)
            return {0, 0xFFFFFFFF};
        DWORD dwCode = 0;
        std::memcpy(&dwCode, out[0].Data.data(), 4);
        return {out[0].wSubCmdID, dwCode};
    }
    std::vector<tagPlayFrame> Recharge(DWORD dwUserID, LPCWSTR pszCard, LPCWSTR pszPassword)
    {
        tagCardRecharge request = {};
        request.dwUserID = dwUserID;
        ::lstrcpynW(request.szCardAccount, pszCard, USER_CENTER_CARD_LEN);
        ::lstrcpynW(request.szCardPassword, Md5(pszPassword).c_str(), USER_CENTER_MD5_LEN);
        return Send(MDM_GP_USER_SERVICE, SUB_GP_CARD_RECHARGE, BytesOf(request));
    }
    std::vector<tagPlayFrame> Query(DWORD dwUserID)
    {
        tagQueryIndividual query = {};
        query.dwUserID = dwUserID;
        ::lstrcpynW(query.szPassToken, Md5(L"pw").c_str(), USER_CENTER_MD5_LEN);
        return Send(MDM_GP_USER_SERVICE, SUB_GP_QUERY_INDIVIDUAL, BytesOf(query));
    }
};

TEST_F(UserCenterService, TheCardPaysOnceAndOnlyWithItsPassword)
{
    EXPECT_EQ((std::pair<WORD, DWORD>{SUB_GP_CARD_RECHARGE_RESULT, 1}), Answer(Recharge(40, L"CARD000009", L"4321")));
    EXPECT_EQ((std::pair<WORD, DWORD>{SUB_GP_CARD_RECHARGE_RESULT, 0}), Answer(Recharge(40, L"CARD000009", L"1234")));
    EXPECT_EQ((std::pair<WORD, DWORD>{SUB_GP_CARD_RECHARGE_RESULT, 2}), Answer(Recharge(40, L"CARD000009", L"1234")));
    EXPECT_EQ(125, m_Play.Users()[0].lScore);
    EXPECT_EQ((std::vector<std::wstring>{L"center user 40 card refused 1", L"center user 40 card amount 25 score 125 ok",
                                         L"center user 40 card refused 2"}),
              m_Lines);
}

// A change replaces the details with its extras; the query gives them back; a record of
// another size is refused by the table.
TEST_F(UserCenterService, KeepsTheDetailsAsTypedExtras)
{
    std::vector<BYTE> change(sizeof(tagModifyIndividualHead) + 64);
    tagModifyIndividualHead head = {};
    head.dwUserID = 40;
    ::lstrcpynW(head.szPassToken, Md5(L"pw").c_str(), USER_CENTER_MD5_LEN);
    std::memcpy(change.data(), &head, sizeof(head));
    CDescribeWriter writer(change.data() + sizeof(head), 64);
    ASSERT_TRUE(writer.AddString(L"湖北路", DTP_GP_UI_DWELLING));
    change.resize(sizeof(head) + writer.GetDataSize());
    EXPECT_EQ((std::pair<WORD, DWORD>{SUB_GP_OPERATE_SUCCESS, 0}),
              Answer(Send(MDM_GP_USER_SERVICE, SUB_GP_MODIFY_INDIVIDUAL, change)));

    const std::vector<tagPlayFrame> out = Query(40);
    ASSERT_EQ(1u, out.size());
    ASSERT_EQ(SUB_GP_USER_INDIVIDUAL, out[0].wSubCmdID);
    CDescribeReader reader(out[0].Data.data() + 4, WORD(out[0].Data.size() - 4));
    tagIPCDataDescribe describe = {};
    std::vector<std::pair<WORD, std::wstring>> items;
    while (const void* pData = reader.GetNextData(describe))
        items.emplace_back(describe.wDataDescribe, static_cast<const WCHAR*>(pData));
    EXPECT_EQ((std::vector<std::pair<WORD, std::wstring>>{{DTP_GP_UI_DWELLING, L"湖北路"}}), items)
        << "the QQ number went with the change";

    m_Lines.clear();
    std::vector<BYTE> shortQuery = BytesOf(tagQueryIndividual{});
    shortQuery.pop_back();
    Send(MDM_GP_USER_SERVICE, SUB_GP_QUERY_INDIVIDUAL, shortQuery);
    ASSERT_EQ(1u, m_Lines.size());
    EXPECT_EQ(0u, m_Lines[0].rfind(L"refused 3/302 size 73", 0)) << Narrow(m_Lines[0]);
}

TEST_F(UserCenterService, RefusesIsSilentOrDropsTheLinkAsScripted)
{
    EXPECT_EQ((std::pair<WORD, DWORD>{SUB_GP_CARD_RECHARGE_RESULT, 1}), Answer(Recharge(41, L"CARD000009", L"1234")));
    EXPECT_TRUE(Query(42).empty());
    EXPECT_FALSE(m_State.bDropLink);

    tagModifyLogonPass change = {};
    change.dwUserID = 43;
    ::lstrcpynW(change.szOldPassword, Md5(L"pw").c_str(), USER_CENTER_MD5_LEN);
    ::lstrcpynW(change.szNewPassword, Md5(L"pw2").c_str(), USER_CENTER_MD5_LEN);
    EXPECT_EQ((std::pair<WORD, DWORD>{SUB_GP_OPERATE_SUCCESS, 0}),
              Answer(Send(MDM_GP_USER_SERVICE, SUB_GP_MODIFY_LOGON_PASS, BytesOf(change))));
    EXPECT_TRUE(m_State.bDropLink) << "carried out, then dropped";
    m_State.bDropLink = false;
    EXPECT_EQ((std::vector<std::wstring>{L"center user 41 card refused 1", L"center user 42 details query silent",
                                         L"center user 43 password ok dropped"}),
              m_Lines);
    // The next logon takes the new password only.
    EXPECT_EQ(SUB_GP_LOGON_FAILURE, Send(MDM_GP_LOGON, SUB_GP_LOGON_ACCOUNTS, AccountRequest(L"drop", L"pw"))[0].wSubCmdID);
    EXPECT_EQ(SUB_GP_LOGON_SUCCESS, Send(MDM_GP_LOGON, SUB_GP_LOGON_ACCOUNTS, AccountRequest(L"drop", L"pw2"))[0].wSubCmdID);
}

TEST(UserCenterServiceEntries, RefusesBadKeys)
{
    ExpectPlayRefuses({
        {L"[user]\naccount = a\ncard-amount = -1\n", L"line 3: card-amount is a number from 0 to 9223372036854775807"},
        {L"[user]\naccount = a\ndetail-postal = 1234567890\n", L"line 3: detail-postal is longer than 9 characters"},
        {L"[user]\naccount = a\ncenter-silent = 2\n", L"line 3: center-silent is a number from 0 to 1"},
    });
}

} // namespace
