#include <winsock2.h>
#include <windows.h>

#include "lobby/room/DlgWhisper.h"

#include "lobby/room/RoomView.h"
#include "lobby/room/RoomViewArt.h"
#include "lobby/room/res/WhisperResource.h"
#include "lobby/shell/FoyerFrame.h"
#include "platform-data/groundwork/GlobalUserInfo.h"
#include "platform-data/groundwork/ParameterGlobal.h"
#include "platform/framework/ModuleState.h"

#include <cwchar>

namespace
{
// The module that holds a picture of this window: the resource chain's, else the program's.
HINSTANCE WhisperModule(LPCWSTR pszName, LPCWSTR pszType)
{
    HINSTANCE hInstance = AfxFindResourceHandle(pszName, pszType);
    return hInstance != nullptr ? hInstance : AfxGetInstanceHandle();
}

void InitEncircle(CEncircleBMP& encircle, const UINT (&ids)[8])
{
    tagEncircleResource resource{MAKEINTRESOURCEW(ids[0]), MAKEINTRESOURCEW(ids[1]), MAKEINTRESOURCEW(ids[2]),
                                 MAKEINTRESOURCEW(ids[3]), MAKEINTRESOURCEW(ids[4]), MAKEINTRESOURCEW(ids[5]),
                                 MAKEINTRESOURCEW(ids[6]), MAKEINTRESOURCEW(ids[7])};
    encircle.InitEncircleResource(resource, WhisperModule(MAKEINTRESOURCEW(ids[0]), RT_BITMAP));
}

constexpr UINT kEncircleInput[8] = {IDB_WHISPER_INPUT_TL, IDB_WHISPER_INPUT_TM, IDB_WHISPER_INPUT_TR,
                                    IDB_WHISPER_INPUT_ML, IDB_WHISPER_INPUT_MR, IDB_WHISPER_INPUT_BL,
                                    IDB_WHISPER_INPUT_BM, IDB_WHISPER_INPUT_BR};
constexpr UINT kEncircleChat[8] = {IDB_WHISPER_MESSAGE_TL, IDB_WHISPER_MESSAGE_TM, IDB_WHISPER_MESSAGE_TR,
                                   IDB_WHISPER_MESSAGE_ML, IDB_WHISPER_MESSAGE_MR, IDB_WHISPER_MESSAGE_BL,
                                   IDB_WHISPER_MESSAGE_BM, IDB_WHISPER_MESSAGE_BR};
constexpr UINT kEncircleHistory[8] = {IDB_WHISPER_HISTORY_TL, IDB_WHISPER_HISTORY_TM, IDB_WHISPER_HISTORY_TR,
                                      IDB_WHISPER_HISTORY_ML, IDB_WHISPER_HISTORY_MR, IDB_WHISPER_HISTORY_BL,
                                      IDB_WHISPER_HISTORY_BM, IDB_WHISPER_HISTORY_BR};

} // namespace

CDlgWhisper::CDlgWhisper() : CSkinDialog(IDD_WHISPER)
{
    InitEncircle(m_EncircleInput, kEncircleInput);
    InitEncircle(m_EncircleChat, kEncircleChat);
    InitEncircle(m_EncircleHistory, kEncircleHistory);
}

CDlgWhisper::~CDlgWhisper()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
    // A window never made still may hold nothing; one made has let go in OnDestroy.
    ReleaseHistory(false);
    delete m_pExpressionControl;
    m_pExpressionControl = nullptr;
}

IClientUserItem* CDlgWhisper::GetMemberUserItem(INT nIndex) const
{
    if (nIndex < 0 || nIndex >= m_UserItemArray.GetCount())
        return nullptr;
    return m_UserItemArray[nIndex];
}

IClientUserItem* CDlgWhisper::GetFirstPartner() const
{
    for (INT i = 0; i < m_UserItemArray.GetCount(); ++i)
        if (m_UserItemArray[i] != m_pIMySelfUserItem)
            return m_UserItemArray[i];
    return nullptr;
}

INT CDlgWhisper::FindMember(IClientUserItem* pIClientUserItem) const
{
    for (INT i = 0; i < m_UserItemArray.GetCount(); ++i)
        if (m_UserItemArray[i] == pIClientUserItem)
            return i;
    return -1;
}

bool CDlgWhisper::IsSameConversation(DWORD dwUserID[], WORD wUserCount)
{
    if (m_UserItemArray.GetCount() != wUserCount)
        return false;
    for (INT i = 0; i < m_UserItemArray.GetCount(); ++i)
    {
        const DWORD dwMemberID = m_UserItemArray[i]->GetUserID();
        bool bFound = false;
        for (WORD j = 0; j < wUserCount && !bFound; ++j)
            bFound = dwUserID[j] == dwMemberID;
        if (!bFound)
            return false;
    }
    return true;
}

