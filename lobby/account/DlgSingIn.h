// The daily check-in: the days signed in the current series with their seven rewards, and
// the sign-in for today, which asks for an SMS code from the seventh day on. Modal, on a
// mission connection of its own (main 103) that it keeps while open; every new link asks
// for the series again.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include "lobby-controls/mission/MissionManager.h"
#include "lobby/account/res/BankSignInResource.h"
#include "platform/framework/CString.h"
#include "platform/framework/Dialog.h"
#include "shared/SignInRecords.h"
#include "shared/wire/WireDispatch.h"
#include "ui/images/PngImage.h"
#include "ui/skin/SkinButton.h"
#include "ui/skin/SkinEdit.h"

class CDlgSingIn : public CDialog, public CMissionItem
{
public:
    static constexpr LPCWSTR kBusyText = L"由于当前服务器处理繁忙，获取签到信息失败，请稍后再重试！";
    static constexpr LPCWSTR kNoCodeText = L"请输入验证码";
    static constexpr LPCWSTR kSignedText = L"今日已签到";
    static constexpr COLORREF kRewardColor = RGB(255, 128, 64);
    static constexpr COLORREF kMobileColor = RGB(22, 22, 22);
    static constexpr COLORREF kSignedColor = RGB(255, 22, 22);
    static constexpr POINT kStampPos[SIGNIN_DAYS] = {{91, 111},  {187, 111}, {283, 111}, {379, 111},
                                                     {137, 200}, {233, 200}, {329, 200}};
    static constexpr POINT kRewardPos[SIGNIN_DAYS] = {{59, 152},  {157, 152}, {255, 152}, {353, 152},
                                                      {104, 242}, {200, 242}, {296, 242}};
    // Only presses in this band drag the window.
    static constexpr int kDragBand = 40;
    // Connection attempts after a failed or broken one, while the dialog is open.
    static constexpr int kLinkRetries = 2;

    explicit CDlgSingIn(CWnd* pParentWnd = nullptr);
    ~CDlgSingIn() override;

    // The code a sign-in carries while no SMS code is asked for: the setting "PlaceholderCode"
    // (REG_SZ of exactly six characters) under "Option\SignIn" of the product's key, else
    // SIGNIN_PLACEHOLDER_DEFAULT.
    static CString GetPlaceholderCode();
    static LPCWSTR GetSettingsKey();

    bool IsInfoReceived() const { return m_cbInfoReceived != 0; }
    WORD GetSignDays() const { return m_wSignDays; }
    bool IsTodaySigned() const { return m_cbTodaySigned != 0; }
    DWORD GetReward(int nDay) const { return nDay >= 1 && nDay <= SIGNIN_DAYS ? m_dwReward[nDay - 1] : 0; }
    CMissionManager& GetOwnMissionManager() { return m_MissionManager; }

    // The buttons' steps: false when nothing was sent.
    bool RequestCode();
    bool SubmitSignIn();

    void DrawView(CDC* pDC);

    bool OnEventMissionLink(INT nErrorCode) override;
    bool OnEventMissionShut(BYTE cbShutReason) override;
    bool OnEventMissionRead(TCP_Command Command, VOID* pData, WORD wDataSize) override;
    static const CWireDispatcher<CDlgSingIn>& Replies();

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnDestroy() override;
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    // Every box: the skinned one over pOwner (null: none).
    virtual void ShowBox(CWnd* pOwner, LPCWSTR pszText, UINT uType, UINT nElapse);

private:
    bool OnSignInInfo(const CWireMessage& message);
    bool OnCodeResult(const CWireMessage& message);
    bool OnSignInResult(const CWireMessage& message);
    // The boxes the server's answers are shown in: over the parent, none when it has none.
    void ShowAnswer(LONG lResultCode, const std::wstring& strText);
    void StartQuery();
    void ShowStamps();
    void ShowCodeInput(bool bShow);
    void MakeRegion();
    void PlaceControls();

    CMissionManager m_MissionManager;
    BYTE m_cbInfoReceived = 0;
    WORD m_wSignDays = 0;
    BYTE m_cbTodaySigned = 0;
    DWORD m_dwReward[SIGNIN_DAYS] = {};
    WCHAR m_szVerifyCode[SIGNIN_CODE_LEN] = {};
    int m_nRetries = 0;
    bool m_bLinkBroken = false;

    CPngImage m_ImageBack;
    HBITMAP m_hStamp = nullptr; // owned
    CSkinButton m_btOK;
    CSkinButton m_btClose;
    CSkinButton m_btGetCode;
    CSkinEdit m_edCode;
};

// The check-in as the user panel runs it: modal, no parent.
INT_PTR RunDailySignIn();
