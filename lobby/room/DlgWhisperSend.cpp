// What the private-chat window sends and the choices it offers: the text and expression
// requests, the rights an expression needs, the send key, colours, the chat filter, the
// partner's relation and the room's user menu.
#include <winsock2.h>
#include <windows.h>

#include "lobby/room/DlgWhisper.h"

#include "lobby-controls/companion/UserInformation.h"
#include "lobby-controls/information/Information.h"
#include "lobby/room/RoomView.h"
#include "lobby/room/res/WhisperResource.h"
#include "platform-data/groundwork/ParameterGlobal.h"
#include "platform/framework/CommonDialogs.h"
#include "shared/RoomRecords.h"
#include "ui/skin/SkinMenu.h"

#include <cstring>
#include <cwchar>

namespace
{
constexpr SIZE kSwatchSize = {72, 16};
// The preset colours of the colour menu (COLORREF, 0x00BBGGRR).
constexpr COLORREF kPresetColors[] = {0x0000FF, 0x00FFFF, 0x00FF80, 0xFFFF00, 0x800000,
                                      0x008000, 0x800080, 0x000080, 0x000000};
constexpr UINT kPresetCount = ARRAYSIZE(kPresetColors);

CParameterGlobal* Parameter()
{
    return CParameterGlobal::GetInstance();
}

// A swatch: the colour inset by 2, framed black outside and white inside.
HBITMAP CreateSwatch(HWND hWnd, COLORREF crColor)
{
    HDC hScreen = ::GetDC(hWnd);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, kSwatchSize.cx, kSwatchSize.cy);
    HDC hDC = ::CreateCompatibleDC(hScreen);
    HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
    RECT rc{0, 0, kSwatchSize.cx, kSwatchSize.cy};
    HBRUSH hBlack = ::CreateSolidBrush(RGB(0, 0, 0));
    HBRUSH hWhite = ::CreateSolidBrush(RGB(255, 255, 255));
    HBRUSH hColor = ::CreateSolidBrush(crColor);
    ::FillRect(hDC, &rc, hBlack);
    ::InflateRect(&rc, -1, -1);
    ::FillRect(hDC, &rc, hWhite);
    ::InflateRect(&rc, -1, -1);
    ::FillRect(hDC, &rc, hColor);
    ::DeleteObject(hBlack);
    ::DeleteObject(hWhite);
    ::DeleteObject(hColor);
    ::SelectObject(hDC, hOld);
    ::DeleteDC(hDC);
    ::ReleaseDC(hWnd, hScreen);
    return hBitmap;
}

// The text's length field: its bytes with the terminator.
WORD ChatLength(size_t nChars)
{
    return static_cast<WORD>((nChars + 1) * sizeof(WCHAR));
}
} // namespace

BOOL CDlgWhisper::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && m_hWnd != nullptr &&
        (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd)))
    {
        // The window never closes on Escape.
        if (pMsg->wParam == VK_ESCAPE)
            return TRUE;
        if (pMsg->wParam == VK_RETURN)
        {
            const bool bControl = ((::GetAsyncKeyState(VK_LCONTROL) | ::GetAsyncKeyState(VK_RCONTROL)) & 0xFFF0) != 0;
            CParameterGlobal* pParameter = Parameter();
            const bool bByEnter = pParameter == nullptr || pParameter->bSendWhisperByEnter == 1;
            if (bByEnter != bControl)
            {
                OnSendWhisper();
                return TRUE;
            }
        }
    }
    return CSkinDialog::PreTranslateMessage(pMsg);
}

