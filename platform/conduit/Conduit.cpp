// Conduit.dll: IConduit on the channel transport, for the lobby and the game frame.
#include <windows.h>

#include "platform/conduit/Conduit.h"
#include "shared/channel/ProcessMessage.h"

static_assert(CONDUIT_MAX_DATA == IPC_DATA_MAX_SIZE);

namespace {

// The lobby's rule: a command (0x101) at once, every other packet from the message loop.
ChannelOptions ConduitOptions()
{
    ChannelOptions options;
    options.pszClassName = L"ConduitWnd";
    options.queueing = ChannelQueueing::AllButSync;
    return options;
}

class CConduit final : public IConduit, private ProcessMessage::Delegate
{
public:
    CConduit() : m_Channel(this, ConduitOptions()) {}
    ~CConduit() override = default; // public for the factory; owners call Release

    void Release() override { delete this; }
    void* QueryInterface(REFGUID guid, DWORD version) override
    {
        if (InterfaceMatches(guid, version, IID_IConduit) || InterfaceMatches(guid, version, IID_IUnknownEx))
            return static_cast<IConduit*>(this);
        return nullptr;
    }

    HWND GetConduitWnd() override { return m_Channel.GetWindow(); }
    bool SetConduitSink(IUnknownEx* pIUnknownEx) override
    {
        if (pIUnknownEx == nullptr)
        {
            m_pSink = nullptr;
            return true;
        }
        auto* pSink = static_cast<IConduitSink*>(pIUnknownEx->QueryInterface(IID_IConduitSink, KIV_INTERFACE_VERSION));
        if (pSink == nullptr)
            return false;
        m_pSink = pSink;
        return true;
    }
    bool StartConduit() override { return m_Channel.Open(); }
    bool StopConduit() override { return m_Channel.Close(); }
    bool SendData(HWND hWndTarget, WORD wMainCmdID, WORD wSubCmdID, VOID* pData, WORD wDataSize) override
    {
        return m_Channel.SendPacket(hWndTarget, IPC_COPYDATA_SEND, wMainCmdID, wSubCmdID, pData, wDataSize);
    }
    bool SendData(HWND hWndTarget, WORD wMainCmdID, WORD wSubCmdID) override
    {
        return m_Channel.SendPacket(hWndTarget, IPC_COPYDATA_SEND, wMainCmdID, wSubCmdID, nullptr, 0);
    }
    bool SendCommand(HWND hWndTarget, WORD wMainCmdID, WORD wSubCmdID, VOID* pData, WORD wDataSize) override
    {
        return m_Channel.SendPacket(hWndTarget, IPC_COPYDATA_SYNC, wMainCmdID, wSubCmdID, pData, wDataSize);
    }

private:
    bool OnProcessMessage(WORD wMainCmdID, WORD wSubCmdID, void* pData, WORD wDataSize, HWND hWndSend) override
    {
        if (m_pSink == nullptr)
            return false;
        return m_pSink->OnConduitData(wMainCmdID, wSubCmdID, pData, wDataSize, hWndSend);
    }

    IConduitSink* m_pSink = nullptr; // borrowed: the owner clears it before it goes
    ProcessMessage m_Channel;
};

} // namespace

KIV_COMPONENT_FACTORY void* CreateConduit(REFGUID guid, DWORD version)
{
    return KivCreateComponent<CConduit>(guid, version);
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH)
        DisableThreadLibraryCalls(instance);
    return TRUE;
}
