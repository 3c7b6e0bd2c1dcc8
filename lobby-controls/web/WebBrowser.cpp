/*
 * Drives the system's browser control through late-bound dispatch calls. A method packs its
 * arguments into VARIANTs and goes through CallMethod; a property goes through a typed getter or
 * setter built on GetValue or PutValue; both paths end in the inherited InvokeHelper. Failed calls
 * are not reported: a getter turns them into an empty, 0 or FALSE result, so such a value does not
 * prove that the control answered. Argument arrays only borrow what they point to, so strings and
 * caller VARIANTs must outlive the call. Events travel the other way, through OnControlEvent to
 * the parent window.
 */
#include <windows.h>
#include <oaidl.h>
#include <oleauto.h>

#include "lobby-controls/web/WebBrowser.h"
#include "lobby-controls/web/WebPublicize.h"

namespace
{

const CLSID kClsidWebBrowser = {0x8856F961, 0x340A, 0x11D0, {0xA9, 0x6B, 0x00, 0xC0, 0x4F, 0xD7, 0x05, 0xA2}};

// The control's published dispatch ids.
enum : DISPID
{
    DISPID_WB_GOBACK = 100,
    DISPID_WB_GOFORWARD = 101,
    DISPID_WB_GOHOME = 102,
    DISPID_WB_GOSEARCH = 103,
    DISPID_WB_NAVIGATE = 104,
    DISPID_WB_REFRESH2 = 105,
    DISPID_WB_STOP = 106,
    DISPID_WB_APPLICATION = 200,
    DISPID_WB_PARENT = 201,
    DISPID_WB_CONTAINER = 202,
    DISPID_WB_DOCUMENT = 203,
    DISPID_WB_TOPLEVELCONTAINER = 204,
    DISPID_WB_TYPE = 205,
    DISPID_WB_LEFT = 206,
    DISPID_WB_TOP = 207,
    DISPID_WB_WIDTH = 208,
    DISPID_WB_HEIGHT = 209,
    DISPID_WB_LOCATIONNAME = 210,
    DISPID_WB_LOCATIONURL = 211,
    DISPID_WB_BUSY = 212,
    DISPID_WB_QUIT = 300,
    DISPID_WB_CLIENTTOWINDOW = 301,
    DISPID_WB_PUTPROPERTY = 302,
    DISPID_WB_GETPROPERTY = 303,
    // Id 0 is automation's default member, so Name is what a caller gets when it asks the object
    // for its plain value.
    DISPID_WB_NAME = 0,
    // Negative ids belong to the range automation reserves for standard members, which is why this
    // one, READYSTATE and REFRESH stand apart from the control's own numbering.
    DISPID_WB_HWND = -515,
    DISPID_WB_FULLNAME = 400,
    DISPID_WB_PATH = 401,
    DISPID_WB_VISIBLE = 402,
    DISPID_WB_STATUSBAR = 403,
    DISPID_WB_STATUSTEXT = 404,
    DISPID_WB_TOOLBAR = 405,
    DISPID_WB_MENUBAR = 406,
    DISPID_WB_FULLSCREEN = 407,
    DISPID_WB_NAVIGATE2 = 500,
    DISPID_WB_QUERYSTATUSWB = 501,
    DISPID_WB_EXECWB = 502,
    DISPID_WB_SHOWBROWSERBAR = 503,
    DISPID_WB_READYSTATE = -525,
    DISPID_WB_OFFLINE = 550,
    DISPID_WB_SILENT = 551,
    DISPID_WB_REGISTERASBROWSER = 552,
    DISPID_WB_REGISTERASDROPTARGET = 553,
    DISPID_WB_THEATERMODE = 554,
    DISPID_WB_ADDRESSBAR = 555,
    DISPID_WB_RESIZABLE = 556,
    DISPID_WB_REFRESH = -550,
};

// A by-reference argument, or "missing" for a null pointer: the control treats a missing
// optional argument as not given, where a by-reference to nothing would be read.
VARIANT ByRef(VARIANT* p)
{
    VARIANT v;
    ::VariantInit(&v);
    if (p)
    {
        // Only the pointer is stored. The control reads, and may write, the caller's own VARIANT,
        // so it has to stay alive until the call returns and must not be cleared through this
        // wrapper.
        v.vt = VT_VARIANT | VT_BYREF;
        v.pvarVal = p;
    }
    else
    {
        v.vt = VT_ERROR;
        v.scode = DISP_E_PARAMNOTFOUND;
    }
    return v;
}

VARIANT Long(long n)
{
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = n;
    return v;
}

// Holds a BSTR argument for one call.
class CBstrArg
{
public:
    // A null text becomes an empty string, so the control still receives a VT_BSTR argument in
    // that position.
    explicit CBstrArg(LPCWSTR psz)
    {
        ::VariantInit(&m_v);
        m_v.vt = VT_BSTR;
        m_v.bstrVal = ::SysAllocString(psz ? psz : L"");
    }
    // Frees the string, so the object has to be a named local that lives past the InvokeHelper
    // call.
    ~CBstrArg() { ::VariantClear(&m_v); }
    // A copy would hold the same BSTR and free it a second time.
    CBstrArg(const CBstrArg&) = delete;
    CBstrArg& operator=(const CBstrArg&) = delete;
    // Copying the returned VARIANT into an argument array copies the string pointer, not the text.
    // Such copies must not be cleared, because this object remains the owner.
    const VARIANT& Get() const { return m_v; }

private:
    VARIANT m_v;
};

} // namespace

