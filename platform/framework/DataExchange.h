// Dialog data exchange: members of a dialog class <-> its controls.
//
// A dialog's DoDataExchange lists its fields; UpdateData(FALSE) writes the members into
// the controls, UpdateData(TRUE) reads them back. A field that refuses its text (not a
// number, out of range, too long, a control that is not there) puts the focus on its
// control, selects an edit's text and ends the exchange: UpdateData answers FALSE and
// that member keeps its previous value.
#pragma once

#include <windows.h>

#include "platform/framework/CString.h"
#include "platform/framework/TrellisApi.h"

class CWnd;

class TRELLIS_API CDataExchange
{
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

    // The control with that id (it becomes the one a failure points at); fails when missing.
    HWND PrepareCtrl(int nIDC);
    HWND PrepareEditCtrl(int nIDC);
    // Focuses the last prepared control and ends the exchange (throws CUserException).
    [[noreturn]] void Fail();

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    int m_idLastControl = 0;
    bool m_bEditLastControl = false;
};

TRELLIS_API void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
// Text with a limit: loading limits the edit to nMaxChars; storing a longer text fails.
TRELLIS_API void DDX_Text(CDataExchange* pDX, int nIDC, CString& value, int nMaxChars);
// Decimal numbers; surrounding blanks are allowed, anything else fails, as does a value
// outside the member's type (a sign on an unsigned member included).
TRELLIS_API void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
TRELLIS_API void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
TRELLIS_API void DDX_Text(CDataExchange* pDX, int nIDC, long& value);
TRELLIS_API void DDX_Text(CDataExchange* pDX, int nIDC, DWORD& value);
TRELLIS_API void DDX_Text(CDataExchange* pDX, int nIDC, LONGLONG& value);
// After DDX_Text of the same control: the limit on loading, the check on storing.
TRELLIS_API void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);
// Check box state (BST_UNCHECKED, BST_CHECKED, BST_INDETERMINATE).
TRELLIS_API void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// Subclasses the control with that id by the object, once (nothing when it has a window).
TRELLIS_API void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
