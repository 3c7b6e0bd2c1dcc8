#include <winsock2.h>
#include <windows.h>

#include "lobby/account/UserCenterPage.h"

#include "lobby-controls/information/Information.h"
#include "platform/keel/KivRegKey.h"
#include "platform/wirebox/Wirebox.h"
#include "shared/ServerMessageTable.h"
#include "shared/UserCenterRecords.h"
#include "ui/skin/SkinDialog.h"
#include "ui/skin/SkinResourceManager.h"

namespace
{
CUserCenterPage::BoxHook& Hook()
{
    static CUserCenterPage::BoxHook hook;
    return hook;
}
} // namespace

void CUserCenterPage::SetBoxHook(BoxHook hook)
{
    Hook() = std::move(hook);
}

void CUserCenterPage::ShowBox(CWnd* pOwner, LPCWSTR pszText, UINT uType, UINT nElapse)
{
    CWnd* pTop = pOwner != nullptr && pOwner->m_hWnd != nullptr ? pOwner->GetTopLevelParent() : nullptr;
    if (Hook())
    {
        Hook()(pTop != nullptr ? pTop->m_hWnd : nullptr, pszText, uType, nElapse);
        return;
    }
    CInformation information(pTop);
    information.ShowMessageBox(pszText, uType, nElapse);
}

CUserCenterPage::CUserCenterPage(UINT nIDTemplate, LPCWSTR pszCaption, std::initializer_list<int> inputs)
    : CDialog(nIDTemplate, nullptr), m_uPageTemplate(nIDTemplate), m_pszCaption(pszCaption), m_InputIDs(inputs)
{
    m_MissionManager.InsertMissionItem(this);
}

CUserCenterPage::~CUserCenterPage()
{
    m_MissionManager.DeleteMissionItem(this);
}

DWORD CUserCenterPage::GetReplyTimeout()
{
    CKivRegKey key;
    const DWORD dwTimeout = key.OpenRegKey(kSettingsKey, false) ? key.GetValue(L"ReplyTimeout", 0) : 0;
    return dwTimeout != 0 ? dwTimeout : kDefaultReplyTimeout;
}

BOOL CUserCenterPage::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (HFONT hFont = CSkinResourceManager::GetSkinFont())
        CSkinDialog::SetWndFont(this, CFont::FromHandle(hFont));
    return FALSE;
}

// Enter and Escape inside a page do nothing by themselves.
void CUserCenterPage::OnOK()
{
}

void CUserCenterPage::OnCancel()
{
}

bool CUserCenterPage::StartRequest(LPCWSTR pszTimeoutText, LPCWSTR pszBrokenText)
{
    if (m_bRunning)
        return false;
    m_pszTimeoutText = pszTimeoutText;
    m_pszBrokenText = pszBrokenText;
    m_bRunning = true;
    m_bSent = false;
    m_nRetries = 0;
    EnableInputs(false);
    if (!m_MissionManager.AvtiveMissionItem(this, false))
    {
        m_bRunning = false;
        EnableInputs(true);
        return false;
    }
    // The link may already have sent and been answered inside the call.
    if (m_bRunning && m_hWnd != nullptr)
        SetTimer(kDeadlineTimer, GetReplyTimeout());
    return true;
}

void CUserCenterPage::EndRequest()
{
    m_bRunning = false;
    m_bSent = false;
    if (m_hWnd != nullptr)
        KillTimer(kDeadlineTimer);
    if (GetActiveStatus())
        m_MissionManager.ConcludeMissionItem(this, false);
}

void CUserCenterPage::FailRequest(LPCWSTR pszText)
{
    EndRequest();
    EnableInputs(true);
    if (pszText != nullptr)
        ShowError(pszText, kErrorElapse);
}