bool CDlgWhisper::IsWhisperIdle()
{
    return m_hWnd == nullptr || m_UserItemArray.GetCount() < 2;
}

bool CDlgWhisper::CreateWhisperWnd(DWORD dwConversationID, IClientUserItem* pIClientUserItem[], WORD wUserCount,
                                   CWnd* pParentWnd)
{
    m_UserItemArray.RemoveAll();
    m_dwConversationID = dwConversationID;

    INT nPartners = 0;
    DWORD dwPartnerGameID = 0;
    IClientUserItem* pIPartner = nullptr;
    for (WORD i = 0; i < wUserCount && m_UserItemArray.GetCount() < kMaxMembers; ++i)
    {
        if (pIClientUserItem[i] == nullptr)
            continue;
        m_UserItemArray.Add(pIClientUserItem[i]);
        if (pIClientUserItem[i] != m_pIMySelfUserItem)
        {
            ++nPartners;
            pIPartner = pIClientUserItem[i];
            dwPartnerGameID = pIPartner->GetGameID();
        }
    }

    if (m_hWnd != nullptr)
        UpdateCaption();
    else
        Create(IDD_WHISPER, pParentWnd);

    SetRelationButtons(0);
    // A history kept from an earlier conversation of this window (its partner left while
    // histories were not saved) is not the new partner's.
    if (m_pIChatHistory != nullptr && (nPartners != 1 || dwPartnerGameID != m_dwHistoryPartner))
    {
        CParameterGlobal* pParameter = CParameterGlobal::GetInstance();
        ReleaseHistory(pParameter != nullptr && pParameter->bSaveWhisperChat == 1);
    }
    if (m_pIChatHistory == nullptr && m_pIChatHistoryManager != nullptr && m_pIMySelfUserItem != nullptr &&
        nPartners == 1 && dwPartnerGameID != 0)
    {
        m_dwHistoryPartner = dwPartnerGameID;
        m_pIChatHistory = m_pIChatHistoryManager->LoadChatHistory(dwPartnerGameID);
        SetRelationButtons(pIPartner->GetUserCompanion());
    }

    if (m_hWnd != nullptr)
    {
        m_ChatInput.SetFocus();
        SetActiveWindow();
        BringWindowToTop();
        SetForegroundWindow();
    }
    return true;
}

BOOL CDlgWhisper::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    SetWindowText(L"私聊");
    if (HICON hIcon = ::LoadIconW(WhisperModule(MAKEINTRESOURCEW(IDI_WHISPER), RT_GROUP_ICON),
                                  MAKEINTRESOURCEW(IDI_WHISPER)))
        SetIcon(hIcon, TRUE);

    m_btSend.SubclassDlgItem(IDC_WHISPER_SEND, this);
    m_btClose.SubclassDlgItem(IDCANCEL, this);
    m_btSendKey.SubclassDlgItem(IDC_WHISPER_SEND_KEY, this);
    m_btExpression.SubclassDlgItem(IDC_WHISPER_EXPRESSION, this);
    m_btColor.SubclassDlgItem(IDC_WHISPER_COLOR, this);
    m_btClean.SubclassDlgItem(IDC_WHISPER_CLEAN, this);
    m_btHistory.SubclassDlgItem(IDC_WHISPER_HISTORY_BUTTON, this);
    m_btUserMenu.SubclassDlgItem(IDC_WHISPER_USER_MENU, this);
    m_btFriend.SubclassDlgItem(IDC_WHISPER_FRIEND, this);
    m_btDetest.SubclassDlgItem(IDC_WHISPER_DETEST, this);
    m_btBlock.SubclassDlgItem(IDC_WHISPER_BLOCK, this);
    m_btFilter.SubclassDlgItem(IDC_WHISPER_FILTER, this);
    m_ChatInput.SubclassDlgItem(IDC_WHISPER_INPUT, this);
    m_ChatMessage.SubclassDlgItem(IDC_WHISPER_MESSAGE, this);
    m_HistoryMessage.SubclassDlgItem(IDC_WHISPER_HISTORY, this);

    m_ChatInput.LimitText(kInputChars);
    m_ChatInput.SetEnableColor(RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 255, 255));
    // Other people's words: "http://" in them stays text.
    m_ChatMessage.SetTextLinks(false);
    m_HistoryMessage.SetTextLinks(false);
    m_ChatMessage.SetExpressionManager(CExpressionManager::GetInstance(), 0xFFFFFF);
    m_HistoryMessage.SetExpressionManager(CExpressionManager::GetInstance(), 0xFFFFFF);
    m_HistoryMessage.ShowWindow(SW_HIDE);

    RoomArt::SetKeyedButtonImage(m_btUserMenu, IDB_WHISPER_BT_USER_MENU);
    RoomArt::SetKeyedButtonImage(m_btSendKey, IDB_WHISPER_BT_SEND_KEY);
    RoomArt::SetKeyedButtonImage(m_btHistory, IDB_WHISPER_BT_HISTORY, L"BT_WHISPER_HISTORY");
    RoomArt::SetKeyedButtonImage(m_btExpression, IDB_WHISPER_BT_EXPRESSION, L"BT_WHISPER_BUTTON_1");
    RoomArt::SetKeyedButtonImage(m_btColor, IDB_WHISPER_BT_COLOR, L"BT_WHISPER_BUTTON_2");
    RoomArt::SetKeyedButtonImage(m_btClean, IDB_WHISPER_BT_CLEAN, L"BT_WHISPER_BUTTON_3");
    RoomArt::SetKeyedButtonImage(m_btFilter, IDB_WHISPER_BT_FILTER);
    SetRelationButtons(0);

    m_bCreated = 1;
    SetWindowPos(nullptr, 0, 0, kMinTrackSize.cx, kMinTrackSize.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // A new window opens in the middle of the screen, not over the lobby's corner.
    CenterWindow();
    CRect rcClient;
    GetClientRect(&rcClient);
    RectifyControl(rcClient.Width(), rcClient.Height());

    m_ChatMessage.InsertPromptString(L"请勿在私聊中相信任何形式的中奖信息，请勿向任何人透露您的密码！\r\n");
    // The input takes the keys from the start, not a view the dialog would select all of.
    m_ChatInput.SetFocus();
    return FALSE;
}

