// The logon dialog (template 385): a shaped, skinned window in which the user picks a
// remembered user or types an account or game ID and a password, picks the logon server and
// the proxy, and starts the logon; a second page shows the operator's WeChat QR-code page
// and logs on with what that page hands back in its final address.
//
// The logon mission creates it modeless over the main window, shows and hides it and
// deletes it when the logon completes; the dialog builds the logon requests on the
// mission's demand and reaches the mission through CAccountMission::GetInstance.
//
// Settings, below the product key, "Option\Logon":
//   "DefaultServer"  REG_SZ  the logon-server entry offered when ServerInfo.INI names none
//                            (default "默认登录服务器"; at most 31 characters);
//   "WeChatHost"     REG_SZ  the host of the WeChat logon page, an http:// or https://
//                            address without trailing "/" (default: the site address).
#pragma once

#include <winsock2.h>
#include <windows.h>

#include "lobby/shell/LogonAccountCombo.h"
#include "lobby/shell/LogonChoiceCombo.h"
#include "lobby-controls/password/PasswordControl.h"
#include "lobby-controls/web/WebBrowser.h"
#include "platform/framework/CString.h"
#include "platform/framework/Controls.h"
#include "shared/KivArray.h"
#include "ui/images/GifImage.h"
#include "ui/images/PngImage.h"
#include "ui/skin/SkinButton.h"
#include "ui/skin/SkinDialog.h"
#include "ui/skin/SkinHyperLink.h"
#include "ui/skin/SkinTabCtrl.h"

// A user remembered under "UserInfo", as the logon mission wrote it.
struct tagRememberedUser
{
    DWORD dwUserID;
    WCHAR szGameID[16];
    WCHAR szAccounts[32];
    WCHAR szPassword[33];   // empty: no remembered password
};

class CDlgAccountLogon;

// The QR-code page's browser: hands the loaded page's address to the dialog.
class CLogonWeChatBrowser : public CWebBrowser
{
public:
    CDlgAccountLogon* m_pOwner = nullptr;

    BOOL OnControlEvent(DISPID dispid, DISPPARAMS* pParams, VARIANT* pvarResult) override;
};

class CDlgAccountLogon : public CSkinDialog
{
    friend class CLogonWeChatBrowser;

public:
    enum : BYTE { LOGON_BY_ACCOUNTS = 0, LOGON_BY_GAME_ID = 1, LOGON_BY_WECHAT = 2 };
    enum : UINT_PTR { IDT_LOGON_STATUS = 1 };
    enum : UINT { LOGON_STATUS_ELAPSE = 100, LOGON_STATUS_FRAMES = 50 };
    // Client size of the folded and unfolded advanced-settings shapes.
    static constexpr int kAdvancedWidth = 359;
    static constexpr int kFoldedHeight = 295;
    static constexpr int kUnfoldedHeight = 465;
    // Client y up to which a press also moves the window.
    static constexpr int kDragBand = 155;
    static constexpr LPCWSTR kWeChatPagePath = L"/wxLogin.aspx";
    static constexpr LPCWSTR kDefaultLogonServer = L"默认登录服务器";

    explicit CDlgAccountLogon(CWnd* pParentWnd = nullptr);
    ~CDlgAccountLogon() override;

    // ---- What the logon mission calls
    // The request of the logon mode into the buffer (zero-filled over the record's size):
    // the game-ID record (184 bytes), the account record (244) or the WeChat record (330).
    // The length written; 0 for another mode or a buffer smaller than the record. Modes 0
    // and 1 also leave the password's MD5 text in the global user data's pass token.
    WORD BuildLogonRequest(VOID* pBuffer, WORD wBufferSize, BYTE cbLogonFlags);
    // The game-ID or account record with logon flags 0, ID-card flag 1 and the number (cut
    // to 18 characters); 0 in the WeChat mode.
    WORD BuildIdCardLogonRequest(VOID* pBuffer, WORD wBufferSize, LPCWSTR pszIdCard);
    void SetBusyStatus(bool bBusy);
    // Stops timer 1 and shows the text with the error icon.
    void ShowErrorMessage(LPCWSTR pszText);
    // The updater's verdict: false releases the dialog, true validates and starts the logon.
    void PerformLogon(bool bGo);

