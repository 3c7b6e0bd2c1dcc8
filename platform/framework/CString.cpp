#include <windows.h>

#include <cwchar>
#include <cwctype>

#include "platform/framework/CString.h"

// Formatting goes through msvcrt's own _vscwprintf/_vsnwprintf: there %s in a wide
// format is a wide text and %I64d is understood. MinGW's C99 printf (which libstdc++
// switches on) would read %s as a narrow text, so the C99 names must not be used here.

namespace Trellis {

namespace {
ResourceFinder g_pfnFinder = nullptr;
}

ResourceFinder SetResourceFinder(ResourceFinder pfnFinder)
{
    ResourceFinder pfnOld = g_pfnFinder;
    g_pfnFinder = pfnFinder;
    return pfnOld;
}

HINSTANCE FindResourceModule(LPCWSTR lpszName, LPCWSTR lpszType)
{
    if (g_pfnFinder)
        return g_pfnFinder(lpszName, lpszType);
    HINSTANCE hExe = ::GetModuleHandleW(nullptr);
    return ::FindResourceW(hExe, lpszName, lpszType) ? hExe : nullptr;
}

} // namespace Trellis

namespace {

bool IsIn(WCHAR ch, LPCWSTR pszSet)
{
    return pszSet && ch != 0 && std::wcschr(pszSet, ch) != nullptr;
}

int Clamp(int n, int lo, int hi)
{
    return n < lo ? lo : (n > hi ? hi : n);
}

} // namespace

CString::CString(LPCWSTR psz)
{
    *this = psz;
}

CString::CString(LPCWSTR pch, int nLength)
{
    if (nLength < 0 || (!pch && nLength > 0))
        throw CInvalidArgException();
    if (nLength > 0)
        m_str.assign(pch, static_cast<size_t>(nLength));
}

CString::CString(WCHAR ch, int nRepeat)
{
    if (nRepeat < 0)
        throw CInvalidArgException();
    m_str.assign(static_cast<size_t>(nRepeat), ch);
}

CString& CString::operator=(LPCWSTR psz)
{
    // MAKEINTRESOURCE(id) names a string table entry, as framework users expect.
    if (psz && IS_INTRESOURCE(psz))
    {
        LoadString(LOWORD(reinterpret_cast<ULONG_PTR>(psz)));
        return *this;
    }
    if (psz)
        m_str.assign(psz);
    else
        m_str.clear();
    return *this;
}

CString& CString::operator=(WCHAR ch)
{
    m_str.assign(1, ch);
    return *this;
}

WCHAR CString::GetAt(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetLength())
        throw CInvalidArgException();
    return m_str[static_cast<size_t>(nIndex)];
}

void CString::SetAt(int nIndex, WCHAR ch)
{
    if (nIndex < 0 || nIndex >= GetLength())
        throw CInvalidArgException();
    m_str[static_cast<size_t>(nIndex)] = ch;
}

CString& CString::operator+=(const CString& s)
{
    m_str += s.m_str;
    return *this;
}

CString& CString::operator+=(LPCWSTR psz)
{
    if (psz)
        m_str += psz;
    return *this;
}

CString& CString::operator+=(WCHAR ch)
{
    m_str.push_back(ch);
    return *this;
}

void CString::Append(LPCWSTR pch, int nLength)
{
    if (nLength < 0 || (!pch && nLength > 0))
        throw CInvalidArgException();
    if (nLength > 0)
        m_str.append(pch, static_cast<size_t>(nLength));
}

int CString::Compare(LPCWSTR psz) const
{
    return std::wcscmp(m_str.c_str(), psz ? psz : L"");
}

int CString::CompareNoCase(LPCWSTR psz) const
{
    int n = ::CompareStringOrdinal(m_str.c_str(), -1, psz ? psz : L"", -1, TRUE);
    return n == 0 ? Compare(psz) : n - CSTR_EQUAL;
}

int CString::Collate(LPCWSTR psz) const
{
    int n = ::CompareStringW(LOCALE_USER_DEFAULT, 0, m_str.c_str(), -1, psz ? psz : L"", -1);
    return n == 0 ? Compare(psz) : n - CSTR_EQUAL;
}

int CString::CollateNoCase(LPCWSTR psz) const
{
    int n = ::CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, m_str.c_str(), -1,
                             psz ? psz : L"", -1);
    return n == 0 ? CompareNoCase(psz) : n - CSTR_EQUAL;
}

