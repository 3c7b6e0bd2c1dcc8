#include <winsock2.h>
#include <windows.h>

#include "lobby/room/ClientLauncher.h"

#include "lobby/room/RoomView.h"
#include "lobby/shell/GameListEntry.h"
#include "platform/framework/WinApp.h"
#include "platform/keel/KivService.h"

namespace
{
constexpr UINT_PTR kWatchTimer = 100;
constexpr UINT kLauncherWindowID = 100;
constexpr WCHAR kTransmittalKey[] = L" /Transmittal:";
} // namespace

bool FormatClientCommandLine(WCHAR szCommandLine[MAX_PATH], LPCWSTR pszProgram, HWND hWndChannel)
{
    szCommandLine[0] = 0;
    // The handle as the client reads it back: a signed 32-bit value, widened with its sign.
    const long long llHandle = static_cast<INT32>(reinterpret_cast<UINT_PTR>(hWndChannel));
    WCHAR szNumber[24];
    int nDigits = 0;
    unsigned long long ullRest = llHandle < 0 ? 0ull - static_cast<unsigned long long>(llHandle)
                                              : static_cast<unsigned long long>(llHandle);
    do
    {
        szNumber[nDigits++] = static_cast<WCHAR>(L'0' + ullRest % 10);
        ullRest /= 10;
    } while (ullRest != 0);
    if (llHandle < 0)
        szNumber[nDigits++] = L'-';

    const size_t nProgram = pszProgram != nullptr ? wcslen(pszProgram) : 0;
    const size_t nKey = ARRAYSIZE(kTransmittalKey) - 1;
    if (nProgram + nKey + nDigits + 1 > MAX_PATH)
        return false;
    WCHAR* pWrite = szCommandLine;
    wmemcpy(pWrite, pszProgram, nProgram);
    pWrite += nProgram;
    wmemcpy(pWrite, kTransmittalKey, nKey);
    pWrite += nKey;
    while (nDigits > 0)
        *pWrite++ = szNumber[--nDigits];
    *pWrite = 0;
    return true;
}

CClientLauncher::~CClientLauncher()
{
    StopGameClient(false);
    if (m_ConduitHelper.GetInterface() != nullptr)
        m_ConduitHelper->SetConduitSink(nullptr);
    m_ConduitHelper.CloseComponent();
    if (m_hWnd != nullptr)
        DestroyWindow();
}

void CClientLauncher::Release()
{
    delete this;
}

void* CClientLauncher::QueryInterface(REFGUID guid, DWORD version)
{
    if (InterfaceMatches(guid, version, IID_IClientLauncher) || InterfaceMatches(guid, version, IID_IUnknownEx))
        return static_cast<IClientLauncher*>(this);
    if (InterfaceMatches(guid, version, IID_IConduitSink))
        return static_cast<IConduitSink*>(this);
    return nullptr;
}

bool CClientLauncher::SetLauncherSink(IUnknownEx* pIUnknownEx)
{
    if (pIUnknownEx == nullptr)
    {
        m_pIClientLauncherSink = nullptr;
        return true;
    }
    m_pIClientLauncherSink =
        static_cast<IClientLauncherSink*>(pIUnknownEx->QueryInterface(IID_IClientLauncherSink, KIV_INTERFACE_VERSION));
    return m_pIClientLauncherSink != nullptr;
}

HWND CClientLauncher::GetChannelWnd() const
{
    return m_ConduitHelper.GetInterface() != nullptr ? m_ConduitHelper->GetConduitWnd() : nullptr;
}

void CClientLauncher::SetTimingForTest(UINT uStartedWatch, UINT uConnectedWatch, DWORD dwCloseWait)
{
    m_uStartedWatch = uStartedWatch;
    m_uConnectedWatch = uConnectedWatch;
    m_dwCloseWait = dwCloseWait;
}

bool CClientLauncher::CreateLauncherWindow()
{
    if (m_hWnd != nullptr)
        return true;
    // Never shown: it only carries the watch timer. Without a main window (a room made on
    // its own) a message-only window does the same.
    CWnd* pMainWnd = AfxGetMainWnd();
    if (pMainWnd != nullptr && pMainWnd->m_hWnd != nullptr)
        return Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 0, 0), pMainWnd, kLauncherWindowID) != FALSE;
    return CreateEx(0, nullptr, nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr) != FALSE;
}

