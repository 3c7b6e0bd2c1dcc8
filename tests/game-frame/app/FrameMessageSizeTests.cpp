// The sizes of the frame commands and bank replies a game client takes, as the frame table
// (GetChannelFrameTable) rules them before the kernel, the service or the view reads one: a
// record of another size is refused (and the kernel closes the client).
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "shared/ChannelMessageTable.h"
#include "shared/ChannelRecords.h"

namespace
{
// A system message of wLength characters in nSize bytes.
std::vector<BYTE> SystemMessage(WORD wType, WORD wLength, size_t nSize)
{
    std::vector<BYTE> data(nSize, 0);
    tagSystemMessageHead head{wType, wLength};
    std::memcpy(data.data(), &head, nSize < sizeof(head) ? nSize : sizeof(head));
    return data;
}
} // namespace

TEST(FrameMessageSizes, EachFrameCommandAndBankReplyTakesOnlyItsRecordsSizes)
{
    const struct
    {
        WORD wMain;
        WORD wSub;
        size_t nSize;
        WireVerdict Expected;
    } cases[] = {
        // Waiting for a table: anything.
        {MDM_GF_FRAME, SUB_GF_WAIT_DISTRIBUTE, 0, WireVerdict::Accepted},
        {MDM_GF_FRAME, SUB_GF_WAIT_DISTRIBUTE, 33, WireVerdict::Accepted},
        // The prize pool.
        {MDM_GF_FRAME, SUB_GF_PRIZE_POOL, 148, WireVerdict::Accepted},
        {MDM_GF_FRAME, SUB_GF_PRIZE_POOL, 147, WireVerdict::TooShort},
        {MDM_GF_FRAME, SUB_GF_PRIZE_POOL, 149, WireVerdict::TooLong},
        {MDM_GF_FRAME, SUB_GF_PRIZE_POOL, 0, WireVerdict::TooShort},
        // The match.
        {MDM_GF_FRAME, SUB_GF_MATCH_INFO, 514, WireVerdict::Accepted},
        {MDM_GF_FRAME, SUB_GF_MATCH_INFO, 512, WireVerdict::WrongSize},
        {MDM_GF_FRAME, SUB_GF_MATCH_INFO, 0, WireVerdict::WrongSize},
        {MDM_GF_FRAME, SUB_GF_MATCH_WAIT_TIP, 80, WireVerdict::Accepted},
        {MDM_GF_FRAME, SUB_GF_MATCH_WAIT_TIP, 0, WireVerdict::Accepted},
        {MDM_GF_FRAME, SUB_GF_MATCH_WAIT_TIP, 10, WireVerdict::WrongSize},
        {MDM_GF_FRAME, SUB_GF_MATCH_WAIT_TIP, 81, WireVerdict::WrongSize},
        {MDM_GF_FRAME, SUB_GF_MATCH_RESULT, 588, WireVerdict::Accepted},
        {MDM_GF_FRAME, SUB_GF_MATCH_RESULT, 587, WireVerdict::WrongSize},
        {MDM_GF_FRAME, SUB_GF_MATCH_RESULT, 589, WireVerdict::WrongSize},
        {MDM_GF_FRAME, SUB_GF_RANK_TIP, 450, WireVerdict::Accepted},
        {MDM_GF_FRAME, SUB_GF_RANK_TIP, 449, WireVerdict::WrongSize},
        {MDM_GF_FRAME, SUB_GF_RANK_TIP, 0, WireVerdict::WrongSize},
        // Bank replies: their records, then (for a success or failure) a text.
        {MDM_GR_INSURE, SUB_GR_BANK_INFO, 31, WireVerdict::Accepted},
        {MDM_GR_INSURE, SUB_GR_BANK_INFO, 40, WireVerdict::Accepted},
        {MDM_GR_INSURE, SUB_GR_BANK_INFO, 30, WireVerdict::TooShort},
        {MDM_GR_INSURE, SUB_GR_BANK_DONE, 17, WireVerdict::Accepted},
        {MDM_GR_INSURE, SUB_GR_BANK_DONE, 17 + 2 * 5, WireVerdict::Accepted},
        {MDM_GR_INSURE, SUB_GR_BANK_DONE, 16, WireVerdict::TooShort},
        {MDM_GR_INSURE, SUB_GR_BANK_FAILURE, 5, WireVerdict::Accepted},
        {MDM_GR_INSURE, SUB_GR_BANK_FAILURE, 4, WireVerdict::TooShort},
        {MDM_GR_INSURE, SUB_GR_BANK_FAILURE, 0, WireVerdict::TooShort},
        // Other bank messages are no reply of the view's: taken whole.
        {MDM_GR_INSURE, SUB_GR_BANK_TARGET, 0, WireVerdict::Accepted},
        {MDM_GR_INSURE, 7, 3, WireVerdict::Accepted},
        // Nothing runs past one socket packet.
        {MDM_GR_INSURE, SUB_GR_BANK_INFO, IPC_SOCKET_PAYLOAD_MAX + 1, WireVerdict::TooLong},
        {MDM_GR_INSURE, SUB_GR_BANK_DONE, IPC_SOCKET_PAYLOAD_MAX + 1, WireVerdict::TooLong},
        {MDM_GR_INSURE, SUB_GR_BANK_FAILURE, IPC_SOCKET_PAYLOAD_MAX + 1, WireVerdict::TooLong},
    };
    for (const auto& c : cases)
    {
        const std::vector<BYTE> data(c.nSize, 0x41);
        const tagWireMessageRule* pRule = nullptr;
        EXPECT_EQ(c.Expected, GetChannelFrameTable().Check(c.wMain, c.wSub, WireReceiver::Client, data.data(),
                                                           data.size(), &pRule))
            << c.wMain << "/" << c.wSub << " of " << c.nSize << " bytes";
    }
}

// The banner's text is the system message's: its length must count the characters that follow.
TEST(FrameMessageSizes, ASystemMessageCountsItsCharacters)
{
    const struct
    {
        WORD wLength;
        size_t nSize;
        WireVerdict Expected;
    } cases[] = {
        {3, 4 + 6, WireVerdict::Accepted},
        {3, 4 + 4, WireVerdict::BadCount},
        {3, 4 + 8, WireVerdict::BadCount},
        {3, 4 + 7, WireVerdict::WrongSize},
        {0, 4, WireVerdict::Accepted}, // the kernel refuses an empty text itself
        {0, 3, WireVerdict::TooShort},
    };
    for (const auto& c : cases)
    {
        const std::vector<BYTE> data = SystemMessage(SMT_TABLE_ROLL, c.wLength, c.nSize);
        EXPECT_EQ(c.Expected, GetChannelFrameTable().Check(MDM_GF_FRAME, SUB_GF_SYSTEM_MESSAGE, WireReceiver::Client,
                                                           data.data(), data.size(), nullptr))
            << "length " << c.wLength << " in " << c.nSize << " bytes";
    }
}
