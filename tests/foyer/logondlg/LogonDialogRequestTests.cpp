// The three logon requests at their wire offsets, the ID-card forms, and what a buffer too
// small or a mode without a request gives; the WeChat page's final address.
#include <winsock2.h>
#include <windows.h>

#include "LogonDialogTestSupport.h"

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "lobby-controls/mission/IpServerSocket.h"
#include "platform-data/groundwork/GlobalUserInfo.h"
#include "platform/keel/KivEncrypt.h"
#include "platform/keel/KivService.h"
#include "shared/LogonRecords.h"

using namespace LogonDialogTest;

namespace {

// Stops at the first zero character or after nChars, so a field that lost its terminator comes
// back at full length and fails the comparison with a shorter text.
std::wstring WireText(const std::vector<BYTE>& buffer, size_t nOffset, size_t nChars)
{
    std::wstring text;
    for (size_t i = 0; i < nChars; ++i)
    {
        WCHAR ch;
        std::memcpy(&ch, buffer.data() + nOffset + i * 2, 2);
        if (ch == L'\0')
            break;
        text += ch;
    }
    return text;
}

// Copied as bytes because the offsets are not all multiples of four: in the account request the
// address lies at 70.
DWORD WireDword(const std::vector<BYTE>& buffer, size_t nOffset)
{
    DWORD dw;
    std::memcpy(&dw, buffer.data() + nOffset, 4);
    return dw;
}

// Bytes of a text field after its terminator must be zero, as must every unset field.
bool ZeroAfterText(const std::vector<BYTE>& buffer, size_t nOffset, size_t nChars)
{
    // The terminator counts as used: the four characters of 玩家一号 at offset 140 take 10 bytes, so
    // bytes 150 to 203 are looked at. A field filled to its last character leaves nothing to look
    // at and gives true, so the text itself has to be compared as well.
    const size_t nUsed = (WireText(buffer, nOffset, nChars).size() + 1) * 2;
    for (size_t i = nOffset + nUsed; i < nOffset + nChars * 2; ++i)
        if (buffer[i] != 0)
            return false;
    return true;
}

// An MD5 written as hexadecimal has 32 digits; with the terminator it fills the 33 characters a
// record gives it.
std::wstring Md5(LPCWSTR pszText)
{
    WCHAR szMd5[33] = {};
    CKivEncrypt::MD5Encrypt(pszText, szMd5);
    return szMd5;
}

std::wstring MachineID()
{
    WCHAR szID[33] = {};
    CKivService::GetMachineIDEx(szID);
    return szID;
}

// Opens the dialog with the account, the game ID and the password all filled in, so a test changes
// from one request to another by picking the tab alone.
class LogonDialogRequest : public LogonDialogTestBase
{
protected:
    void SetUp() override
    {
        LogonDialogTestBase::SetUp();
        // Four different bytes, so that an address written in the wrong byte order cannot compare
        // equal.
        CIpServerSocket::s_dwMyIp = 0x0A0B0C0D;
        ASSERT_TRUE(m_Dialog.Open());
        m_Dialog.Accounts().SetWindowText(L"玩家一号");
        m_Dialog.GameIDs().SetWindowText(L"123456");
        m_Dialog.TypePassword(L"secret");
        // The user data outlives a test. Without this, the hash left by an earlier test would
        // satisfy the checks of szPassToken even if the request wrote none.
        CGlobalUserInfo::GetInstance()->GetGlobalUserData()->szPassToken[0] = L'\0';
    }
    void TearDown() override
    {
        CIpServerSocket::s_dwMyIp = 0;
        LogonDialogTestBase::TearDown();
    }

