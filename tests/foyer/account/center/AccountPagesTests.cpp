// The account and details pages against the stand-in: what they show, the signature and
// the details saved on the server and there again after a new logon, the details queried
// once, the typed extras both ways, and the server's refusals, silence and dropped links.
#include "tests/foyer/account/center/CenterTestSupport.h"

#include "lobby/account/DlgAccountInfo.h"
#include "lobby/account/DlgIndividualInfo.h"
#include "platform-data/groundwork/GlobalUserInfo.h"
#include "shared/DescribeData.h"
#include "shared/UserCenterRecords.h"

#include <cstring>

namespace
{
using CenterTest::kTimeout;
using EndToEnd::PumpUntil;

// The numbers under which the center's pages are opened and their controls looked up.
constexpr BYTE kAccount = 1;
constexpr BYTE kDetails = 2;

using AccountPage = CenterTest::LobbyOf<CenterTest::kCenter1>;

// Follows the signature the whole way: shown from the logon data, sent, confirmed, stored in the
// user data, and read again after a second logon.
TEST_F(AccountPage, ShowsTheLogonsDataAndSavesTheSignatureForTheNextLogon)
{
    Open(kAccount);
    EXPECT_EQ(L"center1", Text(kAccount, IDC_ACCOUNT_NAME));
    EXPECT_EQ(L"731001", Text(kAccount, IDC_ACCOUNT_GAME_ID));
    EXPECT_EQ(L"旧签名", Text(kAccount, IDC_ACCOUNT_UNDERWRITE));
    EXPECT_EQ(0, ::SendMessageW(Item(kAccount, IDC_ACCOUNT_GENDER), CB_GETCURSEL, 0, 0)) << "男";
    EXPECT_FALSE(Enabled(kAccount, IDC_ACCOUNT_GENDER));
    EXPECT_EQ(31, ::SendMessageW(Item(kAccount, IDC_ACCOUNT_UNDERWRITE), EM_GETLIMITTEXT, 0, 0));

    // The blanks at both ends are typed on purpose: they must be gone both from the user data and
    // from what the server receives.
    SetText(kAccount, IDC_ACCOUNT_UNDERWRITE, L"  十个字的新签名abc  ");
    Press(kAccount, IDOK);
    ASSERT_TRUE(WaitForBoxes(1));
    EXPECT_EQ(L"个性签名修改成功！", LastBox().strText);
    EXPECT_EQ(UINT(MB_ICONINFORMATION), LastBox().uType);
    EXPECT_EQ(60u, LastBox().nElapse);
    EXPECT_EQ(m_pCenter->m_hWnd, LastBox().hOwner);
    EXPECT_TRUE(Enabled(kAccount, IDOK));
    // The text has ten characters, seven Chinese and three Latin. At two bytes each they add 20 to
    // the fixed 76, which leaves no room for a terminator in the request.
    EXPECT_EQ(std::wstring(L"十个字的新签名abc"), CGlobalUserInfo::GetInstance()->GetGlobalUserData()->szUnderWrite);
    // 76 + 2 x 10: the table would have refused any other size.
    EXPECT_EQ(std::vector<std::string>{"underwrite user 31001 \"十个字的新签名abc\" ok"}, ServerLines("underwrite user"));
    EXPECT_TRUE(ServerLines("refused").empty());

    // The user data alone would only show that the page wrote it locally. A new logon brings the
    // server's copy and so proves that the change was saved there.
    LogOnAgain(L"test123");
    EXPECT_EQ(std::wstring(L"十个字的新签名abc"), CGlobalUserInfo::GetInstance()->GetGlobalUserData()->szUnderWrite);
}

// Names the account the fixture logs on with, and counts queries by the server's own log, so a
// repeated query is noticed even if the page hides it.
class DetailsPage : public CenterTest::CenterLobby
{
protected:
    LPCWSTR Account() const override { return L"center1"; }
    size_t Queries() const { return ServerLines("details query").size(); }
};

TEST_F(DetailsPage, QueriesOnceFillsItselfAndSavesForTheNextLogon)
{
    Open(kDetails);
    // Opening the page is enough to send the query. The fields can be compared only after the
    // server has logged it.
    ASSERT_TRUE(WaitForServerLines("details query", 1));
    EXPECT_TRUE(m_Boxes.empty());
    // Name, birth date and identity number are shown as stars of a fixed count, while the record
    // behind the page keeps the real name, as the check of szReserveText shows.
    EXPECT_EQ(L"***", Text(kDetails, IDC_DETAIL_NAME));
    EXPECT_EQ(L"*********", Text(kDetails, IDC_DETAIL_BIRTH));
    EXPECT_EQ(L"******************", Text(kDetails, IDC_DETAIL_IDCARD));
    EXPECT_EQ(L"10001", Text(kDetails, IDC_DETAIL_QQ));
    EXPECT_EQ(L"a@b.cn", Text(kDetails, IDC_DETAIL_EMAIL));
    EXPECT_EQ(std::wstring(127, L'A'), Text(kDetails, IDC_DETAIL_ADDRESS)) << "cut to the record's field";
    EXPECT_EQ(L"中国", Text(kDetails, IDC_DETAIL_COUNTRY));
    EXPECT_GT(::SendMessageW(Item(kDetails, IDC_DETAIL_PROVINCE), CB_GETCOUNT, 0, 0), 30) << "the country's provinces";
    EXPECT_EQ(std::wstring(L"张三"), CGlobalUserInfo::GetInstance()->GetIndividualUserData()->szReserveText);
    EXPECT_EQ(31001u, CGlobalUserInfo::GetInstance()->GetIndividualUserData()->dwUserID);
    EXPECT_TRUE(Enabled(kDetails, IDOK));
    EXPECT_FALSE(Enabled(kDetails, IDC_DETAIL_NAME));

    // Every limited field is limited in its edit.
    const std::pair<int, int> limits[] = {{IDC_DETAIL_EMAIL, 32}, {IDC_DETAIL_POSTAL, 9}, {IDC_DETAIL_ADDRESS, 127},
                                          {IDC_DETAIL_MSN, 32},   {IDC_DETAIL_QQ, 15},    {IDC_DETAIL_HOME, 32},
                                          {IDC_DETAIL_SEAT_PHONE, 32}, {IDC_DETAIL_MOBILE, 11}};
    for (const auto& limit : limits)
        EXPECT_EQ(limit.second, ::SendMessageW(Item(kDetails, limit.first), EM_GETLIMITTEXT, 0, 0)) << limit.first;

    // The protect box frees the name while ticked.
    ::SendMessageW(Item(kDetails, IDC_DETAIL_PROTECT), BM_SETCHECK, BST_CHECKED, 0);
    // Setting the check mark by message does not notify the dialog, so the click has to follow for
    // the page to read the new state.
    Press(kDetails, IDC_DETAIL_PROTECT);
    EXPECT_TRUE(Enabled(kDetails, IDC_DETAIL_NAME));

    // The blanks around the number are typed on purpose and must not reach the server or the
    // record.
    SetText(kDetails, IDC_DETAIL_QQ, L" 777888 ");
    SetText(kDetails, IDC_DETAIL_ADDRESS, L"新地址 1 号");
    SetText(kDetails, IDC_DETAIL_MOBILE, L"13800000001");
    Press(kDetails, IDOK);
    ASSERT_TRUE(WaitForBoxes(1));
    EXPECT_EQ(L"用户资料修改成功！", LastBox().strText);
    const std::vector<std::string> saved = ServerLines("center user 31001 details 7");
    // Stops the test here if nothing was saved, because the next lines read the first entry.
    ASSERT_EQ(1u, saved.size());
    EXPECT_NE(std::string::npos, saved[0].find("4=\"777888\""));
    EXPECT_NE(std::string::npos, saved[0].find("9=\"新地址 1 号\""));
    // The country was not edited, yet it goes out with the change.
    EXPECT_NE(std::string::npos, saved[0].find("11=\"中国\""));
    EXPECT_EQ(std::wstring(L"777888"), CGlobalUserInfo::GetInstance()->GetIndividualUserData()->szQQ);

    // Open again: filled from the record, no new query.
    Open(kDetails);
    EXPECT_EQ(L"777888", Text(kDetails, IDC_DETAIL_QQ));
    // Gives an unwanted second query time to reach the server; without the wait the count would
    // prove nothing.
    EndToEnd::PumpAsTheLobbyDoes(300);
    EXPECT_EQ(1u, Queries());

    LogOnAgain(L"test123");
    Open(kDetails);
    // The count goes on from before, so 2 means one more query: the new logon has made the page
    // ask the server again instead of using the record it had.
    ASSERT_TRUE(WaitForServerLines("details query", 2));
    EXPECT_EQ(L"777888", Text(kDetails, IDC_DETAIL_QQ));
    EXPECT_EQ(L"新地址 1 号", Text(kDetails, IDC_DETAIL_ADDRESS));
    EXPECT_EQ(L"13800000001", Text(kDetails, IDC_DETAIL_MOBILE));
    Shot(L"center_details_saved.png");
}

// A bad e-mail stops the change before anything is sent, its text shown and the focus on it.
TEST_F(DetailsPage, ABadEmailIsRefusedBeforeSending)
{
    Open(kDetails);
    ASSERT_TRUE(WaitForServerLines("details query", 1));
    ::EnableWindow(Item(kDetails, IDC_DETAIL_EMAIL), TRUE);
    SetText(kDetails, IDC_DETAIL_EMAIL, L"not an e-mail");
    Press(kDetails, IDOK);
    // There is no waiting for the box: the refusal must come within the press itself, before any
    // exchange with the server.
    ASSERT_EQ(1u, m_Boxes.size());
    EXPECT_EQ(UINT(MB_ICONERROR), LastBox().uType);
    EXPECT_EQ(0u, LastBox().nElapse);
    EXPECT_TRUE(Focused(kDetails, IDC_DETAIL_EMAIL));
    EXPECT_FALSE(Page(kDetails)->IsRequestRunning());
    // Time for a request that should not exist to show up in the server's log.
    EndToEnd::PumpAsTheLobbyDoes(300);
    // The prefix covers queries as well as changes, so each line found has to be a query.
    for (const std::string& line : ServerLines("center user 31001 details"))
        EXPECT_NE(std::string::npos, line.find("details query")) << "nothing but the query went out: " << line;
}

// The typed extras as the page writes and reads them: an empty change is the fixed part
// alone; a too long item is cut to its field and never read beyond itself; unknown and
// ignored types change nothing.
TEST(DetailsRecord, WritesAndReadsTypedExtras)
{
    // The page is never opened, so the request is built without any window behind it.
    CDlgIndividualInfo page;
    EXPECT_EQ(75u, page.BuildModifyRequest().size());

    std::vector<BYTE> extras;
    // Appends one item: a header with the size in bytes and the type, then the text. The size
    // counts the terminator only when asked to, so 12345 takes 12 bytes with it and 10 without.
    auto add = [&extras](WORD wType, const std::wstring& strText, bool bTerminated) {
        const WORD wBytes = WORD((strText.size() + (bTerminated ? 1 : 0)) * sizeof(WCHAR));
        tagIPCDataDescribe describe{wBytes, wType};
        const BYTE* p = reinterpret_cast<const BYTE*>(&describe);
        extras.insert(extras.end(), p, p + sizeof(describe));
        const BYTE* q = reinterpret_cast<const BYTE*>(strText.c_str());
        extras.insert(extras.end(), q, q + wBytes);
    };
    // The item carries 200 characters, but the field keeps 127 and a terminator.
    add(DTP_GP_UI_DWELLING, std::wstring(200, L'x'), true);
    add(DTP_GP_UI_IGNORED, L"ignored", true);
    add(99, L"unknown", true);
    add(DTP_GP_UI_QQ, L"12345", false); // no terminator: ends with the item
    add(DTP_GP_UI_COUNTRY, L"中国", true);
    tagIndividualUserData record = {};
    // Filling the field beforehand exposes a missing terminator: the item for it has none, so
    // ReadDetails must add one, or the old bytes would follow 12345.
    std::memset(record.szQQ, 'Z', sizeof(record.szQQ));
    CDlgIndividualInfo::ReadDetails(extras.data(), WORD(extras.size()), record);
    EXPECT_EQ(std::wstring(127, L'x'), record.szDwellingPlace);
    EXPECT_EQ(std::wstring(L"12345"), record.szQQ);
    EXPECT_EQ(std::wstring(L"中国"), record.szProvince) << "the country's field";
    // No item carried the name, so its field must still be empty.
    EXPECT_EQ(0, record.szReserveText[0]);
}

// The server refuses, says nothing, or drops the link after carrying the change out.
struct tagTroubleCase
{
    // One way for the server to fail: the account that provokes it, the box the page must show,
    // and a word the server's log line must contain.
    LPCWSTR pszAccount;
    LPCWSTR pszText;
    UINT uType;
    UINT nElapse;
    const char* pszServerLine;
};

// Google Test finds this by the type of its argument and uses it to describe the parameter. The
// seventh letter of the account tells the cases apart: n, s or d.
void PrintTo(const tagTroubleCase& c, std::ostream* os)
{
    *os << "account " << (c.pszAccount[6] == L'n' ? "refusing" : c.pszAccount[6] == L's' ? "silent" : "dropping");
}

using SignatureTrouble = CenterTest::TroubledLobby<CenterTest::CenterLobby, tagTroubleCase>;

// The refusal is shown with the server's own words and an elapse of 60; silence and a dropped link
// get the page's texts and 30.
INSTANTIATE_TEST_SUITE_P(
    Server, SignatureTrouble,
    ::testing::Values(tagTroubleCase{L"centernay", L"服务暂停，请稍后再试", MB_ICONERROR, 60, "refused"},
                      tagTroubleCase{L"centersilent", CDlgAccountInfo::kTimeoutText, MB_ICONERROR, 30, "silent"},
                      tagTroubleCase{L"centerdrop", CDlgAccountInfo::kBrokenText, MB_ICONERROR, 30, "dropped"}));

TEST_P(SignatureTrouble, ShowsThePagesTextAndSendsOnce)
{
    const tagTroubleCase& c = GetParam();
    Open(kAccount);
    SetText(kAccount, IDC_ACCOUNT_UNDERWRITE, L"新签名");
    Press(kAccount, IDOK);
    // Checked straight after the press, while the request is still running; the button must come
    // back once the box has been shown.
    EXPECT_FALSE(Enabled(kAccount, IDOK)) << "one request at a time";
    ASSERT_TRUE(WaitForBoxes(1));
    EXPECT_EQ(c.pszText, LastBox().strText);
    EXPECT_EQ(c.uType, LastBox().uType);
    EXPECT_EQ(c.nElapse, LastBox().nElapse);
    EXPECT_TRUE(Enabled(kAccount, IDOK));
    EXPECT_TRUE(Enabled(kAccount, IDC_ACCOUNT_UNDERWRITE));
    // Leaves time for a second send or a second box to appear. A repeat after a dropped link would
    // matter, because the server has already carried the change out.
    EndToEnd::PumpAsTheLobbyDoes(500);
    EXPECT_EQ(1u, m_Boxes.size());
    // Lines of both kinds are gathered, so the total is the number of requests the server saw,
    // whichever way it logged them.
    std::vector<std::string> lines = ServerLines("underwrite user");
    for (const std::string& line : ServerLines("center user"))
        lines.push_back(line);
    ASSERT_EQ(1u, lines.size()) << "sent once";
    EXPECT_NE(std::string::npos, lines[0].find(c.pszServerLine)) << lines[0];
}
} // namespace

namespace
{
using AccountPageServerGone = CenterTest::LobbyOf<CenterTest::kCenter1>;

// No server to reach at all: the page's timeout text once the link fails for good, and
// the page usable again.
TEST_F(AccountPageServerGone, ALinkThatFailsForGoodShowsTheTimeoutText)
{
    // The page is opened while the server still runs, so it holds the logon's data; only then is
    // the server stopped.
    Open(kAccount);
    m_Server.Stop();
    SetText(kAccount, IDC_ACCOUNT_UNDERWRITE, L"无人收到");
    Press(kAccount, IDOK);
    ASSERT_TRUE(WaitForBoxes(1));
    // A link that cannot be made is reported with the same text as a server that stays silent.
    EXPECT_EQ(CDlgAccountInfo::kTimeoutText, LastBox().strText);
    EXPECT_EQ(30u, LastBox().nElapse);
    EXPECT_TRUE(Enabled(kAccount, IDOK));
    // The user data changes only on success, so the old signature must still be there although a
    // new one was typed.
    EXPECT_EQ(std::wstring(L"旧签名"), CGlobalUserInfo::GetInstance()->GetGlobalUserData()->szUnderWrite);
}
} // namespace
