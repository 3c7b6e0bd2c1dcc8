#include <windows.h>

#include <unordered_map>
#include <vector>

#include "platform/framework/Menu.h"
#include "platform/framework/ModuleState.h"
#include "platform/framework/Wnd.h"
#include "platform/framework/WndState.h"

using Trellis::Detail::GetThreadState;

namespace {

struct MenuMap
{
    SRWLOCK lock = SRWLOCK_INIT;
    std::unordered_map<HMENU, CMenu*> objects;
};

MenuMap& Map()
{
    static MenuMap* s_pMap = new MenuMap;   // menus may outlive our statics at exit
    return *s_pMap;
}

CMenu* LookupPermanent(HMENU hMenu)
{
    MenuMap& m = Map();
    AcquireSRWLockShared(&m.lock);
    auto it = m.objects.find(hMenu);
    CMenu* p = it == m.objects.end() ? nullptr : it->second;
    ReleaseSRWLockShared(&m.lock);
    return p;
}

// The popup of the innermost TrackPopupMenu of this thread.
thread_local HMENU t_hTrackRoot = nullptr;

// The popup (hMenu or one of its submenus) that holds the item with this command id.
HMENU FindPopupOf(HMENU hMenu, UINT nID, int nDepth = 0)
{
    if (!hMenu || nDepth > 16)
        return nullptr;
    int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; ++i)
    {
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_ID | MIIM_SUBMENU;
        if (!::GetMenuItemInfoW(hMenu, static_cast<UINT>(i), TRUE, &info))
            continue;
        if (info.hSubMenu)
        {
            if (HMENU hFound = FindPopupOf(info.hSubMenu, nID, nDepth + 1))
                return hFound;
        }
        else if (info.wID == nID)
        {
            return hMenu;
        }
    }
    return nullptr;
}

} // namespace

struct MenuRouting
{
    static BOOL Measure(CMenu* pMenu, LPMEASUREITEMSTRUCT p)
    {
        pMenu->m_bUnhandled = false;
        pMenu->MeasureItem(p);
        bool bUnhandled = pMenu->m_bUnhandled;
        pMenu->m_bUnhandled = false;
        return !bUnhandled;
    }

    static BOOL Draw(CMenu* pMenu, LPDRAWITEMSTRUCT p)
    {
        pMenu->m_bUnhandled = false;
        pMenu->DrawItem(p);
        bool bUnhandled = pMenu->m_bUnhandled;
        pMenu->m_bUnhandled = false;
        return !bUnhandled;
    }
};

namespace Trellis::Detail {

BOOL RouteMenuDrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CMenu* pMenu = LookupPermanent(reinterpret_cast<HMENU>(lpDrawItemStruct->hwndItem));
    if (!pMenu)
        pMenu = LookupPermanent(t_hTrackRoot);
    return pMenu ? MenuRouting::Draw(pMenu, lpDrawItemStruct) : FALSE;
}

BOOL RouteMenuMeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    const UINT nID = lpMeasureItemStruct->itemID;
    for (HMENU hRoot : {GetThreadState().hTrackMenu, t_hTrackRoot})
    {
        HMENU hPopup = FindPopupOf(hRoot, nID);
        if (!hPopup)
            continue;
        CMenu* pMenu = LookupPermanent(hPopup);
        if (!pMenu)
            pMenu = LookupPermanent(hRoot);
        if (pMenu)
            return MenuRouting::Measure(pMenu, lpMeasureItemStruct);
    }
    return FALSE;
}

} // namespace Trellis::Detail

void CMenu::DeleteTempMap()
{
    auto& ts = GetThreadState();
    if (!ts.pTempMenu)
        return;
    auto temps = std::move(*ts.pTempMenu);
    ts.pTempMenu->clear();
    for (auto& entry : temps)
    {
        entry.second->m_hMenu = nullptr;   // borrowed: never destroyed here
        delete entry.second;
    }
}

CMenu::~CMenu()
{
    if (m_hMenu && LookupPermanent(m_hMenu) == this)
        DestroyMenu();
}

