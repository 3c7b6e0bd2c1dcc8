// The records the room sends a game client, built from plain inputs and read back byte by
// byte at their documented offsets; every packet built is one the client's table accepts.
#include <winsock2.h>
#include <windows.h>

#include "lobby/room/RoomViewChannelRecords.h"
#include "shared/ChannelMessageTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// Copies the record's memory as it stands, so padding and reserved bytes are visible to the tests
// too. T has to be trivially copyable for this to be valid.
template <class T>
std::vector<BYTE> Bytes(const T& record)
{
    std::vector<BYTE> bytes(sizeof(T));
    std::memcpy(bytes.data(), &record, sizeof(T));
    return bytes;
}

// Puts the value together from single bytes, low byte first, so odd offsets work without an
// unaligned read: 22 11 in hex gives 0x1122. An offset past the end records a failure and returns
// 0, and the test goes on.
WORD Word(const std::vector<BYTE>& bytes, size_t at)
{
    EXPECT_LE(at + 2, bytes.size());
    return at + 2 <= bytes.size() ? WORD(bytes[at] | bytes[at + 1] << 8) : 0;
}

// Two words, the low one first; range checks come from Word, so a value cut off at the end of the
// packet is reported there.
DWORD Dword(const std::vector<BYTE>& bytes, size_t at)
{
    return DWORD(Word(bytes, at)) | DWORD(Word(bytes, at + 2)) << 16;
}

ULONGLONG Qword(const std::vector<BYTE>& bytes, size_t at)
{
    return ULONGLONG(Dword(bytes, at)) | ULONGLONG(Dword(bytes, at + 4)) << 32;
}

// nChars units at the offset, up to the first terminator (which must come within them).
std::wstring Text(const std::vector<BYTE>& bytes, size_t at, size_t nChars)
{
    std::wstring text;
    for (size_t i = 0; i < nChars; ++i)
    {
        // The offset counts bytes and the loop counts UTF-16 units, hence the factor of two.
        const WCHAR ch = WCHAR(Word(bytes, at + 2 * i));
        if (ch == L'\0')
            return text;
        text += ch;
    }
    // Reached only when no zero unit was found within the field. The failure is recorded, and the
    // text read so far is returned so that the comparison can still print it.
    ADD_FAILURE() << "no terminator within " << nChars << " units at " << at;
    return text;
}

// A range that runs past the end counts as not zero, so a record that is too short cannot pass for
// one with clean reserved bytes.
bool ZeroFrom(const std::vector<BYTE>& bytes, size_t at, size_t count)
{
    for (size_t i = at; i < at + count; ++i)
        if (i >= bytes.size() || bytes[i] != 0)
            return false;
    return true;
}

// Checks the bytes against the table for the client as receiver, so a record of the wrong size for
// its command fails here even if its fields are in place.
void ExpectClientTakes(WORD wMain, WORD wSub, const std::vector<BYTE>& bytes)
{
    EXPECT_EQ(WireVerdict::Accepted, GetChannelClientTable().Check(wMain, wSub, WireReceiver::Client, bytes.data(),
                                                                   bytes.size(), nullptr))
        << wMain << "/" << wSub << " of " << bytes.size() << " bytes";
}

// Copies the used part out of the buffer, which lets a test reuse one buffer for several records.
// A size of 0, as a refused packet returns, gives an empty vector.
std::vector<BYTE> Packet(const ChannelRecord::CPacketBuffer& buffer, WORD wSize)
{
    return std::vector<BYTE>(buffer, buffer + wSize);
}

tagGameServer Server(LPCWSTR pszName)
{
    tagGameServer server{};
    server.wKindID = 0x1122;
    server.wServerID = 0x3344;
    server.wServerPort = 9999;
    lstrcpynW(server.szServerAddr, L"10.0.0.1", ARRAYSIZE(server.szServerAddr));
    // A raw copy of up to 32 units, because lstrcpynW would cut at 31 and add a terminator. A
    // 32-unit name thus leaves the field without one; shorter names end in the zeros of the
    // initialised struct.
    std::memcpy(server.szServerName, pszName, std::min(wcslen(pszName), size_t(32)) * sizeof(WCHAR));
    return server;
}