CWebBrowser::CWebBrowser() = default;
CWebBrowser::~CWebBrowser() = default;

CLSID const& CWebBrowser::GetClsid()
{
    return kClsidWebBrowser;
}

BOOL CWebBrowser::Create(LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                         UINT nID, LPVOID)
{
    return CreateControl(GetClsid(), lpszWindowName, dwStyle, rect, pParentWnd, nID);
}

BOOL CWebBrowser::Create(LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                         UINT nID, IStream*, BOOL, BSTR)
{
    return CreateControl(GetClsid(), lpszWindowName, dwStyle, rect, pParentWnd, nID);
}

// Offers the event to the parent window first. The parent is looked up at each event, and only a
// CWebPublicize takes it; any other parent, or none, leaves the event to the base class.
BOOL CWebBrowser::OnControlEvent(DISPID dispid, DISPPARAMS* pParams, VARIANT* pvarResult)
{
    if (auto* pOwner = dynamic_cast<CWebPublicize*>(CWnd::FromHandlePermanent(::GetParent(m_hWnd))))
        return pOwner->OnBrowserEvent(static_cast<UINT>(GetDlgCtrlID()), dispid, pParams);
    return CWnd::OnControlEvent(dispid, pParams, pvarResult);
}

// ---- Call helpers

void CWebBrowser::CallMethod(DISPID dispid, const VARIANT* pArgs, UINT nArgs)
{
    InvokeHelper(dispid, DISPATCH_METHOD, nullptr, pArgs, nArgs);
}

// Reads a property and converts it in place to the type asked for. The result has either exactly
// type vt or VT_EMPTY, so callers test vt before touching the union. The caller owns whatever the
// VARIANT holds.
VARIANT CWebBrowser::GetValue(DISPID dispid, VARTYPE vt)
{
    VARIANT result;
    ::VariantInit(&result);
    // A failed read skips the conversion. When the read works but the conversion fails, the value
    // already fetched still has to be released, hence the clear in the shared failure branch.
    if (FAILED(InvokeHelper(dispid, DISPATCH_PROPERTYGET, &result)) ||
        FAILED(::VariantChangeType(&result, &result, 0, vt)))
    {
        ::VariantClear(&result);
        ::VariantInit(&result);
    }
    return result;
}

void CWebBrowser::PutValue(DISPID dispid, const VARIANT& value)
{
    InvokeHelper(dispid, DISPATCH_PROPERTYPUT, nullptr, &value, 1);
}

BOOL CWebBrowser::GetBool(DISPID dispid)
{
    VARIANT v = GetValue(dispid, VT_BOOL);
    // No VariantClear is needed, since a VT_BOOL or VT_EMPTY value owns nothing. A failed read
    // gives FALSE.
    return v.vt == VT_BOOL && v.boolVal != VARIANT_FALSE;
}