void CString::FormatV(LPCWSTR pszFormat, va_list args)
{
    CString result;
    result.AppendFormatV(pszFormat, args);
    m_str.swap(result.m_str);
}

void CString::AppendFormatV(LPCWSTR pszFormat, va_list args)
{
    if (!pszFormat)
        throw CInvalidArgException();
    va_list counting;
    va_copy(counting, args);
    int nNeeded = _vscwprintf(pszFormat, counting);
    va_end(counting);
    if (nNeeded < 0)
        throw CInvalidArgException();   // a format the runtime refuses
    if (nNeeded == 0)
        return;
    size_t nOld = m_str.size();
    m_str.resize(nOld + static_cast<size_t>(nNeeded) + 1);
    va_list writing;
    va_copy(writing, args);
    int nWritten = _vsnwprintf(&m_str[nOld], static_cast<size_t>(nNeeded) + 1, pszFormat, writing);
    va_end(writing);
    if (nWritten < 0)
    {
        m_str.resize(nOld);
        throw CInvalidArgException();
    }
    m_str.resize(nOld + static_cast<size_t>(nWritten));
}

void CString::Format(LPCWSTR pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    try
    {
        FormatV(pszFormat, args);
    }
    catch (...)
    {
        va_end(args);
        throw;
    }
    va_end(args);
}

void CString::AppendFormat(LPCWSTR pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    try
    {
        AppendFormatV(pszFormat, args);
    }
    catch (...)
    {
        va_end(args);
        throw;
    }
    va_end(args);
}

void CString::Format(UINT nFormatID, ...)
{
    CString strFormat;
    if (!strFormat.LoadString(nFormatID))
        throw CInvalidArgException();
    va_list args;
    va_start(args, nFormatID);
    try
    {
        FormatV(strFormat, args);
    }
    catch (...)
    {
        va_end(args);
        throw;
    }
    va_end(args);
}

CString& CString::TrimLeft()
{
    size_t i = 0;
    while (i < m_str.size() && std::iswspace(m_str[i]))
        ++i;
    m_str.erase(0, i);
    return *this;
}

CString& CString::TrimRight()
{
    size_t n = m_str.size();
    while (n > 0 && std::iswspace(m_str[n - 1]))
        --n;
    m_str.resize(n);
    return *this;
}

CString& CString::Trim()
{
    return TrimRight().TrimLeft();
}

CString& CString::TrimLeft(WCHAR chTarget)
{
    size_t i = 0;
    while (i < m_str.size() && m_str[i] == chTarget)
        ++i;
    m_str.erase(0, i);
    return *this;
}

CString& CString::TrimRight(WCHAR chTarget)
{
    size_t n = m_str.size();
    while (n > 0 && m_str[n - 1] == chTarget)
        --n;
    m_str.resize(n);
    return *this;
}

CString& CString::Trim(WCHAR chTarget)
{
    return TrimRight(chTarget).TrimLeft(chTarget);
}

CString& CString::TrimLeft(LPCWSTR pszTargets)
{
    size_t i = 0;
    while (i < m_str.size() && IsIn(m_str[i], pszTargets))
        ++i;
    m_str.erase(0, i);
    return *this;
}

CString& CString::TrimRight(LPCWSTR pszTargets)
{
    size_t n = m_str.size();
    while (n > 0 && IsIn(m_str[n - 1], pszTargets))
        --n;
    m_str.resize(n);
    return *this;
}

CString& CString::Trim(LPCWSTR pszTargets)
{
    return TrimRight(pszTargets).TrimLeft(pszTargets);
}

int CString::Find(WCHAR ch, int nStart) const
{
    if (nStart < 0)
        nStart = 0;
    if (nStart >= GetLength())
        return -1;
    size_t n = m_str.find(ch, static_cast<size_t>(nStart));
    return n == std::wstring::npos ? -1 : static_cast<int>(n);
}

int CString::Find(LPCWSTR pszSub, int nStart) const
{
    if (nStart < 0)
        nStart = 0;
    if (nStart > GetLength())
        return -1;
    size_t n = m_str.find(pszSub ? pszSub : L"", static_cast<size_t>(nStart));
    return n == std::wstring::npos ? -1 : static_cast<int>(n);
}

int CString::FindOneOf(LPCWSTR pszCharSet) const
{
    if (!pszCharSet || !*pszCharSet)
        return -1;
    size_t n = m_str.find_first_of(pszCharSet);
    return n == std::wstring::npos ? -1 : static_cast<int>(n);
}

