// The page scripts' external object and the document-host UI handler every hosted control
// gets from its site.
#include <windows.h>
#include <mshtmhst.h>

#include <gtest/gtest.h>

#include "lobby-controls/web/BrowserSite.h"
#include "platform/framework/Wnd.h"

namespace
{
// Resolves a single name and returns the id the call wrote. The id starts at 0, so a returned
// DISPID_UNKNOWN (-1) proves that a failing call stores it too.
DISPID IdOf(CExternalDispatch& dispatch, LPCWSTR pszName, HRESULT* pResult = nullptr)
{
    // GetIDsOfNames takes an array of non-const strings, hence the cast of the literal.
    LPOLESTR names[1] = {const_cast<LPOLESTR>(pszName)};
    DISPID id = 0;
    HRESULT hr = dispatch.GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    if (pResult)
        *pResult = hr;
    return id;
}

// "xxyyzz" and "xxyAnything" share id 12345 because both begin with "xxy"; "xxa" differs in the
// third character and "xx" is one short, so both fail.
TEST(ExternalDispatch, NamesByTheirFirstThreeCharacters)
{
    CExternalDispatch dispatch;
    struct
    {
        LPCWSTR pszName;
        DISPID expected;
        HRESULT hr;
    } const cases[] = {
        {L"xxyyzz", 12345, S_OK},
        {L"xxyAnything", 12345, S_OK},
        {L"ｘｘｙ", 12345, S_OK},   // full-width letters compare equal (width ignored)
        {L"xxa", DISPID_UNKNOWN, DISP_E_UNKNOWNNAME},
        {L"xx", DISPID_UNKNOWN, DISP_E_UNKNOWNNAME},
        {L"", DISPID_UNKNOWN, DISP_E_UNKNOWNNAME},
        {L"yyxxzz", DISPID_UNKNOWN, DISP_E_UNKNOWNNAME},
    };
    for (const auto& c : cases)
    {
        // E_FAIL matches no row, so a result that was never written cannot pass.
        HRESULT hr = E_FAIL;
        EXPECT_EQ(IdOf(dispatch, c.pszName, &hr), c.expected);
        EXPECT_EQ(hr, c.hr);
    }
    // Several names: each gets its id, one unknown name fails the call.
    LPOLESTR names[2] = {const_cast<LPOLESTR>(L"xxy1"), const_cast<LPOLESTR>(L"abc")};
    DISPID ids[2] = {0, 0};
    EXPECT_EQ(dispatch.GetIDsOfNames(IID_NULL, names, 2, LOCALE_USER_DEFAULT, ids), DISP_E_UNKNOWNNAME);
    // The failed call still fills the whole array: the known name keeps its id beside the unknown
    // one.
    EXPECT_EQ(ids[0], 12345);
    EXPECT_EQ(ids[1], DISPID_UNKNOWN);
}

TEST(ExternalDispatch, PropertyGetGivesWibbleAndMethodCallsLeaveTheResult)
{
    CExternalDispatch dispatch;
    DISPPARAMS none = {nullptr, nullptr, 0, 0};
    VARIANT result;
    ::VariantInit(&result);
    // The returned string belongs to the caller, so VariantClear has to free it before the variant
    // is used again.
    EXPECT_EQ(dispatch.Invoke(12345, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr), S_OK);
    ASSERT_EQ(result.vt, VT_BSTR);
    EXPECT_STREQ(result.bstrVal, L"Wibble");
    ::VariantClear(&result);

    // A marker value: a method call must succeed and still leave type and 7 as they are.
    result.vt = VT_I4;
    result.lVal = 7;
    EXPECT_EQ(dispatch.Invoke(12345, IID_NULL, 0, DISPATCH_METHOD, &none, &result, nullptr, nullptr), S_OK);
    EXPECT_EQ(result.vt, VT_I4);
    EXPECT_EQ(result.lVal, 7);
    // An id other than 12345 also succeeds, but even a property get writes no result for it.
    EXPECT_EQ(dispatch.Invoke(99, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr), S_OK);
    EXPECT_EQ(result.vt, VT_I4);
}

TEST(ExternalDispatch, ReferenceCountingNeverDeletes)
{
    CExternalDispatch dispatch;
    IDispatch* pDispatch = nullptr;
    ASSERT_EQ(dispatch.QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&pDispatch)), S_OK);
    EXPECT_EQ(pDispatch, static_cast<IDispatch*>(&dispatch));
    // One QueryInterface brings the count to 1, so a new object starts at 0.
    EXPECT_EQ(dispatch.GetRefCount(), 1u);
    EXPECT_EQ(pDispatch->Release(), 0u);
    // A release at zero stays at 0 instead of wrapping round to the largest unsigned value.
    EXPECT_EQ(pDispatch->Release(), 0u);   // the stack object is still here
    // Starts non-null so that the check below shows the failed query clearing the pointer.
    void* pOther = &dispatch;
    EXPECT_EQ(dispatch.QueryInterface(IID_IDocHostUIHandler, &pOther), E_NOINTERFACE);
    EXPECT_EQ(pOther, nullptr);
}

