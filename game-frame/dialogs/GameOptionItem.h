// An option page of the game options dialog: the interface the dialog drives, the exported
// base every page derives from, and the frame's own general page.
#pragma once

#include <windows.h>

#include "game-frame/include/TableshellApi.h"
#include "platform/framework/Dialog.h"
#include "shared/IUnknownEx.h"
#include "ui/images/PngImage.h"

// {6B0CED33-AC9E-4A02-8853-138445E2D1FD}
inline constexpr GUID IID_IGameOptionItem = {
    0x6B0CED33, 0xAC9E, 0x4A02, {0x88, 0x53, 0x13, 0x84, 0x45, 0xE2, 0xD1, 0xFD}};

// Slot order is binary contract: do not reorder.
struct IGameOptionItem : public IUnknownEx
{
    virtual HWND GetWindowHwnd() = 0;
    virtual bool CreateOptionItem(CWnd* pParentWnd) = 0;
    // Moves the page's children by half the change of its size.
    virtual void RectifyControl(int cx, int cy) = 0;
    virtual void DrawControlFace(CDC* pDC, int cx, int cy) = 0;
    // False keeps the dialog open on this page.
    virtual bool SaveOptionParameter() = 0;
    virtual bool DefaultOptionParameter() = 0;
    virtual LPCWSTR GetOptionTitle() = 0;
    virtual void GetControlMinSize(CSize& size) = 0;

protected:
    ~IGameOptionItem() = default;
};

class TABLESHELL_API CGameOptionItem : public CDialog, public IGameOptionItem
{
public:
    explicit CGameOptionItem(UINT nIDTemplate);
    ~CGameOptionItem() override;

    // The page belongs to its owner: Release does nothing.
    void Release() override {}
    void* QueryInterface(REFGUID guid, DWORD version) override;

    HWND GetWindowHwnd() override { return m_hWnd; }
    void RectifyControl(int cx, int cy) override;
    void DrawControlFace(CDC* pDC, int cx, int cy) override;
    // The template's own size, once the window exists.
    void GetControlMinSize(CSize& size) override;

protected:
    BOOL OnInitDialog() override;
    // Enter and Escape belong to the dialog that holds the page, not to the page.
    void OnOK() override;
    void OnCancel() override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override;

    void SendToHolder(UINT nID);

    CPngImage m_ImageBack;
    int m_nWidth = 0;
    int m_nHeight = 0;
};

// The frame's built-in page: game sound, background music, block detested players, show
// users entering and leaving. All four on at construction.
class TABLESHELL_API CGeneralOptionItem : public CGameOptionItem
{
public:
    CGeneralOptionItem();
    ~CGeneralOptionItem() override;

    bool CreateOptionItem(CWnd* pParentWnd) override;
    bool SaveOptionParameter() override;
    bool DefaultOptionParameter() override;
    LPCWSTR GetOptionTitle() override { return L"常规选项"; }

    BYTE m_cbAllowSound;
    BYTE m_cbAllowBackGroundSound;
    BYTE m_cbDebarDetestChat;
    BYTE m_cbNotifyUserInOut;

protected:
    void UpdateControls();
};

// Tableshell.dll, whose templates and pictures the frame dialogs use.
TABLESHELL_API HINSTANCE TableshellResourceModule();
