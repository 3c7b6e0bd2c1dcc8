// The room's user set: events in order, the process-wide store of spare
// items, the companion file sync, and searches.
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
// Each test starts with a loaded manager, a sink and a companion source; tests that want to do
// without them take them off again.
class FoyerUserManager : public CUserManagerTest<CFoyerUserManagerHelper>
{
protected:
    // The log belongs to the base class and so exists before this member is built. Sharing it puts
    // sink events and companion file writes into one list, which is how their order can be
    // checked.
    CFakeUserInformation m_Companions{m_Log};

    void SetUp() override
    {
        // A fatal failure inside the base SetUp returns only from that function. The wrapper stops
        // here too, before the next line uses a manager that may not be loaded.
        ASSERT_NO_FATAL_FAILURE(CUserManagerTest::SetUp());
        ASSERT_TRUE(m_Manager->SetUserInformation(&m_Companions));
    }

    // MakeUser derives the game id as 100000 plus the user id, and records and searches below
    // count on that: user 53 is found under 100053.
    IClientUserItem* Activate(DWORD userID, LPCWSTR nickName)
    {
        return m_Manager->ActiveUserItem(MakeUser(userID, nickName), m_NoFace);
    }
};
} // namespace

TEST_F(FoyerUserManager, RaisesOneEventPerChangeWithTheOldValues)
{
    IClientUserItem* a = Activate(7, L"Ann");
    IClientUserItem* b = Activate(8, L"Bob");
    ASSERT_NE(nullptr, a);
    ASSERT_NE(nullptr, b);

    EXPECT_TRUE(m_Manager->UpdateUserItemScore(a, MakeScore(555)));
    EXPECT_EQ(555, a->GetUserScore());
    EXPECT_TRUE(m_Manager->UpdateUserItemStatus(a, MakeStatus(3, 2, US_SIT, 1)));
    EXPECT_TRUE(m_Manager->UpdateUserItemStatus(a, MakeStatus(3, 2, US_PLAYING, 0)));
    tagUserAttrib friendAttrib = {CP_FRIEND};
    EXPECT_TRUE(m_Manager->UpdateUserItemAttrib(b, friendAttrib));
    tagCustomFaceInfo face = MakeFace(0x00FF00FF);
    EXPECT_TRUE(m_Manager->UpdateUserCustomFace(b, 42, face));
    EXPECT_TRUE(m_Manager->DeleteUserItem(a));

    // MakeUser starts a user with ten times the id as score, hence old=70 for user 7. The old
    // status is printed in the order of MakeStatus's arguments: the second status event shows
    // 3/2/2/1, which is what the first update set, and 65535/65535 stands for a user without table
    // and chair.
    EXPECT_THAT(m_Log, ElementsAre("active 7", "active 8", "score 7 old=70",
                                   "status 7 old=65535/65535/1/0", "status 7 old=3/2/2/1",
                                   "attrib 8 old=0", "face 8", "delete 7"));
    // The room manager keeps the match setting with the status.
    tagUserMatchSetting setting;
    EXPECT_EQ(CP_FRIEND, b->GetUserCompanion());
    EXPECT_EQ(42u, b->GetCustomID());
    // An entry far into the picture is read, so that a copy cut short would show.
    EXPECT_EQ(0x00FF00FFu, b->GetCustomFaceInfo()->dwCustomFace[1023]);
    b->GetUserMatchSetting(setting);
    EXPECT_EQ(0, setting.cbMatchSwitch);
}

