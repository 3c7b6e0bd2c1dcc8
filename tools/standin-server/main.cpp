// StandinServer.exe: the scripted logon and room server the tests and the
// local demo run in place of the operator's. Not shipped.
#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>

#include "tools/standin-server/StandinServer.h"

#include <cstdio>
#include <string>

namespace
{
const char kUsage[] =
    "usage: StandinServer [--scenario FILE] [--logon-port N] [--probe-port N|off]\n"
    "                     [--room-port 0|off] [--bind ADDRESS] [--ready FILE] [--log FILE]\n"
    "                     [--challenge random|off|N] [--addend N]\n"
    "  ports: 0 lets the system pick (see the ready file); defaults 7601 and 7600;\n"
    "  each [room] listens on its port key unless --room-port says 0 (the system\n"
    "  picks each) or off (no room listens)\n"
    "  the ready file gets \"logon=<port>\", \"probe=<port>\" and \"room<server-id>=<port>\"\n"
    "  for each room once listening\n";

void Complain(const std::wstring& text)
{
    fwprintf(stderr, L"StandinServer: %ls\n", text.c_str());
}

bool ParsePort(const std::wstring& text, WORD& port)
{
    if (text.empty() || text.size() > 5 || text.find_first_not_of(L"0123456789") != std::wstring::npos)
        return false;
    const unsigned long value = std::stoul(text);
    if (value > 65535)
        return false;
    port = WORD(value);
    return true;
}
} // namespace

int wmain(int argc, wchar_t** argv)
{
    tagServerOptions options;
    std::wstring scenarioPath;
    std::wstring challenge;
    std::wstring addend;
    std::wstring bindAddress = L"127.0.0.1";
    for (int i = 1; i < argc; ++i)
    {
        const std::wstring option = argv[i];
        if (i + 1 >= argc)
        {
            Complain(L"missing value for " + option);
            fputs(kUsage, stderr);
            return 2;
        }
        const std::wstring value = argv[++i];
        bool ok = true;
        if (option == L"--scenario")
            scenarioPath = value;
        else if (option == L"--logon-port")
            ok = ParsePort(value, options.wLogonPort);
        else if (option == L"--probe-port")
        {
            options.bProbe = value != L"off";
            ok = !options.bProbe || ParsePort(value, options.wProbePort);
        }
        else if (option == L"--room-port")
        {
            ok = value == L"0" || value == L"off";
            options.roomPorts = value == L"off" ? RoomPorts::Off : RoomPorts::System;
        }
        else if (option == L"--bind")
            bindAddress = value;
        else if (option == L"--ready")
            options.ReadyPath = value;
        else if (option == L"--log")
            options.LogPath = value;
        else if (option == L"--challenge")
            challenge = value;
        else if (option == L"--addend")
            addend = value;
        else
            ok = false;
        if (!ok)
        {
            Complain(L"bad option " + option + L" " + value);
            fputs(kUsage, stderr);
            return 2;
        }
    }

    CScenario scenario;
    std::wstring error;
    if (!scenarioPath.empty() && !scenario.Load(scenarioPath.c_str(), error))
    {
        Complain(scenarioPath + L": " + error);
        return 3;
    }
    // Command-line settings go over the file's: parsed as a [server] section.
    if (!challenge.empty() || !addend.empty())
    {
        std::wstring text = L"[server]\n";
        if (!challenge.empty())
            text += L"challenge = " + challenge + L"\n";
        if (!addend.empty())
            text += L"addend = " + addend + L"\n";
        CScenario settings;
        if (!settings.Parse(text, error))
        {
            Complain(L"bad --challenge or --addend: " + error);
            return 2;
        }
        if (!challenge.empty())
        {
            scenario.challengeMode = settings.challengeMode;
            scenario.lChallenge = settings.lChallenge;
        }
        if (!addend.empty())
            scenario.dwAddend = settings.dwAddend;
    }

    CLogonPlay play;
    CRoomPlay rooms;
    if (!play.Build(scenario, error) || !rooms.Build(scenario, error))
    {
        Complain(scenarioPath + L": " + error);
        return 3;
    }

    WSADATA data;
    if (WSAStartup(MAKEWORD(2, 2), &data) != 0)
    {
        Complain(L"no socket library");
        return 4;
    }
    IN_ADDR bound{};
    if (InetPtonW(AF_INET, bindAddress.c_str(), &bound) != 1)
    {
        Complain(L"bad --bind address " + bindAddress);
        return 2;
    }
    options.dwBindIP = bound.s_addr;

    CStandinServer server(scenario, play, rooms, options);
    if (!server.Start(error))
    {
        Complain(error);
        return 4;
    }
    server.Run();
    WSACleanup();
    return 0;
}