void CWebBrowser::PutBool(DISPID dispid, BOOL bValue)
{
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_BOOL;
    // Automation's true is -1, not 1, so the BOOL is mapped rather than copied: an input of 1 or 5
    // is sent as -1.
    v.boolVal = bValue ? VARIANT_TRUE : VARIANT_FALSE;
    PutValue(dispid, v);
}

long CWebBrowser::GetLong(DISPID dispid)
{
    VARIANT v = GetValue(dispid, VT_I4);
    // A property that really is 0 and one that could not be read look the same to the caller.
    return v.vt == VT_I4 ? v.lVal : 0;
}

void CWebBrowser::PutLong(DISPID dispid, long nValue)
{
    PutValue(dispid, Long(nValue));
}

CString CWebBrowser::GetString(DISPID dispid)
{
    VARIANT v = GetValue(dispid, VT_BSTR);
    CString text;
    // The text is copied into the CString before the BSTR is freed below. A null BSTR is a valid
    // empty string and leaves text empty.
    if (v.vt == VT_BSTR && v.bstrVal)
        text = v.bstrVal;
    ::VariantClear(&v);
    return text;
}

LPDISPATCH CWebBrowser::GetDispatch(DISPID dispid)
{
    VARIANT v = GetValue(dispid, VT_DISPATCH);
    if (v.vt != VT_DISPATCH)
        return nullptr;
    // Clearing v here would release the object under the caller. The pointer may still be null
    // when the control answered with no object.
    return v.pdispVal;   // the variant's reference passes to the caller
}

// ---- Automation members

void CWebBrowser::GoBack() { CallMethod(DISPID_WB_GOBACK); }
void CWebBrowser::GoForward() { CallMethod(DISPID_WB_GOFORWARD); }
void CWebBrowser::GoHome() { CallMethod(DISPID_WB_GOHOME); }
void CWebBrowser::GoSearch() { CallMethod(DISPID_WB_GOSEARCH); }

void CWebBrowser::Navigate(LPCWSTR URL, VARIANT* Flags, VARIANT* TargetFrameName, VARIANT* PostData,
                           VARIANT* Headers)
{
    CBstrArg url(URL);
    // All five positions are always filled, in the order of the parameters. With only a URL given,
    // the array holds one VT_BSTR followed by four "missing" values, so later arguments never
    // shift into earlier places.
    const VARIANT args[] = {url.Get(), ByRef(Flags), ByRef(TargetFrameName), ByRef(PostData), ByRef(Headers)};
    CallMethod(DISPID_WB_NAVIGATE, args, ARRAYSIZE(args));
}

void CWebBrowser::Refresh() { CallMethod(DISPID_WB_REFRESH); }

void CWebBrowser::Refresh2(VARIANT* Level)
{
    const VARIANT arg = ByRef(Level);
    CallMethod(DISPID_WB_REFRESH2, &arg, 1);
}

void CWebBrowser::Stop() { CallMethod(DISPID_WB_STOP); }

LPDISPATCH CWebBrowser::get_Application() { return GetDispatch(DISPID_WB_APPLICATION); }
LPDISPATCH CWebBrowser::get_Parent() { return GetDispatch(DISPID_WB_PARENT); }
LPDISPATCH CWebBrowser::get_Container() { return GetDispatch(DISPID_WB_CONTAINER); }
LPDISPATCH CWebBrowser::get_Document() { return GetDispatch(DISPID_WB_DOCUMENT); }
BOOL CWebBrowser::get_TopLevelContainer() { return GetBool(DISPID_WB_TOPLEVELCONTAINER); }
CString CWebBrowser::get_Type() { return GetString(DISPID_WB_TYPE); }
long CWebBrowser::get_Left() { return GetLong(DISPID_WB_LEFT); }
void CWebBrowser::put_Left(long nNewValue) { PutLong(DISPID_WB_LEFT, nNewValue); }
long CWebBrowser::get_Top() { return GetLong(DISPID_WB_TOP); }
void CWebBrowser::put_Top(long nNewValue) { PutLong(DISPID_WB_TOP, nNewValue); }
long CWebBrowser::get_Width() { return GetLong(DISPID_WB_WIDTH); }
void CWebBrowser::put_Width(long nNewValue) { PutLong(DISPID_WB_WIDTH, nNewValue); }
long CWebBrowser::get_Height() { return GetLong(DISPID_WB_HEIGHT); }
void CWebBrowser::put_Height(long nNewValue) { PutLong(DISPID_WB_HEIGHT, nNewValue); }
CString CWebBrowser::get_LocationName() { return GetString(DISPID_WB_LOCATIONNAME); }
CString CWebBrowser::get_LocationURL() { return GetString(DISPID_WB_LOCATIONURL); }
BOOL CWebBrowser::get_Busy() { return GetBool(DISPID_WB_BUSY); }
void CWebBrowser::Quit() { CallMethod(DISPID_WB_QUIT); }

