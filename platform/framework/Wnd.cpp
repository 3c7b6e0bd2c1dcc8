#include <windows.h>

#include <unordered_map>
#include <vector>

#include "platform/framework/OleControl.h"
#include "platform/framework/WinApp.h"
#include "platform/framework/Wnd.h"
#include "platform/framework/WndState.h"

using Trellis::Detail::ThreadState;

namespace {

thread_local ThreadState t_state;

// One map per process. Windows may outlive our static objects at exit, so the map is
// never destroyed.
struct HandleMap
{
    SRWLOCK lock = SRWLOCK_INIT;
    std::unordered_map<HWND, CWnd*> objects;
    // Windows whose object went away while another subclass sat above ours: our
    // procedure stays in their chain and forwards to the procedure we replaced.
    std::unordered_map<HWND, WNDPROC> orphans;
};

HandleMap& Map()
{
    static HandleMap* s_pMap = new HandleMap;
    return *s_pMap;
}

CWnd* LookupPermanent(HWND hWnd)
{
    HandleMap& m = Map();
    AcquireSRWLockShared(&m.lock);
    auto it = m.objects.find(hWnd);
    CWnd* p = it == m.objects.end() ? nullptr : it->second;
    ReleaseSRWLockShared(&m.lock);
    return p;
}

bool InsertPermanent(HWND hWnd, CWnd* pWnd)
{
    HandleMap& m = Map();
    AcquireSRWLockExclusive(&m.lock);
    bool inserted = m.objects.emplace(hWnd, pWnd).second;
    ReleaseSRWLockExclusive(&m.lock);
    return inserted;
}

void ErasePermanent(HWND hWnd, CWnd* pWnd)
{
    HandleMap& m = Map();
    AcquireSRWLockExclusive(&m.lock);
    auto it = m.objects.find(hWnd);
    if (it != m.objects.end() && it->second == pWnd)
        m.objects.erase(it);
    ReleaseSRWLockExclusive(&m.lock);
}

WNDPROC FindOrphan(HWND hWnd, bool bErase)
{
    HandleMap& m = Map();
    AcquireSRWLockExclusive(&m.lock);
    WNDPROC proc = nullptr;
    auto it = m.orphans.find(hWnd);
    if (it != m.orphans.end())
    {
        proc = it->second;
        if (bErase)
            m.orphans.erase(it);
    }
    ReleaseSRWLockExclusive(&m.lock);
    return proc;
}

void AddOrphan(HWND hWnd, WNDPROC proc)
{
    HandleMap& m = Map();
    AcquireSRWLockExclusive(&m.lock);
    m.orphans[hWnd] = proc;
    ReleaseSRWLockExclusive(&m.lock);
}

LRESULT CALLBACK StdWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// The system creates an input-method window beside the first top-level window of a
// thread; it must not take the object that waits for its own window.
bool IsImeWindow(HWND hWnd)
{
    WCHAR szClass[32] = {};
    ::GetClassNameW(hWnd, szClass, 32);
    return lstrcmpiW(szClass, L"IME") == 0 || lstrcmpiW(szClass, L"MSCTFIME UI") == 0;
}

LRESULT CALLBACK CbtHook(int nCode, WPARAM wParam, LPARAM lParam);

} // namespace

