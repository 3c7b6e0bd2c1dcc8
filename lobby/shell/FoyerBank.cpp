#include <winsock2.h>
#include <windows.h>

#include "lobby/shell/FoyerBank.h"

#include "lobby-controls/bank/DlgInsureFoyer.h"
#include "lobby-controls/information/Information.h"
#include "lobby/room/RoomView.h"
#include "lobby/shell/FoyerFrame.h"
#include "platform-data/groundwork/GlobalUserInfo.h"
#include "shared/RoomRecords.h"

namespace
{
constexpr WORD kNoKind = 0xFFFF;
constexpr WORD kGoldRoom = 0x0001; // the server type's bit of rooms that carry the bank
} // namespace

CFoyerBank::~CFoyerBank()
{
    DeleteBank();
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
    delete m_pBank;
    m_pBank = nullptr;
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
