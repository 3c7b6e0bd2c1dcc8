#pragma once
// What other users and the room's server tell a room: chat, whispers, horns,
// system, match and update messages, the prize pool and game messages. The
// scenario's notice actions (RoomScenario.h) are read here into the message
// they send; the room service builds its answers with the same makers.
#include <windows.h>

#include "tools/standin-server/PlayKit.h"
#include "tools/standin-server/RoomScenario.h"

#include <string>
#include <vector>

// 3/201 and 3/203: the text with its terminator, counted in characters.
tagPlayFrame RoomChatFrame(WORD subCmd, DWORD colour, DWORD from, DWORD to, const std::wstring& text);
// 3/202 and 3/204
tagPlayFrame RoomExpressionFrame(WORD subCmd, WORD index, DWORD from, DWORD to);
// 1000/1
tagPlayFrame SystemMessageFrame(WORD flags, const std::wstring& text);
// 2/104
tagPlayFrame UserRightFrame(DWORD userRight);
// 7/406
tagPlayFrame MatchStatusFrame(BYTE status);

// Reads a notice action (name and its arguments) into action. False with
// error set when the arguments are wrong; known false when name is no
// notice action (error untouched then).
bool ParseNoticeAction(const tagRoomSetup& room, const std::wstring& name, const std::vector<std::wstring>& args,
                       tagRoomAction& action, bool& known, std::wstring& error);

// A system message's flags as the scenario writes them: a number or names
// joined by "+".
bool ParseSystemFlags(const std::wstring& text, WORD& flags);
