#include <windows.h>

#include "game-frame/app/TableshellService.h"

#include "game-frame/app/GlobalUnits.h"
#include "game-frame/app/TableshellEngine.h"
#include "game-frame/panel/TableshellControlInterface.h"
#include "game-frame/view/PrizePool.h"
#include "game-frame/view/TableshellView.h"
#include "platform/framework/WinApp.h"

CTableshellService::CTableshellService()
    : m_pITableshellWnd(nullptr), m_pITableshellControl(nullptr), m_pIClientKernel(nullptr), m_pTableshellView(nullptr),
      m_pTableshellEngine(nullptr)
{
    if (CGlobalUnits* pGlobalUnits = CGlobalUnits::GetInstance())
        pGlobalUnits->RegisterGlobalModule(GLOBAL_MODULE_SERVICE, static_cast<ITableshellService*>(this));
}

CTableshellService::~CTableshellService()
{
    if (CGlobalUnits* pGlobalUnits = CGlobalUnits::GetInstance())
    {
        pGlobalUnits->UnRegisterGlobalModule(GLOBAL_MODULE_SERVICE, static_cast<ITableshellService*>(this));
        // Looked up afresh: a kernel released first is no longer registered, and one that
        // lives on must not call into this object again.
        if (IClientKernel* pIClientKernel =
                pGlobalUnits->QueryGlobalModule<IClientKernel>(GLOBAL_MODULE_CLIENT_KERNEL, IID_IClientKernel))
        {
            pIClientKernel->RemoveUserEventSink(static_cast<ITableshellService*>(this));
            if (pIClientKernel == m_pIClientKernel)
                pIClientKernel->SetClientKernelSink(nullptr);
        }
    }
}

void* CTableshellService::QueryInterface(REFGUID Guid, DWORD dwQueryVer)
{
    if (InterfaceMatches(Guid, dwQueryVer, IID_IUserEventSink))
        return static_cast<IUserEventSink*>(this);
    if (InterfaceMatches(Guid, dwQueryVer, IID_ITableshellService) || InterfaceMatches(Guid, dwQueryVer, IID_IUnknownEx))
        return static_cast<ITableshellService*>(this);
    if (InterfaceMatches(Guid, dwQueryVer, IID_IClientKernelSink))
        return static_cast<IClientKernelSink*>(this);
    return nullptr;
}

bool CTableshellService::CreateTableshellService()
{
    // The game's engine made its view when it was constructed; a game without either
    // cannot run.
    m_pTableshellView = CTableshellView::GetInstance();
    m_pTableshellEngine = CTableshellEngine::GetInstance();
    if (m_pTableshellView == nullptr || m_pTableshellEngine == nullptr)
        return false;
    if (CGlobalUnits* pGlobalUnits = CGlobalUnits::GetInstance())
    {
        m_pIClientKernel = pGlobalUnits->QueryGlobalModule<IClientKernel>(GLOBAL_MODULE_CLIENT_KERNEL, IID_IClientKernel);
        m_pITableshellWnd =
            pGlobalUnits->QueryGlobalModule<ITableshellWnd>(GLOBAL_MODULE_TABLESHELL_WND, IID_ITableshellWnd);
        m_pITableshellControl =
            pGlobalUnits->QueryGlobalModule<ITableshellControl>(GLOBAL_MODULE_CONTROL, IID_ITableshellControl);
    }
    if (m_pIClientKernel != nullptr)
    {
        // The side panel registered first, when the frame window made it.
        m_pIClientKernel->AddUserEventSink(static_cast<ITableshellService*>(this));
        m_pIClientKernel->SetClientKernelSink(static_cast<ITableshellService*>(this));
    }
    return m_pTableshellEngine->CreateTableshellEngine();
}

void CTableshellService::InvalidateWholeView()
{
    if (m_pTableshellView == nullptr || m_pTableshellView->GetSafeHwnd() == nullptr)
        return;
    CRect rcClient;
    m_pTableshellView->GetClientRect(&rcClient);
    m_pTableshellView->InvalidGameView(0, 0, rcClient.Width(), rcClient.Height());
}

// The view shows the table's players (not those looking on) at their view chairs.
void CTableshellService::OnEventUserEnter(IClientUserItem* pIClientUserItem, bool bLookonUser)
{
    if (m_pTableshellView != nullptr && m_pIClientKernel != nullptr && pIClientUserItem != nullptr && !bLookonUser)
        m_pTableshellView->SetClientUserItem(m_pIClientKernel->SwitchViewChairID(pIClientUserItem->GetChairID()),
                                             pIClientUserItem);
    if (m_pTableshellEngine != nullptr)
        m_pTableshellEngine->OnEventUserEnter(pIClientUserItem, bLookonUser);
}

void CTableshellService::OnEventUserLeave(IClientUserItem* pIClientUserItem, bool bLookonUser)
{
    if (m_pTableshellView != nullptr && m_pIClientKernel != nullptr && pIClientUserItem != nullptr && !bLookonUser)
        m_pTableshellView->SetClientUserItem(m_pIClientKernel->SwitchViewChairID(pIClientUserItem->GetChairID()),
                                             nullptr);
    if (m_pTableshellEngine != nullptr)
        m_pTableshellEngine->OnEventUserLeave(pIClientUserItem, bLookonUser);
}