TEST_F(FoyerUserManager, TheDeleteEventSeesTheWholeRecordWhichIsClearedAfterwards)
{
    m_Companions.AddRecord(7, 100007, L"Ann", CP_FRIEND, L"met at the fair");
    IClientUserItem* a = Activate(7, L"Ann");
    tagCustomFaceInfo face = MakeFace(0x123456);
    m_Manager->UpdateUserCustomFace(a, 9, face);

    // The hook receives its state through a void pointer, so the lambda captures nothing. The
    // count starts at 99, a value the test never expects, so the 0 checked later can only have
    // been written by the hook.
    struct Probe
    {
        IFoyerUserManager* manager;
        DWORD activeDuringEvent;
        IClientUserItem* foundDuringEvent;
    } probe = {m_Manager.GetInterface(), 99, nullptr};
    m_Sink.m_pContext = &probe;
    m_Sink.m_pOnDelete = [](void* context, IClientUserItem* item) {
        Probe* p = static_cast<Probe*>(context);
        p->activeDuringEvent = p->manager->GetActiveUserCount();
        p->foundDuringEvent = p->manager->SearchUserByUserID(item->GetUserID());
    };

    ASSERT_TRUE(m_Manager->DeleteUserItem(a));
    ASSERT_EQ(1u, m_Sink.m_Deleted.size());
    // The sink noted id and nickname during the event. The item itself reads 0 and an empty name
    // afterwards, so clearing must come after the sink call and never before it.
    EXPECT_EQ(7u, m_Sink.m_Deleted[0].userID);
    EXPECT_EQ(L"Ann", m_Sink.m_Deleted[0].nickName);
    // Already out of the set while the sink hears of it.
    EXPECT_EQ(0u, probe.activeDuringEvent);
    EXPECT_EQ(nullptr, probe.foundDuringEvent);

    // Relation and record are cleared; face and note stay until reuse.
    EXPECT_EQ(0u, a->GetUserID());
    EXPECT_STREQ(L"", a->GetNickName());
    EXPECT_EQ(CP_NORMAL, a->GetUserCompanion());
    EXPECT_STREQ(L"met at the fair", a->GetUserNoteInfo());
    EXPECT_EQ(0x123456u, a->GetCustomFaceInfo()->dwCustomFace[0]);

    // A second delete finds the item no longer active, returns false and raises no second event.
    EXPECT_FALSE(m_Manager->DeleteUserItem(a));
    EXPECT_EQ(1u, m_Sink.m_Deleted.size());
}

TEST_F(FoyerUserManager, TheMostRecentlyDeletedItemIsReusedFirst)
{
    IClientUserItem* a = Activate(1, L"A");
    IClientUserItem* b = Activate(2, L"B");
    IClientUserItem* c = Activate(3, L"C");
    // Marks c with a relation other than the default, so that anything left over would show when c
    // is handed out again.
    m_Manager->UpdateUserItemAttrib(c, tagUserAttrib{CP_DETEST});
    ASSERT_TRUE(m_Manager->DeleteUserItem(b));
    ASSERT_TRUE(m_Manager->DeleteUserItem(c));

    IClientUserItem* d = Activate(4, L"D");
    IClientUserItem* e = Activate(5, L"E");
    // The store works as a stack: b goes in, then c, so user 4 gets c and user 5 gets b.
    EXPECT_EQ(c, d);
    EXPECT_EQ(b, e);
    // The reused object carries the new user's record, nothing of the old one.
    EXPECT_EQ(4u, d->GetUserID());
    EXPECT_STREQ(L"D", d->GetNickName());
    EXPECT_EQ(CP_NORMAL, d->GetUserCompanion());
    EXPECT_EQ(INVALID_CHAIR, d->GetChairID());
    EXPECT_NE(a, d);
    EXPECT_EQ(3u, m_Manager->GetActiveUserCount());
    // The active list closes up after a delete and new arrivals join at its end, even in a reused
    // item. The index one past the last user yields null, which is how a caller finds the end of
    // the list.
    EXPECT_EQ(a, m_Manager->EnumUserItem(0));
    EXPECT_EQ(d, m_Manager->EnumUserItem(1));
    EXPECT_EQ(e, m_Manager->EnumUserItem(2));
    EXPECT_EQ(nullptr, m_Manager->EnumUserItem(3));
}

// Every room of the process draws from one store: a room that closes leaves
// its items for the next.
TEST_F(FoyerUserManager, RoomsShareOneStoreOfSpareItems)
{
    CFoyerUserManagerHelper other;
    ASSERT_TRUE(other.LoadComponent());
    IClientUserItem* x = Activate(11, L"X");
    ASSERT_TRUE(m_Manager->DeleteUserItem(x));
    // The item given up by the first manager comes out of the second, so the store cannot belong
    // to a single manager.
    EXPECT_EQ(x, other->ActiveUserItem(MakeUser(12, L"Y"), m_NoFace));

    IClientUserItem* z = other->ActiveUserItem(MakeUser(13, L"Z"), m_NoFace);
    // Compared as sets, because the order in which a closing room puts its items back is left
    // open. Spare items from earlier tests may also lie in the store, but x and z went in last and
    // so come out first.
    std::set<IClientUserItem*> closing = {x, z};
    other.CloseComponent(); // the room goes; its items go to the store, without events
    EXPECT_THAT(m_Log, ElementsAre("active 11", "delete 11"));

    std::set<IClientUserItem*> reused = {Activate(14, L"P"), Activate(15, L"Q")};
    EXPECT_EQ(closing, reused);
}

