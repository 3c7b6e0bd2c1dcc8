// The game list in the frame's left pane: a tree control that mirrors the server-list
// store as its sink. Its rows (categories, kinds, rooms, the recently played row and the
// link rows) come with the server-list work; here the window, its image list and its
// place as the store's sink.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include "lobby/shell/GameListStore.h"
#include "platform/framework/CommonCtrls.h"

class CGameListTree : public CTreeCtrl, public IGameListSink
{
public:
    // Fixed image indexes of the list.
    enum : int { IMAGE_LOBBY = 1, IMAGE_NOT_INSTALLED = 6, IMAGE_ROOM = 7 };

    CGameListTree();
    ~CGameListTree() override;

    static CGameListTree* GetInstance() { return m_pGameListTree; }

    // Once, after the window exists: the image list from bitmap 210 (12 pictures of
    // 25 x 25, magenta transparent).
    bool InitGameListTree();
    HIMAGELIST GetImageList() const { return m_hImageList; }
    int GetLobbyImageIndex() const { return IMAGE_LOBBY; }
    int GetKindImageIndex(WORD wKindID) const;

    void OnGameItemFinish() override {}
    void OnGameKindFinish(WORD) override {}
    void OnGameItemUpdateFinish() override {}
    void OnGameItemInsert(CGameListEntry*) override {}
    void OnGameItemUpdate(CGameListEntry*) override {}
    void OnGameItemDelete(CGameListEntry*) override {}

private:
    HIMAGELIST m_hImageList = nullptr;
    static CGameListTree* m_pGameListTree;
};
