#pragma once
// StandinServer.exe as a real process and a blocking client link to it that
// answers the challenge the way the lobby's mission socket does.
#include <winsock2.h>
#include <windows.h>

#include "shared/BankRecords.h"
#include "shared/LogonRecords.h"
#include "tests/wirebox/WireboxTestSupport.h"
#include "tools/standin-server/LogonPlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

struct tagFrame
{
    WORD wMain = 0;
    WORD wSub = 0;
    std::vector<BYTE> Data;
};

// The stand-in with its probe port off: these tests speak to the logon service and
// the rooms, which listen on ports of the system's choice.
class CServerProcess : public CStandinProcess
{
public:
    bool Start(const std::string& scenarioUtf8) { return CStandinProcess::Start(scenarioUtf8, L"--probe-port off"); }
    WORD Port() const { return LogonPort(); }
    // The "room<server-id>=<port>" lines of the ready file.
    std::map<WORD, WORD> RoomPorts() const;
    // The port the ready file gives the room; 0 when it names none.
    WORD RoomPort(WORD serverID) const;
};

class CLogonLink
{
public:
    CLogonLink() = default;
    ~CLogonLink();
    CLogonLink(const CLogonLink&) = delete;
    CLogonLink& operator=(const CLogonLink&) = delete;

    // Connects and answers the challenge (the scenario must not turn it off).
    bool Open(WORD port);
    bool Send(WORD mainCmd, WORD subCmd, const std::vector<BYTE>& data = {});
    bool Recv(tagFrame& frame, DWORD timeoutMs = 10000);
    // Frames up to and including the first of main/sub; empty on timeout.
    std::vector<tagFrame> RecvThrough(WORD mainCmd, WORD subCmd, DWORD timeoutMs = 10000);
    // True when nothing arrives within the time.
    bool Quiet(DWORD timeoutMs = 300);
    // 0 orderly close, a Winsock error for a reset, -1 data came, -2 timeout.
    int WaitClose(DWORD timeoutMs = 10000);

private:
    SOCKET m_hSocket = INVALID_SOCKET;
};

// Requests as the logon dialog builds them.
std::vector<BYTE> AccountRequest(const std::wstring& account, const std::wstring& password,
                                 BYTE flags = LOGON_FLAGS_FIRST, const std::wstring& idCard = L"");
std::vector<BYTE> GameIdRequest(DWORD gameId, const std::wstring& password, BYTE flags = LOGON_FLAGS_FIRST,
                                const std::wstring& idCard = L"");
std::vector<BYTE> WeChatRequest(const std::wstring& unionId, const std::wstring& token);
std::vector<BYTE> Words(std::initializer_list<WORD> words);

std::string Narrow(const std::wstring& text);
std::wstring Md5(const std::wstring& text);
// The command sequence of frames as "1/100 2/100 ...".
std::string Commands(const std::vector<tagFrame>& frames);

template <typename T>
std::vector<BYTE> BytesOf(const T& record)
{
    const BYTE* p = reinterpret_cast<const BYTE*>(&record);
    return std::vector<BYTE>(p, p + sizeof(T));
}

// The text into a fixed field, cut to leave its terminator; the rest of the field is zero.
template <size_t N>
void Put(WCHAR (&field)[N], const std::wstring& text)
{
    std::memset(field, 0, sizeof(field));
    std::memcpy(field, text.data(), std::min(text.size(), N - 1) * sizeof(WCHAR));
}

// The text from offset to its terminator or the frame's end.
inline std::wstring FrameText(const tagFrame& frame, size_t offset)
{
    std::wstring text;
    for (size_t i = offset; i + 1 < frame.Data.size(); i += 2)
    {
        const WCHAR c = WCHAR(frame.Data[i] | (frame.Data[i + 1] << 8));
        if (c == 0)
            break;
        text += c;
    }
    return text;
}

// How often what stands in text.
inline size_t CountOf(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++n;
    return n;
}

// Of a wire frame or of an in-process play frame: both keep their payload in Data.
template <typename T, typename Frame>
T RecordOf(const Frame& frame, size_t offset = 0)
{
    T record{};
    if (frame.Data.size() >= offset + sizeof(T))
        memcpy(&record, frame.Data.data() + offset, sizeof(T));
    return record;
}

// A stand-in of the derived fixture's scenario, and links to its user service.
class CUserServiceTest : public testing::Test
{
protected:
    explicit CUserServiceTest(const char* scenario) : m_pszScenario(scenario) {}

    void SetUp() override { ASSERT_TRUE(m_Server.Start(m_pszScenario)) << "StandinServer.exe did not come up"; }

    // A link whose user has logged on (the user service serves logged-on users only).
    void LogOn(CLogonLink& link, const std::wstring& account, const std::wstring& password);
    // The one answer to a user-service request.
    tagFrame Ask(CLogonLink& link, WORD sub, const std::vector<BYTE>& data);
    // The safe as the bank query answers it.
    tagInsureInfoReply SafeInfo(CLogonLink& link, DWORD userID);

    CServerProcess m_Server;

private:
    const char* m_pszScenario;
};

// The logon service played in process over the derived fixture's users, the given
// accounts logged on over one link and the log cleared.
class CLogonPlayTest : public testing::Test
{
protected:
    CLogonPlayTest(const wchar_t* users, std::initializer_list<const wchar_t*> accounts)
        : m_pszUsers(users), m_Accounts(accounts)
    {
    }

    void SetUp() override;
    std::vector<tagPlayFrame> Send(WORD wMain, WORD wSub, const std::vector<BYTE>& data);

    CLogonPlay m_Play;
    tagPlayLinkState m_State;
    std::vector<std::wstring> m_Lines;

private:
    const wchar_t* m_pszUsers;
    std::vector<const wchar_t*> m_Accounts;
};

struct tagRefusedScenario
{
    const wchar_t* text;
    const wchar_t* error;
};
// Each text parses and the logon play refuses to build it with exactly its error.
void ExpectPlayRefuses(std::initializer_list<tagRefusedScenario> cases);
