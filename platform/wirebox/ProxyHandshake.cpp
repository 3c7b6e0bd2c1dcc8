/*
 * Speaks the client side of the HTTP CONNECT, SOCKS 4 and SOCKS 5 proxy protocols without touching
 * a connection itself. Start queues the first request; the caller sends the output, clears it with
 * TakeOutput and passes received bytes to Feed, repeating this until Feed reports Done or Failed.
 * Feed collects one complete reply for the current stage and hands it to that stage's method,
 * which finishes, fails or queues the next request. Credentials pass through these buffers, so
 * they are wiped rather than just cleared. ResolveProxyHost stands apart and finds the proxy's own
 * address.
 */
#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>

#include "platform/wirebox/ProxyHandshake.h"

namespace
{
constexpr size_t kFieldChars = 32;
constexpr size_t kHttpReplyLimit = 8192;

void Wipe(std::string& text)
{
    // Overwrites the characters first, since clear() alone would leave them in memory.
    if (!text.empty())
        SecureZeroMemory(text.data(), text.size());
    text.clear();
}

// A fixed text field of the record as UTF-8; the field need not be terminated.
bool FieldToUtf8(const WCHAR (&field)[kFieldChars], std::string& out)
{
    out.clear();
    int length = 0;
    // The bound comes first, because a full field of 32 characters has no terminator.
    while (length < int(kFieldChars) && field[length] != 0)
        ++length;
    if (length == 0)
        return true;
    // A UTF-16 unit takes at most 3 bytes in UTF-8, so 96 bytes hold any field. This also keeps
    // user and password within the single length byte SOCKS 5 gives them.
    char buffer[kFieldChars * 3 + 1];
    // Invalid UTF-16, such as half a surrogate pair, makes the call fail instead of sending
    // altered credentials.
    const int n = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, field, length, buffer,
                                      sizeof(buffer), nullptr, nullptr);
    if (n <= 0)
        return false;
    out.assign(buffer, size_t(n));
    SecureZeroMemory(buffer, sizeof(buffer));
    return true;
}

