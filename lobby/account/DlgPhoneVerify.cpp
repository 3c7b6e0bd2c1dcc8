/*
 * Runs a modeless window that verifies an account by phone, either to reset a password or to
 * unlock a machine. Input is open in two stages: first account and mobile number, then the code,
 * and while a request is pending its own stage is locked. ReadInput checks the controls and copies
 * them into fields, a mission is started through IAccountMissionLink, and the two request builders
 * turn those fields into packets. The result handlers then move to the next stage or open the
 * failed one again.
 */
#include <winsock2.h>
#include <windows.h>

#include "lobby/account/DlgPhoneVerify.h"

#include <cstring>

#include "lobby-controls/information/Information.h"
#include "lobby/account/AccountMissionLink.h"

namespace
{
constexpr LPCWSTR kCaptionReset = L"重置密码";
constexpr LPCWSTR kCaptionUnlock = L"解锁机器";
constexpr LPCWSTR kMobileLength = L"手机号码长度不对！";
constexpr LPCWSTR kCodeLength = L"验证码长度不对！";
constexpr LPCWSTR kAccountEmpty = L"账户名不能为空！";

// The text cut to the field, always terminated.
template <int N>
void StoreText(WCHAR (&szField)[N], const CString& strText)
{
    ::lstrcpynW(szField, strText, N);
}
} // namespace

CDlgPhoneVerify::CDlgPhoneVerify() : CSkinDialog(IDD_PHONE_VERIFY, nullptr)
{
}

// Destroys the window while this class's members still exist, since its controls are subclassed by
// them.
CDlgPhoneVerify::~CDlgPhoneVerify()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
}

bool CDlgPhoneVerify::CreateDialogWindow(CWnd* /*pParentWnd*/)
{
    // The desktop as the parent (not the lobby's frame, the framework's default): no owner, so
    // it has its own taskbar button and stays up whatever becomes of the frame. The wrapper is
    // a temporary one: it is not kept.
    const bool bCreated = Create(IDD_PHONE_VERIFY, CWnd::FromHandle(::GetDesktopWindow())) != FALSE;
    m_pParentWnd = nullptr;
    return bCreated;
}

