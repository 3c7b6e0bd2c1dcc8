#include <windows.h>
#include <commctrl.h>

#include "lobby/shell/GameListTree.h"

#include "platform/framework/ModuleState.h"

CGameListTree* CGameListTree::m_pGameListTree = nullptr;

CGameListTree::CGameListTree()
{
    if (m_pGameListTree == nullptr)
        m_pGameListTree = this;
}

CGameListTree::~CGameListTree()
{
    if (m_hImageList != nullptr)
        ImageList_Destroy(m_hImageList);
    if (m_pGameListTree == this)
        m_pGameListTree = nullptr;
}

bool CGameListTree::InitGameListTree()
{
    if (m_hImageList == nullptr)
    {
        m_hImageList = ImageList_Create(25, 25, ILC_COLOR16 | ILC_MASK, 12, 16);
        if (m_hImageList == nullptr)
            return false;
        HBITMAP hBitmap = static_cast<HBITMAP>(::LoadImageW(AfxFindResourceHandle(MAKEINTRESOURCEW(210), RT_BITMAP),
                                                            MAKEINTRESOURCEW(210), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
        if (hBitmap != nullptr)
        {
            ImageList_AddMasked(m_hImageList, hBitmap, RGB(255, 0, 255));
            ::DeleteObject(hBitmap);
        }
    }
    if (m_hWnd != nullptr)
        SetImageList(m_hImageList, TVSIL_NORMAL);
    return true;
}

int CGameListTree::GetKindImageIndex(WORD) const
{
    return IMAGE_NOT_INSTALLED;
}
