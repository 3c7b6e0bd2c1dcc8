/*
 * Paints the logged-on user's data and turns button clicks into dialogs, a card window or lobby
 * events. The panel registers its window with the event hub in OnCreate, and events come back
 * through OnMessage to OnLobbyEvent, which repaints, switches the buttons or copies the identity
 * text. The card is created on first use and then kept, hidden between uses. Both windows read the
 * global user data afresh at each paint through LoggedOnUser, so an Invalidate is enough to show a
 * change. The same drawing method serves WM_PAINT and WM_PRINTCLIENT.
 */
#include <winsock2.h>
#include <windows.h>

#include "lobby/shell/UserInfoPanel.h"

#include "avatars/FaceItemControl.h"
#include "lobby/account/DlgSingIn.h"
#include "lobby/account/UserCenterLink.h"
#include "lobby-controls/information/Information.h"
#include "lobby-controls/userlist/UserItemElement.h"
#include "lobby/shell/LobbyEventHub.h"
#include "lobby/shell/res/PanelsResource.h"
#include "platform-data/groundwork/GlobalUserInfo.h"
#include "platform/framework/ModuleState.h"
#include "platform/keel/KivService.h"
#include "ui/images/BitImage.h"
#include "ui/images/SkinRenderManager.h"
#include "ui/skin/SkinResourceManager.h"

#include <cwchar>
#include <iterator>

namespace
{
constexpr LPCWSTR kProductName = L"Quenby游戏中心";
constexpr COLORREF kColorKey = RGB(255, 0, 255);

// Falls back to the application's own instance when the resource search finds no module, so the
// buttons get a non-null module to load from if there is one. LoadSkinBitmap gives up in that case
// instead.
HINSTANCE BitmapModule(UINT uID)
{
    HINSTANCE hInstance = AfxFindResourceHandle(MAKEINTRESOURCEW(uID), RT_BITMAP);
    return hInstance ? hInstance : AfxGetInstanceHandle();
}

bool LoadSkinBitmap(CBitImage& image, UINT uID)
{
    HINSTANCE hInstance = AfxFindResourceHandle(MAKEINTRESOURCEW(uID), RT_BITMAP);
    if (hInstance == nullptr || !image.LoadFromResource(hInstance, uID))
        return false;
    // The render manager works on the freshly loaded image. Since the background pictures are
    // loaded again at each paint, a repaint also picks up what the manager applies at that moment.
    if (CSkinRenderManager* pRender = CSkinRenderManager::GetInstance())
        pRender->RenderImage(image);
    return true;
}

// Null stands for "nobody logged on", which covers both a missing user object and a user ID of 0.
// Callers test the pointer and draw or copy nothing without it.
const tagGlobalUserData* LoggedOnUser()
{
    CGlobalUserInfo* pUserInfo = CGlobalUserInfo::GetInstance();
    if (pUserInfo == nullptr || pUserInfo->GetGlobalUserData()->dwUserID == 0)
        return nullptr;
    return pUserInfo->GetGlobalUserData();
}

// Reads no further than the array: a field whose N characters are all used has no terminator, and
// wcsnlen then stops at N. A shorter text ends at its first null.
template <size_t N>
CString FieldText(const WCHAR (&field)[N])
{
    return CString(field, static_cast<int>(wcsnlen(field, N)));
}

// Faces go through the face-item control the application handed to the user element;
// without one the face space stays blank. bBig: the card's big picture of the system face.
void DrawUserFace(CDC* pDC, const tagGlobalUserData& user, int x, int y, int cx, int cy, bool bBig)
{
    CUserItemElement* pElement = CUserItemElement::GetInstance();
    IFaceItemControl* pFace = pElement ? pElement->GetFaceItemControl() : nullptr;
    if (pFace == nullptr)
        return;
    if (bBig)
        pFace->DrawFaceBig(pDC, x, y, cx, cy, user.wFaceID);
    else
    {
        // The system face lies under a picture face: it shows while none is cached that decodes.
        pFace->DrawFaceNormal(pDC, x, y, cx, cy, user.wFaceID, static_cast<WORD>(0));
        if (user.dwCustomID != 0)
            pFace->DrawFaceNormal(pDC, x, y, cx, cy, user.dwUserID, user.dwCustomID, 0);
    }
}

// The user-service centre (lobby/account/UserCenterLink.h) and the daily check-in, both
// modal without a parent. cbPage 0 is the default page.
void OpenUserCenter(CWnd*, BYTE cbPage)
{
    RunUserCenter(cbPage != 0 ? cbPage : USER_CENTER_PAGE_ACCOUNT);
}

void OpenDailySignIn(CWnd*)
{
    RunDailySignIn();
}

// The message box of the whole system; one place for the panel's boxes.
int ShowPanelMessage(LPCWSTR pszText, UINT uType, UINT nElapse)
{
    return ShowInformation(pszText, uType, nElapse);
}
} // namespace

