#include <windows.h>

#include "tools/standin-server/Scenario.h"

#include "shared/wire/Handshake.h"
#include "shared/wire/WireFrame.h"

#include <climits>
#include <cwctype>

namespace
{
bool IsBlank(WCHAR c)
{
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == 0xFEFF;
}

std::wstring Trim(const std::wstring& text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

std::wstring Lower(std::wstring text)
{
    for (WCHAR& c : text)
        c = static_cast<WCHAR>(std::towlower(c));
    return text;
}

// Blank-separated tokens; a "..." part may hold blanks and stays in the token
// with its quotes (escapes \" and \\ inside).
bool Tokenize(const std::wstring& line, std::vector<std::wstring>& tokens, std::wstring& error)
{
    tokens.clear();
    size_t i = 0;
    while (i < line.size())
    {
        while (i < line.size() && IsBlank(line[i]))
            ++i;
        if (i >= line.size())
            break;
        std::wstring token;
        while (i < line.size() && !IsBlank(line[i]))
        {
            if (line[i] != L'"')
            {
                token += line[i++];
                continue;
            }
            token += line[i++];
            bool closed = false;
            while (i < line.size())
            {
                if (line[i] == L'\\' && i + 1 < line.size())
                {
                    token += line[i++];
                    token += line[i++];
                    continue;
                }
                token += line[i];
                if (line[i++] == L'"')
                {
                    closed = true;
                    break;
                }
            }
            if (!closed)
            {
                error = L"unterminated quote";
                return false;
            }
        }
        tokens.push_back(token);
    }
    return true;
}

bool Unquote(const std::wstring& quoted, std::wstring& text)
{
    text.clear();
    if (quoted.size() < 2 || quoted.front() != L'"' || quoted.back() != L'"')
        return false;
    for (size_t i = 1; i + 1 < quoted.size(); ++i)
    {
        if (quoted[i] == L'\\' && i + 2 < quoted.size())
            ++i;
        else if (quoted[i] == L'"')
            return false;
        text += quoted[i];
    }
    return true;
}

bool ParseInteger(const std::wstring& text, LONGLONG minimum, LONGLONG maximum, LONGLONG& value)
{
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == L'-' || text[i] == L'+'))
        negative = text[i++] == L'-';
    unsigned base = 10;
    if (i + 1 < text.size() && text[i] == L'0' && (text[i + 1] == L'x' || text[i + 1] == L'X'))
    {
        base = 16;
        i += 2;
    }
    if (i >= text.size())
        return false;
    ULONGLONG magnitude = 0;
    for (; i < text.size(); ++i)
    {
        const WCHAR c = text[i];
        unsigned digit = 0;
        if (c >= L'0' && c <= L'9')
            digit = unsigned(c - L'0');
        else if (base == 16 && c >= L'a' && c <= L'f')
            digit = unsigned(c - L'a' + 10);
        else if (base == 16 && c >= L'A' && c <= L'F')
            digit = unsigned(c - L'A' + 10);
        else
            return false;
        if (magnitude > (0xFFFFFFFFFFFFFFFFull - digit) / base)
            return false;
        magnitude = magnitude * base + digit;
    }
    if (negative)
    {
        if (magnitude > 0x8000000000000000ull)
            return false;
        value = magnitude == 0x8000000000000000ull ? LLONG_MIN : -LONGLONG(magnitude);
    }
    else
    {
        if (magnitude > 0x7FFFFFFFFFFFFFFFull)
            return false;
        value = LONGLONG(magnitude);
    }
    return value >= minimum && value <= maximum;
}

bool ParseCommand(const std::wstring& text, WORD& mainCmd, WORD& subCmd)
{
    const size_t slash = text.find(L'/');
    LONGLONG m = 0;
    LONGLONG s = 0;
    if (slash == std::wstring::npos || !ParseInteger(text.substr(0, slash), 0, 0xFFFF, m) ||
        !ParseInteger(text.substr(slash + 1), 0, 0xFFFF, s))
        return false;
    mainCmd = WORD(m);
    subCmd = WORD(s);
    return true;
}

void AppendLittleEndian(std::vector<BYTE>& out, ULONGLONG value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(BYTE(value >> (8 * i)));
}

