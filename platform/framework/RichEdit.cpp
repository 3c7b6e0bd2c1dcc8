#include <windows.h>
#include <richedit.h>
#include <richole.h>

#include <vector>

#include "platform/framework/RichEdit.h"
#include "platform/framework/WinApp.h"

LPCWSTR CRichEditCtrl::GetClassName()
{
    AfxInitRichEdit2();
    if (::GetModuleHandleW(L"msftedit.dll"))
        return MSFTEDIT_CLASS;
    if (::GetModuleHandleW(L"riched20.dll"))
        return RICHEDIT_CLASSW;
    return nullptr;
}

BOOL CRichEditCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    LPCWSTR lpszClass = GetClassName();
    if (!lpszClass)
        return FALSE;
    return CreateEx(0, lpszClass, nullptr, dwStyle, rect, pParentWnd, nID);
}

IRichEditOle* CRichEditCtrl::GetIRichEditOle() const
{
    IRichEditOle* pOle = nullptr;
    SendMessage(EM_GETOLEINTERFACE, 0, reinterpret_cast<LPARAM>(&pOle));
    return pOle;
}

void CRichEditCtrl::GetSel(long& nStartChar, long& nEndChar) const
{
    CHARRANGE cr{};
    GetSel(cr);
    nStartChar = cr.cpMin;
    nEndChar = cr.cpMax;
}

void CRichEditCtrl::SetSel(long nStartChar, long nEndChar)
{
    CHARRANGE cr{nStartChar, nEndChar};
    SetSel(cr);
}

int CRichEditCtrl::GetTextRange(int nFirst, int nLast, CString& refString) const
{
    refString.Empty();
    if (nLast < 0)
        nLast = static_cast<int>(GetTextLength());
    if (nFirst < 0 || nLast <= nFirst)
        return 0;
    std::vector<WCHAR> buffer(static_cast<size_t>(nLast - nFirst) + 1);
    TEXTRANGEW tr{};
    tr.chrg.cpMin = nFirst;
    tr.chrg.cpMax = nLast;
    tr.lpstrText = buffer.data();
    int nGot = static_cast<int>(SendMessage(EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&tr)));
    refString = CString(buffer.data(), nGot);
    return nGot;
}
