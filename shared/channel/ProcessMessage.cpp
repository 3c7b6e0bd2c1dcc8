#include <windows.h>

#include "shared/channel/ProcessMessage.h"

#include <cstring>
#include <new>

namespace {

// The module whose code this is (a DLL when linked into one): classes are registered per
// module, so two modules of one process never share a window procedure by class name.
HINSTANCE OwnModule()
{
    HMODULE hModule = nullptr;
    ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         reinterpret_cast<LPCWSTR>(&OwnModule), &hModule);
    return hModule;
}

// Windows' limit on a class name. Wine's heap was seen corrupted after a longer one, so
// such a name never reaches the system.
constexpr size_t kMaxClassName = 255;

} // namespace

ProcessMessage::ProcessMessage(Delegate* pDelegate, const ChannelOptions& options)
    : m_pDelegate(pDelegate),
      m_strClassName(options.pszClassName != nullptr ? options.pszClassName : L""),
      m_uDispatchMessage(options.uDispatchMessage),
      m_Queueing(options.queueing),
      m_uSendTimeoutMs(options.uSendTimeoutMs),
      m_hInstance(OwnModule())
{
}

ProcessMessage::~ProcessMessage()
{
    if (m_hWnd != nullptr && ::GetWindowThreadProcessId(m_hWnd, nullptr) != ::GetCurrentThreadId())
    {
        // DestroyWindow refuses another thread's window; what arrives there must not
        // reach this object any more.
        ::SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, 0);
        m_hWnd = nullptr;
    }
    Close();
}

bool ProcessMessage::Open()
{
    if (m_hWnd != nullptr)
        return true;
    if (!ValidClassName())
        return false;
    // A class that exists already is normally this module's own (classes are per module).
    if (!RegisterWindowClass() && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        return false;
    // The window procedure keeps the handle at WM_NCCREATE.
    HWND hWnd = ::CreateWindowExW(0, m_strClassName.c_str(), m_strClassName.c_str(), WS_CHILD, 0, 0, 0, 0,
                                  ::GetDesktopWindow(), nullptr, m_hInstance, this);
    // A window made by another procedure (a class of that name registered by other code of
    // this module) would never hand us a packet.
    if (hWnd != nullptr && m_hWnd == nullptr)
        ::DestroyWindow(hWnd);
    return m_hWnd != nullptr;
}

bool ProcessMessage::Close()
{
    if (m_hWnd != nullptr)
        ::DestroyWindow(m_hWnd); // its WM_NCDESTROY clears the handle and the queue
    m_hWnd = nullptr;
    m_Queue.clear();
    // A DLL's classes outlive it unless it removes them; this fails while another
    // channel of the module still has its window, which then keeps the class.
    UnregisterWindowClass();
    return true;
}

bool ProcessMessage::SendData(HWND hWndPeer, WORD wMainCmdID, WORD wSubCmdID)
{
    return SendPacket(hWndPeer, IPC_COPYDATA_SEND, wMainCmdID, wSubCmdID, nullptr, 0);
}

bool ProcessMessage::SendData(HWND hWndPeer, WORD wMainCmdID, WORD wSubCmdID, const void* pData, WORD wDataSize)
{
    return SendPacket(hWndPeer, IPC_COPYDATA_SEND, wMainCmdID, wSubCmdID, pData, wDataSize);
}

bool ProcessMessage::SendPacket(HWND hWndPeer, ULONG_PTR dwMode, WORD wMainCmdID, WORD wSubCmdID,
                                const void* pData, WORD wDataSize)
{
    if (hWndPeer == nullptr || !::IsWindow(hWndPeer) || m_hWnd == nullptr || !::IsWindow(m_hWnd))
        return false;
    if (pData == nullptr)
        wDataSize = 0;
    if (wDataSize > IPC_DATA_MAX_SIZE)
        return false;

    BYTE packet[IPC_PACKET_MAX_SIZE];
    tagIPCHead head{IPC_VERSION, WORD(sizeof(tagIPCHead) + wDataSize), wMainCmdID, wSubCmdID};
    std::memcpy(packet, &head, sizeof(head));
    if (wDataSize > 0)
        std::memcpy(packet + sizeof(head), pData, wDataSize);

    COPYDATASTRUCT copyData{dwMode, head.wPacketSize, packet};
    // Not SMTO_BLOCK: packets sent to this thread's own window while it waits are still
    // taken (a peer may answer from inside its handler). A hung peer does not hang us.
    DWORD_PTR dwResult = 0;
    return ::SendMessageTimeoutW(hWndPeer, WM_COPYDATA, reinterpret_cast<WPARAM>(m_hWnd),
                                 reinterpret_cast<LPARAM>(&copyData), SMTO_NORMAL | SMTO_ABORTIFHUNG,
                                 m_uSendTimeoutMs, &dwResult) != 0;
}

LRESULT CALLBACK ProcessMessage::WindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_NCCREATE)
    {
        auto* pObject = static_cast<ProcessMessage*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        pObject->m_hWnd = hWnd;
        ::SetWindowLongPtrW(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(pObject));
        return ::DefWindowProcW(hWnd, uMsg, wParam, lParam);
    }

    auto* pObject = reinterpret_cast<ProcessMessage*>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA));
    if (uMsg == WM_NCDESTROY)
    {
        const LRESULT lResult = ::DefWindowProcW(hWnd, uMsg, wParam, lParam);
        ::SetWindowLongPtrW(hWnd, GWLP_USERDATA, 0);
        if (pObject != nullptr)
            pObject->OnWindowGone();
        return lResult;
    }
    if (uMsg == WM_COPYDATA)
    {
        // Nothing of the object is touched after the delegate: it may have destroyed it.
        if (pObject != nullptr)
            pObject->OnCopyData(reinterpret_cast<HWND>(wParam), reinterpret_cast<const COPYDATASTRUCT*>(lParam));
        return 0;
    }
    if (pObject != nullptr && uMsg == pObject->m_uDispatchMessage)
    {
        pObject->OnQueuedPacket();
        return 0;
    }
    return ::DefWindowProcW(hWnd, uMsg, wParam, lParam);
}

