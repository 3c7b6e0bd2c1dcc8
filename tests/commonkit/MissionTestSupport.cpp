#include <winsock2.h>
#include <windows.h>

#include "tests/commonkit/MissionTestSupport.h"

#include "platform/keel/KivRegKey.h"

void CRecordingItem::Record(const tagMissionEvent& event)
{
    Events.push_back(event);
    if (Hook)
    {
        // Both copies outlive an item that the hook deletes.
        const auto hook = Hook;
        const tagMissionEvent copy = event;
        hook(copy);
    }
}

bool CRecordingItem::OnEventMissionLink(INT nErrorCode)
{
    tagMissionEvent event{tagMissionEvent::Kind::Link};
    event.nError = nErrorCode;
    Record(event);
    return true;
}

bool CRecordingItem::OnEventMissionShut(BYTE cbShutReason)
{
    tagMissionEvent event{tagMissionEvent::Kind::Shut};
    event.cbReason = cbShutReason;
    Record(event);
    return true;
}

bool CRecordingItem::OnEventMissionRead(TCP_Command Command, VOID* pData, WORD wDataSize)
{
    tagMissionEvent event{tagMissionEvent::Kind::Read};
    event.Command = Command;
    const BYTE* data = static_cast<const BYTE*>(pData);
    if (wDataSize > 0)
        event.Data.assign(data, data + wDataSize);
    Record(event);
    return true;
}

size_t CRecordingItem::Count(tagMissionEvent::Kind kind) const
{
    size_t n = 0;
    for (const tagMissionEvent& event : Events)
        n += event.kind == kind ? 1 : 0;
    return n;
}

size_t CRecordingItem::Reads(WORD mainCmd, WORD subCmd) const
{
    size_t n = 0;
    for (const tagMissionEvent& event : Events)
    {
        n += event.kind == tagMissionEvent::Kind::Read && event.Command.wMainCmdID == mainCmd &&
                event.Command.wSubCmdID == subCmd
            ? 1
            : 0;
    }
    return n;
}

const tagMissionEvent* CRecordingItem::Last(tagMissionEvent::Kind kind) const
{
    for (auto it = Events.rbegin(); it != Events.rend(); ++it)
    {
        if (it->kind == kind)
            return &*it;
    }
    return nullptr;
}

void ProductKeyTest::SetUp()
{
    m_App = L"CommonkitTests-" + std::to_wstring(GetCurrentProcessId());
    ASSERT_TRUE(CKivRegKey::SetApplicationKey(m_App.c_str()));
    RegDeleteTreeW(HKEY_CURRENT_USER, (L"Software\\" + m_App).c_str());
    m_Parameter = std::make_unique<CParameterGlobal>();
    ASSERT_EQ(m_Parameter.get(), CParameterGlobal::GetInstance());
}

void ProductKeyTest::TearDown()
{
    m_Parameter.reset();
    RegDeleteTreeW(HKEY_CURRENT_USER, (L"Software\\" + m_App).c_str());
    CKivRegKey::SetApplicationKey(L"VxGamePlatform");
}

void ProductKeyTest::SetGateText(LPCWSTR name, const std::wstring& text)
{
    CKivRegKey key;
    ASSERT_TRUE(key.OpenRegKey(CGateTable::GetSettingsKey(), true));
    ASSERT_TRUE(key.WriteString(name, text.c_str()));
}

void ProductKeyTest::SetGateDword(LPCWSTR name, DWORD value)
{
    CKivRegKey key;
    ASSERT_TRUE(key.OpenRegKey(CGateTable::GetSettingsKey(), true));
    ASSERT_TRUE(key.WriteValue(name, value));
}

void ProductKeyTest::SetLogonGate(int index, const std::wstring& text)
{
    SetGateText((L"LogonGate" + std::to_wstring(index)).c_str(), text);
}

std::wstring ProductKeyTest::Loopback(WORD port)
{
    return L"127.0.0.1:" + std::to_wstring(port);
}

size_t CountLog(const CStandinProcess& server, const std::string& prefix)
{
    const std::string log = server.Log();
    size_t n = 0;
    for (size_t at = 0; at < log.size();)
    {
        if (log.compare(at, prefix.size(), prefix) == 0)
            ++n;
        const size_t end = log.find('\n', at);
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    return n;
}

std::wstring PrivateLoopback(int salt)
{
    // Spread over 127.0.0.0/8 by process and moment; 127.0.0.1 and the .0 and
    // .255 ends are left out.
    const DWORD seed = (GetCurrentProcessId() * 2654435761u) ^ (GetTickCount() * 40503u) ^ DWORD(salt) * 97u;
    const int b = 1 + int(seed % 254);
    const int c = 1 + int((seed >> 8) % 254);
    const int d = 2 + int((seed >> 16) % 252);
    return L"127." + std::to_wstring(b) + L"." + std::to_wstring(c) + L"." + std::to_wstring(d);
}
