// The table's user set inside a game client: chairs and lookers-on, its own
// store of spare items, and the faults the client kernel ran into.
#include <windows.h>

#include "tests/rosterly/RosterlyTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace RosterlyTest;
using testing::ElementsAre;

namespace
{
// No companion source is set here: relation and note are arguments of ActiveUserItem, and Seat
// passes the neutral ones.
class GameUserManager : public CUserManagerTest<CGameUserManagerHelper>
{
protected:
    // Everyone sits at table 1 under the name "Player", so old values in the log begin with 1/ and
    // a search by nickname matches every user in the set.
    IClientUserItem* Seat(DWORD userID, WORD chair, BYTE status = US_SIT)
    {
        return m_Manager->ActiveUserItem(MakeUser(userID, L"Player", chair, status, 1), m_NoFace,
                                         CP_NORMAL, nullptr);
    }
    // US_LOOKON is what makes a looker. The chair is then the one being watched; it is not
    // occupied and several users may name it.
    IClientUserItem* Look(DWORD userID, WORD chair = 0)
    {
        return Seat(userID, chair, US_LOOKON);
    }
};
} // namespace

// The chair indexes the manager's slots: anything past 99 is refused whole.
TEST_F(GameUserManager, AChairAbove99IsRefused)
{
    struct Case
    {
        WORD chair;
        BYTE status;
        bool taken;
    };
    // The limit holds for lookers too, although they take no slot. Chair 99 is accepted twice
    // because the second user only looks on; the log check shows that this raised one event, so
    // the player there was not replaced.
    const Case cases[] = {
        {0, US_SIT, true},       {99, US_PLAYING, true}, {100, US_SIT, false},
        {100, US_LOOKON, false}, {0xFFFF, US_SIT, false}, {0xFFFF, US_LOOKON, false},
        {99, US_LOOKON, true},
    };
    DWORD userID = 1;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "chair " << c.chair << " status " << int(c.status));
        m_Log.clear();
        IClientUserItem* item = Seat(userID++, c.chair, c.status);
        EXPECT_EQ(c.taken, item != nullptr);
        EXPECT_EQ(c.taken ? 1u : 0u, m_Log.size());
    }
    EXPECT_EQ(nullptr, m_Manager->GetTableUserItem(100));
    EXPECT_EQ(nullptr, m_Manager->GetTableUserItem(0xFFFF));

    // The player from the first row, still in chair 0, serves as the target of the refused
    // updates.
    IClientUserItem* seated = m_Manager->GetTableUserItem(0);
    ASSERT_NE(nullptr, seated);
    m_Log.clear();
    // A refused update must change nothing: the item keeps its chair, the slot keeps the item and
    // the sink hears nothing. The range check therefore has to come before any of these steps.
    EXPECT_FALSE(m_Manager->UpdateUserItemStatus(seated, MakeStatus(1, 100, US_SIT)));
    EXPECT_FALSE(m_Manager->UpdateUserItemStatus(seated, MakeStatus(1, 0xFFFF, US_LOOKON)));
    EXPECT_EQ(0, seated->GetChairID());
    EXPECT_EQ(seated, m_Manager->GetTableUserItem(0));
    EXPECT_TRUE(m_Log.empty());
}

TEST_F(GameUserManager, PlayersTakeTheirChairsAndLookersQueueInArrivalOrder)
{
    IClientUserItem* p3 = Seat(1, 3, US_READY);
    IClientUserItem* l1 = Look(2, 3);
    IClientUserItem* l2 = Look(3, 5);
    // An offline user still counts as a player and keeps the chair.
    IClientUserItem* p0 = Seat(4, 0, US_OFFLINE);

    EXPECT_EQ(p3, m_Manager->GetTableUserItem(3));
    EXPECT_EQ(p0, m_Manager->GetTableUserItem(0));
    // Chair 5 is only being watched, by l2, so its slot stays empty.
    EXPECT_EQ(nullptr, m_Manager->GetTableUserItem(5));
    EXPECT_EQ(l1, m_Manager->EnumLookonUserItem(0));
    EXPECT_EQ(l2, m_Manager->EnumLookonUserItem(1));
    EXPECT_EQ(nullptr, m_Manager->EnumLookonUserItem(2));
    EXPECT_THAT(m_Log, ElementsAre("active 1", "active 2", "active 3", "active 4"));
}

