#include <winsock2.h>
#include <windows.h>

#include "lobby/room/DlgUserInfoCard.h"

#include <cstdarg>
#include <cwchar>

#include "avatars/FaceItemControl.h"
#include "lobby-controls/userlist/UserItemElement.h"
#include "lobby/room/res/UserCardResource.h"

namespace
{
void PutText(CDlgUserInfoCard::tagCardText& text, int x, int y, LPCWSTR pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    ::_vsnwprintf(text.szText, CDlgUserInfoCard::kTextChars, pszFormat, args);
    va_end(args);
    text.szText[CDlgUserInfoCard::kTextChars - 1] = 0;
    text.rcText = RECT{x, y, x, y};
    text.bWrap = false;
}
} // namespace

CDlgUserInfoCard::CDlgUserInfoCard()
    : CSkinDialog(IDD_USER_INFO_CARD), m_pIClientUserItem(nullptr), m_pIGameLevelParser(nullptr)
{
}

CDlgUserInfoCard::~CDlgUserInfoCard()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
}

bool CDlgUserInfoCard::CreateUserCard(CWnd* pParentWnd)
{
    if (m_hWnd != nullptr)
        return true;
    if (m_UserOrderParserHelper.GetInterface() == nullptr && !m_UserOrderParserHelper.LoadComponent())
    {
        ::MessageBoxW(pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr, L"会员等级组件创建失败！",
                      L"Quenby游戏中心", MB_ICONERROR);
        return false;
    }
    return Create(IDD_USER_INFO_CARD, pParentWnd) != FALSE && m_hWnd != nullptr;
}

BOOL CDlgUserInfoCard::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    SetWindowText(L"Quenby游戏中心");
    const tagEncircleInfo& frame = m_SkinAttribute.m_EncircleInfoFrame;
    SetWindowPos(nullptr, 0, 0, kClientSize.cx + frame.nLBorder + frame.nRBorder,
                 kClientSize.cy + frame.nTBorder + frame.nBBorder, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return FALSE;
}