void CDlgWhisper::SetRelationImage(CSkinButton& button, UINT& uCurrent, UINT uImage)
{
    uCurrent = uImage;
    RoomArt::SetKeyedButtonImage(button, uImage);
    if (button.m_hWnd != nullptr)
        button.Invalidate(FALSE);
}

void CDlgWhisper::SetRelationButtons(BYTE cbCompanion)
{
    SetRelationImage(m_btFriend, m_uFriendImage, cbCompanion == CP_FRIEND ? IDB_WHISPER_FRIEND_ON : IDB_WHISPER_FRIEND_OFF);
    SetRelationImage(m_btDetest, m_uDetestImage, cbCompanion == CP_DETEST ? IDB_WHISPER_DETEST_ON : IDB_WHISPER_DETEST_OFF);
    SetRelationImage(m_btBlock, m_uBlockImage, cbCompanion == CP_BLOCK ? IDB_WHISPER_BLOCK_ON : IDB_WHISPER_BLOCK_OFF);
}

void CDlgWhisper::UpdateCaption()
{
    if (m_hWnd == nullptr)
        return;
    WCHAR szServerName[260] = {};
    if (m_pRoomView != nullptr)
        lstrcpynW(szServerName, m_pRoomView->GetServerName(), ARRAYSIZE(szServerName));
    WCHAR szCaption[300];
    ::_snwprintf(szCaption, ARRAYSIZE(szCaption),
                 m_UserItemArray.GetCount() > 2 ? L"[ %s ] － 多人聊天" : L"[ %s ] － 私聊", szServerName);
    szCaption[ARRAYSIZE(szCaption) - 1] = 0;
    SetWindowText(szCaption);
}

