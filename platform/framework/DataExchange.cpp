#include <windows.h>

#include <climits>
#include <cwchar>

#include "platform/framework/DataExchange.h"
#include "platform/framework/WinApp.h"
#include "platform/framework/Wnd.h"

namespace {

CString ControlText(HWND hWnd)
{
    CString str;
    CWnd::FromHandle(hWnd)->GetWindowText(str);
    return str;
}

bool IsBlank(WCHAR ch)
{
    return ch == L' ' || ch == L'\t';
}

// Decimal text to a value in [lo, hi]; false for anything else (the value is untouched).
bool ParseNumber(const CString& text, long long lo, unsigned long long hi, long long* pSigned,
                 unsigned long long* pUnsigned)
{
    LPCWSTR p = text;
    while (IsBlank(*p))
        ++p;
    bool bNegative = false;
    if (*p == L'+' || *p == L'-')
    {
        bNegative = *p == L'-';
        ++p;
    }
    if (*p < L'0' || *p > L'9')
        return false;
    unsigned long long magnitude = 0;
    for (; *p >= L'0' && *p <= L'9'; ++p)
    {
        unsigned digit = static_cast<unsigned>(*p - L'0');
        if (magnitude > (ULLONG_MAX - digit) / 10)
            return false;
        magnitude = magnitude * 10 + digit;
    }
    while (IsBlank(*p))
        ++p;
    if (*p)
        return false;
    if (bNegative)
    {
        // lo is at most 0; -(lo) may not fit a long long, so compare magnitudes.
        unsigned long long limit = lo < 0 ? static_cast<unsigned long long>(-(lo + 1)) + 1 : 0;
        if (magnitude > limit)
            return false;
        long long v = magnitude == 0 ? 0 : -static_cast<long long>(magnitude - 1) - 1;
        if (pSigned)
            *pSigned = v;
        if (pUnsigned)
            *pUnsigned = 0;
        return true;
    }
    if (magnitude > hi)
        return false;
    if (pSigned)
        *pSigned = static_cast<long long>(magnitude);
    if (pUnsigned)
        *pUnsigned = magnitude;
    return true;
}

template <class T>
void ExchangeSigned(CDataExchange* pDX, int nIDC, T& value, long long lo, long long hi)
{
    HWND hWnd = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
    {
        long long parsed = 0;
        if (!ParseNumber(ControlText(hWnd), lo, static_cast<unsigned long long>(hi), &parsed, nullptr))
            pDX->Fail();
        value = static_cast<T>(parsed);
    }
    else
    {
        WCHAR sz[32];
        swprintf(sz, 32, L"%lld", static_cast<long long>(value));
        ::SetWindowTextW(hWnd, sz);
    }
}

template <class T>
void ExchangeUnsigned(CDataExchange* pDX, int nIDC, T& value, unsigned long long hi)
{
    HWND hWnd = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
    {
        unsigned long long parsed = 0;
        if (!ParseNumber(ControlText(hWnd), 0, hi, nullptr, &parsed))
            pDX->Fail();
        value = static_cast<T>(parsed);
    }
    else
    {
        WCHAR sz[32];
        swprintf(sz, 32, L"%llu", static_cast<unsigned long long>(value));
        ::SetWindowTextW(hWnd, sz);
    }
}

} // namespace

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd)
{
}

HWND CDataExchange::PrepareCtrl(int nIDC)
{
    m_bEditLastControl = false;
    HWND hWnd = ::GetDlgItem(CWnd::HandleOf(m_pDlgWnd), nIDC);
    if (!hWnd)
    {
        m_idLastControl = 0;
        Fail();
    }
    m_idLastControl = nIDC;
    return hWnd;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    HWND hWnd = PrepareCtrl(nIDC);
    m_bEditLastControl = true;
    return hWnd;
}

void CDataExchange::Fail()
{
    if (m_idLastControl && m_bSaveAndValidate)
    {
        HWND hWnd = ::GetDlgItem(CWnd::HandleOf(m_pDlgWnd), m_idLastControl);
        if (hWnd)
        {
            ::SetFocus(hWnd);
            if (m_bEditLastControl)
                ::SendMessageW(hWnd, EM_SETSEL, 0, -1);
        }
    }
    AfxThrowUserException();
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWnd = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = ControlText(hWnd);
    else
        ::SetWindowTextW(hWnd, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value, int nMaxChars)
{
    HWND hWnd = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
    {
        CString text = ControlText(hWnd);
        if (nMaxChars >= 0 && text.GetLength() > nMaxChars)
            pDX->Fail();
        value = text;
    }
    else
    {
        if (nMaxChars > 0)
            ::SendMessageW(hWnd, EM_LIMITTEXT, static_cast<WPARAM>(nMaxChars), 0);
        ::SetWindowTextW(hWnd, value);
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    ExchangeSigned(pDX, nIDC, value, INT_MIN, INT_MAX);
}

void DDX_Text(CDataExchange* pDX, int nIDC, long& value)
{
    ExchangeSigned(pDX, nIDC, value, LONG_MIN, LONG_MAX);
}

void DDX_Text(CDataExchange* pDX, int nIDC, LONGLONG& value)
{
    ExchangeSigned(pDX, nIDC, value, LLONG_MIN, LLONG_MAX);
}

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value)
{
    ExchangeUnsigned(pDX, nIDC, value, UINT_MAX);
}

void DDX_Text(CDataExchange* pDX, int nIDC, DWORD& value)
{
    ExchangeUnsigned(pDX, nIDC, value, ULONG_MAX);
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars)
{
    if (!pDX->m_idLastControl)
        return;
    HWND hWnd = ::GetDlgItem(CWnd::HandleOf(pDX->m_pDlgWnd), pDX->m_idLastControl);
    if (pDX->m_bSaveAndValidate)
    {
        if (value.GetLength() > nChars)
            pDX->Fail();
    }
    else if (hWnd && pDX->m_bEditLastControl)
    {
        ::SendMessageW(hWnd, EM_LIMITTEXT, static_cast<WPARAM>(nChars), 0);
    }
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWnd = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = static_cast<int>(::SendMessageW(hWnd, BM_GETCHECK, 0, 0));
    else
        ::SendMessageW(hWnd, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    if (rControl.m_hWnd)
        return;
    HWND hWnd = pDX->PrepareCtrl(nIDC);
    if (!rControl.SubclassWindow(hWnd))
        pDX->Fail();
}

void CWnd::DoDataExchange(CDataExchange*)
{
}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    try
    {
        DoDataExchange(&dx);
    }
    catch (const CUserException&)
    {
        return FALSE;
    }
    return TRUE;
}
