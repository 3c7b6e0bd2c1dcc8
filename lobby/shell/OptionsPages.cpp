/*
 * Moves the player's options between the stored records and the controls of the options dialog's
 * pages. LoadFrom copies a record into a page's fields, UpdateControl shows the fields,
 * SaveParameter reads the controls back and StoreTo writes the fields to the record, so a change
 * reaches the record only when SaveParameter runs before StoreTo. A page's window is made on first
 * show; until then its fields stand in for it and SaveParameter has nothing to read. The base
 * class carries the skin look and the radio, check box and hot key helpers that the pages share.
 */
#include <winsock2.h>
#include <windows.h>
#include <commctrl.h>

#include "lobby/shell/OptionsPages.h"

#include "lobby/shell/res/OptionsResource.h"
#include "platform-data/groundwork/ParameterGlobal.h"
#include "ui/skin/SkinDialog.h"
#include "ui/skin/SkinResourceManager.h"

#include <iterator>

namespace
{
// Each ID table runs in step with the value table below it, and the helpers pair them by index.
// The callers pass the count as a plain 3 or 2, so a new button needs a new value and a new count
// in both SaveParameter and UpdateControl.
const int kMessageIDs[] = {IDC_OPT_MESSAGE_ALL, IDC_OPT_MESSAGE_NO_DETEST, IDC_OPT_MESSAGE_FRIENDS};
const BYTE kMessageValues[] = {0, 1, 2};
const int kInviteIDs[] = {IDC_OPT_INVITE_ALL, IDC_OPT_INVITE_NONE, IDC_OPT_INVITE_FRIENDS};
const BYTE kInviteValues[] = {0, 1, 2};
const int kWhisperIDs[] = {IDC_OPT_WHISPER_AUTO, IDC_OPT_WHISPER_HOTKEY_MODE};
// The stored value is not the button's position here: the first button stands for 1, the second
// for 0.
const BYTE kWhisperValues[] = {1, 0};
const int kDoubleIDs[] = {IDC_OPT_DOUBLE_TABLE, IDC_OPT_DOUBLE_WHISPER, IDC_OPT_DOUBLE_INFO};
const BYTE kDoubleValues[] = {0, 1, 2};
const int kAutoJoinIDs[] = {IDC_OPT_AUTOJOIN_FREE, IDC_OPT_AUTOJOIN_SEARCH};
// These values start at 3, so a stored 0 matches neither button; SetRadio then clears both, and
// GetRadio hands the 0 back unchanged unless the user picks one.
const BYTE kAutoJoinValues[] = {3, 4};
const int kSendIDs[] = {IDC_OPT_SEND_ENTER, IDC_OPT_SEND_CTRL_ENTER};
const BYTE kSendValues[] = {1, 0};

// Hot keys are packed as the hot key control packs them, the virtual key in the low byte and the
// modifier flags in the high byte: 635 is 2 * 256 + 123, key 123 with modifier bits 2, while 122
// has no modifier.
constexpr WORD kDefaultWhisperHotKey = 122;
constexpr WORD kDefaultBossHotKey = 635;
} // namespace

// ---- COptionsPage

COptionsPage::COptionsPage(UINT nIDTemplate, BYTE cbPageIndex)
    : CDialog(nIDTemplate), m_uTemplateID(nIDTemplate), m_cbPageIndex(cbPageIndex)
{
}

COptionsPage::~COptionsPage() = default;