bool ParseHex(const std::wstring& digits, std::vector<BYTE>& out)
{
    if (digits.size() % 2 != 0)
        return false;
    for (size_t i = 0; i < digits.size(); i += 2)
    {
        LONGLONG value = 0;
        if (!ParseInteger(L"0x" + digits.substr(i, 2), 0, 255, value))
            return false;
        out.push_back(BYTE(value));
    }
    return true;
}

bool ParseBadKind(const std::wstring& text, BadFrameKind& kind)
{
    static const struct
    {
        LPCWSTR name;
        BadFrameKind kind;
    } kKinds[] = {
        {L"size-small", BadFrameKind::SizeSmall},       {L"size-large", BadFrameKind::SizeLarge},
        {L"size-wrong", BadFrameKind::SizeWrong},       {L"check", BadFrameKind::Check},
        {L"truncated-head", BadFrameKind::TruncatedHead}, {L"truncated-data", BadFrameKind::TruncatedData},
        {L"garbage", BadFrameKind::Garbage},
    };
    for (const auto& k : kKinds)
    {
        if (text == k.name)
        {
            kind = k.kind;
            return true;
        }
    }
    return false;
}

size_t FixedSize(const tagScenarioAction& action)
{
    size_t size = 0;
    for (const tagReplyPart& part : action.Parts)
        size += part.kind == tagReplyPart::Kind::PeerIp ? 4 : part.Bytes.size();
    return size;
}
} // namespace

bool ParseScenarioInteger(const std::wstring& text, LONGLONG minimum, LONGLONG maximum, LONGLONG& value)
{
    return ParseInteger(text, minimum, maximum, value);
}

bool TokenizeScenarioLine(const std::wstring& line, std::vector<std::wstring>& tokens, std::wstring& error)
{
    return Tokenize(line, tokens, error);
}

bool UnquoteScenarioText(const std::wstring& quoted, std::wstring& text)
{
    return Unquote(quoted, text);
}

bool ParseScenarioCommand(const std::wstring& text, WORD& mainCmd, WORD& subCmd)
{
    return ParseCommand(text, mainCmd, subCmd);
}

bool ParseScenarioHex(const std::wstring& digits, std::vector<BYTE>& out)
{
    return ParseHex(digits, out);
}

std::wstring tagScenarioEntry::Get(const std::wstring& key, const std::wstring& fallback) const
{
    for (const auto& value : Values)
    {
        if (value.first == key)
            return value.second;
    }
    return fallback;
}

