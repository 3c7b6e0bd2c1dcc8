// The user-event sinks: every event reaches them in the order added, a removed sink hears
// nothing more, and a sink removed (or added) while an event is being delivered neither
// skips nor repeats any other sink, also when a sink starts another event meanwhile.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/game-frame/kernel/KernelTestSupport.h"

using namespace KernelTest;

namespace {

// A face of its own in front of the sink, so that the pointer it is added by is not its
// IUserEventSink (as with the frame's parts).
struct IOtherFace : public IUnknownEx
{
    virtual void Unused() = 0;

protected:
    ~IOtherFace() = default;
};

// Writes "<name> <event>" to a log shared by every sink of a test, then runs its action.
class CNamedSink final : public IOtherFace, public IUserEventSink
{
public:
    CNamedSink(std::string name, std::vector<std::string>& log) : m_strName(std::move(name)), m_Log(log) {}

    void Release() override {}
    void* QueryInterface(REFGUID guid, DWORD version) override
    {
        ++nQueries;
        if (InterfaceMatches(guid, version, IID_IUserEventSink))
            return static_cast<IUserEventSink*>(this);
        if (InterfaceMatches(guid, version, IID_IUnknownEx))
            return static_cast<IOtherFace*>(this);
        return nullptr;
    }
    void Unused() override {}
    void OnEventUserEnter(IClientUserItem*, bool) override { Note("enter"); }
    void OnEventUserLeave(IClientUserItem*, bool) override { Note("leave"); }
    void OnEventUserScore(IClientUserItem*, bool) override { Note("score"); }
    void OnEventUserStatus(IClientUserItem*, bool) override { Note("status"); }
    void OnEventUserAttrib(IClientUserItem*, bool) override { Note("attrib"); }
    void OnEventCustomFace(IClientUserItem*, bool) override { Note("face"); }

    // As the frame's parts add themselves.
    IUnknownEx* Added() { return static_cast<IOtherFace*>(this); }
    IUnknownEx* AsSink() { return static_cast<IUserEventSink*>(this); }

    // Runs once, on the first event this sink hears.
    std::function<void()> action;
    int nQueries = 0;

private:
    void Note(const char* what)
    {
        m_Log.push_back(m_strName + " " + what);
        if (action)
        {
            auto run = std::move(action);
            action = nullptr;
            run();
        }
    }

    std::string m_strName;
    std::vector<std::string>& m_Log;
};

class KernelUserSinkTest : public KernelTest::KernelTest
{
public:
    // Public: the cases' actions reach them through the fixture.
    using KernelTest::KernelTest::Kernel;

protected:
    void SetUp() override
    {
        KernelTest::KernelTest::SetUp();
        if (HasFatalFailure())
            return;
        // Only the sinks of the test speak.
        ASSERT_TRUE(Kernel()->RemoveUserEventSink(&m_UserEvents));
        ConfigureStandardTable();
    }

public:
    CNamedSink& Sink(const std::string& name)
    {
        auto& sink = m_Sinks[name];
        if (!sink)
            sink = std::make_unique<CNamedSink>(name, m_Log);
        return *sink;
    }

    // A score update of the opponent: one event to every sink.
    void SendScore()
    {
        tagIPCUserScore score{2002, {}};
        LobbySend(IPC_MAIN_USER, IPC_SUB_USER_SCORE, Bytes(score));
        Settle();
    }

    // The log since the last call, as one line.
    std::string TakeLog()
    {
        std::ostringstream out;
        for (size_t i = 0; i < m_Log.size(); ++i)
            out << (i > 0 ? ", " : "") << m_Log[i];
        m_Log.clear();
        return out.str();
    }

    void RemoveAll()
    {
        for (auto& [name, sink] : m_Sinks)
            Kernel()->RemoveUserEventSink(sink->Added());
        m_Sinks.clear();
        m_Log.clear();
    }

    IGameUserManager* UserManager()
    {
        auto it = m_Environment.modules.find(GLOBAL_MODULE_USER_MANAGER);
        return it == m_Environment.modules.end()
                   ? nullptr
                   : static_cast<IGameUserManager*>(it->second->QueryInterface(IID_IGameUserManager, KIV_INTERFACE_VERSION));
    }

