/*
 * Connects an edit box to a request that goes out over its own mission connection. Losing focus
 * while visible leads to SubmitUnderWrite, which stores the text in m_szUnderWrite and activates
 * the mission. OnEventMissionLink then sends that copy, and OnEventMissionRead hands the answer to
 * one of two reply handlers through the Replies table. m_cbModifyPending covers the time from
 * submitting to a successful link, and GetActiveStatus the mission itself; CloseUnderWrite
 * consults both before it destroys the window.
 */
#include <winsock2.h>
#include <windows.h>

#include "lobby/shell/UnderwriteEdit.h"

#include "shared/UserCenterRecords.h"

#include "lobby-controls/information/Information.h"
#include "lobby-controls/mission/IpServerSocket.h"
#include "lobby/shell/LobbyEventHub.h"
#include "platform-data/groundwork/GlobalUserInfo.h"
#include "platform/wirebox/Wirebox.h"
#include "shared/ServerMessageTable.h"

#include <vector>

CUnderwriteEdit::CUnderwriteEdit()
{
    m_MissionManager.InsertMissionItem(this);
}

CUnderwriteEdit::~CUnderwriteEdit()
{
    m_MissionManager.DeleteMissionItem(this);
}

void CUnderwriteEdit::RedrawOwner()
{
    if (m_pOwnerWnd != nullptr && m_pOwnerWnd->m_hWnd != nullptr)
        m_pOwnerWnd->Invalidate(TRUE);
}

void CUnderwriteEdit::ShowBox(LPCWSTR pszText, UINT uType, UINT nElapse)
{
    m_strLastBox = pszText;
    // The box belongs to the owner window and not to this editor, because callers run
    // CloseUnderWrite first and the editor may by then be hidden or destroyed.
    CWnd* pOwner = m_pOwnerWnd != nullptr && m_pOwnerWnd->m_hWnd != nullptr ? m_pOwnerWnd : nullptr;
    CInformation information(pOwner);
    information.ShowMessageBox(L"系统提示", pszText, uType, nElapse);
}

BOOL CUnderwriteEdit::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->hwnd == m_hWnd)
    {
        if (pMsg->wParam == VK_ESCAPE)
        {
            CloseUnderWrite();
            return TRUE;
        }
        if (pMsg->wParam == VK_RETURN)
        {
            if (m_pOwnerWnd != nullptr && m_pOwnerWnd->m_hWnd != nullptr)
                m_pOwnerWnd->SetFocus();
            return TRUE;
        }
    }
    return CSkinEditEx::PreTranslateMessage(pMsg);
}

void CUnderwriteEdit::OnKillFocus(CWnd* pNewWnd)
{
    CSkinEditEx::OnKillFocus(pNewWnd);
    // An editor that is already hidden when it loses the focus, for example after CloseUnderWrite,
    // must not submit its text.
    if (::IsWindowVisible(m_hWnd))
        SubmitUnderWrite();
}

void CUnderwriteEdit::SubmitUnderWrite()
{
    // At most 31 characters and the terminator are read, so a text of 40 characters is compared
    // and kept as its first 31.
    WCHAR szText[32] = {};
    ::GetWindowTextW(m_hWnd, szText, ARRAYSIZE(szText));
    CGlobalUserInfo* pGlobal = CGlobalUserInfo::GetInstance();
    // While a change waits for its link, the waiting text is the reference, so submitting the same
    // text twice does not start a second request.
    LPCWSTR pszCompare = m_cbModifyPending != 0 ? m_szUnderWrite
                                                : (pGlobal ? pGlobal->GetGlobalUserData()->szUnderWrite : L"");
    if (::lstrcmpW(szText, pszCompare) == 0)
    {
        CloseUnderWrite();
        return;
    }
    m_cbModifyPending = 1;
    ::lstrcpynW(m_szUnderWrite, szText, ARRAYSIZE(m_szUnderWrite));
    // A mission still running is concluded before the new one is activated; its later answer would
    // otherwise be taken for the new text.
    if (GetActiveStatus())
        m_MissionManager.ConcludeMissionItem(this, false);
    m_MissionManager.AvtiveMissionItem(this, false);
    ShowWindow(SW_HIDE);
    RedrawOwner();
}

void CUnderwriteEdit::CloseUnderWrite()
{
    // Destroying the window runs OnDestroy, which concludes an active mission, so an editor with a
    // change under way is merely hidden.
    if (m_cbModifyPending != 0 || GetActiveStatus())
        ShowWindow(SW_HIDE);
    else if (m_hWnd != nullptr)
        DestroyWindow();
    RedrawOwner();
}