// The private side of CWnd that the window procedure and the hook need.
struct WndBinding
{
    static void BindCreated(CWnd* pWnd, HWND hWnd)
    {
        pWnd->m_hWnd = hWnd;
        InsertPermanent(hWnd, pWnd);
        pWnd->PreSubclassWindow();
        auto old = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&StdWndProc)));
        pWnd->m_pfnSuper = old == &StdWndProc ? nullptr : old;
    }

    static LRESULT Call(CWnd* pWnd, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        ThreadState& ts = t_state;
        const MSG saved = ts.msgCur;
        const LRESULT savedDefault = ts.lastDefault;
        ts.msgCur = MSG{hWnd, message, wParam, lParam, 0, {0, 0}};
        ts.lastDefault = 0;

        LRESULT lResult = 0;
        try
        {
            lResult = pWnd->WindowProc(message, wParam, lParam);
        }
        catch (...)
        {
            Trellis::Detail::ReportHandlerException(ts.msgCur);
            CWinApp* pApp = AfxGetApp();
            lResult = pApp ? pApp->ProcessWndProcException(&ts.msgCur)
                           : (message == WM_CREATE ? -1 : 0);
        }
        if (message == WM_NCDESTROY)
            EndBinding(pWnd, hWnd);

        ts.msgCur = saved;
        ts.lastDefault = savedDefault;
        return lResult;
    }

    // The window is gone: forget it everywhere, then let the object decide its own fate.
    static void EndBinding(CWnd* pWnd, HWND hWnd)
    {
        ErasePermanent(hWnd, pWnd);
        FindOrphan(hWnd, true);
        ThreadState& ts = t_state;
        if (ts.pTempWnd)
        {
            auto it = ts.pTempWnd->find(hWnd);
            if (it != ts.pTempWnd->end())
            {
                it->second->m_hWnd = nullptr;
                if (!ts.pDeadTempWnd)
                    ts.pDeadTempWnd = new std::vector<CWnd*>;
                ts.pDeadTempWnd->push_back(it->second);
                ts.pTempWnd->erase(it);
            }
        }
        if (pWnd->m_hWnd == hWnd)
        {
            pWnd->m_hWnd = nullptr;
            pWnd->m_pfnSuper = nullptr;
        }
        if (pWnd->m_pCtrlSite)
        {
            pWnd->m_pCtrlSite->Close();
            pWnd->m_pCtrlSite = nullptr;
        }

        CWinApp* pApp = AfxGetApp();
        if (pApp && pApp->m_pMainWnd == pWnd)
        {
            pApp->m_pMainWnd = nullptr;
            if (pApp->m_nThreadID == ::GetCurrentThreadId())
                ::PostQuitMessage(0);
        }
        try
        {
            pWnd->PostNcDestroy();
        }
        catch (...)
        {
            Trellis::Detail::ReportHandlerException(MSG{hWnd, WM_NCDESTROY, 0, 0, 0, {0, 0}});
        }
    }
};

namespace {

LRESULT CALLBACK StdWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* pWnd = LookupPermanent(hWnd);
    if (!pWnd)
    {
        WNDPROC super = FindOrphan(hWnd, message == WM_NCDESTROY);
        return super ? ::CallWindowProcW(super, hWnd, message, wParam, lParam)
                     : ::DefWindowProcW(hWnd, message, wParam, lParam);
    }
    return WndBinding::Call(pWnd, hWnd, message, wParam, lParam);
}

LRESULT CALLBACK CbtHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    ThreadState& ts = t_state;
    if (nCode == HCBT_CREATEWND && ts.pWndInit)
    {
        HWND hWnd = reinterpret_cast<HWND>(wParam);
        if (!IsImeWindow(hWnd))
        {
            CWnd* pWnd = ts.pWndInit;
            ts.pWndInit = nullptr;
            try
            {
                WndBinding::BindCreated(pWnd, hWnd);
            }
            catch (...)
            {
                Trellis::Detail::ReportHandlerException(MSG{hWnd, WM_NCCREATE, 0, 0, 0, {0, 0}});
            }
        }
    }
    return ::CallNextHookEx(ts.hCbtHook, nCode, wParam, lParam);
}

} // namespace

namespace Trellis::Detail {

ThreadState& GetThreadState()
{
    return t_state;
}

void ReportHandlerException(const MSG& msg)
{
    WCHAR szLine[128];
    wsprintfW(szLine, L"Trellis: a handler of message 0x%04X (window %p) threw\n", msg.message,
              static_cast<void*>(msg.hwnd));
    ::OutputDebugStringW(szLine);
}

CreateHookScope::CreateHookScope(CWnd* pWnd)
{
    ThreadState& ts = t_state;
    m_pPrevious = ts.pWndInit;
    ts.pWndInit = pWnd;
    if (!ts.hCbtHook)
    {
        ts.hCbtHook = ::SetWindowsHookExW(WH_CBT, &CbtHook, nullptr, ::GetCurrentThreadId());
        m_bInstalled = ts.hCbtHook != nullptr;
    }
}

CreateHookScope::~CreateHookScope()
{
    ThreadState& ts = t_state;
    if (m_bInstalled)
    {
        ::UnhookWindowsHookEx(ts.hCbtHook);
        ts.hCbtHook = nullptr;
    }
    ts.pWndInit = m_pPrevious;
}

BOOL PreTranslateThreadMessage(MSG* pMsg)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp)
        return pApp->PreTranslateMessage(pMsg);
    return CWnd::WalkPreTranslateTree(nullptr, pMsg);
}

} // namespace Trellis::Detail

