// The user information panel above the game list (child 311): the logged-on user's face,
// nickname, game ID, carried and safe amounts, four small buttons, and the user card
// (CDlgUserInfoPopup) that button 102 opens.
#pragma once

#include <windows.h>

#include "platform-data/rosterly/LevelParser.h"
#include "platform/framework/CString.h"
#include "platform/framework/CommonCtrls.h"
#include "platform/framework/Dialog.h"
#include "platform/framework/Wnd.h"
#include "ui/skin/SkinButton.h"

struct tagGlobalUserData;

// The user card: a popup under the panel with the big face, game ID, member order and
// signature. Hides itself when it is deactivated.
class CDlgUserInfoPopup : public CDialog
{
public:
    explicit CDlgUserInfoPopup(CWnd* pParentWnd = nullptr);
    ~CDlgUserInfoPopup() override;

    // Borrowed. Null falls back to the user item element's parser, if any.
    void SetUserOrderParser(IUserOrderParser* pParser) { m_pIUserOrderParser = pParser; }
    // The member order's name; "普通玩家" when no parser names it.
    CString GetMemberDescribe(BYTE cbMemberOrder) const;

    void DrawCard(CDC* pDC);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) override;
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    CSkinButton m_btModify;
    CSkinButton m_btScore;
    IUserOrderParser* m_pIUserOrderParser;
};

class CUserInfoPanel : public CWnd
{
public:
    enum : UINT { IDC_BT_SETTING = 100, IDC_BT_SIGN_IN = 101, IDC_BT_MODIFY = 102, IDC_BT_COPY = 103 };

    CUserInfoPanel();
    ~CUserInfoPanel() override;

    // The decimal text with a "," before every group of three digits from the right.
    static CString FormatThousands(INT64 lValue);
    // "我在...的用户ID为 ... 昵称为 ... 请核对！！", cut to 63 characters.
    static CString FormatIdentity(const tagGlobalUserData& userData);

    void SetUserOrderParser(IUserOrderParser* pParser);
    CSkinButton* GetButton(UINT uID);
    // Null until the card was first opened.
    CDlgUserInfoPopup* GetUserInfoPopup() const { return m_pDlgUserInfoPopup; }

    void DrawPanel(CDC* pDC);

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnDestroy() override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    void OnLobbyEvent(WORD wEventID);
    void EnableButtons(BOOL bEnable);
    void ShowUserInfoPopup();

    CSkinButton m_btSetting;
    CSkinButton m_btSignIn;
    CSkinButton m_btModify;
    CSkinButton m_btCopy;
    CToolTipCtrl m_ToolTip;
    CDlgUserInfoPopup* m_pDlgUserInfoPopup;
    IUserOrderParser* m_pIUserOrderParser;
};
