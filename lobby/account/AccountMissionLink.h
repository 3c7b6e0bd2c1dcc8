// The logon mission as the account dialogs see it: the jobs they start and the windows they
// hand back to. The lobby's mission (lobby/shell/AccountMission.h) registers itself while it
// lives; the first one made is the one the dialogs reach.
#pragma once

#include <windows.h>

class IAccountMissionLink
{
public:
    // Null while no mission exists.
    static IAccountMissionLink* GetInstance() { return s_pInstance; }

    // Each false when the job could not start (one already runs, or no dialog to send from).
    virtual bool StartRegister() = 0;
    virtual bool StartAccountCheck() = 0;
    virtual bool StartNickCheck() = 0;
    virtual bool StartVerifyCode() = 0;
    virtual bool StartVerifySubmit() = 0;

    virtual void OpenLogonDialog() = 0;
    // Leaves the phone verification for the logon dialog.
    virtual void ReopenLogonFromVerify() = 0;
    // The registration logged the user on: the lobby takes over.
    virtual void ConcludeLogon() = 0;

protected:
    IAccountMissionLink()
    {
        if (s_pInstance == nullptr)
            s_pInstance = this;
    }
    virtual ~IAccountMissionLink()
    {
        if (s_pInstance == this)
            s_pInstance = nullptr;
    }
    IAccountMissionLink(const IAccountMissionLink&) = delete;
    IAccountMissionLink& operator=(const IAccountMissionLink&) = delete;

private:
    static inline IAccountMissionLink* s_pInstance = nullptr;
};