const CWnd CWnd::wndTop(HWND_TOP);
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

CWnd::CWnd() = default;

CWnd::~CWnd()
{
    if (m_hWnd && LookupPermanent(m_hWnd) == this)
    {
        // Our own handlers are gone already; the window still gets its destroy messages.
        if (!::DestroyWindow(m_hWnd))
            Detach();
    }
    if (m_pCtrlSite)
    {
        m_pCtrlSite->Close();
        m_pCtrlSite = nullptr;
    }
}

CWnd* CWnd::FromHandle(HWND hWnd)
{
    if (!hWnd)
        return nullptr;
    if (CWnd* p = LookupPermanent(hWnd))
        return p;
    ThreadState& ts = t_state;
    if (!ts.pTempWnd)
        ts.pTempWnd = new std::unordered_map<HWND, CWnd*>;
    auto it = ts.pTempWnd->find(hWnd);
    if (it != ts.pTempWnd->end())
        return it->second;
    CWnd* p = new CWnd;
    p->m_hWnd = hWnd;
    ts.pTempWnd->emplace(hWnd, p);
    return p;
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd)
{
    return hWnd ? LookupPermanent(hWnd) : nullptr;
}

int CWnd::GetPermanentCount()
{
    HandleMap& m = Map();
    AcquireSRWLockShared(&m.lock);
    int n = static_cast<int>(m.objects.size());
    ReleaseSRWLockShared(&m.lock);
    return n;
}

int CWnd::GetTemporaryCount()
{
    const ThreadState& ts = t_state;
    return (ts.pTempWnd ? static_cast<int>(ts.pTempWnd->size()) : 0) +
           (ts.pDeadTempWnd ? static_cast<int>(ts.pDeadTempWnd->size()) : 0);
}

void CWnd::DeleteTempMap()
{
    ThreadState& ts = t_state;
    if (ts.pTempWnd)
    {
        auto temps = std::move(*ts.pTempWnd);
        ts.pTempWnd->clear();
        for (auto& entry : temps)
        {
            entry.second->m_hWnd = nullptr;
            delete entry.second;
        }
    }
    if (ts.pDeadTempWnd)
    {
        auto dead = std::move(*ts.pDeadTempWnd);
        ts.pDeadTempWnd->clear();
        for (CWnd* p : dead)
            delete p;
    }
}

BOOL CWnd::Attach(HWND hWndNew)
{
    if (!hWndNew || m_hWnd || !::IsWindow(hWndNew))
        return FALSE;
    if (!InsertPermanent(hWndNew, this))
        return FALSE;   // another object has that window already
    m_hWnd = hWndNew;
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND hWnd = m_hWnd;
    if (hWnd)
    {
        ErasePermanent(hWnd, this);
        m_hWnd = nullptr;
    }
    return hWnd;
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    if (!Attach(hWnd))
        return FALSE;
    PreSubclassWindow();

    // Our procedure is in the chain already when an earlier object left while another
    // subclass sat above it: take its place there. Installing a second copy on top would
    // send every message round the chain for ever.
    if (WNDPROC pfnOrphan = FindOrphan(hWnd, true))
    {
        m_pfnSuper = pfnOrphan;
        return TRUE;
    }
    auto current = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hWnd, GWLP_WNDPROC));
    if (current == &StdWndProc)
    {
        m_pfnSuper = nullptr;   // a class of ours: DefWindowProc is next
        return TRUE;
    }
    ::SetLastError(0);
    auto old = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&StdWndProc)));
    if (!old && ::GetLastError() != 0)
    {
        Detach();   // a window of another process
        return FALSE;
    }
    m_pfnSuper = old;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    HWND hParent = CWnd::HandleOf(pParent);
    HWND hItem = hParent ? ::GetDlgItem(hParent, static_cast<int>(nID)) : nullptr;
    return hItem ? SubclassWindow(hItem) : FALSE;
}

