/*
 * Stands between a table game and the lobby's channel window. InitClientKernel has to come first,
 * as it creates the window and loads the conduit and the user manager on which the sends and the
 * user events rest. Packets enter through OnConduitData, which finds the handler by command pair;
 * a server command inside a socket packet is offered to the game's sink before OnFrameCommand gets
 * it. Sends leave through the conduit, either wrapped by SendSocketData or as plain channel
 * commands. The handlers and the game share the attributes, the game status and the lobby handle,
 * whose null value means single mode.
 */
#pragma once
// CClientKernel: the client kernel behind IClientKernel. Its hidden window takes the game
// clock's pulses; every channel packet goes through the channel tables before a handler
// reads it. Everything runs on the UI thread.
#include <windows.h>

#include "game-frame/include/ClientKernel.h"
#include "game-frame/include/TimerPulseEngine.h"
#include "platform-data/rosterly/RosterlyApi.h"
#include "platform/conduit/Conduit.h"
#include "platform/framework/Wnd.h"
#include "shared/KivArray.h"
#include "shared/wire/WireDispatch.h"

// Must live on the heap, because Release deletes it. The interface bases have separate addresses
// within the object, so a pointer to one of them must come from a proper cast or from
// QueryInterface, never from reinterpreting another.
class CClientKernel final : public CWnd,
                            public IClientKernel,
                            public IConduitSink,
                            public IUserManagerSink,
                            public IClientKernelStamp
{
public:
    CClientKernel();
    ~CClientKernel() override;

    // IUnknownEx
    void Release() override;
    void* QueryInterface(REFGUID guid, DWORD version) override;

    // IClientKernel
    bool InitClientKernel(LPCWSTR pszCommandLine) override;
    bool AddUserEventSink(IUnknownEx* pIUnknownEx) override;
    bool SetStringMessage(IUnknownEx* pIUnknownEx) override;
    bool SetClientKernelSink(IUnknownEx* pIUnknownEx) override;
    bool SetClientPropertySink(IUnknownEx* pIUnknownEx) override;
    bool SetGameAttribute(WORD wKindID, WORD wChairCount, DWORD dwClientVersion, HICON hIcon,
                          LPCWSTR pszGameName) override;
    bool ConnectLobby() override;
    bool DisconnectLobby() override;
    // These three getters hand out the kernel's own records, not copies: what a caller writes
    // there changes the kernel's state, and the pointers end with the kernel.
    tagUserAttribute* GetUserAttribute() override { return &m_UserAttribute; }
    tagGameAttribute* GetGameAttribute() override { return &m_GameAttribute; }
    tagServerAttribute* GetServerAttribute() override { return &m_ServerAttribute; }
    bool IsSingleMode() override;
    bool IsLookonMode() override;
    bool IsAllowLookon() override;
    bool IsConfigReady() override { return m_bConfigReady; }
    BYTE GetGameStatus() override { return m_cbGameStatus; }
    // Only stores the value; neither the lobby nor the game's sink is told.
    void SetGameStatus(BYTE cbGameStatus) override { m_cbGameStatus = cbGameStatus; }
    WORD GetMeChairID() override;
    IClientUserItem* GetMeUserItem() override { return m_pIMySelfUserItem; }
    IClientUserItem* GetTableUserItem(WORD wChairID) override;
    IClientUserItem* SearchTableUserItem(DWORD dwUserID) override;
    IClientUserItem* SearchUserItemByGameID(DWORD dwGameID) override;
    IClientUserItem* SearchUserItemByNickName(LPCWSTR pszNickName) override;
    IClientUserItem* EnumLookonUserItem(WORD wIndex) override;
    bool SendSocketData(WORD wMainCmdID, WORD wSubCmdID, VOID* pData, WORD wDataSize) override;
    bool SendSocketData(WORD wMainCmdID, WORD wSubCmdID) override;
    bool SendProcessData(WORD wMainCmdID, WORD wSubCmdID, VOID* pData, WORD wDataSize) override;
    bool SendProcessData(WORD wMainCmdID, WORD wSubCmdID) override;
    bool SendProcessCommand(WORD wMainCmdID, WORD wSubCmdID, VOID* pData, WORD wDataSize) override;
    bool SendUserReady(VOID* pData, WORD wDataSize) override;
    bool SendUserLookon(DWORD dwUserID, bool bAllowLookon) override;
    bool SendUserExpression(DWORD dwTargetUserID, WORD wItemIndex) override;
    bool SendUserChatMessage(DWORD dwTargetUserID, LPCWSTR pszChatString, COLORREF crColor) override;
    void ActiveTableshell() override;
    WORD SwitchViewChairID(WORD wChairID) override;
    UINT GetClockID() override { return m_wClockID; }
    WORD GetClockChairID() override { return m_wClockChairID; }
    void KillGameClock(WORD wClockID) override;
    void SetGameClock(WORD wChairID, WORD wClockID, UINT nElapse) override;
    // Null until SetStringMessage has succeeded, and again after it was called with null.
    IStringMessage* GetStringMessage() override { return m_pIStringMessage; }
    bool GameOptionChange() override;
    bool RemoveUserEventSink(IUnknownEx* pIUnknownEx) override;

    // IConduitSink
    bool OnConduitData(WORD wMainCmdID, WORD wSubCmdID, VOID* pData, WORD wDataSize, HWND hWndSend) override;

    // IUserManagerSink
    void OnEventUserItemActive(IClientUserItem* pIClientUserItem) override;
    void OnEventUserItemDelete(IClientUserItem* pIClientUserItem) override;
    void OnEventCustomFaceUpdate(IClientUserItem* pIClientUserItem) override;
    void OnEventUserAttribUpdate(IClientUserItem* pIClientUserItem, const tagUserAttrib& oldAttrib) override;
    void OnEventUserStatusUpdate(IClientUserItem* pIClientUserItem, const tagUserStatus& oldStatus) override;
    void OnEventUserScoreUpdate(IClientUserItem* pIClientUserItem, const tagUserScore& oldScore) override;

    // IClientKernelStamp
    LPCWSTR GetKernelStamp() override;

protected:
    // nIDEvent is the id registered with the pulse engine. The engine's thread posts the message
    // once a second, so it arrives through the message queue and is handled on the UI thread.
    void OnTimer(UINT_PTR nIDEvent) override;

private:
    using Dispatcher = CWireDispatcher<CClientKernel>;
    // Both dispatchers are static: they belong to the class and get the kernel to act on with each
    // call.
    static const Dispatcher& ChannelDispatcher();
    static const Dispatcher& FrameDispatcher();

    // Channel groups (KernelChannel.cpp).
    bool OnSocketRecv(const CWireMessage& message);
    // Takes raw data instead of a CWireMessage, since OnSocketRecv has already taken off the
    // socket head and checked the inner command. pData is null when wDataSize is 0.
    bool OnFrameCommand(WORD wSubCmdID, const void* pData, WORD wDataSize);
    bool OnControlClose(const CWireMessage& message);
    bool OnControlActive(const CWireMessage& message);
    bool OnControlHide(const CWireMessage& message);
    bool OnControlShow(const CWireMessage& message);

    // Frame commands the kernel answers (KernelFrame.cpp).
    bool OnFrameUserReady(const CWireMessage& message);
    bool OnFrameGameStatus(const CWireMessage& message);
    bool OnFrameGameScene(const CWireMessage& message);
    bool OnFrameLookonStatus(const CWireMessage& message);
    bool OnFrameSystemMessage(const CWireMessage& message);
    bool OnFrameActionMessage(const CWireMessage& message);
    bool OnFrameIgnored(const CWireMessage& message);
    void PrepareClose();

    // Chat and expressions (KernelChat.cpp).
    bool OnFrameUserChat(const CWireMessage& message);
    bool OnFrameUserExpression(const CWireMessage& message);
    bool PassesChatFilter(IClientUserItem* pISendUserItem);
    void PlayPhraseSound(LPCWSTR pszChatString, BYTE cbGender);

    // Configuration and items (KernelScheme.cpp).
    bool OnConfigLevel(const CWireMessage& message);
    bool OnConfigColumn(const CWireMessage& message);
    bool OnConfigServer(const CWireMessage& message);
    bool OnConfigProperty(const CWireMessage& message);
    bool OnConfigFinish(const CWireMessage& message);
    bool OnConfigUserRight(const CWireMessage& message);
    bool OnPropertyMessage(const CWireMessage& message);
    bool OnPropertyIgnored(const CWireMessage& message);

    // Users (KernelUsers.cpp).
    bool OnUserEnter(const CWireMessage& message);
    bool OnUserScore(const CWireMessage& message);
    bool OnUserStatus(const CWireMessage& message);
    bool OnUserAttrib(const CWireMessage& message);
    bool OnUserCustomFace(const CWireMessage& message);
    bool IsChairInRange(WORD wChairID) const;
    bool IsTableInRange(WORD wTableID) const;
    void OnMySelfLeave();

    // The title of the main window.
    void UpdateGameTitle();
    bool Refuse(WORD wMainCmdID, WORD wSubCmdID, size_t nSize, WireVerdict verdict);
    HWND MainWindow() const;
    // Goes through IClientKernel, the base that QueryInterface also uses for IID_IUnknownEx, so
    // both lead to the same subobject.
    IUnknownEx* Self() { return static_cast<IClientKernel*>(this); }

    // User-event sinks (KernelUserSinks.cpp). An entry removed while a delivery runs is
    // left empty until the outermost delivery ends, so no index moves under a loop.
    struct UserEventSinkEntry
    {
        // Kept beside the sink because the interface answer may have a different address from the
        // pointer that was added.
        IUnknownEx* pIRegistered; // as added
        IUserEventSink* pISink;   // null once removed
    };
    bool HasUserEventSinks() const;
    // The event is passed as a member pointer, so one delivery loop, with its depth count, serves
    // each IUserEventSink method that has this signature.
    void NotifyUserEventSinks(void (IUserEventSink::*pfnEvent)(IClientUserItem*, bool),
                              IClientUserItem* pIClientUserItem, bool bLookonUser);
    void DropRemovedUserEventSinks();

    bool m_bConfigReady = false;
    // Starts zeroed, and a dwUserID of 0 counts as "not known yet": UpdateGameTitle then shows the
    // program version instead of the server.
    tagUserAttribute m_UserAttribute{};
    WORD m_wClockID = 0;
    DWORD m_dwClockElapse = 0;
    WORD m_wClockChairID = INVALID_CHAIR;
    bool m_bAllowLookon = false;
    BYTE m_cbGameStatus = 0;
    IClientUserItem* m_pIMySelfUserItem = nullptr;
    tagGameAttribute m_GameAttribute{};
    tagServerAttribute m_ServerAttribute{};
    // This pointer and the two sinks below are borrowed: the destructor does not release them.
    // Whoever set one has to withdraw it with null before its object goes, and every use has to
    // allow for null.
    IStringMessage* m_pIStringMessage = nullptr;
    IClientKernelSink* m_pIClientKernelSink = nullptr;
    IClientPropertySink* m_pIClientPropertySink = nullptr;
    // Set by InitClientKernel from the command line and cleared by OnControlClose. It is both the
    // target of each send and the only sender OnConduitData accepts; null means single mode, and
    // the sends then return false.
    HWND m_hWndLobby = nullptr;
    CKivArray<UserEventSinkEntry> m_UserEventSinkArray;
    // Depth of the deliveries now running: an event raised from within a sink makes it 2, and
    // emptied entries may be dropped only once it is back at 0.
    INT m_nUserEventDeliveries = 0;
    // Notes that an emptied entry is waiting, so that the array is cleaned up only when there is
    // something to drop.
    bool m_bUserEventSinkRemoved = false;
    // Its thread posts to this kernel's window, so the destructor concludes the service before it
    // destroys the window.
    CTimerPulseEngine m_TimerPulseEngine;
    // GetInterface is null until InitClientKernel has loaded the component, which is why the sends
    // test it as well as the lobby handle.
    CConduitHelper m_ConduitHelper;
    CGameUserManagerHelper m_GameUserManagerHelper;
};
