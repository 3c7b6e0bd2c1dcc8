/*
 * Builds the wire bytes, the work-folder files and the served room that the chat tests stand on,
 * and reads back what the room sent and showed. SetUp loads the expression list; Serve then enters
 * a room, points it at the work folder and lets the scripted peer log the user on. Typing, reading
 * the input and reading the links use Room() unchecked, so a test must first have got a view from
 * Serve or ServeWith. SentChats decodes what the peer recorded, while the ChatWire builders make
 * messages for the opposite direction.
 */
#include <winsock2.h>
#include <windows.h>
#include <richedit.h>

#include "tests/foyer/room/chat/RoomChatTestSupport.h"

#include "tests/support/RichEditLinks.h"

#include "lobby/room/res/RoomViewResource.h"

#include <cstddef>
#include <cstdio>
#include <cstring>

namespace RoomTest
{
namespace
{
void WriteUnicodeIni(const std::wstring& strFile, const std::wstring& strText)
{
    // UTF-16 with its byte order mark: the profile functions read such a file as Unicode.
    const std::wstring strContent = L"\xFEFF" + strText;
    // CREATE_ALWAYS empties an existing file, so a second WritePhrases in one test leaves nothing
    // of the first list behind.
    HANDLE hFile = ::CreateFileW(strFile.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    // A failed ASSERT leaves just this helper; the caller carries on without the file.
    ASSERT_NE(INVALID_HANDLE_VALUE, hFile);
    DWORD dwWritten = 0;
    ::WriteFile(hFile, strContent.c_str(), DWORD(strContent.size() * sizeof(WCHAR)), &dwWritten, nullptr);
    ::CloseHandle(hFile);
}
} // namespace

namespace ChatWire
{
std::vector<BYTE> Chat(DWORD dwSendUserID, DWORD dwTargetUserID, const std::wstring& strText, COLORREF crColor)
{
    // The head counts characters here, terminator included: three characters give 4. The client's
    // own request counts bytes instead.
    std::vector<BYTE> bytes =
        RoomWire::Bytes(tagRoomChatHead{WORD(strText.size() + 1), crColor, dwSendUserID, dwTargetUserID});
    const size_t nAt = bytes.size();
    bytes.resize(nAt + (strText.size() + 1) * sizeof(WCHAR));
    std::memcpy(bytes.data() + nAt, strText.c_str(), (strText.size() + 1) * sizeof(WCHAR));
    return bytes;
}

std::vector<BYTE> Expression(DWORD dwSendUserID, DWORD dwTargetUserID, WORD wItemIndex)
{
    return RoomWire::Bytes(tagRoomExpression{wItemIndex, dwSendUserID, dwTargetUserID});
}

std::vector<BYTE> UserInGroup(const RoomWire::tagPeerUser& user, DWORD dwGroupID)
{
    std::vector<BYTE> bytes = RoomWire::User(user);
    // Overwrites the group id inside the finished record, so its size and the fields around it
    // stay as RoomWire::User made them.
    std::memcpy(bytes.data() + offsetof(tagRoomUserHead, dwGroupID), &dwGroupID, sizeof(dwGroupID));
    return bytes;
}
} // namespace ChatWire

void RoomChatTest::SetUp()
{
    RoomViewTest::SetUp();
    // Two expressions of the test's own: their pictures are missing, their lines are not.
    const std::wstring strList = m_strWorkFolder + L"\\Expression.INI";
    WriteUnicodeIni(strList, L"[Expression]\r\nCN000=微笑\r\nCN001=大哭\r\n");
    m_Expressions.LoadExpression(strList.c_str());
}

CRoomView* RoomChatTest::Serve(const tagServe& serve)
{
    CRoomView* pView = EnterRoom();
    if (pView == nullptr)
        return nullptr;
    // WritePhrases writes into this same folder, which is how the room finds a test's phrases.
    pView->SetPhraseFolder(m_strWorkFolder.c_str());
    tagRoomScript script;
    script.dwServerRule = serve.dwServerRule;
    script.wServerType = serve.wServerType;
    script.dwUserRight = serve.dwUserRight;
    script.dwMasterRight = serve.dwMasterRight;
    // The own user goes in ahead of the others, and both branches below keep that order.
    script.Users.push_back(serve.Own);
    script.Users.insert(script.Users.end(), serve.Others.begin(), serve.Others.end());
    if ((serve.wServerType & GAME_GENRE_MATCH) == 0)
        return ServeRoom(script) ? pView : nullptr;
    // A match room's levels come from the game's folder, which this build's client has
    // none of: the room is served without the level message.
    if (!WaitForRequest(MDM_GR_LOGON, SUB_GR_LOGON_USERID))
        return nullptr;
    // The messages go out by hand in logon order, with FINISH after the users; the view is handed
    // over once the room reports that it is serving.
    m_Peer.Send(MDM_GR_LOGON, SUB_GR_LOGON_SUCCESS, RoomWire::LogonSuccess(script.dwUserRight, script.dwMasterRight));
    m_Peer.Send(MDM_GR_CONFIG, SUB_GR_CONFIG_SERVER,
                RoomWire::ServerConfig(script.wTableCount, script.wChairCount, script.wServerType, script.dwServerRule));
    for (const RoomWire::tagPeerUser& user : script.Users)
        m_Peer.Send(MDM_GR_USER, SUB_GR_USER_ENTER, RoomWire::User(user));
    m_Peer.Send(MDM_GR_LOGON, SUB_GR_LOGON_FINISH);
    return WaitForStatus(ROOM_STATUS_SERVING) ? pView : nullptr;
}

CRoomView* RoomChatTest::ServeWith(std::vector<RoomWire::tagPeerUser> others)
{
    tagServe serve;
    serve.Others = std::move(others);
    return Serve(serve);
}

IClientUserItem* RoomChatTest::User(DWORD dwUserID)
{
    CRoomView* pView = Room();
    return pView != nullptr ? pView->GetUserManager()->SearchUserByUserID(dwUserID) : nullptr;
}

void RoomChatTest::TypeAndEnter(const std::wstring& strText)
{
    CSkinEditEx& edit = Room()->GetChatEdit();
    // Replaces whatever an earlier, refused line left in the input.
    edit.SetWindowText(strText.c_str());
    edit.SetFocus();
    // Through the thread's queue, so the view's PreTranslateMessage sees the key.
    edit.PostMessage(WM_KEYDOWN, VK_RETURN, 0);
    // PM_NOREMOVE leaves the key in the queue: the peek just sees whether it has been taken, and
    // must not take it itself.
    WaitFor([&] {
        MSG msg;
        return !::PeekMessageW(&msg, edit.m_hWnd, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE);
    });
    Settle();
}

std::wstring RoomChatTest::InputText()
{
    CString strText;
    Room()->GetChatEdit().GetWindowText(strText);
    return static_cast<LPCWSTR>(strText);
}

std::vector<tagSentChat> RoomChatTest::SentChats() const
{
    std::vector<tagSentChat> chats;
    for (const tagPeerRequest& request : m_Peer.Requests())
    {
        if (request.Command.wMainCmdID != MDM_GR_USER || request.Command.wSubCmdID != SUB_GR_USER_CHAT)
            continue;
        tagSentChat chat;
        chat.nSize = request.Data.size();
        chat.Verdict = request.Verdict;
        // A request shorter than the head fills what it can; the remaining fields keep their
        // zeros.
        std::memcpy(&chat.Head, request.Data.data(), std::min(sizeof(chat.Head), request.Data.size()));
        // Joins two bytes, low one first, into each character and stops at the terminator. Bytes
        // after it show up in nSize but not in strText.
        for (size_t nAt = sizeof(chat.Head); nAt + 1 < request.Data.size(); nAt += sizeof(WCHAR))
        {
            const WCHAR ch = static_cast<WCHAR>(request.Data[nAt] | (request.Data[nAt + 1] << 8));
            if (ch == 0)
                break;
            chat.strText += ch;
        }
        chats.push_back(chat);
    }
    return chats;
}

std::vector<std::wstring> RoomChatTest::LinkedTexts()
{
    // The leading :: picks the global helper; without it the name would find this member, which
    // takes no argument.
    return ::LinkedTexts(Room()->GetChatMessage());
}


void RoomChatTest::WritePhrases(const std::vector<std::wstring>& phrases)
{
    std::wstring strText = L"[ServerChatShort]\r\n";
    // Keys count from 1, so the first phrase is Phrase1. An empty string still writes its key,
    // with no value, which gives a test its gap.
    for (size_t i = 0; i < phrases.size(); ++i)
        strText += L"Phrase" + std::to_wstring(i + 1) + L"=" + phrases[i] + L"\r\n";
    WriteUnicodeIni(m_strWorkFolder + L"\\PhraseInfo.ini", strText);
}
} // namespace RoomTest
