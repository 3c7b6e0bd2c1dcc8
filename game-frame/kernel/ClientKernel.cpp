// The client kernel: its life, the link to the lobby, the sends and the attributes.
#include <windows.h>

#include "game-frame/kernel/ClientKernel.h"

#include <cwchar>

#include "game-frame/include/KernelEnvironment.h"
#include "platform/framework/WinApp.h"
#include "platform/keel/KivCommandLine.h"
#include "platform/keel/KivService.h"
#include "shared/ChannelRecords.h"

namespace
{
constexpr UINT KERNEL_WINDOW_ID = 100;
constexpr WORD TRANSMITTAL_CHARS = 32;

// The identification text of this kernel build.
constexpr WCHAR KERNEL_STAMP[] = L"5C0D6B1E-2A47-4F93-8E61-0B7D3C9A4E25";
// 36 characters and the terminating null; a text of any other length stops the build.
static_assert(ARRAYSIZE(KERNEL_STAMP) == 37);

// T must be the interface that guid names: the answer comes back as void*, so the compiler cannot
// check that the two match. The object is used without a test, which is why the setters below deal
// with null before they call this.
template <class T>
T* QuerySink(IUnknownEx* pIUnknownEx, REFGUID guid)
{
    return static_cast<T*>(pIUnknownEx->QueryInterface(guid, KIV_INTERFACE_VERSION));
}

// Copies at most nChars - 1 characters and ends the text in every case: with nChars 4, "ABCDE"
// becomes "ABC". A null source gives an empty text. nChars must be at least 1, since the
// terminator is written even when nothing is copied.
void CopyCut(WCHAR* pszTarget, size_t nChars, LPCWSTR pszSource)
{
    size_t n = 0;
    for (; pszSource != nullptr && n + 1 < nChars && pszSource[n] != 0; ++n)
        pszTarget[n] = pszSource[n];
    pszTarget[n] = 0;
}
} // namespace

CClientKernel::CClientKernel() = default;

// The order matters: each component loses its sink before it is closed, so neither can call back
// into a kernel that is going away, and the pulse thread is joined before the window it posts to
// is destroyed. The null tests cover a kernel whose InitClientKernel failed early or was never
// called.
CClientKernel::~CClientKernel()
{
    if (m_GameUserManagerHelper.GetInterface() != nullptr)
        m_GameUserManagerHelper->SetUserManagerSink(nullptr);
    m_GameUserManagerHelper.CloseComponent();
    if (m_ConduitHelper.GetInterface() != nullptr)
    {
        m_ConduitHelper->SetConduitSink(nullptr);
        m_ConduitHelper->StopConduit();
    }
    m_ConduitHelper.CloseComponent();
    m_TimerPulseEngine.ConcludeService();
    m_UserEventSinkArray.RemoveAll();
    if (m_hWnd != nullptr)
        DestroyWindow();
}

// There is no reference count: the first call ends the object and with it every interface pointer
// that QueryInterface gave out.
void CClientKernel::Release()
{
    delete this;
}

// The pointer leaves as void*, so each branch must first cast to the interface that was asked for;
// the bases lie at different addresses within the object. No count is taken, so an answer lasts
// only as long as the kernel.
void* CClientKernel::QueryInterface(REFGUID guid, DWORD version)
{
    if (InterfaceMatches(guid, version, IID_IClientKernel) || InterfaceMatches(guid, version, IID_IUnknownEx))
        return static_cast<IClientKernel*>(this);
    if (InterfaceMatches(guid, version, IID_IConduitSink))
        return static_cast<IConduitSink*>(this);
    if (InterfaceMatches(guid, version, IID_IUserManagerSink))
        return static_cast<IUserManagerSink*>(this);
    if (InterfaceMatches(guid, version, IID_IClientKernelStamp))
        return static_cast<IClientKernelStamp*>(this);
    return nullptr;
}

LPCWSTR CClientKernel::GetKernelStamp()
{
    return KERNEL_STAMP;
}