void CDlgWhisper::RedrawWhole()
{
    if (m_hWnd != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
}

void CDlgWhisper::ReleaseHistory(bool bSave)
{
    if (m_pIChatHistory != nullptr)
    {
        // The store kept the old file; the room's chat says the new lines were not kept
        // (no box: the window may be closing).
        if (bSave && !m_pIChatHistory->SaveChatHistory() && m_pRoomView != nullptr &&
            ::IsWindow(m_pRoomView->GetChatMessage().m_hWnd))
            m_pRoomView->GetChatMessage().InsertSystemString(L"私聊记录保存失败，原有的记录保持不变。");
        m_pIChatHistory->Release();
        m_pIChatHistory = nullptr;
    }
    m_dwHistoryPartner = 0;
}

void CDlgWhisper::RaiseWindow()
{
    if (m_hWnd == nullptr)
        return;
    if (!IsWindowVisible())
    {
        CParameterGlobal* pParameter = CParameterGlobal::GetInstance();
        if (pParameter != nullptr && pParameter->bAutoShowWhisper == 1)
        {
            ShowWindow(SW_RESTORE);
            SetActiveWindow();
            BringWindowToTop();
            SetForegroundWindow();
        }
        else if (CFoyerFrame* pFrame = CFoyerFrame::GetInstance())
            pFrame->AddPendingWhisper(this);
        return;
    }
    HWND hFocus = ::GetFocus();
    if (hFocus == nullptr || !::IsChild(m_hWnd, hFocus))
        ::FlashWindow(m_hWnd, TRUE);
}

void CDlgWhisper::OnEventWhisperChat(IClientUserItem* pISendUserItem, LPCWSTR pszString, COLORREF crColor)
{
    if (pISendUserItem == nullptr || m_hWnd == nullptr)
        return;
    CGlobalUserInfo* pUserInfo = CGlobalUserInfo::GetInstance();
    const bool bMySelf =
        pUserInfo != nullptr && pISendUserItem->GetUserID() == pUserInfo->GetGlobalUserData()->dwUserID;
    LPCWSTR pszText = pszString != nullptr ? pszString : L"";
    m_ChatMessage.InsertWhisperChat(pISendUserItem->GetNickName(), pszText, crColor, bMySelf);
    if (m_pIChatHistory != nullptr)
        m_pIChatHistory->InsertChatMessage(pISendUserItem->GetNickName(), pszText, crColor, bMySelf);
    RaiseWindow();
}

void CDlgWhisper::OnEventExpression(IClientUserItem* pISendUserItem, WORD wItemIndex)
{
    if (pISendUserItem == nullptr || m_hWnd == nullptr)
        return;
    CExpressionManager* pManager = CExpressionManager::GetInstance();
    CExpression* pExpression = pManager != nullptr ? pManager->GetExpressionItem(wItemIndex) : nullptr;
    if (pExpression == nullptr)
        return;
    WCHAR szImagePath[MAX_PATH] = {};
    pExpression->GetExpressionPath(szImagePath, MAX_PATH);
    CGlobalUserInfo* pUserInfo = CGlobalUserInfo::GetInstance();
    const bool bMySelf =
        pUserInfo != nullptr && pISendUserItem->GetUserID() == pUserInfo->GetGlobalUserData()->dwUserID;
    m_ChatMessage.InsertExpression(pISendUserItem->GetNickName(), szImagePath, bMySelf);
    RaiseWindow();
}

void CDlgWhisper::OnEventUserLeave(IClientUserItem* pIClientUserItem)
{
    const INT nIndex = FindMember(pIClientUserItem);
    if (nIndex < 0)
        return;
    m_UserItemArray.RemoveAt(nIndex);
    if (m_UserItemArray.GetCount() <= 2)
        m_dwConversationID = 0;
    CParameterGlobal* pParameter = CParameterGlobal::GetInstance();
    if (m_UserItemArray.GetCount() < 2 && m_pIChatHistory != nullptr && pParameter != nullptr &&
        pParameter->bSaveWhisperChat == 1)
        ReleaseHistory(true);
    if (m_hWnd == nullptr)
        return;
    if (m_ChatMessage.GetTextLength() > 0)
        m_ChatMessage.InsertString(L"\r\n", kGreyText);
    m_ChatMessage.InsertUserAccounts(pIClientUserItem->GetNickName());
    m_ChatMessage.InsertString(L"离开了本次会话\r\n", kGreyText);
    UpdateCaption();
    RedrawWhole();
}

void CDlgWhisper::OnEventUserUpdate(IClientUserItem* pIClientUserItem)
{
    if (FindMember(pIClientUserItem) >= 0)
        RedrawWhole();
}

void CDlgWhisper::AddConversationUser(IClientUserItem* pIClientUserItem)
{
    if (pIClientUserItem == nullptr || FindMember(pIClientUserItem) >= 0 ||
        m_UserItemArray.GetCount() >= kMaxMembers)
        return;
    m_UserItemArray.Add(pIClientUserItem);
    if (m_hWnd == nullptr)
        return;
    m_ChatMessage.InsertUserAccounts(pIClientUserItem->GetNickName());
    m_ChatMessage.InsertString(L"加入了本次会话\r\n", kGreyText);
    UpdateCaption();
    RedrawWhole();
}

void CDlgWhisper::OnDestroy()
{
    m_bCreated = 0;
    m_bShowHistory = 0;
    m_dwConversationID = 0;
    m_UserItemArray.RemoveAll();
    CParameterGlobal* pParameter = CParameterGlobal::GetInstance();
    ReleaseHistory(pParameter != nullptr && pParameter->bSaveWhisperChat == 1);
    if (m_pExpressionControl != nullptr)
    {
        if (m_pExpressionControl->m_hWnd != nullptr)
            m_pExpressionControl->DestroyWindow();
        delete m_pExpressionControl;
        m_pExpressionControl = nullptr;
    }
    CSkinDialog::OnDestroy();
}