TEST(BrowserSite, HandlerAnswersForTheSite)
{
    CExternalDispatch dispatch;
    // GetExternal hands out this shared instance, so it must be set before the handler is asked.
    CExternalDispatch::SetInstance(&dispatch);
    CWnd host;
    CBrowserOccManager manager;
    COleControlSite* pSite = manager.CreateSite(&host);
    ASSERT_NE(pSite, nullptr);

    IDocHostUIHandler* pHandler = nullptr;
    ASSERT_EQ(pSite->QueryInterface(IID_IDocHostUIHandler, reinterpret_cast<void**>(&pHandler)), S_OK);
    ASSERT_NE(pHandler, nullptr);

    DOCHOSTUIINFO info{};
    info.cbSize = sizeof(info);
    EXPECT_EQ(pHandler->GetHostInfo(&info), S_OK);
    EXPECT_EQ(info.dwFlags, static_cast<DWORD>(DOCHOSTUIFLAG_NO3DBORDER));
    EXPECT_EQ(info.dwDoubleClick, static_cast<DWORD>(DOCHOSTUIDBLCLK_DEFAULT));
    POINT pt{1, 1};
    // S_OK tells the browser that the host dealt with the menu, so its own does not appear.
    EXPECT_EQ(pHandler->ShowContextMenu(0, &pt, nullptr, nullptr), S_OK);
    EXPECT_EQ(pHandler->ShowUI(0, nullptr, nullptr, nullptr, nullptr), S_OK);
    EXPECT_EQ(pHandler->HideUI(), S_OK);
    EXPECT_EQ(pHandler->UpdateUI(), S_OK);
    EXPECT_EQ(pHandler->EnableModeless(TRUE), E_NOTIMPL);
    EXPECT_EQ(pHandler->ResizeBorder(nullptr, nullptr, FALSE), E_NOTIMPL);
    MSG msg{};
    // S_FALSE leaves the keystroke to the browser control.
    EXPECT_EQ(pHandler->TranslateAccelerator(&msg, nullptr, 0), S_FALSE);
    EXPECT_EQ(pHandler->TranslateUrl(0, nullptr, nullptr), E_NOTIMPL);

    IDispatch* pExternal = nullptr;
    EXPECT_EQ(pHandler->GetExternal(&pExternal), S_OK);
    EXPECT_EQ(pExternal, static_cast<IDispatch*>(&dispatch));
    // GetExternal adds a reference for the caller, taking the count from 0 to 1; the Release below
    // balances it.
    EXPECT_EQ(dispatch.GetRefCount(), 1u);
    pExternal->Release();

    // The handler's own queries go to the site.
    IOleClientSite* pClientSite = nullptr;
    EXPECT_EQ(pHandler->QueryInterface(IID_IOleClientSite, reinterpret_cast<void**>(&pClientSite)), S_OK);
    EXPECT_NE(pClientSite, nullptr);
    // Both interface pointers obtained through the site are given back before it is closed.
    pClientSite->Release();
    pHandler->Release();
    pSite->Close();
    // The shared pointer is reset before the local object it refers to goes out of scope.
    CExternalDispatch::SetInstance(nullptr);
}
} // namespace