TEST_F(GameUserManager, CompanionAndNoteComeFromTheArguments)
{
    // Forty characters are cut to the 31 that fit before the terminator.
    std::wstring longNote(40, L'x');
    IClientUserItem* item = m_Manager->ActiveUserItem(MakeUser(5, L"Pal", 2, US_SIT, 1), MakeFace(7),
                                                      CP_FRIEND, longNote.c_str());
    ASSERT_NE(nullptr, item);
    EXPECT_EQ(CP_FRIEND, item->GetUserCompanion());
    EXPECT_EQ(std::wstring(31, L'x'), item->GetUserNoteInfo());
    EXPECT_EQ(7u, item->GetCustomFaceInfo()->dwCustomFace[0]);
}

TEST_F(GameUserManager, SearchesLookAtChairsBeforeLookers)
{
    // The same user id at a looker who came first and at a later player.
    IClientUserItem* looker = Look(9);
    // The names refer to the chair and not to arrival: chair 7 is filled before chair 3, yet chair
    // 3 is found first, because the search walks the chairs upwards and turns to the lookers last.
    // The set accepts the same user id more than once.
    IClientUserItem* late = Seat(9, 7);
    IClientUserItem* early = Seat(9, 3);
    EXPECT_EQ(early, m_Manager->SearchUserByUserID(9));
    EXPECT_EQ(early, m_Manager->SearchUserByGameID(100009));
    EXPECT_EQ(early, m_Manager->SearchUserByNickName(L"Player"));

    ASSERT_TRUE(m_Manager->DeleteUserItem(early));
    EXPECT_EQ(late, m_Manager->SearchUserByUserID(9));
    ASSERT_TRUE(m_Manager->DeleteUserItem(late));
    EXPECT_EQ(looker, m_Manager->SearchUserByUserID(9));
    EXPECT_EQ(nullptr, m_Manager->SearchUserByNickName(L"player"));
    EXPECT_EQ(nullptr, m_Manager->SearchUserByNickName(nullptr));
}

// Fault once seen: a second user sent into an occupied chair overwrote the
// slot; the first item was lost to both the pool and the sink.
TEST_F(GameUserManager, AUserSentIntoAnOccupiedChairReplacesTheOneThere)
{
    IClientUserItem* first = Seat(1, 2);
    IClientUserItem* second = Seat(2, 2);
    ASSERT_NE(nullptr, second);
    // Replaced items are the first to be reused, so two different pointers show that the new item
    // was taken from the pool before the old one went back.
    EXPECT_NE(first, second);
    // The sink hears of the loss before the arrival, so it never has two users in one chair.
    EXPECT_THAT(m_Log, ElementsAre("active 1", "delete 1", "active 2"));
    ASSERT_EQ(1u, m_Sink.m_Deleted.size());
    EXPECT_EQ(1u, m_Sink.m_Deleted[0].userID) << "the sink must see whom it loses";
    EXPECT_EQ(second, m_Manager->GetTableUserItem(2));
    EXPECT_EQ(nullptr, m_Manager->SearchUserByUserID(1));

    // The replaced item went to the pool and is the next one used.
    EXPECT_EQ(first, Seat(3, 4));
    EXPECT_TRUE(m_Manager->DeleteUserItem(second));
}

