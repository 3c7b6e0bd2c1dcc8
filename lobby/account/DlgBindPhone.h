// The centre's phone binding page: an SMS code for an 11-digit number (3/104, answered
// 3/105), then the binding with the six-digit code (3/106, answered 3/107).
#pragma once

#include "lobby/account/UserCenterPage.h"
#include "lobby/account/res/UserCenterResource.h"
#include "shared/UserCenterRecords.h"
#include "ui/skin/SkinButton.h"
#include "ui/skin/SkinEdit.h"

class CDlgBindPhone : public CUserCenterPage
{
public:
    static constexpr int kMobileChars = 11;
    static constexpr int kCodeChars = 6;
    static constexpr LPCWSTR kBadMobile = L"手机号码长度不对！";
    static constexpr LPCWSTR kBadCode = L"验证码长度不对！";
    static constexpr LPCWSTR kCodeTimeout = L"连接服务器超时，获取验证码失败，请稍后重试！";
    static constexpr LPCWSTR kBindTimeout = L"连接服务器超时，手机绑定失败，请稍后重试！";
    static constexpr LPCWSTR kCodeBroken = L"与服务器的连接异常断开了，申请验证码失败！";
    static constexpr LPCWSTR kBindBroken = L"与服务器的连接异常断开了，发送绑定失败！";

    CDlgBindPhone();

    bool IsBound() const { return m_cbBound != 0; }
    // "获取验证码" and "发送绑定": false when a check refused the input or nothing started.
    bool RequestCode();
    bool SubmitBinding();
    // The bound number as the page shows it: the first three characters, five stars, then
    // characters 9 to 11.
    static CString MaskMobile(LPCWSTR pszMobile);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void SendRequest() override;
    void EnableInputs(bool bEnable) override;
    void OnPageResult(WORD wSubCmd, DWORD dwResultCode, const std::wstring& strText) override;
    void DrawPage(CDC* pDC, const CRect& rcClient) override;

private:
    bool ReadMobile();

    BYTE m_cbBound = 0;
    BYTE m_cbCodePending = 0;
    BYTE m_cbBindPending = 0;
    WCHAR m_szMobile[USER_CENTER_MOBILE_LEN] = {};
    WCHAR m_szCode[USER_CENTER_SMS_LEN] = {};
    CSkinEdit m_edMobile;
    CSkinEdit m_edCode;
    CSkinButton m_btCode;
    CSkinButton m_btBind;
};