HWND CWnd::UnsubclassWindow()
{
    HWND hWnd = m_hWnd;
    if (!hWnd || LookupPermanent(hWnd) != this)
        return nullptr;
    if (m_pfnSuper)
    {
        auto current = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hWnd, GWLP_WNDPROC));
        if (current == &StdWndProc)
            ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
        else
            AddOrphan(hWnd, m_pfnSuper);
    }
    m_pfnSuper = nullptr;
    return Detach();
}

BOOL CWnd::Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle,
                  const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCWSTR lpszClassName, LPCWSTR lpszWindowName,
                    DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    HMENU hMenu = (dwStyle & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)) : nullptr;
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, CWnd::HandleOf(pParentWnd),
                    hMenu, lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCWSTR lpszClassName, LPCWSTR lpszWindowName,
                    DWORD dwStyle, int x, int y, int nWidth, int nHeight, HWND hWndParent,
                    HMENU nIDorHMenu, LPVOID lpParam)
{
    if (m_hWnd)
        return FALSE;
    CREATESTRUCTW cs{};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = dwStyle;
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = lpParam;
    if (!PreCreateWindow(cs))
        return FALSE;
    if (!cs.lpszClass)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW));

    HWND hWnd;
    {
        Trellis::Detail::CreateHookScope hook(this);
        hWnd = ::CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style, cs.x, cs.y,
                                 cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance,
                                 cs.lpCreateParams);
    }
    // A failed WM_CREATE destroyed the window, and a frame deleted itself with it: touch
    // no member then.
    if (!hWnd)
        return FALSE;
    if (!m_hWnd && !FromHandlePermanent(hWnd))
        SubclassWindow(hWnd);   // no hook could be set: take it over late
    return m_hWnd == hWnd;
}

BOOL CWnd::DestroyWindow()
{
    return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCTW&)
{
    return TRUE;
}

void CWnd::PreSubclassWindow()
{
}

void CWnd::PostNcDestroy()
{
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    if (!OnWndMsg(message, wParam, lParam, &lResult))
        lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pfnSuper)
        return ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default()
{
    ThreadState& ts = t_state;
    // A handler called directly (not from the window procedure) has no message to pass on.
    if (!m_hWnd || ts.msgCur.hwnd != m_hWnd)
        return 0;
    const MSG msg = ts.msgCur;
    LRESULT lResult = DefWindowProc(msg.message, msg.wParam, msg.lParam);
    ts.lastDefault = lResult;
    return lResult;
}

const MSG* CWnd::GetCurrentMessage()
{
    return &t_state.msgCur;
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    for (HWND hWnd = pMsg->hwnd; hWnd; hWnd = ::GetParent(hWnd))
    {
        CWnd* pWnd = FromHandlePermanent(hWnd);
        if (pWnd && pWnd->PreTranslateMessage(pMsg))
            return TRUE;
        if (hWnd == hWndStop)
            break;
    }
    return FALSE;
}

int CWnd::RunModalLoop()
{
    HWND hWnd = m_hWnd;
    m_bContinueModal = !m_bEndModalPending;   // ended before it began (from OnInitDialog)
    m_bEndModalPending = false;
    m_bInModalLoop = true;
    MSG msg;
    while (m_bContinueModal && ::IsWindow(hWnd))
    {
        BOOL bGot = ::GetMessageW(&msg, nullptr, 0, 0);
        if (bGot == -1)
            break;
        if (!bGot)
        {
            // The program is ending: leave the quit for the outer loop as well.
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (!Trellis::Detail::PreTranslateThreadMessage(&msg))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    m_bInModalLoop = false;
    m_bContinueModal = false;
    return m_nModalResult;
}

void CWnd::EndModalLoop(int nResult)
{
    m_nModalResult = nResult;
    if (!m_bInModalLoop)
        m_bEndModalPending = true;
    if (m_bContinueModal)
    {
        m_bContinueModal = false;
        if (m_hWnd)
            ::PostMessageW(m_hWnd, WM_NULL, 0, 0);   // wakes the loop's GetMessage
    }
}