// The numeric ids are made of differing bytes, so a swapped field or byte order changes the value
// read back. The group name stays empty, which the tests for the extras rely on.
tagClientUserData UserData()
{
    tagClientUserData user{};
    user.dwUserID = 0x01020304;
    user.dwGameID = 0x05060708;
    user.dwGroupID = 0x090A0B0C;
    lstrcpynW(user.szNickName, L"牛魔王", 32);
    lstrcpynW(user.szUnderWrite, L"好运", 32);
    user.wFaceID = 0x0D0E;
    user.dwCustomID = 0x11121314;
    user.cbGender = 1;
    user.cbMemberOrder = 3;
    user.cbMasterOrder = 2;
    user.wTableID = 0x0015;
    user.wChairID = 0x0003;
    user.cbUserStatus = US_READY;
    // Negative and wider than 32 bits, so a score that is truncated or loses its sign does not
    // survive the comparison.
    user.UserScore.lUserScore = -0x123456789LL;
    user.UserScore.lUserPoints = 77;
    user.UserScore.lUserInsure = 0x7FFFFFFFFFFFLL;
    user.UserScore.dwWinCount = 10;
    user.UserScore.dwScoreMark = 0xA0B0C0D0;
    user.UserMatchSetting.cbMatchSwitch = 1;
    user.UserMatchSetting.dwMinWinRate = 60;
    user.UserMatchSetting.lMinScore = -5;
    user.UserMatchSetting.lMaxScore = 0x100000000LL;
    // Filled in so that its absence from the record means something: the user record must send
    // zeros in its place.
    lstrcpynW(user.szCustomFaceURL, L"http://faces.example/1.png", 256);
    return user;
}

// One optional item after the user record's fixed head: its type and its raw data, without the
// four bytes of size and type before it.
struct tagExtra
{
    WORD wType;
    std::vector<BYTE> Data;
};

// Splits what follows the fixed head into its items. Each is a WORD size, a WORD type and then
// that many bytes; the size does not include the four header bytes.
std::vector<tagExtra> Extras(const std::vector<BYTE>& packet)
{
    std::vector<tagExtra> extras;
    size_t at = sizeof(tagIPCUserInfoHead);
    while (at + 4 <= packet.size())
    {
        const WORD wSize = Word(packet, at);
        const WORD wType = Word(packet, at + 2);
        at += 4;
        // Checked before the slice is taken, since iterators past the end of the packet would be
        // undefined behaviour.
        if (at + wSize > packet.size())
        {
            ADD_FAILURE() << "extra of type " << wType << " runs past the packet";
            break;
        }
        extras.push_back({wType, std::vector<BYTE>(packet.begin() + ptrdiff_t(at), packet.begin() + ptrdiff_t(at + wSize))});
        at += wSize;
    }
    // The walk must end exactly on the last byte; one to three stray bytes end the loop, being too
    // few for another header, and are caught here.
    EXPECT_EQ(packet.size(), at) << "bytes left after the extras";
    return extras;
}

// Text items carry their terminator inside the counted size: a name of three characters takes 8
// bytes. The last unit must be that terminator, and Text then stops at the first one.
std::wstring ExtraText(const tagExtra& extra)
{
    EXPECT_EQ(0u, extra.Data.size() % 2);
    EXPECT_GE(extra.Data.size(), 2u);
    EXPECT_EQ(0, Word(extra.Data, extra.Data.size() - 2)) << "written with its terminator";
    return Text(extra.Data, 0, extra.Data.size() / 2);
}
} // namespace

