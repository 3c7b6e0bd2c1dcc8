// An engine for the frame's own tests: every event is taken and does nothing; the test's
// engine adds its start.
#pragma once

#include "game-frame/app/TableshellEngine.h"

class CQuietEngine : public CTableshellEngine
{
public:
    bool OnResetClientEngine() override { return true; }
    bool OnEventGameClockKill(WORD) override { return true; }
    bool OnEventGameClockInfo(WORD, UINT, WORD) override { return true; }
    bool OnEventLookonMode(VOID*, WORD) override { return true; }
    bool OnEventGameMessage(WORD, VOID*, WORD) override { return true; }
    bool OnEventSceneMessage(BYTE, bool, VOID*, WORD) override { return true; }
};