// ---------------------------------------------------------------- CDlgUserInfoPopup

CDlgUserInfoPopup::CDlgUserInfoPopup(CWnd* pParentWnd)
    : CDialog(IDD_USER_INFO_POPUP, pParentWnd), m_pIUserOrderParser(nullptr)
{
}

CDlgUserInfoPopup::~CDlgUserInfoPopup() = default;

CString CDlgUserInfoPopup::GetMemberDescribe(BYTE cbMemberOrder) const
{
    IUserOrderParser* pParser = m_pIUserOrderParser;
    if (pParser == nullptr)
        if (CUserItemElement* pElement = CUserItemElement::GetInstance())
            pParser = pElement->GetUserOrderParser();
    if (pParser)
    {
        LPCWSTR pszName = pParser->GetMemberDescribe(cbMemberOrder);
        // An empty name from the parser is treated like a missing one, so the card does not show a
        // bare label.
        if (pszName && pszName[0] != 0)
            return CString(pszName);
    }
    return CString(L"普通玩家");
}

// The card takes the size of its background bitmap; if that cannot be loaded, it keeps the size
// from the dialog template. Returning FALSE tells Windows not to give the focus to the default
// control.
BOOL CDlgUserInfoPopup::OnInitDialog()
{
    CDialog::OnInitDialog();
    CBitImage back;
    if (LoadSkinBitmap(back, IDB_USER_POPUP_BACK))
        SetWindowPos(nullptr, 0, 0, back.GetWidth(), back.GetHeight(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    // The two buttons already exist in the dialog template and are attached to the skin objects
    // here, so this must wait until the dialog and its controls are created. Their positions are
    // fixed pixels that suit the background picture, not the template's layout.
    m_btModify.SubclassDlgItem(IDC_POPUP_MODIFY, this);
    m_btScore.SubclassDlgItem(IDC_POPUP_SCORE, this);
    m_btModify.SetWindowPos(nullptr, 110, 135, 65, 20, SWP_NOZORDER | SWP_NOACTIVATE);
    m_btScore.SetWindowPos(nullptr, 194, 135, 65, 20, SWP_NOZORDER | SWP_NOACTIVATE);
    // The score button stays disabled, and OnCommand answers its ID without doing anything.
    m_btScore.EnableWindow(FALSE);
    return FALSE;
}

BOOL CDlgUserInfoPopup::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam))
    {
    case IDC_POPUP_MODIFY:
        OpenUserCenter(this, 0);
        return TRUE;
    case IDC_POPUP_SCORE:
        return TRUE;
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}

// Left empty on purpose of behaviour: confirming the dialog does not run the base class's closing,
// and the card goes away through OnActivate.
void CDlgUserInfoPopup::OnOK()
{
}

