// The appointment (challenge) filter: whether the user takes challenges and from whom
// (a lowest win rate, an amount range). Kept per user in the registry; modal.
#pragma once

#include <windows.h>

#include "lobby/room/RoomDialog.h"
#include "platform-data/rosterly/UserRecords.h"

class CDlgMatch : public CRoomDialog
{
public:
    static constexpr DWORD kDefaultWinRate = 50;
    static constexpr SCORE kDefaultMoneyMin = 10000;
    static constexpr SCORE kDefaultMoneyMax = 1000000;

    // The logged-on user's filter.
    CDlgMatch();
    // The user whose filter is shown and stored.
    explicit CDlgMatch(DWORD dwUserID);

    const tagUserMatchSetting& GetMatchSetting() const { return m_Setting; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    DWORD m_dwUserID;
    tagUserMatchSetting m_Setting;
};

// The stored filter of the user, with the defaults where nothing is stored.
tagUserMatchSetting ReadMatchSetting(DWORD dwUserID);
// The logged-on user's.
tagUserMatchSetting ReadMatchSetting();
bool WriteMatchSetting(DWORD dwUserID, const tagUserMatchSetting& setting);