    // The request after a validation in that mode, built into a buffer filled with 0xCC.
    std::vector<BYTE> Build(int nTab, BYTE cbFlags, WORD& wLength)
    {
        // The order is that of a real logon: pick the mode, validate the input, then build. The
        // check is an EXPECT because a fatal assertion cannot stand in a function that returns a
        // value.
        m_Dialog.PickTab(nTab);
        EXPECT_TRUE(m_Dialog.CheckLogonInput());
        // The fill is not zero, so a byte the builder skips is told apart from one it cleared.
        std::vector<BYTE> buffer(LOGON_REQUEST_BUFFER, 0xCC);
        wLength = m_Dialog.BuildLogonRequest(buffer.data(), static_cast<WORD>(buffer.size()), cbFlags);
        return buffer;
    }
};

TEST_F(LogonDialogRequest, AccountRequest)
{
    WORD wLength = 0;
    const std::vector<BYTE> buffer = Build(0, 3, wLength);
    // The fields add up without gaps: 4 + 66 machine ID + 4 address + 66 password hash + 64
    // account + 2 flag bytes + 38 ID card = 244.
    ASSERT_EQ(wLength, 244);
    EXPECT_EQ(WireDword(buffer, 0), 0x06060003u);
    EXPECT_EQ(WireText(buffer, 4, 33), MachineID());
    EXPECT_EQ(WireDword(buffer, 70), 0x0A0B0C0Du);
    EXPECT_EQ(WireText(buffer, 74, 33), Md5(L"secret"));
    EXPECT_EQ(WireText(buffer, 140, 32), L"玩家一号");
    EXPECT_TRUE(ZeroAfterText(buffer, 140, 32));
    // The flags passed to Build come back here unchanged; the next byte is the ID-card flag, which
    // stays 0 in a plain request.
    EXPECT_EQ(buffer[204], 3);
    EXPECT_EQ(buffer[205], 0);
    EXPECT_TRUE(ZeroAfterText(buffer, 206, 19));
    EXPECT_EQ(buffer[244], 0xCC) << "nothing past the record";
    EXPECT_EQ(std::wstring(CGlobalUserInfo::GetInstance()->GetGlobalUserData()->szPassToken), Md5(L"secret"));
}

TEST_F(LogonDialogRequest, GameIdRequest)
{
    WORD wLength = 0;
    const std::vector<BYTE> buffer = Build(1, 1, wLength);
    // 60 bytes less than the account request: a 4-byte number stands in place of the 64-byte
    // account text, and it comes before the address.
    ASSERT_EQ(wLength, 184);
    EXPECT_EQ(WireDword(buffer, 0), 0x06060003u);
    EXPECT_EQ(WireText(buffer, 4, 33), MachineID());
    EXPECT_EQ(WireDword(buffer, 70), 123456u);
    EXPECT_EQ(WireDword(buffer, 74), 0x0A0B0C0Du);
    EXPECT_EQ(WireText(buffer, 78, 33), Md5(L"secret"));
    EXPECT_EQ(buffer[144], 1);
    EXPECT_EQ(buffer[145], 0);
    EXPECT_TRUE(ZeroAfterText(buffer, 146, 19));
    EXPECT_EQ(buffer[184], 0xCC);
    EXPECT_EQ(std::wstring(CGlobalUserInfo::GetInstance()->GetGlobalUserData()->szPassToken), Md5(L"secret"));
}

TEST_F(LogonDialogRequest, IdCardRequests)
{
    // Flag and card offsets of both records; the card text begins right after the two flag bytes.
    const struct
    {
        int nTab;
        WORD wLength;
        size_t nFlags;
        size_t nCard;
    } cases[] = {{0, 244, 204, 206}, {1, 184, 144, 146}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nTab);
        m_Dialog.PickTab(c.nTab);
        ASSERT_TRUE(m_Dialog.CheckLogonInput());
        std::vector<BYTE> buffer(LOGON_REQUEST_BUFFER, 0xCC);
        // 20 characters: the record keeps 18 and its terminator.
        const WORD wLength = m_Dialog.BuildIdCardLogonRequest(buffer.data(), static_cast<WORD>(buffer.size()),
                                                              L"11010119900307123X99");
        ASSERT_EQ(wLength, c.wLength);
        EXPECT_EQ(buffer[c.nFlags], 0) << "logon flags";
        EXPECT_EQ(buffer[c.nFlags + 1], 1) << "ID-card flag";
        EXPECT_EQ(WireText(buffer, c.nCard, 19), L"11010119900307123X");
        // The hash is found backwards from the flags: 204 - 66 - 64 = 74 with the account text in
        // between, 144 - 66 = 78 without it.
        EXPECT_EQ(WireText(buffer, c.nFlags - 66 - (c.nTab == 0 ? 64 : 0), 33), Md5(L"secret"));
    }
    // The WeChat page has no ID-card request, so even a buffer of full size gives 0.
    m_Dialog.Command(IDC_LOGON_WECHAT);
    std::vector<BYTE> buffer(LOGON_REQUEST_BUFFER, 0xCC);
    EXPECT_EQ(m_Dialog.BuildIdCardLogonRequest(buffer.data(), static_cast<WORD>(buffer.size()), L"1"), 0);
    EXPECT_EQ(m_Dialog.BuildIdCardLogonRequest(buffer.data(), 100, nullptr), 0);
}