int CString::ReverseFind(WCHAR ch) const
{
    size_t n = m_str.rfind(ch);
    return n == std::wstring::npos ? -1 : static_cast<int>(n);
}

CString CString::Mid(int nFirst) const
{
    return Mid(nFirst, GetLength());
}

CString CString::Mid(int nFirst, int nCount) const
{
    nFirst = Clamp(nFirst, 0, GetLength());
    nCount = Clamp(nCount, 0, GetLength() - nFirst);
    return CString(m_str.substr(static_cast<size_t>(nFirst), static_cast<size_t>(nCount)));
}

CString CString::Left(int nCount) const
{
    return Mid(0, nCount);
}

CString CString::Right(int nCount) const
{
    nCount = Clamp(nCount, 0, GetLength());
    return Mid(GetLength() - nCount, nCount);
}

CString CString::SpanIncluding(LPCWSTR pszCharSet) const
{
    size_t n = 0;
    while (n < m_str.size() && IsIn(m_str[n], pszCharSet))
        ++n;
    return Left(static_cast<int>(n));
}

CString CString::SpanExcluding(LPCWSTR pszCharSet) const
{
    size_t n = 0;
    while (n < m_str.size() && !IsIn(m_str[n], pszCharSet))
        ++n;
    return Left(static_cast<int>(n));
}

CString& CString::MakeUpper()
{
    if (!m_str.empty())
        ::CharUpperBuffW(&m_str[0], static_cast<DWORD>(m_str.size()));
    return *this;
}

CString& CString::MakeLower()
{
    if (!m_str.empty())
        ::CharLowerBuffW(&m_str[0], static_cast<DWORD>(m_str.size()));
    return *this;
}

CString& CString::MakeReverse()
{
    m_str.assign(m_str.rbegin(), m_str.rend());
    return *this;
}

int CString::Replace(WCHAR chOld, WCHAR chNew)
{
    int nCount = 0;
    for (WCHAR& ch : m_str)
    {
        if (ch == chOld)
        {
            ch = chNew;
            ++nCount;
        }
    }
    return nCount;
}

int CString::Replace(LPCWSTR pszOld, LPCWSTR pszNew)
{
    if (!pszOld || !*pszOld)
        return 0;
    const std::wstring strOld(pszOld);
    const std::wstring strNew(pszNew ? pszNew : L"");
    std::wstring result;
    int nCount = 0;
    size_t nFrom = 0;
    for (;;)
    {
        size_t nAt = m_str.find(strOld, nFrom);
        if (nAt == std::wstring::npos)
            break;
        result.append(m_str, nFrom, nAt - nFrom);
        result += strNew;
        nFrom = nAt + strOld.size();
        ++nCount;
    }
    if (nCount > 0)
    {
        result.append(m_str, nFrom, std::wstring::npos);
        m_str.swap(result);
    }
    return nCount;
}

int CString::Remove(WCHAR ch)
{
    size_t nOld = m_str.size();
    std::wstring result;
    result.reserve(nOld);
    for (WCHAR c : m_str)
        if (c != ch)
            result.push_back(c);
    m_str.swap(result);
    return static_cast<int>(nOld - m_str.size());
}

int CString::Insert(int nIndex, WCHAR ch)
{
    nIndex = Clamp(nIndex, 0, GetLength());
    m_str.insert(static_cast<size_t>(nIndex), 1, ch);
    return GetLength();
}

int CString::Insert(int nIndex, LPCWSTR psz)
{
    nIndex = Clamp(nIndex, 0, GetLength());
    if (psz)
        m_str.insert(static_cast<size_t>(nIndex), psz);
    return GetLength();
}

int CString::Delete(int nIndex, int nCount)
{
    nIndex = Clamp(nIndex, 0, GetLength());
    nCount = Clamp(nCount, 0, GetLength() - nIndex);
    m_str.erase(static_cast<size_t>(nIndex), static_cast<size_t>(nCount));
    return GetLength();
}

CString CString::Tokenize(LPCWSTR pszTokens, int& iStart) const
{
    if (iStart < 0 || iStart >= GetLength())
    {
        iStart = -1;
        return CString();
    }
    if (!pszTokens || !*pszTokens)
    {
        CString rest = Mid(iStart);
        iStart = GetLength();
        return rest;
    }
    size_t nFrom = m_str.find_first_not_of(pszTokens, static_cast<size_t>(iStart));
    if (nFrom == std::wstring::npos)
    {
        iStart = -1;
        return CString();
    }
    size_t nTo = m_str.find_first_of(pszTokens, nFrom);
    if (nTo == std::wstring::npos)
        nTo = m_str.size();
    iStart = static_cast<int>(nTo) + 1;
    return CString(m_str.substr(nFrom, nTo - nFrom));
}

