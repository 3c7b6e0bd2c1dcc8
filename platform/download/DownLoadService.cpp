#include <windows.h>

#include "platform/download/DownLoadService.h"

#include "platform/download/DownLoadTransfer.h"

#include <new>

namespace
{
constexpr LPCWSTR kWindowClass = L"KivDownLoadWindow";
constexpr UINT kEventMessage = WM_APP + 0x146;
bool g_bClassRegistered = false;

HMODULE OwnModule()
{
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&OwnModule), &module);
    return module;
}
} // namespace

class CDownLoadService::CDispatch
{
    CDownLoadService* m_pService;

public:
    explicit CDispatch(CDownLoadService* pService) : m_pService(pService) { ++m_pService->m_nDispatchDepth; }
    ~CDispatch()
    {
        if (--m_pService->m_nDispatchDepth == 0 && m_pService->m_bReleased)
            delete m_pService;
    }
    CDispatch(const CDispatch&) = delete;
    CDispatch& operator=(const CDispatch&) = delete;
};

CDownLoadService* CDownLoadService::Create()
{
    HMODULE module = OwnModule();
    if (module == nullptr)
        return nullptr;
    if (!g_bClassRegistered)
    {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = WindowProc;
        wc.hInstance = module;
        wc.lpszClassName = kWindowClass;
        g_bClassRegistered = RegisterClassExW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
        if (!g_bClassRegistered)
            return nullptr;
    }
    auto* service = new (std::nothrow) CDownLoadService;
    if (service == nullptr)
        return nullptr;
    service->m_hWnd = CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, module, service);
    if (service->m_hWnd == nullptr)
    {
        delete service;
        return nullptr;
    }
    return service;
}

void CDownLoadService::UnregisterWindowClass(HINSTANCE instance)
{
    if (g_bClassRegistered)
        UnregisterClassW(kWindowClass, instance);
    g_bClassRegistered = false;
}

CDownLoadService::~CDownLoadService()
{
    m_pSink = nullptr;
    CloseDownLoad();
    if (m_hWnd != nullptr)
    {
        DrainEvents();
        SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, 0);
        DestroyWindow(m_hWnd);
        m_hWnd = nullptr;
    }
}

void CDownLoadService::Release()
{
    if (m_bReleased)
        return;
    m_bReleased = true;
    m_pSink = nullptr;
    CloseDownLoad();
    if (m_nDispatchDepth > 0)
    {
        // Released from inside a sink call: the delete waits for that call to unwind,
        // and this module must stay loaded for it.
        HMODULE module = nullptr;
        GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                           reinterpret_cast<LPCWSTR>(&OwnModule), &module);
        return;
    }
    delete this;
}

void* CDownLoadService::QueryInterface(REFGUID guid, DWORD version)
{
    if (InterfaceMatches(guid, version, IID_IDownLoad))
        return static_cast<IDownLoad*>(this);
    if (InterfaceMatches(guid, version, IID_IUnknownEx))
        return static_cast<IUnknownEx*>(this);
    return nullptr;
}

bool CDownLoadService::PerformDownLoad(LPCWSTR pszUrl, IUnknownEx* pIUnknownEx)
{
    CloseDownLoad();
    if (m_bReleased || pIUnknownEx == nullptr || pszUrl == nullptr)
        return false;
    auto* pSink = static_cast<IDownLoadSink*>(pIUnknownEx->QueryInterface(IID_IDownLoadSink, KIV_INTERFACE_VERSION));
    if (pSink == nullptr)
        return false;
    CDownLoadTransfer* pTransfer = CDownLoadTransfer::Start(pszUrl, m_hWnd, kEventMessage, ++m_dwGeneration);
    if (pTransfer == nullptr)
        return false;
    m_pSink = pSink;
    m_pTransfer = pTransfer;
    return true;
}

VOID CDownLoadService::CloseDownLoad()
{
    ++m_dwGeneration;
    if (m_pTransfer != nullptr)
    {
        CDownLoadTransfer* pTransfer = m_pTransfer;
        m_pTransfer = nullptr;
        pTransfer->Cancel();
        pTransfer->Release();
    }
}

void CDownLoadService::FreeEvent(tagDownLoadEvent* pEvent)
{
    if (pEvent->kind == tagDownLoadEvent::Data)
        pEvent->pTransfer->ReturnCredit();
    pEvent->pTransfer->Release();
    delete pEvent;
}

void CDownLoadService::DrainEvents()
{
    // A quit the thread has not yet seen comes whatever the filter says: it stays the
    // thread's, and carries no event.
    MSG msg;
    bool bQuit = false;
    int nExitCode = 0;
    while (PeekMessageW(&msg, m_hWnd, kEventMessage, kEventMessage, PM_REMOVE))
    {
        if (msg.message == WM_QUIT)
        {
            bQuit = true;
            nExitCode = static_cast<int>(msg.wParam);
        }
        else if (msg.message == kEventMessage)
        {
            FreeEvent(reinterpret_cast<tagDownLoadEvent*>(msg.lParam));
        }
    }
    if (bQuit)
        PostQuitMessage(nExitCode);
}

void CDownLoadService::Deliver(tagDownLoadEvent* pEvent)
{
    if (pEvent->dwGeneration != m_dwGeneration || m_pTransfer == nullptr || m_pSink == nullptr)
        return;
    const DWORD dwGeneration = m_dwGeneration;
    // The last event of a download ends it before the sink hears of it, so the sink may
    // start the next one from inside the call.
    const bool bFinal = pEvent->kind == tagDownLoadEvent::Error ||
                        (pEvent->kind == tagDownLoadEvent::Status && pEvent->cbCode == DOWNLOAD_STATUS_COMPLETE);
    IDownLoadSink* pSink = m_pSink;
    if (bFinal)
    {
        CloseDownLoad();
        m_pSink = nullptr;
    }
    bool bGoOn = true;
    switch (pEvent->kind)
    {
    case tagDownLoadEvent::Error:
        pSink->OnDownLoadError(pEvent->cbCode);
        break;
    case tagDownLoadEvent::Status:
        bGoOn = pSink->OnDownLoadStatus(pEvent->cbCode);
        break;
    case tagDownLoadEvent::Information:
        bGoOn = pSink->OnDataInformation(pEvent->dwTotalSize, pEvent->strContentType.c_str(),
                                         pEvent->strLocation.c_str());
        break;
    case tagDownLoadEvent::Data:
        bGoOn = pSink->OnDataStream(pEvent->data.data(), static_cast<WORD>(pEvent->data.size()));
        break;
    }
    if (!bGoOn && !bFinal && !m_bReleased && dwGeneration == m_dwGeneration)
    {
        CloseDownLoad();
        m_pSink = nullptr;
    }
}

LRESULT CALLBACK CDownLoadService::WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
    {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        return DefWindowProcW(hWnd, message, wParam, lParam);
    }
    if (message != kEventMessage)
        return DefWindowProcW(hWnd, message, wParam, lParam);
    auto* pEvent = reinterpret_cast<tagDownLoadEvent*>(lParam);
    auto* self = reinterpret_cast<CDownLoadService*>(GetWindowLongPtrW(hWnd, GWLP_USERDATA));
    if (self != nullptr && !self->m_bReleased)
    {
        CDispatch dispatch(self);
        try
        {
            self->Deliver(pEvent);
        }
        catch (...)
        {
            // Nothing the owner throws crosses into the message loop of another module.
        }
    }
    FreeEvent(pEvent);
    return 0;
}