BOOL CDlgWhisper::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT uCommand = LOWORD(wParam);
    switch (uCommand)
    {
    case IDC_WHISPER_SEND: OnSendWhisper(); return TRUE;
    case IDC_WHISPER_SEND_KEY: OnSendKeyMenu(); return TRUE;
    case IDC_WHISPER_EXPRESSION: OnExpressionButton(); return TRUE;
    case IDC_WHISPER_COLOR: OnColorMenu(); return TRUE;
    case IDC_WHISPER_CLEAN:
        m_ChatInput.SetFocus();
        m_ChatMessage.CleanScreen();
        return TRUE;
    case IDC_WHISPER_HISTORY_BUTTON: OnHistoryButton(); return TRUE;
    case IDC_WHISPER_USER_MENU: OnUserMenu(); return TRUE;
    case IDC_WHISPER_FRIEND: OnFriendButton(); return TRUE;
    case IDC_WHISPER_DETEST: OnDetestButton(); return TRUE;
    case IDC_WHISPER_BLOCK: OnBlockButton(); return TRUE;
    case IDC_WHISPER_FILTER: OnFilterMenu(); return TRUE;
    case IDM_WHISPER_SEND_ENTER:
    case IDM_WHISPER_SEND_CTRL_ENTER:
        if (CParameterGlobal* pParameter = Parameter())
            pParameter->bSendWhisperByEnter = uCommand == IDM_WHISPER_SEND_ENTER ? 1 : 0;
        m_ChatInput.SetFocus();
        return TRUE;
    case IDM_WHISPER_MORE_COLOR: OnMoreColor(); return TRUE;
    default: break;
    }
    if (uCommand >= IDM_WHISPER_SELECT_COLOR && uCommand <= IDM_WHISPER_SELECT_COLOR_END)
    {
        OnSelectColor(uCommand - IDM_WHISPER_SELECT_COLOR);
        return TRUE;
    }
    if (uCommand >= IDM_WHISPER_MESSAGE_MODE && uCommand <= IDM_WHISPER_MESSAGE_MODE + 3)
    {
        if (CParameterGlobal* pParameter = Parameter())
            pParameter->cbMessageMode = static_cast<BYTE>(uCommand - IDM_WHISPER_MESSAGE_MODE);
    }
    return CSkinDialog::OnCommand(wParam, lParam);
}

void CDlgWhisper::SortUserIDs(DWORD dwUserID[], INT nCount)
{
    bool bSwapped = true;
    while (bSwapped)
    {
        bSwapped = false;
        for (INT i = 0; i + 1 < nCount; ++i)
        {
            if (dwUserID[i] < dwUserID[i + 1])
            {
                const DWORD dwTemp = dwUserID[i];
                dwUserID[i] = dwUserID[i + 1];
                dwUserID[i + 1] = dwTemp;
                bSwapped = true;
            }
        }
    }
}

void CDlgWhisper::OnSendWhisper()
{
    WCHAR szText[kInputChars + 1] = {};
    if (m_ChatInput.m_hWnd != nullptr)
        m_ChatInput.GetWindowText(szText, ARRAYSIZE(szText));
    if (szText[0] == 0)
    {
        m_ChatMessage.InsertCustomString(L"发送内容不能为空，请输入内容", kGreyText);
        return;
    }
    SendWhisperText(szText);
    m_ChatInput.SetFocus();
    m_ChatInput.SetWindowText(L"");
}

