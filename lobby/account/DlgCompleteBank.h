// Sets the first bank (safe-box) password of a user who has none yet, before the bank
// window opens. Modal, and a job of its caller's mission manager: OK sends the password's
// MD5 text (main 3 sub 430) and the dialog ends with IDOK once the server accepted it
// (sub 431 result 0). A refusal or a lost connection leaves it open for another try.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include "lobby-controls/mission/MissionManager.h"
#include "lobby/account/res/BankSignInResource.h"
#include "platform/framework/CString.h"
#include "shared/InsurePassRecords.h"
#include "shared/wire/WireDispatch.h"
#include "ui/skin/SkinButton.h"
#include "ui/skin/SkinDialog.h"
#include "ui/skin/SkinEdit.h"

class CDlgCompleteBank : public CSkinDialog, public CMissionItem
{
public:
    static constexpr int kMinChars = 6;
    static constexpr int kMaxChars = 16;
    static constexpr LPCWSTR kTooShort = L"密码最少6个字符";
    static constexpr LPCWSTR kTooLong = L"密码最多16个字符";
    static constexpr LPCWSTR kMismatch = L"两次输入的密码不一样，请重新输入";
    static constexpr LPCWSTR kRefused = L"初始化银行密码失败，稍后重试!";
    static constexpr LPCWSTR kLinkFailed = L"连接服务器超时，请稍后再次重试！";
    static constexpr LPCWSTR kLinkBroken = L"与服务器的连接异常断开了！";
    // Connection attempts after the first failed one, per request.
    static constexpr int kLinkRetries = 1;

    explicit CDlgCompleteBank(CWnd* pParentWnd = nullptr);
    ~CDlgCompleteBank() override;

    // The sub command of the request on its way, 0 when none.
    WORD GetPendingSub() const { return m_wPendingSub; }
    // The request as it goes (or went) out.
    const tagSetInsurePass& GetRequest() const { return m_Request; }

    // OK's step: false when a check refused the input or the request could not start.
    bool SubmitPassword();

    bool OnEventMissionLink(INT nErrorCode) override;
    bool OnEventMissionShut(BYTE cbShutReason) override;
    bool OnEventMissionRead(TCP_Command Command, VOID* pData, WORD wDataSize) override;
    static const CWireDispatcher<CDlgCompleteBank>& Replies();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

    // The check and refusal texts: the system's box captioned "提示".
    virtual void ShowPrompt(LPCWSTR pszText);
    // The connection's texts: the skinned box over the dialog.
    virtual void ShowLinkBox(LPCWSTR pszText);

private:
    bool OnSetPassResult(const CWireMessage& message);
    // False (after its box, the focus on the field) when the input is refused.
    bool CheckInput(const CString& strPassword, const CString& strConfirm);
    void EnableInputs(bool bEnable);
    void EndRequest();

    WORD m_wPendingSub = 0;
    int m_nRetries = 0;
    tagSetInsurePass m_Request = {};

    CSkinEdit m_edPassword;
    CSkinEdit m_edConfirm;
    CSkinButton m_btOK;
    CSkinButton m_btCancel;
};

// The bank command's step before the bank window, for a user whose bank password is not
// set yet: runs the dialog modally as a job of the caller's manager (inserted for the run
// only). True when the server accepted the new password.
bool RunCompleteBank(CMissionManager& missionManager);
