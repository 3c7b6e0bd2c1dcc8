#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>

#include "platform/wirebox/TCPSocket.h"

#include <climits>
#include <new>

namespace
{
const WCHAR kWindowClass[] = L"WireboxSocketWindow";

// Each link selects its own message number from this range, so a notification
// still queued for a closed socket (whose handle value the next socket may
// reuse) never reaches the next link.
constexpr UINT kNotifyFirst = WM_APP + 16;
constexpr UINT kNotifyCount = 256;
// A send that failed hard inside SendData: the shut is told from the message
// loop rather than from inside the owner's call. wParam: the link generation.
constexpr UINT kSendFailedMessage = WM_APP + 1;
constexpr UINT_PTR kConnectTimer = 1;

// Largest piece handed to one send call.
constexpr int kSendChunk = 256 * 1024;
// How long CloseLink may wait for a backlog the system did not take yet.
constexpr DWORD kCloseFlushTimeout = 2000;

WORD g_wLastSocketID = 0;
bool g_bClassRegistered = false;
} // namespace

class CTCPSocket::CDispatch
{
    CTCPSocket* m_pSocket;

public:
    explicit CDispatch(CTCPSocket* socket) : m_pSocket(socket) { ++socket->m_nDispatchDepth; }
    ~CDispatch()
    {
        if (--m_pSocket->m_nDispatchDepth == 0 && m_pSocket->m_bReleased)
            delete m_pSocket;
    }
    CDispatch(const CDispatch&) = delete;
    CDispatch& operator=(const CDispatch&) = delete;
};

bool CTCPSocket::RegisterWindowClass(HINSTANCE instance)
{
    if (g_bClassRegistered)
        return true;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = instance;
    wc.lpszClassName = kWindowClass;
    g_bClassRegistered = RegisterClassExW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    return g_bClassRegistered;
}

void CTCPSocket::UnregisterWindowClass(HINSTANCE instance)
{
    if (g_bClassRegistered)
        UnregisterClassW(kWindowClass, instance);
    g_bClassRegistered = false;
}

CTCPSocket* CTCPSocket::Create()
{
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&CTCPSocket::WindowProc), &module);
    if (module == nullptr || !RegisterWindowClass(module))
        return nullptr;

    CTCPSocket* socket = new (std::nothrow) CTCPSocket;
    if (socket == nullptr)
        return nullptr;
    WSADATA data;
    socket->m_bWsaStarted = WSAStartup(MAKEWORD(2, 2), &data) == 0;
    if (socket->m_bWsaStarted)
    {
        socket->m_hWnd = CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                         module, socket);
    }
    if (socket->m_hWnd == nullptr || socket->m_Assembler.IsBad())
    {
        delete socket;
        return nullptr;
    }
    socket->m_wSocketID = ++g_wLastSocketID;
    return socket;
}

CTCPSocket::~CTCPSocket()
{
    m_pSink = nullptr;
    DropLink(false);
    if (m_hWnd != nullptr)
    {
        SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, 0);
        DestroyWindow(m_hWnd);
        m_hWnd = nullptr;
    }
    SecureZeroMemory(&m_ProxyInfo, sizeof(m_ProxyInfo));
    if (m_bWsaStarted)
        WSACleanup();
}

void CTCPSocket::Release()
{
    if (m_bReleased)
        return;
    m_bReleased = true;
    m_pSink = nullptr;
    DropLink(false);
    if (m_nDispatchDepth > 0)
    {
        // Released from inside one of our calls into the owner: the delete
        // waits for that call to unwind, and this module must stay loaded for
        // it even when the owner frees the library right after this Release.
        HMODULE module = nullptr;
        GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                           reinterpret_cast<LPCWSTR>(&CTCPSocket::WindowProc), &module);
        return;
    }
    delete this;
}

void* CTCPSocket::QueryInterface(REFGUID guid, DWORD version)
{
    if (InterfaceMatches(guid, version, IID_ITCPSocket))
        return static_cast<ITCPSocket*>(this);
    if (InterfaceMatches(guid, version, IID_IUnknownEx))
        return static_cast<IUnknownEx*>(this);
    return nullptr;
}

bool CTCPSocket::SetSocketSink(IUnknownEx* pIUnknownEx)
{
    m_pSink = nullptr;
    if (pIUnknownEx == nullptr)
        return true;
    m_pSink = static_cast<ITCPSocketSink*>(
        pIUnknownEx->QueryInterface(IID_ITCPSocketSink, KIV_INTERFACE_VERSION));
    return m_pSink != nullptr;
}

