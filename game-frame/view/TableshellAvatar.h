// User faces of the game frame, drawn through Facet's face-item control (global module 3).
// The first object constructed is the process's (GetInstance); the device-context forms need
// no state and so are static.
#pragma once

#include <windows.h>

#include "game-frame/include/TableshellApi.h"
#include "platform-data/rosterly/UserItem.h"
#include "platform/rendrix/D3DImage.h"

class CDC;
struct IFaceItemControl;

class TABLESHELL_API CTableshellAvatar
{
public:
    CTableshellAvatar();
    virtual ~CTableshellAvatar();
    CTableshellAvatar(const CTableshellAvatar&) = delete;
    CTableshellAvatar& operator=(const CTableshellAvatar&) = delete;

    static CTableshellAvatar* GetInstance() { return m_pTableshellAvatar; }

    // The user's gender picks the face; an offline user's is grey.
    static void DrawUserAvatar(CDC* pDC, int nXPos, int nYPos, IClientUserItem* pIClientUserItem);
    static void DrawUserAvatar(CDC* pDC, int nXPos, int nYPos, int nWidth, int nHeight,
                               IClientUserItem* pIClientUserItem);
    static void DrawUserAvatar(CDC* pDC, int nXPos, int nYPos, WORD wFaceID);
    static void DrawUserAvatar(CDC* pDC, int nXPos, int nYPos, int nWidth, int nHeight, WORD wFaceID);

    // Null when the frame has no face control registered.
    static IFaceItemControl* GetFaceItemControl();

    // The face control's avatar picture as a texture of the device (the Direct3D view's);
    // false, drawing nothing later, without the control or the picture.
    bool Initialization(CD3DDevice* pD3DDevice);
    // Cells of 78 x 156 (normal face above, offline face below); the custom face's 32 x 32
    // pixels when the user has one.
    void DrawUserAvatar(CD3DDevice* pD3DDevice, int nXPos, int nYPos, IClientUserItem* pIClientUserItem);
    void DrawUserAvatar(CD3DDevice* pD3DDevice, int nXPos, int nYPos, int nWidth, int nHeight,
                        IClientUserItem* pIClientUserItem);
    void DrawUserAvatar(CD3DDevice* pD3DDevice, int nXPos, int nYPos, WORD wFaceID);
    void DrawUserAvatar(CD3DDevice* pD3DDevice, int nXPos, int nYPos, int nWidth, int nHeight, WORD wFaceID);
    WORD GetFaceCount() const { return m_wFullCount; }

protected:
    CD3DTexture m_D3DTextureAvatar;
    WORD m_wLineCount;
    WORD m_wFullCount;

    static CTableshellAvatar* m_pTableshellAvatar;
};