TEST(ChannelRecords, TheServerAttributeCarriesTheRoomAtItsOffsets)
{
    ChannelRecord::tagServerAttributeSource source{};
    source.wTableID = 0x0102;
    source.wChairID = 0x0304;
    source.dwUserID = 0x05060708;
    source.dwUserRight = 0x090A0B0C;
    source.dwMasterRight = 0x0D0E0F10;
    source.wServerType = 0x1112;
    source.dwServerRule = 0x13141516;
    source.wEntryWord = 0x1718;
    source.dwEntryValue = 0x191A1B1C;
    const std::vector<BYTE> bytes = Bytes(ChannelRecord::ServerAttribute(source, Server(L"新手房")));
    // The fixed offsets below make sense only at this size, so a mismatch ends the test.
    ASSERT_EQ(100u, bytes.size());
    EXPECT_EQ(0x0102, Word(bytes, 0));
    EXPECT_EQ(0x0304, Word(bytes, 2));
    EXPECT_EQ(0x05060708u, Dword(bytes, 4));
    EXPECT_EQ(0x090A0B0Cu, Dword(bytes, 8));
    EXPECT_EQ(0x0D0E0F10u, Dword(bytes, 12));
    EXPECT_EQ(0x1122, Word(bytes, 16));
    EXPECT_EQ(0x3344, Word(bytes, 18));
    EXPECT_EQ(0x1112, Word(bytes, 20));
    // Two filler bytes bring the rule that follows to offset 24; they must be zero, not left over
    // from memory.
    EXPECT_TRUE(ZeroFrom(bytes, 22, 2));
    EXPECT_EQ(0x13141516u, Dword(bytes, 24));
    EXPECT_EQ(L"新手房", Text(bytes, 28, 32));
    // Three characters and their terminator take 8 of the field's 64 bytes, so the other 56 must
    // be zero.
    EXPECT_TRUE(ZeroFrom(bytes, 28 + 2 * 4, 64 - 2 * 4)) << "nothing after the name's terminator";
    EXPECT_EQ(0x1718, Word(bytes, 92));
    EXPECT_TRUE(ZeroFrom(bytes, 94, 2));
    EXPECT_EQ(0x191A1B1Cu, Dword(bytes, 96));
    ExpectClientTakes(IPC_MAIN_CONFIG, IPC_SUB_SERVER_ATTRIBUTE, bytes);

    // A name that fills the server list's 32 units keeps 31 and its terminator.
    const std::wstring strLong(32, L'房');
    const std::vector<BYTE> cut = Bytes(ChannelRecord::ServerAttribute(source, Server(strLong.c_str())));
    EXPECT_EQ(std::wstring(31, L'房'), Text(cut, 28, 32));
    // The entry word at 92 directly follows the name field, 28 + 64, so a terminator written one
    // unit too far would land on it.
    EXPECT_EQ(0x1718, Word(cut, 92)) << "the name stays inside its field";
}

TEST(ChannelRecords, TheUserRecordIsTheRoomsHeadBehindTheRelationWithoutTheFaceAddress)
{
    ChannelRecord::CPacketBuffer buffer;
    // Filled with a nonzero pattern so that bytes the builder skips show up: the zero check at
    // offset 79 passes only if the builder wrote those zeros itself.
    std::memset(buffer, 0xCC, sizeof(buffer));
    const tagClientUserData user = UserData();
    const WORD wSize = ChannelRecord::UserInfo(user, CP_FRIEND, L"老朋友", nullptr, buffer);
    const std::vector<BYTE> bytes = Packet(buffer, wSize);
    // Guards the fixed offsets: the head alone takes 612 bytes, and the extras follow it.
    ASSERT_GE(bytes.size(), 612u);
    // The relation takes one byte, so the fields after it start at odd offsets. Reading by single
    // bytes makes that harmless here.
    EXPECT_EQ(CP_FRIEND, bytes[0]);
    EXPECT_EQ(0x05060708u, Dword(bytes, 1));
    EXPECT_EQ(0x01020304u, Dword(bytes, 5));
    EXPECT_EQ(0x090A0B0Cu, Dword(bytes, 9));
    EXPECT_EQ(0x0D0E, Word(bytes, 13));
    EXPECT_EQ(0x11121314u, Dword(bytes, 15));
    EXPECT_EQ(1, bytes[19]);
    EXPECT_EQ(3, bytes[20]);
    EXPECT_EQ(2, bytes[21]);
    EXPECT_EQ(0x0015, Word(bytes, 22));
    EXPECT_EQ(0x0003, Word(bytes, 24));
    EXPECT_EQ(US_READY, bytes[26]);
    // The score block starts at 27. The signed value is compared through its unsigned bit pattern,
    // which also covers the sign extension to 64 bits.
    EXPECT_EQ(ULONGLONG(-0x123456789LL), Qword(bytes, 27));
    EXPECT_EQ(77u, Qword(bytes, 27 + 8));
    EXPECT_EQ(ULONGLONG(0x7FFFFFFFFFFFLL), Qword(bytes, 27 + 16));
    EXPECT_EQ(10u, Dword(bytes, 27 + 24));
    EXPECT_EQ(0xA0B0C0D0u, Dword(bytes, 27 + 48));
    // The score block takes 52 bytes, 27 to 78. The address field of 256 units fills the next 512,
    // so the match setting begins at 591.
    EXPECT_TRUE(ZeroFrom(bytes, 79, 512)) << "the custom-face address is not sent";
    EXPECT_EQ(1, bytes[591]);
    EXPECT_EQ(60u, Dword(bytes, 592));
    EXPECT_EQ(ULONGLONG(-5LL), Qword(bytes, 596));
    EXPECT_EQ(0x100000000ULL, Qword(bytes, 604));

    // The empty group name is not written; the texts keep their terminators.
    const std::vector<tagExtra> extras = Extras(bytes);
    // Nickname, signature and note. The group name is empty and leaves no item behind, not even
    // one with just a terminator.
    ASSERT_EQ(3u, extras.size());
    EXPECT_EQ(DTP_IPC_NICK_NAME, extras[0].wType);
    EXPECT_EQ(L"牛魔王", ExtraText(extras[0]));
    EXPECT_EQ(DTP_IPC_UNDER_WRITE, extras[1].wType);
    EXPECT_EQ(L"好运", ExtraText(extras[1]));
    EXPECT_EQ(DTP_IPC_NOTE_TEXT, extras[2].wType);
    EXPECT_EQ(L"老朋友", ExtraText(extras[2]));
    // The head, then three items with four header bytes each: 8 bytes for three characters with
    // terminator, 6 for two, 8 for three, 646 in all.
    EXPECT_EQ(612u + 4 + 8 + 4 + 6 + 4 + 8, bytes.size());
    ExpectClientTakes(IPC_MAIN_USER, IPC_SUB_USER_ENTER, bytes);
}

