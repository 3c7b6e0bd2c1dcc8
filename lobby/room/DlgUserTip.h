// The user tip: a small translucent, click-through child of the table grid that follows
// the mouse over a seated user and lists the user's name, rank, scores and record. It
// loads its own user-order parser for the rank name; without it there is no tip.
#pragma once

#include <windows.h>

#include "lobby/room/TableGridView.h"
#include "platform-data/rosterly/RosterlyApi.h"
#include "platform/framework/Dialog.h"
#include "platform/framework/Gdi.h"

class CDlgUserTip : public CDialog, public ITableUserTip
{
public:
    static constexpr BYTE kAlpha = 150;
    static constexpr SIZE kNormalSize = {145, 225};
    static constexpr SIZE kAppointmentSize = {155, 285};
    static constexpr COLORREF kAppointmentColour = RGB(200, 0, 0);
    static constexpr int kMaxLines = 14;
    static constexpr int kLineChars = 64;

    struct tagTipLine
    {
        WCHAR szText[kLineChars];
        COLORREF crText;
    };

    CDlgUserTip();
    ~CDlgUserTip() override;
    CDlgUserTip(const CDlgUserTip&) = delete;
    CDlgUserTip& operator=(const CDlgUserTip&) = delete;

    // The window on template 3014 as a child of the parent, hidden; null when it cannot
    // be made (no user-order parser: the caller goes on without a tip).
    static CDlgUserTip* CreateTip(CWnd* pParentWnd, IGameLevelParser* pIGameLevelParser);

    void SetGameLevelParser(IGameLevelParser* pIGameLevelParser) { m_pIGameLevelParser = pIGameLevelParser; }
    // With a user: keep it, show and repaint; null hides.
    void ShowUserInfo(IClientUserItem* pIClientUserItem);
    IClientUserItem* GetUserItem() const { return m_pIClientUserItem; }
    IUserOrderParser* GetUserOrderParser() const { return m_UserOrderParserHelper.GetInterface(); }

    // ITableUserTip
    void MoveUserTip(POINT ptScreen) override;
    void ShowUserTip(IClientUserItem* pIClientUserItem) override { ShowUserInfo(pIClientUserItem); }
    void HideUserTip() override { ShowUserInfo(nullptr); }

    // The lines the tip shows for a user (none without one); answers their count. The
    // appointment lines come last, when the user's appointment setting is on.
    static int BuildTipLines(IClientUserItem* pIClientUserItem, IGameLevelParser* pIGameLevelParser,
                             IUserOrderParser* pIUserOrderParser, tagTipLine lines[kMaxLines]);
    static bool IsAppointment(IClientUserItem* pIClientUserItem);
    // An amount as the appointment line writes it: "%d亿", "%d万" or the plain number.
    static void FormatAmount(SCORE lAmount, WCHAR* pszText, int nMaxCount);
    // Paints the tip as it shows now into the DC (white, then the lines).
    void DrawUserTip(CDC* pDC, int cx, int cy);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    BOOL OnEraseBkgnd(CDC* pDC) override;
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    // The size for the shown user: larger with the appointment lines.
    void RectifySize();

    IClientUserItem* m_pIClientUserItem;
    IGameLevelParser* m_pIGameLevelParser;
    CUserOrderParserHelper m_UserOrderParserHelper;
};
