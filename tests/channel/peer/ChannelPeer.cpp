// ChannelPeer.exe: the other process of the channel tests (PeerProtocol.h). It ends when
// told to, or when the window of its command line is gone.
#include <windows.h>

#include <cstring>
#include <cwchar>
#include <vector>

#include "shared/channel/ProcessMessage.h"
#include "tests/channel/peer/PeerProtocol.h"

namespace {

constexpr UINT kWatchMs = 100;

HWND ParseTransmittal(LPCWSTR commandLine)
{
    const WCHAR* key = std::wcsstr(commandLine, L"/Transmittal:");
    if (key == nullptr)
        return nullptr;
    const long long value = std::wcstoll(key + 13, nullptr, 10);
    return reinterpret_cast<HWND>(static_cast<LONG_PTR>(static_cast<LONG>(value)));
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
    HWND Home() const { return m_hWndHome; }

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
    HWND hWndHome = ParseTransmittal(::GetCommandLineW());
    if (hWndHome == nullptr || !::IsWindow(hWndHome))
        return 2;
    CPeer peer(hWndHome);
    if (!peer.Start())
        return 3;
    ::SetTimer(nullptr, 0, kWatchMs, nullptr);
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0)
    {
        if (msg.hwnd == nullptr && msg.message == WM_TIMER && !::IsWindow(peer.Home()))
            break;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return peer.Quit() ? 0 : 1;
}