    std::vector<std::string> m_Log;
    std::map<std::string, std::unique_ptr<CNamedSink>> m_Sinks;
};

TEST_F(KernelUserSinkTest, SinksHearEachEventInTheOrderAddedUntilTheyAreRemoved)
{
    // "+X" adds, "-X" removes (it was there), "~X" removes what is not there (false).
    const struct
    {
        const char* ops;
        const char* heard;
    } cases[] = {
        {"+A +B +C", "A score, B score, C score"},
        {"+A +B +C -B", "A score, C score"},
        {"+A +B -A +A", "B score, A score"},          // back at the end
        {"+A +A +B", "A score, A score, B score"},    // each registration hears
        {"+A +B +A -A", "B score"},                   // removal takes them all
        {"+A -A ~A", ""},
        {"~A +B", "B score"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.ops);
        std::istringstream ops(c.ops);
        for (std::string op; ops >> op;)
        {
            IUnknownEx* pSink = Sink(op.substr(1)).Added();
            if (op[0] == '+')
                EXPECT_TRUE(Kernel()->AddUserEventSink(pSink)) << op;
            else
                EXPECT_EQ(op[0] == '-', Kernel()->RemoveUserEventSink(pSink)) << op;
        }
        SendScore();
        EXPECT_EQ(c.heard, TakeLog());
        RemoveAll();
    }
    EXPECT_FALSE(Kernel()->RemoveUserEventSink(nullptr));
}

TEST_F(KernelUserSinkTest, ARemovedSinkHearsNoneOfTheSixEventsAndIsNotAskedAnything)
{
    CNamedSink& kept = Sink("kept");
    CNamedSink& gone = Sink("gone");
    ASSERT_TRUE(Kernel()->AddUserEventSink(gone.Added()));
    ASSERT_TRUE(Kernel()->AddUserEventSink(kept.Added()));
    const int nQueries = gone.nQueries;
    // By its sink face, not the one it was added by.
    ASSERT_TRUE(Kernel()->RemoveUserEventSink(gone.AsSink()));
    EXPECT_EQ(nQueries, gone.nQueries) << "removal must not call into an object that may be half destroyed";

    LobbySend(IPC_MAIN_USER, IPC_SUB_USER_ENTER, UserEnter({4004, 1, US_SIT, L"新人"}));
    tagIPCUserScore score{4004, {}};
    LobbySend(IPC_MAIN_USER, IPC_SUB_USER_SCORE, Bytes(score));
    LobbySend(IPC_MAIN_USER, IPC_SUB_USER_STATUS, UserStatus(4004, kOwnTable, 1, US_READY));
    tagIPCUserAttrib attrib{4004, CP_FRIEND, {}};
    LobbySend(IPC_MAIN_USER, IPC_SUB_USER_ATTRIB, Bytes(attrib));
    tagIPCUserCustomFace face{};
    face.dwUserID = 4004;
    face.dwCustomID = 7;
    LobbySend(IPC_MAIN_USER, IPC_SUB_CUSTOM_FACE, Bytes(face));
    LobbySend(IPC_MAIN_USER, IPC_SUB_USER_STATUS, UserStatus(4004, kOwnTable, 1, US_NULL));
    Settle();
    EXPECT_EQ("kept enter, kept score, kept status, kept attrib, kept face, kept leave", TakeLog());
}

TEST_F(KernelUserSinkTest, ASinkRemovedDuringAnEventSkipsAndRepeatsNoOtherSink)
{
    // Sinks A B C D; on the first event one of them changes the registrations. The first
    // line is what that event reached, the second what the next one reaches.
    struct Case
    {
        const char* what;
        const char* actor;
        std::function<void(KernelUserSinkTest&)> change;
        const char* first;
        const char* second;
    };
    auto remove = [](const char* name) {
        return [name](KernelUserSinkTest& t) { EXPECT_TRUE(t.Kernel()->RemoveUserEventSink(t.Sink(name).Added())); };
    };
    const Case cases[] = {
        {"itself", "B", remove("B"), "A score, B score, C score, D score", "A score, C score, D score"},
        {"the next one", "B", remove("C"), "A score, B score, D score", "A score, B score, D score"},
        {"the last one", "B", remove("D"), "A score, B score, C score", "A score, B score, C score"},
        {"an earlier one", "C", remove("A"), "A score, B score, C score, D score", "B score, C score, D score"},
        {"every one",
         "B",
         [](KernelUserSinkTest& t) {
             for (const char* name : {"A", "B", "C", "D"})
                 t.Kernel()->RemoveUserEventSink(t.Sink(name).Added());
         },
         "A score, B score",
         ""},
        {"an earlier one, added again",
         "B",
         [](KernelUserSinkTest& t) {
             EXPECT_TRUE(t.Kernel()->RemoveUserEventSink(t.Sink("A").Added()));
             EXPECT_TRUE(t.Kernel()->AddUserEventSink(t.Sink("A").Added()));
         },
         "A score, B score, C score, D score",
         "B score, C score, D score, A score"},
        {"none, but adds one",
         "B",
         [](KernelUserSinkTest& t) { EXPECT_TRUE(t.Kernel()->AddUserEventSink(t.Sink("E").Added())); },
         "A score, B score, C score, D score",
         "A score, B score, C score, D score, E score"},
        // An event started inside an event: the inner one ends first, and the outer one
        // still goes on with the same sinks.
        {"the next one, then starts another event",
         "B",
         [](KernelUserSinkTest& t) {
             EXPECT_TRUE(t.Kernel()->RemoveUserEventSink(t.Sink("C").Added()));
             IGameUserManager* pManager = t.UserManager();
             ASSERT_NE(nullptr, pManager);
             IClientUserItem* pUser = t.Kernel()->SearchTableUserItem(2002);
             ASSERT_NE(nullptr, pUser);
             ASSERT_TRUE(pManager->UpdateUserItemAttrib(pUser, tagUserAttrib{CP_DETEST}));
         },
         "A score, B score, A attrib, B attrib, D attrib, D score",
         "A score, B score, D score"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.actor) + " removes " + c.what);
        for (const char* name : {"A", "B", "C", "D"})
            ASSERT_TRUE(Kernel()->AddUserEventSink(Sink(name).Added()));
        Sink(c.actor).action = [this, &c] { c.change(*this); };
        SendScore();
        EXPECT_EQ(c.first, TakeLog());
        SendScore();
        EXPECT_EQ(c.second, TakeLog());
        RemoveAll();
    }
}

} // namespace
