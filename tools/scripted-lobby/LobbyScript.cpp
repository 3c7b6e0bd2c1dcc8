#include <winsock2.h>
#include <windows.h>

#include "tools/scripted-lobby/LobbyScript.h"

#include <cstdlib>
#include <cstring>
#include <map>

#include "lobby/shell/GameListEntry.h"
#include "shared/ChannelMessageTable.h"
#include "tools/support/ToolLog.h"

namespace ScriptedLobby
{
namespace
{
// A line's words; a quoted part keeps its blanks and loses its quotes. False for an
// unclosed quote.
bool Words(const std::string& line, std::vector<std::string>& words)
{
    std::string current;
    bool bInWord = false;
    bool bQuoted = false;
    for (char ch : line)
    {
        if (bQuoted)
        {
            if (ch == '"')
                bQuoted = false;
            else
                current += ch;
            continue;
        }
        if (ch == '#')
            break;
        if (ch == '"')
        {
            bQuoted = true;
            bInWord = true;
        }
        else if (ch == ' ' || ch == '\t' || ch == '\r')
        {
            if (bInWord)
                words.push_back(current);
            current.clear();
            bInWord = false;
        }
        else
        {
            current += ch;
            bInWord = true;
        }
    }
    if (bQuoted)
        return false;
    if (bInWord)
        words.push_back(current);
    return true;
}

bool Number(const std::string& word, long long llMin, long long llMax, long long& llValue)
{
    if (word.empty())
        return false;
    char* pszEnd = nullptr;
    llValue = strtoll(word.c_str(), &pszEnd, 10);
    return *pszEnd == 0 && llValue >= llMin && llValue <= llMax;
}

template <class T>
bool Unsigned(const std::string& word, T& value)
{
    long long llValue = 0;
    if (!Number(word, 0, static_cast<long long>(static_cast<T>(~T(0))), llValue))
        return false;
    value = static_cast<T>(llValue);
    return true;
}

// The data words from index first on: hex bytes or "fill <n>", at most one packet.
bool Data(const std::vector<std::string>& words, size_t first, std::vector<BYTE>& data)
{
    if (words.size() > first && words[first] == "fill")
    {
        long long llCount = 0;
        if (words.size() != first + 2 || !Number(words[first + 1], 0, IPC_DATA_MAX_SIZE, llCount))
            return false;
        for (long long i = 0; i < llCount; ++i)
            data.push_back(static_cast<BYTE>(i & 0xFF));
        return true;
    }
    std::string hex;
    for (size_t i = first; i < words.size(); ++i)
        hex += words[i];
    if (hex.size() % 2 != 0 || hex.size() / 2 > IPC_DATA_MAX_SIZE)
        return false;
    for (size_t i = 0; i < hex.size(); i += 2)
    {
        const std::string pair = hex.substr(i, 2);
        char* pszEnd = nullptr;
        const long lValue = strtol(pair.c_str(), &pszEnd, 16);
        if (*pszEnd != 0 || pair[0] == '-' || pair[0] == '+' || pair[0] == ' ')
            return false;
        data.push_back(static_cast<BYTE>(lValue));
    }
    return true;
}

// A text into a fixed array, cut to fit and terminated.
template <size_t N>
void Text(WCHAR (&target)[N], const std::string& text)
{
    const std::wstring wide = ToolLog::Wide(text);
    const size_t nChars = wide.size() < N - 1 ? wide.size() : N - 1;
    std::memcpy(target, wide.data(), nChars * sizeof(WCHAR));
    target[nChars] = 0;
}

// key=value words from index first on; false for a word without '=' or a key twice.
bool Pairs(const std::vector<std::string>& words, size_t first, std::map<std::string, std::string>& pairs)
{
    for (size_t i = first; i < words.size(); ++i)
    {
        const size_t nAt = words[i].find('=');
        if (nAt == std::string::npos || nAt == 0)
            return false;
        if (!pairs.emplace(words[i].substr(0, nAt), words[i].substr(nAt + 1)).second)
            return false;
    }
    return true;
}

class CParser
{
public:
    explicit CParser(tagScript& script) : m_Script(script)
    {
        m_Room.Server = {};
        m_Room.Source = {};
        m_Room.Source.wTableID = INVALID_TABLE;
        m_Room.Source.wChairID = INVALID_CHAIR;
        m_Room.bHasSelf = false;
    }

