// The face control the lobby hands its user element, made once for the test program as
// the application makes it at start-up (room art and user lists draw faces through it).
#pragma once

#include "lobby-controls/userlist/UserItemElement.h"
#include "lobby/shell/FaceItemControlHelper.h"

namespace LobbyTest
{
inline void MakeFaceSingletons()
{
    struct CFaceSingletons
    {
        CUserItemElement m_UserItemElement;
        CFaceItemControlHelper m_FaceControl;
        CFaceSingletons()
        {
            if (m_FaceControl.LoadComponent())
                m_UserItemElement.SetFaceItemControl(m_FaceControl.GetInterface());
        }
    };
    static CFaceSingletons singletons;
}
} // namespace LobbyTest