TEST_F(FoyerUserManager, ArrivingUsersTakeRelationAndNoteFromTheCompanionFile)
{
    // 32 characters leave no slot for a terminator, so the item must end up with the first 31.
    std::wstring fullNote(32, L'n'); // a record field full to its last slot
    m_Companions.AddRecord(21, 100021, L"Friend", CP_FRIEND, fullNote.c_str());
    m_Companions.AddRecord(22, 100022, L"Foe", CP_DETEST, L"cheats");

    IClientUserItem* friendItem = Activate(21, L"Friend");
    IClientUserItem* foe = Activate(22, L"Foe");
    IClientUserItem* stranger = Activate(23, L"Stranger");
    EXPECT_EQ(CP_FRIEND, friendItem->GetUserCompanion());
    EXPECT_EQ(std::wstring(31, L'n'), friendItem->GetUserNoteInfo());
    EXPECT_EQ(CP_DETEST, foe->GetUserCompanion());
    EXPECT_STREQ(L"cheats", foe->GetUserNoteInfo());
    EXPECT_EQ(CP_NORMAL, stranger->GetUserCompanion());
    EXPECT_STREQ(L"", stranger->GetUserNoteInfo());
    // The stored game ids and nicknames equal those of the arriving users, so there is nothing to
    // write back.
    EXPECT_TRUE(m_Companions.m_Inserted.empty());
}

