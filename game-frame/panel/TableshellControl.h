// The side panel of the table-game window: from top to bottom the advert area, the list
// of the table's users (players and lookers-on) and the chat area (message view, input
// line, send, phrase and horn buttons). A modeless dialog (template 8011 of Tableshell)
// the frame window holds as a member and creates as its child; it is global module 14
// (ITableshellControl) and its message view global module 2 (the kernel's message output).
#pragma once

#include <windows.h>
#include <commctrl.h>

#include "game-frame/include/ClientKernel.h"
#include "game-frame/include/TableshellApi.h"
#include "game-frame/panel/TableshellControlInterface.h"
#include "game-frame/panel/TableshellPublicize.h"
#include "lobby-controls/chat/ChatControl.h"
#include "lobby-controls/chat/RichEditMessage.h"
#include "lobby-controls/userlist/UserListControl.h"
#include "platform/framework/CString.h"
#include "platform/framework/Dialog.h"
#include "shared/KivArray.h"
#include "ui/skin/Encircle.h"
#include "ui/skin/SkinButton.h"
#include "ui/skin/SkinEdit.h"

class CDlgTrumpetItem;
class CSkinMenu;

class TABLESHELL_API CTableshellControl : public CDialog,
                                          public ITableshellControl,
                                          public IUserEventSink,
                                          public IChatControlSink,
                                          public IGameTrumpetSink
{
public:
    enum : UINT
    {
        IDD = 8011,
    };

    CTableshellControl();
    ~CTableshellControl() override;

    // Creates the panel (template 8011 of Tableshell.dll) as a child of the frame window,
    // hidden until the frame lays it out and shows it; false when it cannot be made.
    // The frame moves it with SetWindowPos / DeferWindowPos and shows or hides it with
    // ShowWindow like any child; a zero size lays nothing out.
    bool CreateControl(CWnd* pParentWnd);

    // The chat view (the kernel's message output) and the user list.
    IStringMessage* GetStringMessage() { return &m_ChatMessage; }
    CUserListControl* GetUserListControl() { return &m_UserListControl; }
    // The chat target, null for none.
    IClientUserItem* GetChatTargetUserItem() const { return m_ChatControl.GetChatTargetUserItem(); }

    // IUnknownEx (as ITableshellControl): the panel belongs to the frame window.
    void Release() override {}
    void* QueryInterface(REFGUID Guid, DWORD dwQueryVer) override;

    // ITableshellControl
    bool ResetControl() override;
    bool SetGameBillInfo(WORD wKindID, WORD wServerID) override;
    bool SetUserViewInfo(IClientUserItem* pIClientUserItem) override;
    bool SetColumnDescribe(const tagColumnItem* pColumnItem, BYTE cbColumnCount) override;
    bool SetPropertyDescribe(const tagPropertyInfo* pPropertyInfo, BYTE cbPropertyCount) override;
    bool TrackUserItemMenu(IClientUserItem** pIClientUserItem, WORD wUserCount) override;
    bool TrackUserItemMenu(IClientUserItem* pIClientUserItem) override;

    // IUserEventSink
    void OnEventUserEnter(IClientUserItem* pIClientUserItem, bool bLookonUser) override;
    void OnEventUserLeave(IClientUserItem* pIClientUserItem, bool bLookonUser) override;
    void OnEventUserScore(IClientUserItem* pIClientUserItem, bool bLookonUser) override;
    void OnEventUserStatus(IClientUserItem* pIClientUserItem, bool bLookonUser) override;
    void OnEventUserAttrib(IClientUserItem* pIClientUserItem, bool bLookonUser) override;
    void OnEventCustomFace(IClientUserItem* pIClientUserItem, bool bLookonUser) override;

    // IChatControlSink
    void OnChangeChatTarget(IClientUserItem* pIClientUserItem) override;

    // IGameTrumpetSink: the horn dialog sends (items 18 and 19 only).
    bool OnEventUseProperty(WORD wPropertyIndex) override;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnSize(UINT nType, int cx, int cy) override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    // The kernel stops writing to the view; the frame goes before the kernel does.
    void OnDestroy() override;

    // Track the menus the panel built (the user menu at the cursor, the phrases at a
    // screen point); a test host may write them down instead.
    virtual bool ShowUserMenu(CSkinMenu& menu);
    virtual bool ShowPhraseMenu(CSkinMenu& menu, int nXPos, int nYPos);

    void RectifyControl(int nWidth, int nHeight);
    // True when the chat rules let the own user send this text (0xFFFF: a text message);
    // a refusal is written to the message view.
    bool EfficacyUserChat(LPCWSTR pszChatString, WORD wExpressionIndex);
    // Trimmed, checked and sent to the chat target; the input line takes the focus.
    bool SendChatString(LPCWSTR pszChatString);
    void OnSendChat();
    void OnChatShort();
    void OnTrumpet();
    // Phrases, chat colours and the message filter; false for another command.
    bool OnChatCommand(UINT nCommandID);
    // The user menu's commands; false for another command.
    bool OnUserMenuCommand(UINT nCommandID);
    void OnUserListRightClick(const NMITEMACTIVATE* pItem);
    void SendUserCompanion(IClientUserItem* pIClientUserItem, BYTE cbCompanion);
    void FocusChatInput();
    // The phrase file's value "Phrase<n>", trimmed; empty when there is none.
    CString ReadChatPhrase(int nIndex) const;

    BYTE m_bCreateFlag;
    DWORD m_dwChatTime;
    CString m_strChatString;
    CKivArray<IClientUserItem*> m_MenuUserItemArray;

    CSkinEditEx m_ChatInput;
    CSkinButton m_btSendChat;
    CSkinButton m_btChatShort;
    CRichEditMessage m_ChatMessage;
    CSkinButton m_btTrumpet;
    CWndChatControl m_ChatControl;
    CUserListControl m_UserListControl;
    // Made on the first horn button press that finds a horn (Wares), kept with the panel.
    CDlgTrumpetItem* m_pDlgTrumpetItem;
    CTableshellPublicize m_TableshellPublicize;

public:
    CDlgTrumpetItem* GetTrumpetDialog() const { return m_pDlgTrumpetItem; }

protected:

    IClientKernel* m_pIClientKernel;
    IClientUserItem* m_pIMySelfUserItem;

    CEncircleBMP m_ChatEncircle;
    CEncircleBMP m_UserListEncircle;
    CEncircleBMP m_PublicizeEncircle;
};