bool CDlgWhisper::SendWhisperText(LPCWSTR pszText)
{
    const size_t nChars = ::wcsnlen(pszText, kInputChars);
    const WORD wChatLength = ChatLength(nChars);
    DWORD crColor = Parameter() != nullptr ? Parameter()->crWhisperTX : 0;
    const INT nMembers = m_UserItemArray.GetCount();
    if (nMembers < 2)
    {
        WCHAR szMessage[256];
        ::_snwprintf(szMessage, ARRAYSIZE(szMessage), L"本次会话的所有用户已经离开，“%s”消息无法发送", pszText);
        szMessage[ARRAYSIZE(szMessage) - 1] = 0;
        m_ChatMessage.InsertString(L"\r\n", kGreyText);
        m_ChatMessage.InsertSystemString(szMessage);
        return false;
    }
    if (m_pITCPSocket == nullptr)
        return false;

    // The message carries twice the length field in text bytes, zeros after the text.
    if (nMembers == 2)
    {
        IClientUserItem* pIPartner = GetFirstPartner();
        if (pIPartner == nullptr)
            return false;
        struct
        {
            tagRoomChatRequestHead Head;
            WCHAR szText[ROOM_MAX_WISPER_CHARS];
        } request{};
        request.Head.wChatLength = wChatLength;
        request.Head.dwChatColor = crColor;
        request.Head.dwTargetUserID = pIPartner->GetUserID();
        std::memcpy(request.szText, pszText, nChars * sizeof(WCHAR));
        return m_pITCPSocket->SendData(MDM_GR_USER, SUB_GR_WISPER_CHAT, &request,
                                       static_cast<WORD>(sizeof(request.Head) + 2 * wChatLength));
    }

    struct
    {
        tagWisperMultiHead Head;
        WCHAR szText[ROOM_MAX_WISPER_CHARS];
    } request{};
    request.Head.wChatLength = wChatLength;
    request.Head.dwChatColor = crColor;
    request.Head.dwSendUserID = m_pIMySelfUserItem != nullptr ? m_pIMySelfUserItem->GetUserID() : 0;
    request.Head.dwConversationID = m_dwConversationID;
    for (INT i = 0; i < nMembers && i < kMaxMembers; ++i)
        request.Head.dwMemberID[i] = m_UserItemArray[i]->GetUserID();
    SortUserIDs(request.Head.dwMemberID, nMembers);
    std::memcpy(request.szText, pszText, nChars * sizeof(WCHAR));
    return m_pITCPSocket->SendData(MDM_GR_USER, SUB_GR_WISPER_MULTI, &request,
                                   static_cast<WORD>(sizeof(request.Head) + 2 * wChatLength));
}

void CDlgWhisper::ShowWhisperBox(LPCWSTR pszText)
{
    if (m_pRoomView != nullptr && m_pRoomView->GetRoomKit() != nullptr)
        m_pRoomView->GetRoomKit()->ShowMessage(this, L"系统提示", pszText, MB_OK | MB_ICONINFORMATION, kBoxElapse);
    else
        ::ShowInformation(pszText, MB_OK | MB_ICONINFORMATION, kBoxElapse);
}

bool CDlgWhisper::EfficacyWhisperRight()
{
    if (m_pIMySelfUserItem == nullptr)
        return false;
    const WORD wOwnTableID = m_pIMySelfUserItem->GetTableID();
    bool bNoMaster = true, bAllPlaying = true, bSameTable = wOwnTableID != INVALID_TABLE;
    for (INT i = 0; i < m_UserItemArray.GetCount(); ++i)
    {
        IClientUserItem* pIUser = m_UserItemArray[i];
        if (pIUser->GetMasterOrder() > 0)
            bNoMaster = false;
        if (pIUser->GetUserStatus() != US_PLAYING)
            bAllPlaying = false;
        if (pIUser->GetTableID() != wOwnTableID)
            bSameTable = false;
    }
    const DWORD dwServerRule = m_pRoomView != nullptr ? m_pRoomView->GetServerRule() : 0;
    if ((m_dwUserRight & 0x4) != 0 && bNoMaster)
    {
        ShowWhisperBox(L"很抱歉，您没有发送私聊信息的权限！");
        return false;
    }
    if ((dwServerRule & 0x4) != 0 && bNoMaster)
    {
        ShowWhisperBox(L"抱歉，此游戏房间不允许用户私聊！");
        return false;
    }
    if ((dwServerRule & 0x8) != 0 && bSameTable && bNoMaster && bAllPlaying && (m_dwUserRight & 0x10) != 0)
    {
        ShowWhisperBox(L"抱歉，此游戏房间不允许在游戏中与同桌的玩家私聊！");
        return false;
    }
    return true;
}