    // An empty answer when the line was read, else why not.
    std::string Line(int nLine, const std::string& line)
    {
        std::vector<std::string> words;
        if (!Words(line, words))
            return "unclosed quote";
        if (words.empty())
            return {};
        tagStep step{};
        step.nLine = nLine;
        step.strText = line;
        while (!step.strText.empty() && (step.strText.back() == '\r' || step.strText.back() == ' '))
            step.strText.pop_back();
        step.dwTimeout = m_dwTimeout;
        return Command(words, step);
    }

    bool Started() const { return m_bStarted; }

private:
    std::string Command(const std::vector<std::string>& w, tagStep& step)
    {
        const std::string& c = w[0];
        if (c == "client")
        {
            if (w.size() != 2)
                return "client takes one program name";
            m_Room.strProgram = ToolLog::Wide(w[1]);
            // The lobby starts nothing else (lobby/shell/GameListEntry.h).
            if (!IsBareClientProgramName(m_Room.strProgram.c_str(), 32))
                return "not a bare program name of the work folder: " + w[1];
            return {};
        }
        if (c == "server")
            return Server(w);
        if (c == "user")
            return User(w);
        if (c == "self")
        {
            DWORD dwUserID = 0;
            if (w.size() != 2 || !Unsigned(w[1], dwUserID))
                return "self takes a user id";
            if (FindUser(m_Room, dwUserID) == nullptr)
                return "no user " + w[1];
            m_Room.Source.dwUserID = dwUserID;
            m_Room.bHasSelf = true;
            return {};
        }
        if (c == "level")
        {
            long long llScore = 0;
            if (w.size() != 3 || !Number(w[1], LONG_MIN, LONG_MAX, llScore))
                return "level takes a score and a name";
            tagLevelItem item{};
            item.lLevelScore = static_cast<LONG>(llScore);
            Text(item.szLevelName, w[2]);
            m_Room.Levels.push_back(item);
            return {};
        }
        if (c == "column")
        {
            tagColumnItem item{};
            if (w.size() != 4 || !Unsigned(w[1], item.cbColumnWidth) || !Unsigned(w[2], item.cbDataDescribe))
                return "column takes a width, a kind and a name";
            Text(item.szColumnName, w[3]);
            m_Room.Columns.push_back(item);
            return {};
        }
        if (c == "properties")
        {
            long long llCount = 0;
            if (w.size() != 2 || !Number(w[1], 0, 255, llCount))
                return "properties takes a count up to 255";
            m_Room.Properties.clear();
            for (long long i = 0; i < llCount; ++i)
            {
                tagPropertyInfo item;
                std::memset(&item, static_cast<int>((i + 1) & 0xFF), sizeof(item));
                m_Room.Properties.push_back(item);
            }
            return {};
        }
        if (c == "timeout")
        {
            if (w.size() != 2 || !Unsigned(w[1], m_dwTimeout))
                return "timeout takes milliseconds";
            return {};
        }
        return Step(w, step);
    }

