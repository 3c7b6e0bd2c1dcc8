// Hornquad.exe: the frame's application with Hornquad's engine.
#pragma once

#include <windows.h>

#include "game-frame/app/TableshellApp.h"

class CHornquadApp : public CTableshellApp
{
public:
    ~CHornquadApp() override;

    CTableshellEngine* CreateClientEngine(DWORD dwFrameVersion) override;
};