bool CTCPSocket::SetProxyInfo(BYTE cbProxyType, const tagProxyServerInfo* pProxyServerInfo)
{
    SecureZeroMemory(&m_ProxyInfo, sizeof(m_ProxyInfo));
    m_cbProxyType = PROXY_NONE;
    if (cbProxyType == PROXY_NONE)
        return true;
    if (cbProxyType > PROXY_SOCKS5 || pProxyServerInfo == nullptr)
        return false;
    m_ProxyInfo = *pProxyServerInfo;
    m_cbProxyType = cbProxyType;
    return true;
}

BYTE CTCPSocket::Connect(DWORD dwServerIP, WORD wPort)
{
    if (m_bReleased)
        return CONNECT_FAILURE;
    if (m_cbStatus != SOCKET_STATUS_IDLE)
        return CONNECT_BUSY;
    if (m_pSink == nullptr)
        return CONNECT_NO_SINK;
    // INADDR_ANY would reach this machine under Wine (Linux takes it as a
    // local address) where Windows refuses it: refuse it the same everywhere.
    if (dwServerIP == 0 || dwServerIP == INADDR_NONE || wPort == 0)
        return CONNECT_BAD_ADDRESS;

    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_addr.s_addr = dwServerIP;
    peer.sin_port = htons(wPort);
    if (m_cbProxyType != PROXY_NONE)
    {
        DWORD proxyIP = INADDR_NONE;
        if (m_ProxyInfo.wProxyPort == 0 || !ResolveProxyHost(m_ProxyInfo, proxyIP) ||
            !m_Handshake.Start(m_cbProxyType, m_ProxyInfo, dwServerIP, wPort, false))
        {
            m_Handshake.Clear();
            return CONNECT_PROXY_INVALID;
        }
        peer.sin_addr.s_addr = proxyIP;
        peer.sin_port = htons(m_ProxyInfo.wProxyPort);
    }

    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (s == INVALID_SOCKET)
    {
        m_Handshake.Clear();
        return CONNECT_FAILURE;
    }
    BOOL noDelay = TRUE;
    setsockopt(s, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&noDelay), sizeof(noDelay));

    static UINT s_uNextNotify = 0;
    const UINT message = kNotifyFirst + (s_uNextNotify++ % kNotifyCount);
    if (WSAAsyncSelect(s, m_hWnd, message, FD_CONNECT | FD_READ | FD_WRITE | FD_CLOSE) != 0 ||
        (connect(s, reinterpret_cast<const sockaddr*>(&peer), sizeof(peer)) != 0 &&
         WSAGetLastError() != WSAEWOULDBLOCK))
    {
        closesocket(s);
        m_Handshake.Clear();
        return CONNECT_FAILURE;
    }

    m_hSocket = s;
    m_uNotifyMessage = message;
    m_cbStatus = SOCKET_STATUS_WAIT;
    m_Assembler.Reset();
    m_SendBuffer.clear();
    m_nSendStart = 0;
    SetTimer(m_hWnd, kConnectTimer, WIREBOX_CONNECT_TIMEOUT, nullptr);
    return CONNECT_SUCCESS;
}

