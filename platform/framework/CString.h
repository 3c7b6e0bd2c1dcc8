// CString: a UTF-16 text with value semantics.
// Positions and counts are in WCHARs. Out-of-range positions are clamped by the
// slicing operations (Mid, Left, Right, Insert, Delete) like the framework users
// expect; GetAt/SetAt/operator[] throw CInvalidArgException instead.
#pragma once

#include <windows.h>

#include <cstdarg>
#include <string>

#include "platform/framework/TrellisApi.h"
#include "shared/KivException.h"

namespace Trellis {

// Finds the module that holds a resource (name, type). The module-state code installs
// the real lookup over the chain of resource modules; until then the program's own
// module is asked. A finder answers null when no module has the resource.
// SetResourceFinder returns the finder it replaces (null: none was set).
using ResourceFinder = HINSTANCE (*)(LPCWSTR lpszName, LPCWSTR lpszType);
TRELLIS_API ResourceFinder SetResourceFinder(ResourceFinder pfnFinder);
TRELLIS_API HINSTANCE FindResourceModule(LPCWSTR lpszName, LPCWSTR lpszType);

} // namespace Trellis

class TRELLIS_API CString
{
public:
    CString() = default;
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
    ~CString() = default;

    CString(LPCWSTR psz);                 // null is the empty text
    CString(LPCWSTR pch, int nLength);    // the first nLength WCHARs (no stop at a zero)
    CString(WCHAR ch, int nRepeat = 1);
    explicit CString(const std::wstring& s) : m_str(s) {}

    CString& operator=(LPCWSTR psz);
    CString& operator=(WCHAR ch);

    operator LPCWSTR() const { return m_str.c_str(); }
    LPCWSTR GetString() const { return m_str.c_str(); }
    const std::wstring& Str() const { return m_str; }

    int GetLength() const { return static_cast<int>(m_str.size()); }
    bool IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }

    WCHAR GetAt(int nIndex) const;
    void SetAt(int nIndex, WCHAR ch);
    WCHAR operator[](int nIndex) const { return GetAt(nIndex); }

    CString& operator+=(const CString& s);
    CString& operator+=(LPCWSTR psz);
    CString& operator+=(WCHAR ch);
    void Append(LPCWSTR pch, int nLength);
    void AppendChar(WCHAR ch) { m_str.push_back(ch); }

    // Ordinal (code unit) comparison: <0, 0, >0.
    int Compare(LPCWSTR psz) const;
    // Ordinal comparison after the system's simple upper-casing (not locale-aware).
    int CompareNoCase(LPCWSTR psz) const;
    // Locale-aware ordering, as lists sort names.
    int Collate(LPCWSTR psz) const;
    int CollateNoCase(LPCWSTR psz) const;

    // printf-style: %s is a wide text, %S a narrow one, %I64d/%I64u/%lld 64-bit,
    // widths and precision as the C runtime has them.
    void Format(LPCWSTR pszFormat, ...);
    void AppendFormat(LPCWSTR pszFormat, ...);
    void FormatV(LPCWSTR pszFormat, va_list args);
    void AppendFormatV(LPCWSTR pszFormat, va_list args);
    // The format is a string table entry of the resource chain.
    void Format(UINT nFormatID, ...);

    // White space is what iswspace says (space, tab, CR, LF, VT, FF, and wide spaces).
    CString& Trim();
    CString& TrimLeft();
    CString& TrimRight();
    CString& Trim(WCHAR chTarget);
    CString& TrimLeft(WCHAR chTarget);
    CString& TrimRight(WCHAR chTarget);
    CString& Trim(LPCWSTR pszTargets);      // any of the characters
    CString& TrimLeft(LPCWSTR pszTargets);
    CString& TrimRight(LPCWSTR pszTargets);

    // -1 when not found or when nStart is past the end; a negative start counts as 0.
    int Find(WCHAR ch, int nStart = 0) const;
    int Find(LPCWSTR pszSub, int nStart = 0) const;   // an empty pattern is found at nStart
    int FindOneOf(LPCWSTR pszCharSet) const;
    int ReverseFind(WCHAR ch) const;

    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;
    CString Left(int nCount) const;
    CString Right(int nCount) const;
    CString SpanIncluding(LPCWSTR pszCharSet) const;
    CString SpanExcluding(LPCWSTR pszCharSet) const;

    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();

    // Each return the number of replacements or removals.
    int Replace(WCHAR chOld, WCHAR chNew);
    int Replace(LPCWSTR pszOld, LPCWSTR pszNew);   // an empty pszOld replaces nothing
    int Remove(WCHAR ch);
    // Return the new length.
    int Insert(int nIndex, WCHAR ch);
    int Insert(int nIndex, LPCWSTR psz);
    int Delete(int nIndex, int nCount = 1);

    // Next token after position iStart, skipping leading delimiters; iStart becomes -1
    // and the result is empty when no token is left.
    CString Tokenize(LPCWSTR pszTokens, int& iStart) const;

    // A writable buffer of at least nMinLength WCHARs plus a terminating zero; the text
    // keeps its content. After writing, ReleaseBuffer(-1) takes the length up to the first
    // zero, ReleaseBuffer(n) takes n WCHARs.
    LPWSTR GetBuffer(int nMinLength = 0);
    LPWSTR GetBufferSetLength(int nLength);
    void ReleaseBuffer(int nNewLength = -1);
    void ReleaseBufferSetLength(int nNewLength) { ReleaseBuffer(nNewLength); }
    void Preallocate(int nLength);

    // A string table entry; false (and an empty text) when no module has it.
    BOOL LoadString(UINT nID);
    BOOL LoadString(HINSTANCE hInstance, UINT nID);

    // Narrow texts in the ANSI code page or UTF-8.
    static CString FromAnsi(const char* psz, int nLength = -1, UINT nCodePage = CP_ACP);
    std::string ToAnsi(UINT nCodePage = CP_ACP) const;