void CWebBrowser::ClientToWindow(long* pcx, long* pcy)
{
    // Both pointers are needed because the control reads the values and writes the converted ones
    // back through them. If either is null, neither value changes.
    if (!pcx || !pcy)
        return;
    VARIANT args[2];
    for (VARIANT& v : args)
        ::VariantInit(&v);
    args[0].vt = VT_I4 | VT_BYREF;
    args[0].plVal = pcx;
    args[1].vt = VT_I4 | VT_BYREF;
    args[1].plVal = pcy;
    CallMethod(DISPID_WB_CLIENTTOWINDOW, args, 2);
}

void CWebBrowser::PutProperty(LPCWSTR Property, const VARIANT& vtValue)
{
    CBstrArg name(Property);
    // vtValue is copied shallowly for the call. Any string or object in it still belongs to the
    // caller.
    const VARIANT args[] = {name.Get(), vtValue};
    CallMethod(DISPID_WB_PUTPROPERTY, args, 2);
}

VARIANT CWebBrowser::GetProperty(LPCWSTR Property)
{
    CBstrArg name(Property);
    VARIANT result;
    ::VariantInit(&result);
    // This is a method call rather than a property read because it takes the name as an argument.
    // The value keeps the type the control chose; unlike GetValue, nothing is converted.
    if (FAILED(InvokeHelper(DISPID_WB_GETPROPERTY, DISPATCH_METHOD, &result, &name.Get(), 1)))
    {
        ::VariantClear(&result);
        ::VariantInit(&result);
    }
    return result;
}

CString CWebBrowser::get_Name() { return GetString(DISPID_WB_NAME); }
long CWebBrowser::get_HWND() { return GetLong(DISPID_WB_HWND); }
CString CWebBrowser::get_FullName() { return GetString(DISPID_WB_FULLNAME); }
CString CWebBrowser::get_Path() { return GetString(DISPID_WB_PATH); }
BOOL CWebBrowser::get_Visible() { return GetBool(DISPID_WB_VISIBLE); }
void CWebBrowser::put_Visible(BOOL bNewValue) { PutBool(DISPID_WB_VISIBLE, bNewValue); }
BOOL CWebBrowser::get_StatusBar() { return GetBool(DISPID_WB_STATUSBAR); }
void CWebBrowser::put_StatusBar(BOOL bNewValue) { PutBool(DISPID_WB_STATUSBAR, bNewValue); }
CString CWebBrowser::get_StatusText() { return GetString(DISPID_WB_STATUSTEXT); }

void CWebBrowser::put_StatusText(LPCWSTR lpszNewValue)
{
    CBstrArg text(lpszNewValue);
    PutValue(DISPID_WB_STATUSTEXT, text.Get());
}

// This property travels as a number, unlike its BOOL neighbours, so the value given to put_ToolBar
// reaches the control without being mapped to VARIANT_TRUE.
long CWebBrowser::get_ToolBar() { return GetLong(DISPID_WB_TOOLBAR); }
void CWebBrowser::put_ToolBar(long nNewValue) { PutLong(DISPID_WB_TOOLBAR, nNewValue); }
BOOL CWebBrowser::get_MenuBar() { return GetBool(DISPID_WB_MENUBAR); }
void CWebBrowser::put_MenuBar(BOOL bNewValue) { PutBool(DISPID_WB_MENUBAR, bNewValue); }
BOOL CWebBrowser::get_FullScreen() { return GetBool(DISPID_WB_FULLSCREEN); }
void CWebBrowser::put_FullScreen(BOOL bNewValue) { PutBool(DISPID_WB_FULLSCREEN, bNewValue); }

