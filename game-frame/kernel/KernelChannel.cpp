// What arrives on the channel: the sender check, the one table, and the socket and
// control groups.
#include <windows.h>

#include "game-frame/kernel/ClientKernel.h"

#include "shared/ChannelMessageTable.h"
#include "shared/ChannelRecords.h"

// Pairs each channel command with its handler. The entries and the dispatcher are function
// statics: built on the first call, then shared by every later one.
const CClientKernel::Dispatcher& CClientKernel::ChannelDispatcher()
{
    static const Dispatcher::tagEntry kEntries[] = {
        {IPC_MAIN_SOCKET, IPC_SUB_SOCKET_RECV, &CClientKernel::OnSocketRecv},
        {IPC_MAIN_CONTROL, IPC_SUB_CLOSE_REQUEST, &CClientKernel::OnControlClose},
        {IPC_MAIN_CONTROL, IPC_SUB_ACTIVE_FRAME, &CClientKernel::OnControlActive},
        {IPC_MAIN_CONTROL, IPC_SUB_HIDE_FRAME, &CClientKernel::OnControlHide},
        {IPC_MAIN_CONTROL, IPC_SUB_SHOW_FRAME, &CClientKernel::OnControlShow},
        {IPC_MAIN_CONFIG, IPC_SUB_LEVEL_INFO, &CClientKernel::OnConfigLevel},
        {IPC_MAIN_CONFIG, IPC_SUB_COLUMN_INFO, &CClientKernel::OnConfigColumn},
        {IPC_MAIN_CONFIG, IPC_SUB_SERVER_ATTRIBUTE, &CClientKernel::OnConfigServer},
        {IPC_MAIN_CONFIG, IPC_SUB_PROPERTY_INFO, &CClientKernel::OnConfigProperty},
        {IPC_MAIN_CONFIG, IPC_SUB_CONFIG_FINISH, &CClientKernel::OnConfigFinish},
        {IPC_MAIN_CONFIG, IPC_SUB_USER_RIGHT, &CClientKernel::OnConfigUserRight},
        {IPC_MAIN_USER, IPC_SUB_USER_ENTER, &CClientKernel::OnUserEnter},
        {IPC_MAIN_USER, IPC_SUB_USER_SCORE, &CClientKernel::OnUserScore},
        {IPC_MAIN_USER, IPC_SUB_USER_STATUS, &CClientKernel::OnUserStatus},
        {IPC_MAIN_USER, IPC_SUB_USER_ATTRIB, &CClientKernel::OnUserAttrib},
        {IPC_MAIN_USER, IPC_SUB_CUSTOM_FACE, &CClientKernel::OnUserCustomFace},
        {IPC_MAIN_PROPERTY, IPC_SUB_PROPERTY_USE, &CClientKernel::OnPropertyIgnored},
        {IPC_MAIN_PROPERTY, IPC_SUB_PROPERTY_NOTICE, &CClientKernel::OnPropertyIgnored},
        {IPC_MAIN_PROPERTY, IPC_SUB_PROPERTY_EFFECT, &CClientKernel::OnPropertyIgnored},
        {IPC_MAIN_PROPERTY, IPC_SUB_PROPERTY_MESSAGE, &CClientKernel::OnPropertyMessage},
    };
    static const Dispatcher dispatcher(GetChannelClientTable(), WireReceiver::Client, kEntries);
    return dispatcher;
}