BOOL CDlgPhoneVerify::OnInitDialog()
{
    CSkinDialog::OnInitDialog();

    m_edAccounts.SubclassDlgItem(IDC_PHONE_ACCOUNT, this);
    m_edMobilePhone.SubclassDlgItem(IDC_PHONE_MOBILE, this);
    m_edVerifyCode.SubclassDlgItem(IDC_PHONE_CODE, this);
    m_btGetCode.SubclassDlgItem(IDC_PHONE_GET_CODE, this);
    m_btSubmit.SubclassDlgItem(IDC_PHONE_SUBMIT, this);
    m_btClose.SubclassDlgItem(IDC_PHONE_CLOSE, this);

    // Typing stops at the field's capacity; set text can still be longer, which the checks
    // catch. The mobile number is not limited: a number typed or pasted one digit too long
    // must be refused, not cut to another number and sent.
    m_edAccounts.LimitText(PHONE_ACCOUNT_LEN - 1);
    m_edVerifyCode.LimitText(PHONE_CODE_LEN - 1);

    // UpdateCaption does nothing without a window, so a mode chosen before creation only shows up
    // in the title through this call.
    UpdateCaption();
    SetWindowPos(nullptr, 0, 0, kWindowWidth, kWindowHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    LayoutControls();
    CenterWindow();
    // Runs last, as it needs the controls in place; it puts the window into the first stage, with
    // the account input open and the code input locked.
    ResetInput();
    return FALSE;
}

// In pixels below the skinned caption: dialog units would follow the template font and
// push the close button out of the fixed window.
void CDlgPhoneVerify::LayoutControls()
{
    // Rows are 34 pixels apart. The 24 pixel buttons start one pixel above their 22 pixel edits,
    // so both share a middle line. The close button is centred and ends 40 - 26 = 14 pixels above
    // the bottom border.
    const tagEncircleInfo& frame = m_SkinAttribute.m_EncircleInfoFrame;
    const int yTop = frame.nTBorder + 18;
    const UINT uFlags = SWP_NOZORDER | SWP_NOACTIVATE;
    struct { int nID; int x, y, cx, cy; } const places[] = {
        {IDC_PHONE_ACCOUNT, 120, yTop, 160, 22},
        {IDC_PHONE_MOBILE, 120, yTop + 34, 160, 22},
        {IDC_PHONE_GET_CODE, 290, yTop + 33, 88, 24},
        {IDC_PHONE_CODE, 120, yTop + 68, 160, 22},
        {IDC_PHONE_SUBMIT, 290, yTop + 67, 88, 24},
        {IDC_PHONE_CLOSE, (kWindowWidth - 80) / 2, kWindowHeight - frame.nBBorder - 40, 80, 26},
        {IDC_PHONE_LABEL_ACCOUNT, 20, yTop + 4, 94, 16},
        {IDC_PHONE_LABEL_MOBILE, 20, yTop + 38, 94, 16},
        {IDC_PHONE_LABEL_CODE, 20, yTop + 72, 94, 16},
    };
    for (const auto& place : places)
    {
        if (HWND hItem = ::GetDlgItem(m_hWnd, place.nID))
            ::SetWindowPos(hItem, nullptr, place.x, place.y, place.cx, place.cy, uFlags);
    }
}

// Any mode other than the password reset gets the unlock caption.
void CDlgPhoneVerify::UpdateCaption()
{
    if (m_hWnd != nullptr)
        SetWindowText(m_cbMode == PHONE_MODE_RESET_PASSWORD ? kCaptionReset : kCaptionUnlock);
}

void CDlgPhoneVerify::EnableItem(int nID, bool bEnable)
{
    if (HWND hItem = ::GetDlgItem(m_hWnd, nID))
        ::EnableWindow(hItem, bEnable ? TRUE : FALSE);
}

// Empties the controls and returns to the first stage. The fields filled by ReadInput keep their
// last values until the next successful read.
void CDlgPhoneVerify::ResetInput()
{
    if (m_hWnd == nullptr)
        return;
    SetDlgItemText(IDC_PHONE_ACCOUNT, L"");
    SetDlgItemText(IDC_PHONE_MOBILE, L"");
    SetDlgItemText(IDC_PHONE_CODE, L"");
    LockAccountInput(false);
    LockCodeInput(true);
}

// The button that requests a code is part of this group, so a second request cannot be started
// while one is pending.
void CDlgPhoneVerify::LockAccountInput(bool bLock)
{
    EnableItem(IDC_PHONE_ACCOUNT, !bLock);
    EnableItem(IDC_PHONE_MOBILE, !bLock);
    EnableItem(IDC_PHONE_GET_CODE, !bLock);
}

void CDlgPhoneVerify::LockCodeInput(bool bLock)
{
    EnableItem(IDC_PHONE_CODE, !bLock);
    EnableItem(IDC_PHONE_SUBMIT, !bLock);
}

// Checks everything before storing anything, so a refused input leaves the fields of the last
// accepted one intact. The mobile number is tested first, then the code if asked for, then the
// account, and only the first failure is shown.
bool CDlgPhoneVerify::ReadInput(bool bWithCode)
{
    CString strAccounts;
    CString strMobile;
    CString strCode;
    // Reading also works on disabled edits. SubmitCode relies on this, because account and mobile
    // number are still locked in the second stage.
    GetDlgItemText(IDC_PHONE_ACCOUNT, strAccounts);
    GetDlgItemText(IDC_PHONE_MOBILE, strMobile);
    if (bWithCode)
        GetDlgItemText(IDC_PHONE_CODE, strCode);

    if (strMobile.GetLength() != kMobileDigits)
    {
        ShowMessage(kMobileLength, MB_ICONERROR, kBoxElapse);
        return false;
    }
    if (bWithCode && strCode.GetLength() != kCodeDigits)
    {
        ShowMessage(kCodeLength, MB_ICONERROR, kBoxElapse);
        return false;
    }
    if (strAccounts.IsEmpty())
    {
        ShowMessage(kAccountEmpty, MB_ICONERROR, kBoxElapse);
        return false;
    }

    StoreText(m_szAccounts, strAccounts);
    StoreText(m_szMobilePhone, strMobile);
    if (bWithCode)
        StoreText(m_szVerifyCode, strCode);
    return true;
}

bool CDlgPhoneVerify::RequestCode()
{
    if (!ReadInput(false))
        return false;
    // Locked before the mission starts, so that a result handled during the call is not overridden
    // by a late lock. False means the input was refused and nothing was locked or sent.
    LockAccountInput(true);
    MissionStartVerifyCode();
    return true;
}

bool CDlgPhoneVerify::SubmitCode()
{
    if (!ReadInput(true))
        return false;
    LockCodeInput(true);
    MissionStartVerifySubmit();
    return true;
}

// The window is only hidden, with its controls and texts, and can be shown again; the destructor
// is what destroys it.
void CDlgPhoneVerify::CloseVerify()
{
    ShowWindow(SW_HIDE);
    MissionReopenLogon();
}

BOOL CDlgPhoneVerify::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED)
    {
        switch (LOWORD(wParam))
        {
        case IDC_PHONE_GET_CODE:
            RequestCode();
            return TRUE;
        case IDC_PHONE_SUBMIT:
            SubmitCode();
            return TRUE;
        case IDC_PHONE_CLOSE:
            CloseVerify();
            return TRUE;
        default:
            break;
        }
    }
    return CSkinDialog::OnCommand(wParam, lParam);
}

// The frame's close button posts WM_CLOSE; it must leave the way 1112 does, not through
// the swallowed Escape.
void CDlgPhoneVerify::OnClose()
{
    CloseVerify();
}

