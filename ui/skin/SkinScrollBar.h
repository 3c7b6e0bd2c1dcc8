// Skinned scroll bars for any window. The scroll-bar drawing kit is not part of this
// build, so InitScroolBar gives the window nothing and its scroll bars stay the system's;
// no system scroll-bar function is redirected (every window then keeps the system's
// behaviour, as a window the kit never skinned does).
#pragma once

#include <windows.h>

#include "ui/images/BitImage.h"
#include "ui/images/SkinRenderManager.h"
#include "ui/skin/VeneerApi.h"

class CWnd;

class VENEER_API CSkinScrollBarAttribute
{
public:
    CBitImage m_SkinImage;   // Veneer's bitmap 2032, loaded with the library, never recoloured

    CSkinScrollBarAttribute();
    virtual ~CSkinScrollBarAttribute();
    CSkinScrollBarAttribute(const CSkinScrollBarAttribute&) = delete;
    CSkinScrollBarAttribute& operator=(const CSkinScrollBarAttribute&) = delete;

    // Nothing to derive; the resource manager does not call it.
    bool Initialization(CSkinRenderManager* pSkinRenderManager);
};

class VENEER_API CSkinScrollBar
{
public:
    static CSkinScrollBarAttribute m_SkinAttribute;

    CSkinScrollBar();
    virtual ~CSkinScrollBar();
    // No state: copies are empty.
    CSkinScrollBar(const CSkinScrollBar&);
    CSkinScrollBar& operator=(const CSkinScrollBar&);

    // Would hand the window and the shared sheet to the scroll-bar kit; without the kit
    // the window is left as it is (null windows included).
    void InitScroolBar(CWnd* pWnd);
};