// Everything is drawn into a memory buffer for the target DC, so partial drawing does not flicker
// on screen. The white fill remains visible when the background bitmap is missing, and without a
// logged-on user the card shows the background alone.
void CDlgUserInfoPopup::DrawCard(CDC* pDC)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    CBufferDC buffer(pDC, rcClient);
    if (!buffer.IsValid())
        return;
    CDC* pDraw = &buffer;
    pDraw->FillSolidRect(&rcClient, RGB(255, 255, 255));
    CBitImage back;
    if (LoadSkinBitmap(back, IDB_USER_POPUP_BACK))
        back.BitBlt(pDraw->GetSafeHdc(), 0, 0);

    if (const tagGlobalUserData* pUser = LoggedOnUser())
    {
        DrawUserFace(pDraw, *pUser, 5, 5, 100, 150, true);
        CScopedSelect font(pDraw, CSkinResourceManager::GetSkinFont());
        pDraw->SetBkMode(TRANSPARENT);
        pDraw->SetTextColor(RGB(0, 0, 0));
        CString strText;
        strText.Format(L"用 户 ID:%lu", pUser->dwGameID);
        pDraw->TextOut(110, 10, strText);
        // GetString passes a plain pointer, which %s needs in a variable argument list. The
        // temporary string behind it lives until the Format call has ended.
        strText.Format(L"用户等级:%s", GetMemberDescribe(pUser->cbMemberOrder).GetString());
        pDraw->TextOut(110, 30, strText);
        strText.Format(L"个性签名：%s", FieldText(pUser->szUnderWrite).GetString());
        // The signature wraps inside an area 150 pixels wide and 80 high that ends above the
        // buttons at 135. DT_EDITCONTROL leaves out a last line that would fit only in part, and
        // DT_NOPREFIX keeps an "&" in the user's text as a character.
        CRect rcUnderWrite(110, 50, 260, 130);
        pDraw->DrawText(strText, &rcUnderWrite, DT_LEFT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX);
    }
}

void CDlgUserInfoPopup::OnPaint()
{
    CPaintDC dc(this);
    DrawCard(&dc);
}

BOOL CDlgUserInfoPopup::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased, because DrawCard fills the whole client area itself; a
    // separate erase would flicker.
    return TRUE;
}

void CDlgUserInfoPopup::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CDialog::OnActivate(nState, pWndOther, bMinimized);
    // Hiding, not destroying, keeps the window for the next ShowUserInfoPopup.
    if (nState == WA_INACTIVE)
        ShowWindow(SW_HIDE);
}

BOOL CDlgUserInfoPopup::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_PRINTCLIENT)
    {
        // The sender's device context comes in wParam, so the card is drawn there without
        // BeginPaint.
        DrawCard(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
        *pResult = 0;
        return TRUE;
    }
    return CDialog::OnMessage(message, wParam, lParam, pResult);
}

// ---------------------------------------------------------------- CUserInfoPanel

CUserInfoPanel::CUserInfoPanel() : m_pDlgUserInfoPopup(nullptr), m_pIUserOrderParser(nullptr)
{
}

CUserInfoPanel::~CUserInfoPanel()
{
    // OnDestroy has destroyed the card's window by the time a normally closed panel is deleted;
    // the object itself is released here. It is null if the card was never opened.
    delete m_pDlgUserInfoPopup;
}

// Fills the buffer from its end towards the front, so no reversing is needed. For -1234567 it
// writes 7, 6, 5, a comma once three digits stand, then 4, 3, 2, another comma, 1 and last the
// sign, giving "-1,234,567". The longest value has 19 digits, 6 commas, a sign and the terminator,
// 27 characters, which fits the 32.
CString CUserInfoPanel::FormatThousands(INT64 lValue)
{
    // The magnitude in unsigned arithmetic: -INT64_MIN does not fit an INT64.
    const bool bNegative = lValue < 0;
    UINT64 uMagnitude = bNegative ? 0 - static_cast<UINT64>(lValue) : static_cast<UINT64>(lValue);
    WCHAR szBuffer[32];
    int nPos = static_cast<int>(std::size(szBuffer)) - 1;
    szBuffer[nPos] = 0;
    int nDigits = 0;
    // The test comes after the body so that zero still produces one digit, "0".
    do
    {
        if (nDigits > 0 && nDigits % 3 == 0)
            szBuffer[--nPos] = L',';
        szBuffer[--nPos] = static_cast<WCHAR>(L'0' + uMagnitude % 10);
        uMagnitude /= 10;
        ++nDigits;
    } while (uMagnitude != 0);
    if (bNegative)
        szBuffer[--nPos] = L'-';
    return CString(szBuffer + nPos);
}

CString CUserInfoPanel::FormatIdentity(const tagGlobalUserData& userData)
{
    CString strText;
    strText.Format(L"我在%s的用户ID为 %lu 昵称为 %s 请核对！！", kProductName, userData.dwGameID,
                   FieldText(userData.szNickName).GetString());
    // The cut takes the end of the sentence first. The fixed words and a ten-digit ID take 40
    // characters, so a nickname of 24 would make 64 and cost the final exclamation mark.
    return strText.GetLength() > 63 ? strText.Left(63) : strText;
}