bool ParseReplyField(const std::wstring& token, tagReplyPart& part, std::wstring& error)
{
    part = tagReplyPart{};
    if (token == L"peer-ip")
    {
        part.kind = tagReplyPart::Kind::PeerIp;
        return true;
    }
    if (token == L"echo")
    {
        part.kind = tagReplyPart::Kind::Echo;
        return true;
    }
    const size_t colon = token.find(L':');
    if (colon == std::wstring::npos)
    {
        error = L"unknown field \"" + token + L"\"";
        return false;
    }
    const std::wstring kind = token.substr(0, colon);
    const std::wstring rest = token.substr(colon + 1);
    LONGLONG value = 0;
    struct Integer
    {
        LPCWSTR name;
        int bytes;
        LONGLONG minimum;
        LONGLONG maximum;
    };
    static const Integer kIntegers[] = {
        {L"byte", 1, -128, 0xFF},
        {L"word", 2, -32768, 0xFFFF},
        {L"dword", 4, -2147483647LL - 1, 0xFFFFFFFFLL},
        {L"long", 4, -2147483647LL - 1, 2147483647LL},
        {L"int64", 8, LLONG_MIN, LLONG_MAX},
    };
    for (const Integer& integer : kIntegers)
    {
        if (kind != integer.name)
            continue;
        if (!ParseInteger(rest, integer.minimum, integer.maximum, value))
        {
            error = L"bad " + kind + L" value \"" + rest + L"\"";
            return false;
        }
        AppendLittleEndian(part.Bytes, ULONGLONG(value), integer.bytes);
        return true;
    }
    if (kind == L"hex")
    {
        if (!ParseHex(rest, part.Bytes))
        {
            error = L"bad hex digits \"" + rest + L"\"";
            return false;
        }
        return true;
    }
    if (kind == L"zero" || kind == L"fill")
    {
        std::wstring count = rest;
        LONGLONG fill = 0;
        if (kind == L"fill")
        {
            const size_t second = rest.find(L':');
            if (second == std::wstring::npos || !ParseInteger(rest.substr(second + 1), 0, 255, fill))
            {
                error = L"fill needs <count>:<byte>";
                return false;
            }
            count = rest.substr(0, second);
        }
        if (!ParseInteger(count, 0, LONGLONG(WIRE_MAX_DATA), value))
        {
            error = L"bad count \"" + count + L"\"";
            return false;
        }
        part.Bytes.assign(size_t(value), BYTE(fill));
        return true;
    }
    if (kind == L"text")
    {
        std::wstring quoted = rest;
        LONGLONG chars = -1;
        if (!rest.empty() && rest[0] != L'"')
        {
            const size_t second = rest.find(L':');
            if (second == std::wstring::npos ||
                !ParseInteger(rest.substr(0, second), 1, LONGLONG(WIRE_MAX_DATA / 2), chars))
            {
                error = L"text needs text:<chars>:\"...\" or text:\"...\"";
                return false;
            }
            quoted = rest.substr(second + 1);
        }
        std::wstring text;
        if (!Unquote(quoted, text))
        {
            error = L"text needs a quoted value";
            return false;
        }
        size_t units = chars < 0 ? text.size() + 1 : size_t(chars);
        if (chars >= 0 && text.size() > units - 1)
            text.resize(units - 1);
        for (size_t i = 0; i < units; ++i)
            AppendLittleEndian(part.Bytes, i < text.size() ? text[i] : 0, 2);
        return true;
    }
    error = L"unknown field \"" + token + L"\"";
    return false;
}

CScenario::CScenario() : dwAddend(CHALLENGE_ADDEND_DEFAULT)
{
}

bool CScenario::Load(LPCWSTR path, std::wstring& error)
{
    *this = CScenario();
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
    {
        error = std::wstring(L"cannot open ") + path;
        return false;
    }
    LARGE_INTEGER size{};
    std::string bytes;
    bool ok = GetFileSizeEx(file, &size) && size.QuadPart < 16 * 1024 * 1024;
    if (ok)
    {
        bytes.resize(size_t(size.QuadPart));
        DWORD read = 0;
        ok = bytes.empty() || (ReadFile(file, bytes.data(), DWORD(bytes.size()), &read, nullptr) &&
                               read == bytes.size());
    }
    CloseHandle(file);
    if (!ok)
    {
        error = std::wstring(L"cannot read ") + path;
        return false;
    }
    std::wstring text;
    if (!bytes.empty())
    {
        const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), int(bytes.size()),
                                          nullptr, 0);
        if (n <= 0)
        {
            error = L"the scenario is not UTF-8";
            return false;
        }
        text.resize(size_t(n));
        MultiByteToWideChar(CP_UTF8, 0, bytes.data(), int(bytes.size()), text.data(), n);
    }
    return Parse(text, error);
}

