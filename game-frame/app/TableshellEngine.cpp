#include <windows.h>

#include "game-frame/app/TableshellEngine.h"

#include "game-frame/app/GlobalUnits.h"
#include "lobby-controls/information/Information.h"
#include "platform/framework/WinApp.h"

CTableshellEngine* CTableshellEngine::m_pTableshellEngine = nullptr;

CTableshellEngine::CTableshellEngine()
    : m_pIClientKernel(nullptr), m_pIClientKernelStamp(nullptr), m_pIStringMessage(nullptr)
{
    if (m_pTableshellEngine == nullptr)
        m_pTableshellEngine = this;
    if (CGlobalUnits* pGlobalUnits = CGlobalUnits::GetInstance())
        pGlobalUnits->RegisterGlobalModule(GLOBAL_MODULE_ENGINE, static_cast<ITableshellEngine*>(this));
}

CTableshellEngine::~CTableshellEngine()
{
    if (CGlobalUnits* pGlobalUnits = CGlobalUnits::GetInstance())
    {
        pGlobalUnits->UnRegisterGlobalModule(GLOBAL_MODULE_ENGINE, static_cast<ITableshellEngine*>(this));
        // A game's engine that heard the kernel hears it no more (nothing if it never did).
        if (IClientKernel* pIClientKernel =
                pGlobalUnits->QueryGlobalModule<IClientKernel>(GLOBAL_MODULE_CLIENT_KERNEL, IID_IClientKernel))
            pIClientKernel->RemoveUserEventSink(static_cast<ITableshellEngine*>(this));
    }
    if (m_pTableshellEngine == this)
        m_pTableshellEngine = nullptr;
}

void* CTableshellEngine::QueryInterface(REFGUID Guid, DWORD dwQueryVer)
{
    if (InterfaceMatches(Guid, dwQueryVer, IID_ITableshellEngine) || InterfaceMatches(Guid, dwQueryVer, IID_IUnknownEx))
        return static_cast<ITableshellEngine*>(this);
    return nullptr;
}

bool CTableshellEngine::OnEventInsureMessage(WORD, VOID*, WORD)
{
    return true;
}

void CTableshellEngine::OnEventUserEnter(IClientUserItem*, bool)
{
}

void CTableshellEngine::OnEventUserLeave(IClientUserItem*, bool)
{
}

void CTableshellEngine::OnEventUserScore(IClientUserItem*, bool)
{
}

void CTableshellEngine::OnEventUserStatus(IClientUserItem*, bool)
{
}

bool CTableshellEngine::OnGameOptionChange()
{
    CGlobalUnits* pGlobalUnits = CGlobalUnits::GetInstance();
    AllowBackGroundSound(pGlobalUnits != nullptr && pGlobalUnits->IsAllowBackGroundSound());
    return true;
}

bool CTableshellEngine::AllowBackGroundSound(bool)
{
    return true;
}

bool CTableshellEngine::CreateTableshellEngine()
{
    CGlobalUnits* pGlobalUnits = CGlobalUnits::GetInstance();
    if (pGlobalUnits != nullptr)
    {
        m_pIClientKernel = pGlobalUnits->QueryGlobalModule<IClientKernel>(GLOBAL_MODULE_CLIENT_KERNEL, IID_IClientKernel);
        m_pIClientKernelStamp =
            pGlobalUnits->QueryGlobalModule<IClientKernelStamp>(GLOBAL_MODULE_CLIENT_KERNEL, IID_IClientKernelStamp);
    }
    // Only a game's engine that answers IUserEventSink itself hears the kernel directly.
    if (m_pIClientKernel != nullptr && QueryInterface(IID_IUserEventSink, KIV_INTERFACE_VERSION) != nullptr)
        m_pIClientKernel->AddUserEventSink(static_cast<ITableshellEngine*>(this));
    m_pIStringMessage = m_pIClientKernel != nullptr ? m_pIClientKernel->GetStringMessage() : nullptr;

    CWnd* pMainWnd = AfxGetMainWnd();
    if (!Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 0, 0), pMainWnd, kEngineWndID))
        return false;
    return OnInitClientEngine();
}