void CUserInfoPanel::SetUserOrderParser(IUserOrderParser* pParser)
{
    // The pointer is kept even when there is no card yet, since ShowUserInfoPopup passes it on
    // when it creates one.
    m_pIUserOrderParser = pParser;
    if (m_pDlgUserInfoPopup)
        m_pDlgUserInfoPopup->SetUserOrderParser(pParser);
}

CSkinButton* CUserInfoPanel::GetButton(UINT uID)
{
    switch (uID)
    {
    case IDC_BT_SETTING: return &m_btSetting;
    case IDC_BT_SIGN_IN: return &m_btSignIn;
    case IDC_BT_MODIFY: return &m_btModify;
    case IDC_BT_COPY: return &m_btCopy;
    default: return nullptr;
    }
}

int CUserInfoPanel::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (CLobbyEventHub* pHub = CLobbyEventHub::GetInstance())
        pHub->AddEventWindow(m_hWnd);

    // The buttons start with an empty rectangle and disabled: OnSize gives them their places, and
    // the logon event enables them.
    const CRect rcCreate(0, 0, 0, 0);
    const DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_DISABLED | BS_PUSHBUTTON;
    struct
    {
        CSkinButton* pButton;
        UINT uID;
        UINT uBitmap;
        LPCWSTR pszCaption;
    } const buttons[] = {
        {&m_btSetting, IDC_BT_SETTING, IDB_PANEL_SETTING, L""},
        {&m_btSignIn, IDC_BT_SIGN_IN, IDB_PANEL_SIGN_IN, L"签到"},
        {&m_btModify, IDC_BT_MODIFY, IDB_PANEL_MODIFY, L""},
        {&m_btCopy, IDC_BT_COPY, IDB_PANEL_COPY, L""},
    };
    for (const auto& button : buttons)
    {
        button.pButton->Create(button.pszCaption, dwStyle, rcCreate, this, button.uID);
        button.pButton->SetButtonImage(button.uBitmap, BitmapModule(button.uBitmap), true, true);
    }

    // The panel's height comes from the middle background bitmap and its width from the creation
    // data. This follows the creation of the buttons, because OnSize does nothing until they
    // exist.
    CBitImage middle;
    HINSTANCE hMiddle = AfxFindResourceHandle(MAKEINTRESOURCEW(IDB_USER_PANEL_M), RT_BITMAP);
    if (hMiddle && middle.LoadFromResource(hMiddle, IDB_USER_PANEL_M))
        SetWindowPos(nullptr, 0, 0, lpCreateStruct->cx, middle.GetHeight(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    m_ToolTip.Create(this);
    m_ToolTip.Activate(TRUE);
    m_ToolTip.AddTool(&m_btSetting, L"个人设置");
    m_ToolTip.AddTool(&m_btSignIn, L"签到");
    m_ToolTip.AddTool(&m_btModify, L"修改资料");
    m_ToolTip.AddTool(&m_btCopy, L"复制我的信息");
    return 0;
}

void CUserInfoPanel::OnDestroy()
{
    // Window handles are reused: a dead panel must not leave its handle registered.
    if (CLobbyEventHub* pHub = CLobbyEventHub::GetInstance())
        pHub->RemoveEventWindow(m_hWnd);
    // Only the card's window goes here; ShowUserInfoPopup can create a new one for the same
    // object.
    if (m_pDlgUserInfoPopup && m_pDlgUserInfoPopup->m_hWnd)
        m_pDlgUserInfoPopup->DestroyWindow();
    CWnd::OnDestroy();
}

void CUserInfoPanel::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // A size message can arrive before OnCreate has made the buttons, and then there is nothing to
    // place.
    if (m_btSetting.m_hWnd == nullptr)
        return;
    CRect rcSetting;
    m_btSetting.GetWindowRect(&rcSetting);
    const UINT uFlags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE;
    // The four moves are collected and carried out together, which avoids showing the buttons in
    // between. The visible three keep their size and sit 48 pixels apart, measured from the right
    // edge: with cx 300 they start at 145, 193 and 241.
    HDWP hDwp = ::BeginDeferWindowPos(4);
    hDwp = ::DeferWindowPos(hDwp, m_btCopy, nullptr, cx - 155, 82, 0, 0, uFlags);
    hDwp = ::DeferWindowPos(hDwp, m_btModify, nullptr, cx - 107, 82, 0, 0, uFlags);
    hDwp = ::DeferWindowPos(hDwp, m_btSetting, nullptr, cx - 59, 82, 0, 0, uFlags);
    // Check-in is not offered: the button stays hidden in every layout.
    hDwp = ::DeferWindowPos(hDwp, m_btSignIn, nullptr, cx - 50, cy - rcSetting.Height() - 6, 45, 20,
                            SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    if (hDwp)
        ::EndDeferWindowPos(hDwp);
}

void CUserInfoPanel::DrawPanel(CDC* pDC)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    CBufferDC buffer(pDC, rcClient);
    if (!buffer.IsValid())
        return;
    CDC* pDraw = &buffer;
    const HDC hDraw = pDraw->GetSafeHdc();
    pDraw->FillSolidRect(&rcClient, RGB(255, 255, 255));

    CBitImage left;
    CBitImage middle;
    CBitImage right;
    int nLeftWidth = 0;
    if (LoadSkinBitmap(left, IDB_USER_PANEL_L))
    {
        left.BitBlt(hDraw, 0, 0);
        nLeftWidth = left.GetWidth();
    }
    // A middle bitmap of width 0 would never advance x, hence the test. With a left part 100 wide,
    // a middle 50 wide and a client width of 320, copies start at 100, 150, 200, 250 and 300; the
    // right part is drawn afterwards and covers the end of the row.
    if (LoadSkinBitmap(middle, IDB_USER_PANEL_M) && middle.GetWidth() > 0)
        for (int x = nLeftWidth; x < rcClient.Width(); x += middle.GetWidth())
            middle.BitBlt(hDraw, x, 0);
    if (LoadSkinBitmap(right, IDB_USER_PANEL_R))
        right.BitBlt(hDraw, rcClient.Width() - right.GetWidth(), 0);

    if (const tagGlobalUserData* pUser = LoggedOnUser())
    {
        DrawUserFace(pDraw, *pUser, 17, 21, 60, 60, false);
        CScopedSelect font(pDraw, CSkinResourceManager::GetSkinFont());
        pDraw->SetBkMode(TRANSPARENT);
        pDraw->SetTextColor(RGB(0, 0, 0));
        if (pUser->cbPhoneMember)
        {
            CBitImage badge;
            if (LoadSkinBitmap(badge, IDB_PHONE_MEMBER))
                badge.TransDrawImage(pDraw, rcClient.left + 155, 85, kColorKey);
        }
        // With DT_VCENTER the rectangles set the middle of each line and may overlap: -5 to 54
        // centres the nickname near 24, and 5 to 79 centres the game ID at 42. Long texts end in
        // an ellipsis 15 pixels before the right edge.
        const UINT uLine = DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;
        CString strText;
        strText.Format(L"  %s", FieldText(pUser->szNickName).GetString());
        CRect rcNickName(140, -5, rcClient.Width() - 15, 54);
        pDraw->DrawText(strText, &rcNickName, uLine);
        strText.Format(L"  %lu", pUser->dwGameID);
        CRect rcGameID(140, 5, rcClient.Width() - 15, 79);
        pDraw->DrawText(strText, &rcGameID, uLine);
        pDraw->TextOut(140, 52, L"  " + FormatThousands(pUser->lUserScore));
        pDraw->TextOut(140, 70, L"  " + FormatThousands(pUser->lUserInsure));
    }
}

