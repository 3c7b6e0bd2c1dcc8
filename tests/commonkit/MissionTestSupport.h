// Shared pieces of the mission tests: a product key of the test process's own
// (so the gate settings of parallel runs never meet), a recording mission
// item, and the stand-in server on an address of its own.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include "lobby-controls/Commonkit.h"
#include "platform-data/groundwork/ParameterGlobal.h"
#include "tests/wirebox/WireboxTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A mission event has the fields of a socket event.
using tagMissionEvent = tagSocketEvent;

// Records its events; the hook may act from inside an event (re-entry), even
// delete the item.
class CRecordingItem : public CMissionItem
{
public:
    std::vector<tagMissionEvent> Events;
    std::function<void(const tagMissionEvent&)> Hook;

    bool OnEventMissionLink(INT nErrorCode) override;
    bool OnEventMissionShut(BYTE cbShutReason) override;
    bool OnEventMissionRead(TCP_Command Command, VOID* pData, WORD wDataSize) override;

    size_t Count(tagMissionEvent::Kind kind) const;
    size_t Links() const { return Count(tagMissionEvent::Kind::Link); }
    size_t Shuts() const { return Count(tagMissionEvent::Kind::Shut); }
    // Reads of one command.
    size_t Reads(WORD mainCmd, WORD subCmd) const;
    const tagMissionEvent* Last(tagMissionEvent::Kind kind) const;

private:
    void Record(const tagMissionEvent& event);
};

// A product key of this process below HKCU\Software, removed afterwards, and
// the lobby options object the close delay is read from.
class ProductKeyTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // "Option\Gate" values.
    void SetGateText(LPCWSTR name, const std::wstring& text);
    void SetGateDword(LPCWSTR name, DWORD value);
    void SetLogonGate(int index, const std::wstring& text);
    static std::wstring Loopback(WORD port);

    std::wstring m_App;
    std::unique_ptr<CParameterGlobal> m_Parameter;
};

// Times a count of lines that begin with prefix in the server's log.
size_t CountLog(const CStandinProcess& server, const std::string& prefix);

// A loopback address of this process's own (127.x.y.z), so a server on a fixed
// port does not meet one of a parallel run.
std::wstring PrivateLoopback(int salt);

// The command after the challenge that the tests' jobs send, and the reply.
constexpr WORD kRequestMain = 1;
constexpr WORD kRequestSub = 1;
constexpr WORD kReplyMain = 1;
constexpr WORD kReplySub = 100;