// A failure returns at once and leaves the steps already done in place; the destructor undoes
// them. No lobby handle, or one that names no window, is not a failure: the kernel then runs in
// single mode, with the components loaded but neither conduit nor pulse started.
bool CClientKernel::InitClientKernel(LPCWSTR pszCommandLine)
{
    if (pszCommandLine == nullptr)
        return false;
    if (m_hWnd == nullptr)
    {
        CRect rcEmpty(0, 0, 0, 0);
        // Empty and without WS_VISIBLE, this window never shows; it exists to give the pulse
        // engine a handle to post to. A second call keeps the window it finds.
        if (!Create(nullptr, nullptr, WS_CHILD, rcEmpty, CWnd::FromHandle(::GetDesktopWindow()), KERNEL_WINDOW_ID))
            return false;
    }

    // The lobby's channel window, or none (single mode).
    m_hWndLobby = nullptr;
    WCHAR szTransmittal[TRANSMITTAL_CHARS] = L"";
    if (CKivCommandLine::SearchCommandItem(pszCommandLine, L"/Transmittal:", szTransmittal, TRANSMITTAL_CHARS))
    {
        LONGLONG llHandle = _wcstoi64(szTransmittal, nullptr, 10);
        // The handle arrives as decimal text: "66052" becomes 0x00010204. Windows handles carry 32
        // significant bits, so the value is cut to a DWORD and widened with zeros to pointer size.
        HWND hWndLobby = reinterpret_cast<HWND>(static_cast<ULONG_PTR>(static_cast<DWORD>(llHandle)));
        if (hWndLobby != nullptr && IsWindow(hWndLobby))
            m_hWndLobby = hWndLobby;
    }

    if (!m_ConduitHelper.LoadComponent() || !m_GameUserManagerHelper.LoadComponent())
        return false;
    // The result is not used, so an id that is already registered does not stop the start.
    if (IKernelEnvironment* pEnvironment = GetKernelEnvironment())
        pEnvironment->RegisterGlobalModule(GLOBAL_MODULE_USER_MANAGER, m_GameUserManagerHelper.GetInterface());
    // Both sinks are in place before StartConduit below, so the first packet already finds its
    // receiver.
    if (!m_GameUserManagerHelper->SetUserManagerSink(Self()))
        return false;
    if (!m_ConduitHelper->SetConduitSink(Self()))
        return false;

    if (m_hWndLobby != nullptr)
    {
        // StartService also answers false when the engine is running already, as on a second call,
        // and its result does not decide the start.
        m_TimerPulseEngine.StartService();
        m_TimerPulseEngine.SetKernelWnd(m_hWnd);
        if (!m_ConduitHelper->StartConduit())
            return false;
    }
    return true;
}

// Null withdraws the object and succeeds. An object without the interface is refused, and the
// pointer set before is lost as well, because the null answer overwrites it. The two setters below
// work in the same way.
bool CClientKernel::SetStringMessage(IUnknownEx* pIUnknownEx)
{
    if (pIUnknownEx == nullptr)
    {
        m_pIStringMessage = nullptr;
        return true;
    }
    m_pIStringMessage = QuerySink<IStringMessage>(pIUnknownEx, IID_IStringMessage);
    return m_pIStringMessage != nullptr;
}

bool CClientKernel::SetClientKernelSink(IUnknownEx* pIUnknownEx)
{
    if (pIUnknownEx == nullptr)
    {
        m_pIClientKernelSink = nullptr;
        return true;
    }
    m_pIClientKernelSink = QuerySink<IClientKernelSink>(pIUnknownEx, IID_IClientKernelSink);
    return m_pIClientKernelSink != nullptr;
}

bool CClientKernel::SetClientPropertySink(IUnknownEx* pIUnknownEx)
{
    if (pIUnknownEx == nullptr)
    {
        m_pIClientPropertySink = nullptr;
        return true;
    }
    m_pIClientPropertySink = QuerySink<IClientPropertySink>(pIUnknownEx, IID_IClientPropertySink);
    return m_pIClientPropertySink != nullptr;
}