void CWebBrowser::Navigate2(VARIANT* URL, VARIANT* Flags, VARIANT* TargetFrameName, VARIANT* PostData,
                            VARIANT* Headers)
{
    // The URL is the one required argument. Passing null on would mark it as missing, so the call
    // is dropped instead. Navigate differs: it turns a null URL into an empty string.
    if (!URL)
        return;
    const VARIANT args[] = {ByRef(URL), ByRef(Flags), ByRef(TargetFrameName), ByRef(PostData), ByRef(Headers)};
    CallMethod(DISPID_WB_NAVIGATE2, args, ARRAYSIZE(args));
}

long CWebBrowser::QueryStatusWB(long cmdID)
{
    const VARIANT arg = Long(cmdID);
    VARIANT result;
    ::VariantInit(&result);
    // Stays 0 when the call or the conversion fails, which a caller testing status bits reads as a
    // command that is not supported.
    long nStatus = 0;
    if (SUCCEEDED(InvokeHelper(DISPID_WB_QUERYSTATUSWB, DISPATCH_METHOD, &result, &arg, 1)) &&
        SUCCEEDED(::VariantChangeType(&result, &result, 0, VT_I4)))
        nStatus = result.lVal;
    ::VariantClear(&result);
    return nStatus;
}

void CWebBrowser::ExecWB(long cmdID, long cmdexecopt, VARIANT* pvaIn, VARIANT* pvaOut)
{
    // The two numbers go by value and the two VARIANTs by reference, so a result the command
    // produces lands directly in the caller's pvaOut.
    const VARIANT args[] = {Long(cmdID), Long(cmdexecopt), ByRef(pvaIn), ByRef(pvaOut)};
    CallMethod(DISPID_WB_EXECWB, args, ARRAYSIZE(args));
}

void CWebBrowser::ShowBrowserBar(VARIANT* pvaClsid, VARIANT* pvarShow, VARIANT* pvarSize)
{
    if (!pvaClsid)
        return;
    const VARIANT args[] = {ByRef(pvaClsid), ByRef(pvarShow), ByRef(pvarSize)};
    CallMethod(DISPID_WB_SHOWBROWSERBAR, args, ARRAYSIZE(args));
}

// A failed read returns 0, which is also the control's "uninitialized" state, so a loop waiting
// for completion needs its own way out.
long CWebBrowser::get_ReadyState() { return GetLong(DISPID_WB_READYSTATE); }
BOOL CWebBrowser::get_Offline() { return GetBool(DISPID_WB_OFFLINE); }
void CWebBrowser::put_Offline(BOOL bNewValue) { PutBool(DISPID_WB_OFFLINE, bNewValue); }
BOOL CWebBrowser::get_Silent() { return GetBool(DISPID_WB_SILENT); }
void CWebBrowser::put_Silent(BOOL bNewValue) { PutBool(DISPID_WB_SILENT, bNewValue); }
BOOL CWebBrowser::get_RegisterAsBrowser() { return GetBool(DISPID_WB_REGISTERASBROWSER); }
void CWebBrowser::put_RegisterAsBrowser(BOOL bNewValue) { PutBool(DISPID_WB_REGISTERASBROWSER, bNewValue); }
BOOL CWebBrowser::get_RegisterAsDropTarget() { return GetBool(DISPID_WB_REGISTERASDROPTARGET); }
void CWebBrowser::put_RegisterAsDropTarget(BOOL bNewValue) { PutBool(DISPID_WB_REGISTERASDROPTARGET, bNewValue); }
BOOL CWebBrowser::get_TheaterMode() { return GetBool(DISPID_WB_THEATERMODE); }
void CWebBrowser::put_TheaterMode(BOOL bNewValue) { PutBool(DISPID_WB_THEATERMODE, bNewValue); }
BOOL CWebBrowser::get_AddressBar() { return GetBool(DISPID_WB_ADDRESSBAR); }
void CWebBrowser::put_AddressBar(BOOL bNewValue) { PutBool(DISPID_WB_ADDRESSBAR, bNewValue); }
BOOL CWebBrowser::get_Resizable() { return GetBool(DISPID_WB_RESIZABLE); }
void CWebBrowser::put_Resizable(BOOL bNewValue) { PutBool(DISPID_WB_RESIZABLE, bNewValue); }
