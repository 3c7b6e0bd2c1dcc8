// The private-chat window's drawing, its layout and its history pane.
#include <winsock2.h>
#include <windows.h>

#include "lobby/room/DlgWhisper.h"

#include "avatars/FaceItemControl.h"
#include "lobby-controls/userlist/UserItemElement.h"
#include "lobby/room/res/WhisperResource.h"
#include "platform/framework/ModuleState.h"
#include "ui/images/BitImage.h"

#include <cwchar>

namespace
{
constexpr COLORREF kBackColor = 0xDCD0C6;
constexpr COLORREF kStripColor = 0xE4DFD7;
constexpr int kTextChars = 128;
constexpr int kDeferWindows = 32;

HINSTANCE BitmapModule(UINT uBitmapID)
{
    HINSTANCE hInstance = AfxFindResourceHandle(MAKEINTRESOURCEW(uBitmapID), RT_BITMAP);
    return hInstance != nullptr ? hInstance : AfxGetInstanceHandle();
}

// A picture on top, one at the bottom and a third tiled between, all the area's width.
void DrawThreePart(CDC* pDC, const CRect& rcArea, UINT uTop, UINT uBottom, UINT uMiddle)
{
    CBitImage top, bottom, middle;
    const bool bTop = top.LoadFromResource(BitmapModule(uTop), uTop);
    const bool bBottom = bottom.LoadFromResource(BitmapModule(uBottom), uBottom);
    const int nTop = bTop ? top.GetHeight() : 0;
    const int nBottom = bBottom ? bottom.GetHeight() : 0;
    if (middle.LoadFromResource(BitmapModule(uMiddle), uMiddle) && rcArea.Height() > nTop + nBottom)
        middle.DrawImageTile(pDC, rcArea.left, rcArea.top + nTop, rcArea.Width(), rcArea.Height() - nTop - nBottom);
    if (bTop)
        top.BitBlt(pDC->GetSafeHdc(), rcArea.left, rcArea.top, rcArea.Width(), nTop, 0, 0);
    if (bBottom)
        bottom.BitBlt(pDC->GetSafeHdc(), rcArea.left, rcArea.bottom - nBottom, rcArea.Width(), nBottom, 0, 0);
}

void DrawCardLine(HDC hDC, int x, int y, int nLeft, int nTop, int nBottom, LPCWSTR pszText, RECT* pTextRect = nullptr)
{
    RECT rc{x + nLeft, y + nTop, x + CDlgWhisper::kCardSize.cx - 5, y + nBottom};
    ::DrawTextW(hDC, pszText, -1, &rc, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    if (pTextRect != nullptr)
    {
        *pTextRect = rc;
        ::DrawTextW(hDC, pszText, -1, pTextRect, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_CALCRECT);
    }
}
} // namespace

LPCWSTR CDlgWhisper::GetStatusText(BYTE cbUserStatus)
{
    static const LPCWSTR kStatus[] = {L"空闲", L"入座", L"准备", L"旁观", L"游戏", L"断线"};
    if (cbUserStatus >= US_FREE && cbUserStatus <= US_OFFLINE)
        return kStatus[cbUserStatus - US_FREE];
    return L"";
}

void CDlgWhisper::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    CSkinDialog::OnGetMinMaxInfo(lpMMI);
    lpMMI->ptMinTrackSize.x = kMinTrackSize.cx;
    lpMMI->ptMinTrackSize.y = kMinTrackSize.cy + (m_bShowHistory != 0 ? kHistoryPaneHeight : 0);
}

void CDlgWhisper::OnSize(UINT nType, int cx, int cy)
{
    CSkinDialog::OnSize(nType, cx, cy);
    if (m_bCreated != 0)
        RectifyControl(cx, cy);
}

