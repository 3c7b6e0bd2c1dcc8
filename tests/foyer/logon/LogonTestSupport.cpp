#include <winsock2.h>
#include <windows.h>

#include "tests/foyer/logon/LogonTestSupport.h"

#include "platform/keel/KivRegKey.h"

#include <cstdio>

// ---------------------------------------------------------------------------------------

bool CTraceWnd::CreateTrace(LPCWSTR pszCaption)
{
    const CRect rc(40, 40, 476, 352);
    return CreateEx(WS_EX_TOOLWINDOW, nullptr, pszCaption, WS_POPUP | WS_CAPTION, rc, nullptr, 0) != FALSE;
}

BOOL CTraceWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_SETTEXT && lParam != 0)
        Captions.emplace_back(reinterpret_cast<LPCWSTR>(lParam));
    if (message == WM_LOBBY_EVENT)
    {
        LobbyEvents.push_back(wParam);
        *pResult = 0;
        return TRUE;
    }
    return CWnd::OnMessage(message, wParam, lParam, pResult);
}

// ---------------------------------------------------------------------------------------

CFakeLogonDialog::~CFakeLogonDialog()
{
    if (m_Wnd.m_hWnd != nullptr)
        m_Wnd.DestroyWindow();
    ++m_Kit.m_nLogonDeleted;
    if (m_Kit.m_pLogon == this)
        m_Kit.m_pLogon = nullptr;
}

bool CFakeLogonDialog::CreateDialogWindow(CWnd*)
{
    return m_Wnd.CreateTrace(L"用户登录");
}

WORD CFakeLogonDialog::BuildLogonRequest(BYTE* pcbBuffer, WORD wBufferSize, BYTE cbLogonFlags)
{
    BuiltFlags.push_back(cbLogonFlags);
    switch (m_cbLogonMode)
    {
    case 0:
    {
        tagLogonAccountRequest request{};
        request.dwPlazaVersion = 0x06060003;
        request.cbLogonFlags = cbLogonFlags;
        for (size_t i = 0; i < m_Account.size() && i < 31; ++i)
            request.szAccounts[i] = m_Account[i];
        if (wBufferSize < sizeof(request))
            return 0;
        memcpy(pcbBuffer, &request, sizeof(request));
        return sizeof(request);
    }
    case 1:
    {
        tagLogonGameIdRequest request{};
        request.dwPlazaVersion = 0x06060003;
        request.dwGameID = m_dwGameID;
        request.cbLogonFlags = cbLogonFlags;
        if (wBufferSize < sizeof(request))
            return 0;
        memcpy(pcbBuffer, &request, sizeof(request));
        return sizeof(request);
    }
    case 2:
    {
        tagLogonWeChatRequest request{};
        request.dwPlazaVersion = 0x06060003;
        request.szUnionID[0] = L'u';
        if (wBufferSize < sizeof(request))
            return 0;
        memcpy(pcbBuffer, &request, sizeof(request));
        return sizeof(request);
    }
    default:
        return 0;
    }
}

WORD CFakeLogonDialog::BuildIdCardLogonRequest(BYTE* pcbBuffer, WORD wBufferSize, WCHAR szIdCard[ACCOUNT_IDCARD_LEN])
{
    WORD wLength = 0;
    if (m_cbLogonMode == 0)
    {
        tagLogonAccountRequest request{};
        request.cbIdCardFlag = 1;
        for (int i = 0; i < ACCOUNT_IDCARD_LEN; ++i)
            request.szIdCard[i] = szIdCard[i];
        wLength = sizeof(request);
        memcpy(pcbBuffer, &request, wLength);
    }
    else if (m_cbLogonMode == 1)
    {
        tagLogonGameIdRequest request{};
        request.cbIdCardFlag = 1;
        for (int i = 0; i < ACCOUNT_IDCARD_LEN; ++i)
            request.szIdCard[i] = szIdCard[i];
        wLength = sizeof(request);
        memcpy(pcbBuffer, &request, wLength);
    }
    return wLength <= wBufferSize ? wLength : 0;
}

void CFakeLogonDialog::GetLogonServer(WCHAR szServer[ACCOUNT_SERVER_LEN])
{
    lstrcpynW(szServer, m_Server.c_str(), ACCOUNT_SERVER_LEN);
}

void CFakeLogonDialog::GetLogonPassword(WCHAR szPassword[ACCOUNT_PASSWORD_LEN])
{
    lstrcpynW(szPassword, m_Password.c_str(), ACCOUNT_PASSWORD_LEN);
}

CFakePhoneVerify::~CFakePhoneVerify()
{
    if (m_Wnd.m_hWnd != nullptr)
        m_Wnd.DestroyWindow();
    if (m_Kit.m_pVerify == this)
        m_Kit.m_pVerify = nullptr;
}

