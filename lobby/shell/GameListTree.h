// The game list in the frame's left pane: a custom-drawn tree control that mirrors the
// server-list store as its sink. Categories are picture headers, kinds show their client's
// logo (or the download mark), rooms their load; a row of recently played games sits on
// top and an optional block of link rows comes from "Collocate\Collocate.INI". The recently
// played kinds live in "ConstantlyPlayGame.dcw" of the work directory (read at
// initialisation, written when the window is destroyed).
//
// Rows carry their entry as item data (placeholders and the link root carry none). An
// entry keeps its rows' handles; every row that goes away has its handle cleared in the
// entry first, so a later update never touches a deleted row. The tree keeps its own
// record of its rows (GameListRowOrder.h): where a row goes, what lies below a row and
// what a row shows are answered from it, never by asking the control.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include "lobby/shell/GameListEntry.h"
#include "lobby/shell/GameListRowOrder.h"
#include "lobby/shell/GameListStore.h"
#include "platform/framework/Collections.h"
#include "platform/framework/CommonCtrls.h"
#include "platform/framework/CString.h"
#include "platform/framework/Gdi.h"
#include "ui/images/BitImage.h"
#include "ui/images/PngImage.h"
#include "ui/skin/SkinScrollBar.h"

#include <memory>
#include <unordered_map>
#include <vector>

// Where the tree's clicks and timers go: the frame, the server-list job and the lobby
// units by default (GameListTreeHost.cpp).
struct IGameListTreeHost
{
    virtual void EnterRoomServer(CGameServerEntry* pServerEntry) = 0;
    virtual void OpenBrowserPage(LPCWSTR pszURL) = 0;
    virtual void UpdateOnlineTotal() = 0;
    virtual void QueryOnline() = 0;
    virtual void RequestKindServers(WORD wKindID) = 0;
    virtual void QueueClientDownload(LPCWSTR pszKindName, LPCWSTR pszProcessName, WORD wKindID, WORD wServerID) = 0;
    // Seconds since 1970: the clock of the room-request throttle.
    virtual DWORD GetTimeSeconds() = 0;

protected:
    ~IGameListTreeHost() = default;
};

IGameListTreeHost* GetDefaultGameListTreeHost();

class CGameListTree : public CTreeCtrl, public IGameListSink
{
public:
    // Fixed indexes of the image list (bitmap 210).
    enum : int
    {
        IMAGE_LOBBY = 1,
        IMAGE_NOT_INSTALLED = 6,
        IMAGE_ROOM = 7,
        IMAGE_PLACEHOLDER = 8,
        IMAGE_LINK = 10,
        IMAGE_LINK_ROOT = 11,
    };
    static constexpr UINT_PTR IDT_QUERY_ONLINE = 100;
    static constexpr UINT kQueryOnlineElapse = 30000;
    static constexpr DWORD kKindRequestSeconds = 30;
    static constexpr int kRecentKeepCount = 3;
    static constexpr int kRowHeight = 32;
    static constexpr int kLogoSize = 25;

    static constexpr LPCWSTR kRecentCategoryName = L"最近常登录游戏";
    static constexpr LPCWSTR kPlaceholderText = L"正在更新房间列表...";
    static constexpr LPCWSTR kNoRoomText = L"没有可用游戏房间";
    static constexpr LPCWSTR kRecentFileName = L"ConstantlyPlayGame.dcw";

    static constexpr COLORREF kBandColor = 0xFEF1D7;
    static constexpr COLORREF kSelectedColor = 0xFEE3B6;
    static constexpr COLORREF kHotColor = 0xFAA325;
    static constexpr COLORREF kTextColor = 0x3C2B11;
    static constexpr COLORREF kGreyTextColor = 0xC8C8C8;

    CGameListTree();
    ~CGameListTree() override;

    static CGameListTree* GetInstance() { return m_pGameListTree; }

    // Once, after the window exists.
    bool InitGameListTree();
    // Null gives back the default host.
    void SetTreeHost(IGameListTreeHost* pHost);

    // A room of the kind has been entered.
    void UpdateRecentGame(WORD wKindID, CGameKindEntry* pKindEntry);
    // True when the kind's first row exists and has no child.
    bool IsKindItemEmpty(WORD wKindID) const;

    HIMAGELIST GetImageList() const { return m_hImageList; }
    int GetLobbyImageIndex() const { return IMAGE_LOBBY; }
    // The kind's logo, or IMAGE_NOT_INSTALLED when it has none.
    int GetKindImageIndex(WORD wKindID) const;

    const std::vector<WORD>& GetRecentKinds() const { return m_RecentKinds; }
    HTREEITEM GetRecentItem() const { return m_RecentCategory.m_hTreeItem[0]; }
    HTREEITEM GetAssistantItem() const { return m_hItemAssistant; }
    HTREEITEM GetHotItem() const { return m_hItemHot; }
    HTREEITEM GetAutoExpandItem() const { return m_hItemAutoExpand; }
    // The entry a row carries; null for placeholders and the link root.
    CGameListEntry* GetItemEntry(HTREEITEM hItem) const;
    // The address a link row opens (empty when none or not a link row).
    CString GetLinkAddress(const CGameLinkEntry* pLinkEntry) const;

    // Row texts.
    CString GetKindText(const CGameKindEntry* pKindEntry) const;
    static CString GetServerText(const tagGameServer& GameServer, bool bLoadWords);
    static LPCWSTR GetLoadWord(DWORD dwOnLineCount, DWORD dwFullCount);
    // Picture column of a category header by its exact text.
    static int GetCategoryColumn(LPCWSTR pszTypeName);

    // The picture of the tree into pDC (client coordinates); what WM_PAINT copies out.
    void DrawTreeView(CDC* pDC, const CRect& rcClient, const CRect& rcClip);

