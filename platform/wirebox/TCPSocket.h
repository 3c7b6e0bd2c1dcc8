#pragma once
// One framed link over a non-blocking socket whose notifications come to a
// hidden message window of its own (WSAAsyncSelect), so every event runs on
// the thread that created the object, from its message loop.
#include <winsock2.h>
#include <windows.h>

#include "platform/wirebox/ProxyHandshake.h"
#include "platform/wirebox/Wirebox.h"
#include "shared/wire/WireFrame.h"

#include <string>
#include <vector>

class CTCPSocket final : public ITCPSocket
{
public:
    // Null when the window or the socket library cannot be had.
    static CTCPSocket* Create();

    // IUnknownEx
    void Release() override;
    void* QueryInterface(REFGUID guid, DWORD version) override;

    // ITCPSocket
    bool SetSocketSink(IUnknownEx* pIUnknownEx) override;
    BYTE GetSocketStatus() override { return m_cbStatus; }
    bool SetProxyInfo(BYTE cbProxyType, const tagProxyServerInfo* pProxyServerInfo) override;
    VOID CloseLink() override;
    BYTE Connect(DWORD dwServerIP, WORD wPort) override;
    bool SendData(WORD wMainCmdID, WORD wSubCmdID, const VOID* pData, WORD wDataSize) override;
    bool SendData(WORD wMainCmdID, WORD wSubCmdID) override;

    static bool RegisterWindowClass(HINSTANCE instance);
    static void UnregisterWindowClass(HINSTANCE instance);

private:
    CTCPSocket() = default;
    ~CTCPSocket();

    static LRESULT CALLBACK WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    void OnSocketNotify(SOCKET socket, WORD event, WORD error);
    void OnConnected();
    void OnReadable();
    void OnClosed(WORD error);
    void OnConnectTimeout();

    // Sends what is queued (the proxy's bytes first). False on a hard error.
    bool Flush();
    // Receives once into the assembler; false when the link ended meanwhile.
    bool ReceiveFrames(int& lastError);
    // Hands out the whole frames buffered; false when the link ended or the
    // object was released meanwhile.
    bool DeliverFrames();
    void LinkUp();
    // Closes the socket and forgets the link. Gives whether it was up.
    bool DropLink(bool graceful);
    void FailConnect(int error);
    void Shut(BYTE reason);
    bool Alive(DWORD generation) const { return !m_bReleased && generation == m_dwGeneration; }

    // Calls into the sink count as dispatch, so a Release from inside one
    // defers the delete until the outermost call has returned.
    class CDispatch;

    HWND m_hWnd = nullptr; // owned
    SOCKET m_hSocket = INVALID_SOCKET;
    BYTE m_cbStatus = SOCKET_STATUS_IDLE;
    WORD m_wSocketID = 0;
    ITCPSocketSink* m_pSink = nullptr;
    UINT m_uNotifyMessage = 0;
    DWORD m_dwGeneration = 0; // changes whenever a link ends
    int m_nDispatchDepth = 0;
    bool m_bReleased = false;
    bool m_bWsaStarted = false;
    bool m_bBatching = false; // frames of one receive are being handed out

    BYTE m_cbProxyType = PROXY_NONE;
    tagProxyServerInfo m_ProxyInfo{};
    CProxyHandshake m_Handshake;
    std::string m_ProxyOutput; // handshake bytes to send; may hold credentials
    size_t m_nProxySent = 0;

    CWireAssembler m_Assembler;
    std::vector<BYTE> m_SendBuffer;
    size_t m_nSendStart = 0;
};
