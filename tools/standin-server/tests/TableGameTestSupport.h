#pragma once
// What the tests of the stand-in's table hosts share: the requests a game
// client's side sends and the waits for what the room and the host answer.
#include <winsock2.h>
#include <windows.h>

#include "tools/standin-server/tests/RoomTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

template <typename T>
std::vector<BYTE> Bytes(const T& record)
{
    std::vector<BYTE> bytes(sizeof(T));
    std::memcpy(bytes.data(), &record, sizeof(T));
    return bytes;
}

// The scenario's [user] blocks every table host test logs on with: alice (user 1001,
// password secret, score 10000), bob (1002, pw, 5000) and carol (1003, pw, 3000).
std::string TableGameUsers();

std::vector<BYTE> SeatRequest(WORD table, WORD chair);
std::vector<BYTE> LookonRequest(WORD table, WORD chair);
// The game option a client's kernel sends once its configuration is in.
std::vector<BYTE> GameOption();

using Match = std::function<bool(const tagFrame&)>;
Match Is(WORD main, WORD sub);
// A 3/102 of that user with that status.
Match StatusIs(DWORD user, BYTE status);

// What the link gets up to and including the first frame that matches (a
// failure of the test when it does not come).
std::vector<tagFrame> Await(CLogonLink& link, const Match& done);
std::vector<tagFrame> Only(const std::vector<tagFrame>& frames, const Match& match);

// The frame's record, which must have exactly its size.
template <typename T>
T Record(const tagFrame& frame)
{
    EXPECT_EQ(sizeof(T), frame.Data.size()) << Commands({frame});
    return RecordOf<T>(frame);
}
