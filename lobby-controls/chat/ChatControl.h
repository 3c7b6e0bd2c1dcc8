// The thin bar above a chat input: to whom the next line goes, the last eight chat
// targets (one per user id, oldest first) in a menu, and a button that asks the owner to
// drop the target. User items are borrowed from the owner's user manager.
#pragma once

#include <windows.h>

#include "lobby-controls/CommonkitApi.h"
#include "platform-data/rosterly/UserItem.h"
#include "platform/framework/Wnd.h"
#include "shared/KivArray.h"
#include "ui/skin/SkinButton.h"

struct IChatControlSink
{
    // Every change of target; null for none.
    virtual void OnChangeChatTarget(IClientUserItem* pIClientUserItem) = 0;

protected:
    ~IChatControlSink() = default;
};

constexpr INT CHAT_MAX_HISTORY = 8;
constexpr COLORREF CHAT_TARGET_TEXT_COLOR = RGB(10, 10, 10);

class COMMONKIT_API CWndChatControl : public CWnd
{
public:
    enum : UINT
    {
        IDC_CHAT_CLOSE = 100,
        IDC_CHAT_CONTROL = 101,
        IDB_CHAT_BACK = 2004,     // tiled background; its height is the bar's
        IDB_CHAT_CONTROL = 2005,
        IDB_CHAT_CLOSE = 2006,
        IDM_CANCEL_TARGET = 1124,
        IDM_HISTORY_TARGET = 1125, // + history index, 0-7
    };

    CWndChatControl();
    ~CWndChatControl() override;

    void SetChatControlSink(IChatControlSink* pIChatControlSink) { m_pIChatControlSink = pIChatControlSink; }
    // The new target (null for none) also goes to the end of the history; the sink is
    // told in either case.
    void SetChatTargetUser(IClientUserItem* pIClientUserItem);
    IClientUserItem* GetChatTargetUserItem() const { return m_pIChatTargetItem; }
    DWORD GetChatTargetUserID() const;
    // The user leaves: out of the history, and no longer the target (the sink is told
    // only in that case).
    void DeleteUserItem(IClientUserItem* pIClientUserItem);

    INT GetHistoryCount() const { return m_ChatHistory.GetCount(); }
    IClientUserItem* GetHistoryItem(INT nIndex) const;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnDestroy() override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    void OnBnClickedClose();
    void OnBnClickedControl();
    void RedrawNow();

    IClientUserItem* m_pIChatTargetItem;
    CKivArray<IClientUserItem*> m_ChatHistory;
    IChatControlSink* m_pIChatControlSink;
    CSkinButton m_btControl;
    CSkinButton m_btClose;
};
