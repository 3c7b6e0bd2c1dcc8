// The singletons the lobby's application holds while its frame lives, and the frame made
// the way the application makes it (hidden; it deletes itself when destroyed).
#pragma once

#include <winsock2.h>
#include <windows.h>

#include "lobby-controls/userlist/UserItemElement.h"
#include "lobby/shell/AccountMission.h"
#include "lobby/shell/FaceItemControlHelper.h"
#include "lobby/shell/FoyerFrame.h"
#include "lobby/shell/LobbyEventHub.h"
#include "lobby/shell/LobbyUnits.h"
#include "platform-data/groundwork/GlobalUserInfo.h"
#include "platform-data/groundwork/ParameterGlobal.h"
#include "ui/images/SkinRenderManager.h"
#include "ui/skin/SkinResourceManager.h"

namespace LobbyTest
{
struct CLobbySingletons
{
    CLobbyUnits m_LobbyUnits;
    CGlobalUserInfo m_GlobalUserInfo;
    CLobbyEventHub m_LobbyEventHub;
    CParameterGlobal m_ParameterGlobal;
    CSkinRenderManager m_SkinRenderManager;
    CSkinResourceManager m_SkinResourceManager;
    // The user element with the face control, as the application hands it out (a room's
    // table art takes its face sheet from there); without Facet.dll beside the program
    // the element has no face control.
    CUserItemElement m_UserItemElement;
    CFaceItemControlHelper m_FaceItemControl;

    CLobbySingletons()
    {
        if (m_FaceItemControl.LoadComponent())
            m_UserItemElement.SetFaceItemControl(m_FaceItemControl.GetInterface());
    }

    // Null when the window could not be made. A kit given is in place before the frame's
    // first posted command opens the logon dialog.
    CFoyerFrame* CreateFrame(CAccountDialogKit* pDialogKit = nullptr)
    {
        tagSkinRenderInfo render{203, 0.0, 0.0};
        m_SkinResourceManager.SetSkinResource(render);
        auto* pFrame = new CFoyerFrame;
        if (pDialogKit != nullptr)
            pFrame->GetAccountMission().SetDialogKit(pDialogKit);
        if (!pFrame->CreateEx(0, nullptr, L"Quenby游戏中心", WS_SYSMENU | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                              CRect(0, 0, 0, 0), nullptr, 0))
            return nullptr;   // not deleted: a window ended during its creation deletes the frame itself
        return pFrame;
    }
};
} // namespace LobbyTest