// Without a main window the icon is skipped, but the attributes are stored all the same and later
// title updates use them.
bool CClientKernel::SetGameAttribute(WORD wKindID, WORD wChairCount, DWORD dwClientVersion, HICON hIcon,
                                     LPCWSTR pszGameName)
{
    if (HWND hWndMain = MainWindow())
    {
        ::SendMessageW(hWndMain, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(hIcon));
        ::SendMessageW(hWndMain, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(hIcon));
    }
    m_GameAttribute.wKindID = wKindID;
    m_GameAttribute.wChairCount = wChairCount;
    m_GameAttribute.dwClientVersion = dwClientVersion;
    CopyCut(m_GameAttribute.szGameName, ARRAYSIZE(m_GameAttribute.szGameName), pszGameName);
    // Comes after the copy, since the title is built from szGameName.
    UpdateGameTitle();
    return true;
}

// Also true before InitClientKernel and after OnControlClose, which clears the lobby handle.
bool CClientKernel::IsSingleMode()
{
    return m_hWndLobby == nullptr || m_ConduitHelper.GetInterface() == nullptr;
}

// True says that there is a lobby to tell; the result of the send itself is not passed on.
bool CClientKernel::ConnectLobby()
{
    if (IsSingleMode())
        return false;
    SendProcessData(IPC_MAIN_CONTROL, IPC_SUB_START_FINISH);
    return true;
}

// The notice goes out first, because the conduit is stopped right after it. The lobby handle stays
// set, so IsSingleMode does not change here.
bool CClientKernel::DisconnectLobby()
{
    if (IsSingleMode())
        return false;
    SendProcessData(IPC_MAIN_CONTROL, IPC_SUB_CLOSE_FRAME);
    m_ConduitHelper->StopConduit();
    return true;
}

// Puts the server command's ids in front of the payload and sends both as one channel packet;
// OnSocketRecv takes the same head off in the other direction.
bool CClientKernel::SendSocketData(WORD wMainCmdID, WORD wSubCmdID, VOID* pData, WORD wDataSize)
{
    // What passes one channel packet, and never a copy from a null buffer.
    if (wDataSize > IPC_SOCKET_PAYLOAD_MAX || (pData == nullptr && wDataSize != 0))
        return false;
    if (m_hWndLobby == nullptr || m_ConduitHelper.GetInterface() == nullptr)
        return false;
    // Sized for the largest payload allowed, so the size test above has to stay ahead of the
    // copies.
    BYTE cbBuffer[sizeof(tagIPCSocketPacketHead) + IPC_SOCKET_PAYLOAD_MAX];
    tagIPCSocketPacketHead head{wMainCmdID, wSubCmdID};
    memcpy(cbBuffer, &head, sizeof(head));
    if (wDataSize > 0)
        memcpy(cbBuffer + sizeof(head), pData, wDataSize);
    return m_ConduitHelper->SendData(m_hWndLobby, IPC_MAIN_SOCKET, IPC_SUB_SOCKET_SEND, cbBuffer,
                                     static_cast<WORD>(sizeof(head) + wDataSize));
}

// A command without data travels as a head alone.
bool CClientKernel::SendSocketData(WORD wMainCmdID, WORD wSubCmdID)
{
    return SendSocketData(wMainCmdID, wSubCmdID, nullptr, 0);
}

// The ids are channel commands and go out as given, with no socket head around the data and no
// size test here.
bool CClientKernel::SendProcessData(WORD wMainCmdID, WORD wSubCmdID, VOID* pData, WORD wDataSize)
{
    if (m_hWndLobby == nullptr || m_ConduitHelper.GetInterface() == nullptr)
        return false;
    return m_ConduitHelper->SendData(m_hWndLobby, wMainCmdID, wSubCmdID, pData, wDataSize);
}

bool CClientKernel::SendProcessData(WORD wMainCmdID, WORD wSubCmdID)
{
    if (m_hWndLobby == nullptr || m_ConduitHelper.GetInterface() == nullptr)
        return false;
    return m_ConduitHelper->SendData(m_hWndLobby, wMainCmdID, wSubCmdID);
}

