#include <winsock2.h>
#include <windows.h>

#include "lobby/shell/FoyerBank.h"

#include "lobby-controls/bank/DlgInsureFoyer.h"
#include "lobby-controls/information/Information.h"
#include "lobby/room/RoomView.h"
#include "lobby/shell/FoyerFrame.h"
#include "platform-data/groundwork/GlobalUserInfo.h"
#include "shared/RoomRecords.h"

#include <cstddef>
#include <map>

namespace
{
constexpr WORD kNoKind = 0xFFFF;
constexpr WORD kGoldRoom = 0x0001; // the server type's bit of rooms that carry the bank
constexpr UINT kRetireCheckElapse = 50;

// Thread timers carry no pointer: the bank side each retire timer belongs to.
std::map<UINT_PTR, CFoyerBank*>& RetireTimers()
{
    static std::map<UINT_PTR, CFoyerBank*> timers;
    return timers;
}
} // namespace

CFoyerBank::~CFoyerBank()
{
    if (m_uRetireTimer != 0)
        ::KillTimer(nullptr, m_uRetireTimer);
    RetireTimers().erase(m_uRetireTimer);
    for (CDlgInsureFoyer* pBank : m_Retired)
        delete pBank;
    delete m_pBank;
}

void CFoyerBank::OpenBank()
{
    CGlobalUserInfo* pUserInfo = CGlobalUserInfo::GetInstance();
    const tagGlobalUserData* pUser = pUserInfo != nullptr ? pUserInfo->GetGlobalUserData() : nullptr;
    if (pUser != nullptr && pUser->cbLogonElsewhere)
    {
        ShowInsureMessage(&m_Frame, L"此帐号已经在其它地方登录,你不能登录保险柜！", MB_ICONINFORMATION, 30);
        return;
    }
    if (pUser != nullptr && pUser->dwInsurePassUnset == 1 && !SetFirstBankPassword(m_Frame))
        return;
    if (m_pBank == nullptr)
    {
        m_pBank = new CDlgInsureFoyer();
        m_pBank->SetHostLink(this);
        m_pBank->SetMessageSink(this);
        m_pBank->SetAmountsWindow(m_Frame.m_hWnd);
    }
    m_pBank->ShowInsureView();
}

void CFoyerBank::DeleteBank()
{
    CDlgInsureFoyer* pBank = m_pBank;
    m_pBank = nullptr;
    if (pBank == nullptr || !pBank->IsInBox())
    {
        delete pBank;
        return;
    }
    // Its box's modal loop and the handler that opened it still run on this stack.
    pBank->Retire();
    m_Retired.push_back(pBank);
    if (m_uRetireTimer == 0)
    {
        m_uRetireTimer = ::SetTimer(nullptr, 0, kRetireCheckElapse, &CFoyerBank::OnRetireTimer);
        RetireTimers()[m_uRetireTimer] = this;
    }
}

void CALLBACK CFoyerBank::OnRetireTimer(HWND, UINT, UINT_PTR uID, DWORD)
{
    auto it = RetireTimers().find(uID);
    if (it != RetireTimers().end())
        it->second->DeleteRetired();
}

void CFoyerBank::DeleteRetired()
{
    // A timer's tick is dispatched by a message loop: with no box of the bank open, no
    // handler of it is on the stack any more.
    for (size_t i = 0; i < m_Retired.size();)
    {
        if (m_Retired[i]->IsInBox())
        {
            ++i;
            continue;
        }
        delete m_Retired[i];
        m_Retired.erase(m_Retired.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (!m_Retired.empty())
        return;
    ::KillTimer(nullptr, m_uRetireTimer);
    RetireTimers().erase(m_uRetireTimer);
    m_uRetireTimer = 0;
}

void CFoyerBank::UpdateScore(WORD wKindID, INT64 lScore)
{
    if (m_pBank != nullptr)
        m_pBank->UpdateUserScore(wKindID, lScore);
}

bool CFoyerBank::SendInsureRequest(WORD wSubCmdID, void* pData, WORD wDataSize, WORD wKindID)
{
    if (wKindID == kNoKind)
        return false;
    for (INT i = 0; i < m_Frame.GetRoomViewCount(); ++i)
    {
        CRoomView* pRoom = m_Frame.GetRoomViewItem(i);
        if (pRoom == nullptr || pRoom->GetKindID() != wKindID || (pRoom->GetServerType() & kGoldRoom) == 0 ||
            pRoom->GetServiceStatus() != ROOM_STATUS_SERVING)
            continue;
        return pRoom->SendInsureData(MDM_GR_INSURE, wSubCmdID, pData, wDataSize);
    }
    return false;
}

bool CFoyerBank::ForwardInsureMessage(WORD wMainCmdID, WORD wSubCmdID, const void* pData, WORD wDataSize)
{
    return m_pBank != nullptr && m_pBank->OnServerInsureMessage(wMainCmdID, wSubCmdID, pData, wDataSize);
}

void CFoyerBank::ListInsureKinds(CWnd* pComboBox)
{
    m_Frame.GetGameListStore().FillKindComboBox(static_cast<CComboBox*>(pComboBox));
}

int CFoyerBank::ShowInsureMessage(CWnd* pOwner, LPCWSTR pszText, UINT uType, UINT nElapse)
{
    if (CRoomViewKit* pKit = m_Frame.GetRoomViewKit())
        return pKit->ShowMessage(pOwner, nullptr, pszText, uType, nElapse);
    CInformation information(pOwner);
    return information.ShowMessageBox(pszText, uType, nElapse);
}