bool CFakePhoneVerify::CreateDialogWindow(CWnd*)
{
    return m_Wnd.CreateTrace(L"手机验证");
}

WORD CFakePhoneVerify::GetCodeRequest(BYTE* pcbBuffer, BYTE& cbPurpose)
{
    cbPurpose = m_bHasRequests ? m_cbPurpose : 0xFF;
    if (!m_bHasRequests)
        return 0;
    tagPhoneCodeRequest request{};
    lstrcpynW(request.szAccounts, L"alice", PHONE_ACCOUNT_LEN);
    lstrcpynW(request.szMobilePhone, L"13800138000", PHONE_MOBILE_LEN);
    memcpy(pcbBuffer, &request, sizeof(request));
    return sizeof(request);
}

WORD CFakePhoneVerify::GetVerifyRequest(BYTE* pcbBuffer)
{
    if (!m_bHasRequests)
        return 0;
    tagPhoneVerifyRequest request{};
    request.cbMode = m_cbPurpose;
    lstrcpynW(request.szAccounts, L"alice", PHONE_ACCOUNT_LEN);
    lstrcpynW(request.szMobilePhone, L"13800138000", PHONE_MOBILE_LEN);
    lstrcpynW(request.szVerifyCode, L"123456", PHONE_CODE_LEN);
    memcpy(pcbBuffer, &request, sizeof(request));
    return sizeof(request);
}

bool CFakePhoneVerify::Take(LPCWSTR pszKind, const CWireMessage& message)
{
    Replies.push_back(std::wstring(pszKind) + L" " + std::to_wstring(message.Head<tagPhoneResult>().lResultCode) + L" " +
                      message.TailText());
    return true;
}

// ---------------------------------------------------------------------------------------

ILogonDialogLink* CFakeKit::CreateLogonDialog()
{
    ++m_nLogonMade;
    m_pLogon = new CFakeLogonDialog(*this);
    return m_pLogon;
}

IPhoneVerifyLink* CFakeKit::CreatePhoneVerify()
{
    m_pVerify = new CFakePhoneVerify(*this);
    return m_pVerify;
}

INT_PTR CFakeKit::RunSecurityCard(DWORD dwCardSeed)
{
    CardSeeds.push_back(dwCardSeed);
    return CardSeeds.size() <= CardAnswers.size() ? CardAnswers[CardSeeds.size() - 1] : m_nCardAnswer;
}

INT_PTR CFakeKit::RunIdentityCheck(WCHAR szIdCard[ACCOUNT_IDCARD_LEN])
{
    ++m_nIdentityRuns;
    LogonVisibleAtIdentity.push_back(m_pLogon != nullptr && m_pLogon->m_Wnd.IsWindowVisible());
    lstrcpynW(szIdCard, m_IdCard.c_str(), ACCOUNT_IDCARD_LEN);
    const size_t nRun = static_cast<size_t>(m_nIdentityRuns);
    return nRun <= IdentityAnswers.size() ? IdentityAnswers[nRun - 1] : m_nIdentityAnswer;
}

int CFakeKit::ShowMessage(CWnd* pOwner, LPCWSTR pszText, UINT uType, UINT nElapse)
{
    if (m_bRealBoxes)
        return CAccountDialogKit::ShowMessage(pOwner, pszText, uType, nElapse);
    Messages.push_back({pOwner ? pOwner->m_hWnd : nullptr, pszText, uType, nElapse});
    return m_nBoxAnswer;
}

void CFakeKit::PreLoadCustomFace(DWORD dwUserID, DWORD dwCustomID, LPCWSTR pszFaceURL)
{
    Faces.push_back({dwUserID, dwCustomID, pszFaceURL});
}

// ---------------------------------------------------------------------------------------