TEST(ChannelRecords, TheCustomFaceGoesWithTheUserOnlyWhenTheUserHasOneAndItIsHeld)
{
    tagCustomFaceInfo face{};
    // Each pixel holds its own index under a full top byte, so the first and the last pixel can be
    // told apart when read back.
    for (DWORD i = 0; i < KIV_CUSTOM_FACE_PIXELS; ++i)
        face.dwCustomFace[i] = 0xFF000000u | i;
    // The face is sent when three things hold together: a custom id other than zero, a data size
    // showing that the picture is there, and a face pointer. Each of the last three rows breaks
    // one of them.
    const struct
    {
        DWORD dwCustomID;
        DWORD dwDataSize;
        bool bFace;
        bool bSent;
    } kCases[] = {
        {7, sizeof(tagCustomFaceInfo), true, true},
        {0, sizeof(tagCustomFaceInfo), true, false}, // the user shows a stock face
        {7, 0, true, false},                         // not downloaded yet
        {7, sizeof(tagCustomFaceInfo), false, false},
    };
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(testing::Message() << "custom id " << c.dwCustomID << " size " << c.dwDataSize);
        tagClientUserData user = UserData();
        user.dwCustomID = c.dwCustomID;
        face.dwDataSize = c.dwDataSize;
        ChannelRecord::CPacketBuffer buffer;
        // The inner call fills the buffer and returns the size before Packet copies from it;
        // Packet takes the buffer by reference, so it sees the finished bytes.
        const std::vector<BYTE> bytes =
            Packet(buffer, ChannelRecord::UserInfo(user, CP_NORMAL, L"", c.bFace ? &face : nullptr, buffer));
        const std::vector<tagExtra> extras = Extras(bytes);
        // An ASSERT, as the sent case goes on to read the third item.
        ASSERT_EQ(c.bSent ? 3u : 2u, extras.size()) << "nickname, signature, and the face when sent";
        if (c.bSent)
        {
            EXPECT_EQ(DTP_IPC_CUSTOM_FACE, extras[2].wType);
            // A four-byte size and 1024 pixels of four bytes each: 4 + 4096 = 4100. The last pixel
            // therefore starts at 4096.
            ASSERT_EQ(4100u, extras[2].Data.size());
            EXPECT_EQ(4100u, Dword(extras[2].Data, 0));
            EXPECT_EQ(0xFF000000u, Dword(extras[2].Data, 4));
            EXPECT_EQ(0xFF000000u | 1023, Dword(extras[2].Data, 4096));
        }
        ExpectClientTakes(IPC_MAIN_USER, IPC_SUB_USER_ENTER, bytes);
    }
}