bool CUserCenterPage::OnEventMissionLink(INT nErrorCode)
{
    if (!m_bRunning || m_hWnd == nullptr)
        return true;
    if (nErrorCode != 0)
    {
        // Bounded: a gate that never answers must not keep the page waiting for ever.
        if (m_nRetries < kLinkRetries)
        {
            ++m_nRetries;
            if (m_MissionManager.AvtiveMissionItem(this, true))
                return true;
        }
        FailRequest(m_pszTimeoutText);
        return true;
    }
    m_bSent = true;
    SendRequest();
    return true;
}

bool CUserCenterPage::OnEventMissionShut(BYTE cbShutReason)
{
    if (!m_bRunning || cbShutReason == SHUT_REASON_NORMAL || m_hWnd == nullptr)
        return true;
    // Nothing sent yet: another link may still carry it. Sent: the server may have carried
    // it out, so it is never sent again without the player.
    if (!m_bSent && m_nRetries < kLinkRetries)
    {
        ++m_nRetries;
        if (m_MissionManager.AvtiveMissionItem(this, true))
            return true;
    }
    FailRequest(m_pszBrokenText);
    return true;
}

void CUserCenterPage::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kDeadlineTimer)
    {
        CDialog::OnTimer(nIDEvent);
        return;
    }
    KillTimer(kDeadlineTimer);
    if (m_bRunning)
        FailRequest(m_pszTimeoutText);
}

const CWireDispatcher<CUserCenterPage>& CUserCenterPage::Replies()
{
    using Dispatcher = CWireDispatcher<CUserCenterPage>;
    static const Dispatcher::tagEntry kEntries[] = {
        {MDM_GP_USER_SERVICE, SUB_GP_PHONE_BIND_CODE_RESULT, &CUserCenterPage::OnResultReply},
        {MDM_GP_USER_SERVICE, SUB_GP_PHONE_BIND_RESULT, &CUserCenterPage::OnResultReply},
        {MDM_GP_USER_SERVICE, SUB_GP_CARD_RECHARGE_RESULT, &CUserCenterPage::OnResultReply},
        {MDM_GP_USER_SERVICE, SUB_GP_USER_INDIVIDUAL, &CUserCenterPage::OnIndividualReply},
        {MDM_GP_USER_SERVICE, SUB_GP_OPERATE_SUCCESS, &CUserCenterPage::OnResultReply},
        {MDM_GP_USER_SERVICE, SUB_GP_OPERATE_FAILURE, &CUserCenterPage::OnResultReply},
    };
    static const Dispatcher dispatcher(GetServerMessageTable(), WireReceiver::Client, kEntries);
    return dispatcher;
}

// Only the answer to a request of this page on its way; a reply the table refuses (shorter
// than its fixed part) leaves the page waiting, as if it had not come.
bool CUserCenterPage::OnEventMissionRead(TCP_Command Command, VOID* pData, WORD wDataSize)
{
    if (Command.wMainCmdID != MDM_GP_USER_SERVICE || !m_bRunning || !m_bSent || m_hWnd == nullptr)
        return true;
    bool bResult = true;
    Replies().Dispatch(*this, Command, pData, wDataSize, bResult);
    return true;
}

bool CUserCenterPage::OnResultReply(const CWireMessage& message)
{
    const DWORD dwCode = message.Head<tagOperateResultHead>().dwResultCode;
    const std::wstring strText = message.TailText();
    if (message.SubCmd() == SUB_GP_OPERATE_SUCCESS || message.SubCmd() == SUB_GP_OPERATE_FAILURE)
        OnOperateResult(message.SubCmd(), dwCode, strText);
    else
        OnPageResult(message.SubCmd(), dwCode, strText);
    return true;
}

bool CUserCenterPage::OnIndividualReply(const CWireMessage& message)
{
    OnIndividual(message);
    return true;
}

void CUserCenterPage::OnOperateResult(WORD wSubCmd, DWORD, const std::wstring& strText)
{
    EndRequest();
    const bool bSuccess = wSubCmd == SUB_GP_OPERATE_SUCCESS;
    if (bSuccess)
        OnOperateSuccess();
    EnableInputs(true);
    ShowResultText(bSuccess, strText);
}

