#include <windows.h>

#include "game-frame/app/TableshellService.h"

#include "game-frame/app/GlobalUnits.h"
#include "game-frame/app/TableshellEngine.h"
#include "game-frame/view/TableshellView.h"
#include "platform/framework/WinApp.h"

CTableshellService::CTableshellService()
    : m_pITableshellWnd(nullptr), m_pIClientKernel(nullptr), m_pTableshellEngine(nullptr)
{
    if (CGlobalUnits* pGlobalUnits = CGlobalUnits::GetInstance())
        pGlobalUnits->RegisterGlobalModule(GLOBAL_MODULE_SERVICE, static_cast<ITableshellService*>(this));
}

CTableshellService::~CTableshellService()
{
    if (CGlobalUnits* pGlobalUnits = CGlobalUnits::GetInstance())
        pGlobalUnits->UnRegisterGlobalModule(GLOBAL_MODULE_SERVICE, static_cast<ITableshellService*>(this));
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
    m_pTableshellEngine = CTableshellEngine::GetInstance();
    if (m_pTableshellEngine == nullptr)
        return false;
    if (CGlobalUnits* pGlobalUnits = CGlobalUnits::GetInstance())
    {
        m_pIClientKernel = pGlobalUnits->QueryGlobalModule<IClientKernel>(GLOBAL_MODULE_CLIENT_KERNEL, IID_IClientKernel);
        m_pITableshellWnd =
            pGlobalUnits->QueryGlobalModule<ITableshellWnd>(GLOBAL_MODULE_TABLESHELL_WND, IID_ITableshellWnd);
    }
    if (m_pIClientKernel != nullptr)
    {
        m_pIClientKernel->AddUserEventSink(static_cast<ITableshellService*>(this));
        m_pIClientKernel->SetClientKernelSink(static_cast<ITableshellService*>(this));
    }
    return m_pTableshellEngine->CreateTableshellEngine();
}

// The game view shows the table's players (not the lookers-on) at their view chairs.
namespace
{
void SeatInView(IClientKernel* pIClientKernel, IClientUserItem* pIClientUserItem, bool bLookonUser, bool bEnter)
{
    CTableshellView* pView = CTableshellView::GetInstance();
    if (pView == nullptr || pIClientKernel == nullptr || pIClientUserItem == nullptr || bLookonUser)
        return;
    const WORD wViewChair = pIClientKernel->SwitchViewChairID(pIClientUserItem->GetChairID());
    pView->SetClientUserItem(wViewChair, bEnter ? pIClientUserItem : nullptr);
}
} // namespace

void CTableshellService::OnEventUserEnter(IClientUserItem* pIClientUserItem, bool bLookonUser)
{
    SeatInView(m_pIClientKernel, pIClientUserItem, bLookonUser, true);
    if (m_pTableshellEngine != nullptr)
        m_pTableshellEngine->OnEventUserEnter(pIClientUserItem, bLookonUser);
}

void CTableshellService::OnEventUserLeave(IClientUserItem* pIClientUserItem, bool bLookonUser)
{
    SeatInView(m_pIClientKernel, pIClientUserItem, bLookonUser, false);
    if (m_pTableshellEngine != nullptr)
        m_pTableshellEngine->OnEventUserLeave(pIClientUserItem, bLookonUser);
}

void CTableshellService::OnEventUserScore(IClientUserItem* pIClientUserItem, bool bLookonUser)
{
    if (m_pTableshellEngine != nullptr)
        m_pTableshellEngine->OnEventUserScore(pIClientUserItem, bLookonUser);
}

void CTableshellService::OnEventUserStatus(IClientUserItem* pIClientUserItem, bool bLookonUser)
{
    if (m_pTableshellEngine != nullptr)
        m_pTableshellEngine->OnEventUserStatus(pIClientUserItem, bLookonUser);
}

void CTableshellService::OnEventUserAttrib(IClientUserItem*, bool)
{
}

void CTableshellService::OnEventCustomFace(IClientUserItem*, bool)
{
}

void CTableshellService::ResetGameClient()
{
    if (CTableshellView* pView = CTableshellView::GetInstance())
        pView->SwitchToReadyStatus();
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
    return true;
}

bool CTableshellService::SchemeColumnItem(const tagColumnItem*, BYTE)
{
    return true;
}

bool CTableshellService::SchemePropertyInfo(const tagPropertyInfo*, BYTE)
{
    return true;
}

bool CTableshellService::OnEventSocket(WORD wMainCmdID, WORD wSubCmdID, VOID* pData, WORD wDataSize)
{
    if (wMainCmdID == CTableshellEngine::kMainGame)
        return m_pTableshellEngine != nullptr && m_pTableshellEngine->OnEventGameMessage(wSubCmdID, pData, wDataSize);
    // The frame's own commands (main 100) are the kernel's once the service lets them pass.
    return false;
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
    return m_pTableshellEngine != nullptr && m_pTableshellEngine->OnEventGameClockKill(wChairID);
}

bool CTableshellService::OnEventGameClockInfo(WORD wChairID, UINT nElapse, WORD wClockID)
{
    return m_pTableshellEngine != nullptr && m_pTableshellEngine->OnEventGameClockInfo(wChairID, nElapse, wClockID);
}

bool CTableshellService::OnGameOptionChange()
{
    if (m_pTableshellEngine != nullptr)
        m_pTableshellEngine->OnGameOptionChange();
    return true;
}
