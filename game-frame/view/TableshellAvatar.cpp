#include <windows.h>

#include "game-frame/view/TableshellAvatar.h"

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
