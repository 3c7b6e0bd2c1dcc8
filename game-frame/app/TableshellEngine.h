// The base of every game's engine: a hidden child window of the frame window (the view
// posts its requests there) and ITableshellEngine, which the game implements. It offers
// the game the kernel's operations, the game command sends, the bank's save and take, the
// sounds and the message box.
#pragma once

#include <windows.h>

#include "game-frame/app/TableshellInterfaces.h"
#include "game-frame/include/ClientKernel.h"
#include "game-frame/include/TableshellApi.h"
#include "platform/framework/Wnd.h"
#include "shared/RoomRecords.h"

class TABLESHELL_API CTableshellEngine : public CWnd, public ITableshellEngine
{
public:
    static constexpr UINT kEngineWndID = 100;
    static constexpr WORD kMainGame = 200; // server main command of the game's messages

    // The first engine constructed is the process's; it registers as global module 12.
    CTableshellEngine();
    ~CTableshellEngine() override;

    static CTableshellEngine* GetInstance() { return m_pTableshellEngine; }

    void Release() override { delete this; }
    void* QueryInterface(REFGUID Guid, DWORD dwQueryVer) override;

    bool OnEventInsureMessage(WORD wSubCmdID, VOID* pData, WORD wDataSize) override;
    void OnEventUserEnter(IClientUserItem* pIClientUserItem, bool bLookonUser) override;
    void OnEventUserLeave(IClientUserItem* pIClientUserItem, bool bLookonUser) override;
    void OnEventUserScore(IClientUserItem* pIClientUserItem, bool bLookonUser) override;
    void OnEventUserStatus(IClientUserItem* pIClientUserItem, bool bLookonUser) override;

    // The window's own operations, after those of CWnd.
    virtual bool OnGameOptionChange();
    virtual bool AllowBackGroundSound(bool bAllowSound);

    // Called by the frame service only.
    bool CreateTableshellEngine();
    bool ResetTableshellEngine();

    // The kernel's operations; the answer without a kernel is given after each.
    bool IsSingleMode();                 // true
    bool IsLookonMode();                 // true
    bool IsAllowLookon();                // false
    BYTE GetGameStatus();                // 0
    void SetGameStatus(BYTE cbGameStatus);
    WORD GetMeChairID();                 // 0
    IClientUserItem* GetMeUserItem();    // null
    IClientUserItem* GetTableUserItem(WORD wChairID);
    IClientUserItem* SearchTableUserItem(DWORD dwUserID);
    WORD SwitchViewChairID(WORD wChairID); // 0xFFFF
    bool SendUserReady(VOID* pData, WORD wDataSize);
    bool SendUserExpression(DWORD dwTargetUserID, WORD wItemIndex);
    bool SendUserChatMessage(DWORD dwTargetUserID, LPCWSTR pszChatString, COLORREF crColor);
    UINT GetClockID();                   // 0
    WORD GetClockChairID();              // 0
    void KillGameClock(WORD wClockID);
    void SetGameClock(WORD wChairID, WORD wClockID, UINT nElapse);
    void ActiveTableshell();

    // A game command (main 200); false without a kernel.
    bool SendSocketData(WORD wSubCmdID);
    bool SendSocketData(WORD wSubCmdID, VOID* pData, WORD wDataSize);

    // The bank (main 5): save into the safe box, take out with the password's digest text
    // (its first 33 characters are sent, the caller gives at least that many); false
    // without a kernel.
    bool PerformSaveScore(LONGLONG lScore);
    bool PerformTakeScore(LONGLONG lScore, LPCWSTR pszInsurePass);
    // Their records, which the in-game bank dialog sends too.
    static tagBankAmount MakeSaveRecord(LONGLONG lScore);
    static tagBankGameTake MakeTakeRecord(LONGLONG lScore, LPCWSTR pszInsurePass);

    // Through the global units; always true.
    bool PlayGameSound(LPCWSTR pszFileName);
    bool PlayGameSound(HINSTANCE hInstance, LPCWSTR pszResourceName);
    bool PlayBackGroundSound(LPCWSTR pszFileName);
    bool PlayBackGroundSound(HINSTANCE hInstance, LPCWSTR pszResourceName);
    bool StopSound();

    // A skinned box over the engine's window; the pressed button's id.
    int ShowMessageBox(LPCWSTR pszString, UINT uType = MB_OK, UINT nElapse = 0);
    int ShowMessageBox(LPCWSTR pszCaption, LPCWSTR pszString, UINT uType, UINT nElapse);

protected:
    IClientKernel* m_pIClientKernel;
    IClientKernelStamp* m_pIClientKernelStamp;
    IStringMessage* m_pIStringMessage;

    static CTableshellEngine* m_pTableshellEngine;
};