TEST(ChannelRecords, TextsThatFillTheirFieldsAreWrittenWholeWithATerminatorAndNothingMore)
{
    tagClientUserData user = UserData();
    // Every unit is overwritten, so the field has no terminator and the builder must stop at the
    // field's length. Reading on to the next zero would run into the neighbouring fields.
    for (WCHAR& ch : user.szNickName)
        ch = L'名';
    for (WCHAR& ch : user.szGroupName)
        ch = L'社';
    for (WCHAR& ch : user.szUnderWrite)
        ch = L'签';
    const std::wstring strNote(40, L'注'); // the companion file's note holds 32 at most
    ChannelRecord::CPacketBuffer buffer;
    const std::vector<BYTE> bytes = Packet(buffer, ChannelRecord::UserInfo(user, CP_DETEST, strNote.c_str(), nullptr, buffer));
    const std::vector<tagExtra> extras = Extras(bytes);
    ASSERT_EQ(4u, extras.size());
    // 32 characters come back whole because the item has room for a 33rd unit, 66 bytes in all;
    // ExtraText checks that the last one is the terminator.
    EXPECT_EQ(std::wstring(32, L'名'), ExtraText(extras[0]));
    EXPECT_EQ(std::wstring(32, L'社'), ExtraText(extras[1]));
    EXPECT_EQ(std::wstring(32, L'签'), ExtraText(extras[2]));
    // The note was 40 units long and is cut to 32, while the three fields above lose nothing.
    EXPECT_EQ(std::wstring(32, L'注'), ExtraText(extras[3]));
    EXPECT_EQ(CP_DETEST, bytes[0]);
}

TEST(ChannelRecords, TheUserUpdatesCarryTheirFieldsAtTheirOffsets)
{
    tagUserScore score{};
    score.lUserScore = 0x0102030405060708LL;
    score.dwFleeCount = 0x0A0B0C0D;
    score.dwScoreMark = 9;
    const std::vector<BYTE> scoreBytes = Bytes(ChannelRecord::UserScore(0x11223344, score));
    // Four bytes of user id and the 52-byte score block, packed without filler between them.
    ASSERT_EQ(56u, scoreBytes.size());
    EXPECT_EQ(0x11223344u, Dword(scoreBytes, 0));
    EXPECT_EQ(0x0102030405060708ULL, Qword(scoreBytes, 4));
    // The flee count lies 36 bytes into the score block: three 8-byte amounts, then three 4-byte
    // counts.
    EXPECT_EQ(0x0A0B0C0Du, Dword(scoreBytes, 4 + 36));
    EXPECT_EQ(9u, Dword(scoreBytes, 4 + 48));
    ExpectClientTakes(IPC_MAIN_USER, IPC_SUB_USER_SCORE, scoreBytes);

    tagUserMatchSetting setting{1, 55, -100, 200};
    // The match setting is placed right behind the one-byte status, so its switch is at 9 and its
    // amounts at 14 and 22, none of them aligned.
    const std::vector<BYTE> statusBytes = Bytes(ChannelRecord::UserStatus(0x55667788, 0x0009, 0x0002, US_PLAYING, setting));
    ASSERT_EQ(32u, statusBytes.size());
    EXPECT_EQ(0x55667788u, Dword(statusBytes, 0));
    EXPECT_EQ(0x0009, Word(statusBytes, 4));
    EXPECT_EQ(0x0002, Word(statusBytes, 6));
    EXPECT_EQ(US_PLAYING, statusBytes[8]);
    EXPECT_EQ(1, statusBytes[9]);
    EXPECT_EQ(55u, Dword(statusBytes, 10));
    EXPECT_EQ(ULONGLONG(-100LL), Qword(statusBytes, 14));
    EXPECT_EQ(200u, Qword(statusBytes, 22));
    // The setting ends at 9 + 21 = 30; two zero bytes fill the record up to 32.
    EXPECT_TRUE(ZeroFrom(statusBytes, 30, 2));
    ExpectClientTakes(IPC_MAIN_USER, IPC_SUB_USER_STATUS, statusBytes);

    const std::vector<BYTE> attribBytes = Bytes(ChannelRecord::UserAttrib(0x99AABBCC, CP_DETEST));
    ASSERT_EQ(8u, attribBytes.size());
    EXPECT_EQ(0x99AABBCCu, Dword(attribBytes, 0));
    EXPECT_EQ(CP_DETEST, attribBytes[4]);
    // One byte of relation and three of filler, which must not carry stack contents.
    EXPECT_TRUE(ZeroFrom(attribBytes, 5, 3));
    ExpectClientTakes(IPC_MAIN_USER, IPC_SUB_USER_ATTRIB, attribBytes);

    tagCustomFaceInfo face{};
    face.dwDataSize = sizeof(face);
    face.dwCustomFace[0] = 0x00112233;
    face.dwCustomFace[1023] = 0x44556677;
    const std::vector<BYTE> faceBytes = Bytes(ChannelRecord::UserCustomFace(0x01010101, 0x02020202, face));
    // Two four-byte ids ahead of the 4100-byte face, which keeps its own size field at offset 8.
    ASSERT_EQ(4108u, faceBytes.size());
    EXPECT_EQ(0x01010101u, Dword(faceBytes, 0));
    EXPECT_EQ(0x02020202u, Dword(faceBytes, 4));
    EXPECT_EQ(4100u, Dword(faceBytes, 8));
    EXPECT_EQ(0x00112233u, Dword(faceBytes, 12));
    // The last pixel starts at 12 + 4092 = 4104 and ends with the record.
    EXPECT_EQ(0x44556677u, Dword(faceBytes, 12 + 4 * 1023));
    ExpectClientTakes(IPC_MAIN_USER, IPC_SUB_CUSTOM_FACE, faceBytes);
}

