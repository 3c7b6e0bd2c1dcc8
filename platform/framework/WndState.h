// Per-thread state of the window layer (inside Trellis only, not installed with it).
#pragma once

#include <windows.h>

#include <unordered_map>
#include <vector>

class CWnd;
class CMenu;

namespace Trellis::Detail {

// Zero-initialised per thread; only plain members, so no thread-exit destructor is needed.
struct ThreadState
{
    MSG msgCur;                // the message the innermost window procedure is handling
    LRESULT lastDefault;       // result of the last Default() within that message
    CWnd* pWndInit;            // object waiting for its window (creation hook)
    HHOOK hCbtHook;
    HMENU hTrackMenu;          // popup menu being tracked or last opened (owner-draw routing)
    std::unordered_map<HWND, CWnd*>* pTempWnd;
    std::vector<CWnd*>* pDeadTempWnd;   // temporaries whose window died; freed with the rest
    std::unordered_map<HMENU, CMenu*>* pTempMenu;
};

ThreadState& GetThreadState();

// Binds pWnd to the next window this thread creates (CreateWindowEx, CreateDialog...).
// Nests; the hook is installed by the outermost scope only.
class CreateHookScope
{
public:
    explicit CreateHookScope(CWnd* pWnd);
    ~CreateHookScope();
    CreateHookScope(const CreateHookScope&) = delete;
    CreateHookScope& operator=(const CreateHookScope&) = delete;

private:
    CWnd* m_pPrevious;
    bool m_bInstalled = false;
};

// Owner-drawn menu items reach the CMenu object of their popup (or of the tracked menu).
// FALSE when no CMenu object takes them.
BOOL RouteMenuDrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
BOOL RouteMenuMeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);

// Sends queued messages through the application's (or the plain) PreTranslateMessage walk.
BOOL PreTranslateThreadMessage(MSG* pMsg);

// Runs a handler inside an exception guard: exceptions must not unwind through the
// system's window procedure frames. Reports and answers the fallback.
void ReportHandlerException(const MSG& msg);

} // namespace Trellis::Detail
