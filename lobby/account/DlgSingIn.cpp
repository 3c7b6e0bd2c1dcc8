#include <winsock2.h>
#include <windows.h>

#include "lobby/account/DlgSingIn.h"

#include "lobby-controls/information/Information.h"
#include "platform-data/groundwork/GlobalUserInfo.h"
#include "platform/framework/ModuleState.h"
#include "platform/keel/KivRegKey.h"
#include "platform/wirebox/Wirebox.h"
#include "shared/ServerMessageTable.h"
#include "ui/skin/SkinResourceManager.h"

#include <cwchar>
#include <vector>

namespace
{
constexpr LPCWSTR kBackImage = L"QIANDAO_BACK";
constexpr WCHAR kSettingsKey[] = L"Option\\SignIn";
constexpr COLORREF kColorKey = RGB(255, 0, 255);
// Only the key's pixels in these bands are cut out of the window.
constexpr int kRegionColumns = 101;
constexpr int kRegionRows = 131;
constexpr POINT kOKPos = {184, 307};
constexpr POINT kGetCodePos = {74, 322};
constexpr RECT kCodeRect = {74, 347, 174, 371};
constexpr POINT kMobilePos = {74, 307};
constexpr POINT kSignedPos = {54, 327};
constexpr SIZE kGetCodeSize = {90, 22};

HINSTANCE BitmapModule(UINT uID)
{
    HINSTANCE hInstance = AfxFindResourceHandle(MAKEINTRESOURCEW(uID), RT_BITMAP);
    return hInstance ? hInstance : AfxGetInstanceHandle();
}

const tagGlobalUserData* LoggedOnUser()
{
    CGlobalUserInfo* pUserInfo = CGlobalUserInfo::GetInstance();
    return pUserInfo != nullptr ? pUserInfo->GetGlobalUserData() : nullptr;
}
} // namespace

CDlgSingIn::CDlgSingIn(CWnd* pParentWnd) : CDialog(IDD_DLG_SIGN_IN, pParentWnd)
{
    m_MissionManager.InsertMissionItem(this);
}

CDlgSingIn::~CDlgSingIn()
{
    m_MissionManager.DeleteMissionItem(this);
    if (m_hStamp != nullptr)
        ::DeleteObject(m_hStamp);
}

LPCWSTR CDlgSingIn::GetSettingsKey()
{
    return kSettingsKey;
}

CString CDlgSingIn::GetPlaceholderCode()
{
    CKivRegKey key;
    // One longer than a code: an over-long value is seen as such, not cut into one.
    WCHAR szCode[SIGNIN_PLACEHOLDER_CHARS + 2] = {};
    if (key.OpenRegKey(kSettingsKey, false) && key.GetString(L"PlaceholderCode", szCode, ARRAYSIZE(szCode)) &&
        std::wcslen(szCode) == SIGNIN_PLACEHOLDER_CHARS)
        return CString(szCode);
    return CString(SIGNIN_PLACEHOLDER_DEFAULT);
}

BOOL CDlgSingIn::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(L"签到");
    // The picture is the whole window: the caption the template's text brings goes.
    ModifyStyle(WS_CAPTION | WS_THICKFRAME | WS_BORDER | WS_DLGFRAME, 0);
    ModifyStyleEx(WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
    if (HINSTANCE hInstance = AfxFindResourceHandle(kBackImage, L"PNG"))
        m_ImageBack.LoadImageW(hInstance, kBackImage);
    m_hStamp = static_cast<HBITMAP>(::LoadImageW(BitmapModule(IDB_SIGNIN_STAMP), MAKEINTRESOURCEW(IDB_SIGNIN_STAMP),
                                                 IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));

    m_btOK.SubclassDlgItem(IDOK, this);
    m_btClose.SubclassDlgItem(IDC_SIGNIN_CLOSE, this);
    m_btGetCode.SubclassDlgItem(IDC_SIGNIN_GET_CODE, this);
    m_edCode.SubclassDlgItem(IDC_SIGNIN_CODE, this);
    m_edCode.LimitText(SIGNIN_CODE_LEN - 1);
    m_btClose.SetButtonImage(IDB_SIGNIN_CLOSE, BitmapModule(IDB_SIGNIN_CLOSE), true, true);
    m_btOK.SetButtonImage(IDB_SIGNIN_BUTTON, BitmapModule(IDB_SIGNIN_BUTTON), false, true);

    PlaceControls();
    m_btOK.EnableWindow(FALSE);
    ShowCodeInput(false);
    for (int i = 0; i < SIGNIN_DAYS; ++i)
        if (HWND hStamp = ::GetDlgItem(m_hWnd, IDC_SIGNIN_STAMP_FIRST + i))
            ::ShowWindow(hStamp, SW_HIDE);
    CenterWindow();
    MakeRegion();

    StartQuery();
    return TRUE;
}

