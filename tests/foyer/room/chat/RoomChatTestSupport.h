// What the room chat tests share: a room served by the scripted peer with an expression
// list of the test's own, the chat messages as the server relays them, typing into the
// chat input, the chat requests the peer got, and what the chat output shows as links.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include "tests/foyer/room/view/RoomViewTestSupport.h"

#include "lobby-controls/expression/Expression.h"

#include <string>
#include <vector>

namespace RoomTest
{
// A 3/201 request as the room sent it.
struct tagSentChat
{
    tagRoomChatRequestHead Head{};
    std::wstring strText;
    size_t nSize = 0;
    WireVerdict Verdict = WireVerdict::Accepted;
};

namespace ChatWire
{
// 3/201 (or 3/203) from the server: the head, then the text with its terminator.
std::vector<BYTE> Chat(DWORD dwSendUserID, DWORD dwTargetUserID, const std::wstring& strText, COLORREF crColor);
std::vector<BYTE> Expression(DWORD dwSendUserID, DWORD dwTargetUserID, WORD wItemIndex);
// 3/100 of a user, with that group id.
std::vector<BYTE> UserInGroup(const RoomWire::tagPeerUser& user, DWORD dwGroupID);
} // namespace ChatWire

class RoomChatTest : public RoomViewTest
{
protected:
    void SetUp() override;

    struct tagServe
    {
        RoomWire::tagPeerUser Own = OwnUser();
        std::vector<RoomWire::tagPeerUser> Others;
        DWORD dwServerRule = 0;
        WORD wServerType = GAME_GENRE_GOLD;
        DWORD dwUserRight = 0;
        DWORD dwMasterRight = 0;
    };
    // A serving room as described; null when it did not get there.
    CRoomView* Serve(const tagServe& serve);
    CRoomView* ServeWith(std::vector<RoomWire::tagPeerUser> others = {});

    IClientUserItem* User(DWORD dwUserID);
    IClientUserItem* Own() { return User(kOwnUserID); }

    // Types the text into the chat input and presses Enter there.
    void TypeAndEnter(const std::wstring& strText);
    std::wstring InputText();
    // The chat requests the peer got, in order.
    std::vector<tagSentChat> SentChats() const;
    // The texts of the chat output that are links, in order.
    std::vector<std::wstring> LinkedTexts();
    bool ChatShows(const std::wstring& strText) { return ChatText().find(strText) != std::wstring::npos; }
    // Writes the phrase file into the test's work folder and points the room at it.
    void WritePhrases(const std::vector<std::wstring>& phrases);

    CExpressionManager m_Expressions;
};
} // namespace RoomTest
