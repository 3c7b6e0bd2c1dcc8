// Owner-drawn popup menus in the shared menu colours. Item records are recycled through
// process-wide pools, so menus built and destroyed on every right click do not allocate.
#pragma once

#include <windows.h>

#include "platform/framework/CString.h"
#include "platform/framework/Menu.h"
#include "shared/KivArray.h"
#include "ui/images/SkinRenderManager.h"
#include "ui/skin/VeneerApi.h"

class CWnd;

enum enMenuItemType
{
    MenuItemType_Image = 0,
    MenuItemType_String = 1,
    MenuItemType_Separator = 2,
};

class VENEER_API CSkinMenuAttribute
{
public:
    COLORREF m_crNormalText;
    COLORREF m_crSelectText;
    COLORREF m_crMenuBar;
    COLORREF m_crSeparator;
    COLORREF m_crNormalBack;
    COLORREF m_crSelectBack;
    COLORREF m_crSelectBorder;

    // All 0 until Initialization.
    CSkinMenuAttribute();
    virtual ~CSkinMenuAttribute();

    // The separator colour comes from the scheme (a neutral one without a render manager).
    bool Initialization(CSkinRenderManager* pSkinRenderManager);
};

// The records handed to the system as the items' data.
class VENEER_API CSkinMenuItem
{
public:
    explicit CSkinMenuItem(enMenuItemType type) : m_MenuItemType(type) {}
    virtual ~CSkinMenuItem();
    CSkinMenuItem(const CSkinMenuItem&) = delete;
    CSkinMenuItem& operator=(const CSkinMenuItem&) = delete;

    enMenuItemType m_MenuItemType;
};

class VENEER_API CSkinMenuImage : public CSkinMenuItem
{
public:
    CSkinMenuImage() : CSkinMenuItem(MenuItemType_Image) {}
    ~CSkinMenuImage() override;

    HBITMAP m_hBitmap = nullptr;   // not owned: the caller keeps it while the menu shows
};

class VENEER_API CSkinMenuString : public CSkinMenuItem
{
public:
    CSkinMenuString() : CSkinMenuItem(MenuItemType_String) {}
    ~CSkinMenuString() override;

    CString m_strString;
};

class VENEER_API CSkinMenuSeparator : public CSkinMenuItem
{
public:
    CSkinMenuSeparator() : CSkinMenuItem(MenuItemType_Separator) {}
    ~CSkinMenuSeparator() override;
};

// The popup menu that measures and draws the records.
class VENEER_API CSkinMenuKernel : public CMenu
{
public:
    static CSkinMenuAttribute m_SkinAttribute;

    CSkinMenuKernel();
    ~CSkinMenuKernel() override;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
};

class VENEER_API CSkinMenu
{
public:
    CSkinMenu();
    virtual ~CSkinMenu();
    CSkinMenu(const CSkinMenu&) = delete;
    CSkinMenu& operator=(const CSkinMenu&) = delete;

    // An empty popup menu; false when the system makes none (or one exists already).
    bool CreateMenu();
    // Destroys the popup and returns every record to its pool; always true.
    bool DestroyMenu();

    // Refused (false) with MF_SEPARATOR in the flags: separators have their own calls.
    bool AppendMenuW(UINT nMenuID, LPCWSTR pszString, UINT nFlags = 0);
    bool AppendMenuW(UINT nMenuID, HBITMAP hBitmap, UINT nFlags = 0);
    bool AppendSeparator();
    // Before the item at uPosition, read by the flags (MF_BYCOMMAND or MF_BYPOSITION).
    bool InsertMenuW(UINT nMenuID, LPCWSTR pszString, UINT uPosition, UINT nFlags = 0);
    bool InsertMenuW(UINT nMenuID, HBITMAP hBitmap, UINT uPosition, UINT nFlags = 0);
    // Before the item at that position (0 = first).
    bool InsertSeparator(UINT uPosition);
    // Items cannot be modified: always false.
    bool ModifyMenuW(UINT nMenuID, LPCWSTR pszString, UINT uPosition, UINT nFlags = 0);
    bool ModifyMenuW(UINT nMenuID, HBITMAP hBitmap, UINT uPosition, UINT nFlags = 0);
    // The record stays with the menu until DestroyMenu.
    bool RemoveMenu(UINT uPosition, UINT nFlags);
    bool SetDefaultItem(UINT uItem, BOOL fByPos = FALSE);
    // 1 when the system answered non-zero (the item was checked or disabled before, or
    // does not exist), else 0.
    UINT CheckMenuItem(UINT nMenuID, UINT nCheck);
    UINT EnableMenuItem(UINT nMenuID, UINT nEnable);

    // At the cursor, or at a screen point; the choice reaches pWnd as WM_COMMAND. pWnd must
    // be a window with an object of ours (it routes the owner-drawn items).
    bool TrackPopupMenu(CWnd* pWnd);
    bool TrackPopupMenu(int nXPos, int nYPos, CWnd* pWnd);

    HMENU GetSafeHMenu() const { return m_SkinMenuKernel.GetSafeHmenu(); }
    operator HMENU() const { return GetSafeHMenu(); }

    // Released records, process-wide; never returned to the heap.
    static CKivArray<CSkinMenuImage*> m_MenuItemImage;
    static CKivArray<CSkinMenuString*> m_MenuItemString;
    static CKivArray<CSkinMenuSeparator*> m_MenuItemSeparator;

private:
    CSkinMenuItem* AcitveMenuItem(enMenuItemType type);
    void FreeMenuItem(CSkinMenuItem* pItem);

    CKivArray<CSkinMenuItem*> m_MenuItemActive;
    CSkinMenuKernel m_SkinMenuKernel;
};
