#include <windows.h>

#include "tools/standin-server/RoomScenario.h"

#include "shared/wire/WireFrame.h"
#include "shared/wire/WireMessage.h"

namespace
{
constexpr WCHAR kUsage[] = L"a table script is \"[table <n>] on <main>/<sub>|<main>/* reply|tell <main>/<sub> "
                           L"[hex]\", \"... echo\", \"... ignore\" or \"echo <main>/<sub>|<main>/*\"";

// <main>/<sub> or <main>/* of the game traffic.
bool ParseGameCommand(const std::wstring& text, WORD& mainCmd, WORD& subCmd)
{
    const size_t slash = text.find(L'/');
    if (slash != std::wstring::npos && text.substr(slash + 1) == L"*")
    {
        LONGLONG value = 0;
        if (!ParseScenarioInteger(text.substr(0, slash), 0, 0xFFFF, value))
            return false;
        mainCmd = WORD(value);
        subCmd = WIRE_ANY_SUB;
    }
    else if (!ParseScenarioCommand(text, mainCmd, subCmd))
        return false;
    return mainCmd == MDM_GF_FRAME || mainCmd == MDM_GF_GAME;
}
} // namespace

bool AddTableScript(tagRoomSetup& room, const std::wstring& text, std::wstring& error)
{
    std::vector<std::wstring> tokens;
    if (!TokenizeScenarioLine(text, tokens, error))
        return false;
    tagTableScript script;
    for (size_t i = 0; i < tokens.size(); ++i)
        script.Written += (i == 0 ? L"" : L" ") + tokens[i];
    const auto fail = [&](const std::wstring& what) {
        error = what;
        return false;
    };
    size_t at = 0;
    if (tokens.size() == 2 && tokens[0] == L"echo")
    {
        if (!ParseGameCommand(tokens[1], script.wMainCmdID, script.wSubCmdID))
            return fail(L"a table script answers 100/x and 200/x, not \"" + tokens[1] + L"\"");
        room.TableScripts.push_back(std::move(script));
        return true;
    }
    if (tokens.size() >= 2 && tokens[0] == L"table")
    {
        LONGLONG table = 0;
        if (!ParseScenarioInteger(tokens[1], 0, LONGLONG(room.wTableCount) - 1, table))
            return fail(L"the table is a number from 0 to " + std::to_wstring(room.wTableCount - 1) + L", not \"" +
                        tokens[1] + L"\"");
        script.wTableID = WORD(table);
        at = 2;
    }
    if (tokens.size() < at + 3 || tokens[at] != L"on")
        return fail(kUsage);
    if (!ParseGameCommand(tokens[at + 1], script.wMainCmdID, script.wSubCmdID))
        return fail(L"a table script answers 100/x and 200/x, not \"" + tokens[at + 1] + L"\"");
    const std::wstring& answer = tokens[at + 2];
    const size_t args = tokens.size() - at - 3;
    if (answer == L"echo" || answer == L"ignore")
    {
        if (args != 0)
            return fail(kUsage);
        script.kind = answer == L"echo" ? tagTableScript::Kind::Echo : tagTableScript::Kind::Ignore;
    }
    else if (answer == L"reply" || answer == L"tell")
    {
        script.kind = answer == L"reply" ? tagTableScript::Kind::Reply : tagTableScript::Kind::Tell;
        if (args < 1 || args > 2 || !ParseScenarioCommand(tokens[at + 3], script.wAnswerMain, script.wAnswerSub))
            return fail(kUsage);
        if (args == 2 && (!ParseScenarioHex(tokens[at + 4], script.Data) || script.Data.size() > WIRE_MAX_DATA))
            return fail(L"an answer takes one run of hex digits, at most a frame's data");
    }
    else
        return fail(kUsage);
    room.TableScripts.push_back(std::move(script));
    return true;
}