void CDlgWhisper::OnExpressionSelect(CExpression* pExpression, tagExpressionInfo*)
{
    if (m_ChatInput.m_hWnd != nullptr)
        m_ChatInput.SetFocus();
    if (pExpression == nullptr || !EfficacyWhisperRight())
        return;
    const INT nMembers = m_UserItemArray.GetCount();
    if (nMembers == 2)
    {
        IClientUserItem* pIPartner = GetFirstPartner();
        if (m_pITCPSocket == nullptr || pIPartner == nullptr)
            return;
        tagRoomExpressionRequest request{pExpression->GetIndex(), pIPartner->GetUserID()};
        m_pITCPSocket->SendData(MDM_GR_USER, SUB_GR_WISPER_EXPRESSION, &request, sizeof(request));
    }
    else if (nMembers < 2)
    {
        m_ChatMessage.InsertString(L"\r\n", kGreyText);
        m_ChatMessage.InsertSystemString(L"本次会话的所有用户已经离开，消息无法发送");
    }
}

void CDlgWhisper::OnExpressionButton()
{
    if (m_pExpressionControl == nullptr)
        m_pExpressionControl = new CExpressionControl();
    CRect rcButton;
    m_btExpression.GetWindowRect(&rcButton);
    m_pExpressionControl->ShowExpression(this, rcButton.left, rcButton.top, this);
}

void CDlgWhisper::OnSendKeyMenu()
{
    CSkinMenu menu;
    if (!menu.CreateMenu())
        return;
    const bool bByEnter = Parameter() == nullptr || Parameter()->bSendWhisperByEnter == 1;
    menu.AppendMenuW(IDM_WHISPER_SEND_ENTER, L"按 Enter 键发送消息", bByEnter ? MF_CHECKED : 0);
    menu.AppendMenuW(IDM_WHISPER_SEND_CTRL_ENTER, L"按 Ctrl+Enter 键发送消息", bByEnter ? 0 : MF_CHECKED);
    CRect rcButton;
    m_btSendKey.GetWindowRect(&rcButton);
    menu.TrackPopupMenu(rcButton.left, rcButton.bottom, this);
}

void CDlgWhisper::OnColorMenu()
{
    CSkinMenu menu;
    if (!menu.CreateMenu())
        return;
    const COLORREF crCurrent = Parameter() != nullptr ? Parameter()->crWhisperTX : 0;
    menu.AppendMenuW(IDM_WHISPER_MORE_COLOR, L"选择其他颜色");
    menu.AppendSeparator();
    HBITMAP hSwatches[kPresetCount] = {};
    for (UINT i = 0; i < kPresetCount; ++i)
    {
        hSwatches[i] = CreateSwatch(m_hWnd, kPresetColors[i]);
        menu.AppendMenuW(IDM_WHISPER_SELECT_COLOR + i, hSwatches[i], kPresetColors[i] == crCurrent ? MF_CHECKED : 0);
    }
    CRect rcButton;
    m_btColor.GetWindowRect(&rcButton);
    menu.TrackPopupMenu(rcButton.right, rcButton.top, this);
    menu.DestroyMenu();
    for (HBITMAP hSwatch : hSwatches)
        ::DeleteObject(hSwatch);
}

void CDlgWhisper::OnSelectColor(UINT uIndex)
{
    // The routed range is wider than the presets.
    if (uIndex >= kPresetCount)
        return;
    if (CParameterGlobal* pParameter = Parameter())
        pParameter->crWhisperTX = kPresetColors[uIndex];
    m_ChatInput.SetFocus();
}

void CDlgWhisper::OnMoreColor()
{
    CParameterGlobal* pParameter = Parameter();
    CColorDialog dialog(pParameter != nullptr ? pParameter->crWhisperTX : 0, CC_FULLOPEN, this);
    if (dialog.DoModal() == IDOK && pParameter != nullptr)
        pParameter->crWhisperTX = dialog.GetColor();
    m_ChatInput.SetFocus();
}

