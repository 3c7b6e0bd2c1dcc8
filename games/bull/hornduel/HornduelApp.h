// Hornduel.exe: the frame's application with Hornduel's engine.
#pragma once

#include <windows.h>

#include "game-frame/app/TableshellApp.h"

class CHornduelApp : public CTableshellApp
{
public:
    ~CHornduelApp() override;

    CTableshellEngine* CreateClientEngine(DWORD dwFrameVersion) override;
};
