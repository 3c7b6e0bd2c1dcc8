#include <windows.h>

#include "game-frame/view/TableshellAvatar.h"

#include "game-frame/view/CustomFacePixels.h"

#include "avatars/FaceItemControl.h"
#include "game-frame/app/GlobalUnits.h"

CTableshellAvatar* CTableshellAvatar::m_pTableshellAvatar = nullptr;

namespace
{
constexpr int kAvatarSize = 32;
// The face control draws a little inside the box it is given.
constexpr int kInsetWidth = 2;
constexpr int kInsetHeight = 5;
} // namespace

CTableshellAvatar::CTableshellAvatar() : m_wLineCount(0), m_wFullCount(0)
{
    if (m_pTableshellAvatar == nullptr)
        m_pTableshellAvatar = this;
}

CTableshellAvatar::~CTableshellAvatar()
{
    if (m_pTableshellAvatar == this)
        m_pTableshellAvatar = nullptr;
}

IFaceItemControl* CTableshellAvatar::GetFaceItemControl()
{
    CGlobalUnits* pGlobalUnits = CGlobalUnits::GetInstance();
    if (pGlobalUnits == nullptr)
        return nullptr;
    return pGlobalUnits->QueryGlobalModule<IFaceItemControl>(GLOBAL_MODULE_FACE_CONTROL, IID_IFaceItemControl);
}

void CTableshellAvatar::DrawUserAvatar(CDC* pDC, int nXPos, int nYPos, IClientUserItem* pIClientUserItem)
{
    DrawUserAvatar(pDC, nXPos, nYPos, kAvatarSize, kAvatarSize, pIClientUserItem);
}

void CTableshellAvatar::DrawUserAvatar(CDC* pDC, int nXPos, int nYPos, int nWidth, int nHeight,
                                       IClientUserItem* pIClientUserItem)
{
    IFaceItemControl* pFaceControl = GetFaceItemControl();
    if (pFaceControl == nullptr || pIClientUserItem == nullptr || pDC == nullptr)
        return;
    const WORD wFaceID = pIClientUserItem->GetGender();
    if (pIClientUserItem->GetUserStatus() == US_OFFLINE)
        pFaceControl->DrawFaceOffLine(pDC, nXPos, nYPos, nWidth - kInsetWidth, nHeight - kInsetHeight, wFaceID, 0);
    else
        pFaceControl->DrawFaceNormal(pDC, nXPos, nYPos, nWidth - kInsetWidth, nHeight - kInsetHeight, wFaceID, 0);
}

void CTableshellAvatar::DrawUserAvatar(CDC* pDC, int nXPos, int nYPos, WORD wFaceID)
{
    if (IFaceItemControl* pFaceControl = GetFaceItemControl(); pFaceControl != nullptr && pDC != nullptr)
        pFaceControl->DrawFaceNormal(pDC, nXPos, nYPos, kAvatarSize - kInsetWidth, kAvatarSize - kInsetHeight,
                                     wFaceID, 0);
}

void CTableshellAvatar::DrawUserAvatar(CDC* pDC, int nXPos, int nYPos, int nWidth, int nHeight, WORD wFaceID)
{
    if (IFaceItemControl* pFaceControl = GetFaceItemControl(); pFaceControl != nullptr && pDC != nullptr)
        pFaceControl->DrawFaceNormal(pDC, nXPos, nYPos, nWidth - kInsetWidth, nHeight - kInsetHeight, wFaceID, 0);
}

namespace
{
// A cell of the avatar picture: the face on top, its offline form below.
constexpr int kCellWidth = 78;
constexpr int kCellHeight = 78;
constexpr int kCellRow = 156;
constexpr int kCustomFaceSize = 32; // pixels a side
} // namespace

bool CTableshellAvatar::Initialization(CD3DDevice* pD3DDevice)
{
    m_D3DTextureAvatar.Destroy();
    m_wLineCount = m_wFullCount = 0;
    IFaceItemControl* pFaceControl = GetFaceItemControl();
    if (pFaceControl == nullptr || pD3DDevice == nullptr)
        return false;
    tagAvatarResource resource{};
    pFaceControl->GetAvatarResource(resource);
    if (resource.hResInstance == nullptr ||
        !m_D3DTextureAvatar.LoadImage(pD3DDevice, resource.hResInstance, resource.pszResource, L"PNG"))
        return false;
    // Counted in the cells that are drawn, so every face id below the count lies inside.
    m_wLineCount = static_cast<WORD>(m_D3DTextureAvatar.GetWidth() / kCellWidth);
    m_wFullCount = static_cast<WORD>(m_wLineCount * (m_D3DTextureAvatar.GetHeight() / kCellRow));
    return true;
}

void CTableshellAvatar::DrawUserAvatar(CD3DDevice* pD3DDevice, int nXPos, int nYPos, IClientUserItem* pIClientUserItem)
{
    DrawUserAvatar(pD3DDevice, nXPos, nYPos, kAvatarSize, kAvatarSize, pIClientUserItem);
}

void CTableshellAvatar::DrawUserAvatar(CD3DDevice* pD3DDevice, int nXPos, int nYPos, int nWidth, int nHeight,
                                       IClientUserItem* pIClientUserItem)
{
    if (m_D3DTextureAvatar.IsNull() || pIClientUserItem == nullptr)
        return;
    const bool bOffline = pIClientUserItem->GetUserStatus() == US_OFFLINE;
    const tagCustomFaceInfo* pCustomFace = pIClientUserItem->GetCustomFaceInfo();
    if (pIClientUserItem->GetCustomID() != 0 && pCustomFace != nullptr && pCustomFace->dwDataSize != 0)
    {
        DWORD dwPixels[KIV_CUSTOM_FACE_PIXELS];
        TableshellViewRes::CustomFacePixels(*pCustomFace, bOffline, TableshellViewRes::FaceGrey::BlueWeighted30, true,
                                            dwPixels);
        m_D3DTextureAvatar.DrawImage(pD3DDevice, nXPos, nYPos, nWidth, nHeight, dwPixels, kCustomFaceSize,
                                     kCustomFaceSize);
        return;
    }
    const int xSrc = pIClientUserItem->GetGender() == 1 ? kCellWidth : 0;
    const int ySrc = bOffline ? kCellRow : 0;
    m_D3DTextureAvatar.DrawImage(pD3DDevice, nXPos, nYPos, nWidth, nHeight, xSrc, ySrc, kCellWidth, kCellHeight);
}

void CTableshellAvatar::DrawUserAvatar(CD3DDevice* pD3DDevice, int nXPos, int nYPos, WORD wFaceID)
{
    DrawUserAvatar(pD3DDevice, nXPos, nYPos, kAvatarSize, kAvatarSize, wFaceID);
}

void CTableshellAvatar::DrawUserAvatar(CD3DDevice* pD3DDevice, int nXPos, int nYPos, int nWidth, int nHeight,
                                       WORD wFaceID)
{
    if (m_D3DTextureAvatar.IsNull() || m_wLineCount == 0)
        return;
    const WORD wIndex = wFaceID < m_wFullCount ? wFaceID : 0;
    m_D3DTextureAvatar.DrawImage(pD3DDevice, nXPos, nYPos, nWidth, nHeight, (wIndex % m_wLineCount) * kCellWidth,
                                 (wIndex / m_wLineCount) * kCellRow, kCellWidth, kCellHeight);
}