// Repeated calls are harmless: once the window exists the call succeeds at once and rcPage is
// ignored, so a page stays where its first show put it.
bool COptionsPage::CreatePage(CWnd* pDialog, const RECT& rcPage)
{
    if (m_hWnd != nullptr)
        return true;
    if (!Create(m_uTemplateID, pDialog))
        return false;
    // The rectangle is given by its edges while SetWindowPos wants a size, hence the subtractions.
    // The page is neither raised nor activated here; showing and focusing it is left to the
    // caller.
    SetWindowPos(nullptr, rcPage.left, rcPage.top, rcPage.right - rcPage.left, rcPage.bottom - rcPage.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
}

BOOL COptionsPage::OnInitDialog()
{
    CDialog::OnInitDialog();
    CSkinDialog::SetWndFont(this, CFont::FromHandle(CSkinResourceManager::GetSkinFont(
                                      static_cast<HFONT>(CSkinDialog::m_SkinAttribute.m_DefaultFont.GetSafeHandle()))));
    // FALSE tells the dialog manager not to put the focus on the first control; the side bar sets
    // the focus itself when it shows the page.
    return FALSE;
}

// Enter and Escape in a page are the dialog's.
void COptionsPage::OnOK()
{
    // Posted rather than sent, so this handler has returned before the dialog acts on the command
    // and perhaps takes the page down. The base class is not called, which leaves the page itself
    // open.
    if (CWnd* pParent = GetParent())
        pParent->PostMessage(WM_COMMAND, IDOK, 0);
}

void COptionsPage::OnCancel()
{
    if (CWnd* pParent = GetParent())
        pParent->PostMessage(WM_COMMAND, IDCANCEL, 0);
}

BOOL COptionsPage::OnEraseBkgnd(CDC* pDC)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    pDC->FillSolidRect(&rcClient, CSkinDialog::m_SkinAttribute.m_crBackGround);
    // TRUE reports the background as done, so Windows does not erase it again with the class
    // brush.
    return TRUE;
}

HBRUSH COptionsPage::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // Check boxes, radio buttons and group boxes also ask as CTLCOLOR_STATIC, so this branch
    // covers them along with the labels. Edit boxes and lists fall through to the base class.
    if (nCtlColor == CTLCOLOR_STATIC || nCtlColor == CTLCOLOR_DLG || nCtlColor == CTLCOLOR_BTN)
    {
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(RGB(0, 0, 0));
        pDC->SetBkColor(RGB(255, 255, 255));
        // The brush belongs to the shared skin attributes; the page lends it out and must not
        // delete it.
        return static_cast<HBRUSH>(CSkinDialog::m_SkinAttribute.m_brBackGround.GetSafeHandle());
    }
    return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}

// Sets each button of the group one by one, because CheckRadioButton would need the IDs in one
// unbroken range. A value that is not in the table leaves the whole group unchecked.
void COptionsPage::SetRadio(const int* pIDs, const BYTE* pValues, int nCount, BYTE cbValue)
{
    for (int i = 0; i < nCount; ++i)
        ::CheckDlgButton(m_hWnd, pIDs[i], pValues[i] == cbValue ? BST_CHECKED : BST_UNCHECKED);
}

// The callers pass the field's present value as cbKeep, so a group with nothing checked leaves
// that field as it was.
BYTE COptionsPage::GetRadio(const int* pIDs, const BYTE* pValues, int nCount, BYTE cbKeep) const
{
    for (int i = 0; i < nCount; ++i)
        if (::IsDlgButtonChecked(m_hWnd, pIDs[i]) == BST_CHECKED)
            return pValues[i];
    return cbKeep;
}

void COptionsPage::SetCheck(int nID, BYTE cbValue)
{
    ::CheckDlgButton(m_hWnd, nID, cbValue != 0 ? BST_CHECKED : BST_UNCHECKED);
}

BYTE COptionsPage::GetCheck(int nID) const
{
    // Gives exactly 0 or 1; a box in the indeterminate state counts as 0.
    return ::IsDlgButtonChecked(m_hWnd, nID) == BST_CHECKED ? 1 : 0;
}

void COptionsPage::SetHotKey(int nID, WORD wHotKey)
{
    ::SendDlgItemMessageW(m_hWnd, nID, HKM_SETHOTKEY, wHotKey, 0);
}

WORD COptionsPage::GetHotKey(int nID) const
{
    // The control answers with the packed key in the low word, the same form that SetHotKey sends.
    return LOWORD(::SendDlgItemMessageW(m_hWnd, nID, HKM_GETHOTKEY, 0, 0));
}

// ---- Chat

COptionsChatPage::COptionsChatPage() : COptionsPage(IDD_OPTIONS_CHAT, PAGE_CHAT)
{
    // The fields have no initialisers, so this gives them values before any LoadFrom. A virtual
    // call in a constructor reaches this class's own version, which is the one wanted.
    DefaultParameter();
}

