#pragma once
// The log's record of what a room link sent: each message as one line an
// end-to-end test can assert, with its record's fields decoded.
#include <windows.h>

#include <string>

// "<main>/<sub> <size>" and then, for a message the room server's table
// accepts, its fields as name=value (texts quoted, colours and rights in
// hex), else "hex <bytes>" (the first 256 bytes, "+<n>" for the rest).
std::wstring DescribeRoomRequest(WORD mainCmd, WORD subCmd, const BYTE* data, size_t size);