bool CClientKernel::SendProcessCommand(WORD wMainCmdID, WORD wSubCmdID, VOID* pData, WORD wDataSize)
{
    if (m_hWndLobby == nullptr || m_ConduitHelper.GetInterface() == nullptr)
        return false;
    return m_ConduitHelper->SendCommand(m_hWndLobby, wMainCmdID, wSubCmdID, pData, wDataSize);
}

// GetFocus is null while the focus belongs to another thread's window, and IsChild is false then,
// so the frame flashes. It also flashes when the main window itself has the focus, as a window is
// not its own child.
void CClientKernel::ActiveTableshell()
{
    HWND hWndMain = MainWindow();
    if (hWndMain == nullptr)
        return;
    if (::IsChild(hWndMain, ::GetFocus()))
        return;
    ::FlashWindow(hWndMain, TRUE);
}

// Without a sink nobody can object, so the answer is true.
bool CClientKernel::GameOptionChange()
{
    return m_pIClientKernelSink == nullptr || m_pIClientKernelSink->OnGameOptionChange();
}

HWND CClientKernel::MainWindow() const
{
    return CWnd::HandleOf(AfxGetMainWnd());
}

// Returns false in every case, so that a handler can log and fail in one statement.
bool CClientKernel::Refuse(WORD wMainCmdID, WORD wSubCmdID, size_t nSize, WireVerdict verdict)
{
    WireLogRefusal(wMainCmdID, wSubCmdID, nSize, verdict);
    return false;
}

// Chooses among three titles: game and program version until both server and user are known, then
// game and server, with the table number added where it may be shown.
void CClientKernel::UpdateGameTitle()
{
    HWND hWndMain = MainWindow();
    if (hWndMain == nullptr)
        return;
    WCHAR szTitle[128];
    if (m_ServerAttribute.szServerName[0] == 0 || m_UserAttribute.dwUserID == 0)
    {
        WCHAR szProgram[MAX_PATH] = L"";
        GetModuleFileNameW(nullptr, szProgram, ARRAYSIZE(szProgram));
        DWORD dwVersion = 0;
        CKivService::GetModuleVersion(szProgram, dwVersion);
        _snwprintf(szTitle, ARRAYSIZE(szTitle), L"%s － Build %ld.%ld.%ld.%ld", m_GameAttribute.szGameName,
                   static_cast<long>(HIBYTE(HIWORD(dwVersion))), static_cast<long>(LOBYTE(HIWORD(dwVersion))),
                   static_cast<long>(HIBYTE(LOWORD(dwVersion))), static_cast<long>(LOBYTE(LOWORD(dwVersion))));
    }
    else if ((m_ServerAttribute.dwServerRule & SR_AVERT_CHEAT_MODE) != 0 || m_UserAttribute.wTableID == INVALID_TABLE)
    {
        // The table number is left out when the server rule hides it or when the user sits at no
        // table.
        _snwprintf(szTitle, ARRAYSIZE(szTitle), L"%s ［ %s ］", m_GameAttribute.szGameName,
                   m_ServerAttribute.szServerName);
    }
    else
    {
        // Table ids count from 0 and the title from 1: wTableID 4 shows as table 5.
        _snwprintf(szTitle, ARRAYSIZE(szTitle), L"%s ［ %s - 第 %d 桌 ］", m_GameAttribute.szGameName,
                   m_ServerAttribute.szServerName, static_cast<int>(m_UserAttribute.wTableID) + 1);
    }
    // _snwprintf writes no terminator when the text fills the buffer, so a long title is cut to
    // 127 characters here.
    szTitle[ARRAYSIZE(szTitle) - 1] = 0;
    ::SetWindowTextW(hWndMain, szTitle);
}

KIV_COMPONENT_FACTORY void* CreateClientKernel(REFGUID guid, DWORD version)
{
    return KivCreateComponent<CClientKernel>(guid, version);
}