// Returns false for a packet that is refused or whose handler fails, except in the socket group,
// where failure closes the client instead. The window test at the top lets the control handlers
// use MainWindow without testing it again.
bool CClientKernel::OnConduitData(WORD wMainCmdID, WORD wSubCmdID, VOID* pData, WORD wDataSize, HWND hWndSend)
{
    if (MainWindow() == nullptr)
        return false;
    // Only the lobby window of the command line speaks to this client.
    if (m_hWndLobby == nullptr || hWndSend != m_hWndLobby)
        return false;

    bool bResult = false;
    WireDispatchOutcome outcome =
        ChannelDispatcher().Dispatch(*this, TCP_Command{wMainCmdID, wSubCmdID}, pData, wDataSize, bResult);
    if (outcome == WireDispatchOutcome::NotHandled)
        WireLogRefusal(wMainCmdID, wSubCmdID, wDataSize, WireVerdict::Unknown);
    // A handler's answer counts only if the handler ran; any other outcome is a failure.
    if (outcome != WireDispatchOutcome::Handled)
        bResult = false;
    // Only the socket group closes the client: a server message it cannot take.
    if (wMainCmdID == IPC_MAIN_SOCKET)
    {
        if (!bResult && m_pIClientKernelSink != nullptr)
            m_pIClientKernelSink->CloseGameClient();
        // The packet counts as taken even after a failure, since closing the client was the
        // response to it.
        return true;
    }
    return bResult;
}

// Opens a socket packet, checks the server command inside it and offers that to the game first,
// then to the frame. A false result makes OnConduitData close the client.
bool CClientKernel::OnSocketRecv(const CWireMessage& message)
{
    const auto head = message.Head<tagIPCSocketPacketHead>();
    const BYTE* pcbData = message.Data() + sizeof(head);
    // Relies on the message holding at least a whole head; a shorter one would wrap the WORD to a
    // large size.
    const WORD wDataSize = static_cast<WORD>(message.Size() - sizeof(head));
    // A command without data gets null, not a pointer just past the end of the packet.
    VOID* pData = wDataSize > 0 ? const_cast<BYTE*>(pcbData) : nullptr;

    // The server command's own rule, before the frame or the game reads it.
    WireVerdict verdict =
        GetChannelFrameTable().Check(head.wMainCmdID, head.wSubCmdID, WireReceiver::Client, pData, wDataSize, nullptr);
    if (verdict != WireVerdict::Accepted)
        return Refuse(head.wMainCmdID, head.wSubCmdID, wDataSize, verdict);

    // A true answer ends the matter, so the game can take over frame commands too.
    if (m_pIClientKernelSink != nullptr &&
        m_pIClientKernelSink->OnEventSocket(head.wMainCmdID, head.wSubCmdID, pData, wDataSize))
        return true;
    // Any other group belongs to the game alone; if the sink did not take it, the packet has
    // failed.
    if (head.wMainCmdID != MDM_GF_FRAME)
        return false;
    return OnFrameCommand(head.wSubCmdID, pData, wDataSize);
}

// With the handle cleared, IsSingleMode turns true, the sends return false and OnConduitData drops
// whatever still arrives. The handle has to go before CloseGameClient, which may run code that
// sends.
bool CClientKernel::OnControlClose(const CWireMessage&)
{
    // Nothing more is sent to a lobby that asked the client to go.
    m_hWndLobby = nullptr;
    if (m_pIClientKernelSink != nullptr)
        m_pIClientKernelSink->CloseGameClient();
    return true;
}

// Restores the window only when it is minimised, so a maximised one keeps its size.
bool CClientKernel::OnControlActive(const CWireMessage&)
{
    HWND hWndMain = MainWindow();
    if (::IsIconic(hWndMain))
        ::ShowWindow(hWndMain, SW_RESTORE);
    ::SetActiveWindow(hWndMain);
    ::BringWindowToTop(hWndMain);
    ::SetForegroundWindow(hWndMain);
    return true;
}

// Minimising first passes the activation on to another window; hiding then removes the frame from
// the taskbar as well. OnControlShow undoes both.
bool CClientKernel::OnControlHide(const CWireMessage&)
{
    HWND hWndMain = MainWindow();
    ::ShowWindow(hWndMain, SW_MINIMIZE);
    ::ShowWindow(hWndMain, SW_HIDE);
    return true;
}

bool CClientKernel::OnControlShow(const CWireMessage& message)
{
    HWND hWndMain = MainWindow();
    ::ShowWindow(hWndMain, SW_RESTORE);
    ::ShowWindow(hWndMain, SW_SHOW);
    // The window is no longer minimised here, so what remains is to activate it and bring it to
    // the front.
    return OnControlActive(message);
}
