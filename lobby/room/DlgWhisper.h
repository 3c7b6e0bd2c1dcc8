// The private-chat window: one other user of a room (a private chat) or several (a
// multi-user chat) in a modeless skinned window of its own beside the lobby. The room keeps
// a list of them: it gives a window its pointers, opens it with CreateWhisperWnd, hands it
// the whispers and whisper expressions its server relays and tells it of users that leave
// or change. The window sends its whispers (3/203, 3/204, 3/205) through the room's socket,
// keeps the one-to-one history through the room's history store, shows a card of the first
// partner and offers colours, expressions, the send key, the chat filter and the partner's
// relation. What others write is shown as text: no link but the names.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include "lobby-controls/chat/RichEditMessage.h"
#include "lobby-controls/expression/ExpressionControl.h"
#include "lobby/room/ChatHistory.h"
#include "platform-data/rosterly/RosterlyApi.h"
#include "platform/framework/Controls.h"
#include "platform/wirebox/Wirebox.h"
#include "shared/KivArray.h"
#include "ui/skin/Encircle.h"
#include "ui/skin/SkinButton.h"
#include "ui/skin/SkinDialog.h"
#include "ui/skin/SkinEdit.h"

class CRoomView;

class CDlgWhisper : public CSkinDialog, public IExpressionSink
{
public:
    static constexpr INT kMaxMembers = 16;
    static constexpr int kInputChars = 127;
    static constexpr int kHistoryPaneHeight = 180;
    static constexpr SIZE kMinTrackSize = {545, 425};
    static constexpr SIZE kCardSize = {188, 180};
    static constexpr COLORREF kGreyText = 0x7D7D7D;
    static constexpr UINT kBoxElapse = 10;

    CDlgWhisper();
    ~CDlgWhisper() override;
    CDlgWhisper(const CDlgWhisper&) = delete;
    CDlgWhisper& operator=(const CDlgWhisper&) = delete;

    // What the room gives a window before it opens it.
    void SetTCPSocket(ITCPSocket* pITCPSocket) { m_pITCPSocket = pITCPSocket; }
    void SetRoomView(CRoomView* pRoomView) { m_pRoomView = pRoomView; }
    void SetMySelfUserItem(IClientUserItem* pIMySelfUserItem) { m_pIMySelfUserItem = pIMySelfUserItem; }
    void SetUserOrderParser(IUserOrderParser* pIUserOrderParser) { m_pIUserOrderParser = pIUserOrderParser; }
    void SetGameLevelParser(IGameLevelParser* pIGameLevelParser) { m_pIGameLevelParser = pIGameLevelParser; }
    void SetChatHistoryManager(IChatHistoryManager* pIChatHistoryManager)
    {
        m_pIChatHistoryManager = pIChatHistoryManager;
    }
    // The room's user right (2/104), on every window of the room, open or closed.
    void SetUserRight(DWORD dwUserRight) { m_dwUserRight = dwUserRight; }

    // The members are exactly these users.
    bool IsSameConversation(DWORD dwUserID[], WORD wUserCount);
    // No window, or fewer than two members.
    bool IsWhisperIdle();
    // Opens (or reopens) the window on these users, the own one among them; the first 16
    // are kept. A new window starts hidden. Always true.
    bool CreateWhisperWnd(DWORD dwConversationID, IClientUserItem* pIClientUserItem[], WORD wUserCount,
                          CWnd* pParentWnd);

    // From the room: a whisper (the echo of the own one included), an expression, a user
    // who left the room, a user whose record changed.
    void OnEventWhisperChat(IClientUserItem* pISendUserItem, LPCWSTR pszString, COLORREF crColor);
    void OnEventExpression(IClientUserItem* pISendUserItem, WORD wItemIndex);
    void OnEventUserLeave(IClientUserItem* pIClientUserItem);
    void OnEventUserUpdate(IClientUserItem* pIClientUserItem);
    // A member joins the conversation (nothing in the lobby calls it).
    void AddConversationUser(IClientUserItem* pIClientUserItem);

    // IExpressionSink
    void OnExpressionSelect(CExpression* pExpression, tagExpressionInfo* pExpressionInfo) override;

    BOOL PreTranslateMessage(MSG* pMsg) override;

