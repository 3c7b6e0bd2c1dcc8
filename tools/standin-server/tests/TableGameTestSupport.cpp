#include <winsock2.h>
#include <windows.h>

#include "tools/standin-server/tests/TableGameTestSupport.h"

#include <algorithm>
#include <iterator>

std::string TableGameUsers()
{
    return R"(
[user]
account = alice
password = secret
user-id = 1001
nick = "爱丽丝"
score = 10000
[user]
account = bob
password = pw
user-id = 1002
nick = "鲍勃"
score = 5000
[user]
account = carol
password = pw
user-id = 1003
nick = "卡罗尔"
score = 3000
)";
}

std::vector<BYTE> SeatRequest(WORD table, WORD chair)
{
    tagUserSitDownRequest request{};
    request.wTableID = table;
    request.wChairID = chair;
    return Bytes(request);
}

std::vector<BYTE> LookonRequest(WORD table, WORD chair)
{
    tagUserLookonRequest request{};
    request.wTableID = table;
    request.wChairID = chair;
    return Bytes(request);
}

std::vector<BYTE> GameOption()
{
    std::vector<BYTE> option(9, 0);
    option[0] = 1;
    return option;
}

Match Is(WORD main, WORD sub)
{
    return [=](const tagFrame& frame) { return frame.wMain == main && frame.wSub == sub; };
}

Match StatusIs(DWORD user, BYTE status)
{
    return [=](const tagFrame& frame) {
        return Is(MDM_GR_USER, SUB_GR_USER_STATUS)(frame) && StatusOf(frame).dwUserID == user &&
            StatusOf(frame).UserStatus.cbUserStatus == status;
    };
}

std::vector<tagFrame> Await(CLogonLink& link, const Match& done)
{
    std::vector<tagFrame> seen;
    tagFrame frame;
    while (link.Recv(frame))
    {
        seen.push_back(frame);
        if (done(frame))
            return seen;
    }
    ADD_FAILURE() << "the awaited frame did not come; got " << Commands(seen);
    return seen;
}

std::vector<tagFrame> Only(const std::vector<tagFrame>& frames, const Match& match)
{
    std::vector<tagFrame> found;
    std::copy_if(frames.begin(), frames.end(), std::back_inserter(found), match);
    return found;
}
