#include <windows.h>
#include <commdlg.h>

#include "platform/framework/CommonDialogs.h"
#include "platform/framework/WinApp.h"
#include "platform/framework/Wnd.h"

namespace {

HWND DialogOwner(CWnd* pParentWnd)
{
    CWnd* pParent = pParentWnd ? pParentWnd : AfxGetMainWnd();
    HWND hWnd = CWnd::HandleOf(pParent);
    return hWnd ? ::GetAncestor(hWnd, GA_ROOT) : nullptr;
}

COLORREF g_CustomColors[16] = {
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255)};

} // namespace

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCWSTR lpszDefExt, LPCWSTR lpszFileName, DWORD dwFlags,
                         LPCWSTR lpszFilter, CWnd* pParentWnd)
    : m_ofn{}, m_bOpenFileDialog(bOpenFileDialog), m_pParentWnd(pParentWnd)
{
    if (lpszFilter && *lpszFilter)
    {
        m_strFilter = lpszFilter;
        for (WCHAR& ch : m_strFilter)
        {
            if (ch == L'|')
                ch = L'\0';
        }
        // Each text ends in a zero, then the string's own terminator ends the list.
        while (!m_strFilter.empty() && m_strFilter.back() == L'\0')
            m_strFilter.pop_back();
        if (!m_strFilter.empty())
            m_strFilter.push_back(L'\0');
    }
    if (lpszDefExt)
        m_strDefExt = lpszDefExt;
    if (lpszFileName)
        lstrcpynW(m_szFile, lpszFileName, static_cast<int>(std::size(m_szFile)));

    m_ofn.lStructSize = sizeof(m_ofn);
    m_ofn.lpstrFilter = m_strFilter.empty() ? nullptr : m_strFilter.c_str();
    m_ofn.nFilterIndex = m_strFilter.empty() ? 0 : 1;
    m_ofn.lpstrFile = m_szFile;
    m_ofn.nMaxFile = static_cast<DWORD>(std::size(m_szFile));
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = static_cast<DWORD>(std::size(m_szFileTitle));
    m_ofn.lpstrDefExt = m_strDefExt.IsEmpty() ? nullptr : m_strDefExt.GetString();
    m_ofn.Flags = dwFlags | OFN_EXPLORER | OFN_ENABLESIZING;
}

CFileDialog::~CFileDialog() = default;

INT_PTR CFileDialog::DoModal()
{
    m_ofn.hwndOwner = DialogOwner(m_pParentWnd);
    BOOL bOk = m_bOpenFileDialog ? ::GetOpenFileNameW(&m_ofn) : ::GetSaveFileNameW(&m_ofn);
    return bOk ? IDOK : IDCANCEL;
}

CString CFileDialog::GetFileName() const
{
    CString strPath(m_szFile);
    int nSlash = strPath.ReverseFind(L'\\');
    return nSlash >= 0 ? strPath.Mid(nSlash + 1) : strPath;
}

CString CFileDialog::GetFileExt() const
{
    CString strName = GetFileName();
    int nDot = strName.ReverseFind(L'.');
    return nDot >= 0 ? strName.Mid(nDot + 1) : CString();
}

CString CFileDialog::GetFileTitle() const
{
    CString strName = GetFileName();
    int nDot = strName.ReverseFind(L'.');
    return nDot >= 0 ? strName.Left(nDot) : strName;
}

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd)
    : m_cc{}, m_pParentWnd(pParentWnd)
{
    m_cc.lStructSize = sizeof(m_cc);
    m_cc.rgbResult = clrInit;
    m_cc.lpCustColors = g_CustomColors;
    m_cc.Flags = dwFlags | CC_RGBINIT;
}

CColorDialog::~CColorDialog() = default;

INT_PTR CColorDialog::DoModal()
{
    m_cc.hwndOwner = DialogOwner(m_pParentWnd);
    return ::ChooseColorW(&m_cc) ? IDOK : IDCANCEL;
}

COLORREF* CColorDialog::GetSavedCustomColors()
{
    return g_CustomColors;
}
