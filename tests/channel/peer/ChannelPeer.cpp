// ChannelPeer.exe: the other process of the channel tests (PeerProtocol.h). It ends when
// told to, or when the process of its "/Parent:" id ends (a test may close the window the
// peer first spoke to and open another).
#include <windows.h>

#include <cstring>
#include <cwchar>
#include <vector>

#include "shared/channel/ProcessMessage.h"
#include "tests/channel/peer/PeerProtocol.h"

namespace {

long long ParseValue(LPCWSTR commandLine, LPCWSTR key)
{
    const WCHAR* found = std::wcsstr(commandLine, key);
    return found != nullptr ? std::wcstoll(found + std::wcslen(key), nullptr, 10) : 0;
}

class CPeer final : public ProcessMessage::Delegate
{
public:
    explicit CPeer(HWND hWndHome) : m_hWndHome(hWndHome), m_Channel(this) {}
    ~CPeer() override
    {
        if (m_hWndOther != nullptr)
            ::DestroyWindow(m_hWndOther);
    }

    bool Start()
    {
        m_hWndOther = ::CreateWindowExW(0, L"STATIC", L"ChannelPeerOther", WS_CHILD, 0, 0, 0, 0,
                                        ::GetDesktopWindow(), nullptr, nullptr, nullptr);
        return m_Channel.Open() && m_Channel.SendData(m_hWndHome, PEER_MAIN, PEER_SUB_HELLO);
    }
    bool Quit() const { return m_bQuit; }

    bool OnProcessMessage(WORD wMainCmdID, WORD wSubCmdID, void* pData, WORD wDataSize, HWND hWndSend) override
    {
        if (wMainCmdID != PEER_MAIN)
            return m_Channel.SendPacket(hWndSend, IPC_COPYDATA_SYNC, wMainCmdID, wSubCmdID, pData, wDataSize);
        const BYTE* pBytes = static_cast<const BYTE*>(pData);
        if (wSubCmdID == PEER_SUB_RAW && wDataSize == sizeof(tagPeerRaw))
            return Done(hWndSend, Raw(*reinterpret_cast<const tagPeerRaw*>(pBytes), hWndSend));
        if (wSubCmdID == PEER_SUB_SEND && wDataSize >= sizeof(tagPeerSend))
            return Done(hWndSend, Send(*reinterpret_cast<const tagPeerSend*>(pBytes), pBytes + sizeof(tagPeerSend),
                                       WORD(wDataSize - sizeof(tagPeerSend)), hWndSend));
        if (wSubCmdID == PEER_SUB_STALL && wDataSize == sizeof(DWORD))
        {
            DWORD dwMs;
            std::memcpy(&dwMs, pBytes, sizeof(dwMs));
            ::Sleep(dwMs);
            return Done(hWndSend, 0);
        }
        if (wSubCmdID == PEER_SUB_QUIT)
        {
            m_Channel.Close();
            m_bQuit = true;
            ::PostQuitMessage(0);
        }
        return true;
    }

private:
    static HWND Target(DWORD dwTarget, HWND hWndCommander)
    {
        return dwTarget != 0 ? reinterpret_cast<HWND>(static_cast<LONG_PTR>(static_cast<LONG>(dwTarget)))
                             : hWndCommander;
    }

    DWORD Raw(const tagPeerRaw& raw, HWND hWndCommander)
    {
        std::vector<BYTE> packet(raw.cbData > 0 ? raw.cbData : 1, raw.cbFill);
        const tagIPCHead head{raw.wVersion, raw.wPacketSize, raw.wMainCmdID, raw.wSubCmdID};
        std::memcpy(packet.data(), &head, raw.cbData < sizeof(head) ? raw.cbData : sizeof(head));
        COPYDATASTRUCT copyData{raw.dwData, raw.cbData, raw.bNullData ? nullptr : packet.data()};
        HWND hWndSender = raw.bySender == PEER_SENDER_OWN     ? m_Channel.GetWindow()
                          : raw.bySender == PEER_SENDER_OTHER ? m_hWndOther
                                                              : nullptr;
        DWORD dwResults = 0;
        for (DWORD i = 0; i < raw.dwCount && i < 32; ++i)
        {
            DWORD_PTR dwAnswer = 0;
            if (::SendMessageTimeoutW(Target(raw.dwTarget, hWndCommander), WM_COPYDATA,
                                      reinterpret_cast<WPARAM>(hWndSender), reinterpret_cast<LPARAM>(&copyData),
                                      SMTO_NORMAL, 10000, &dwAnswer) != 0)
                dwResults |= 1u << i;
        }
        return dwResults;
    }

    DWORD Send(const tagPeerSend& send, const BYTE* pData, WORD wGiven, HWND hWndCommander)
    {
        std::vector<BYTE> data(pData, pData + wGiven);
        for (DWORD i = wGiven; i < send.dwDataSize && i < 0x10000; ++i)
            data.push_back(BYTE(i % 251));
        DWORD dwResults = 0;
        for (DWORD i = 0; i < send.dwCount && i < 32; ++i)
        {
            if (m_Channel.SendPacket(Target(send.dwTarget, hWndCommander), send.dwMode, send.wMainCmdID,
                                     WORD(send.wSubCmdID + i), data.empty() ? nullptr : data.data(),
                                     WORD(data.size())))
                dwResults |= 1u << i;
        }
        return dwResults;
    }

    bool Done(HWND hWndCommander, DWORD dwResults)
    {
        tagPeerDone done{dwResults, static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(m_hWndOther))};
        return m_Channel.SendPacket(hWndCommander, IPC_COPYDATA_SYNC, PEER_MAIN, PEER_SUB_DONE, &done, sizeof(done));
    }

    HWND m_hWndHome;
    HWND m_hWndOther = nullptr; // owned
    bool m_bQuit = false;
    ProcessMessage m_Channel;
};

} // namespace

int wmain(int, wchar_t**)
{
    LPCWSTR commandLine = ::GetCommandLineW();
    HWND hWndHome = reinterpret_cast<HWND>(
        static_cast<LONG_PTR>(static_cast<LONG>(ParseValue(commandLine, L"/Transmittal:"))));
    HANDLE hParent = ::OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(ParseValue(commandLine, L"/Parent:")));
    if (hWndHome == nullptr || !::IsWindow(hWndHome) || hParent == nullptr)
        return 2;
    CPeer peer(hWndHome);
    if (!peer.Start())
        return 3;
    for (;;)
    {
        const DWORD dwWake = ::MsgWaitForMultipleObjects(1, &hParent, FALSE, INFINITE, QS_ALLINPUT);
        if (dwWake != WAIT_OBJECT_0 + 1)
            break;
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        {
            if (msg.message == WM_QUIT)
                return peer.Quit() ? 0 : 1;
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    ::CloseHandle(hParent);
    return 1;
}