void CDlgWhisper::RectifyControl(int nWidth, int nHeight)
{
    const tagEncircleInfo& frame = m_SkinAttribute.m_EncircleInfoFrame;
    const int W = nWidth, L = frame.nLBorder, T = frame.nTBorder, R = frame.nRBorder, B = frame.nBBorder;
    const int H = nHeight - (m_bShowHistory != 0 ? kHistoryPaneHeight : 0);

    CRect rcInput(L, H - B - 100, W - R - kCardSize.cx, H - B);
    CRect rcChat(L, T, W - R - kCardSize.cx, H - B - 100);
    CRect rcHistory(L, H - B + 35, W - L, H + 170);

    auto size = [](CWnd& wnd) {
        CRect rc;
        wnd.GetWindowRect(&rc);
        return rc.Size();
    };
    const CSize szTool = size(m_btExpression);
    const CSize szHistoryButton = size(m_btHistory);
    const CSize szClose = size(m_btClose);
    const CSize szSendKey = size(m_btSendKey);
    const CSize szRelation = size(m_btFriend);

    HDWP hDwp = ::BeginDeferWindowPos(kDeferWindows);
    const UINT uFlags = SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOCOPYBITS;
    auto move = [&](CWnd& wnd, int x, int y) {
        hDwp = ::DeferWindowPos(hDwp, wnd.m_hWnd, nullptr, x, y, 0, 0, uFlags);
    };
    // The input sits inside its frame between the tool row and the send row.
    const int nButtonY = H - szClose.cy - 12;
    CRect rcInputFrame(rcInput.left, rcInput.top + 3 + szTool.cy, rcInput.right, nButtonY - 2);
    m_EncircleInput.DeferWindowPos(&m_ChatInput, hDwp, rcInputFrame);
    m_EncircleChat.DeferWindowPos(&m_ChatMessage, hDwp, rcChat);
    m_EncircleHistory.DeferWindowPos(&m_HistoryMessage, hDwp, rcHistory);

    move(m_btUserMenu, W - R - 123, T + 13);
    move(m_btExpression, rcInput.left + 10, rcInput.top + 3);
    move(m_btColor, rcInput.left + 10 + szTool.cx, rcInput.top + 3);
    move(m_btClean, rcInput.left + 10 + 2 * szTool.cx, rcInput.top + 3);
    move(m_btHistory, rcInput.right - szHistoryButton.cx - 6, rcInput.top + 3);

    const int nSendKeyX = rcInput.right - szSendKey.cx - 3;
    const int nSendX = nSendKeyX - szClose.cx - 5;
    move(m_btSendKey, nSendKeyX, nButtonY);
    move(m_btSend, nSendX, nButtonY);
    move(m_btClose, nSendX - szClose.cx - 5, nButtonY);

    const int nRelationX = rcChat.right + 10;
    move(m_btFriend, nRelationX, T + 195);
    move(m_btDetest, nRelationX, T + 195 + 27);
    move(m_btBlock, nRelationX, T + 195 + 54);
    move(m_btFilter, nRelationX, T + 195 + 81);
    (void)szRelation;
    ::EndDeferWindowPos(hDwp);
    RedrawWindow(nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
}

void CDlgWhisper::OnDrawClientArea(CDC* pDC, int nWidth, int nHeight)
{
    CSkinDialog::OnDrawClientArea(pDC, nWidth, nHeight);
    const tagEncircleInfo& frame = m_SkinAttribute.m_EncircleInfoFrame;
    const int W = nWidth, L = frame.nLBorder, T = frame.nTBorder, R = frame.nRBorder, B = frame.nBBorder;
    const bool bHistory = m_bShowHistory != 0;
    const int H = nHeight - (bHistory ? kHistoryPaneHeight : 0);

    pDC->FillSolidRect(CRect(L, T, W - R, H - B + (bHistory ? 35 : 0)), kBackColor);
    pDC->FillSolidRect(CRect(W - R - kCardSize.cx, T + 180, W - R, T + 185), kStripColor);

    CRect rcInput(L, H - B - 100, W - R - kCardSize.cx, H - B);
    CRect rcChat(L, T, W - R - kCardSize.cx, H - B - 100);
    m_EncircleInput.DrawEncircleFrame(pDC, rcInput);
    m_EncircleChat.DrawEncircleFrame(pDC, rcChat);
    if (bHistory)
    {
        CRect rcHistory(L, H - B + 35, W - L, H + 170);
        m_EncircleHistory.DrawEncircleFrame(pDC, rcHistory);
    }

    DrawUserCard(pDC, W - R - kCardSize.cx, T);
    DrawColumn(pDC, W - R - kCardSize.cx, T + 185, W - 5, H - 9);
}

void CDlgWhisper::DrawColumn(CDC* pDC, int x, int y, int nRight, int nBottom)
{
    if (nRight > x && nBottom > y)
        DrawThreePart(pDC, CRect(x, y, nRight, nBottom), IDB_WHISPER_COLUMN_TOP, IDB_WHISPER_COLUMN_BOTTOM,
                      IDB_WHISPER_COLUMN_MIDDLE);
}

void CDlgWhisper::DrawUserCard(CDC* pDC, int x, int y)
{
    DrawThreePart(pDC, CRect(x, y, x + kCardSize.cx, y + kCardSize.cy), IDB_WHISPER_CARD_TOP,
                  IDB_WHISPER_CARD_BOTTOM, IDB_WHISPER_CARD_MIDDLE);
    IClientUserItem* pIPartner = GetFirstPartner();
    if (pIPartner == nullptr)
        return;

    CUserItemElement* pElement = CUserItemElement::GetInstance();
    if (IFaceItemControl* pFace = pElement != nullptr ? pElement->GetFaceItemControl() : nullptr)
        pFace->DrawFaceNormal(pDC, x + 13, y + 14, static_cast<WORD>(pIPartner->GetGender()), 0);

    HDC hDC = pDC->GetSafeHdc();
    CScopedSelect font(hDC, m_SkinAttribute.m_DefaultFont.GetSafeHandle());
    const int nOldMode = ::SetBkMode(hDC, TRANSPARENT);
    const COLORREF crOldText = ::SetTextColor(hDC, RGB(0, 0, 0));

    WCHAR szText[kTextChars];
    auto line = [&](int nLeft, int nTop, int nBottom, RECT* pTextRect, LPCWSTR pszFormat, auto... args) {
        ::_snwprintf(szText, kTextChars, pszFormat, args...);
        szText[kTextChars - 1] = 0;
        DrawCardLine(hDC, x, y, nLeft, nTop, nBottom, szText, pTextRect);
    };
    line(80, 18, 30, nullptr, L"%s", pIPartner->GetNickName());
    line(80, 40, 52, nullptr, L"%ld", static_cast<long>(pIPartner->GetGameID()));
    LPCWSTR pszLevel = m_pIGameLevelParser != nullptr ? m_pIGameLevelParser->GetLevelDescribe(pIPartner) : nullptr;
    LPCWSTR pszKind = m_pIGameLevelParser != nullptr ? m_pIGameLevelParser->GetKindName() : nullptr;
    line(11, 74, 86, nullptr, L"级别：%s [ %s ]", pszLevel != nullptr ? pszLevel : L"", pszKind != nullptr ? pszKind : L"");
    RECT rcExperience{};
    const DWORD dwExperience = pIPartner->GetUserExperience();
    line(11, 95, 107, &rcExperience, L"经验：%d 级", static_cast<int>(CUserItemElement::GetExperienceLevel(dwExperience)));
    if (pElement != nullptr)
        pElement->DrawExperience(pDC, rcExperience.right + 6, rcExperience.top - 4, dwExperience);
    line(11, 116, 128, nullptr, L"成绩：%I64d", pIPartner->GetUserScore());
    line(11, 137, 149, nullptr, L"状态：%s", GetStatusText(pIPartner->GetUserStatus()));
    line(11, 158, 170, nullptr, L"签名：%s", pIPartner->GetUnderWrite());

    ::SetTextColor(hDC, crOldText);
    ::SetBkMode(hDC, nOldMode);
}

void CDlgWhisper::FillHistoryView()
{
    m_HistoryMessage.CleanScreen();
    if (m_pIChatHistory == nullptr || m_dwHistoryPartner == 0)
        return;
    SYSTEMTIME lastDay{};
    for (INT i = 0; i < m_pIChatHistory->GetMsgItemCount(); ++i)
    {
        IChatMsgItem* pIMsgItem = m_pIChatHistory->GetMsgItem(i);
        const SYSTEMTIME& time = *pIMsgItem->GetSendTime();
        if (i == 0 || time.wYear != lastDay.wYear || time.wMonth != lastDay.wMonth || time.wDay != lastDay.wDay)
        {
            WCHAR szDate[64];
            ::_snwprintf(szDate, ARRAYSIZE(szDate), L"----------------日期：%4d-%2d-%2d-------------\r\n",
                         time.wYear, time.wMonth, time.wDay);
            szDate[ARRAYSIZE(szDate) - 1] = 0;
            m_HistoryMessage.InsertCustomString(szDate, kGreyText);
        }
        lastDay = time;
        m_HistoryMessage.InsertWhisperChat(pIMsgItem->GetSendUser(), pIMsgItem->GetChatString(),
                                           pIMsgItem->GetChatColor(), pIMsgItem->IsMySelfString(), time);
    }
}
