// The frame service: the router between the client kernel and the game's engine, view,
// frame window and side panel. It is the kernel's sink (frame and game traffic first,
// clocks, reset and close) and its second user-event sink (after the side panel). Game
// messages go to the engine, bank replies (main 5) to the view, and the frame commands it
// owns (waiting for a table, the table banner, the prize pool, the match records) to the
// view before the kernel sees the rest; the configuration's columns, items and end, and the
// client's reset, go to the side panel.
#pragma once

#include <windows.h>

#include "game-frame/app/TableshellInterfaces.h"
#include "game-frame/include/ClientKernel.h"
#include "game-frame/include/TableshellApi.h"
#include "shared/wire/WireDispatch.h"

class CTableshellEngine;
class CTableshellView;
struct ITableshellControl;

class TABLESHELL_API CTableshellService : public ITableshellService, public IUserEventSink, public IClientKernelSink
{
public:
    // Registers as global module 13.
    CTableshellService();
    // Leaves the kernel's sinks when the kernel is still there.
    virtual ~CTableshellService();
    CTableshellService(const CTableshellService&) = delete;
    CTableshellService& operator=(const CTableshellService&) = delete;

    // Takes the view, the engine, the kernel, the frame window and the side panel (any of
    // the last three may be missing), becomes the kernel's
    // sinks and starts the engine; false without a view or an engine, or when the engine
    // does not start.
    bool CreateTableshellService();

    void Release() override {}
    void* QueryInterface(REFGUID Guid, DWORD dwQueryVer) override;

    // IUserEventSink
    void OnEventUserEnter(IClientUserItem* pIClientUserItem, bool bLookonUser) override;
    void OnEventUserLeave(IClientUserItem* pIClientUserItem, bool bLookonUser) override;
    void OnEventUserScore(IClientUserItem* pIClientUserItem, bool bLookonUser) override;
    void OnEventUserStatus(IClientUserItem* pIClientUserItem, bool bLookonUser) override;
    void OnEventUserAttrib(IClientUserItem* pIClientUserItem, bool bLookonUser) override;
    void OnEventCustomFace(IClientUserItem* pIClientUserItem, bool bLookonUser) override;

    // IClientKernelSink
    void ResetGameClient() override;
    void CloseGameClient() override;
    bool OnSchemeFinish() override;
    bool SchemeColumnItem(const tagColumnItem* pColumnItem, BYTE cbColumnCount) override;
    bool SchemePropertyInfo(const tagPropertyInfo* pPropertyInfo, BYTE cbPropertyCount) override;
    // True when the service took the command whole; false leaves it to the kernel.
    bool OnEventSocket(WORD wMainCmdID, WORD wSubCmdID, VOID* pData, WORD wDataSize) override;
    bool OnEventProcess(WORD wMainCmdID, WORD wSubCmdID, VOID* pData, WORD wDataSize) override;
    bool OnEventLookonMode(VOID* pData, WORD wDataSize) override;
    bool OnEventSceneMessage(BYTE cbGameStatus, bool bLookonUser, VOID* pData, WORD wDataSize) override;
    bool OnEventGameClockKill(WORD wChairID) override;
    bool OnEventGameClockInfo(WORD wChairID, UINT nElapse, WORD wClockID) override;
    bool OnGameOptionChange() override;

protected:
    // The frame commands and bank replies the service reads, checked by the frame table.
    using Dispatcher = CWireDispatcher<CTableshellService>;
    static const Dispatcher& FrameDispatcher();
    bool OnBankReply(const CWireMessage& message);
    bool OnWaitDistribute(const CWireMessage& message);
    bool OnSystemMessage(const CWireMessage& message);
    bool OnPrizePool(const CWireMessage& message);
    bool OnMatchInfo(const CWireMessage& message);
    bool OnMatchWaitTip(const CWireMessage& message);
    bool OnMatchResult(const CWireMessage& message);
    bool OnRankTip(const CWireMessage& message);

    void InvalidateWholeView();

    ITableshellWnd* m_pITableshellWnd;
    ITableshellControl* m_pITableshellControl;
    IClientKernel* m_pIClientKernel;
    CTableshellView* m_pTableshellView;
    CTableshellEngine* m_pTableshellEngine;
};
