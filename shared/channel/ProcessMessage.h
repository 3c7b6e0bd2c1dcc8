#pragma once
// One end of the channel between the lobby and a game client. Each side owns a hidden
// window; a packet {tagIPCHead, data} is one WM_COPYDATA sent to the peer's window, with
// the sender's own window as wParam and the delivery mode as dwData. The receiver hands a
// packet to its delegate at once, inside the sender's SendMessage, or queues it and hands
// it over later from its message loop, one packet per posted dispatch message.
//
// Everything runs on the thread that opened the channel. Linked statically by every user
// (Conduit.dll, the game clients), so it needs nothing but Windows.
#include <windows.h>

#include <deque>
#include <memory>
#include <string>

#include "shared/IPCHead.h"

// COPYDATASTRUCT.dwData of a packet.
constexpr ULONG_PTR IPC_COPYDATA_SYNC = 0x101; // handled before the receiver's window procedure returns
constexpr ULONG_PTR IPC_COPYDATA_SEND = 0x201; // queued by a receiver that queues anything

// Which received packets wait in the queue.
enum class ChannelQueueing
{
    AllButSync, // IPC_COPYDATA_SYNC at once, any other dwData queued (lobby, fish client)
    All,        // dwData is not looked at (slot client)
};

// What differs between the users of the transport.
struct ChannelOptions
{
    LPCWSTR pszClassName = L"ProcMsgWnd"; // also the window's title
    UINT uDispatchMessage = 0x464;         // posted to the own window once per queued packet
    ChannelQueueing queueing = ChannelQueueing::AllButSync;
    UINT uSendTimeoutMs = 10000;           // a send gives up on a peer that takes longer
};

class ProcessMessage
{
public:
    class Delegate
    {
    public:
        // Slot order is what the game clients' kernels derive from: do not reorder.
        virtual ~Delegate() = default;
        // pData is null when wDataSize is 0 and valid during the call only. The delegate may
        // Close the channel, or destroy the ProcessMessage, from here. The result is unused.
        virtual bool OnProcessMessage(WORD wMainCmdID, WORD wSubCmdID, void* pData, WORD wDataSize,
                                      HWND hWndSend) = 0;
    };

    // The delegate is borrowed and must outlive the channel.
    explicit ProcessMessage(Delegate* pDelegate, const ChannelOptions& options = ChannelOptions());
    ProcessMessage(const ProcessMessage&) = delete;
    ProcessMessage& operator=(const ProcessMessage&) = delete;
    // Closes the channel. On another thread than the window's, the window cannot be
    // destroyed: it is unbound instead, drops what arrives and ends with its thread.
    ~ProcessMessage();

    // Creates the channel window unless it exists; false when it cannot be created.
    bool Open();
    // Destroys the window and discards the queue without handing anything over. Always true.
    bool Close();

    // A packet with dwData IPC_COPYDATA_SEND. False, sending nothing, when either window is
    // missing or the data is longer than IPC_DATA_MAX_SIZE; a null pData sends no data.
    bool SendData(HWND hWndPeer, WORD wMainCmdID, WORD wSubCmdID);
    bool SendData(HWND hWndPeer, WORD wMainCmdID, WORD wSubCmdID, const void* pData, WORD wDataSize);
    // The same with the delivery mode given. Also false when the peer's window procedure
    // did not return within the send timeout (a hung or dying peer).
    bool SendPacket(HWND hWndPeer, ULONG_PTR dwMode, WORD wMainCmdID, WORD wSubCmdID, const void* pData,
                    WORD wDataSize);

    // The own channel window (borrowed view of an owned window), null while closed.
    HWND GetWindow() const { return m_hWnd; }
    // Packets waiting for their dispatch message.
    size_t GetQueuedCount() const { return m_Queue.size(); }

private:
    struct tagIPCQueueItem
    {
        HWND hWndSend;
        WORD wDataSize;
        WORD wMainCmdID;
        WORD wSubCmdID;
        std::unique_ptr<BYTE[]> pData; // wDataSize bytes, null when there are none
    };

    static LRESULT CALLBACK WindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
    void OnCopyData(HWND hWndSend, const COPYDATASTRUCT* pCopyData);
    void OnQueuedPacket();
    void OnWindowGone();
    bool RegisterWindowClass() const;
    void UnregisterWindowClass() const;
    bool ValidClassName() const;

    Delegate* m_pDelegate;     // borrowed
    std::wstring m_strClassName;
    UINT m_uDispatchMessage;
    ChannelQueueing m_Queueing;
    UINT m_uSendTimeoutMs;
    HINSTANCE m_hInstance;     // the module this code is linked into: it owns the class
    HWND m_hWnd = nullptr;     // owned
    std::deque<std::unique_ptr<tagIPCQueueItem>> m_Queue;
};
