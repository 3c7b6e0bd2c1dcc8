// Skinned scroll bars for any window, drawn by Glide.dll from Veneer's scroll-bar sheet.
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

    // Hands the window and the shared sheet to Glide, after the scroll-bar functions of
    // every module loaded by now (the one that made the window included) are redirected. A
    // null or already skinned window is left as it is.
    void InitScroolBar(CWnd* pWnd);
};
