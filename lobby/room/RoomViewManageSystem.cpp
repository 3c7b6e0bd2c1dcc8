// What the server tells the room about itself: system messages (a text for the chat or a
// box, stopping the game, closing the connection or the room), system messages with web
// actions, the update notice and the notice that the account is used elsewhere.
#include <winsock2.h>
#include <windows.h>

#include "lobby/room/RoomView.h"

#include "lobby-controls/web/WebAddress.h"
#include "platform-data/groundwork/GlobalUserInfo.h"
#include "shared/wire/WireCodec.h"

#include <cstring>
#include <string>

namespace
{
// Kinds of an action record and the flags of its data.
constexpr BYTE kActionBrowse = 1;
constexpr BYTE kActionDownload = 2;
constexpr BYTE kOpenWithShell = 0x01;
constexpr BYTE kOpenInLobby = 0x02;

constexpr UINT_PTR IDT_SYSTEM_SHUT = 106;
constexpr UINT kSystemShutDelay = 5000;

// What an action record's head holds before its data.
constexpr size_t kActionHeadSize = sizeof(DWORD) + sizeof(WORD) + sizeof(BYTE);

// The bytes as UTF-16, ending at a terminator or at their end.
std::wstring TextOf(const BYTE* pcbData, size_t nBytes)
{
    std::wstring strText(nBytes / sizeof(WCHAR), L'\0');
    if (!strText.empty())
        std::memcpy(&strText[0], pcbData, strText.size() * sizeof(WCHAR));
    const size_t nEnd = strText.find(L'\0');
    if (nEnd != std::wstring::npos)
        strText.resize(nEnd);
    return strText;
}
} // namespace

void CRoomView::ShutRoomService()
{
    m_DlgLinkStatus.CloseStatus();
    CloseRoomSocket();
    m_ClientLauncher.StopGameClient(false);
    m_dwServiceStatus = ROOM_STATUS_FAILED;
}

void CRoomView::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == IDT_SYSTEM_SHUT)
    {
        KillTimer(IDT_SYSTEM_SHUT);
        ShutRoomService();
        return;
    }
    CDialog::OnTimer(nIDEvent);
}

bool CRoomView::OnSystemMessage(const CWireMessage& message)
{
    const WORD wType = message.Head<tagSystemMessageHead>().wType;
    const std::wstring strText = message.TailText();
    // The text shows first; the link goes a little later.
    if ((wType & (SMT_CLOSE_ROOM | SMT_CLOSE_LINK)) != 0)
        SetTimer(IDT_SYSTEM_SHUT, kSystemShutDelay, nullptr);
    if ((wType & SMT_CHAT) != 0 && !strText.empty())
        m_ChatMessage.InsertSystemString(strText.c_str());
    if ((wType & SMT_STOP_GAME) != 0)
        m_ClientLauncher.StopGameClient(false);
    if ((wType & SMT_BOX) != 0 && !strText.empty())
        ShowRoomMessage(strText.c_str(), MB_ICONINFORMATION, 0);
    if ((wType & SMT_CLOSE_ROOM) != 0)
        PostCloseRoom();
    return true;
}

void CRoomView::OpenActionAddress(BYTE cbKind, BYTE cbFlags, LPCWSTR pszAddress)
{
    if (!::IsWebAddress(pszAddress))
        return;
    if (cbKind == kActionBrowse)
    {
        if ((cbFlags & kOpenWithShell) != 0)
            m_pKit->OpenWebPage(pszAddress);
        if ((cbFlags & kOpenInLobby) != 0)
            m_pKit->OpenBrowserPage(pszAddress);
    }
    else if (cbKind == kActionDownload && (cbFlags & (kOpenWithShell | kOpenInLobby)) != 0)
        m_pKit->OpenWebPage(pszAddress); // once, whichever flag asks for it
}