void ProcessMessage::OnCopyData(HWND hWndSend, const COPYDATASTRUCT* pCopyData)
{
    // A head that does not describe exactly the bytes delivered is dropped: no sender of
    // ours makes one, and nothing is read past cbData.
    if (pCopyData == nullptr || pCopyData->lpData == nullptr || pCopyData->cbData < sizeof(tagIPCHead) ||
        pCopyData->cbData > IPC_PACKET_MAX_SIZE)
        return;
    tagIPCHead head;
    std::memcpy(&head, pCopyData->lpData, sizeof(head));
    if (head.wVersion != IPC_VERSION || head.wPacketSize != pCopyData->cbData)
        return;

    const WORD wDataSize = WORD(head.wPacketSize - sizeof(tagIPCHead));
    BYTE* pData = wDataSize > 0 ? static_cast<BYTE*>(pCopyData->lpData) + sizeof(tagIPCHead) : nullptr;
    if (m_Queueing == ChannelQueueing::AllButSync && pCopyData->dwData == IPC_COPYDATA_SYNC)
    {
        if (m_pDelegate != nullptr)
            m_pDelegate->OnProcessMessage(head.wMainCmdID, head.wSubCmdID, pData, wDataSize, hWndSend);
        return;
    }

    auto pItem = std::unique_ptr<tagIPCQueueItem>(new (std::nothrow) tagIPCQueueItem{
        hWndSend, wDataSize, head.wMainCmdID, head.wSubCmdID, nullptr});
    if (pItem == nullptr)
        return;
    if (wDataSize > 0)
    {
        pItem->pData.reset(new (std::nothrow) BYTE[wDataSize]);
        if (pItem->pData == nullptr)
            return;
        std::memcpy(pItem->pData.get(), pData, wDataSize);
    }
    try
    {
        m_Queue.push_back(std::move(pItem));
    }
    catch (...)
    {
        return; // nothing may unwind through the system's message dispatch
    }
    // One dispatch message per item; an item without one would sit until the next packet
    // and then be handed over late, so a post the queue refuses drops its packet.
    if (!::PostMessageW(m_hWnd, m_uDispatchMessage, 0, 0))
        m_Queue.pop_back();
}

void ProcessMessage::OnQueuedPacket()
{
    // A dispatch message that finds no packet came from elsewhere: nothing to do.
    if (m_Queue.empty())
        return;
    // The item leaves the queue before the delegate sees it: the delegate may Close the
    // channel (which empties the queue), destroy this object, or pump messages that hand
    // over the next item, and none of these may see or free this one again.
    std::unique_ptr<tagIPCQueueItem> pItem = std::move(m_Queue.front());
    m_Queue.pop_front();
    if (m_pDelegate != nullptr)
        m_pDelegate->OnProcessMessage(pItem->wMainCmdID, pItem->wSubCmdID, pItem->pData.get(), pItem->wDataSize,
                                      pItem->hWndSend);
}

void ProcessMessage::OnWindowGone()
{
    // The dispatch messages die with the window, so its packets die too; a window
    // destroyed by someone else leaves nothing behind for a later Open.
    m_hWnd = nullptr;
    m_Queue.clear();
}

bool ProcessMessage::RegisterWindowClass() const
{
    WNDCLASSW windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = &ProcessMessage::WindowProc;
    windowClass.hInstance = m_hInstance;
    windowClass.lpszClassName = m_strClassName.c_str();
    return ::RegisterClassW(&windowClass) != 0;
}

void ProcessMessage::UnregisterWindowClass() const
{
    if (ValidClassName())
        ::UnregisterClassW(m_strClassName.c_str(), m_hInstance);
}

bool ProcessMessage::ValidClassName() const
{
    return !m_strClassName.empty() && m_strClassName.size() <= kMaxClassName;
}