    std::string Step(const std::vector<std::string>& w, tagStep& step)
    {
        const std::string& c = w[0];
        const bool bIds = w.size() >= 3 && Unsigned(w[1], step.wMain) && Unsigned(w[2], step.wSub);
        if (c == "start" && w.size() == 1)
        {
            if (m_Room.strProgram.empty())
                return "start before a client line";
            if (m_bStarted)
                return "the client is started once";
            m_bStarted = true;
            return Add(StepKind::Start, step);
        }
        if (c == "config" && (w.size() == 1 || (w.size() == 2 && w[1] == "again")))
        {
            step.bAgain = w.size() == 2;
            return Add(StepKind::Config, step);
        }
        if (c == "activate" && w.size() == 1)
            return Add(StepKind::Activate, step);
        if (c == "close" && w.size() == 1)
            return Add(StepKind::Close, step);
        if (c == "enter" && w.size() == 2)
        {
            if (!Unsigned(w[1], step.dwUserID) || FindUser(m_Room, step.dwUserID) == nullptr)
                return "no user " + w[1];
            return Add(StepKind::Enter, step);
        }
        if (c == "status" && w.size() == 5)
        {
            if (!Unsigned(w[1], step.dwUserID) || !Unsigned(w[2], step.wTableID) || !Unsigned(w[3], step.wChairID) ||
                !Unsigned(w[4], step.cbStatus))
                return "status takes a user id, a table, a chair and a status";
            return Add(StepKind::Status, step);
        }
        if (c == "score" && w.size() == 3)
        {
            long long llScore = 0;
            if (!Unsigned(w[1], step.dwUserID) || !Number(w[2], LLONG_MIN, LLONG_MAX, llScore))
                return "score takes a user id and a score";
            step.lScore = llScore;
            return Add(StepKind::Score, step);
        }
        if ((c == "send" || c == "raw" || c == "foreign") && bIds)
        {
            if (!Data(w, 3, step.Data))
                return "bad data (hex byte pairs or fill <n>, at most one packet)";
            if (c == "send")
            {
                // What the room relays: the channel's own rule for 1/2 says what fits.
                const size_t nSize = sizeof(tagIPCSocketPacketHead) + step.Data.size();
                std::vector<BYTE> packet(nSize);
                if (GetChannelClientTable().Check(IPC_MAIN_SOCKET, IPC_SUB_SOCKET_RECV, WireReceiver::Client,
                                                  packet.data(), nSize, nullptr) != WireVerdict::Accepted)
                    return "a server message the room would not relay (too long for one packet)";
            }
            return Add(c == "send" ? StepKind::Send : c == "raw" ? StepKind::Raw : StepKind::Foreign, step);
        }
        if (c == "expect" && bIds && w.size() <= 4)
        {
            if (w.size() == 4 && !Number(w[3], 0, 0xFFFF, step.llSize))
                return "expect takes main, sub and a size";
            return Add(StepKind::Expect, step);
        }
        if (c == "expect-game" && bIds)
        {
            step.bHasData = w.size() > 3;
            if (!Data(w, 3, step.Data))
                return "bad data (hex byte pairs or fill <n>)";
            return Add(StepKind::ExpectGame, step);
        }
        if (c == "exited" && w.size() <= 2)
        {
            step.bHasCode = w.size() == 2;
            if (step.bHasCode && !Unsigned(w[1], step.dwCode))
                return "exited takes an exit code";
            return Add(StepKind::Exited, step);
        }
        if (c == "waitfile" && w.size() >= 2)
        {
            const std::string& line = step.strText;
            step.strPath = ToolLog::Wide(line.substr(line.find("waitfile") + 9));
            return Add(StepKind::WaitFile, step);
        }
        return "unknown command or wrong words: " + c;
    }

    std::string Add(StepKind kind, tagStep& step)
    {
        // Everything that talks to the client comes after its start.
        if (kind != StepKind::Start && kind != StepKind::WaitFile && !m_bStarted)
            return "before start";
        step.Kind = kind;
        step.Room = m_Room;
        m_Script.Steps.push_back(std::move(step));
        return {};
    }

    std::string Server(const std::vector<std::string>& w)
    {
        std::map<std::string, std::string> pairs;
        if (!Pairs(w, 1, pairs))
            return "server takes key=value words, each key once";
        tagGameServer& server = m_Room.Server;
        ChannelRecord::tagServerAttributeSource& source = m_Room.Source;
        for (const auto& [key, value] : pairs)
        {
            bool bRead = true;
            if (key == "kind")
                bRead = Unsigned(value, server.wKindID);
            else if (key == "server")
                bRead = Unsigned(value, server.wServerID);
            else if (key == "name")
                Text(server.szServerName, value);
            else if (key == "type")
                bRead = Unsigned(value, source.wServerType);
            else if (key == "rule")
                bRead = Unsigned(value, source.dwServerRule);
            else if (key == "right")
                bRead = Unsigned(value, source.dwUserRight);
            else if (key == "master-right")
                bRead = Unsigned(value, source.dwMasterRight);
            else if (key == "entry-word")
                bRead = Unsigned(value, source.wEntryWord);
            else if (key == "entry-value")
                bRead = Unsigned(value, source.dwEntryValue);
            else
                return "unknown server key " + key;
            if (!bRead)
                return "bad value of " + key + ": " + value;
        }
        return {};
    }

