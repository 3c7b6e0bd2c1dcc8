// The frame service: the router between the client kernel and the game's engine. This
// first cut routes what reaches the engine (game messages, scene, look-on, clocks, the
// table's user events, reset and close); the view, the side panel and the frame's own
// commands join it with their parts.
#pragma once

#include <windows.h>

#include "game-frame/app/TableshellInterfaces.h"
#include "game-frame/include/ClientKernel.h"
#include "game-frame/include/TableshellApi.h"

class CTableshellEngine;

class TABLESHELL_API CTableshellService : public ITableshellService, public IUserEventSink, public IClientKernelSink
{
public:
    // Registers as global module 13.
    CTableshellService();
    virtual ~CTableshellService();
    CTableshellService(const CTableshellService&) = delete;
    CTableshellService& operator=(const CTableshellService&) = delete;

    // Takes the engine and the kernel, becomes the kernel's sinks and starts the engine;
    // false without an engine or when the engine does not start.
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
    bool OnEventSocket(WORD wMainCmdID, WORD wSubCmdID, VOID* pData, WORD wDataSize) override;
    bool OnEventProcess(WORD wMainCmdID, WORD wSubCmdID, VOID* pData, WORD wDataSize) override;
    bool OnEventLookonMode(VOID* pData, WORD wDataSize) override;
    bool OnEventSceneMessage(BYTE cbGameStatus, bool bLookonUser, VOID* pData, WORD wDataSize) override;
    bool OnEventGameClockKill(WORD wChairID) override;
    bool OnEventGameClockInfo(WORD wChairID, UINT nElapse, WORD wClockID) override;
    bool OnGameOptionChange() override;

protected:
    ITableshellWnd* m_pITableshellWnd;
    IClientKernel* m_pIClientKernel;
    CTableshellEngine* m_pTableshellEngine;
};