CMenu* CMenu::FromHandle(HMENU hMenu)
{
    if (!hMenu)
        return nullptr;
    if (CMenu* p = LookupPermanent(hMenu))
        return p;
    auto& ts = GetThreadState();
    if (!ts.pTempMenu)
        ts.pTempMenu = new std::unordered_map<HMENU, CMenu*>;
    auto it = ts.pTempMenu->find(hMenu);
    if (it != ts.pTempMenu->end())
        return it->second;
    CMenu* p = new CMenu;
    p->m_hMenu = hMenu;
    ts.pTempMenu->emplace(hMenu, p);
    return p;
}

CMenu* CMenu::FromHandlePermanent(HMENU hMenu)
{
    return hMenu ? LookupPermanent(hMenu) : nullptr;
}

int CMenu::GetPermanentCount()
{
    MenuMap& m = Map();
    AcquireSRWLockShared(&m.lock);
    int n = static_cast<int>(m.objects.size());
    ReleaseSRWLockShared(&m.lock);
    return n;
}

HMENU CMenu::GetSafeHmenu() const
{
    const CMenu* p = this;
    __asm__("" : "+r"(p));   // callers ask through null pointers, as with windows
    return p ? p->m_hMenu : nullptr;
}

BOOL CMenu::Attach(HMENU hMenu)
{
    if (!hMenu || m_hMenu || !::IsMenu(hMenu))
        return FALSE;
    MenuMap& m = Map();
    AcquireSRWLockExclusive(&m.lock);
    bool bInserted = m.objects.emplace(hMenu, this).second;
    ReleaseSRWLockExclusive(&m.lock);
    if (!bInserted)
        return FALSE;
    m_hMenu = hMenu;
    return TRUE;
}

HMENU CMenu::Detach()
{
    HMENU hMenu = m_hMenu;
    if (!hMenu)
        return nullptr;
    MenuMap& m = Map();
    AcquireSRWLockExclusive(&m.lock);
    auto it = m.objects.find(hMenu);
    if (it != m.objects.end() && it->second == this)
        m.objects.erase(it);
    ReleaseSRWLockExclusive(&m.lock);
    m_hMenu = nullptr;
    return hMenu;
}

BOOL CMenu::CreateMenu()
{
    if (m_hMenu)
        return FALSE;
    HMENU hMenu = ::CreateMenu();
    if (hMenu && Attach(hMenu))
        return TRUE;
    if (hMenu)
        ::DestroyMenu(hMenu);
    return FALSE;
}

BOOL CMenu::CreatePopupMenu()
{
    if (m_hMenu)
        return FALSE;
    HMENU hMenu = ::CreatePopupMenu();
    if (hMenu && Attach(hMenu))
        return TRUE;
    if (hMenu)
        ::DestroyMenu(hMenu);
    return FALSE;
}

BOOL CMenu::LoadMenu(UINT nIDResource)
{
    return LoadMenu(MAKEINTRESOURCEW(nIDResource));
}

BOOL CMenu::LoadMenu(LPCWSTR lpszResourceName)
{
    if (m_hMenu)
        return FALSE;
    HINSTANCE hModule = AfxFindResourceHandle(lpszResourceName, RT_MENU);
    HMENU hMenu = hModule ? ::LoadMenuW(hModule, lpszResourceName) : nullptr;
    if (hMenu && Attach(hMenu))
        return TRUE;
    if (hMenu)
        ::DestroyMenu(hMenu);
    return FALSE;
}

BOOL CMenu::DestroyMenu()
{
    if (!m_hMenu)
        return FALSE;
    return ::DestroyMenu(Detach());
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    int nLength = ::GetMenuStringW(m_hMenu, nIDItem, nullptr, 0, nFlags);
    if (nLength <= 0)
    {
        rString.Empty();
        return 0;
    }
    std::vector<WCHAR> buffer(static_cast<size_t>(nLength) + 1);
    nLength = ::GetMenuStringW(m_hMenu, nIDItem, buffer.data(), nLength + 1, nFlags);
    rString = CString(buffer.data(), nLength);
    return nLength;
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect)
{
    HMENU hPrevious = t_hTrackRoot;
    t_hTrackRoot = m_hMenu;
    BOOL bResult = ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, CWnd::HandleOf(pWnd), lpRect);
    t_hTrackRoot = hPrevious;
    return bResult;
}

void CMenu::DrawItem(LPDRAWITEMSTRUCT)
{
    m_bUnhandled = true;
}

void CMenu::MeasureItem(LPMEASUREITEMSTRUCT)
{
    m_bUnhandled = true;
}