std::string Base64(const std::string& bytes)
{
    static const char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Each started group of 3 bytes gives 4 digits: 4 bytes need (4 + 2) / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3)
    {
        // The BYTE casts keep characters above 127 from being sign-extended over their neighbours.
        const DWORD v = (DWORD(BYTE(bytes[i])) << 16) | (DWORD(BYTE(bytes[i + 1])) << 8) | BYTE(bytes[i + 2]);
        out += kDigits[(v >> 18) & 63];
        out += kDigits[(v >> 12) & 63];
        out += kDigits[(v >> 6) & 63];
        out += kDigits[v & 63];
    }
    // One or two bytes are left. "M" becomes "TQ==" and "Ma" becomes "TWE=", the padding filling
    // the group to 4.
    if (i < bytes.size())
    {
        DWORD v = DWORD(BYTE(bytes[i])) << 16;
        if (i + 1 < bytes.size())
            v |= DWORD(BYTE(bytes[i + 1])) << 8;
        out += kDigits[(v >> 18) & 63];
        out += kDigits[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? kDigits[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string DottedAddress(DWORD ip)
{
    // ip is in network byte order, so its bytes already lie in memory in the order they are
    // written.
    const BYTE* b = reinterpret_cast<const BYTE*>(&ip);
    std::string text;
    for (int i = 0; i < 4; ++i)
    {
        if (i > 0)
            text += '.';
        text += std::to_string(unsigned(b[i]));
    }
    return text;
}

void AppendPort(std::string& out, WORD port)
{
    // High byte first, as the SOCKS protocols want it: port 1080 goes out as 0x04, 0x38. The port
    // is passed in host order, unlike the address.
    out += char(BYTE(port >> 8));
    out += char(BYTE(port));
}

void AppendAddress(std::string& out, DWORD ip)
{
    out.append(reinterpret_cast<const char*>(&ip), 4);
}
} // namespace

bool ResolveProxyHost(const tagProxyServerInfo& info, DWORD& ip)
{
    ip = INADDR_NONE;
    // One element longer than the field, so that a field without a terminator still gets one.
    WCHAR host[kFieldChars + 1];
    size_t length = 0;
    for (; length < kFieldChars && info.szProxyServer[length] != 0; ++length)
        host[length] = info.szProxyServer[length];
    host[length] = 0;
    if (length == 0)
        return false;

    ADDRINFOW hints{};
    // The SOCKS requests here carry 4 address bytes and the proxy socket is IPv4, so other
    // families are not asked for.
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    ADDRINFOW* found = nullptr;
    if (GetAddrInfoW(host, nullptr, &hints, &found) != 0 || found == nullptr)
        return false;
    bool ok = false;
    for (ADDRINFOW* a = found; a != nullptr && !ok; a = a->ai_next)
    {
        if (a->ai_family == AF_INET && a->ai_addrlen >= sizeof(sockaddr_in))
        {
            ip = reinterpret_cast<const sockaddr_in*>(a->ai_addr)->sin_addr.s_addr;
            // INADDR_NONE and 0 are not usable hosts, so the search moves on to the next entry.
            // The caller may use ip only when the result is true.
            ok = ip != INADDR_NONE && ip != 0;
        }
    }
    FreeAddrInfoW(found);
    return ok;
}

void CProxyHandshake::Clear()
{
    Wipe(m_User);
    Wipe(m_Password);
    Wipe(m_Output);
    Wipe(m_Input);
    m_Stage = Stage::Idle;
    m_Failure = Failure::None;
    m_nLinkError = 0;
}

void CProxyHandshake::TakeOutput()
{
    Wipe(m_Output);
}

bool CProxyHandshake::Start(BYTE proxyType, const tagProxyServerInfo& info, DWORD targetIP,
                            WORD targetPort, bool testOnly)
{
    // Drops everything from an earlier run, so one object can serve several handshakes in turn.
    Clear();
    m_bTestOnly = testOnly;
    m_dwTargetIP = targetIP;
    m_wTargetPort = targetPort;
    if (!FieldToUtf8(info.szUserName, m_User) || !FieldToUtf8(info.szPassword, m_Password))
    {
        Clear();
        return false;
    }

    switch (proxyType)
    {
    case PROXY_HTTP:
    {
        const std::string target = DottedAddress(targetIP) + ":" + std::to_string(targetPort);
        m_Output = "CONNECT " + target + " HTTP/1.1\r\nHost: " + target + "\r\n";
        // Without a user name no credentials are sent, even if a password is set.
        if (!m_User.empty())
        {
            std::string pair = m_User + ":" + m_Password;
            std::string encoded = Base64(pair);
            m_Output += "Proxy-Authorization: Basic " + encoded + "\r\n";
            // The pair and its Base64 form both reveal the password, and these local copies would
            // otherwise be released unwiped.
            Wipe(pair);
            Wipe(encoded);
        }
        m_Output += "\r\n";
        m_Stage = Stage::HttpReply;
        return true;
    }
    case PROXY_SOCKS4:
        m_Output += char(4);
        m_Output += char(1);
        // SOCKS 4 puts the port before the address; SOCKS 5 does it the other way round.
        AppendPort(m_Output, targetPort);
        AppendAddress(m_Output, targetIP);
        m_Output += m_User;
        // The zero byte ends the user name, which has no length field, and is needed even when the
        // name is empty.
        m_Output += char(0);
        m_Stage = Stage::Socks4Reply;
        return true;
    case PROXY_SOCKS5:
        m_Output += char(5);
        // The request is a count followed by that many methods. Method 0 is no authentication,
        // method 2 user and password, which is offered only when there is a user name.
        if (m_User.empty())
        {
            m_Output += char(1);
            m_Output += char(0);
        }
        else
        {
            m_Output += char(2);
            m_Output += char(0);
            m_Output += char(2);
        }
        m_Stage = Stage::Socks5Method;
        return true;
    default:
        Clear();
        return false;
    }
}

// Records the reason together with a Winsock error code for the caller and ends the handshake. It
// returns Step::Failed so that a stage can fail in a single return statement.
CProxyHandshake::Step CProxyHandshake::Fail(Failure failure, int linkError)
{
    m_Failure = failure;
    m_nLinkError = linkError;
    m_Stage = Stage::Finished;
    Wipe(m_Output);
    Wipe(m_Input);
    return Step::Failed;
}

// Takes bytes in pieces of any size. More means that all of them were consumed; after Done, used
// tells where the tunnel's own data begins, which the caller must not lose.
CProxyHandshake::Step CProxyHandshake::Feed(const BYTE* data, size_t size, size_t& used)
{
    used = 0;
    for (;;)
    {
        // Once finished, further calls repeat the result and consume nothing.
        if (m_Stage == Stage::Finished)
            return m_Failure == Failure::None ? Step::Done : Step::Failed;
        if (m_Stage == Stage::Idle)
            return Fail(Failure::Protocol, WSAECONNABORTED);

        // How many bytes the reply of this stage takes, from what came so far.
        size_t need = 0;
        const size_t have = m_Input.size();
        const auto at = [this](size_t i) { return BYTE(m_Input[i]); };
        switch (m_Stage)
        {
        case Stage::HttpReply:
            // The reply has no known length, so one byte at a time is asked for until the blank
            // line. Reading ahead would swallow the first bytes of the tunnel.
            need = have >= 4 && m_Input.compare(have - 4, 4, "\r\n\r\n") == 0 ? have : have + 1;
            if (need > kHttpReplyLimit)
                return Fail(Failure::Protocol, WSAECONNABORTED);
            break;
        case Stage::Socks4Reply: need = 8; break;
        case Stage::Socks5Method:
        case Stage::Socks5Auth: need = 2; break;
        case Stage::Socks5Connect:
            // The first 2 bytes decide: a refusal or a wrong version is handled at once, without
            // waiting for an address that may never come.
            if (have < 2 || at(0) != 5 || at(1) != 0)
                need = 2;
            else if (have < 5)
                need = 5;
            else if (at(3) == 1)
                need = 10;
            else if (at(3) == 3)
                need = 7 + size_t(at(4));
            else if (at(3) == 4)
                need = 22;
            else
                need = have; // an unknown address kind: refused below
            break;
        default: break;
        }

        if (have < need)
        {
            // Takes what the reply still lacks or what is left in data, whichever is less, and so
            // never a byte beyond the reply.
            const size_t take = need - have < size - used ? need - have : size - used;
            m_Input.append(reinterpret_cast<const char*>(data) + used, take);
            used += take;
            if (m_Input.size() < need)
                return Step::More;
            continue; // what is needed may grow with what came (HTTP, SOCKS 5 address)
        }

        Step step = Step::More;
        switch (m_Stage)
        {
        case Stage::HttpReply: step = FeedHttp(); break;
        case Stage::Socks4Reply: step = FeedSocks4(); break;
        case Stage::Socks5Method: step = FeedSocks5Method(); break;
        case Stage::Socks5Auth: step = FeedSocks5Auth(); break;
        case Stage::Socks5Connect: step = FeedSocks5Connect(); break;
        default: break;
        }
        // More from a stage means that it wiped m_Input and moved on, so bytes left over already
        // belong to the next reply.
        if (step != Step::More)
            return step;
        if (used == size)
            return Step::More;
    }
}

CProxyHandshake::Step CProxyHandshake::FeedHttp()
{
    // "HTTP/1.x NNN reason"
    const std::string& reply = m_Input;
    const size_t space = reply.find(' ');
    // Three digits must follow the first space. In "HTTP/1.1 200 OK" the space is at 8 and the
    // digits at 9 to 11, so at least 12 characters are needed.
    if (reply.compare(0, 5, "HTTP/") != 0 || space == std::string::npos || space + 4 > reply.size())
        return Fail(Failure::Protocol, WSAECONNABORTED);
    int status = 0;
    for (size_t i = space + 1; i < space + 4; ++i)
    {
        if (reply[i] < '0' || reply[i] > '9')
            return Fail(Failure::Protocol, WSAECONNABORTED);
        status = status * 10 + (reply[i] - '0');
    }
    // reply refers to m_Input and is empty from here on; the status was taken out before.
    Wipe(m_Input);
    if (status >= 200 && status < 300)
    {
        m_Stage = Stage::Finished;
        return Step::Done;
    }
    if (status == 407)
        return Fail(Failure::Authentication, WSAEACCES);
    if (status == 504)
        return Fail(Failure::Target, WSAETIMEDOUT);
    // Any other status counts as the target's failure, not the proxy's, so a proxy test still
    // treats it as a working proxy.
    return Fail(Failure::Target, WSAECONNREFUSED);
}

CProxyHandshake::Step CProxyHandshake::FeedSocks4()
{
    // Version 0 per the protocol; some servers echo 4.
    const BYTE version = BYTE(m_Input[0]);
    const BYTE status = BYTE(m_Input[1]);
    // The fields are copied out before the wipe, and the wipe comes before any return, so the next
    // stage starts counting from zero.
    Wipe(m_Input);
    if (version != 0 && version != 4)
        return Fail(Failure::Protocol, WSAECONNABORTED);
    switch (status)
    {
    case 0x5A:
        m_Stage = Stage::Finished;
        return Step::Done;
    case 0x5B: return Fail(Failure::Target, WSAECONNREFUSED);
    case 0x5C:
    case 0x5D: return Fail(Failure::Authentication, WSAEACCES);
    default: return Fail(Failure::Protocol, WSAECONNABORTED);
    }
}

CProxyHandshake::Step CProxyHandshake::FeedSocks5Method()
{
    const BYTE version = BYTE(m_Input[0]);
    const BYTE method = BYTE(m_Input[1]);
    Wipe(m_Input);
    if (version != 5)
        return Fail(Failure::Protocol, WSAECONNABORTED);
    if (method == 0xFF)
        return Fail(Failure::Authentication, WSAEACCES);
    if (method == 0)
    {
        // A test ends here, as the proxy has agreed to go on without credentials and no tunnel is
        // wanted.
        if (m_bTestOnly)
        {
            m_Stage = Stage::Finished;
            return Step::Done;
        }
        QueueSocks5Connect();
        return Step::More;
    }
    // Covers a method that was never offered, including a password request when there is no user
    // name to send.
    if (method != 2 || m_User.empty())
        return Fail(Failure::Protocol, WSAECONNABORTED);
    // RFC 1929: version 1, user, password, each with a length byte.
    m_Output += char(1);
    // One byte is enough for the length, because FieldToUtf8 yields at most 96 bytes.
    m_Output += char(BYTE(m_User.size()));
    m_Output += m_User;
    m_Output += char(BYTE(m_Password.size()));
    m_Output += m_Password;
    m_Stage = Stage::Socks5Auth;
    return Step::More;
}

CProxyHandshake::Step CProxyHandshake::FeedSocks5Auth()
{
    const BYTE version = BYTE(m_Input[0]);
    const BYTE status = BYTE(m_Input[1]);
    Wipe(m_Input);
    // This exchange has its own version number, 1, not the 5 of the replies around it.
    if (version != 1)
        return Fail(Failure::Protocol, WSAECONNABORTED);
    if (status != 0)
        return Fail(Failure::Authentication, WSAEACCES);
    if (m_bTestOnly)
    {
        m_Stage = Stage::Finished;
        return Step::Done;
    }
    QueueSocks5Connect();
    return Step::More;
}

// Shared by both ways into the connect stage, with and without a password. The target kept by
// Start is used here, a full round trip or more later.
void CProxyHandshake::QueueSocks5Connect()
{
    m_Output += char(5);
    m_Output += char(1); // CONNECT
    m_Output += char(0);
    m_Output += char(1); // IPv4
    AppendAddress(m_Output, m_dwTargetIP);
    AppendPort(m_Output, m_wTargetPort);
    m_Stage = Stage::Socks5Connect;
}

CProxyHandshake::Step CProxyHandshake::FeedSocks5Connect()
{
    const BYTE version = BYTE(m_Input[0]);
    const BYTE reply = BYTE(m_Input[1]);
    // The size is checked first, since a refusal gets here with as few as 2 bytes.
    const bool knownKind = m_Input.size() >= 4 &&
        (m_Input[3] == 1 || m_Input[3] == 3 || m_Input[3] == 4);
    Wipe(m_Input);
    if (version != 5)
        return Fail(Failure::Protocol, WSAECONNABORTED);
    switch (reply)
    {
    case 0:
        // Success with an unknown address kind is refused: its length cannot be told, so neither
        // can the point where the tunnel's data starts.
        if (!knownKind)
            return Fail(Failure::Protocol, WSAECONNABORTED);
        m_Stage = Stage::Finished;
        return Step::Done;
    case 2: return Fail(Failure::Target, WSAEACCES);        // not allowed by its rules
    case 3: return Fail(Failure::Target, WSAENETUNREACH);
    case 4: return Fail(Failure::Target, WSAEHOSTUNREACH);
    case 5: return Fail(Failure::Target, WSAECONNREFUSED);
    case 6: return Fail(Failure::Target, WSAETIMEDOUT);
    // General failure and unsupported requests have no closer Winsock code here, so they share the
    // one for a refused connection.
    case 1:
    case 7:
    case 8: return Fail(Failure::Target, WSAECONNREFUSED);
    default: return Fail(Failure::Protocol, WSAECONNABORTED);
    }
}