    std::string User(const std::vector<std::string>& w)
    {
        std::map<std::string, std::string> pairs;
        if (!Pairs(w, 1, pairs))
            return "user takes key=value words, each key once";
        if (pairs.count("id") == 0)
            return "user without id";
        tagRoomUser user{};
        tagClientUserData& data = user.Data;
        data.wTableID = INVALID_TABLE;
        data.wChairID = INVALID_CHAIR;
        bool bStatus = false;
        for (const auto& [key, value] : pairs)
        {
            bool bRead = true;
            long long llValue = 0;
            if (key == "id")
                bRead = Unsigned(value, data.dwUserID);
            else if (key == "game")
                bRead = Unsigned(value, data.dwGameID);
            else if (key == "group")
                bRead = Unsigned(value, data.dwGroupID);
            else if (key == "nick")
                Text(data.szNickName, value);
            else if (key == "group-name")
                Text(data.szGroupName, value);
            else if (key == "underwrite")
                Text(data.szUnderWrite, value);
            else if (key == "note")
                user.strNote = ToolLog::Wide(value);
            else if (key == "face")
                bRead = Unsigned(value, data.wFaceID);
            else if (key == "custom")
                bRead = Unsigned(value, data.dwCustomID);
            else if (key == "gender")
                bRead = Unsigned(value, data.cbGender);
            else if (key == "member")
                bRead = Unsigned(value, data.cbMemberOrder);
            else if (key == "master")
                bRead = Unsigned(value, data.cbMasterOrder);
            else if (key == "table")
                bRead = Unsigned(value, data.wTableID);
            else if (key == "chair")
                bRead = Unsigned(value, data.wChairID);
            else if (key == "status")
                bRead = bStatus = Unsigned(value, data.cbUserStatus);
            else if (key == "score")
            {
                bRead = Number(value, LLONG_MIN, LLONG_MAX, llValue);
                data.UserScore.lUserScore = llValue;
            }
            else if (key == "companion")
                bRead = Unsigned(value, user.cbCompanion);
            else
                return "unknown user key " + key;
            if (!bRead)
                return "bad value of " + key + ": " + value;
        }
        if (!bStatus)
            data.cbUserStatus = data.wTableID != INVALID_TABLE ? US_SIT : US_FREE;
        // A later line of the same user replaces it in place.
        for (tagRoomUser& known : m_Room.Users)
        {
            if (known.Data.dwUserID == data.dwUserID)
            {
                known = user;
                return {};
            }
        }
        m_Room.Users.push_back(user);
        return {};
    }

    tagScript& m_Script;
    tagRoom m_Room;
    DWORD m_dwTimeout = 10000;
    bool m_bStarted = false;
};
} // namespace

const tagRoomUser* FindUser(const tagRoom& room, DWORD dwUserID)
{
    for (const tagRoomUser& user : room.Users)
    {
        if (user.Data.dwUserID == dwUserID)
            return &user;
    }
    return nullptr;
}

bool ParseScript(const std::string& strText, tagScript& script, int& nErrorLine, std::string& strError)
{
    script = {};
    CParser parser(script);
    size_t nStart = 0;
    int nLine = 0;
    while (nStart <= strText.size())
    {
        size_t nEnd = strText.find('\n', nStart);
        if (nEnd == std::string::npos)
            nEnd = strText.size();
        ++nLine;
        strError = parser.Line(nLine, strText.substr(nStart, nEnd - nStart));
        if (!strError.empty())
        {
            nErrorLine = nLine;
            return false;
        }
        nStart = nEnd + 1;
    }
    // A script that never starts its client tests nothing.
    if (!parser.Started())
    {
        nErrorLine = 0;
        strError = "no start";
        return false;
    }
    return true;
}
} // namespace ScriptedLobby