bool CRoomView::OnActionMessage(const CWireMessage& message)
{
    const tagActionMessageHead head = message.Head<tagActionMessageHead>();
    CWireReader reader = message.Tail();
    const BYTE* pcbText = reader.Peek(head.wLength * sizeof(WCHAR));
    if (pcbText == nullptr)
    {
        WireLogRefusal(message.MainCmd(), message.SubCmd(), message.Size(), WireVerdict::BadCount);
        return true;
    }
    const std::wstring strText = TextOf(pcbText, head.wLength * sizeof(WCHAR));
    reader.Skip(head.wLength * sizeof(WCHAR));

    if ((head.wType & (SMT_CLOSE_ROOM | SMT_CLOSE_LINK)) != 0)
        ShutRoomService();
    // Without a text there is no box, and no button was pressed for any action.
    const int nButton = strText.empty() ? 0 : ShowRoomMessage(strText.c_str(), MB_ICONINFORMATION, 0);

    while (reader.GetRemaining() > 0)
    {
        const BYTE* pcbHead = reader.Peek(kActionHeadSize);
        DWORD dwButtonID = 0;
        WORD wDataSize = 0;
        if (pcbHead != nullptr)
        {
            std::memcpy(&dwButtonID, pcbHead, sizeof(dwButtonID));
            std::memcpy(&wDataSize, pcbHead + sizeof(DWORD), sizeof(wDataSize));
        }
        if (pcbHead == nullptr || reader.GetRemaining() - kActionHeadSize < wDataSize)
        {
            // A record past the end: the ones before it have acted, the rest is dropped.
            WireLogRefusal(message.MainCmd(), message.SubCmd(), message.Size(), WireVerdict::BadCount);
            break;
        }
        const BYTE cbKind = pcbHead[sizeof(DWORD) + sizeof(WORD)];
        reader.Skip(kActionHeadSize);
        const BYTE* pcbData = reader.Peek(wDataSize);
        reader.Skip(wDataSize);
        if (wDataSize == 0 || dwButtonID != static_cast<DWORD>(nButton))
            continue;
        const std::wstring strAddress = TextOf(pcbData + 1, wDataSize - 1u);
        OpenActionAddress(cbKind, pcbData[0], strAddress.c_str());
    }

    if ((head.wType & SMT_CLOSE_ROOM) != 0)
        PostCloseRoom();
    return true;
}

bool CRoomView::OnUpdateNotify(const CWireMessage& message)
{
    const tagRoomUpdateNotify notify = message.Head<tagRoomUpdateNotify>();
    if (notify.cbMustUpdateLobby == 1)
    {
        m_DlgLinkStatus.CloseStatus();
        CloseRoomSocket();
        PostCloseRoom();
        m_pKit->QueueClientDownload(L"游戏大厅", L"Quenby.exe", 0, 0);
        return true;
    }
    if (notify.cbMustUpdateClient != 1 && notify.cbAdviseUpdateClient != 1)
        return true;
    if (notify.cbMustUpdateClient == 1)
    {
        m_DlgLinkStatus.CloseStatus();
        CloseRoomSocket();
    }
    else
    {
        WCHAR szQuestion[160];
        _snwprintf(szQuestion, ARRAYSIZE(szQuestion), L"“%s”已经更新了，我们强烈建议您进行更新，现在进行更新吗？",
                   m_GameKind.szKindName);
        szQuestion[ARRAYSIZE(szQuestion) - 1] = 0;
        if (ShowRoomMessage(szQuestion, MB_YESNO | MB_ICONINFORMATION, 0) != IDYES)
            return true;
    }
    PostCloseRoom();
    m_pKit->QueueClientDownload(m_GameKind.szKindName, m_GameKind.szProcessName, m_GameKind.wKindID,
                                m_GameServer.wServerID);
    return true;
}

bool CRoomView::OnLogonElsewhere(const CWireMessage&)
{
    if (CGlobalUserInfo* pGlobalUserInfo = CGlobalUserInfo::GetInstance())
        pGlobalUserInfo->GetGlobalUserData()->cbLogonElsewhere = 1;
    return true;
}