    void OnGameItemFinish() override;
    void OnGameKindFinish(WORD wKindID) override;
    void OnGameItemUpdateFinish() override;
    void OnGameItemInsert(CGameListEntry* pEntry) override;
    void OnGameItemUpdate(CGameListEntry* pEntry) override;
    void OnGameItemDelete(CGameListEntry* pEntry) override;

protected:
    void OnDestroy() override;
    void OnSize(UINT nType, int cx, int cy) override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnPaint() override;
    void OnTimer(UINT_PTR nIDEvent) override;
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    BOOL ReflectNotify(NMHDR* pNMHDR, LRESULT* pResult) override;
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    struct tagLinkItem
    {
        std::unique_ptr<CGameLinkEntry> pLinkEntry;
        CString strLinkAddress;
    };

    void LoadRecentGames();
    void SaveRecentGames();
    void LoadAssistantLinks();
    CString GetWorkPath(LPCWSTR pszFileName) const;

    int GetKindImage(const CGameKindEntry* pKindEntry);
    int LoadKindLogo(const CGameKindEntry* pKindEntry);
    bool IsRecentKind(WORD wKindID) const;

    CGameListRowNode* FindRow(HTREEITEM hItem) const;
    // The rows under hParent (TVI_ROOT: the top rows); null for a row the tree does not know.
    CGameListRowList* ChildRows(HTREEITEM hParent, CGameListRowNode** ppParent = nullptr);
    // Puts the row of an entry (nSlot: which of its rows) under hParent in its place.
    HTREEITEM InsertRow(HTREEITEM hParent, LPCWSTR pszText, int nImage, CGameListEntry* pEntry, int nSlot,
                        bool bBold = false);
    // The sibling the entry's new row goes after (null: first).
    CGameListRowNode* FindInsertAfter(HTREEITEM hParent, const CGameListRowList& siblings,
                                      const CGameListEntry* pEntry) const;
    HTREEITEM InsertKindRow(HTREEITEM hParent, CGameKindEntry* pKindEntry, int nIndex);
    void CopyRecentChildren(HTREEITEM hFrom, HTREEITEM hTo);
    // pNode: the row's record when the caller has it.
    void SetRow(HTREEITEM hItem, LPCWSTR pszText, int nImage, CGameListRowNode* pNode = nullptr);
    void SetEntryRows(CGameListEntry* pEntry, int nRows, LPCWSTR pszText, int nImage);
    void SetRowText(HTREEITEM hItem, LPCWSTR pszText);
    void DeleteRow(HTREEITEM hItem);
    // Clears every handle that points to the row (entries, hot and auto rows).
    void ForgetRow(CGameListRowNode* pNode);
    void ForgetAllRows();
    void DeleteKindPlaceholders(CGameListEntry* pEntry);
    // Rows of a node or room under each row of its parent, after the kind's placeholders.
    void InsertRowsInsteadOfPlaceholders(CGameListEntry* pEntry, LPCWSTR pszText, int nImage);
    bool MayReusePlaceholders(const CGameKindEntry* pKindEntry) const;
    // The placeholder row made the entry's row, when it stands where that row would go;
    // null (nothing changed) otherwise.
    HTREEITEM ReusePlaceholder(HTREEITEM hPlaceholder, HTREEITEM hParent, LPCWSTR pszText, int nImage,
                               CGameListEntry* pEntry, int nSlot);
    CGameKindEntry* FindKindEntry(WORD wKindID) const;

    void ExpandRow(HTREEITEM hItem);
    void RequestKindRooms(CGameKindEntry* pKindEntry);
    void OnItemClick(bool bRightButton);
    void OnSelectionChanged(HTREEITEM hItem);

    void DrawTreeItem(CDC* pDC, HTREEITEM hItem, const CRect& rcItem, const CRect& rcClient);
    void DrawCategoryHeader(CDC* pDC, HTREEITEM hItem, const CRect& rcItem, const CRect& rcClient, bool bSelected,
                            bool bHot);
    void DrawCustomMark(CDC* pDC, const CString& strText, int x, int y);
    HFONT GetRowFont(const CGameListEntry* pEntry, UINT uState) const;

    IGameListTreeHost* m_pHost;
    HTREEITEM m_hItemAssistant = nullptr;
    HTREEITEM m_hItemHot = nullptr;
    HTREEITEM m_hItemAutoExpand = nullptr;
    // The row inserted last with an entry, its record, and its parent row.
    HTREEITEM m_hLastParent = nullptr;
    HTREEITEM m_hLastInserted = nullptr;
    CGameListRowNode* m_pLastInsertedRow = nullptr;
    bool m_bInitialised = false;

    CFont m_FontSemibold;
    CPngImage m_ImageArrow;
    CPngImage m_ImageTypeL;
    CPngImage m_ImageTypeM;
    CPngImage m_ImageTypeR;
    CBitImage m_ImageCustomDef;
    CSkinScrollBar m_SkinScrollBar;

    HIMAGELIST m_hImageList = nullptr;
    // Kind id -> image index; IMAGE_NOT_INSTALLED for an installed client without a logo.
    CMap<WORD, WORD, int, int> m_LogoMap;
    // Most recent first.
    std::vector<WORD> m_RecentKinds;
    CGameCategoryEntry m_RecentCategory;
    std::vector<tagLinkItem> m_LinkItems;

    // Every row of the control, by handle, and the top rows in their order.
    std::unordered_map<HTREEITEM, std::unique_ptr<CGameListRowNode>> m_Rows;
    CGameListRowList m_TopRows;
    DWORD m_dwExpandPass = 0;

    static CGameListTree* m_pGameListTree;
};
