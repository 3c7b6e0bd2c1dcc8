// CWebBrowser: a window that hosts the system's web browser control and calls its
// automation interface by the published dispatch ids.
//
// The window is the framework's control host (CWnd::CreateControl), so the process's
// control-container manager decides what the site answers (the lobby's adds the document-host
// UI handler). Creation fails cleanly when the control is missing or refuses to start:
// no window is left and every call below does nothing (results are empty, 0 or FALSE).
//
// Events of the control go to the parent when the parent is a CWebPublicize; other owners
// that want them derive from this class and override OnControlEvent.
#pragma once

#include <windows.h>
#include <oaidl.h>

#include "lobby-controls/CommonkitApi.h"
#include "platform/framework/CString.h"
#include "platform/framework/Wnd.h"

class COMMONKIT_API CWebBrowser : public CWnd
{
public:
    CWebBrowser();
    ~CWebBrowser() override;

    // {8856F961-340A-11D0-A96B-00C04FD705A2}
    static CLSID const& GetClsid();

    // Both create the control window with GetClsid(); the creation context, the persisted
    // state, the storage flag and the licence key are not used (the control starts fresh).
    virtual BOOL Create(LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                        UINT nID, LPVOID pContext = nullptr);
    BOOL Create(LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                IStream* pPersist, BOOL bStorage, BSTR bstrLicKey);

    // The control's automation members. Optional VARIANT* arguments may be null (passed as
    // missing).
    void GoBack();
    void GoForward();
    void GoHome();
    void GoSearch();
    void Navigate(LPCWSTR URL, VARIANT* Flags, VARIANT* TargetFrameName, VARIANT* PostData,
                  VARIANT* Headers);
    void Refresh();
    void Refresh2(VARIANT* Level);
    void Stop();
    // Objects come with one reference for the caller (null when there is none).
    LPDISPATCH get_Application();
    LPDISPATCH get_Parent();
    LPDISPATCH get_Container();
    LPDISPATCH get_Document();
    BOOL get_TopLevelContainer();
    CString get_Type();
    long get_Left();
    void put_Left(long nNewValue);
    long get_Top();
    void put_Top(long nNewValue);
    long get_Width();
    void put_Width(long nNewValue);
    long get_Height();
    void put_Height(long nNewValue);
    CString get_LocationName();
    CString get_LocationURL();
    BOOL get_Busy();
    void Quit();
    void ClientToWindow(long* pcx, long* pcy);
    void PutProperty(LPCWSTR Property, const VARIANT& vtValue);
    // The caller clears the result (VariantClear); VT_EMPTY when the call fails.
    VARIANT GetProperty(LPCWSTR Property);
    CString get_Name();
    long get_HWND();
    CString get_FullName();
    CString get_Path();
    BOOL get_Visible();
    void put_Visible(BOOL bNewValue);
    BOOL get_StatusBar();
    void put_StatusBar(BOOL bNewValue);
    CString get_StatusText();
    void put_StatusText(LPCWSTR lpszNewValue);
    long get_ToolBar();
    void put_ToolBar(long nNewValue);
    BOOL get_MenuBar();
    void put_MenuBar(BOOL bNewValue);
    BOOL get_FullScreen();
    void put_FullScreen(BOOL bNewValue);
    void Navigate2(VARIANT* URL, VARIANT* Flags, VARIANT* TargetFrameName, VARIANT* PostData,
                   VARIANT* Headers);
    long QueryStatusWB(long cmdID);
    void ExecWB(long cmdID, long cmdexecopt, VARIANT* pvaIn, VARIANT* pvaOut);
    void ShowBrowserBar(VARIANT* pvaClsid, VARIANT* pvarShow, VARIANT* pvarSize);
    long get_ReadyState();
    BOOL get_Offline();
    void put_Offline(BOOL bNewValue);
    BOOL get_Silent();
    void put_Silent(BOOL bNewValue);
    BOOL get_RegisterAsBrowser();
    void put_RegisterAsBrowser(BOOL bNewValue);
    BOOL get_RegisterAsDropTarget();
    void put_RegisterAsDropTarget(BOOL bNewValue);
    BOOL get_TheaterMode();
    void put_TheaterMode(BOOL bNewValue);
    BOOL get_AddressBar();
    void put_AddressBar(BOOL bNewValue);
    BOOL get_Resizable();
    void put_Resizable(BOOL bNewValue);

    BOOL OnControlEvent(DISPID dispid, DISPPARAMS* pParams, VARIANT* pvarResult) override;

private:
    void CallMethod(DISPID dispid, const VARIANT* pArgs = nullptr, UINT nArgs = 0);
    VARIANT GetValue(DISPID dispid, VARTYPE vt);
    void PutValue(DISPID dispid, const VARIANT& value);
    BOOL GetBool(DISPID dispid);
    void PutBool(DISPID dispid, BOOL bValue);
    long GetLong(DISPID dispid);
    void PutLong(DISPID dispid, long nValue);
    CString GetString(DISPID dispid);
    LPDISPATCH GetDispatch(DISPID dispid);
};