TEST(ChannelRecords, TheItemRecordsTakeTheRoomMessagesFieldsInTheirOrder)
{
    const tagPropertyEffect effect{2, 0x1111, 0x2222, 0x33333333, 0x44444444};
    const std::vector<BYTE> useBytes = Bytes(ChannelRecord::PropertyUse(effect, L"送花人"));
    ASSERT_EQ(76u, useBytes.size());
    EXPECT_EQ(0x2222, Word(useBytes, 0)) << "the room message's second WORD comes first";
    EXPECT_EQ(0x1111, Word(useBytes, 2));
    EXPECT_EQ(0x33333333u, Dword(useBytes, 4));
    EXPECT_EQ(0x44444444u, Dword(useBytes, 8));
    EXPECT_EQ(L"送花人", Text(useBytes, 12, 32));
    ExpectClientTakes(IPC_MAIN_PROPERTY, IPC_SUB_PROPERTY_USE, useBytes);

    // Longer than the notice's 256 units: 255 characters are kept and the last unit is the
    // terminator. The record stays 4 + 512 = 516 bytes whatever the text's length.
    const std::wstring strNotice(300, L'告');
    const std::vector<BYTE> noticeBytes =
        Bytes(ChannelRecord::PropertyNotice(0x0BADF00D, strNotice.c_str(), strNotice.size()));
    ASSERT_EQ(516u, noticeBytes.size());
    EXPECT_EQ(0x0BADF00Du, Dword(noticeBytes, 0));
    EXPECT_EQ(std::wstring(255, L'告'), Text(noticeBytes, 4, 256));
    ExpectClientTakes(IPC_MAIN_PROPERTY, IPC_SUB_PROPERTY_NOTICE, noticeBytes);
    // A text the room message gave without a terminator stops at its length.
    const std::vector<BYTE> shortBytes = Bytes(ChannelRecord::PropertyNotice(1, L"喜报来了", 2));
    EXPECT_EQ(L"喜报", Text(shortBytes, 4, 256));

    tagTrumpetMessage trumpet{};
    trumpet.wPropertyIndex = IPC_PROPERTY_TYPHON;
    trumpet.dwSendUserID = 0x12345678;
    trumpet.dwTrumpetColor = RGB(255, 0, 128);
    lstrcpynW(trumpet.szSendNickName, L"大喇叭", 32);
    for (WCHAR& ch : trumpet.szTrumpetContent)
        ch = L'喊'; // no terminator: the lobby supplies one
    const std::vector<BYTE> messageBytes = Bytes(ChannelRecord::PropertyMessage(trumpet));
    // 12 bytes of fixed fields, 64 for the sender's name and 512 for the text.
    ASSERT_EQ(588u, messageBytes.size());
    EXPECT_EQ(IPC_PROPERTY_TYPHON, Word(messageBytes, 0));
    EXPECT_TRUE(ZeroFrom(messageBytes, 2, 2));
    EXPECT_EQ(0x12345678u, Dword(messageBytes, 4));
    EXPECT_EQ(DWORD(RGB(255, 0, 128)), Dword(messageBytes, 8));
    EXPECT_EQ(L"大喇叭", Text(messageBytes, 12, 32));
    EXPECT_EQ(std::wstring(255, L'喊'), Text(messageBytes, 76, 256));
    ExpectClientTakes(IPC_MAIN_PROPERTY, IPC_SUB_PROPERTY_MESSAGE, messageBytes);
}