TEST_F(LogonDialogRequest, ABufferTooSmallIsLeftAlone)
{
    const struct
    {
        int nTab;
        WORD wNeeded;
    } cases[] = {{0, 244}, {1, 184}};
    for (const auto& c : cases)
    {
        m_Dialog.PickTab(c.nTab);
        ASSERT_TRUE(m_Dialog.CheckLogonInput());
        // The buffer really holds the whole record while the call is told one byte less, so a
        // builder that ignores the size writes inside the vector and is caught by the comparison.
        std::vector<BYTE> buffer(c.wNeeded, 0xCC);
        EXPECT_EQ(m_Dialog.BuildLogonRequest(buffer.data(), static_cast<WORD>(c.wNeeded - 1), 3), 0);
        EXPECT_EQ(m_Dialog.BuildIdCardLogonRequest(buffer.data(), static_cast<WORD>(c.wNeeded - 1), L"1"), 0);
        EXPECT_EQ(buffer, std::vector<BYTE>(c.wNeeded, 0xCC));
        // The size would be enough for either record, so the null pointer alone has to give 0.
        EXPECT_EQ(m_Dialog.BuildLogonRequest(nullptr, 16376, 3), 0);
        EXPECT_EQ(m_Dialog.BuildLogonRequest(buffer.data(), c.wNeeded, 3), c.wNeeded) << "exactly enough";
    }
    // Set directly, past the tab: no request belongs to this value, so nothing may be written
    // although there is room.
    m_Dialog.m_cbLogonMode = 3;
    std::vector<BYTE> buffer(LOGON_REQUEST_BUFFER, 0xCC);
    EXPECT_EQ(m_Dialog.BuildLogonRequest(buffer.data(), static_cast<WORD>(buffer.size()), 3), 0);
    EXPECT_EQ(buffer[0], 0xCC);
}