bool CTCPSocket::SendData(WORD wMainCmdID, WORD wSubCmdID, const VOID* pData, WORD wDataSize)
{
    if (m_bReleased || m_cbStatus == SOCKET_STATUS_IDLE)
        return false;
    if (pData == nullptr && wDataSize > 0)
        return false;
    const size_t frameSize = WireFrameSize(wDataSize);
    const size_t pending = m_SendBuffer.size() - m_nSendStart;
    if (pending + frameSize > WIREBOX_MAX_BACKLOG)
        return false;

    if (m_nSendStart > 0 && m_nSendStart >= pending)
    {
        m_SendBuffer.erase(m_SendBuffer.begin(), m_SendBuffer.begin() + ptrdiff_t(m_nSendStart));
        m_nSendStart = 0;
    }
    const size_t offset = m_SendBuffer.size();
    try
    {
        m_SendBuffer.resize(offset + frameSize);
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    WireEncodeFrame(m_SendBuffer.data() + offset, frameSize, wMainCmdID, wSubCmdID, pData, wDataSize);

    // Inside a batch of reads the commands the owner answers with go out
    // together once the batch is handed out: one send instead of one each.
    if (m_cbStatus == SOCKET_STATUS_CONNECT && !m_bBatching && !Flush())
    {
        // The owner is inside its own call: the shut comes from the loop.
        PostMessageW(m_hWnd, kSendFailedMessage, m_dwGeneration, 0);
        return false;
    }
    return true;
}

bool CTCPSocket::SendData(WORD wMainCmdID, WORD wSubCmdID)
{
    return SendData(wMainCmdID, wSubCmdID, nullptr, 0);
}

VOID CTCPSocket::CloseLink()
{
    CDispatch dispatch(this);
    if (m_bReleased)
        return;
    const bool bConnecting = m_cbStatus != SOCKET_STATUS_IDLE && m_cbStatus != SOCKET_STATUS_CONNECT;
    if (DropLink(true))
        Shut(SHUT_REASON_NORMAL);
    else if (bConnecting && m_pSink != nullptr)
        m_pSink->OnEventTCPSocketLink(m_wSocketID, WSAECANCELLED);
}

bool CTCPSocket::Flush()
{
    while (m_nProxySent < m_ProxyOutput.size())
    {
        const int n = send(m_hSocket, m_ProxyOutput.data() + m_nProxySent,
                           int(m_ProxyOutput.size() - m_nProxySent), 0);
        if (n == SOCKET_ERROR)
            return WSAGetLastError() == WSAEWOULDBLOCK;
        m_nProxySent += size_t(n);
    }
    if (!m_ProxyOutput.empty())
    {
        SecureZeroMemory(m_ProxyOutput.data(), m_ProxyOutput.size());
        m_ProxyOutput.clear();
        m_nProxySent = 0;
    }
    if (m_cbStatus != SOCKET_STATUS_CONNECT)
        return true; // commands wait for the link

    while (m_nSendStart < m_SendBuffer.size())
    {
        const size_t rest = m_SendBuffer.size() - m_nSendStart;
        const int n = send(m_hSocket, reinterpret_cast<const char*>(m_SendBuffer.data() + m_nSendStart),
                           rest < size_t(kSendChunk) ? int(rest) : kSendChunk, 0);
        if (n == SOCKET_ERROR)
            return WSAGetLastError() == WSAEWOULDBLOCK;
        m_nSendStart += size_t(n);
    }
    m_SendBuffer.clear();
    m_nSendStart = 0;
    return true;
}

bool CTCPSocket::DropLink(bool graceful)
{
    const bool wasUp = m_cbStatus == SOCKET_STATUS_CONNECT;
    if (m_hSocket != INVALID_SOCKET)
    {
        KillTimer(m_hWnd, kConnectTimer);
        WSAAsyncSelect(m_hSocket, m_hWnd, 0, 0);
        if (graceful && wasUp)
        {
            Flush();
            if (m_nSendStart < m_SendBuffer.size())
            {
                // The system did not take the whole backlog yet; give it a
                // short, bounded wait rather than cut the commands off.
                u_long blocking = 0;
                ioctlsocket(m_hSocket, FIONBIO, &blocking);
                DWORD timeout = kCloseFlushTimeout;
                setsockopt(m_hSocket, SOL_SOCKET, SO_SNDTIMEO, reinterpret_cast<const char*>(&timeout),
                           sizeof(timeout));
                Flush();
            }
            shutdown(m_hSocket, SD_SEND);
            // Unread input makes the system answer the close with a reset;
            // take what is there so the peer sees an orderly close.
            u_long nonBlocking = 1;
            ioctlsocket(m_hSocket, FIONBIO, &nonBlocking);
            char sink[4096];
            for (int i = 0; i < 64 && recv(m_hSocket, sink, sizeof(sink), 0) > 0; ++i)
            {
            }
        }
        closesocket(m_hSocket);
        m_hSocket = INVALID_SOCKET;
    }
    m_cbStatus = SOCKET_STATUS_IDLE;
    m_bBatching = false;
    ++m_dwGeneration;
    m_Assembler.Reset();
    m_SendBuffer.clear();
    m_SendBuffer.shrink_to_fit();
    m_nSendStart = 0;
    if (!m_ProxyOutput.empty())
        SecureZeroMemory(m_ProxyOutput.data(), m_ProxyOutput.size());
    m_ProxyOutput.clear();
    m_nProxySent = 0;
    m_Handshake.Clear();
    return wasUp;
}

void CTCPSocket::FailConnect(int error)
{
    DropLink(false);
    if (m_pSink != nullptr)
        m_pSink->OnEventTCPSocketLink(m_wSocketID, error);
}

void CTCPSocket::Shut(BYTE reason)
{
    if (m_pSink != nullptr)
        m_pSink->OnEventTCPSocketShut(m_wSocketID, reason);
}

void CTCPSocket::LinkUp()
{
    KillTimer(m_hWnd, kConnectTimer);
    m_cbStatus = SOCKET_STATUS_CONNECT;
    if (!Flush())
    {
        FailConnect(WSAGetLastError());
        return;
    }
    if (m_pSink != nullptr)
        m_pSink->OnEventTCPSocketLink(m_wSocketID, 0);
}

LRESULT CALLBACK CTCPSocket::WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
    {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        return DefWindowProcW(hWnd, message, wParam, lParam);
    }
    auto* self = reinterpret_cast<CTCPSocket*>(GetWindowLongPtrW(hWnd, GWLP_USERDATA));
    if (self == nullptr || self->m_bReleased)
        return DefWindowProcW(hWnd, message, wParam, lParam);

    if (message >= kNotifyFirst && message < kNotifyFirst + kNotifyCount)
    {
        if (message == self->m_uNotifyMessage)
        {
            CDispatch dispatch(self);
            self->OnSocketNotify(SOCKET(wParam), WSAGETSELECTEVENT(lParam), WSAGETSELECTERROR(lParam));
        }
        return 0;
    }
    if (message == WM_TIMER && wParam == kConnectTimer)
    {
        CDispatch dispatch(self);
        self->OnConnectTimeout();
        return 0;
    }
    if (message == kSendFailedMessage)
    {
        CDispatch dispatch(self);
        if (DWORD(wParam) == self->m_dwGeneration && self->m_cbStatus == SOCKET_STATUS_CONNECT)
        {
            self->DropLink(false);
            self->Shut(SHUT_REASON_RESET);
        }
        return 0;
    }
    return DefWindowProcW(hWnd, message, wParam, lParam);
}