LPWSTR CString::GetBuffer(int nMinLength)
{
    if (nMinLength < 0)
        throw CInvalidArgException();
    if (static_cast<size_t>(nMinLength) > m_str.size())
        m_str.resize(static_cast<size_t>(nMinLength));
    return &m_str[0];
}

LPWSTR CString::GetBufferSetLength(int nLength)
{
    if (nLength < 0)
        throw CInvalidArgException();
    m_str.resize(static_cast<size_t>(nLength));
    return &m_str[0];
}

void CString::ReleaseBuffer(int nNewLength)
{
    size_t n = nNewLength < 0 ? std::wcslen(m_str.c_str())
                              : static_cast<size_t>(Clamp(nNewLength, 0, GetLength()));
    m_str.resize(n);
}

void CString::Preallocate(int nLength)
{
    if (nLength < 0)
        throw CInvalidArgException();
    m_str.reserve(static_cast<size_t>(nLength));
}

BOOL CString::LoadString(UINT nID)
{
    LPCWSTR lpszBlock = MAKEINTRESOURCEW((nID >> 4) + 1);
    HINSTANCE hInstance = Trellis::FindResourceModule(lpszBlock, RT_STRING);
    if (!hInstance)
    {
        Empty();
        return FALSE;
    }
    return LoadString(hInstance, nID);
}

BOOL CString::LoadString(HINSTANCE hInstance, UINT nID)
{
    // A string table block holds 16 counted texts; read ours straight from it, so any
    // length works and an entry that is present but empty is told from a missing block.
    Empty();
    HRSRC hRes = ::FindResourceW(hInstance, MAKEINTRESOURCEW((nID >> 4) + 1), RT_STRING);
    if (!hRes)
        return FALSE;
    HGLOBAL hData = ::LoadResource(hInstance, hRes);
    const WCHAR* p = hData ? static_cast<const WCHAR*>(::LockResource(hData)) : nullptr;
    if (!p)
        return FALSE;
    const WCHAR* pEnd = p + ::SizeofResource(hInstance, hRes) / sizeof(WCHAR);
    for (UINT i = 0; i < (nID & 15); ++i)
    {
        if (p >= pEnd)
            return FALSE;
        p += 1 + *p;
    }
    if (p >= pEnd || *p == 0 || p + 1 + *p > pEnd)
        return FALSE;
    m_str.assign(p + 1, *p);
    return TRUE;
}

CString CString::FromAnsi(const char* psz, int nLength, UINT nCodePage)
{
    CString result;
    if (!psz || nLength == 0)
        return result;
    int nChars = ::MultiByteToWideChar(nCodePage, 0, psz, nLength, nullptr, 0);
    if (nChars <= 0)
        return result;
    result.m_str.resize(static_cast<size_t>(nChars));
    ::MultiByteToWideChar(nCodePage, 0, psz, nLength, &result.m_str[0], nChars);
    if (nLength < 0)
        result.m_str.resize(static_cast<size_t>(nChars) - 1);   // the counted terminator
    return result;
}

std::string CString::ToAnsi(UINT nCodePage) const
{
    std::string result;
    if (m_str.empty())
        return result;
    int nBytes = ::WideCharToMultiByte(nCodePage, 0, m_str.data(), GetLength(), nullptr, 0,
                                       nullptr, nullptr);
    if (nBytes <= 0)
        return result;
    result.resize(static_cast<size_t>(nBytes));
    ::WideCharToMultiByte(nCodePage, 0, m_str.data(), GetLength(), &result[0], nBytes, nullptr,
                          nullptr);
    return result;
}

CString operator+(const CString& a, const CString& b)
{
    CString r(a);
    r += b;
    return r;
}

CString operator+(const CString& a, LPCWSTR b)
{
    CString r(a);
    r += b;
    return r;
}

CString operator+(LPCWSTR a, const CString& b)
{
    CString r(a);
    r += b;
    return r;
}

CString operator+(const CString& a, WCHAR b)
{
    CString r(a);
    r += b;
    return r;
}

CString operator+(WCHAR a, const CString& b)
{
    CString r(a);
    r += b;
    return r;
}