bool CScenario::Parse(const std::wstring& text, std::wstring& error)
{
    *this = CScenario();
    enum class Section
    {
        None,
        Server,
        Entries,
        Rules,
    } section = Section::None;
    std::vector<tagScenarioEntry>* entries = nullptr;

    int lineNumber = 0;
    size_t start = 0;
    while (start <= text.size())
    {
        size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos)
            end = text.size();
        const std::wstring line = Trim(text.substr(start, end - start));
        start = end + 1;
        ++lineNumber;
        const auto fail = [&](const std::wstring& what) {
            error = L"line " + std::to_wstring(lineNumber) + L": " + what;
            *this = CScenario();
            return false;
        };

        if (line.empty() || line[0] == L'#' || line[0] == L';')
            continue;
        if (line.front() == L'[')
        {
            if (line.back() != L']')
                return fail(L"bad section head");
            const std::wstring name = Lower(Trim(line.substr(1, line.size() - 2)));
            entries = nullptr;
            if (name == L"server")
                section = Section::Server;
            else if (name == L"rules")
                section = Section::Rules;
            else if (name == L"user" || name == L"type" || name == L"game" || name == L"node" ||
                     name == L"page" || name == L"room" || name == L"room-user")
            {
                section = Section::Entries;
                entries = name == L"user" ? &Users
                    : name == L"type"     ? &Types
                    : name == L"game"     ? &Games
                    : name == L"node"     ? &Nodes
                    : name == L"page"     ? &Pages
                    : name == L"room"     ? &Rooms
                                          : &RoomUsers;
                entries->push_back(tagScenarioEntry{});
                entries->back().nLine = lineNumber;
            }
            else
                return fail(L"unknown section [" + name + L"]");
            continue;
        }

        if (section == Section::Server || section == Section::Entries)
        {
            const size_t equals = line.find(L'=');
            if (equals == std::wstring::npos)
                return fail(L"expected key = value");
            const std::wstring key = Lower(Trim(line.substr(0, equals)));
            std::wstring value = Trim(line.substr(equals + 1));
            std::wstring unquoted;
            if (Unquote(value, unquoted))
                value = unquoted;
            if (section == Section::Entries)
            {
                entries->back().Values.emplace_back(key, value);
                entries->back().Lines.push_back(lineNumber);
                continue;
            }
            LONGLONG number = 0;
            if (key == L"challenge")
            {
                if (Lower(value) == L"random")
                    challengeMode = ChallengeMode::Random;
                else if (Lower(value) == L"off")
                    challengeMode = ChallengeMode::Off;
                else if (ParseInteger(value, -2147483647LL - 1, 2147483647LL, number))
                {
                    challengeMode = ChallengeMode::Fixed;
                    lChallenge = LONG(number);
                }
                else
                    return fail(L"challenge is random, off or a signed 32-bit number");
            }
            else if (key == L"addend")
            {
                if (!ParseInteger(value, -2147483647LL - 1, 0xFFFFFFFFLL, number))
                    return fail(L"bad addend");
                dwAddend = DWORD(number);
            }
            else if (key == L"challenge-timeout")
            {
                if (!ParseInteger(value, 0, 0x7FFFFFFF, number))
                    return fail(L"bad challenge-timeout");
                dwChallengeTimeout = DWORD(number);
            }
            else if (key == L"probe")
            {
                const std::wstring mode = Lower(value);
                if (mode == L"4")
                    probeMode = ProbeMode::Address;
                else if (mode == L"3")
                    probeMode = ProbeMode::ShortAddress;
                else if (mode == L"none")
                    probeMode = ProbeMode::None;
                else if (mode == L"close")
                    probeMode = ProbeMode::Close;
                else
                    return fail(L"probe is 4, 3, none or close");
            }
            else if (key == L"close-delay" || key == L"reserve-delay" || key == L"entry-word")
            {
                if (!ParseInteger(value, 0, 0xFFFF, number))
                    return fail(key + L" is 0 to 65535");
                (key == L"close-delay" ? wCloseDelay : key == L"reserve-delay" ? wReserveDelay : wEntryWord) =
                    WORD(number);
            }
            else if (key == L"entry-value")
            {
                if (!ParseInteger(value, 0, 0xFFFFFFFFLL, number))
                    return fail(L"entry-value is 0 to 4294967295");
                dwEntryValue = DWORD(number);
            }
            else if (key == L"load-words")
            {
                if (value != L"0" && value != L"1")
                    return fail(L"load-words is 0 or 1");
                bLoadWords = value == L"1";
            }
            else
                return fail(L"unknown server setting \"" + key + L"\"");
            continue;
        }

        if (section != Section::Rules)
            return fail(L"statement outside a section");

        std::vector<std::wstring> tokens;
        std::wstring tokenError;
        if (!Tokenize(line, tokens, tokenError))
            return fail(tokenError);
        if (tokens.size() < 3 || tokens[0] != L"on")
            return fail(L"a rule is \"on <trigger> <action> ...\"");

        tagScenarioRule rule;
        rule.nLine = lineNumber;
        std::wstring trigger = tokens[1];
        const size_t at = trigger.find(L'@');
        if (at != std::wstring::npos)
        {
            LONGLONG n = 0;
            if (!ParseInteger(trigger.substr(at + 1), 1, 0x7FFFFFFF, n))
                return fail(L"bad connection number in \"" + trigger + L"\"");
            rule.nConnection = int(n);
            trigger.resize(at);
        }
        if (trigger == L"connect")
            rule.trigger = ScenarioTrigger::Connect;
        else if (trigger == L"challenge")
            rule.trigger = ScenarioTrigger::Challenge;
        else if (trigger == L"any")
            rule.trigger = ScenarioTrigger::Any;
        else if (ParseCommand(trigger, rule.wMainCmdID, rule.wSubCmdID))
            rule.trigger = ScenarioTrigger::Command;
        else
            return fail(L"unknown trigger \"" + trigger + L"\"");

        tagScenarioAction& action = rule.Action;
        const std::wstring& verb = tokens[2];
        const size_t extra = tokens.size() - 3;
        if (verb == L"reply")
        {
            if (extra < 1 || !ParseCommand(tokens[3], action.wMainCmdID, action.wSubCmdID))
                return fail(L"reply needs <main>/<sub>");
            action.kind = tagScenarioAction::Kind::Reply;
            for (size_t i = 4; i < tokens.size(); ++i)
            {
                tagReplyPart part;
                std::wstring fieldError;
                if (!ParseReplyField(tokens[i], part, fieldError))
                    return fail(fieldError);
                action.Parts.push_back(std::move(part));
            }
            if (FixedSize(action) > WIRE_MAX_DATA)
                return fail(L"the reply is larger than a command can be");
        }
        else if (verb == L"raw")
        {
            tagReplyPart part;
            if (extra != 1 || !ParseHex(tokens[3], part.Bytes))
                return fail(L"raw needs one run of hex digits");
            action.kind = tagScenarioAction::Kind::Raw;
            action.Parts.push_back(std::move(part));
        }
        else if (verb == L"bad")
        {
            if (extra != 1 || !ParseBadKind(tokens[3], action.bad))
                return fail(L"bad needs a kind: size-small, size-large, size-wrong, check, "
                            L"truncated-head, truncated-data or garbage");
            action.kind = tagScenarioAction::Kind::Bad;
        }
        else if (verb == L"close" || verb == L"reset")
        {
            if (extra != 0)
                return fail(verb + L" takes nothing more");
            action.kind = verb == L"close" ? tagScenarioAction::Kind::Close : tagScenarioAction::Kind::Reset;
        }
        else if (verb == L"ignore")
        {
            if (extra != 0)
                return fail(L"ignore takes nothing more");
            action.kind = tagScenarioAction::Kind::Ignore;
        }
        else
            return fail(L"unknown action \"" + verb + L"\"");
        Rules.push_back(std::move(rule));
    }
    return true;
}

bool CScenario::HasOwnRule(WORD mainCmd, WORD subCmd, int connection) const
{
    for (const tagScenarioRule& rule : Rules)
    {
        if (rule.trigger == ScenarioTrigger::Command && rule.wMainCmdID == mainCmd && rule.wSubCmdID == subCmd &&
            (rule.nConnection == 0 || rule.nConnection == connection))
            return true;
    }
    return false;
}

std::vector<const tagScenarioRule*> CScenario::Match(ScenarioTrigger trigger, WORD mainCmd, WORD subCmd,
                                                     int connection) const
{
    std::vector<const tagScenarioRule*> found;
    const auto collect = [&](ScenarioTrigger kind, bool byCommand) {
        for (const tagScenarioRule& rule : Rules)
        {
            if (rule.trigger != kind || (rule.nConnection != 0 && rule.nConnection != connection))
                continue;
            if (byCommand && (rule.wMainCmdID != mainCmd || rule.wSubCmdID != subCmd))
                continue;
            found.push_back(&rule);
        }
    };
    if (trigger == ScenarioTrigger::Command)
    {
        collect(ScenarioTrigger::Command, true);
        if (found.empty())
            collect(ScenarioTrigger::Any, false);
    }
    else
        collect(trigger, false);
    return found;
}