bool CClientLauncher::LoadConduit()
{
    if (m_ConduitHelper.GetInterface() != nullptr)
        return true;
    // The loader keeps its failure text; the room decides what the user sees.
    if (!m_ConduitHelper.LoadComponent())
        return false;
    if (!m_ConduitHelper->SetConduitSink(static_cast<IClientLauncher*>(this)) || !m_ConduitHelper->StartConduit())
    {
        m_ConduitHelper.CloseComponent();
        return false;
    }
    return true;
}

bool CClientLauncher::StartGameClient(LPCWSTR pszProcessName)
{
    if (m_pIClientLauncherSink == nullptr)
        return false;
    ++m_nStartCount;
    lstrcpynW(m_szProcessName, pszProcessName != nullptr ? pszProcessName : L"", ARRAYSIZE(m_szProcessName));

    // Only a bare program name of the work folder is ever started.
    if (!IsBareClientProgramName(pszProcessName, ARRAYSIZE(m_szProcessName)))
        return false;
    if (!CreateLauncherWindow() || !LoadConduit())
        return false;

    if (m_ProcessInfo.hProcess != nullptr)
    {
        if (IsHeldProcessRunning())
        {
            if (IsClientWindow())
            {
                m_pIClientLauncherSink->OnEventProcessReady(true);
                SendProcessData(LauncherControl::kMain, LauncherControl::kSubActivate);
            }
            return true;
        }
        ClearProcess();
    }

    WCHAR szCommandLine[MAX_PATH];
    if (!FormatClientCommandLine(szCommandLine, pszProcessName, GetChannelWnd()))
        return false;
    WCHAR szWorkDirectory[MAX_PATH];
    if (!CKivService::GetWorkDirectory(szWorkDirectory, MAX_PATH))
        return false;
    WCHAR szProgramPath[MAX_PATH];
    const size_t nFolder = wcslen(szWorkDirectory);
    const size_t nName = wcslen(pszProcessName);
    if (nFolder + 1 + nName + 1 > MAX_PATH)
        return false;
    wmemcpy(szProgramPath, szWorkDirectory, nFolder);
    szProgramPath[nFolder] = L'\\';
    wmemcpy(szProgramPath + nFolder + 1, pszProcessName, nName + 1);

    STARTUPINFOW StartupInfo = {};
    StartupInfo.cb = sizeof(StartupInfo);
    if (!::CreateProcessW(szProgramPath, szCommandLine, nullptr, nullptr, FALSE, CREATE_DEFAULT_ERROR_MODE, nullptr,
                          nullptr, &StartupInfo, &m_ProcessInfo))
    {
        m_ProcessInfo = {};
        return false;
    }
    StartWatch(m_uStartedWatch);
    return true;
}

bool CClientLauncher::StopGameClient(bool bNotify)
{
    StopWatch();
    if (m_ProcessInfo.hProcess == nullptr)
        return true;

    DWORD dwWait = 0;
    if (IsClientWindow())
    {
        SendProcessCommand(LauncherControl::kMain, LauncherControl::kSubClose, nullptr, 0);
        dwWait = m_dwCloseWait;
    }
    if (::WaitForSingleObject(m_ProcessInfo.hProcess, dwWait) == WAIT_TIMEOUT)
        ::TerminateProcess(m_ProcessInfo.hProcess, 0);

    DWORD dwExitCode = 0;
    if (!::GetExitCodeProcess(m_ProcessInfo.hProcess, &dwExitCode))
        dwExitCode = 0;
    ClearProcess();
    if (bNotify && m_pIClientLauncherSink != nullptr)
        m_pIClientLauncherSink->OnEventProcessClose(dwExitCode);
    return true;
}

bool CClientLauncher::IsGameClientRunning() const
{
    return m_ProcessInfo.hProcess != nullptr && IsClientWindow();
}

bool CClientLauncher::SendProcessData(WORD wMainCmdID, WORD wSubCmdID, void* pData, WORD wDataSize)
{
    if (m_ConduitHelper.GetInterface() == nullptr)
        return false;
    if (m_hWndClient != nullptr)
        m_ConduitHelper->SendData(m_hWndClient, wMainCmdID, wSubCmdID, pData, wDataSize);
    return true;
}

bool CClientLauncher::SendProcessData(WORD wMainCmdID, WORD wSubCmdID)
{
    if (m_ConduitHelper.GetInterface() == nullptr)
        return false;
    if (m_hWndClient != nullptr)
        m_ConduitHelper->SendData(m_hWndClient, wMainCmdID, wSubCmdID);
    return true;
}