bool COptionsChatPage::SaveParameter()
{
    // A page never shown has no controls to read; true lets the dialog carry on with the fields as
    // loaded.
    if (m_hWnd == nullptr)
        return true;
    m_cbMessageMode = GetRadio(kMessageIDs, kMessageValues, 3, m_cbMessageMode);
    m_cbInviteMode = GetRadio(kInviteIDs, kInviteValues, 3, m_cbInviteMode);
    m_bAutoShowWhisper = GetRadio(kWhisperIDs, kWhisperValues, 2, m_bAutoShowWhisper);
    m_wWhisperHotKey = GetHotKey(IDC_OPT_WHISPER_HOTKEY);
    return true;
}

// Changes the fields only. UpdateControl must follow for a page on show, or the next SaveParameter
// reads the old controls back over the defaults.
void COptionsChatPage::DefaultParameter()
{
    m_cbMessageMode = 1;
    m_cbInviteMode = 0;
    m_bAutoShowWhisper = 0;
    m_wWhisperHotKey = kDefaultWhisperHotKey;
}

// Needs the page's window, so CreatePage comes first.
void COptionsChatPage::UpdateControl()
{
    SetRadio(kMessageIDs, kMessageValues, 3, m_cbMessageMode);
    SetRadio(kInviteIDs, kInviteValues, 3, m_cbInviteMode);
    SetRadio(kWhisperIDs, kWhisperValues, 2, m_bAutoShowWhisper);
    SetHotKey(IDC_OPT_WHISPER_HOTKEY, m_wWhisperHotKey);
}

// The values are taken over without a range check; one that no radio button stands for shows as an
// empty group and survives a save.
void COptionsChatPage::LoadFrom(const CParameterGlobal& parameter)
{
    m_cbMessageMode = parameter.cbMessageMode;
    m_cbInviteMode = parameter.cbInviteMode;
    m_bAutoShowWhisper = parameter.bAutoShowWhisper;
    m_wWhisperHotKey = parameter.wWhisperHotKey;
}

// Writes only the options this page edits, so several pages can store into the same record in
// turn.
void COptionsChatPage::StoreTo(CParameterGlobal& parameter) const
{
    parameter.cbMessageMode = m_cbMessageMode;
    parameter.cbInviteMode = m_cbInviteMode;
    parameter.bAutoShowWhisper = m_bAutoShowWhisper;
    parameter.wWhisperHotKey = m_wWhisperHotKey;
}

// ---- Action

COptionsActionPage::COptionsActionPage() : COptionsPage(IDD_OPTIONS_ACTION, PAGE_ACTION)
{
    DefaultParameter();
}

bool COptionsActionPage::SaveParameter()
{
    if (m_hWnd == nullptr)
        return true;
    m_cbActionLeftDoubleList = GetRadio(kDoubleIDs, kDoubleValues, 3, m_cbActionLeftDoubleList);
    m_cbActionHitAutoJoin = GetRadio(kAutoJoinIDs, kAutoJoinValues, 2, m_cbActionHitAutoJoin);
    m_bSendWhisperByEnter = GetRadio(kSendIDs, kSendValues, 2, m_bSendWhisperByEnter);
    return true;
}

void COptionsActionPage::DefaultParameter()
{
    // In kDoubleValues 1 is the second button, in kAutoJoinValues 3 is the first, and in
    // kSendValues 1 is the first.
    m_cbActionLeftDoubleList = 1;
    m_cbActionHitAutoJoin = 3;
    m_bSendWhisperByEnter = 1;
}

void COptionsActionPage::UpdateControl()
{
    SetRadio(kDoubleIDs, kDoubleValues, 3, m_cbActionLeftDoubleList);
    SetRadio(kAutoJoinIDs, kAutoJoinValues, 2, m_cbActionHitAutoJoin);
    SetRadio(kSendIDs, kSendValues, 2, m_bSendWhisperByEnter);
}