bool CTableshellEngine::ResetTableshellEngine()
{
    return OnResetClientEngine();
}

bool CTableshellEngine::IsSingleMode()
{
    return m_pIClientKernel == nullptr || m_pIClientKernel->IsSingleMode();
}

bool CTableshellEngine::IsLookonMode()
{
    return m_pIClientKernel == nullptr || m_pIClientKernel->IsLookonMode();
}

bool CTableshellEngine::IsAllowLookon()
{
    return m_pIClientKernel != nullptr && m_pIClientKernel->IsAllowLookon();
}

BYTE CTableshellEngine::GetGameStatus()
{
    return m_pIClientKernel != nullptr ? m_pIClientKernel->GetGameStatus() : 0;
}

void CTableshellEngine::SetGameStatus(BYTE cbGameStatus)
{
    if (m_pIClientKernel != nullptr)
        m_pIClientKernel->SetGameStatus(cbGameStatus);
}

WORD CTableshellEngine::GetMeChairID()
{
    return m_pIClientKernel != nullptr ? m_pIClientKernel->GetMeChairID() : 0;
}

IClientUserItem* CTableshellEngine::GetMeUserItem()
{
    return m_pIClientKernel != nullptr ? m_pIClientKernel->GetMeUserItem() : nullptr;
}

IClientUserItem* CTableshellEngine::GetTableUserItem(WORD wChairID)
{
    return m_pIClientKernel != nullptr ? m_pIClientKernel->GetTableUserItem(wChairID) : nullptr;
}

IClientUserItem* CTableshellEngine::SearchTableUserItem(DWORD dwUserID)
{
    return m_pIClientKernel != nullptr ? m_pIClientKernel->SearchTableUserItem(dwUserID) : nullptr;
}

WORD CTableshellEngine::SwitchViewChairID(WORD wChairID)
{
    return m_pIClientKernel != nullptr ? m_pIClientKernel->SwitchViewChairID(wChairID) : 0xFFFF;
}

bool CTableshellEngine::SendUserReady(VOID* pData, WORD wDataSize)
{
    return m_pIClientKernel != nullptr && m_pIClientKernel->SendUserReady(pData, wDataSize);
}

bool CTableshellEngine::SendUserExpression(DWORD dwTargetUserID, WORD wItemIndex)
{
    return m_pIClientKernel != nullptr && m_pIClientKernel->SendUserExpression(dwTargetUserID, wItemIndex);
}

bool CTableshellEngine::SendUserChatMessage(DWORD dwTargetUserID, LPCWSTR pszChatString, COLORREF crColor)
{
    return m_pIClientKernel != nullptr && m_pIClientKernel->SendUserChatMessage(dwTargetUserID, pszChatString, crColor);
}

UINT CTableshellEngine::GetClockID()
{
    return m_pIClientKernel != nullptr ? m_pIClientKernel->GetClockID() : 0;
}

WORD CTableshellEngine::GetClockChairID()
{
    return m_pIClientKernel != nullptr ? m_pIClientKernel->GetClockChairID() : 0;
}

void CTableshellEngine::KillGameClock(WORD wClockID)
{
    if (m_pIClientKernel != nullptr)
        m_pIClientKernel->KillGameClock(wClockID);
}

void CTableshellEngine::SetGameClock(WORD wChairID, WORD wClockID, UINT nElapse)
{
    if (m_pIClientKernel != nullptr)
        m_pIClientKernel->SetGameClock(wChairID, wClockID, nElapse);
}

void CTableshellEngine::ActiveTableshell()
{
    if (m_pIClientKernel != nullptr)
        m_pIClientKernel->ActiveTableshell();
}

bool CTableshellEngine::SendSocketData(WORD wSubCmdID)
{
    return m_pIClientKernel != nullptr && m_pIClientKernel->SendSocketData(kMainGame, wSubCmdID);
}