void CUnderwriteEdit::OnDestroy()
{
    if (GetActiveStatus())
    {
        m_MissionManager.ConcludeMissionItem(this, false);
        RedrawOwner();
    }
    CSkinEditEx::OnDestroy();
}

bool CUnderwriteEdit::OnEventMissionLink(INT nErrorCode)
{
    if (nErrorCode != 0)
    {
        ShowBox(kLinkFailText, MB_ICONERROR, 30);
        return true;
    }
    // The flag falls as soon as the link stands; from here GetActiveStatus alone keeps
    // CloseUnderWrite from destroying the editor.
    m_cbModifyPending = 0;
    CGlobalUserInfo* pGlobal = CGlobalUserInfo::GetInstance();
    if (pGlobal == nullptr)
        return true;
    const tagGlobalUserData* pUser = pGlobal->GetGlobalUserData();
    tagModifyUnderWriteHead head = {};
    head.dwUserID = pUser->dwUserID;
    head.dwClientAddr = CIpServerSocket::s_dwMyIp;
    ::lstrcpynW(head.szPassToken, pUser->szPassToken, ARRAYSIZE(head.szPassToken));
    std::vector<BYTE> data = MakeUnderWriteRequest(head, m_szUnderWrite);
    m_MissionManager.SendData(MDM_GP_USER_SERVICE, SUB_GP_MODIFY_UNDERWRITE, data.data(), static_cast<WORD>(data.size()));
    return true;
}

bool CUnderwriteEdit::OnEventMissionShut(BYTE cbShutReason)
{
    if (cbShutReason == SHUT_REASON_NORMAL)
        return true;
    // After an abnormal end the mission is activated once more, and the busy text appears when
    // that call returns false.
    if (!m_MissionManager.AvtiveMissionItem(this, true))
    {
        CloseUnderWrite();
        ShowBox(kBusyText, MB_ICONERROR, 0);
    }
    return true;
}

const CWireDispatcher<CUnderwriteEdit>& CUnderwriteEdit::Replies()
{
    using Dispatcher = CWireDispatcher<CUnderwriteEdit>;
    static const Dispatcher::tagEntry kEntries[] = {
        {MDM_GP_USER_SERVICE, SUB_GP_OPERATE_SUCCESS, &CUnderwriteEdit::OnOperateSuccess},
        {MDM_GP_USER_SERVICE, SUB_GP_OPERATE_FAILURE, &CUnderwriteEdit::OnOperateFailure},
    };
    static const Dispatcher dispatcher(GetServerMessageTable(), WireReceiver::Client, kEntries);
    return dispatcher;
}

bool CUnderwriteEdit::OnEventMissionRead(TCP_Command Command, VOID* pData, WORD wDataSize)
{
    if (Command.wMainCmdID != MDM_GP_USER_SERVICE)
        return true;
    bool bResult = true;
    // The handler's result lands in bResult and does not affect the return value.
    Replies().Dispatch(*this, Command, pData, wDataSize, bResult);
    return true;
}

bool CUnderwriteEdit::OnOperateSuccess(const CWireMessage& message)
{
    // Concluding comes first because CloseUnderWrite looks at GetActiveStatus to choose between
    // hiding and destroying. The shared user data is updated before the event is posted, so
    // listeners that redraw find the new signature.
    m_MissionManager.ConcludeMissionItem(this, false);
    if (CGlobalUserInfo* pGlobal = CGlobalUserInfo::GetInstance())
        ::lstrcpynW(pGlobal->GetGlobalUserData()->szUnderWrite, m_szUnderWrite, 32);
    CloseUnderWrite();
    if (CLobbyEventHub* pHub = CLobbyEventHub::GetInstance())
        pHub->PostLobbyEvent(LOBBY_EVENT_USER_UPDATE, 0);
    const std::wstring strText = message.TailText();
    if (!strText.empty())
        ShowBox(strText.c_str(), MB_ICONINFORMATION, 60);
    return true;
}

bool CUnderwriteEdit::OnOperateFailure(const CWireMessage& message)
{
    m_MissionManager.ConcludeMissionItem(this, false);
    CloseUnderWrite();
    const std::wstring strText = message.TailText();
    if (!strText.empty())
        ShowBox(strText.c_str(), MB_ICONERROR, 60);
    return true;
}
