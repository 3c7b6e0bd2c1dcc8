// The centre's login password page: the old password, checked against the logon's, and
// the new one twice; 3/101 carries both as MD5 texts. A success updates the logged-on
// user's password text and, when this logon remembered it, the remembered password.
#pragma once

#include "lobby-controls/password/PasswordControl.h"
#include "lobby/account/UserCenterPage.h"
#include "lobby/account/res/UserCenterResource.h"
#include "ui/skin/SkinButton.h"

class CDlgLogonPassword : public CUserCenterPage
{
public:
    static constexpr LPCWSTR kWrongOld = L"原帐号密码错误，请重新输入！";
    static constexpr LPCWSTR kMismatch = L"两次输入的新帐号密码不一致，请重新输入！";
    static constexpr LPCWSTR kSameAsOld = L"您所输入的新密码与原密码一致，请重新输入新密码！";
    static constexpr LPCWSTR kTimeoutText = L"连接服务器超时，密码修改失败！";
    static constexpr LPCWSTR kBrokenText = L"与服务器的连接异常断开了，用户密码修改失败！";

    CDlgLogonPassword();
    ~CDlgLogonPassword() override;

    // "修 改": false when a check refused the input or nothing started.
    bool SubmitPassword();
    void OnEnterKey(HWND hWnd) override;
    CPasswordControl& Box(int nID);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void SendRequest() override;
    void EnableInputs(bool bEnable) override;
    void OnOperateResult(WORD wSubCmd, DWORD dwResultCode, const std::wstring& strText) override;

private:
    // False, after its box and with the focus on the field, when a check refuses.
    bool CheckInput(LPCWSTR pszOld, LPCWSTR pszNew, LPCWSTR pszConfirm);
    void Reset();
    void Wipe();

    BYTE m_cbPending = 0;
    WCHAR m_szOld[CPasswordControl::LEN_PASSWORD] = {};
    WCHAR m_szNew[CPasswordControl::LEN_PASSWORD] = {};
    CPasswordControl m_pcOld;
    CPasswordControl m_pcNew;
    CPasswordControl m_pcConfirm;
    CSkinButton m_btModify;
};