void CUserInfoPanel::OnPaint()
{
    CPaintDC dc(this);
    DrawPanel(&dc);
}

BOOL CUserInfoPanel::OnEraseBkgnd(CDC*)
{
    // DrawPanel covers the whole client area, so erasing first would add nothing but flicker.
    return TRUE;
}

void CUserInfoPanel::EnableButtons(BOOL bEnable)
{
    for (CSkinButton* pButton : {&m_btSetting, &m_btSignIn, &m_btModify, &m_btCopy})
        if (pButton->m_hWnd)
            pButton->EnableWindow(bEnable);
}

void CUserInfoPanel::ShowUserInfoPopup()
{
    // The object and its window are checked separately, since the window may be gone while the
    // object remains. If Create fails, the object is kept and the next click tries again.
    if (m_pDlgUserInfoPopup == nullptr)
    {
        m_pDlgUserInfoPopup = new CDlgUserInfoPopup(this);
        m_pDlgUserInfoPopup->SetUserOrderParser(m_pIUserOrderParser);
    }
    if (m_pDlgUserInfoPopup->m_hWnd == nullptr && !m_pDlgUserInfoPopup->Create(IDD_USER_INFO_POPUP, this))
        return;
    CRect rcPanel;
    GetWindowRect(&rcPanel);
    // Places the card in screen coordinates, 8 pixels in from the panel's left edge and
    // overlapping its bottom by 3. SWP_NOACTIVATE is left out so that the card becomes active; it
    // hides itself on losing that activation.
    m_pDlgUserInfoPopup->SetWindowPos(nullptr, rcPanel.left + 8, rcPanel.bottom - 3, 0, 0,
                                      SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
    // The window is reused, so its picture may date from older user data.
    m_pDlgUserInfoPopup->Invalidate(FALSE);
}

BOOL CUserInfoPanel::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam))
    {
    case IDC_BT_SETTING:
        OpenUserCenter(this, 0);
        return TRUE;
    case IDC_BT_SIGN_IN:
    {
        const tagGlobalUserData* pUser = LoggedOnUser();
        // Phone members go straight to the check-in. Others, and the case of nobody logged on, get
        // a question first, and OK opens page 5 of the user centre.
        if (pUser && pUser->cbPhoneMember)
            OpenDailySignIn(this);
        else if (ShowPanelMessage(L"您还不是大众会员，点击确定按钮，注册成为大众会员。", MB_OKCANCEL, 0) == IDOK)
            OpenUserCenter(this, 5);
        return TRUE;
    }
    case IDC_BT_MODIFY:
        ShowUserInfoPopup();
        return TRUE;
    case IDC_BT_COPY:
        // The panel does not copy directly: the event returns to OnLobbyEvent through the hub, so
        // the same event sent from elsewhere has the same effect.
        if (CLobbyEventHub* pHub = CLobbyEventHub::GetInstance())
            pHub->SendLobbyEvent(LOBBY_EVENT_COPY_IDENTITY, 0);
        return TRUE;
    default:
        return CWnd::OnCommand(wParam, lParam);
    }
}