namespace LogonWire {

void PutText(std::vector<BYTE>& bytes, size_t offset, size_t chars, const std::wstring& text)
{
    memset(bytes.data() + offset, 0, chars * 2);
    for (size_t i = 0; i < text.size() && i + 1 < chars; ++i)
        Put<WCHAR>(bytes, offset + i * 2, text[i]);
}

std::vector<BYTE> SuccessReply()
{
    std::vector<BYTE> bytes(860, 0);
    Put<WORD>(bytes, 0, 12);
    Put<DWORD>(bytes, 2, 4242);
    Put<DWORD>(bytes, 6, 900001);
    Put<DWORD>(bytes, 10, 0xDEADBEEF);
    Put<DWORD>(bytes, 14, 3);
    Put<DWORD>(bytes, 18, 11);
    Put<DWORD>(bytes, 22, 22);
    Put<DWORD>(bytes, 26, 33);
    Put<INT64>(bytes, 30, 123456789012LL);
    Put<INT64>(bytes, 38, -5LL);
    Put<DWORD>(bytes, 46, 1);
    Put<BYTE>(bytes, 50, 1);
    Put<BYTE>(bytes, 51, 1);
    Put<BYTE>(bytes, 52, 1);
    PutText(bytes, 53, 12, L"13800138000");
    PutText(bytes, 77, 32, L"alice");
    PutText(bytes, 141, 33, L"0123456789ABCDEF0123456789ABCDEF");
    PutText(bytes, 207, 32, L"小爱");
    PutText(bytes, 271, 32, L"not read");
    PutText(bytes, 335, 256, L"http://127.0.0.1/face/4242.png");
    Put<BYTE>(bytes, 847, 7);
    Put<DWORD>(bytes, 848, 1);
    Put<INT64>(bytes, 852, 5000LL);
    return bytes;
}

void AddExtra(std::vector<BYTE>& bytes, WORD type, const std::vector<BYTE>& data)
{
    const WORD size = WORD(data.size());
    const BYTE head[4] = {BYTE(size), BYTE(size >> 8), BYTE(type), BYTE(type >> 8)};
    bytes.insert(bytes.end(), head, head + 4);
    bytes.insert(bytes.end(), data.begin(), data.end());
}

std::vector<BYTE> TextBytes(const std::wstring& text, bool terminated)
{
    std::vector<BYTE> bytes;
    for (WCHAR ch : text)
    {
        bytes.push_back(BYTE(ch));
        bytes.push_back(BYTE(ch >> 8));
    }
    if (terminated)
        bytes.insert(bytes.end(), {0, 0});
    return bytes;
}

std::string HexField(const std::vector<BYTE>& bytes)
{
    if (bytes.empty())
        return "";
    std::string text = "hex:";
    char digits[3];
    for (BYTE b : bytes)
    {
        snprintf(digits, sizeof(digits), "%02x", b);
        text += digits;
    }
    return text;
}

std::string Reply(WORD sub, const std::vector<BYTE>& bytes)
{
    return "reply 1/" + std::to_string(sub) + " " + HexField(bytes);
}

} // namespace LogonWire

// ---------------------------------------------------------------------------------------

void LogonMissionTest::SetUp()
{
    ProductKeyTest::SetUp();
    m_Mission.SetDialogKit(&m_Kit);
    ASSERT_TRUE(m_Manager.InsertMissionItem(&m_Echo));
    ASSERT_TRUE(m_Manager.InsertMissionItem(&m_Mission));
    ASSERT_TRUE(m_EventWnd.CreateTrace(L"events"));
    ASSERT_TRUE(m_EventHub.AddEventWindow(m_EventWnd.m_hWnd));
}

void LogonMissionTest::TearDown()
{
    m_Manager.DeleteMissionItem(&m_Mission);
    m_Manager.DeleteMissionItem(&m_Echo);
    if (m_EventWnd.m_hWnd != nullptr)
        m_EventWnd.DestroyWindow();
    ProductKeyTest::TearDown();
}

void LogonMissionTest::StartServer(const std::string& rules)
{
    ASSERT_TRUE(m_Server.Start("[rules]\n" + rules)) << "StandinServer.exe did not come up";
    SetLogonGate(0, Loopback(m_Server.LogonPort()));
    SetLogonGate(1, Loopback(m_Server.LogonPort()));
}

bool LogonMissionTest::BeginLogon(BYTE cbRemember)
{
    if (m_Kit.m_pLogon == nullptr)
        m_Mission.OpenLogonDialog();
    return m_Kit.m_pLogon != nullptr && m_Mission.StartLogon(cbRemember);
}

bool LogonMissionTest::WaitLoggedOn(DWORD timeoutMs)
{
    return PumpUntil([&] { return !m_EventWnd.LobbyEvents.empty(); }, timeoutMs);
}

std::vector<std::vector<BYTE>> LogonMissionTest::Echoes(WORD sub) const
{
    std::vector<std::vector<BYTE>> found;
    for (const tagMissionEvent& event : m_Echo.Events)
    {
        if (event.kind == tagMissionEvent::Kind::Read && event.Command.wMainCmdID == 9 &&
            event.Command.wSubCmdID == sub)
            found.push_back(event.Data);
    }
    return found;
}

std::wstring LogonMissionTest::UserValue(DWORD dwUserID, LPCWSTR pszName, bool* pbExists)
{
    CKivRegKey key;
    WCHAR szValue[4096] = {};
    const bool bOpen = key.OpenRegKey(L"UserInfo", std::to_wstring(dwUserID).c_str(), false);
    const bool bRead = bOpen && key.GetString(pszName, szValue, 4096);
    if (pbExists)
        *pbExists = bRead;
    return szValue;
}

void LogonMissionTest::Inject(WORD sub, const std::vector<BYTE>& bytes, WORD main)
{
    std::vector<BYTE> copy = bytes;
    TCP_Command command{main, sub};
    m_Manager.OnEventMissionRead(command, copy.empty() ? nullptr : copy.data(), WORD(copy.size()));
}