void CDlgUserInfoCard::ShowUserInfo(IClientUserItem* pIClientUserItem)
{
    m_pIClientUserItem = pIClientUserItem;
    if (m_hWnd == nullptr)
        return;
    if (pIClientUserItem == nullptr)
    {
        ShowWindow(SW_HIDE);
        return;
    }
    ShowWindow(SW_SHOW);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void CDlgUserInfoCard::FormatUserState(IClientUserItem* pUser, WCHAR* pszText, int nMaxCount)
{
    const WORD wTableID = pUser->GetTableID();
    const BYTE cbStatus = pUser->GetUserStatus();
    if (wTableID == INVALID_TABLE)
        ::_snwprintf(pszText, nMaxCount, L"%s", cbStatus == US_OFFLINE ? L"当前状态：断线中" : L"当前状态：空闲");
    else
    {
        LPCWSTR pszFormat = L"当前状态：第%d桌";
        switch (cbStatus)
        {
        case US_SIT: pszFormat = L"当前状态：第%d桌坐下"; break;
        case US_READY: pszFormat = L"当前状态：第%d桌准备"; break;
        case US_PLAYING: pszFormat = L"当前状态：第%d桌游戏中"; break;
        case US_LOOKON: pszFormat = L"当前状态：第%d桌旁观中"; break;
        case US_OFFLINE: pszFormat = L"当前状态：第%d桌断线中"; break;
        default: break;
        }
        // The table id as stored, not counted from 1.
        ::_snwprintf(pszText, nMaxCount, pszFormat, static_cast<int>(wTableID));
    }
    pszText[nMaxCount - 1] = 0;
}

int CDlgUserInfoCard::BuildCardTexts(IClientUserItem* pUser, IGameLevelParser* pIGameLevelParser, int bx, int by,
                                     tagCardText texts[kMaxTexts])
{
    if (pUser == nullptr)
        return 0;
    LPCWSTR pszLevel = pIGameLevelParser != nullptr ? pIGameLevelParser->GetLevelDescribe(pUser) : nullptr;
    int n = 0;
    PutText(texts[n++], bx + 126, by + 35, L"玩家昵称：%s", pUser->GetNickName());
    PutText(texts[n++], bx + 126, by + 55, L"用 户 ID：%d", static_cast<int>(pUser->GetGameID()));
    PutText(texts[n], bx + 126, by + 75, L"");
    FormatUserState(pUser, texts[n].szText, kTextChars);
    ++n;
    PutText(texts[n], bx + 126, by + 95, L"个性签名：%s", pUser->GetUnderWrite());
    texts[n].rcText = RECT{bx + 126, by + 95, bx + 300, by + 180};
    texts[n++].bWrap = true;
    PutText(texts[n++], bx + 66, by + 218, L"元宝：%I64d", pUser->GetUserScore());
    PutText(texts[n++], bx + 166, by + 218, L"积分：%I64d", pUser->GetUserPoints());
    PutText(texts[n++], bx + 66, by + 238, L"级别：%s", pszLevel != nullptr ? pszLevel : L"");
    PutText(texts[n++], bx + 66, by + 258, L"战绩：赢%d，输%d，和%d，逃%d", static_cast<int>(pUser->GetUserWinCount()),
            static_cast<int>(pUser->GetUserLostCount()), static_cast<int>(pUser->GetUserDrawCount()),
            static_cast<int>(pUser->GetUserFleeCount()));
    PutText(texts[n++], bx + 66, by + 278, L"胜率：%.2f%%", static_cast<double>(pUser->GetUserWinRate()));
    PutText(texts[n++], bx + 166, by + 278, L"逃跑率：%.2f%%", static_cast<double>(pUser->GetUserFleeRate()));
    return n;
}

void CDlgUserInfoCard::OnDrawClientArea(CDC* pDC, int nWidth, int nHeight)
{
    CSkinDialog::OnDrawClientArea(pDC, nWidth, nHeight);
    HDC hDC = pDC->GetSafeHdc();
    const tagEncircleInfo& frame = m_SkinAttribute.m_EncircleInfoFrame;
    const int bx = frame.nLBorder, by = frame.nTBorder, nRight = nWidth - frame.nRBorder;

    HPEN hPen = ::CreatePen(PS_SOLID, 1, kFrameColour);
    {
        CScopedSelect pen(hDC, hPen);
        CScopedSelect brush(hDC, ::GetStockObject(NULL_BRUSH));
        ::Rectangle(hDC, bx + 7, by + 13, nRight - 7, by + 195);
        ::Rectangle(hDC, bx + 17, by + 29, bx + 123, by + 185);
        ::Rectangle(hDC, bx + 7, by + 204, nRight - 7, by + 304);
        ::Rectangle(hDC, bx + 17, by + 219, bx + 54, by + 256);
    }
    ::DeleteObject(hPen);

    // The captions break the frames' top lines.
    const int nOldMode = ::SetBkMode(hDC, OPAQUE);
    const COLORREF crOldBack = ::SetBkColor(hDC, m_SkinAttribute.m_crBackGround);
    const COLORREF crOldText = ::SetTextColor(hDC, RGB(0, 0, 0));
    ::TextOutW(hDC, bx + 18, by + 8, L"基本资料", 4);
    ::TextOutW(hDC, bx + 18, by + 199, L"游戏资料", 4);
    ::SetBkMode(hDC, TRANSPARENT);

    if (IClientUserItem* pUser = m_pIClientUserItem)
    {
        CUserItemElement* pElement = CUserItemElement::GetInstance();
        if (IFaceItemControl* pFace = pElement != nullptr ? pElement->GetFaceItemControl() : nullptr)
        {
            // The system face lies under a picture face: it shows while none is cached that decodes.
            pFace->DrawFaceNormal(pDC, bx + kFaceX, by + kFaceY, kFaceSize, kFaceSize, pUser->GetFaceID(), 0);
            if (pUser->GetCustomID() != 0)
                pFace->DrawFaceNormal(pDC, bx + kFaceX, by + kFaceY, kFaceSize, kFaceSize, pUser->GetUserID(),
                                      pUser->GetCustomID(), 0);
        }
        tagCardText texts[kMaxTexts];
        const int nTexts = BuildCardTexts(pUser, m_pIGameLevelParser, bx, by, texts);
        for (int i = 0; i < nTexts; ++i)
        {
            const tagCardText& text = texts[i];
            if (text.bWrap)
            {
                RECT rc = text.rcText;
                ::DrawTextW(hDC, text.szText, -1, &rc, DT_LEFT | DT_TOP | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX);
            }
            else
                ::TextOutW(hDC, text.rcText.left, text.rcText.top, text.szText,
                           static_cast<int>(std::wcslen(text.szText)));
        }
    }
    ::SetTextColor(hDC, crOldText);
    ::SetBkColor(hDC, crOldBack);
    ::SetBkMode(hDC, nOldMode);
}