void COptionsActionPage::LoadFrom(const CParameterGlobal& parameter)
{
    m_cbActionLeftDoubleList = parameter.cbActionLeftDoubleList;
    m_cbActionHitAutoJoin = parameter.cbActionHitAutoJoin;
    m_bSendWhisperByEnter = parameter.bSendWhisperByEnter;
}

void COptionsActionPage::StoreTo(CParameterGlobal& parameter) const
{
    parameter.cbActionLeftDoubleList = m_cbActionLeftDoubleList;
    parameter.cbActionHitAutoJoin = m_cbActionHitAutoJoin;
    parameter.bSendWhisperByEnter = m_bSendWhisperByEnter;
}

// ---- System

COptionsSystemPage::COptionsSystemPage() : COptionsPage(IDD_OPTIONS_SYSTEM, PAGE_SYSTEM)
{
    // Set here and not in DefaultParameter, so going back to the defaults leaves the two loaded
    // sound options alone.
    m_bAllowSound = 1;
    m_bAllowBackMusic = 1;
    DefaultParameter();
}

bool COptionsSystemPage::SaveParameter()
{
    if (m_hWnd == nullptr)
        return true;
    // The two sound boxes are not read, since UpdateControl disables them; their fields go back to
    // the record as they were loaded.
    m_bAutoSitDown = GetCheck(IDC_OPT_AUTO_SIT);
    m_bSalienceTable = GetCheck(IDC_OPT_SALIENCE_TABLE);
    m_bSaveWhisperChat = GetCheck(IDC_OPT_SAVE_WHISPER);
    m_bNotifyUserInOut = GetCheck(IDC_OPT_NOTIFY_INOUT);
    m_bNotifyFriendCome = GetCheck(IDC_OPT_NOTIFY_FRIEND);
    m_bFullScreenBrowse = GetCheck(IDC_OPT_FULL_BROWSE);
    m_wBossHotKey = GetHotKey(IDC_OPT_BOSS_HOTKEY);
    return true;
}

void COptionsSystemPage::DefaultParameter()
{
    m_bAutoSitDown = 1;
    m_bSalienceTable = 1;
    m_bSaveWhisperChat = 1;
    m_bNotifyUserInOut = 0;
    m_bNotifyFriendCome = 1;
    m_bFullScreenBrowse = 0;
    m_wBossHotKey = kDefaultBossHotKey;
}

void COptionsSystemPage::UpdateControl()
{
    SetCheck(IDC_OPT_ALLOW_SOUND, m_bAllowSound);
    SetCheck(IDC_OPT_ALLOW_MUSIC, m_bAllowBackMusic);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_OPT_ALLOW_SOUND), FALSE);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_OPT_ALLOW_MUSIC), FALSE);
    SetCheck(IDC_OPT_AUTO_SIT, m_bAutoSitDown);
    SetCheck(IDC_OPT_SALIENCE_TABLE, m_bSalienceTable);
    SetCheck(IDC_OPT_SAVE_WHISPER, m_bSaveWhisperChat);
    SetCheck(IDC_OPT_NOTIFY_INOUT, m_bNotifyUserInOut);
    SetCheck(IDC_OPT_NOTIFY_FRIEND, m_bNotifyFriendCome);
    SetCheck(IDC_OPT_FULL_BROWSE, m_bFullScreenBrowse);
    SetHotKey(IDC_OPT_BOSS_HOTKEY, m_wBossHotKey);
}

void COptionsSystemPage::LoadFrom(const CParameterGlobal& parameter)
{
    m_bAllowSound = parameter.bAllowSound;
    m_bAllowBackMusic = parameter.bAllowBackMusic;
    m_bAutoSitDown = parameter.bAutoSitDown;
    m_bSalienceTable = parameter.bSalienceTable;
    m_bSaveWhisperChat = parameter.bSaveWhisperChat;
    m_bNotifyUserInOut = parameter.bNotifyUserInOut;
    m_bNotifyFriendCome = parameter.bNotifyFriendCome;
    m_bFullScreenBrowse = parameter.bFullScreenBrowse;
    m_wBossHotKey = parameter.wBossHotKey;
}