void CDlgWhisper::OnFilterMenu()
{
    CSkinMenu menu;
    if (!menu.CreateMenu())
        return;
    const BYTE cbMode = Parameter() != nullptr ? Parameter()->cbMessageMode : 0;
    menu.AppendMenuW(IDM_WHISPER_MESSAGE_MODE + 0, L"显示全部的聊天信息", cbMode == 0 ? MF_CHECKED : 0);
    menu.AppendMenuW(IDM_WHISPER_MESSAGE_MODE + 1, L"屏蔽厌恶玩家的聊天信息", cbMode == 1 ? MF_CHECKED : 0);
    menu.AppendMenuW(IDM_WHISPER_MESSAGE_MODE + 2, L"只显示好友和社团成员的聊天信息", cbMode == 2 ? MF_CHECKED : 0);
    menu.TrackPopupMenu(this);
}

void CDlgWhisper::OnFriendButton()
{
    IClientUserItem* pIPartner = GetFirstPartner();
    if (pIPartner == nullptr)
        return;
    if (pIPartner->GetUserCompanion() != CP_FRIEND)
    {
        SetRelationImage(m_btFriend, m_uFriendImage, IDB_WHISPER_FRIEND_ON);
        SetRelationImage(m_btDetest, m_uDetestImage, IDB_WHISPER_DETEST_OFF);
    }
    else
        SetRelationImage(m_btFriend, m_uFriendImage, IDB_WHISPER_FRIEND_OFF);
    if (m_pRoomView != nullptr && m_pRoomView->m_hWnd != nullptr)
        m_pRoomView->PostMessage(WM_WHISPER_TOGGLE_FRIEND, reinterpret_cast<WPARAM>(pIPartner), 0);
}

void CDlgWhisper::OnDetestButton()
{
    IClientUserItem* pIPartner = GetFirstPartner();
    if (pIPartner == nullptr)
        return;
    if (pIPartner->GetUserCompanion() != CP_DETEST)
    {
        SetRelationImage(m_btDetest, m_uDetestImage, IDB_WHISPER_DETEST_ON);
        SetRelationImage(m_btFriend, m_uFriendImage, IDB_WHISPER_FRIEND_OFF);
    }
    else
        SetRelationImage(m_btDetest, m_uDetestImage, IDB_WHISPER_DETEST_OFF);
    if (m_pRoomView != nullptr && m_pRoomView->m_hWnd != nullptr)
        m_pRoomView->PostMessage(WM_WHISPER_TOGGLE_DETEST, reinterpret_cast<WPARAM>(pIPartner), 0);
}

void CDlgWhisper::OnBlockButton()
{
    IClientUserItem* pIPartner = GetFirstPartner();
    if (pIPartner == nullptr)
        return;
    const BYTE cbCompanion = pIPartner->GetUserCompanion() == CP_BLOCK ? CP_NORMAL : CP_BLOCK;
    if (CUserInformation* pUserInformation = CUserInformation::GetInstance())
        pUserInformation->InsertCompanionInfo(pIPartner, cbCompanion);
    pIPartner->SetUserCompanion(cbCompanion);
    SetRelationImage(m_btBlock, m_uBlockImage,
                     cbCompanion == CP_BLOCK ? IDB_WHISPER_BLOCK_ON : IDB_WHISPER_BLOCK_OFF);
}

void CDlgWhisper::OnUserMenu()
{
    IClientUserItem* pIPartner = GetFirstPartner();
    if (pIPartner != nullptr && m_pRoomView != nullptr)
        m_pRoomView->TrackUserItemMenu(pIPartner);
}

void CDlgWhisper::OnHistoryButton()
{
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    const UINT uFlags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
    if (m_bShowHistory == 0)
    {
        m_bShowHistory = 1;
        SetWindowPos(nullptr, 0, 0, rcWindow.Width(), rcWindow.Height() + kHistoryPaneHeight, uFlags);
        FillHistoryView();
        m_HistoryMessage.ShowWindow(SW_SHOW);
    }
    else
    {
        m_bShowHistory = 0;
        m_HistoryMessage.ShowWindow(SW_HIDE);
        SetWindowPos(nullptr, 0, 0, rcWindow.Width(), rcWindow.Height() - kHistoryPaneHeight, uFlags);
    }
}