    // What the window holds and shows, for the room and for tests.
    INT GetMemberCount() const { return m_UserItemArray.GetCount(); }
    IClientUserItem* GetMemberUserItem(INT nIndex) const;
    DWORD GetConversationID() const { return m_dwConversationID; }
    DWORD GetHistoryPartner() const { return m_dwHistoryPartner; }
    IChatHistory* GetChatHistory() const { return m_pIChatHistory; }
    DWORD GetUserRight() const { return m_dwUserRight; }
    bool IsHistoryShown() const { return m_bShowHistory != 0; }
    CRichEditMessage& GetMessageView() { return m_ChatMessage; }
    CRichEditMessage& GetHistoryView() { return m_HistoryMessage; }
    CEdit& GetInputEdit() { return m_ChatInput; }
    // The relation picture each relation button shows now.
    UINT GetFriendImage() const { return m_uFriendImage; }
    UINT GetDetestImage() const { return m_uDetestImage; }
    UINT GetBlockImage() const { return m_uBlockImage; }

    // The card's status word for a user status (1 free .. 6 offline); other values read "".
    static LPCWSTR GetStatusText(BYTE cbUserStatus);
    // Member ids in descending order, by passes of neighbour swaps until a pass swaps none.
    static void SortUserIDs(DWORD dwUserID[], INT nCount);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}
    // Button 2: the window goes, the object stays in its room's list.
    void OnCancel() override { DestroyWindow(); }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI) override;
    void OnDestroy() override;
    void OnDrawClientArea(CDC* pDC, int nWidth, int nHeight) override;

private:
    // Opening and members (DlgWhisper.cpp)
    IClientUserItem* GetFirstPartner() const;
    INT FindMember(IClientUserItem* pIClientUserItem) const;
    void UpdateCaption();
    void RedrawWhole();
    void ReleaseHistory(bool bSave);
    void RaiseWindow();
    void SetRelationButtons(BYTE cbCompanion);
    void SetRelationImage(CSkinButton& button, UINT& uCurrent, UINT uImage);

    // Sending, the rights and the menus (DlgWhisperSend.cpp)
    void OnSendWhisper();
    bool SendWhisperText(LPCWSTR pszText);
    bool EfficacyWhisperRight();
    void ShowWhisperBox(LPCWSTR pszText);
    void OnSendKeyMenu();
    void OnColorMenu();
    void OnFilterMenu();
    void OnSelectColor(UINT uIndex);
    void OnMoreColor();
    void OnFriendButton();
    void OnDetestButton();
    void OnBlockButton();
    void OnUserMenu();
    void OnExpressionButton();
    void OnHistoryButton();

    // Drawing and layout (DlgWhisperPaint.cpp)
    void RectifyControl(int nWidth, int nHeight);
    void DrawUserCard(CDC* pDC, int x, int y);
    void DrawColumn(CDC* pDC, int x, int y, int nRight, int nBottom);
    void FillHistoryView();

    BYTE m_bCreated = 0;
    BYTE m_bShowHistory = 0;
    DWORD m_dwUserRight = 0;
    ITCPSocket* m_pITCPSocket = nullptr;
    IClientUserItem* m_pIMySelfUserItem = nullptr;
    IUserOrderParser* m_pIUserOrderParser = nullptr;
    IGameLevelParser* m_pIGameLevelParser = nullptr;
    DWORD m_dwConversationID = 0;
    DWORD m_dwHistoryPartner = 0;
    CKivArray<IClientUserItem*> m_UserItemArray;

    CSkinButton m_btSend;
    CSkinButton m_btClose;
    CSkinButton m_btSendKey;
    CSkinButton m_btExpression;
    CSkinButton m_btColor;
    CSkinButton m_btClean;
    CSkinButton m_btHistory;
    CSkinButton m_btUserMenu;
    CSkinButton m_btFriend;
    CSkinButton m_btDetest;
    CSkinButton m_btBlock;
    CSkinButton m_btFilter;
    CSkinEditEx m_ChatInput;
    CRichEditMessage m_ChatMessage;
    CRichEditMessage m_HistoryMessage;

    IChatHistory* m_pIChatHistory = nullptr;
    IChatHistoryManager* m_pIChatHistoryManager = nullptr;
    CRoomView* m_pRoomView = nullptr;
    CExpressionControl* m_pExpressionControl = nullptr;
    CEncircleBMP m_EncircleInput;
    CEncircleBMP m_EncircleChat;
    CEncircleBMP m_EncircleHistory;

    UINT m_uFriendImage = 0;
    UINT m_uDetestImage = 0;
    UINT m_uBlockImage = 0;
};
