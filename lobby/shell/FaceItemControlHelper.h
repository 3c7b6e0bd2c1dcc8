// Loader of the face-item control from Facet.dll in the program's folder.
#pragma once

#include <windows.h>

#include "avatars/FaceItemControl.h"
#include "shared/ComponentLoader.h"

class CFaceItemControlHelper : public CComponentLoader<IFaceItemControl>
{
public:
    CFaceItemControlHelper()
        : CComponentLoader(IID_IFaceItemControl, VER_IFaceItemControl, FACE_ITEM_CONTROL_MODULE,
                           FACE_ITEM_CONTROL_FACTORY)
    {
    }
};