void COptionsSystemPage::StoreTo(CParameterGlobal& parameter) const
{
    parameter.bAllowSound = m_bAllowSound;
    parameter.bAllowBackMusic = m_bAllowBackMusic;
    parameter.bAutoSitDown = m_bAutoSitDown;
    parameter.bSalienceTable = m_bSalienceTable;
    parameter.bSaveWhisperChat = m_bSaveWhisperChat;
    parameter.bNotifyUserInOut = m_bNotifyUserInOut;
    parameter.bNotifyFriendCome = m_bNotifyFriendCome;
    parameter.bFullScreenBrowse = m_bFullScreenBrowse;
    parameter.wBossHotKey = m_wBossHotKey;
}

// ---- Proxy

COptionsProxyPage::COptionsProxyPage() : COptionsPage(IDD_OPTIONS_PROXY, PAGE_PROXY)
{
}

COptionsProxyPage::~COptionsProxyPage()
{
    // The fields hold the proxy password in plain text, so it is cleared before the memory is
    // given back.
    CProxyFields::Wipe(m_Setting);
}

BOOL COptionsProxyPage::OnInitDialog()
{
    COptionsPage::OnInitDialog();
    // Attach also fills the list of proxy types, so it has to run before UpdateControl can select
    // one.
    m_Controls.Attach(this);
    return FALSE;
}

BOOL COptionsProxyPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The test works on what is typed in the controls at this moment, not on m_Setting, so the
    // user can try a proxy before saving it.
    if (LOWORD(wParam) == IDC_OPT_PROXY_TEST && HIWORD(wParam) == BN_CLICKED)
    {
        if (m_ShowBox)
            CProxyFields::RunTest(m_hWnd, m_ShowBox);
        return TRUE;
    }
    return COptionsPage::OnCommand(wParam, lParam);
}

bool COptionsProxyPage::SaveParameter()
{
    if (m_hWnd == nullptr)
        return true;
    // Read into a local first, so that a refused entry leaves m_Setting as it was.
    tagProxySetting setting = CProxyFields::Read(m_hWnd);
    const bool bAccepted = !m_ShowBox || CProxyFields::CheckForSave(m_hWnd, setting, m_ShowBox);
    if (bAccepted)
    {
        CProxyFields::Wipe(m_Setting);
        m_Setting = setting;
    }
    // The local holds a second copy of the password and is cleared whether or not the entry was
    // accepted.
    CProxyFields::Wipe(setting);
    return bAccepted;
}

void COptionsProxyPage::DefaultParameter()
{
    CProxyFields::Wipe(m_Setting);
    m_Setting = tagProxySetting{};
}

void COptionsProxyPage::UpdateControl()
{
    CProxyFields::Fill(m_hWnd, m_Setting);
}

void COptionsProxyPage::LoadFrom(const CParameterGlobal& parameter)
{
    CProxyFields::Wipe(m_Setting);
    m_Setting = CProxyFields::FromParameter(parameter);
}

void COptionsProxyPage::StoreTo(CParameterGlobal& parameter) const
{
    CProxyFields::ToParameter(m_Setting, parameter);
}

// ---- Table

static_assert(COptionsTablePage::kPasswordChars == sizeof(CParameterServer::szPassword) / sizeof(WCHAR),
              "the page holds what the record holds");

namespace
{
// Edit and its limit, the password's the record's less its terminator.
const struct
{
    // The rows must stay in the order of the pointers in OnInitDialog, which pairs them by index.
    int nID;
    // Counted in characters without the terminator, as EM_LIMITTEXT wants it: the password's 33
    // places allow 32 typed characters.
    int nLimit;
} kTableEdits[] = {
    {IDC_OPT_TABLE_PASSWORD, COptionsTablePage::kPasswordChars - 1},
    {IDC_OPT_MIN_WIN_RATE, 5},
    {IDC_OPT_MAX_FLEE_RATE, 5},
    {IDC_OPT_MIN_SCORE, 11},
    {IDC_OPT_MAX_SCORE, 10},
};
} // namespace

COptionsTablePage::COptionsTablePage() : COptionsPage(IDD_OPTIONS_TABLE, PAGE_TABLE)
{
    DefaultParameter();
}