void CTCPSocket::OnSocketNotify(SOCKET socket, WORD event, WORD error)
{
    if (socket != m_hSocket || m_hSocket == INVALID_SOCKET)
        return;
    switch (event)
    {
    case FD_CONNECT:
        if (m_cbStatus != SOCKET_STATUS_WAIT)
            return;
        if (error != 0)
            FailConnect(error);
        else
            OnConnected();
        break;
    case FD_READ:
        OnReadable();
        break;
    case FD_WRITE:
        if (m_cbStatus != SOCKET_STATUS_WAIT && !Flush())
        {
            const int failure = WSAGetLastError();
            if (m_cbStatus == SOCKET_STATUS_CONNECT)
            {
                DropLink(false);
                Shut(SHUT_REASON_RESET);
            }
            else
            {
                FailConnect(failure);
            }
        }
        break;
    case FD_CLOSE:
        OnClosed(error);
        break;
    default:
        break;
    }
}

void CTCPSocket::OnConnected()
{
    if (m_cbProxyType == PROXY_NONE)
    {
        LinkUp();
        return;
    }
    m_cbStatus = SOCKET_STATUS_PROXY;
    m_ProxyOutput = m_Handshake.GetOutput();
    m_nProxySent = 0;
    m_Handshake.TakeOutput();
    if (!Flush())
        FailConnect(WSAGetLastError());
}

void CTCPSocket::OnConnectTimeout()
{
    KillTimer(m_hWnd, kConnectTimer);
    if (m_cbStatus == SOCKET_STATUS_WAIT || m_cbStatus == SOCKET_STATUS_PROXY)
        FailConnect(WSAETIMEDOUT);
}

void CTCPSocket::OnReadable()
{
    if (m_cbStatus == SOCKET_STATUS_CONNECT)
    {
        int error = 0;
        ReceiveFrames(error);
        return;
    }
    if (m_cbStatus != SOCKET_STATUS_PROXY)
        return;

    BYTE reply[512];
    const int n = recv(m_hSocket, reinterpret_cast<char*>(reply), sizeof(reply), 0);
    if (n == SOCKET_ERROR)
    {
        const int error = WSAGetLastError();
        if (error != WSAEWOULDBLOCK)
            FailConnect(error);
        return;
    }
    if (n == 0)
    {
        FailConnect(WSAECONNABORTED);
        return;
    }
    size_t used = 0;
    switch (m_Handshake.Feed(reply, size_t(n), used))
    {
    case CProxyHandshake::Step::More:
        m_ProxyOutput += m_Handshake.GetOutput();
        m_Handshake.TakeOutput();
        if (!Flush())
            FailConnect(WSAGetLastError());
        break;
    case CProxyHandshake::Step::Failed:
        FailConnect(m_Handshake.GetLinkError());
        break;
    case CProxyHandshake::Step::Done:
    {
        m_Handshake.Clear();
        // What came behind the proxy's answer is the peer's first data.
        m_Assembler.Append(reply + used, size_t(n) - used);
        SecureZeroMemory(reply, sizeof(reply));
        const DWORD generation = m_dwGeneration;
        LinkUp();
        if (Alive(generation) && m_cbStatus == SOCKET_STATUS_CONNECT)
            DeliverFrames();
        break;
    }
    }
}