// Fault once seen: a status update moved the user's chair or looking-on
// state but not the item, so the kernel's later delete was refused and the
// user stayed at the table for good.
TEST_F(GameUserManager, AStatusUpdateMovesTheItemSoALaterDeleteFindsIt)
{
    struct Case
    {
        const char* what;
        WORD fromChair;
        BYTE fromStatus;
        WORD toChair;
        BYTE toStatus;
    };
    // Covers moves between chairs and the looker queue in both directions, moves within each, and
    // a status change in place. In each row the item has to be filed where its new chair and
    // status say.
    const Case cases[] = {
        {"player starts looking on", 2, US_PLAYING, 2, US_LOOKON},
        {"looker sits down", 6, US_LOOKON, 6, US_SIT},
        {"looker sits down elsewhere", 6, US_LOOKON, 8, US_READY},
        {"player changes chair", 2, US_SIT, 5, US_SIT},
        {"player stays", 2, US_SIT, 2, US_PLAYING},
        {"looker watches another chair", 1, US_LOOKON, 4, US_LOOKON},
    };
    DWORD userID = 100;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_Log.clear();
        IClientUserItem* mover = Seat(++userID, c.fromChair, c.fromStatus);
        // The id is kept 1000 apart, so that a search for the mover cannot hit this looker by
        // mistake.
        IClientUserItem* other = Look(userID + 1000); // a looker who must stay put
        ASSERT_NE(nullptr, mover);

        ASSERT_TRUE(m_Manager->UpdateUserItemStatus(mover, MakeStatus(1, c.toChair, c.toStatus)));
        EXPECT_EQ(c.toChair, mover->GetChairID());
        EXPECT_EQ(c.toStatus, mover->GetUserStatus());
        if (c.toStatus == US_LOOKON)
        {
            // For a former player the slot must have been emptied; for a looker it was empty all
            // along. The search then shows that the item is still in the set, now among the
            // lookers.
            EXPECT_EQ(nullptr, m_Manager->GetTableUserItem(c.fromChair));
            EXPECT_EQ(mover, m_Manager->SearchUserByUserID(userID));
        }
        else
        {
            EXPECT_EQ(mover, m_Manager->GetTableUserItem(c.toChair));
            // In the rows where the chair number stays the same the slot is rightly filled, so it
            // is checked for emptiness only after a real change of chair.
            if (c.toChair != c.fromChair)
            {
                EXPECT_EQ(nullptr, m_Manager->GetTableUserItem(c.fromChair));
            }
        }
        // to_string prints the BYTE status as a number and not as a character. For the row "looker
        // sits down", user 102, the text is "status 102 old=1/6/4/0", with 4 for US_LOOKON.
        std::string old = "status " + std::to_string(userID) + " old=1/" + std::to_string(c.fromChair)
                          + "/" + std::to_string(c.fromStatus) + "/0";
        EXPECT_EQ(old, m_Log.back());

        EXPECT_TRUE(m_Manager->DeleteUserItem(mover));
        EXPECT_EQ(nullptr, m_Manager->SearchUserByUserID(userID));
        // The other looker moves up or stays at index 0 once the mover is gone, and index 1 must
        // be empty, so no stale entry remains in the queue.
        EXPECT_EQ(other, m_Manager->EnumLookonUserItem(0));
        EXPECT_EQ(nullptr, m_Manager->EnumLookonUserItem(1));
        EXPECT_TRUE(m_Manager->DeleteUserItem(other));
        // The rows share one manager, so every slot is checked for a forgotten pointer before the
        // next row begins.
        for (WORD chair = 0; chair < 100; ++chair)
            ASSERT_EQ(nullptr, m_Manager->GetTableUserItem(chair)) << chair;
    }
}

TEST_F(GameUserManager, MovingOntoAnOccupiedChairDeletesItsUserFirst)
{
    IClientUserItem* sitter = Seat(1, 4);
    IClientUserItem* mover = Look(2, 4);
    m_Log.clear();
    ASSERT_TRUE(m_Manager->UpdateUserItemStatus(mover, MakeStatus(1, 4, US_SIT)));
    // The sitter leaves before the mover's event is raised. The mover's old values are table 1,
    // chair 4 and status 4, that is US_LOOKON on the very chair it now takes.
    EXPECT_THAT(m_Log, ElementsAre("delete 1", "status 2 old=1/4/4/0"));
    EXPECT_EQ(mover, m_Manager->GetTableUserItem(4));
    EXPECT_EQ(nullptr, m_Manager->EnumLookonUserItem(0));
    EXPECT_EQ(sitter, Seat(3, 9)) << "the deleted sitter is the next item reused";
}

TEST_F(GameUserManager, ResetReturnsEveryItemToThePoolWithoutEvents)
{
    // Players at both ends of the chair range and two lookers, so that a reset that skips a slot
    // or the queue is noticed.
    std::set<IClientUserItem*> before = {Seat(1, 0), Seat(2, 1), Seat(3, 99), Look(4), Look(5)};
    m_Log.clear();
    EXPECT_TRUE(m_Manager->ResetUserItem());
    EXPECT_TRUE(m_Log.empty());
    for (WORD chair = 0; chair < 100; ++chair)
        ASSERT_EQ(nullptr, m_Manager->GetTableUserItem(chair));
    EXPECT_EQ(nullptr, m_Manager->EnumLookonUserItem(0));
    EXPECT_EQ(nullptr, m_Manager->SearchUserByUserID(4));

    // Five arrivals must use up exactly the five returned items; an item lost in the reset would
    // bring in a pointer not seen before. Sets are compared because the order of reuse after a
    // reset is left open.
    std::set<IClientUserItem*> after = {Seat(6, 0), Seat(7, 1), Seat(8, 2), Look(9), Look(10)};
    EXPECT_EQ(before, after);
}

