// What the room's small dialogs share: the skinned frame and the lobby's message box,
// which a test replaces by a recorder.
#pragma once

#include <windows.h>

#include "ui/skin/SkinDialog.h"

class CRoomDialog : public CSkinDialog
{
public:
    using CSkinDialog::CSkinDialog;

protected:
    // CInformation owned by this dialog; answers the pressed button's id.
    virtual int ShowBox(LPCWSTR pszText, UINT uType, UINT nElapse);
    // The focus to the control, as a refused entry leaves the dialog.
    void FocusItem(int nID);
};