void CDlgSingIn::PlaceControls()
{
    const int nWidth = m_ImageBack.IsNull() ? 480 : m_ImageBack.GetWidth();
    const int nHeight = m_ImageBack.IsNull() ? 400 : m_ImageBack.GetHeight();
    SetWindowPos(nullptr, 0, 0, nWidth, nHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    const UINT uMove = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
    m_btClose.SetWindowPos(nullptr, nWidth - 34, 50, 0, 0, uMove);
    m_btOK.SetWindowPos(nullptr, kOKPos.x, kOKPos.y, 0, 0, uMove);
    m_btGetCode.SetWindowPos(nullptr, kGetCodePos.x, kGetCodePos.y, kGetCodeSize.cx, kGetCodeSize.cy,
                             SWP_NOZORDER | SWP_NOACTIVATE);
    m_edCode.SetWindowPos(nullptr, kCodeRect.left, kCodeRect.top, kCodeRect.right - kCodeRect.left,
                          kCodeRect.bottom - kCodeRect.top, SWP_NOZORDER | SWP_NOACTIVATE);
    BITMAP bm = {};
    if (m_hStamp != nullptr)
        ::GetObjectW(m_hStamp, sizeof(bm), &bm);
    for (int i = 0; i < SIGNIN_DAYS; ++i)
    {
        HWND hStamp = ::GetDlgItem(m_hWnd, IDC_SIGNIN_STAMP_FIRST + i);
        if (hStamp == nullptr)
            continue;
        if (m_hStamp != nullptr)
            ::SendMessageW(hStamp, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(m_hStamp));
        ::SetWindowPos(hStamp, nullptr, kStampPos[i].x, kStampPos[i].y, bm.bmWidth, bm.bmHeight,
                       SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// The background's key colour shapes the window, but only in the top and left bands, where
// the picture's rounded edge lies.
void CDlgSingIn::MakeRegion()
{
    if (m_ImageBack.IsNull())
        return;
    const int nWidth = m_ImageBack.GetWidth();
    const int nHeight = m_ImageBack.GetHeight();
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = nWidth;
    info.bmiHeader.biHeight = -nHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* pvBits = nullptr;
    HDC hScreen = ::GetDC(nullptr);
    HDC hMemory = ::CreateCompatibleDC(hScreen);
    ::ReleaseDC(nullptr, hScreen);
    HBITMAP hBitmap = ::CreateDIBSection(hMemory, &info, DIB_RGB_COLORS, &pvBits, nullptr, 0);
    if (hBitmap == nullptr || pvBits == nullptr)
    {
        ::DeleteDC(hMemory);
        return;
    }
    HGDIOBJ hOld = ::SelectObject(hMemory, hBitmap);
    m_ImageBack.DrawImage(CDC::FromHandle(hMemory), 0, 0);
    ::GdiFlush();
    const DWORD* pPixels = static_cast<const DWORD*>(pvBits);
    const DWORD dwKey = (GetRValue(kColorKey) << 16) | (GetGValue(kColorKey) << 8) | GetBValue(kColorKey);
    HRGN hRegion = ::CreateRectRgn(0, 0, nWidth, nHeight);
    for (int y = 0; y < nHeight; ++y)
    {
        const int nRowEnd = y < kRegionRows ? nWidth : (nWidth < kRegionColumns ? nWidth : kRegionColumns);
        for (int x = 0; x < nRowEnd; ++x)
        {
            if ((pPixels[y * nWidth + x] & 0x00FFFFFF) != dwKey)
                continue;
            int xEnd = x + 1;
            while (xEnd < nRowEnd && (pPixels[y * nWidth + xEnd] & 0x00FFFFFF) == dwKey)
                ++xEnd;
            HRGN hCut = ::CreateRectRgn(x, y, xEnd, y + 1);
            ::CombineRgn(hRegion, hRegion, hCut, RGN_DIFF);
            ::DeleteObject(hCut);
            x = xEnd;
        }
    }
    ::SelectObject(hMemory, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hMemory);
    // The window owns the region from here on.
    if (::SetWindowRgn(m_hWnd, hRegion, TRUE) == 0)
        ::DeleteObject(hRegion);
}

void CDlgSingIn::StartQuery()
{
    if (GetActiveStatus())
        m_MissionManager.ConcludeMissionItem(this, false);
    m_MissionManager.AvtiveMissionItem(this, false);
}

void CDlgSingIn::ShowCodeInput(bool bShow)
{
    m_edCode.ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    m_btGetCode.ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

// Day i is stamped once signed; the seventh only once today is signed as well.
void CDlgSingIn::ShowStamps()
{
    for (int i = 0; i < SIGNIN_DAYS; ++i)
    {
        const int nDay = i + 1;
        bool bShow = nDay <= m_wSignDays;
        if (nDay == SIGNIN_DAYS)
            bShow = bShow && m_cbTodaySigned != 0;
        if (HWND hStamp = ::GetDlgItem(m_hWnd, IDC_SIGNIN_STAMP_FIRST + i))
            ::ShowWindow(hStamp, bShow ? SW_SHOW : SW_HIDE);
    }
}

bool CDlgSingIn::OnEventMissionLink(INT nErrorCode)
{
    if (nErrorCode != 0)
    {
        if (m_nRetries < kLinkRetries)
        {
            ++m_nRetries;
            if (m_MissionManager.AvtiveMissionItem(this, true))
                return true;
        }
        // Never connected: the dialog stays empty and says nothing. A connection that broke
        // and cannot be made again is told.
        if (m_bLinkBroken)
        {
            m_bLinkBroken = false;
            ShowBox(m_pParentWnd, kBusyText, MB_ICONERROR, 0);
        }
        return true;
    }
    m_nRetries = 0;
    m_bLinkBroken = false;
    const tagGlobalUserData* pUser = LoggedOnUser();
    tagSignInQuery query = {};
    query.dwUserID = pUser != nullptr ? pUser->dwUserID : 0;
    m_MissionManager.SendData(MDM_GP_SIGN_IN, SUB_GP_SIGNIN_QUERY, &query, sizeof(query));
    return true;
}

bool CDlgSingIn::OnEventMissionShut(BYTE cbShutReason)
{
    if (cbShutReason == SHUT_REASON_NORMAL || m_hWnd == nullptr)
        return true;
    m_bLinkBroken = true;
    if (m_nRetries < kLinkRetries)
    {
        ++m_nRetries;
        if (m_MissionManager.AvtiveMissionItem(this, true))
            return true;
    }
    m_bLinkBroken = false;
    ShowBox(m_pParentWnd, kBusyText, MB_ICONERROR, 0);
    return true;
}

const CWireDispatcher<CDlgSingIn>& CDlgSingIn::Replies()
{
    using Dispatcher = CWireDispatcher<CDlgSingIn>;
    static const Dispatcher::tagEntry kEntries[] = {
        {MDM_GP_SIGN_IN, SUB_GP_SIGNIN_INFO, &CDlgSingIn::OnSignInInfo},
        {MDM_GP_SIGN_IN, SUB_GP_SIGNIN_CODE_RESULT, &CDlgSingIn::OnCodeResult},
        {MDM_GP_SIGN_IN, SUB_GP_SIGNIN_RESULT, &CDlgSingIn::OnSignInResult},
    };
    static const Dispatcher dispatcher(GetServerMessageTable(), WireReceiver::Client, kEntries);
    return dispatcher;
}

bool CDlgSingIn::OnEventMissionRead(TCP_Command Command, VOID* pData, WORD wDataSize)
{
    if (Command.wMainCmdID != MDM_GP_SIGN_IN || m_hWnd == nullptr)
        return true;
    bool bResult = true;
    Replies().Dispatch(*this, Command, pData, wDataSize, bResult);
    return true;
}

bool CDlgSingIn::OnSignInInfo(const CWireMessage& message)
{
    const tagSignInInfoHead head = message.Head<tagSignInInfoHead>();
    if (head.lErrorCode != 0)
    {
        ShowBox(this, message.TailText().c_str(), MB_ICONERROR, 0);
        return true;
    }
    for (int i = 0; i < SIGNIN_DAYS; ++i)
        m_dwReward[i] = head.dwReward[i];
    m_wSignDays = head.wSignDays;
    m_cbTodaySigned = head.cbTodaySigned != 0 ? 1 : 0;
    ShowStamps();
    m_btOK.EnableWindow(m_cbTodaySigned == 0);
    ShowCodeInput(m_wSignDays >= SIGNIN_CODE_FROM_DAYS && m_cbTodaySigned == 0);
    m_cbInfoReceived = 1;
    Invalidate(FALSE);
    return true;
}

void CDlgSingIn::ShowAnswer(LONG lResultCode, const std::wstring& strText)
{
    ShowBox(m_pParentWnd, strText.c_str(), lResultCode != 0 ? MB_ICONERROR : MB_ICONINFORMATION, 0);
}

bool CDlgSingIn::OnCodeResult(const CWireMessage& message)
{
    ShowAnswer(message.Head<tagSignInResult>().lResultCode, message.TailText());
    return true;
}

bool CDlgSingIn::OnSignInResult(const CWireMessage& message)
{
    const LONG lResultCode = message.Head<tagSignInResult>().lResultCode;
    if (lResultCode == 0)
    {
        m_cbTodaySigned = 1;
        ++m_wSignDays;
        ShowCodeInput(false);
        ShowStamps();
        Invalidate(FALSE);
    }
    else
    {
        // A wrong code or a busy server: the user may try again.
        m_btOK.EnableWindow(TRUE);
    }
    ShowAnswer(lResultCode, message.TailText());
    return true;
}

bool CDlgSingIn::RequestCode()
{
    const tagGlobalUserData* pUser = LoggedOnUser();
    if (pUser == nullptr)
        return false;
    tagSignInCodeRequest request = {};
    ::lstrcpynW(request.szMobilePhone, pUser->szMobilePhone, SIGNIN_MOBILE_LEN);
    return m_MissionManager.SendData(MDM_GP_SIGN_IN, SUB_GP_SIGNIN_CODE, &request, sizeof(request));
}

bool CDlgSingIn::SubmitSignIn()
{
    const bool bCodeAsked = m_edCode.m_hWnd != nullptr && m_edCode.IsWindowVisible();
    CString strCode;
    if (bCodeAsked)
    {
        GetDlgItemText(IDC_SIGNIN_CODE, strCode);
        if (strCode.IsEmpty())
        {
            ShowBox(this, kNoCodeText, MB_ICONERROR, 30);
            m_edCode.SetFocus();
            return false;
        }
    }
    else
        strCode = GetPlaceholderCode();
    ::lstrcpynW(m_szVerifyCode, strCode, SIGNIN_CODE_LEN);

    const tagGlobalUserData* pUser = LoggedOnUser();
    tagSignInSubmit submit = {};
    submit.dwUserID = pUser != nullptr ? pUser->dwUserID : 0;
    if (pUser != nullptr)
        ::lstrcpynW(submit.szMobilePhone, pUser->szMobilePhone, SIGNIN_MOBILE_LEN);
    ::lstrcpynW(submit.szVerifyCode, m_szVerifyCode, SIGNIN_CODE_LEN);
    m_btOK.EnableWindow(FALSE);
    if (m_MissionManager.SendData(MDM_GP_SIGN_IN, SUB_GP_SIGNIN_SUBMIT, &submit, sizeof(submit)))
        return true;
    // Dropped with the connection down: nothing is on its way, so the user may press again.
    m_btOK.EnableWindow(TRUE);
    return false;
}

void CDlgSingIn::OnOK()
{
    SubmitSignIn();
}

BOOL CDlgSingIn::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED)
    {
        switch (LOWORD(wParam))
        {
        case IDC_SIGNIN_CLOSE:
            EndDialog(IDCANCEL);
            return TRUE;
        case IDC_SIGNIN_GET_CODE:
            RequestCode();
            return TRUE;
        default:
            break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CDlgSingIn::DrawView(CDC* pDC)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    CBufferDC buffer(pDC, rcClient);
    if (!buffer.IsValid())
        return;
    CDC* pDraw = &buffer;
    pDraw->FillSolidRect(&rcClient, RGB(255, 255, 255));
    if (!m_ImageBack.IsNull())
        m_ImageBack.DrawImage(pDraw, 0, 0, rcClient.Width(), rcClient.Height(), 0, 0);
    if (m_cbInfoReceived == 0)
        return;

    CScopedSelect font(pDraw, CSkinResourceManager::GetSkinFont());
    pDraw->SetBkMode(TRANSPARENT);
    pDraw->SetTextColor(kRewardColor);
    for (int i = 0; i < SIGNIN_DAYS; ++i)
    {
        WCHAR szReward[16];
        std::swprintf(szReward, ARRAYSIZE(szReward), L"X%lu", static_cast<unsigned long>(m_dwReward[i]));
        pDraw->TextOut(kRewardPos[i].x, kRewardPos[i].y, szReward);
    }
    if (m_wSignDays >= SIGNIN_CODE_FROM_DAYS && m_cbTodaySigned == 0)
        if (const tagGlobalUserData* pUser = LoggedOnUser())
        {
            WCHAR szMobile[SIGNIN_MOBILE_LEN] = {};
            ::lstrcpynW(szMobile, pUser->szMobilePhone, SIGNIN_MOBILE_LEN);
            pDraw->SetTextColor(kMobileColor);
            pDraw->TextOut(kMobilePos.x, kMobilePos.y, szMobile);
        }
    if (m_cbTodaySigned != 0)
    {
        pDraw->SetTextColor(kSignedColor);
        pDraw->TextOut(kSignedPos.x, kSignedPos.y, kSignedText);
    }
}

void CDlgSingIn::OnPaint()
{
    CPaintDC dc(this);
    DrawView(&dc);
}

BOOL CDlgSingIn::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CDlgSingIn::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (point.y < kDragBand)
    {
        ::ReleaseCapture();
        PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
        return;
    }
    CDialog::OnLButtonDown(nFlags, point);
}

void CDlgSingIn::OnDestroy()
{
    if (GetActiveStatus())
        m_MissionManager.ConcludeMissionItem(this, false);
    CDialog::OnDestroy();
}

BOOL CDlgSingIn::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_PRINTCLIENT)
    {
        DrawView(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
        *pResult = 0;
        return TRUE;
    }
    return CDialog::OnMessage(message, wParam, lParam, pResult);
}

void CDlgSingIn::ShowBox(CWnd* pOwner, LPCWSTR pszText, UINT uType, UINT nElapse)
{
    CInformation information(pOwner != nullptr && pOwner->m_hWnd != nullptr ? pOwner : nullptr);
    information.ShowMessageBox(pszText, uType, nElapse);
}

INT_PTR RunDailySignIn()
{
    CDlgSingIn dialog;
    return dialog.DoModal();
}
