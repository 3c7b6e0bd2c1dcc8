// The centre's machine binding page: binds the account to this machine or frees it
// (3/100), after the player typed the login password into the password prompt.
#pragma once

#include "lobby/account/UserCenterPage.h"
#include "lobby/account/res/UserCenterResource.h"
#include "ui/skin/SkinButton.h"
#include "ui/skin/SkinDialog.h"
#include "ui/skin/SkinEdit.h"

#include <functional>

// Asks for the login password; on OK the caller takes it.
class CDlgCheckPassword : public CSkinDialog
{
public:
    static constexpr int kMaxChars = 32;

    CDlgCheckPassword();
    ~CDlgCheckPassword() override;
    LPCWSTR GetPassword() const { return m_szPassword; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    WCHAR m_szPassword[kMaxChars + 1] = {};
    CSkinEdit m_edPassword;
    CSkinButton m_btOK;
    CSkinButton m_btCancel;
};

class CDlgBindMachine : public CUserCenterPage
{
public:
    static constexpr LPCWSTR kTimeoutText = L"连接服务器超时，zhujibangding 失败！";
    static constexpr LPCWSTR kLine1 = L"绑定到本机后，当前账号只能在本机上进行登录，如更换硬件设备，请先";
    static constexpr LPCWSTR kLine2 = L"解除绑定，否则当前账号将无法登录游戏大厅！";

    CDlgBindMachine();
    ~CDlgBindMachine() override;

    // 1 bind, 0 unbind.
    BYTE GetAction() const { return m_cbAction; }
    // OK's step with the password the prompt gave; false when nothing started.
    bool SubmitBinding(LPCWSTR pszPassword);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void SendRequest() override;
    void OnOperateSuccess() override;
    void DrawPage(CDC* pDC, const CRect& rcClient) override;

private:
    void ShowAction();

    BYTE m_cbAction = 1;
    WCHAR m_szPassword[CDlgCheckPassword::kMaxChars + 1] = {};
    CSkinButton m_btOK;
    CSkinButton m_btRefresh;
};
