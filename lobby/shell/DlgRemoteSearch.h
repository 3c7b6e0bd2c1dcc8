// The user search: by nickname (any part, any case) or by game id, either over the users
// of the open rooms or, for members, on the logon server (main 4) through the window's
// own mission connection. One window per process at most: the first made is the one
// GetInstance answers, and the rooms keep its local rows up to date through it.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include "lobby-controls/mission/MissionManager.h"
#include "lobby/shell/UserSearchLists.h"
#include "lobby/shell/res/UserSearchResource.h"
#include "platform/framework/CString.h"
#include "shared/UserSearchRecords.h"
#include "shared/wire/WireDispatch.h"
#include "ui/images/PngImage.h"
#include "ui/skin/SkinButton.h"
#include "ui/skin/SkinDialog.h"

class CRoomView;

class CDlgRemoteSearch : public CSkinDialog, public CMissionItem
{
public:
    static constexpr UINT_PTR IDT_REMOTE_SEARCH = 100;
    static constexpr UINT kRemoteSearchTimeout = 15000;
    static constexpr UINT kBoxSeconds = 30;
    static constexpr COLORREF kListFrameColor = 0xD5A554;

    static constexpr LPCWSTR kAllRoomsText = L"当前您所在的全部游戏房间";
    static constexpr LPCWSTR kIDLabel = L"请输入所要查找的用户 ID：";
    static constexpr LPCWSTR kNicknameLabel = L"请输入所要查找的用户昵称：";
    static constexpr LPCWSTR kNotMemberText = L"您不是会员，无法使用远程查找功能，需要立即成功会员吗？";
    static constexpr LPCWSTR kBusyText = L"远程查找操作正在进行中，请稍后再进行新的查找提交！";
    static constexpr LPCWSTR kNoIDText = L"请输入您要查找的“游戏 I D”号码！";
    static constexpr LPCWSTR kNoNicknameText = L"请输入完整的“用户昵称”或者其中的部分字符！";
    static constexpr LPCWSTR kNotFoundText = L"您所查询的用户不存在或者没有在线，请更改查询条件再试！";
    static constexpr LPCWSTR kLinkFailText = L"连接服务器超时，远程查找操作失败！";
    static constexpr LPCWSTR kShutText = L"与服务器的连接异常断开了，远程查找操作失败！";
    static constexpr LPCWSTR kTimeoutText = L"服务器超时没有响应，远程查找操作失败，请稍后重试！";

    explicit CDlgRemoteSearch(CWnd* pParent = nullptr);
    ~CDlgRemoteSearch() override;

    static CDlgRemoteSearch* GetInstance() { return m_pDlgRemoteSearch; }

    // Local row upkeep, called by the rooms.
    void RemoveUserRow(IClientUserItem* pIClientUserItem, CRoomView* pRoomView);
    void RefreshUserRow(IClientUserItem* pIClientUserItem, CRoomView* pRoomView);
    void RemoveRoomRows(CRoomView* pRoomView);

    CMissionManager& GetMissionManager() { return m_MissionManager; }
    CLocalUserList& GetLocalList() { return m_LocalUserList; }
    CRemoteUserList& GetRemoteList() { return m_RemoteUserList; }
    const tagUserSearchRequest& GetRemoteRequest() const { return m_Request; }
    // The text of the last box shown, empty before.
    const CString& GetLastBoxText() const { return m_strLastBox; }

    // The mission's events.
    bool OnEventMissionLink(INT nErrorCode) override;
    bool OnEventMissionShut(BYTE cbShutReason) override;
    bool OnEventMissionRead(TCP_Command Command, VOID* pData, WORD wDataSize) override;
    static const CWireDispatcher<CDlgRemoteSearch>& Replies();

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnDrawClientArea(CDC* pDC, int nWidth, int nHeight) override;

private:
    bool OnSearchResult(const CWireMessage& message);
    int ShowBox(LPCWSTR pszText, UINT uType, UINT nElapse = 0);
    void OnByIDClicked();
    void OnRemoteClicked();
    void SearchLocal(bool bByID, DWORD dwGameID, const CString& strText);
    void FocusShownEdit();
    HWND ShownEdit() const;
    void RectifyControl(int cx, int cy);
    CRect ListArea() const;
    void OnLocalDoubleClick(int nItem);
    void OnLocalRightClick(int nItem);

    CMissionManager m_MissionManager;
    tagUserSearchRequest m_Request = {};
    CString m_strLastBox;
    CLocalUserList m_LocalUserList;
    CRemoteUserList m_RemoteUserList;
    CSkinButton m_btOK;
    CSkinButton m_btCancel;
    CPngImage m_ImageLogo;

    static CDlgRemoteSearch* m_pDlgRemoteSearch;
};
