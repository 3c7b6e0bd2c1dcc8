/*
 * Runs the grid as a modal dialog and turns its outcome into a face number. The limit set by the
 * caller is stored here and applied again when OnInitDialog creates the grid's window. A click
 * reaches OnEventFaceSelect, which ends the dialog, and SelectFace then reads the choice from the
 * grid object, which outlives its window.
 */
#include <windows.h>

#include "avatars/FaceSelectControl.h"
#include "avatars/FacetModule.h"
#include "platform/framework/ModuleState.h"

CFaceSelectControl::CFaceSelectControl() : CSkinDialog(IDD_FACE_SELECT)
{
    m_FaceItemSelectWnd.SetFaceItemSelectEvent(this);
}

CFaceSelectControl::~CFaceSelectControl() = default;

void CFaceSelectControl::Release()
{
    // The object must come from new, and no pointer to it may be used afterwards.
    delete this;
}

void* CFaceSelectControl::QueryInterface(REFGUID guid, DWORD version)
{
    // The casts matter: with several bases, the void pointer must hold the address of the very
    // interface asked for.
    if (InterfaceMatches(guid, version, IID_IFaceSelectControl, VER_IFaceSelectControl))
        return static_cast<IFaceSelectControl*>(this);
    if (InterfaceMatches(guid, version, IID_IUnknownEx, VER_IFaceSelectControl))
        return static_cast<IUnknownEx*>(static_cast<IFaceSelectControl*>(this));
    return nullptr;
}

void CFaceSelectControl::SetAllowItemFull()
{
    m_bAllowFull = true;
    m_FaceItemSelectWnd.SetAllowItemFull();
}

void CFaceSelectControl::SetAllowItemCount(WORD wCount)
{
    m_bAllowFull = false;
    m_wAllowCount = wCount;
    m_FaceItemSelectWnd.SetAllowItemCount(wCount);
}

bool CFaceSelectControl::SelectFace(WORD& wFaceID)
{
    INT_PTR nResult = IDCANCEL;
    {
        CResourceSwitch use(Facet::GetModule());
        nResult = DoModal();
    }
    if (nResult != IDOK)
        return false;
    const WORD wSelected = m_FaceItemSelectWnd.GetSelectFace();
    // An OK without a face under the mouse counts as no choice, and wFaceID keeps its value.
    if (wSelected == CFaceItemSelectWnd::kNoFace)
        return false;
    wFaceID = wSelected;
    return true;
}

BOOL CFaceSelectControl::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    SetWindowText(L"头像选择");
    AfxSetResourceHandle(AfxGetInstanceHandle());

    CRect rc;
    GetClientRect(&rc);
    const tagEncircleInfo& frame = m_SkinAttribute.m_EncircleInfoFrame;
    // Shrinks the client area by the skin's borders, so the grid does not cover the frame.
    rc.left += frame.nLBorder;
    rc.top += frame.nTBorder;
    rc.right -= frame.nRBorder;
    rc.bottom -= frame.nBBorder;
    m_FaceItemSelectWnd.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP, rc, this, kGridID);
    if (m_bAllowFull)
        m_FaceItemSelectWnd.SetAllowItemFull();
    else
        m_FaceItemSelectWnd.SetAllowItemCount(m_wAllowCount);
    m_FaceItemSelectWnd.SetFocus();
    // FALSE because the focus was set here; TRUE would let the dialog manager move it to its first
    // control.
    return FALSE;
}

void CFaceSelectControl::OnEventFaceSelect(WORD)
{
    // The argument can be ignored, as SelectFace asks the grid itself.
    EndDialog(IDOK);
}

KIV_COMPONENT_FACTORY void* CreateFaceSelectControl(REFGUID guid, DWORD version)
{
    return KivCreateComponent<CFaceSelectControl>(guid, version);
}
