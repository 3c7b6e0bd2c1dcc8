// CMenu: a thin object over a menu handle, with owner-drawn items.
//
// Owner-drawn items (MF_OWNERDRAW) reach the MeasureItem and DrawItem of the CMenu object
// that holds their popup: WM_DRAWITEM names the popup's handle; WM_MEASUREITEM names only
// the item, so it goes to the object of the popup that is being opened (the one tracked
// by TrackPopupMenu, or the last one WM_INITMENUPOPUP announced). The owner window must
// be one of our CWnd objects, since its window procedure does the routing. Without a CMenu
// object the owner's OnMeasureItem/OnDrawItem get the message.
#pragma once

#include <windows.h>

#include "platform/framework/CString.h"
#include "platform/framework/TrellisApi.h"

class CWnd;

class TRELLIS_API CMenu
{
public:
    HMENU m_hMenu = nullptr;

    CMenu() = default;
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;
    // Destroys an owned menu (created, loaded or attached through this object).
    virtual ~CMenu();

    // The bound object, else a borrowing wrapper of the calling thread freed when idle.
    static CMenu* FromHandle(HMENU hMenu);
    static CMenu* FromHandlePermanent(HMENU hMenu);
    // Frees the calling thread's borrowing wrappers (the message loop does it when idle).
    static void DeleteTempMap();

    HMENU GetSafeHmenu() const;
    operator HMENU() const { return GetSafeHmenu(); }

    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    // A MENU resource over the resource module chain.
    BOOL LoadMenu(UINT nIDResource);
    BOOL LoadMenu(LPCWSTR lpszResourceName);
    BOOL Attach(HMENU hMenu);
    HMENU Detach();
    BOOL DestroyMenu();

    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCWSTR lpszNewItem = nullptr)
    {
        return ::AppendMenuW(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
    }
    BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCWSTR lpszNewItem = nullptr)
    {
        return ::InsertMenuW(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
    }
    BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCWSTR lpszNewItem = nullptr)
    {
        return ::ModifyMenuW(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
    }
    BOOL RemoveMenu(UINT nPosition, UINT nFlags) { return ::RemoveMenu(m_hMenu, nPosition, nFlags); }
    BOOL DeleteMenu(UINT nPosition, UINT nFlags) { return ::DeleteMenu(m_hMenu, nPosition, nFlags); }
    UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck)
    {
        return static_cast<UINT>(::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck));
    }
    UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable)
    {
        return static_cast<UINT>(::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable));
    }
    BOOL SetDefaultItem(UINT uItem, BOOL fByPos = FALSE) { return ::SetMenuDefaultItem(m_hMenu, uItem, fByPos); }
    UINT GetMenuState(UINT nID, UINT nFlags) const { return ::GetMenuState(m_hMenu, nID, nFlags); }
    int GetMenuItemCount() const { return ::GetMenuItemCount(m_hMenu); }
    UINT GetMenuItemID(int nPos) const { return ::GetMenuItemID(m_hMenu, nPos); }
    int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;
    CMenu* GetSubMenu(int nPos) const { return FromHandle(::GetSubMenu(m_hMenu, nPos)); }

    // Shows the popup (the owner gets WM_COMMAND for the choice, or the choice is returned
    // with TPM_RETURNCMD). Its owner-drawn items reach this object while it is shown.
    BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect = nullptr);

    // Owner-drawn items; the base versions leave the item to the owner window.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);

    // Objects bound to menus in this process (a leak check for tests).
    static int GetPermanentCount();

private:
    bool m_bUnhandled = false;   // the base DrawItem/MeasureItem ran
    friend struct MenuRouting;
};