TEST(ChannelRecords, AGameTrumpetBecomesTheRoomsRequestFromAGameClient)
{
    tagIPCPropertyMessage message{};
    message.wPropertyIndex = IPC_PROPERTY_TRUMPET;
    message.dwSendUserID = 42;
    message.dwTrumpetColor = 0x00ABCDEF;
    // The sender's id and name are set but have no place in the request: its 519 bytes are one for
    // the area, two for the index, four for the colour and 512 for the text.
    lstrcpynW(message.szSendNickName, L"不用", 32);
    lstrcpynW(message.szTrumpetContent, L"大家好", 256);
    const std::vector<BYTE> bytes = Bytes(ChannelRecord::TrumpetRequest(message));
    ASSERT_EQ(519u, bytes.size());
    EXPECT_EQ(TRUMPET_AREA_GAME_CLIENT, bytes[0]);
    EXPECT_EQ(IPC_PROPERTY_TRUMPET, Word(bytes, 1));
    EXPECT_EQ(0x00ABCDEFu, Dword(bytes, 3));
    EXPECT_EQ(L"大家好", Text(bytes, 7, 256));
    // Three characters and their terminator use 8 of the 512 bytes; the rest of the text field
    // must be zero.
    EXPECT_TRUE(ZeroFrom(bytes, 7 + 8, 512 - 8));
}

TEST(ChannelRecords, TheConfigurationTablesAreACountAndTheRecordsCutToTheirLimits)
{
    // All three sources are longer than their tables' limits, 70 against 64, 40 against 32 and 200
    // against 128, so the cut can be tested with real data behind every count.
    std::vector<tagLevelItem> levels(70);
    for (size_t i = 0; i < levels.size(); ++i)
        levels[i].lLevelScore = LONG(i * 100);
    std::vector<tagColumnItem> columns(40);
    columns[31].cbColumnWidth = 77;
    std::vector<tagPropertyInfo> items(200);
    // Shifted into the top byte, which little-endian storage puts last. If the copied record were
    // one byte short, this value would be missing.
    items[127].lReserved[2] = SCORE(0x5A) << 56; // the record's last byte

    const struct
    {
        const char* pszName;
        WORD wSub;
        size_t nItemSize;
        size_t nLimit;
    } kTables[] = {
        {"levels", IPC_SUB_LEVEL_INFO, 36, 64},
        {"columns", IPC_SUB_COLUMN_INFO, 34, 32},
        {"items", IPC_SUB_PROPERTY_INFO, 38, 128},
    };
    for (const auto& table : kTables)
    {
        SCOPED_TRACE(table.pszName);
        // Nothing, one record, exactly the limit, one above it, and 70. The calls for levels and
        // columns cap the count at the vector's length; 70 columns become 40, still above the
        // limit of 32.
        for (size_t nCount : {size_t(0), size_t(1), table.nLimit, table.nLimit + 1, size_t(70)})
        {
            ChannelRecord::CPacketBuffer buffer;
            WORD wSize = 0;
            if (table.wSub == IPC_SUB_LEVEL_INFO)
                wSize = ChannelRecord::LevelTable(levels.data(), std::min(nCount, levels.size()), buffer);
            else if (table.wSub == IPC_SUB_COLUMN_INFO)
                wSize = ChannelRecord::ColumnTable(columns.data(), std::min(nCount, columns.size()), buffer);
            else
                wSize = ChannelRecord::PropertyTable(items.data(), nCount, buffer);
            const size_t nSent = std::min(nCount, table.nLimit);
            const std::vector<BYTE> bytes = Packet(buffer, wSize);
            // One count byte, then packed records: a full level table takes 1 + 64 * 36 = 2305
            // bytes, and an empty table is the count byte alone.
            ASSERT_EQ(1 + nSent * table.nItemSize, bytes.size()) << "count " << nCount;
            EXPECT_EQ(nSent, bytes[0]);
            ExpectClientTakes(IPC_MAIN_CONFIG, table.wSub, bytes);
        }
    }
    // One buffer serves all three tables, because Packet copies each result out before the next
    // one overwrites it.
    ChannelRecord::CPacketBuffer buffer;
    const std::vector<BYTE> levelBytes = Packet(buffer, ChannelRecord::LevelTable(levels.data(), levels.size(), buffer));
    // Level 63 is the last one kept, and its score was set to 63 * 100. Reading it at its offset
    // shows that the cut keeps the first records and their spacing.
    EXPECT_EQ(6300u, Dword(levelBytes, 1 + 63 * 36));
    const std::vector<BYTE> columnBytes = Packet(buffer, ChannelRecord::ColumnTable(columns.data(), columns.size(), buffer));
    EXPECT_EQ(77, columnBytes[1 + 31 * 34]);
    const std::vector<BYTE> itemBytes = Packet(buffer, ChannelRecord::PropertyTable(items.data(), items.size(), buffer));
    // The last byte of the last record kept: 127 records of 38 bytes before it, then byte 37.
    EXPECT_EQ(0x5A, itemBytes[1 + 127 * 38 + 37]);
}

