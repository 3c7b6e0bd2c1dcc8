#include <windows.h>

#include <vector>

#include "platform/framework/Controls.h"

namespace {

// Item text of a list or combo box; empty when the index is out of range.
void ItemText(HWND hWnd, UINT msgLength, UINT msgText, int nIndex, CString& rString)
{
    LRESULT nLength = ::SendMessageW(hWnd, msgLength, static_cast<WPARAM>(nIndex), 0);
    if (nLength <= 0)
    {
        rString.Empty();
        return;
    }
    std::vector<WCHAR> buffer(static_cast<size_t>(nLength) + 1);
    LRESULT nGot = ::SendMessageW(hWnd, msgText, static_cast<WPARAM>(nIndex),
                                  reinterpret_cast<LPARAM>(buffer.data()));
    rString = nGot > 0 ? CString(buffer.data(), static_cast<int>(nGot)) : CString();
}

} // namespace

BOOL CButton::Create(LPCWSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateEx(0, WC_BUTTONW, lpszCaption, dwStyle, rect, pParentWnd, nID);
}

void CButton::DrawItem(LPDRAWITEMSTRUCT)
{
    MarkReflectUnhandled();
}

BOOL CButton::ReflectDrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    DrawItem(lpDrawItemStruct);
    return !TakeReflectUnhandled();
}

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateEx(0, WC_EDITW, nullptr, dwStyle, rect, pParentWnd, nID);
}

BOOL CStatic::Create(LPCWSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateEx(0, WC_STATICW, lpszText, dwStyle, rect, pParentWnd, nID);
}

void CStatic::DrawItem(LPDRAWITEMSTRUCT)
{
    MarkReflectUnhandled();
}

BOOL CStatic::ReflectDrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    DrawItem(lpDrawItemStruct);
    return !TakeReflectUnhandled();
}

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateEx(0, WC_COMBOBOXW, nullptr, dwStyle, rect, pParentWnd, nID);
}

void CComboBox::GetLBText(int nIndex, CString& rString) const
{
    ItemText(m_hWnd, CB_GETLBTEXTLEN, CB_GETLBTEXT, nIndex, rString);
}

void CComboBox::DrawItem(LPDRAWITEMSTRUCT)
{
    MarkReflectUnhandled();
}

void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT)
{
    MarkReflectUnhandled();
}

BOOL CComboBox::ReflectDrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    DrawItem(lpDrawItemStruct);
    return !TakeReflectUnhandled();
}

BOOL CComboBox::ReflectMeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    MeasureItem(lpMeasureItemStruct);
    return !TakeReflectUnhandled();
}

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateEx(0, WC_LISTBOXW, nullptr, dwStyle, rect, pParentWnd, nID);
}

void CListBox::GetText(int nIndex, CString& rString) const
{
    ItemText(m_hWnd, LB_GETTEXTLEN, LB_GETTEXT, nIndex, rString);
}

void CListBox::DrawItem(LPDRAWITEMSTRUCT)
{
    MarkReflectUnhandled();
}

void CListBox::MeasureItem(LPMEASUREITEMSTRUCT)
{
    MarkReflectUnhandled();
}

BOOL CListBox::ReflectDrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    DrawItem(lpDrawItemStruct);
    return !TakeReflectUnhandled();
}

BOOL CListBox::ReflectMeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    MeasureItem(lpMeasureItemStruct);
    return !TakeReflectUnhandled();
}