COptionsTablePage::~COptionsTablePage()
{
    // SecureZeroMemory is used because the compiler may drop a plain memset on memory that is
    // about to go away.
    SecureZeroMemory(m_szPassword, sizeof(m_szPassword));
}

BOOL COptionsTablePage::OnInitDialog()
{
    COptionsPage::OnInitDialog();
    // One pointer for each row of kTableEdits; the loop runs to the table's length, so a row added
    // there needs a pointer here.
    CSkinEdit* pEdits[] = {&m_edPassword, &m_edMinWinRate, &m_edMaxFleeRate, &m_edMinScore, &m_edMaxScore};
    for (size_t i = 0; i < std::size(kTableEdits); ++i)
    {
        pEdits[i]->SubclassDlgItem(kTableEdits[i].nID, this);
        ::SendDlgItemMessageW(m_hWnd, kTableEdits[i].nID, EM_LIMITTEXT, static_cast<WPARAM>(kTableEdits[i].nLimit), 0);
    }
    return FALSE;
}

bool COptionsTablePage::SaveParameter()
{
    if (m_hWnd == nullptr)
        return true;
    // Checked first, then read: a refusal keeps the fields as they were.
    const BYTE bTakePassword = GetCheck(IDC_OPT_TAKE_PASSWORD);
    HWND hPassword = ::GetDlgItem(m_hWnd, IDC_OPT_TABLE_PASSWORD);
    // An empty password is refused only while its box is ticked. With the box clear, whatever is
    // typed is still kept in the field.
    if (bTakePassword != 0 && ::GetWindowTextLengthW(hPassword) == 0)
    {
        if (m_ShowBox)
            m_ShowBox(L"桌子携带密码没有设置，请输入设置桌子携带密码！", MB_ICONINFORMATION, 0);
        ::SetFocus(hPassword);
        // The refusal holds even when no box function is set; the side bar then stays on this
        // page.
        return false;
    }
    m_bLimitSameIP = GetCheck(IDC_OPT_LIMIT_SAME_IP);
    m_bTakePassword = bTakePassword;
    // Cleared first so that no tail of a longer old password stays behind the new one: three
    // characters over eight would leave four of the old ones after the terminator.
    SecureZeroMemory(m_szPassword, sizeof(m_szPassword));
    ::GetWindowTextW(hPassword, m_szPassword, kPasswordChars);
    return true;
}

void COptionsTablePage::DefaultParameter()
{
    m_bLimitSameIP = 0;
    m_bTakePassword = 0;
    SecureZeroMemory(m_szPassword, sizeof(m_szPassword));
}

void COptionsTablePage::UpdateControl()
{
    SetCheck(IDC_OPT_LIMIT_SAME_IP, m_bLimitSameIP);
    SetCheck(IDC_OPT_TAKE_PASSWORD, m_bTakePassword);
    ::SetDlgItemTextW(m_hWnd, IDC_OPT_TABLE_PASSWORD, m_szPassword);
}

// Takes only the option kept in the global record. The password and its tick come from the
// overload for the server record, so filling the page completely takes both calls.
void COptionsTablePage::LoadFrom(const CParameterGlobal& parameter)
{
    m_bLimitSameIP = parameter.bLimitSameIP != 0 ? 1 : 0;
}

void COptionsTablePage::StoreTo(CParameterGlobal& parameter) const
{
    parameter.bLimitSameIP = m_bLimitSameIP;
}

// Not part of the base class interface, so the caller needs the page as a COptionsTablePage.
void COptionsTablePage::LoadFrom(const CParameterServer& server)
{
    m_bTakePassword = server.bTakePassword != 0 ? 1 : 0;
    SecureZeroMemory(m_szPassword, sizeof(m_szPassword));
    // Copies at most 32 characters and adds the terminator, even if the source fills its array.
    lstrcpynW(m_szPassword, server.szPassword, kPasswordChars);
}

void COptionsTablePage::StoreTo(CParameterServer& server) const
{
    server.bTakePassword = m_bTakePassword;
    lstrcpynW(server.szPassword, m_szPassword, kPasswordChars);
}
