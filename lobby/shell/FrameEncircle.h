// The main frame's own nine-part frames: the game-list frame paints the list's title
// pieces over its top row, the outer frame the platform logo.
#pragma once

#include <windows.h>

#include "ui/skin/Encircle.h"

class CEncircleFrameItem : public CEncircleBMP
{
protected:
    bool PreDrawEncircleImage(tagEncircleBMP& images) override;
};

class CEncircleFrameMain : public CEncircleBMP
{
protected:
    bool PreDrawEncircleImage(tagEncircleBMP& images) override;
};