bool CTCPSocket::ReceiveFrames(int& lastError)
{
    lastError = 0;
    size_t room = 0;
    BYTE* space = m_Assembler.GetReceiveSpace(room);
    if (space == nullptr)
    {
        DropLink(false);
        Shut(m_Assembler.GetError() == WireError::NoMemory ? SHUT_REASON_INSIDE : SHUT_REASON_FRAME);
        return false;
    }
    const int n = recv(m_hSocket, reinterpret_cast<char*>(space), room < size_t(INT_MAX) ? int(room) : INT_MAX, 0);
    if (n == SOCKET_ERROR)
    {
        lastError = WSAGetLastError();
        if (lastError == WSAEWOULDBLOCK)
            return true;
        DropLink(false);
        Shut(SHUT_REASON_RESET);
        return false;
    }
    if (n == 0)
    {
        // The peer's orderly close; FD_CLOSE for this socket comes too late
        // to matter once the link is dropped here.
        OnClosed(0);
        return false;
    }
    m_Assembler.CommitReceived(size_t(n));
    m_bBatching = true;
    const DWORD generation = m_dwGeneration;
    const bool alive = DeliverFrames();
    if (!Alive(generation))
        return false;
    m_bBatching = false;
    if (m_cbStatus == SOCKET_STATUS_CONNECT && !Flush())
    {
        DropLink(false);
        Shut(SHUT_REASON_RESET);
        return false;
    }
    return alive;
}

bool CTCPSocket::DeliverFrames()
{
    const DWORD generation = m_dwGeneration;
    tagWireFrame frame;
    for (;;)
    {
        switch (m_Assembler.NextFrame(frame))
        {
        case CWireAssembler::Step::More:
            return true;
        case CWireAssembler::Step::Bad:
            DropLink(false);
            Shut(m_Assembler.GetError() == WireError::NoMemory ? SHUT_REASON_INSIDE : SHUT_REASON_FRAME);
            return false;
        case CWireAssembler::Step::Frame:
        {
            bool handled = true;
            if (m_pSink != nullptr)
            {
                handled = m_pSink->OnEventTCPSocketRead(m_wSocketID, frame.CommandInfo,
                                                        const_cast<BYTE*>(frame.pcbData), frame.wDataSize);
            }
            if (!Alive(generation))
                return false;
            if (!handled)
            {
                DropLink(true);
                Shut(SHUT_REASON_INSIDE);
                return false;
            }
            break;
        }
        }
    }
}

void CTCPSocket::OnClosed(WORD error)
{
    switch (m_cbStatus)
    {
    case SOCKET_STATUS_WAIT:
        FailConnect(error != 0 ? error : WSAECONNREFUSED);
        return;
    case SOCKET_STATUS_PROXY:
        // The proxy's last answer may still wait to be read.
        OnReadable();
        if (m_cbStatus == SOCKET_STATUS_PROXY)
            FailConnect(error != 0 ? error : WSAECONNABORTED);
        return;
    case SOCKET_STATUS_CONNECT:
        break;
    default:
        return;
    }

    if (error == 0)
    {
        // Commands that came before the close are delivered first.
        const DWORD generation = m_dwGeneration;
        for (;;)
        {
            size_t room = 0;
            BYTE* space = m_Assembler.GetReceiveSpace(room);
            if (space == nullptr)
                break;
            const int n = recv(m_hSocket, reinterpret_cast<char*>(space), room < size_t(INT_MAX) ? int(room) : INT_MAX, 0);
            if (n <= 0)
            {
                if (n == SOCKET_ERROR && WSAGetLastError() != WSAEWOULDBLOCK)
                    error = WSAECONNRESET;
                break;
            }
            m_Assembler.CommitReceived(size_t(n));
            if (!DeliverFrames() || !Alive(generation))
                return;
        }
    }
    // Wine reports a reset as FD_CLOSE without an error and recv then gives 0
    // as for an orderly close; an empty send still fails on a reset link
    // (and succeeds on one the peer only closed for sending).
    if (error == 0 && send(m_hSocket, "", 0, 0) == SOCKET_ERROR && WSAGetLastError() != WSAEWOULDBLOCK)
        error = WSAECONNRESET;
    BYTE reason = SHUT_REASON_RESET;
    if (error == 0)
        reason = m_Assembler.Finish() == WireError::None ? SHUT_REASON_REMOTE : SHUT_REASON_FRAME;
    DropLink(false);
    Shut(reason);
}