// Builds the packet from the fields stored by ReadInput, not from the controls. The purpose is
// handed back separately, even when 0 is returned for a null buffer or an unknown mode. The caller
// must provide room for a whole tagPhoneCodeRequest, as no size is passed in.
WORD CDlgPhoneVerify::GetCodeRequest(BYTE* pcbBuffer, BYTE& cbPurpose)
{
    cbPurpose = m_cbMode;
    if (pcbBuffer == nullptr || (m_cbMode != PHONE_MODE_RESET_PASSWORD && m_cbMode != PHONE_MODE_UNLOCK_MACHINE))
        return 0;
    // Zeroed first, because StoreText writes only up to the terminator and the whole structure is
    // copied out, including the unused ends of its texts.
    tagPhoneCodeRequest request = {};
    StoreText(request.szAccounts, m_szAccounts);
    StoreText(request.szMobilePhone, m_szMobilePhone);
    std::memcpy(pcbBuffer, &request, sizeof(request));
    return sizeof(request);
}

// Unlike the code request, this packet carries the mode inside it. The buffer must hold a whole
// tagPhoneVerifyRequest.
WORD CDlgPhoneVerify::GetVerifyRequest(BYTE* pcbBuffer)
{
    if (pcbBuffer == nullptr)
        return 0;
    tagPhoneVerifyRequest request = {};
    request.cbMode = m_cbMode;
    StoreText(request.szAccounts, m_szAccounts);
    StoreText(request.szMobilePhone, m_szMobilePhone);
    StoreText(request.szVerifyCode, m_szVerifyCode);
    std::memcpy(pcbBuffer, &request, sizeof(request));
    return sizeof(request);
}

// The message is a fixed head followed by a text of variable length. If it is shorter than the
// head, both outputs stay untouched.
bool CDlgPhoneVerify::ParseResult(const CWireMessage& message, LONG& lResultCode, CString& strText)
{
    if (message.Size() < sizeof(tagPhoneResult))
        return false;
    lResultCode = message.Head<tagPhoneResult>().lResultCode;
    strText = CString(message.TailText());
    return true;
}

bool CDlgPhoneVerify::OnCodeResult(const CWireMessage& message)
{
    LONG lResultCode = 0;
    CString strText;
    if (!ParseResult(message, lResultCode, strText))
        return true;
    // Zero is success. A failure opens the account input for another try. A success opens only the
    // code input: account and mobile number stay locked, so the code is submitted with the same
    // data it was requested for.
    if (lResultCode != 0)
    {
        // The locks change before the box is shown, so the controls already match the result while
        // it is up.
        LockAccountInput(false);
        ShowMessage(strText, MB_ICONERROR, kBoxElapse);
    }
    else
    {
        LockCodeInput(false);
        ShowMessage(strText, MB_ICONINFORMATION, kBoxElapse);
    }
    return true;
}

// Both modes treat the reply to a code request alike; the separate entries only let the caller
// name which one it was.
bool CDlgPhoneVerify::OnResetCodeResult(const CWireMessage& message)
{
    return OnCodeResult(message);
}

bool CDlgPhoneVerify::OnUnlockCodeResult(const CWireMessage& message)
{
    return OnCodeResult(message);
}

bool CDlgPhoneVerify::OnVerifyResult(const CWireMessage& message)
{
    LONG lResultCode = 0;
    CString strText;
    if (!ParseResult(message, lResultCode, strText))
        return true;
    // A failure lets the user correct the code and submit again. After a success the code input
    // stays locked, so the same code cannot be submitted twice before ResetInput.
    if (lResultCode != 0)
    {
        LockCodeInput(false);
        ShowMessage(strText, MB_ICONERROR, kBoxElapse);
    }
    else
    {
        ShowMessage(strText, MB_ICONINFORMATION, kBoxElapse);
    }
    return true;
}

// False when there is no mission link or when it declines to start.
bool CDlgPhoneVerify::MissionStartVerifyCode()
{
    IAccountMissionLink* pMission = IAccountMissionLink::GetInstance();
    return pMission != nullptr && pMission->StartVerifyCode();
}

bool CDlgPhoneVerify::MissionStartVerifySubmit()
{
    IAccountMissionLink* pMission = IAccountMissionLink::GetInstance();
    return pMission != nullptr && pMission->StartVerifySubmit();
}

void CDlgPhoneVerify::MissionReopenLogon()
{
    if (IAccountMissionLink* pMission = IAccountMissionLink::GetInstance())
        pMission->ReopenLogonFromVerify();
}

// Boxes raised by this class go through here, with this window as their parent.
int CDlgPhoneVerify::ShowMessage(LPCWSTR pszText, UINT uType, UINT nElapse)
{
    CInformation information(this);
    return information.ShowMessageBox(pszText, uType, nElapse);
}
