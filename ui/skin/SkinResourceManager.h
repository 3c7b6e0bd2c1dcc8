// The skin of the process: one colour scheme applied to every control family's attribute
// record at once, the shared default font, and the re-layout of a dialog from its template
// with a fixed font (so skinned dialogs keep their geometry whatever the system font).
#pragma once

#include <windows.h>

#include "platform/framework/Gdi.h"
#include "ui/images/SkinRenderManager.h"
#include "ui/skin/VeneerApi.h"

class CWnd;

class VENEER_API CSkinResourceManager
{
public:
    // The first instance constructed becomes the process's.
    CSkinResourceManager();
    virtual ~CSkinResourceManager();
    CSkinResourceManager(const CSkinResourceManager&) = delete;
    CSkinResourceManager& operator=(const CSkinResourceManager&) = delete;

    static CSkinResourceManager* GetInstance() { return m_pSkinResourceManager; }

    // Empty until the first SetSkinResource; made once, never again.
    CFont& GetDefaultFont() { return m_DefaultFont; }
    // The font skinned drawing uses: the default font once a scheme has been applied;
    // before that (or without a manager) the fallback, else the stock GUI font.
    static HFONT GetSkinFont(HFONT hFallback = nullptr);
    // As above with the window's own font as the fallback, asked only when needed.
    static HFONT GetSkinFont(HWND hWndFallback);

    // Copies the scheme into the render manager, re-derives every attribute record and
    // redraws every window of the calling thread.
    void SetSkinResource(const tagSkinRenderInfo& info);

    // Applies itself to every descendant of the window, then redraws the window.
    static BOOL CALLBACK EnumWindowsProc(HWND hWnd, LPARAM lParam);

protected:
    CFont m_DefaultFont;

    static CSkinResourceManager* m_pSkinResourceManager;
};

// Re-lays out a dialog from its extended template with a fixed 12-pixel font.
class VENEER_API CSkintDPI
{
public:
    CSkintDPI();
    virtual ~CSkintDPI();
    CSkintDPI(const CSkintDPI&) = delete;
    CSkintDPI& operator=(const CSkintDPI&) = delete;

    // The scale is not read (callers pass 96.0). Returns false when the template cannot
    // be found or read; the dialog then keeps its geometry. A template given by name must
    // stay valid until Detach, which reads it again.
    bool Attach(HINSTANCE hInstance, HWND hWnd, LPCWSTR pszTemplate, double dScale);
    bool Attach(HINSTANCE hInstance, HWND hWnd, UINT uTemplateID, double dScale);
    bool Attach(HINSTANCE hInstance, CWnd* pWnd, LPCWSTR pszTemplate, double dScale);
    bool Attach(HINSTANCE hInstance, CWnd* pWnd, UINT uTemplateID, double dScale);
    // Gives the old font back to the dialog and the children matched from the template;
    // positions stay. Nothing when not attached.
    void Detach();

    HFONT GetFont() const { return m_hFont; }
    HWND GetAttachedWindow() const { return m_hWnd; }

protected:

    HINSTANCE m_hInstance = nullptr;
    HWND m_hWnd = nullptr;
    HFONT m_hFont = nullptr;
    HFONT m_hOldFont = nullptr;
    LPCWSTR m_pszTemplate = nullptr;
};
