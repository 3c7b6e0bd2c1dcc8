// The centre's point-card recharge page: the card's account and password (only its MD5
// text leaves the page) and a picture code, sent once per press (3/108, answered 3/109).
#pragma once

#include "lobby/account/DlgPassPortID.h"
#include "lobby/account/UserCenterPage.h"
#include "lobby/account/res/UserCenterResource.h"
#include "shared/UserCenterRecords.h"
#include "ui/skin/SkinButton.h"
#include "ui/skin/SkinEdit.h"
#include "ui/skin/SkinHyperLink.h"

class CDlgCardRecharge : public CUserCenterPage
{
public:
    static constexpr int kAccountMin = 10;
    static constexpr int kAccountChars = USER_CENTER_CARD_LEN - 1;
    static constexpr int kPasswordMin = 4;
    static constexpr int kPasswordChars = 32;
    static constexpr int kNoticeChars = 255;
    static constexpr COLORREF kNoticeColor = RGB(255, 0, 0);
    static constexpr LPCWSTR kBadAccount = L"点卡账号长度不对！";
    static constexpr LPCWSTR kBadPassword = L"密码长度不对！";
    static constexpr LPCWSTR kBadCode = L"验证码输入错误，请重新输入！";
    static constexpr LPCWSTR kTimeoutText = L"连接服务器超时，充值失败，请稍后重试！";
    static constexpr LPCWSTR kBrokenText = L"与服务器的连接异常断开了，点卡充值失败！";

    CDlgCardRecharge();
    ~CDlgCardRecharge() override;

    // "充值": false when a check refused the input or nothing started.
    bool SubmitRecharge();
    CCaptchaStatic& GetCaptcha() { return m_Captcha; }
    LPCWSTR GetNotice() const { return m_szNotice; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void SendRequest() override;
    void OnPageResult(WORD wSubCmd, DWORD dwResultCode, const std::wstring& strText) override;
    void DrawPage(CDC* pDC, const CRect& rcClient) override;

private:
    void Wipe();

    WCHAR m_szCardAccount[USER_CENTER_CARD_LEN] = {};
    WCHAR m_szCardPassword[USER_CENTER_MD5_LEN] = {};
    WCHAR m_szNotice[kNoticeChars + 1] = {};
    CSkinEdit m_edAccount;
    CSkinEdit m_edPassword;
    CSkinEdit m_edCode;
    CCaptchaStatic m_Captcha;
    CSkinHyperLink m_lnRefresh;
    CSkinButton m_btSubmit;
};
