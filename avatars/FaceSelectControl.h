// The face selection dialog: a skinned dialog holding one selection grid; a click on a face
// closes it with that face. Made by CreateFaceSelectControl, used through IFaceSelectControl.
#pragma once
#include <windows.h>

#include "avatars/FaceItemSelectWnd.h"
#include "avatars/FacetApi.h"
#include "shared/IUnknownEx.h"
#include "ui/skin/SkinDialog.h"

// {8514020B-82A2-42D9-9019-32A4EACE9F75}
inline constexpr GUID IID_IFaceSelectControl = {
    0x8514020B, 0x82A2, 0x42D9, {0x90, 0x19, 0x32, 0xA4, 0xEA, 0xCE, 0x9F, 0x75}};
constexpr DWORD VER_IFaceSelectControl = KIV_INTERFACE_VERSION;
constexpr char FACE_SELECT_CONTROL_FACTORY[] = "CreateFaceSelectControl";
constexpr UINT IDD_FACE_SELECT = 3001;

struct IFaceSelectControl : public IUnknownEx
{
    virtual void SetAllowItemFull() = 0;
    virtual void SetAllowItemCount(WORD wCount) = 0;
    // Shows the dialog modally; true with the clicked face, false (face unchanged) otherwise.
    virtual bool SelectFace(WORD& wFaceID) = 0;

protected:
    virtual ~IFaceSelectControl() = default;
};

KIV_COMPONENT_FACTORY void* CreateFaceSelectControl(REFGUID guid, DWORD version);

class FACET_API CFaceSelectControl : public CSkinDialog, public IFaceSelectControl, public IFaceItemSelectEvent
{
public:
    enum : UINT { kGridID = 100 };

    CFaceSelectControl();
    ~CFaceSelectControl() override;

    void Release() override;
    void* QueryInterface(REFGUID guid, DWORD version) override;

    void SetAllowItemFull() override;
    void SetAllowItemCount(WORD wCount) override;
    bool SelectFace(WORD& wFaceID) override;

    void OnEventFaceSelect(WORD wFaceID) override;

    CFaceItemSelectWnd& GetSelectWnd() { return m_FaceItemSelectWnd; }

protected:
    BOOL OnInitDialog() override;

private:
    // What the grid offers once it exists: every face, or at most this many.
    bool m_bAllowFull = true;
    WORD m_wAllowCount = 0;
    CFaceItemSelectWnd m_FaceItemSelectWnd;
};
