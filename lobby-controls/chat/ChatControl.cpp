/*
 * Keeps the current chat target and the recent ones, paints the target's name and offers the
 * others in a menu. A change of target goes through SetChatTargetUser, which updates the history,
 * tells the sink and repaints; menu choices reach it through OnCommand, while the close button
 * only calls the sink. Target and history hold plain pointers that are not owned, and the
 * history's items are asked for their ids again later. DeleteUserItem must therefore be called
 * while a leaving user's item still exists.
 */
#include <windows.h>

#include "lobby-controls/CommonkitModule.h"
#include "lobby-controls/chat/ChatControl.h"
#include "platform/framework/Gdi.h"
#include "ui/images/BitImage.h"
#include "ui/images/SkinRenderManager.h"
#include "ui/skin/SkinMenu.h"
#include "ui/skin/SkinResourceManager.h"

namespace {

// Nicknames come from the server: at most 63 characters of one go into a text.
CString ShortName(IClientUserItem* pIClientUserItem)
{
    LPCWSTR pszName = pIClientUserItem ? pIClientUserItem->GetNickName() : nullptr;
    CString strName(pszName);
    if (strName.GetLength() > 63)
        strName = strName.Left(63);
    return strName;
}

constexpr int kButtonMargin = 3;
constexpr int kTextLeft = 22;
constexpr int kTextTop = 6;
constexpr int kTextRight = 40;

} // namespace

CWndChatControl::CWndChatControl() : m_pIChatTargetItem(nullptr), m_pIChatControlSink(nullptr) {}

CWndChatControl::~CWndChatControl() = default;

DWORD CWndChatControl::GetChatTargetUserID() const
{
    // 0 stands for no target.
    return m_pIChatTargetItem ? m_pIChatTargetItem->GetUserID() : 0;
}

IClientUserItem* CWndChatControl::GetHistoryItem(INT nIndex) const
{
    // An index outside the list gives null, which OnCommand relies on when a menu id has no entry
    // behind it.
    if (nIndex < 0 || nIndex >= m_ChatHistory.GetCount())
        return nullptr;
    return m_ChatHistory[nIndex];
}

void CWndChatControl::SetChatTargetUser(IClientUserItem* pIClientUserItem)
{
    m_pIChatTargetItem = pIClientUserItem;
    if (pIClientUserItem)
    {
        const DWORD dwUserID = pIClientUserItem->GetUserID();
        for (INT i = 0; i < m_ChatHistory.GetCount(); ++i)
        {
            // Matched by user id, not by pointer, so a new item for the same user replaces the old
            // one. Choosing B again in A, B, C gives A, C, B.
            if (m_ChatHistory[i]->GetUserID() == dwUserID)
            {
                m_ChatHistory.RemoveAt(i);
                break;
            }
        }
        m_ChatHistory.Add(pIClientUserItem);
        // One item is added per call, so removing the oldest once is enough to stay within the
        // limit.
        if (m_ChatHistory.GetCount() > CHAT_MAX_HISTORY)
            m_ChatHistory.RemoveAt(0);
    }
    // Told after target and history are updated, so the getters already give the new state. The
    // call comes even if the target stays the same; a sink that answered each call with
    // SetChatTargetUser would be called again without end.
    if (m_pIChatControlSink)
        m_pIChatControlSink->OnChangeChatTarget(m_pIChatTargetItem);
    RedrawNow();
}

void CWndChatControl::DeleteUserItem(IClientUserItem* pIClientUserItem)
{
    if (!pIClientUserItem)
        return;
    const DWORD dwUserID = pIClientUserItem->GetUserID();
    for (INT i = 0; i < m_ChatHistory.GetCount(); ++i)
    {
        if (m_ChatHistory[i]->GetUserID() == dwUserID)
        {
            m_ChatHistory.RemoveAt(i);
            break;
        }
    }
    // The target is compared by pointer, unlike the history. The removal above comes first, so a
    // sink called here no longer finds the user in the history.
    if (pIClientUserItem == m_pIChatTargetItem)
    {
        m_pIChatTargetItem = nullptr;
        if (m_pIChatControlSink)
            m_pIChatControlSink->OnChangeChatTarget(nullptr);
        RedrawNow();
    }
}

void CWndChatControl::RedrawNow()
{
    // Without a window nothing is painted, so a target can be set before the bar is created.
    // RDW_UPDATENOW paints before the call returns.
    if (GetSafeHwnd())
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
}

int CWndChatControl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    const HINSTANCE hModule = CommonkitModule();
    m_btClose.SetButtonImage(IDB_CHAT_CLOSE, hModule, true, false);
    m_btControl.SetButtonImage(IDB_CHAT_CONTROL, hModule, true, false);
    const CRect rcNone(0, 0, 0, 0);
    m_btClose.Create(L"", WS_CHILD | WS_VISIBLE, rcNone, this, IDC_CHAT_CLOSE);
    m_btControl.Create(L"", WS_CHILD | WS_VISIBLE, rcNone, this, IDC_CHAT_CONTROL);

    CBitImage back;
    // The bar takes the height of its background picture, or keeps its own if that cannot be
    // loaded. This comes after the buttons are created because the change of size leads to OnSize,
    // which can only place existing buttons.
    if (back.LoadFromResource(hModule, IDB_CHAT_BACK))
        SetWindowPos(nullptr, 0, 0, lpCreateStruct->cx, back.GetHeight(),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
}

void CWndChatControl::OnDestroy()
{
    // The sink is not told here, and the history stays as it is.
    m_pIChatTargetItem = nullptr;
    CWnd::OnDestroy();
}