    BYTE GetLogonMode() const { return m_cbLogonMode; }
    bool IsWeChatPage() const { return m_cbWeChatPage != 0; }
    BYTE GetRememberPassword() const { return m_cbRemPassword; }
    bool IsAdvancedShown() const { return m_bShowAdvanced != FALSE; }
    DWORD GetGameID() const { return m_dwGameID; }
    LPCWSTR GetAccounts() const { return m_szAccounts; }
    LPCWSTR GetPassword() const { return m_szPassword; }
    LPCWSTR GetLogonServer() const { return m_szLogonServer; }
    LPCWSTR GetUnionID() const { return m_szUnionID; }
    LPCWSTR GetToken() const { return m_szToken; }
    const CKivArray<tagRememberedUser*>& GetRememberedUsers() const { return m_RememberedUsers; }

    // The settings named above, with their defaults.
    static CString GetDefaultLogonServer();
    static CString GetWeChatLogonAddress();

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The input as the last validation read it; the mission reads the server name and the
    // password.
    BYTE m_cbWeChatPage = 0;
    BYTE m_cbLogonMode = LOGON_BY_ACCOUNTS;
    BYTE m_cbRemPassword = 0;
    BOOL m_bShowAdvanced = FALSE;
    DWORD m_dwGameID = 0;
    WCHAR m_szAccounts[32] = {};
    WCHAR m_szPassword[33] = {};
    WCHAR m_szLogonServer[32] = {};
    WCHAR m_szUnionID[64] = {};
    WCHAR m_szToken[64] = {};

protected:
    // ---- Where the dialog meets the mission and the user; tests put their own in.
    virtual bool IsMissionActive();
    virtual bool MissionStartLogon(BYTE cbRemPassword);
    virtual void MissionOpenRegisterWizard();
    // A message box over the dialog; the pressed button.
    virtual int ShowMessage(LPCWSTR pszText, UINT uType, UINT nElapse);
    virtual void PostCloseToMainWindow();

    bool CheckLogonInput();
    bool CheckProxyInput();
    void LoadRememberedUsers();
    void LoadServerList();
    void LoadProxySettings();
    void ShowAdvancedSettings(bool bShow);
    void SwitchWeChatPage(bool bWeChat);
    void RectifyControl(int cx, int cy);
    // The loaded page's address: "unionid=" and "token=" start the WeChat logon.
    void OnWeChatPageComplete(LPCWSTR pszAddress);

    void OnSelChangeRemembered(CLogonAccountCombo& source, CLogonAccountCombo& other);
    void OnEditChangeAccounts();
    void OnForgetUser();
    void OnRegister();
    void OnTabSelChange();

    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnSize(UINT nType, int cx, int cy) override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnTimer(UINT_PTR nIDEvent) override;

    void DrawLogonView(CDC* pDC, int nWidth, int nHeight);
    void ShapeFromBackground();
    CRect GetStatusRect() const;
    // Pictures the opened dialog does not show, loaded when first shown: the logon's
    // animation (a logon starts) and the WeChat page's background.
    void LoadLogonStatus();
    void LoadWeChatBack();

    CSkinButton m_btOK;
    CSkinButton m_btCancel;
    CSkinButton m_btExit;
    CSkinButton m_btRegister;
    CSkinButton m_btWeChat;
    CSkinButton m_btAdvanced;
    CSkinButton m_btForgetUser;
    CSkinButton m_btForgotPassword;
    CButton m_chkRemember;
    CButton m_chkAgree;
    CSkinHyperLink m_lnkAgree;
    CSkinTabCtrl m_TabLogonMode;
    CLogonAccountCombo m_AccountsControl;
    CLogonAccountCombo m_GameIDControl;
    CPasswordControl m_PasswordControl;
    CLogonChoiceCombo m_ServerControl;
    CLogonChoiceCombo m_ProxyTypeControl;
    CEdit m_edProxyServer;
    CEdit m_edProxyPort;
    CEdit m_edProxyUser;
    CEdit m_edProxyPassword;
    CLogonWeChatBrowser m_WeChatBrowser;

    CKivArray<tagRememberedUser*> m_RememberedUsers;
    CPngImage m_ImageBack;
    CPngImage m_ImageWeChatBack;
    CGIFImageEx m_LogonStatus;
    bool m_bLogonStatusLoaded = false;
    bool m_bBusy = false;
};
