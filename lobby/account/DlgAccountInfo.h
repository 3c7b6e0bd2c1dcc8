// The centre's account page: account, game ID and gender as the logon gave them, and the
// signature, which "修改" changes on the server (3/103).
#pragma once

#include "lobby/account/UserCenterPage.h"
#include "lobby/account/res/UserCenterResource.h"
#include "ui/skin/SkinButton.h"
#include "ui/skin/SkinEdit.h"

class CDlgAccountInfo : public CUserCenterPage
{
public:
    static constexpr int kUnderWriteChars = 31;
    static constexpr LPCWSTR kTimeoutText = L"连接服务器超时，用户资料修改失败！";
    static constexpr LPCWSTR kBrokenText = L"与服务器的连接异常断开了，用户资料修改失败！";

    CDlgAccountInfo();

    // "修改": false when nothing started.
    bool SubmitUnderWrite();
    LPCWSTR GetPendingUnderWrite() const { return m_szUnderWrite; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void SendRequest() override;
    void OnOperateSuccess() override;

private:
    WCHAR m_szUnderWrite[kUnderWriteChars + 1] = {};
    CSkinEdit m_edUnderWrite;
    CSkinButton m_btOK;
};