void CWndChatControl::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // A size message can arrive before OnCreate has made the buttons.
    if (!m_btClose.GetSafeHwnd() || !m_btControl.GetSafeHwnd())
        return;
    CRect rcControl;
    CRect rcClose;
    // These are screen coordinates, but only width and height are used, so no conversion is
    // needed.
    m_btControl.GetWindowRect(&rcControl);
    m_btClose.GetWindowRect(&rcClose);
    m_btControl.SetWindowPos(nullptr, kButtonMargin, cy - rcControl.Height(), 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Placed from the right edge: in a bar 300 wide, a button 16 wide starts at 300 - 3 - 16 =
    // 281.
    m_btClose.SetWindowPos(nullptr, cx - kButtonMargin - rcClose.Width(), cy - rcClose.Height(), 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CWndChatControl::OnEraseBkgnd(CDC*)
{
    // OnPaint covers the whole client area from a buffer; erasing first would only cause flicker.
    return TRUE;
}

void CWndChatControl::OnPaint()
{
    CBufferDC buffer(this);
    if (!buffer.IsValid())
        return;
    const CRect rcClient = buffer.GetRect();
    CDC* pBufferDC = &buffer;
    // The plain fill comes first, so the bar has a background even when the picture cannot be
    // loaded.
    pBufferDC->FillSolidRect(&rcClient, ::GetSysColor(COLOR_BTNFACE));

    CBitImage back;
    if (back.LoadFromResource(CommonkitModule(), IDB_CHAT_BACK))
    {
        if (CSkinRenderManager* pRender = CSkinRenderManager::GetInstance())
            pRender->RenderImage(back);
        back.DrawImageTile(pBufferDC, 0, 0, rcClient.Width(), rcClient.Height());
    }

    if (m_pIChatTargetItem)
    {
        CString strTarget;
        strTarget.Format(L"目标用户“%s”", static_cast<LPCWSTR>(ShortName(m_pIChatTargetItem)));
        CScopedSelect font(pBufferDC, CSkinResourceManager::GetSkinFont());
        pBufferDC->SetBkMode(TRANSPARENT);
        pBufferDC->SetTextColor(CHAT_TARGET_TEXT_COLOR);
        CRect rcText(rcClient.left + kTextLeft, rcClient.top + kTextTop, rcClient.right - kTextRight,
                     rcClient.bottom);
        // DT_NOPREFIX shows an & in a nickname as it is instead of underlining the next letter; a
        // name too long for the bar ends in dots.
        pBufferDC->DrawText(strTarget, &rcText, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
}

BOOL CWndChatControl::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT uID = LOWORD(wParam);
    // A control's notification carries its window handle in lParam, a menu choice carries 0.
    if (lParam != 0)
    {
        if (HIWORD(wParam) == BN_CLICKED && uID == IDC_CHAT_CLOSE)
        {
            OnBnClickedClose();
            return TRUE;
        }
        if (HIWORD(wParam) == BN_CLICKED && uID == IDC_CHAT_CONTROL)
        {
            OnBnClickedControl();
            return TRUE;
        }
        return CWnd::OnCommand(wParam, lParam);
    }
    if (uID == IDM_CANCEL_TARGET)
    {
        SetChatTargetUser(nullptr);
        return TRUE;
    }
    // Ids 1125 to 1132 stand for history indexes 0 to 7, so 1127 picks index 2. An id with no
    // entry behind it is still treated as handled.
    if (uID >= IDM_HISTORY_TARGET && uID < IDM_HISTORY_TARGET + CHAT_MAX_HISTORY)
    {
        if (IClientUserItem* pItem = GetHistoryItem(static_cast<INT>(uID - IDM_HISTORY_TARGET)))
            SetChatTargetUser(pItem);
        return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
}

void CWndChatControl::OnBnClickedClose()
{
    // Only a request: the owner decides and sets the target itself.
    if (m_pIChatControlSink)
        m_pIChatControlSink->OnChangeChatTarget(nullptr);
}

void CWndChatControl::OnBnClickedControl()
{
    // Without a target there is nothing to cancel, so no menu opens.
    if (!m_pIChatTargetItem || m_ChatHistory.GetCount() == 0)
        return;
    CSkinMenu menu;
    if (!menu.CreateMenu())
        return;
    // A single entry can only be a user already spoken to, so a greyed line takes the place of the
    // list.
    if (m_ChatHistory.GetCount() < 2)
    {
        menu.AppendMenuW(0, L"没有历史聊天对象", MF_GRAYED);
    }
    else
    {
        const DWORD dwTargetID = m_pIChatTargetItem->GetUserID();
        for (INT i = 0; i < m_ChatHistory.GetCount(); ++i)
        {
            if (m_ChatHistory[i]->GetUserID() == dwTargetID)
                continue;
            CString strItem;
            strItem.Format(L"与 [ %s ] 交谈", static_cast<LPCWSTR>(ShortName(m_ChatHistory[i])));
            // The id holds the history index, not the place in the menu. With B as target in A, B,
            // C the ids are 1125 and 1127; numbering the lines in sequence would make OnCommand
            // pick the wrong user.
            menu.AppendMenuW(IDM_HISTORY_TARGET + static_cast<UINT>(i), strItem);
        }
    }
    menu.AppendSeparator();
    CString strCancel;
    strCancel.Format(L"取消与 [ %s ] 交谈", static_cast<LPCWSTR>(ShortName(m_pIChatTargetItem)));
    menu.AppendMenuW(IDM_CANCEL_TARGET, strCancel);
    menu.TrackPopupMenu(this);
}
