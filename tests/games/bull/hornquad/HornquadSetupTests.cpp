// Hornquad's settings against its message table: every control-window request becomes the
// game command of the agreed sub and size, every administrator reply reaches the window
// operation whose record its row carries, 107 and 108 pass whatever their size, and every
// game command the table lets through has a step, a reply or an ignore behind it (one
// without would close the client).
#include <windows.h>

#include "games/bull/hornquad/HornquadSetup.h"
#include "shared/games/HornquadRecords.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace
{
const tagBankerBullGame& Game()
{
    return HornquadGameSetup();
}

const CWireMessageTable& Table()
{
    return *Game().pTable;
}

// Returns null also when the row exists but is meant for the other receiver, so a non-null result
// proves both the command and its direction. Requests are looked up for the server, replies for
// the client.
const tagWireMessageRule* Rule(WORD wSub, WireReceiver receiver)
{
    const tagWireMessageRule* pRule = Table().FindExact(MDM_GF_GAME, wSub);
    return pRule != nullptr && pRule->Receiver == receiver ? pRule : nullptr;
}

// Ties a window message to the command it must become: the sub, the payload size in bytes and the
// form in which the request carries its data.
struct RequestCase
{
    UINT uMessage;
    WORD wSub;
    WORD wSize;
    ControlRequestForm Form;
};

// The form and the size belong together: the Empty request has 0 bytes and the Value request 4,
// while the Record requests take the size of their record.
const RequestCase kRequests[] = {
    {WM_USER + 1000, 5, 7, ControlRequestForm::Record},
    {WM_USER + 1001, 6, 17, ControlRequestForm::Record},
    {WM_USER + 1002, 7, 73, ControlRequestForm::Record},
    {WM_USER + 1003, 13, 0, ControlRequestForm::Empty},
    {WM_USER + 1004, 12, 4, ControlRequestForm::Value},
};

TEST(HornquadSetup, EachControlRequestBecomesItsCommandOfItsSize)
{
    // The messages in kRequests are all different, so equal counts together with a match for each
    // leave no room for an unlisted or doubled row in the setup.
    ASSERT_EQ(ARRAYSIZE(kRequests), size_t(Game().cbRequestCount));
    for (const RequestCase& c : kRequests)
    {
        // Stays null when no row carries the message, so the assertion after the loop ends the
        // test before the pointer is used. The order of the setup's rows does not matter.
        const tagBankerBullRequest* pFound = nullptr;
        for (BYTE i = 0; i < Game().cbRequestCount; ++i)
            if (Game().pRequests[i].uMessage == c.uMessage)
                pFound = &Game().pRequests[i];
        ASSERT_NE(nullptr, pFound) << "WM_USER+" << c.uMessage - WM_USER;
        EXPECT_EQ(c.wSub, pFound->wSubCmdID) << "WM_USER+" << c.uMessage - WM_USER;
        EXPECT_EQ(c.Form, pFound->Form) << "WM_USER+" << c.uMessage - WM_USER;
        const tagWireMessageRule* pRule = Rule(c.wSub, WireReceiver::Server);
        ASSERT_NE(nullptr, pRule) << "sub " << c.wSub;
        EXPECT_EQ(WireVerdict::Accepted, WireCheckSize(*pRule, c.wSize)) << "sub " << c.wSub;
        // One byte too many must be refused. One byte too few is not tried: for the empty command,
        // sub 13, 0 - 1u would wrap to 4294967295 rather than give a shorter size.
        EXPECT_NE(WireVerdict::Accepted, WireCheckSize(*pRule, c.wSize + 1u)) << "sub " << c.wSub;
    }
}

struct ReplyCase
{
    WORD wSub;
    BankerBullReplyOp Op;
    WORD wSize; // the record the operation takes
};

// Subs 111 and 112 both carry 73 bytes, so the size check cannot tell them apart. If their
// operations were swapped, the comparison of Op alone would show it.
const ReplyCase kReplies[] = {
    {109, BankerBullReplyOp::StockInfo24, 24},  {111, BankerBullReplyOp::UserUpdate73, 73},
    {112, BankerBullReplyOp::UserList73, 73},   {113, BankerBullReplyOp::StockValue4, 4},
    {114, BankerBullReplyOp::UserInfo74, 74},
};

TEST(HornquadSetup, EachReplyReachesTheOperationOfItsRecord)
{
    // As with the requests, the subs listed are all different, so the equal count rules out a
    // reply row that this table does not know.
    ASSERT_EQ(ARRAYSIZE(kReplies), size_t(Game().cbReplyCount));
    for (const ReplyCase& c : kReplies)
    {
        const tagBankerBullReply* pFound = nullptr;
        for (BYTE i = 0; i < Game().cbReplyCount; ++i)
            if (Game().pReplies[i].wSubCmdID == c.wSub)
                pFound = &Game().pReplies[i];
        ASSERT_NE(nullptr, pFound) << "sub " << c.wSub;
        EXPECT_EQ(c.Op, pFound->Op) << "sub " << c.wSub;
        const tagWireMessageRule* pRule = Rule(c.wSub, WireReceiver::Client);
        ASSERT_NE(nullptr, pRule) << "sub " << c.wSub;
        EXPECT_EQ(WireVerdict::Accepted, WireCheckSize(*pRule, c.wSize)) << "sub " << c.wSub;
        // The size must be exact on both sides: for sub 109, 24 bytes pass while 23 and 25 are
        // refused.
        EXPECT_NE(WireVerdict::Accepted, WireCheckSize(*pRule, c.wSize - 1u)) << "sub " << c.wSub;
        EXPECT_NE(WireVerdict::Accepted, WireCheckSize(*pRule, c.wSize + 1u)) << "sub " << c.wSub;
    }
}

TEST(HornquadSetup, TheIgnoredSubsPassWhateverTheirSize)
{
    const std::set<WORD> ignored(Game().pIgnoredSubs, Game().pIgnoredSubs + Game().cbIgnoredCount);
    // The whole set is compared, so a further ignored sub fails here too and cannot slip past the
    // size checks below.
    EXPECT_EQ((std::set<WORD>{107, 108}), ignored);
    for (WORD wSub : ignored)
    {
        const tagWireMessageRule* pRule = Rule(wSub, WireReceiver::Client);
        ASSERT_NE(nullptr, pRule) << "sub " << wSub;
        for (size_t nSize : {size_t(0), size_t(1), size_t(300), size_t(4000)})
            EXPECT_EQ(WireVerdict::Accepted, WireCheckSize(*pRule, nSize)) << "sub " << wSub << " size " << nSize;
    }
}

TEST(HornquadSetup, EveryGameCommandTheTableTakesHasWhereToGo)
{
    // The shared engine's steps take 100-106.
    std::set<WORD> handled = {100, 101, 102, 103, 104, 105, 106};
    // The ignored subs and the reply subs join the engine's own, which gives 100 to 109 and 111 to
    // 114. A new client command in the table must enter one of these groups or it ends up among
    // the orphans.
    handled.insert(Game().pIgnoredSubs, Game().pIgnoredSubs + Game().cbIgnoredCount);
    for (BYTE i = 0; i < Game().cbReplyCount; ++i)
        handled.insert(Game().pReplies[i].wSubCmdID);
    std::vector<WORD> orphans;
    // Rows for the server are skipped, since the client sends those commands and needs no
    // destination for them.
    for (const tagWireMessageRule& rule : Table())
        if (rule.wMainCmdID == MDM_GF_GAME && rule.Receiver == WireReceiver::Client && handled.count(rule.wSubCmdID) == 0)
            orphans.push_back(rule.wSubCmdID);
    EXPECT_TRUE(orphans.empty()) << "first without a destination: " << (orphans.empty() ? 0 : orphans[0]);
    // 110 has no row: refused, so the client closes.
    EXPECT_EQ(nullptr, Table().Find(MDM_GF_GAME, 110));
}
} // namespace