void CUserCenterPage::OnPageResult(WORD, DWORD, const std::wstring&)
{
}

void CUserCenterPage::OnIndividual(const CWireMessage&)
{
}

void CUserCenterPage::ShowResultText(bool bSuccess, const std::wstring& strText)
{
    if (!strText.empty())
        ShowBox(this, strText.c_str(), bSuccess ? MB_ICONINFORMATION : MB_ICONERROR, kInfoElapse);
}

void CUserCenterPage::ShowError(LPCWSTR pszText, UINT nElapse)
{
    ShowBox(this, pszText, MB_ICONERROR, nElapse);
}

void CUserCenterPage::EnableInputs(bool bEnable)
{
    for (int nID : m_InputIDs)
        EnableItems({nID}, bEnable);
}

void CUserCenterPage::EnableItems(std::initializer_list<int> ids, bool bEnable)
{
    for (int nID : ids)
        if (HWND hItem = ::GetDlgItem(m_hWnd, nID))
            ::EnableWindow(hItem, bEnable ? TRUE : FALSE);
}

void CUserCenterPage::PlaceItems(const std::initializer_list<RECT>& places, std::initializer_list<int> ids)
{
    auto place = places.begin();
    for (int nID : ids)
    {
        if (place == places.end())
            break;
        if (HWND hItem = ::GetDlgItem(m_hWnd, nID))
            ::SetWindowPos(hItem, nullptr, place->left, place->top, place->right, place->bottom,
                           SWP_NOZORDER | SWP_NOACTIVATE);
        ++place;
    }
}

CString CUserCenterPage::ItemText(int nID, int nMaxChars) const
{
    CString strText;
    GetDlgItemText(nID, strText);
    strText.Trim();
    if (strText.GetLength() > nMaxChars)
        strText = strText.Left(nMaxChars);
    return strText;
}

void CUserCenterPage::DrawPage(CDC*, const CRect&)
{
}

void CUserCenterPage::DrawView(CDC* pDC)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    const CSkinDialogAttribute& skin = CSkinDialog::m_SkinAttribute;
    pDC->FillSolidRect(&rcClient, skin.m_crBackGround);
    {
        CPen pen(PS_SOLID, 1, kFrameColor);
        CScopedSelect selectPen(pDC->GetSafeHdc(), pen.GetSafeHandle());
        CScopedSelect selectBrush(pDC->GetSafeHdc(), ::GetStockObject(NULL_BRUSH));
        pDC->Rectangle(rcClient.left, rcClient.top + 6, rcClient.right, rcClient.bottom);
    }
    CScopedSelect font(pDC->GetSafeHdc(), CSkinResourceManager::GetSkinFont());
    pDC->SetBkMode(OPAQUE);
    pDC->SetBkColor(skin.m_crBackGround);
    pDC->SetTextColor(skin.m_crControlText);
    pDC->TextOut(12, 0, m_pszCaption);
    pDC->SetBkMode(TRANSPARENT);
    DrawPage(pDC, rcClient);
}

void CUserCenterPage::OnPaint()
{
    CPaintDC dc(this);
    DrawView(&dc);
}

BOOL CUserCenterPage::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

HBRUSH CUserCenterPage::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (nCtlColor == CTLCOLOR_STATIC || nCtlColor == CTLCOLOR_BTN || nCtlColor == CTLCOLOR_DLG)
    {
        const CSkinDialogAttribute& skin = CSkinDialog::m_SkinAttribute;
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(skin.m_crControlText);
        return static_cast<HBRUSH>(skin.m_brBackGround.GetSafeHandle());
    }
    return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}

void CUserCenterPage::OnDestroy()
{
    if (m_bRunning || GetActiveStatus())
        EndRequest();
    CDialog::OnDestroy();
}

BOOL CUserCenterPage::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_PRINTCLIENT)
    {
        DrawView(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
        *pResult = 0;
        return TRUE;
    }
    return CDialog::OnMessage(message, wParam, lParam, pResult);
}