TEST(ChannelRecords, ASocketPacketIsTheCommandThenThePayloadAndStopsAtOnePacket)
{
    // One byte more than the limit, so the oversized call below still points at real data.
    std::vector<BYTE> payload(IPC_SOCKET_PAYLOAD_MAX + 1);
    // Multiplying by an odd number gives 256 different bytes before the pattern repeats, so a
    // payload shifted by a few bytes does not compare equal.
    for (size_t i = 0; i < payload.size(); ++i)
        payload[i] = BYTE(i * 7);
    ChannelRecord::CPacketBuffer buffer;

    const WORD wFull = ChannelRecord::SocketPacket(200, 0x0102, payload.data(), 10228, buffer);
    // 10228 bytes of payload behind four bytes of command. This is the largest size accepted; one
    // more byte makes the builder return 0 and not a shortened packet.
    ASSERT_EQ(10232, wFull);
    const std::vector<BYTE> bytes = Packet(buffer, wFull);
    EXPECT_EQ(200, Word(bytes, 0));
    EXPECT_EQ(0x0102, Word(bytes, 2));
    EXPECT_EQ(0, std::memcmp(bytes.data() + 4, payload.data(), 10228));
    ExpectClientTakes(IPC_MAIN_SOCKET, IPC_SUB_SOCKET_RECV, bytes);

    EXPECT_EQ(0, ChannelRecord::SocketPacket(200, 1, payload.data(), 10229, buffer)) << "one byte past the limit";
    // A command without data is a valid packet of just its four header bytes, so a null pointer is
    // accepted as long as the size is 0.
    EXPECT_EQ(4, ChannelRecord::SocketPacket(100, 12, nullptr, 0, buffer));
    EXPECT_EQ(0, ChannelRecord::SocketPacket(100, 12, nullptr, 5, buffer)) << "a size without data";
}

TEST(ChannelRecords, TheBankQueryLeavesWithItsFlagAndTheLogonToken)
{
    tagGameBankQuery query{};
    // Deliberately not the value expected in the result: the flag is set by the builder and not
    // passed through from the query.
    query.cbActivity = 9;
    // Filled to the end without a terminator, so any part of the incoming token that is not
    // replaced shows up in the text read back.
    for (WCHAR& ch : query.szPassToken)
        ch = L'x';
    const std::wstring strToken = L"0123456789ABCDEF0123456789ABCDEF";
    const std::vector<BYTE> bytes = Bytes(ChannelRecord::CompleteBankQuery(query, strToken.c_str()));
    // One flag byte and 33 units: 32 characters of token and the terminator, which starts at 1 +
    // 64 = 65.
    ASSERT_EQ(67u, bytes.size());
    EXPECT_EQ(1, bytes[0]);
    EXPECT_EQ(strToken, Text(bytes, 1, 33));
    EXPECT_EQ(0, Word(bytes, 65));
}
