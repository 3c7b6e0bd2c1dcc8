/*
 * Lets an administrator compose a system message and hands the result back through public members.
 * The caller may preset those members, OnInitDialog shows them, and OnOK copies the controls back
 * after every check has passed. The end time travels from the picker as local time and is stored
 * as UTC seconds, with 0 standing for none.
 */
#include <winsock2.h>
#include <windows.h>

#include "lobby/room/DlgPublishMessage.h"

#include <commctrl.h>

#include "lobby/room/res/RoomDialogsResource.h"

namespace
{
// The picker shows local time.
__time64_t LocalTimeToUnix(const SYSTEMTIME& local)
{
    SYSTEMTIME utc = {};
    FILETIME file = {};
    // The null zone means the zone currently set in Windows. A failed conversion gives 0, the same
    // value as no end time.
    if (!::TzSpecificLocalTimeToSystemTime(nullptr, &local, &utc) || !::SystemTimeToFileTime(&utc, &file))
        return 0;
    // FILETIME is a 64-bit tick count split into two halves; they are joined before the
    // arithmetic.
    const ULONGLONG ull = (static_cast<ULONGLONG>(file.dwHighDateTime) << 32) | file.dwLowDateTime;
    constexpr ULONGLONG kUnixEpoch = 116444736000000000ULL;   // 1970-01-01 in 100 ns ticks
    // Times before 1970 become 0, since the unsigned subtraction would wrap. One day after the
    // epoch leaves 864000000000 ticks, which is 86400 seconds.
    return ull < kUnixEpoch ? 0 : static_cast<__time64_t>((ull - kUnixEpoch) / 10000000ULL);
}
} // namespace

CDlgPublishMessage::CDlgPublishMessage() : CRoomDialog(IDD_PUBLISH_MESSAGE)
{
    // The lobby starts with the common classes only: the picker's are made here.
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_DATE_CLASSES};
    ::InitCommonControlsEx(&controls);
}

BOOL CDlgPublishMessage::OnInitDialog()
{
    CRoomDialog::OnInitDialog();
    SetWindowText(L"消息发布");
    // One character less than the buffer, which also holds the terminator.
    SendDlgItemMessage(IDC_PUBLISH_TEXT, EM_LIMITTEXT, kMessageChars - 1, 0);
    SetDlgItemText(IDC_PUBLISH_TEXT, m_szMessage);
    CheckDlgButton(IDC_PUBLISH_ALL_ROOMS, m_bAllRooms ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_PUBLISH_ROOM, m_bRoomMessage ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_PUBLISH_GAME, m_bGameMessage ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_PUBLISH_REPEAT, m_bLoop ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemInt(IDC_PUBLISH_INTERVAL, m_dwLoopInterval, FALSE);
    // No end time until one is picked.
    SendDlgItemMessage(IDC_PUBLISH_END_TIME, DTM_SETSYSTEMTIME, GDT_NONE, 0);
    return TRUE;
}

void CDlgPublishMessage::OnOK()
{
    WCHAR szMessage[kMessageChars] = {};
    ::GetDlgItemTextW(m_hWnd, IDC_PUBLISH_TEXT, szMessage, kMessageChars);
    const bool bRoom = IsDlgButtonChecked(IDC_PUBLISH_ROOM) == BST_CHECKED;
    const bool bGame = IsDlgButtonChecked(IDC_PUBLISH_GAME) == BST_CHECKED;
    const bool bLoop = IsDlgButtonChecked(IDC_PUBLISH_REPEAT) == BST_CHECKED;
    SYSTEMTIME endTime = {};
    // The picker answers GDT_VALID only while a time is chosen; with its box unticked it answers
    // GDT_NONE and endTime stays zero.
    const bool bEndTime =
        SendDlgItemMessage(IDC_PUBLISH_END_TIME, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&endTime)) == GDT_VALID;
    // The checks form one chain, so the user sees a single refusal at a time, in the order text,
    // target, end time.
    LPCWSTR pszRefusal = nullptr;
    int nFocus = 0;
    if (szMessage[0] == L'\0')
        pszRefusal = L"抱歉,提示消息不能为空,请重新输入!", nFocus = IDC_PUBLISH_TEXT;
    else if (!bRoom && !bGame)
        pszRefusal = L"房间消息和游戏消息，请至少选择其中一个！", nFocus = IDC_PUBLISH_ROOM;
    else if (bLoop && !bEndTime)
        pszRefusal = L"请设置消息循环结束时间！", nFocus = IDC_PUBLISH_END_TIME;
    if (pszRefusal != nullptr)
    {
        ShowBox(pszRefusal, MB_ICONEXCLAMATION, 0);
        FocusItem(nFocus);
        return;
    }
    // The members are written only from here on; a refused or cancelled dialog leaves the caller's
    // values as they were.
    lstrcpynW(m_szMessage, szMessage, kMessageChars);
    m_bRoomMessage = bRoom;
    m_bGameMessage = bGame;
    m_bAllRooms = IsDlgButtonChecked(IDC_PUBLISH_ALL_ROOMS) == BST_CHECKED;
    m_bLoop = bLoop;
    // An empty or unreadable interval comes back as 0.
    m_dwLoopInterval = GetDlgItemInt(IDC_PUBLISH_INTERVAL, nullptr, FALSE);
    m_tLoopEndTime = bEndTime ? LocalTimeToUnix(endTime) : 0;
    CRoomDialog::OnOK();
}
