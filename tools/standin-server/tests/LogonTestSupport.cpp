#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>

#include "tools/standin-server/tests/LogonTestSupport.h"

#include "platform/keel/KivEncrypt.h"
#include "shared/wire/Handshake.h"

#include <cstring>
#include <fstream>

std::map<WORD, WORD> CServerProcess::RoomPorts() const
{
    std::map<WORD, WORD> ports;
    std::ifstream in((Folder() + L"ready.txt").c_str());
    std::string line;
    while (std::getline(in, line))
    {
        const size_t equals = line.find('=');
        if (line.rfind("room", 0) != 0 || equals == std::string::npos)
            continue;
        ports[WORD(std::stoul(line.substr(4, equals - 4)))] = WORD(std::stoul(line.substr(equals + 1)));
    }
    return ports;
}

WORD CServerProcess::RoomPort(WORD serverID) const
{
    const std::map<WORD, WORD> ports = RoomPorts();
    const auto found = ports.find(serverID);
    return found == ports.end() ? 0 : found->second;
}

CLogonLink::~CLogonLink()
{
    if (m_hSocket != INVALID_SOCKET)
        closesocket(m_hSocket);
}

bool CLogonLink::Open(WORD port)
{
    m_hSocket = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    if (connect(m_hSocket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
        return false;
    BOOL noDelay = TRUE;
    setsockopt(m_hSocket, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&noDelay), sizeof(noDelay));
    tagFrame challenge;
    if (!Recv(challenge) || challenge.wMain != SOCKET_CHALLENGE || challenge.Data.size() != CHALLENGE_DATA_SIZE)
        return false;
    LONG value = 0;
    std::memcpy(&value, challenge.Data.data(), 4);
    WCHAR sum[CHALLENGE_SUM_CHARS];
    FormatChallengeSum(value, CHALLENGE_ADDEND_DEFAULT, sum);
    WCHAR first[33];
    WCHAR second[CHALLENGE_ANSWER_CHARS];
    if (!CKivEncrypt::MD5Encrypt(sum, first) || !CKivEncrypt::MD5Encrypt(first, second))
        return false;
    const BYTE* p = reinterpret_cast<const BYTE*>(second);
    return Send(SOCKET_CHALLENGE, SOCKET_CHALLENGE, std::vector<BYTE>(p, p + CHALLENGE_ANSWER_SIZE));
}

bool CLogonLink::Send(WORD mainCmd, WORD subCmd, const std::vector<BYTE>& data)
{
    return SendFrame(m_hSocket, mainCmd, subCmd, data.data(), data.size());
}

bool CLogonLink::Recv(tagFrame& frame, DWORD timeoutMs)
{
    tagReceivedFrame received;
    if (!RecvFrame(m_hSocket, received, timeoutMs))
        return false;
    frame.wMain = received.Command.wMainCmdID;
    frame.wSub = received.Command.wSubCmdID;
    frame.Data = std::move(received.Data);
    return true;
}

std::vector<tagFrame> CLogonLink::RecvThrough(WORD mainCmd, WORD subCmd, DWORD timeoutMs)
{
    std::vector<tagFrame> frames;
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    for (;;)
    {
        const ULONGLONG now = GetTickCount64();
        tagFrame frame;
        if (now >= end || !Recv(frame, DWORD(end - now)))
            return {};
        frames.push_back(std::move(frame));
        if (frames.back().wMain == mainCmd && frames.back().wSub == subCmd)
            return frames;
    }
}

bool CLogonLink::Quiet(DWORD timeoutMs)
{
    return !WaitReadable(m_hSocket, timeoutMs);
}

int CLogonLink::WaitClose(DWORD timeoutMs)
{
    return WaitPeerClose(m_hSocket, timeoutMs);
}

std::wstring Md5(const std::wstring& text)
{
    WCHAR out[33] = {};
    CKivEncrypt::MD5Encrypt(text.c_str(), out);
    return out;
}

std::vector<BYTE> AccountRequest(const std::wstring& account, const std::wstring& password, BYTE flags,
                                 const std::wstring& idCard)
{
    tagLogonAccountRequest request{};
    request.dwPlazaVersion = 0x06060003;
    Put(request.szMachineID, L"0123456789ABCDEF0123456789ABCDEF");
    Put(request.szPassword, Md5(password));
    Put(request.szAccounts, account);
    request.cbLogonFlags = flags;
    request.cbIdCardFlag = idCard.empty() ? 0 : 1;
    Put(request.szIdCard, idCard);
    return BytesOf(request);
}

std::vector<BYTE> GameIdRequest(DWORD gameId, const std::wstring& password, BYTE flags, const std::wstring& idCard)
{
    tagLogonGameIdRequest request{};
    request.dwPlazaVersion = 0x06060003;
    request.dwGameID = gameId;
    Put(request.szPassword, Md5(password));
    request.cbLogonFlags = flags;
    request.cbIdCardFlag = idCard.empty() ? 0 : 1;
    Put(request.szIdCard, idCard);
    return BytesOf(request);
}

std::vector<BYTE> WeChatRequest(const std::wstring& unionId, const std::wstring& token)
{
    tagLogonWeChatRequest request{};
    request.dwPlazaVersion = 0x06060003;
    Put(request.szUnionID, unionId);
    Put(request.szToken, token);
    return BytesOf(request);
}

std::vector<BYTE> Words(std::initializer_list<WORD> words)
{
    std::vector<BYTE> bytes;
    for (WORD w : words)
    {
        bytes.push_back(BYTE(w));
        bytes.push_back(BYTE(w >> 8));
    }
    return bytes;
}

std::string Narrow(const std::wstring& text)
{
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(size_t(n > 0 ? n : 0), '\0');
    if (n > 0)
        WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

std::string Commands(const std::vector<tagFrame>& frames)
{
    std::string text;
    for (const tagFrame& frame : frames)
        text += (text.empty() ? "" : " ") + std::to_string(frame.wMain) + "/" + std::to_string(frame.wSub);
    return text;
}

void CUserServiceTest::LogOn(CLogonLink& link, const std::wstring& account, const std::wstring& password)
{
    ASSERT_TRUE(link.Open(m_Server.Port()));
    ASSERT_TRUE(link.Send(MDM_GP_LOGON, SUB_GP_LOGON_ACCOUNTS, AccountRequest(account, password)));
    ASSERT_FALSE(link.RecvThrough(MDM_GP_LOGON, SUB_GP_LOGON_FINISH).empty());
}

tagFrame CUserServiceTest::Ask(CLogonLink& link, WORD sub, const std::vector<BYTE>& data)
{
    tagFrame frame;
    EXPECT_TRUE(link.Send(MDM_GP_USER_SERVICE, sub, data));
    EXPECT_TRUE(link.Recv(frame));
    EXPECT_TRUE(link.Quiet(100)) << "one answer only";
    return frame;
}

tagInsureInfoReply CUserServiceTest::SafeInfo(CLogonLink& link, DWORD userID)
{
    const tagFrame reply = Ask(link, SUB_GP_INSURE_QUERY, BytesOf(tagInsureQueryRequest{userID, 0}));
    EXPECT_EQ(SUB_GP_INSURE_INFO, reply.wSub);
    return RecordOf<tagInsureInfoReply>(reply);
}

void CLogonPlayTest::SetUp()
{
    CScenario scenario;
    std::wstring error;
    ASSERT_TRUE(scenario.Parse(m_pszUsers, error)) << Narrow(error);
    ASSERT_TRUE(m_Play.Build(scenario, error)) << Narrow(error);
    for (const wchar_t* pszAccount : m_Accounts)
    {
        const std::vector<tagPlayFrame> out = Send(MDM_GP_LOGON, SUB_GP_LOGON_ACCOUNTS, AccountRequest(pszAccount, L"pw"));
        ASSERT_FALSE(out.empty());
        ASSERT_EQ(SUB_GP_LOGON_SUCCESS, out[0].wSubCmdID) << Narrow(pszAccount);
    }
    m_Lines.clear();
}

std::vector<tagPlayFrame> CLogonPlayTest::Send(WORD wMain, WORD wSub, const std::vector<BYTE>& data)
{
    std::vector<tagPlayFrame> out;
    m_Play.OnCommand(m_State, wMain, wSub, data.data(), data.size(), out, m_Lines);
    return out;
}

void ExpectPlayRefuses(std::initializer_list<tagRefusedScenario> cases)
{
    for (const tagRefusedScenario& c : cases)
    {
        SCOPED_TRACE(Narrow(c.text));
        CScenario bad;
        std::wstring error;
        ASSERT_TRUE(bad.Parse(c.text, error));
        CLogonPlay refused;
        EXPECT_FALSE(refused.Build(bad, error));
        EXPECT_EQ(Narrow(c.error), Narrow(error));
    }
}