void CUserInfoPanel::OnLobbyEvent(WORD wEventID)
{
    switch (wEventID)
    {
    case LOBBY_EVENT_LOGON:
        Invalidate(FALSE);
        EnableButtons(TRUE);
        break;
    case LOBBY_EVENT_LOGOFF:
        // Invalidate takes FALSE because the drawing repaints the whole area. An open card is
        // hidden too, as it would still show the user who has left.
        Invalidate(FALSE);
        EnableButtons(FALSE);
        if (m_pDlgUserInfoPopup && m_pDlgUserInfoPopup->m_hWnd)
            m_pDlgUserInfoPopup->ShowWindow(SW_HIDE);
        break;
    case LOBBY_EVENT_USER_UPDATE:
        Invalidate(FALSE);
        break;
    case LOBBY_EVENT_COPY_IDENTITY:
        // Without a logged-on user the clipboard is left alone and no message appears.
        if (const tagGlobalUserData* pUser = LoggedOnUser())
        {
            CKivService::SetClipboardString(FormatIdentity(*pUser));
            ShowPanelMessage(L"你已经成功复制ID，可在其它地方粘贴显示！", 0, 10);
        }
        break;
    default:
        break;
    }
}

BOOL CUserInfoPanel::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (message)
    {
    case WM_LOBBY_EVENT:
        OnLobbyEvent(static_cast<WORD>(wParam));
        *pResult = 0;
        return TRUE;
    case WM_PRINTCLIENT:
        DrawPanel(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
        *pResult = 0;
        return TRUE;
    default:
        return CWnd::OnMessage(message, wParam, lParam, pResult);
    }
}

BOOL CUserInfoPanel::PreTranslateMessage(MSG* pMsg)
{
    // The tooltip learns of mouse movement over the buttons only through relayed messages, so each
    // one is passed to it before normal handling.
    if (m_ToolTip.m_hWnd)
        m_ToolTip.RelayEvent(pMsg);
    return CWnd::PreTranslateMessage(pMsg);
}
