// The system's file and colour dialogs, run modally.
#pragma once

#include <windows.h>
#include <commdlg.h>

#include <string>

#include "platform/framework/CString.h"
#include "platform/framework/TrellisApi.h"

class CWnd;

class TRELLIS_API CFileDialog
{
public:
    // The filter is "text|pattern|text|pattern||": pairs separated by '|', ending in "||"
    // (a missing end is supplied). lpszDefExt has no dot; lpszFileName is the first name.
    explicit CFileDialog(BOOL bOpenFileDialog, LPCWSTR lpszDefExt = nullptr, LPCWSTR lpszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                         LPCWSTR lpszFilter = nullptr, CWnd* pParentWnd = nullptr);
    virtual ~CFileDialog();
    CFileDialog(const CFileDialog&) = delete;
    CFileDialog& operator=(const CFileDialog&) = delete;

    // IDOK, or IDCANCEL (cancelled or failed: CommDlgExtendedError tells which).
    virtual INT_PTR DoModal();

    CString GetPathName() const { return CString(m_szFile); }
    CString GetFileName() const;   // name and extension
    CString GetFileExt() const;    // without the dot
    CString GetFileTitle() const;  // name without the extension
    // The filter as the system takes it (pairs of zero-terminated texts, then a zero).
    const std::wstring& GetSystemFilter() const { return m_strFilter; }

    OPENFILENAMEW m_ofn;

private:
    BOOL m_bOpenFileDialog;
    CWnd* m_pParentWnd;
    std::wstring m_strFilter;
    CString m_strDefExt;
    WCHAR m_szFile[MAX_PATH * 4] = {};
    WCHAR m_szFileTitle[MAX_PATH] = {};
};

class TRELLIS_API CColorDialog
{
public:
    explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);
    virtual ~CColorDialog();
    CColorDialog(const CColorDialog&) = delete;
    CColorDialog& operator=(const CColorDialog&) = delete;

    virtual INT_PTR DoModal();
    COLORREF GetColor() const { return m_cc.rgbResult; }
    // The 16 custom colours, shared by every colour dialog of the process.
    static COLORREF* GetSavedCustomColors();

    CHOOSECOLORW m_cc;

private:
    CWnd* m_pParentWnd;
};