private:
    std::wstring m_str;
};

TRELLIS_API CString operator+(const CString& a, const CString& b);
TRELLIS_API CString operator+(const CString& a, LPCWSTR b);
TRELLIS_API CString operator+(LPCWSTR a, const CString& b);
TRELLIS_API CString operator+(const CString& a, WCHAR b);
TRELLIS_API CString operator+(WCHAR a, const CString& b);

inline bool operator==(const CString& a, const CString& b) { return a.Str() == b.Str(); }
inline bool operator==(const CString& a, LPCWSTR b) { return a.Compare(b) == 0; }
inline bool operator==(LPCWSTR a, const CString& b) { return b.Compare(a) == 0; }
inline bool operator!=(const CString& a, const CString& b) { return !(a == b); }
inline bool operator!=(const CString& a, LPCWSTR b) { return !(a == b); }
inline bool operator!=(LPCWSTR a, const CString& b) { return !(a == b); }
inline bool operator<(const CString& a, const CString& b) { return a.Str() < b.Str(); }
inline bool operator<(const CString& a, LPCWSTR b) { return a.Compare(b) < 0; }
inline bool operator<(LPCWSTR a, const CString& b) { return b.Compare(a) > 0; }
inline bool operator>(const CString& a, const CString& b) { return b < a; }
inline bool operator>(const CString& a, LPCWSTR b) { return a.Compare(b) > 0; }
inline bool operator>(LPCWSTR a, const CString& b) { return b.Compare(a) < 0; }
inline bool operator<=(const CString& a, const CString& b) { return !(b < a); }
inline bool operator<=(const CString& a, LPCWSTR b) { return a.Compare(b) <= 0; }
inline bool operator<=(LPCWSTR a, const CString& b) { return b.Compare(a) >= 0; }
inline bool operator>=(const CString& a, const CString& b) { return !(a < b); }
inline bool operator>=(const CString& a, LPCWSTR b) { return a.Compare(b) >= 0; }
inline bool operator>=(LPCWSTR a, const CString& b) { return b.Compare(a) <= 0; }