// A companion whose game id or nickname changed since it was stored is
// written back, after the sink heard of the arrival, with its stored relation.
TEST_F(FoyerUserManager, TheCompanionFileFollowsNewGameIDsAndNicknames)
{
    struct Case
    {
        // Goes into the trace, so that a failing row is known by its words.
        const char* what;
        DWORD storedGameID;
        LPCWSTR storedNick;
        LPCWSTR arrivingNick;
        bool written;
    };
    // Every user here arrives with game id 100031, so a stored 555 counts as changed. Nicknames
    // are compared exactly: "same" against "Same" is a change.
    const Case cases[] = {
        {"unchanged", 100031, L"Same", L"Same", false},
        {"new game id", 555, L"Same", L"Same", true},
        {"new nickname", 100031, L"Old", L"New", true},
        {"nickname differs in case only", 100031, L"same", L"Same", true},
        {"both", 555, L"Old", L"New", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // All rows share one fixture, so the log, the records and the writes of the row before
        // must go first.
        m_Log.clear();
        m_Companions.m_Records.clear();
        m_Companions.m_Inserted.clear();
        m_Companions.AddRecord(31, c.storedGameID, c.storedNick, CP_DETEST, L"note");

        IClientUserItem* item = Activate(31, c.arrivingNick);
        ASSERT_NE(nullptr, item);
        if (c.written)
        {
            // The write follows the arrival event. relation=2 is the stored CP_DETEST, which shows
            // that the relation was taken from the file before it was written back.
            EXPECT_THAT(m_Log, ElementsAre("active 31", "insert 31 relation=2"));
            ASSERT_EQ(1u, m_Companions.m_Inserted.size());
            // Game id and nickname come from the arriving user, the note from the stored record:
            // the row "both" turns 555 and "Old" into 100031 and "New" and keeps "note".
            EXPECT_EQ(100031u, m_Companions.m_Inserted[0].gameID);
            EXPECT_EQ(c.arrivingNick, m_Companions.m_Inserted[0].nickName);
            EXPECT_EQ(L"note", m_Companions.m_Inserted[0].note);
        }
        else
        {
            EXPECT_THAT(m_Log, ElementsAre("active 31"));
        }
        // Lets the next row activate user 31 afresh; the delete event this raises is wiped by the
        // clear at the top of the loop.
        m_Manager->DeleteUserItem(item);
    }
}

TEST_F(FoyerUserManager, SinkAndCompanionSourceAreOptionalAndCheckedWhenSet)
{
    CBareUnknown bare;
    // A refused call also drops what was set before. SetUp had installed a working sink and
    // source, yet the arrival below raises no event and takes no relation.
    EXPECT_FALSE(m_Manager->SetUserManagerSink(&bare));
    EXPECT_FALSE(m_Manager->SetUserInformation(&bare));
    // The record differs in nickname and carries a relation, so a source still in use would betray
    // itself twice: by CP_FRIEND on the item and by an insert in the log.
    m_Companions.AddRecord(41, 100041, L"Old", CP_FRIEND, L"x");

    // Neither the refused sink nor the refused source is used.
    IClientUserItem* item = Activate(41, L"New");
    ASSERT_NE(nullptr, item);
    EXPECT_TRUE(m_Log.empty());
    EXPECT_EQ(CP_NORMAL, item->GetUserCompanion());
    EXPECT_TRUE(m_Manager->DeleteUserItem(item));

    // Null is a valid argument that means none, so the call succeeds, unlike the one with an
    // object that lacks the interface.
    EXPECT_TRUE(m_Manager->SetUserManagerSink(nullptr));
    EXPECT_TRUE(m_Manager->SetUserInformation(nullptr));
    EXPECT_NE(nullptr, Activate(42, L"Quiet"));
    EXPECT_TRUE(m_Log.empty());
}

TEST_F(FoyerUserManager, SearchesFindTheFirstActiveUserInArrivalOrder)
{
    IClientUserItem* first = Activate(51, L"Twin");
    IClientUserItem* second = Activate(52, L"Twin");
    IClientUserItem* alice = Activate(53, L"Alice");

    EXPECT_EQ(second, m_Manager->SearchUserByUserID(52));
    EXPECT_EQ(alice, m_Manager->SearchUserByGameID(100053));
    // Nicknames need not be unique. The earliest arrival wins: user 51 for now, and user 52 once
    // 51 has been deleted.
    EXPECT_EQ(first, m_Manager->SearchUserByNickName(L"Twin"));
    // The whole name must match, case included. A prefix such as "Alic" finds nobody, and neither
    // does null.
    EXPECT_EQ(nullptr, m_Manager->SearchUserByNickName(L"alice"));
    EXPECT_EQ(nullptr, m_Manager->SearchUserByNickName(L"Alic"));
    EXPECT_EQ(nullptr, m_Manager->SearchUserByNickName(nullptr));
    EXPECT_EQ(nullptr, m_Manager->SearchUserByUserID(54));

    m_Manager->DeleteUserItem(first);
    EXPECT_EQ(second, m_Manager->SearchUserByNickName(L"Twin"));
    EXPECT_EQ(nullptr, m_Manager->SearchUserByGameID(100051));
    EXPECT_EQ(2u, m_Manager->GetActiveUserCount());
}

// Items that are not active here (deleted, or of another room) are refused
// rather than changed behind the sink's back.
TEST_F(FoyerUserManager, UpdatesOfAnItemThatIsNotActiveAreRefused)
{
    IClientUserItem* gone = Activate(61, L"Gone");
    ASSERT_TRUE(m_Manager->DeleteUserItem(gone));
    m_Log.clear();

    CClientUserItemHelper loose;
    ASSERT_TRUE(loose.LoadComponent());
    // Three ways of not being active here: back in the store, never part of any manager, and null.
    // The cast gives the list a single element type; a bare nullptr would stop it from being
    // deduced.
    for (IClientUserItem* item : {gone, loose.GetInterface(), static_cast<IClientUserItem*>(nullptr)})
    {
        EXPECT_FALSE(m_Manager->UpdateUserItemScore(item, MakeScore(1)));
        EXPECT_FALSE(m_Manager->UpdateUserItemStatus(item, MakeStatus(1, 1, US_SIT)));
        EXPECT_FALSE(m_Manager->UpdateUserItemAttrib(item, tagUserAttrib{CP_FRIEND}));
        EXPECT_FALSE(m_Manager->UpdateUserCustomFace(item, 1, m_NoFace));
        EXPECT_FALSE(m_Manager->DeleteUserItem(item));
    }
    EXPECT_TRUE(m_Log.empty());
    // The refused face update carried custom id 1, so a 0 shows that the item was left untouched.
    EXPECT_EQ(0u, loose->GetCustomID());
}

// A room may send a text that fills its whole field; readers get it terminated.
TEST_F(FoyerUserManager, TextsOfAnArrivingRecordAreTerminatedInTheirFields)
{
    tagClientUserData data = MakeUser(71, L"");
    // Fills every slot including the last, so the record arrives without a terminator.
    for (WCHAR& c : data.szNickName)
        c = L'N';
    for (WCHAR& c : data.szUnderWrite)
        c = L'U';
    IClientUserItem* item = m_Manager->ActiveUserItem(data, m_NoFace);
    ASSERT_NE(nullptr, item);
    EXPECT_EQ(std::wstring(31, L'N'), item->GetNickName());
    EXPECT_EQ(std::wstring(31, L'U'), item->GetUnderWrite());
    EXPECT_STREQ(L"", item->GetGroupName());
    // The stored name is the cut one, so a search must use its 31 characters.
    EXPECT_EQ(item, m_Manager->SearchUserByNickName(std::wstring(31, L'N').c_str()));
}