TEST_F(GameUserManager, DeleteRefusesWhatIsNotThere)
{
    IClientUserItem* player = Seat(1, 3);
    IClientUserItem* looker = Look(2, 3);
    // This item claims to be seated in chair 3, where a real player sits. The manager must compare
    // the item itself with the one in the slot, or the delete below would throw out that player.
    CClientUserItemHelper loose;
    ASSERT_TRUE(loose.LoadComponent());
    loose->GetUserInfo()->wChairID = 3;
    loose->GetUserInfo()->cbUserStatus = US_SIT;

    EXPECT_FALSE(m_Manager->DeleteUserItem(nullptr));
    EXPECT_FALSE(m_Manager->DeleteUserItem(loose.GetInterface()));
    EXPECT_EQ(player, m_Manager->GetTableUserItem(3));
    EXPECT_TRUE(m_Manager->DeleteUserItem(looker));
    EXPECT_FALSE(m_Manager->DeleteUserItem(looker));
    EXPECT_TRUE(m_Manager->DeleteUserItem(player));
    EXPECT_FALSE(m_Manager->DeleteUserItem(player));
    // Six deletes were tried and only the two that returned true reached the sink.
    EXPECT_THAT(m_Log, ElementsAre("active 1", "active 2", "delete 2", "delete 1"));
}

TEST_F(GameUserManager, UpdatesReachTheSinkWithTheOldValues)
{
    IClientUserItem* item = Seat(1, 0);
    m_Log.clear();
    EXPECT_TRUE(m_Manager->UpdateUserItemScore(item, MakeScore(-20)));
    EXPECT_TRUE(m_Manager->UpdateUserItemAttrib(item, tagUserAttrib{CP_DETEST}));
    tagCustomFaceInfo face = MakeFace(0xABCDEF);
    EXPECT_TRUE(m_Manager->UpdateUserCustomFace(item, 77, face));
    // User 1 started with ten times the id as score, hence old=10.
    EXPECT_THAT(m_Log, ElementsAre("score 1 old=10", "attrib 1 old=0", "face 1"));
    EXPECT_EQ(-20, item->GetUserScore());
    EXPECT_EQ(CP_DETEST, item->GetUserCompanion());
    EXPECT_EQ(77u, item->GetCustomID());
    EXPECT_EQ(0xABCDEFu, item->GetCustomFaceInfo()->dwCustomFace[0]);

    CClientUserItemHelper loose;
    ASSERT_TRUE(loose.LoadComponent());
    EXPECT_FALSE(m_Manager->UpdateUserItemScore(loose.GetInterface(), MakeScore(1)));
    EXPECT_FALSE(m_Manager->UpdateUserItemStatus(loose.GetInterface(), MakeStatus(1, 1, US_SIT)));
    EXPECT_FALSE(m_Manager->UpdateUserItemAttrib(nullptr, tagUserAttrib{CP_FRIEND}));
    // The three refused updates, two with an outside item and one with null, added no events.
    EXPECT_EQ(3u, m_Log.size());
}

TEST_F(GameUserManager, TheKeptSinkIsQueriedForWhatTheCallerAsks)
{
    // The inner cast picks the sink's interface part before the address is compared, since an
    // object with several bases can hold that part at a different address from its own start.
    EXPECT_EQ(static_cast<void*>(static_cast<IUserManagerSink*>(&m_Sink)),
              m_Manager->GetUserManagerSink(IID_IUserManagerSink, KIV_INTERFACE_VERSION));
    // The asked version is passed on to the sink, which refuses a newer sub version just as the
    // factories do.
    EXPECT_EQ(nullptr, m_Manager->GetUserManagerSink(IID_IUserManagerSink, 0x06010200));
    EXPECT_EQ(nullptr, m_Manager->GetUserManagerSink(IID_IClientUserItem, KIV_INTERFACE_VERSION));

    CBareUnknown bare;
    EXPECT_FALSE(m_Manager->SetUserManagerSink(&bare));
    // The refused call also removed the sink from before, so even the base interface finds
    // nothing, and the arrival below goes unheard.
    EXPECT_EQ(nullptr, m_Manager->GetUserManagerSink(IID_IUnknownEx, KIV_INTERFACE_VERSION));
    EXPECT_NE(nullptr, Seat(1, 0));
    EXPECT_TRUE(m_Log.empty());
    EXPECT_TRUE(m_Manager->SetUserManagerSink(nullptr));
}