bool CClientLauncher::SendProcessCommand(WORD wMainCmdID, WORD wSubCmdID, void* pData, WORD wDataSize)
{
    if (m_ConduitHelper.GetInterface() == nullptr)
        return false;
    if (m_hWndClient != nullptr)
        m_ConduitHelper->SendCommand(m_hWndClient, wMainCmdID, wSubCmdID, pData, wDataSize);
    return true;
}

bool CClientLauncher::OnConduitData(WORD wMainCmdID, WORD wSubCmdID, VOID* pData, WORD wDataSize, HWND hWndSend)
{
    if (m_pIClientLauncherSink == nullptr || hWndSend == nullptr)
        return true;
    if (m_hWndClient != nullptr && hWndSend != m_hWndClient)
        return true;

    if (wMainCmdID == LauncherControl::kMain && wSubCmdID == LauncherControl::kSubAnnounce)
    {
        // One client per room, and only the one this launcher started.
        if (m_hWndClient != nullptr || !IsFromStartedProcess(hWndSend))
            return true;
        m_hWndClient = hWndSend;
        m_pIClientLauncherSink->OnEventProcessReady(false);
        SendProcessData(LauncherControl::kMain, LauncherControl::kSubActivate);
        // The room may have stopped the client while it was told to get ready.
        if (m_ProcessInfo.hProcess != nullptr)
            StartWatch(m_uConnectedWatch);
        return true;
    }
    if (wMainCmdID == LauncherControl::kMain && wSubCmdID == LauncherControl::kSubClosing)
    {
        // Before its announcement only the started process may say it is going.
        if (m_hWndClient == nullptr && !IsFromStartedProcess(hWndSend))
            return true;
        m_hWndClient = nullptr;
        ReleaseProcess(true);
        return true;
    }
    if (m_hWndClient == nullptr)
        return true;
    m_pIClientLauncherSink->OnEventProcessData(wMainCmdID, wSubCmdID, pData, wDataSize);
    return true;
}

void CClientLauncher::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kWatchTimer)
    {
        CWnd::OnTimer(nIDEvent);
        return;
    }
    if (m_ProcessInfo.hProcess == nullptr || IsClientWindow())
        return;
    // Never announced, or its window is gone. A client that never announced itself is
    // not ended: the lobby only stops watching it.
    ReleaseProcess(false);
    if (m_pIClientLauncherSink != nullptr)
        m_pIClientLauncherSink->OnEventProcessError();
}

void CClientLauncher::StartWatch(UINT uPeriod)
{
    if (m_hWnd == nullptr)
        return;
    SetTimer(kWatchTimer, uPeriod);
    m_uWatchPeriod = uPeriod;
}

void CClientLauncher::StopWatch()
{
    if (m_hWnd != nullptr)
        KillTimer(kWatchTimer);
    m_uWatchPeriod = 0;
}

void CClientLauncher::ReleaseProcess(bool bNotify)
{
    StopWatch();
    if (m_ProcessInfo.hProcess == nullptr)
        return;
    ClearProcess();
    if (bNotify && m_pIClientLauncherSink != nullptr)
        m_pIClientLauncherSink->OnEventProcessClose(0);
}

void CClientLauncher::ClearProcess()
{
    if (m_ProcessInfo.hThread != nullptr)
        ::CloseHandle(m_ProcessInfo.hThread);
    if (m_ProcessInfo.hProcess != nullptr)
        ::CloseHandle(m_ProcessInfo.hProcess);
    m_ProcessInfo = {};
    m_hWndClient = nullptr;
}

bool CClientLauncher::IsHeldProcessRunning() const
{
    return m_ProcessInfo.hProcess != nullptr && ::WaitForSingleObject(m_ProcessInfo.hProcess, 0) == WAIT_TIMEOUT;
}

bool CClientLauncher::IsClientWindow() const
{
    return m_hWndClient != nullptr && ::IsWindow(m_hWndClient);
}

bool CClientLauncher::IsFromStartedProcess(HWND hWndSend) const
{
    if (m_ProcessInfo.hProcess == nullptr || !::IsWindow(hWndSend))
        return false;
    DWORD dwProcessId = 0;
    ::GetWindowThreadProcessId(hWndSend, &dwProcessId);
    return dwProcessId != 0 && dwProcessId == m_ProcessInfo.dwProcessId;
}