bool CTableshellEngine::SendSocketData(WORD wSubCmdID, VOID* pData, WORD wDataSize)
{
    return m_pIClientKernel != nullptr && m_pIClientKernel->SendSocketData(kMainGame, wSubCmdID, pData, wDataSize);
}

tagBankAmount CTableshellEngine::MakeSaveRecord(LONGLONG lScore)
{
    tagBankAmount save{};
    save.cbGame = ROOM_BANK_GAME;
    save.lAmount = lScore;
    return save;
}

tagBankGameTake CTableshellEngine::MakeTakeRecord(LONGLONG lScore, LPCWSTR pszInsurePass)
{
    tagBankGameTake take{};
    take.cbGame = ROOM_BANK_GAME;
    take.lAmount = lScore;
    // The field's 33 characters as the caller gave them, the last one too; a shorter text
    // is not read past its end.
    for (size_t i = 0; pszInsurePass != nullptr && i < ARRAYSIZE(take.szPassword) && pszInsurePass[i] != L'\0'; ++i)
        take.szPassword[i] = pszInsurePass[i];
    return take;
}

bool CTableshellEngine::PerformSaveScore(LONGLONG lScore)
{
    if (m_pIClientKernel == nullptr)
        return false;
    tagBankAmount save = MakeSaveRecord(lScore);
    return m_pIClientKernel->SendSocketData(MDM_GR_INSURE, SUB_GR_BANK_SAVE, &save, sizeof(save));
}

bool CTableshellEngine::PerformTakeScore(LONGLONG lScore, LPCWSTR pszInsurePass)
{
    if (m_pIClientKernel == nullptr || pszInsurePass == nullptr)
        return false;
    tagBankGameTake take = MakeTakeRecord(lScore, pszInsurePass);
    const bool bSent = m_pIClientKernel->SendSocketData(MDM_GR_INSURE, SUB_GR_BANK_GAME_TAKE, &take, sizeof(take));
    SecureZeroMemory(take.szPassword, sizeof(take.szPassword));
    return bSent;
}

bool CTableshellEngine::PlayGameSound(LPCWSTR pszFileName)
{
    if (CGlobalUnits* pGlobalUnits = CGlobalUnits::GetInstance())
        pGlobalUnits->PlayGameSound(pszFileName);
    return true;
}

bool CTableshellEngine::PlayGameSound(HINSTANCE hInstance, LPCWSTR pszResourceName)
{
    if (CGlobalUnits* pGlobalUnits = CGlobalUnits::GetInstance())
        pGlobalUnits->PlayGameSound(hInstance, pszResourceName);
    return true;
}

bool CTableshellEngine::PlayBackGroundSound(LPCWSTR pszFileName)
{
    if (CGlobalUnits* pGlobalUnits = CGlobalUnits::GetInstance())
        pGlobalUnits->PlayBackGroundSound(pszFileName);
    return true;
}

bool CTableshellEngine::PlayBackGroundSound(HINSTANCE hInstance, LPCWSTR pszResourceName)
{
    if (CGlobalUnits* pGlobalUnits = CGlobalUnits::GetInstance())
        pGlobalUnits->PlayBackGroundSound(hInstance, pszResourceName);
    return true;
}

bool CTableshellEngine::StopSound()
{
    if (CGlobalUnits* pGlobalUnits = CGlobalUnits::GetInstance())
        pGlobalUnits->StopSound();
    return true;
}

int CTableshellEngine::ShowMessageBox(LPCWSTR pszString, UINT uType, UINT nElapse)
{
    CInformation information(this);
    return information.ShowMessageBox(pszString, uType, nElapse);
}

int CTableshellEngine::ShowMessageBox(LPCWSTR pszCaption, LPCWSTR pszString, UINT uType, UINT nElapse)
{
    CInformation information(this);
    return information.ShowMessageBox(pszCaption, pszString, uType, nElapse);
}