void CTableshellService::OnEventUserScore(IClientUserItem* pIClientUserItem, bool bLookonUser)
{
    InvalidateWholeView();
    if (m_pTableshellEngine != nullptr)
        m_pTableshellEngine->OnEventUserScore(pIClientUserItem, bLookonUser);
}

void CTableshellService::OnEventUserStatus(IClientUserItem* pIClientUserItem, bool bLookonUser)
{
    // Seated at last: the server's table assignment is over.
    if (m_pTableshellView != nullptr && m_pIClientKernel != nullptr && pIClientUserItem != nullptr &&
        pIClientUserItem == m_pIClientKernel->GetMeUserItem() && pIClientUserItem->GetUserStatus() >= US_SIT)
        m_pTableshellView->m_bWaitDistribute = FALSE;
    InvalidateWholeView();
    if (m_pTableshellEngine != nullptr)
        m_pTableshellEngine->OnEventUserStatus(pIClientUserItem, bLookonUser);
}

void CTableshellService::OnEventUserAttrib(IClientUserItem*, bool)
{
    InvalidateWholeView();
}

void CTableshellService::OnEventCustomFace(IClientUserItem*, bool)
{
    InvalidateWholeView();
}

void CTableshellService::ResetGameClient()
{
    // The panel first: its list must not keep rows of users the kernel is letting go.
    if (m_pITableshellControl != nullptr)
        m_pITableshellControl->ResetControl();
    if (m_pTableshellView != nullptr)
        m_pTableshellView->SwitchToReadyStatus();
    if (m_pTableshellEngine != nullptr)
        m_pTableshellEngine->ResetTableshellEngine();
}

void CTableshellService::CloseGameClient()
{
    // Posted: the kernel is still inside the packet that asked for it.
    if (CWnd* pMainWnd = AfxGetMainWnd())
        pMainWnd->PostMessage(WM_CLOSE);
}

bool CTableshellService::OnSchemeFinish()
{
    // A room with the prize pool shows its panel from now on; nothing turns it off.
    tagServerAttribute* pServerAttribute = m_pIClientKernel != nullptr ? m_pIClientKernel->GetServerAttribute() : nullptr;
    if (pServerAttribute != nullptr && (pServerAttribute->dwServerRule & SR_PRIZE_POOL) != 0)
        GetPrizePoolState().dwEnabled = TRUE;
    if (m_pITableshellControl != nullptr && pServerAttribute != nullptr)
        m_pITableshellControl->SetGameBillInfo(pServerAttribute->wKindID, pServerAttribute->wServerID);
    return true;
}

bool CTableshellService::SchemeColumnItem(const tagColumnItem* pColumnItem, BYTE cbColumnCount)
{
    if (m_pITableshellControl != nullptr)
        m_pITableshellControl->SetColumnDescribe(pColumnItem, cbColumnCount);
    return true;
}

bool CTableshellService::SchemePropertyInfo(const tagPropertyInfo* pPropertyInfo, BYTE cbPropertyCount)
{
    if (m_pITableshellControl != nullptr)
        m_pITableshellControl->SetPropertyDescribe(pPropertyInfo, cbPropertyCount);
    return true;
}

bool CTableshellService::OnEventProcess(WORD, WORD, VOID*, WORD)
{
    return false;
}

bool CTableshellService::OnEventLookonMode(VOID* pData, WORD wDataSize)
{
    return m_pTableshellEngine != nullptr && m_pTableshellEngine->OnEventLookonMode(pData, wDataSize);
}

bool CTableshellService::OnEventSceneMessage(BYTE cbGameStatus, bool bLookonUser, VOID* pData, WORD wDataSize)
{
    return m_pTableshellEngine != nullptr &&
           m_pTableshellEngine->OnEventSceneMessage(cbGameStatus, bLookonUser, pData, wDataSize);
}

bool CTableshellService::OnEventGameClockKill(WORD wChairID)
{
    if (m_pTableshellEngine == nullptr)
        return false;
    if (m_pTableshellView != nullptr)
    {
        const WORD wViewChair = wChairID == INVALID_CHAIR ? INVALID_CHAIR : m_pTableshellEngine->SwitchViewChairID(wChairID);
        m_pTableshellView->SetUserClock(wViewChair, 0);
    }
    return m_pTableshellEngine->OnEventGameClockKill(wChairID);
}

bool CTableshellService::OnEventGameClockInfo(WORD wChairID, UINT nElapse, WORD wClockID)
{
    if (m_pTableshellEngine == nullptr)
        return false;
    if (m_pTableshellView != nullptr)
        m_pTableshellView->SetUserClock(m_pTableshellEngine->SwitchViewChairID(wChairID), static_cast<WORD>(nElapse));
    return m_pTableshellEngine->OnEventGameClockInfo(wChairID, nElapse, wClockID);
}

bool CTableshellService::OnGameOptionChange()
{
    if (m_pTableshellEngine != nullptr)
        m_pTableshellEngine->OnGameOptionChange();
    return true;
}
