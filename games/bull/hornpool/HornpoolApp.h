// Hornpool.exe: the frame's application with Hornpool's engine.
#pragma once

#include <windows.h>

#include "game-frame/app/TableshellApp.h"

class CHornpoolApp : public CTableshellApp
{
public:
    ~CHornpoolApp() override;

    CTableshellEngine* CreateClientEngine(DWORD dwFrameVersion) override;
};