TEST_F(LogonDialogRequest, WeChatAddressesAndTheirRequest)
{
    const std::wstring strLongUnion(100, L'u');
    // A logon starts only when both parameters are found. The token runs to the end of the
    // address, so with the token first it swallows the union id, which then stays empty. Texts of
    // 100 and 80 characters are cut to 63 plus the terminator.
    const struct
    {
        const char* pszCase;
        std::wstring strAddress;
        bool bStarts;
        std::wstring strUnion;
        std::wstring strToken;
    } cases[] = {
        {"both", L"http://127.0.0.1/wxBack.aspx?unionid=oU123&token=T-456", true, L"oU123", L"T-456"},
        {"token first", L"http://h/cb?token=T9&unionid=U9", true, L"", L"T9&unionid=U9"},
        {"no token", L"http://h/cb?unionid=U1", false, L"", L""},
        {"no union id", L"http://h/cb?token=T1", false, L"", L""},
        {"cut to the fields", L"http://h/cb?unionid=" + strLongUnion + L"&token=" + std::wstring(80, L't'), true,
         std::wstring(63, L'u'), std::wstring(63, L't')},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszCase);
        m_Dialog.Command(IDC_LOGON_WECHAT);
        ASSERT_TRUE(m_Dialog.IsWeChatPage());
        m_Dialog.m_StartLogons.clear();
        // Emptied so that the values of the case before cannot pass for those of this one.
        m_Dialog.m_szUnionID[0] = m_Dialog.m_szToken[0] = L'\0';
        m_Dialog.OnWeChatPageComplete(c.strAddress.c_str());
        if (!c.bStarts)
        {
            EXPECT_TRUE(m_Dialog.m_StartLogons.empty());
            continue;
        }
        // The braces make one element of value 0: exactly one start, with the remember flag off.
        ASSERT_EQ(m_Dialog.m_StartLogons, std::vector<BYTE>{0}) << "never remembers a password";
        EXPECT_EQ(std::wstring(m_Dialog.GetUnionID()), c.strUnion);
        EXPECT_EQ(std::wstring(m_Dialog.GetToken()), c.strToken);

        std::vector<BYTE> buffer(LOGON_REQUEST_BUFFER, 0xCC);
        // 4 + 4 address + 128 union id + 128 token + 66 machine ID = 330; the flags passed in have
        // no byte in this record.
        ASSERT_EQ(m_Dialog.BuildLogonRequest(buffer.data(), static_cast<WORD>(buffer.size()), 3), 330);
        EXPECT_EQ(WireDword(buffer, 0), 0x06060003u);
        EXPECT_EQ(WireDword(buffer, 4), 0x0A0B0C0Du);
        EXPECT_EQ(WireText(buffer, 8, 64), c.strUnion);
        EXPECT_TRUE(ZeroAfterText(buffer, 8, 64));
        EXPECT_EQ(WireText(buffer, 136, 64), c.strToken);
        EXPECT_EQ(WireText(buffer, 264, 33), MachineID());
        EXPECT_EQ(buffer[330], 0xCC);
    }
}

TEST_F(LogonDialogRequest, APageThatLoadsAfterLeavingTheQrCodeStartsNothing)
{
    // The page is left before its load is reported, so the late address has to be ignored although
    // it carries both parameters.
    m_Dialog.Command(IDC_LOGON_WECHAT);
    m_Dialog.Command(IDCANCEL);
    ASSERT_FALSE(m_Dialog.IsWeChatPage());
    m_Dialog.OnWeChatPageComplete(L"http://h/cb?unionid=U&token=T");
    EXPECT_TRUE(m_Dialog.m_StartLogons.empty());
    EXPECT_EQ(m_Dialog.GetLogonMode(), CDlgAccountLogon::LOGON_BY_ACCOUNTS);
}

TEST_F(LogonDialogRequest, TheBrowsersDocumentCompleteEventReachesTheDialog)
{
    m_Dialog.Command(IDC_LOGON_WECHAT);
    // The handler needs no control window: this prefix may have no browser engine.
    // The event as the control raises it: DocumentComplete(pDisp, [ref] URL), last first.
    VARIANT url;
    url.vt = VT_BSTR;
    url.bstrVal = ::SysAllocString(L"http://h/cb?unionid=EV1&token=EV2");
    VARIANT args[2];
    // The address comes as a reference to another VARIANT, so the handler has to follow pvarVal to
    // reach the string.
    args[0].vt = VT_BYREF | VT_VARIANT;
    args[0].pvarVal = &url;
    args[1].vt = VT_DISPATCH;
    args[1].pdispVal = nullptr;
    DISPPARAMS params = {args, nullptr, 2, 0};
    EXPECT_TRUE(m_Dialog.Browser().OnControlEvent(259, &params, nullptr));
    ::SysFreeString(url.bstrVal);
    // Looked at after the string is freed, so the dialog must have kept copies of its own.
    EXPECT_EQ(m_Dialog.m_StartLogons, std::vector<BYTE>{0});
    EXPECT_STREQ(m_Dialog.GetUnionID(), L"EV1");
    EXPECT_STREQ(m_Dialog.GetToken(), L"EV2");
}

} // namespace
