// Where the room's channel messages go: the game-client launcher's operations. The room
// holds a port over its own launcher; a test puts a recorder in its place to see what a
// client would get and to say whether a client runs.
#pragma once

#include <windows.h>

struct IRoomChannelPort
{
    virtual bool IsGameClientRunning() = 0;
    virtual bool SendProcessData(WORD wMainCmdID, WORD wSubCmdID, void* pData, WORD wDataSize) = 0;
    virtual bool SendProcessData(WORD wMainCmdID, WORD wSubCmdID) = 0;
    virtual bool SendProcessCommand(WORD wMainCmdID, WORD wSubCmdID, void* pData, WORD wDataSize) = 0;

protected:
    ~IRoomChannelPort() = default;
};

// The port over a launcher that has these operations.
template <class Launcher>
class CLauncherChannelPort final : public IRoomChannelPort
{
public:
    explicit CLauncherChannelPort(Launcher& launcher) : m_Launcher(launcher) {}

    bool IsGameClientRunning() override { return m_Launcher.IsGameClientRunning(); }
    bool SendProcessData(WORD wMainCmdID, WORD wSubCmdID, void* pData, WORD wDataSize) override
    {
        return m_Launcher.SendProcessData(wMainCmdID, wSubCmdID, pData, wDataSize);
    }
    bool SendProcessData(WORD wMainCmdID, WORD wSubCmdID) override
    {
        return m_Launcher.SendProcessData(wMainCmdID, wSubCmdID);
    }
    bool SendProcessCommand(WORD wMainCmdID, WORD wSubCmdID, void* pData, WORD wDataSize) override
    {
        return m_Launcher.SendProcessCommand(wMainCmdID, wSubCmdID, pData, wDataSize);
    }

private:
    Launcher& m_Launcher;
};
