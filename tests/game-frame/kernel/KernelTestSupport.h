#pragma once
// The lobby's end for the client kernel tests: the real Tableshell.dll loaded by name, a
// main window of the program, a channel window playing the lobby (and one playing a
// stranger), and recorders for everything the kernel tells its sinks.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game-frame/include/ClientKernel.h"
#include "game-frame/include/KernelEnvironment.h"
#include "platform-data/rosterly/RosterlyApi.h"
#include "shared/ChannelRecords.h"
#include "shared/channel/ProcessMessage.h"

namespace KernelTest {

constexpr DWORD kWaitMs = 10000;

// The game the tests play: six chairs.
constexpr WORD kKindID = 16;
constexpr WORD kChairCount = 6;
constexpr DWORD kClientVersion = 0x06070003;
constexpr LPCWSTR kGameName = L"Hornpool";

// The table of the own user.
constexpr DWORD kOwnUserID = 1001;
constexpr WORD kOwnTable = 2;
constexpr WORD kOwnChair = 2;

struct Packet
{
    WORD wMainCmdID;
    WORD wSubCmdID;
    std::vector<BYTE> data;
    HWND hWndSend;
};

// A channel window of the test process.
class CChannelEnd final : public ProcessMessage::Delegate
{
public:
    explicit CChannelEnd(LPCWSTR pszClassName);
    bool Open() { return m_Channel.Open(); }
    HWND Window() const { return m_Channel.GetWindow(); }
    bool Send(HWND hWndTarget, WORD wMain, WORD wSub, const std::vector<BYTE>& data = {});
    bool OnProcessMessage(WORD wMainCmdID, WORD wSubCmdID, void* pData, WORD wDataSize, HWND hWndSend) override;

    std::vector<Packet> received;
    // The 1/1 packets: {server main, server sub, data}.
    std::vector<Packet> SocketSends() const;

private:
    ProcessMessage m_Channel;
};

// Every call of the kernel sink, as a line ("clock-info 1 2 5").
class CKernelSinkRecorder final : public IClientKernelSink
{
public:
    void Release() override {}
    void* QueryInterface(REFGUID guid, DWORD version) override;
    void ResetGameClient() override { events.push_back("reset"); }
    void CloseGameClient() override { events.push_back("close"); }
    bool OnSchemeFinish() override;
    bool SchemeColumnItem(const tagColumnItem* pColumnItem, BYTE cbColumnCount) override;
    bool SchemePropertyInfo(const tagPropertyInfo* pPropertyInfo, BYTE cbPropertyCount) override;
    bool OnEventSocket(WORD wMainCmdID, WORD wSubCmdID, VOID* pData, WORD wDataSize) override;
    bool OnEventProcess(WORD, WORD, VOID*, WORD) override { return true; }
    bool OnEventLookonMode(VOID* pData, WORD wDataSize) override;
    bool OnEventSceneMessage(BYTE cbGameStatus, bool bLookonUser, VOID* pData, WORD wDataSize) override;
    bool OnEventGameClockKill(WORD wChairID) override;
    bool OnEventGameClockInfo(WORD wChairID, UINT nElapse, WORD wClockID) override;
    bool OnGameOptionChange() override { return true; }

    size_t Count(const std::string& event) const;
    size_t CountPrefix(const std::string& prefix) const;

    std::vector<std::string> events;
    std::vector<tagColumnItem> columns;
    std::vector<Packet> sockets; // {server main, server sub, data}
    // The answer to game commands (main 200) and frame commands.
    bool bTakeGame = true;
    bool bTakeFrame = false;
    // Clock ticks: the thread they came on and when.
    std::vector<DWORD> clockThreads;
    std::vector<DWORD> clockTicks;
};

class CUserEventRecorder final : public IUserEventSink
{
public:
    void Release() override {}
    void* QueryInterface(REFGUID guid, DWORD version) override;
    void OnEventUserEnter(IClientUserItem* item, bool lookon) override { Note("enter", item, lookon); }
    void OnEventUserLeave(IClientUserItem* item, bool lookon) override { Note("leave", item, lookon); }
    void OnEventUserScore(IClientUserItem* item, bool lookon) override { Note("score", item, lookon); }
    void OnEventUserStatus(IClientUserItem* item, bool lookon) override { Note("status", item, lookon); }
    void OnEventUserAttrib(IClientUserItem* item, bool lookon) override { Note("attrib", item, lookon); }
    void OnEventCustomFace(IClientUserItem* item, bool lookon) override { Note("face", item, lookon); }

    std::vector<std::string> events; // "enter 1001 player"

private:
    void Note(const char* what, IClientUserItem* item, bool lookon);
};

// Every line written to the chat view: "chat 甲 乙 text", "system text" ...
class CStringMessageRecorder final : public IStringMessage
{
public:
    void Release() override {}
    void* QueryInterface(REFGUID guid, DWORD version) override;
    bool InsertUserEnter(LPCWSTR name) override { return Note(L"enter", {name}); }
    bool InsertUserLeave(LPCWSTR name) override { return Note(L"leave", {name}); }
    bool InsertUserOffLine(LPCWSTR name) override { return Note(L"offline", {name}); }
    bool InsertNormalString(LPCWSTR text) override { return Note(L"normal", {text}); }
    bool InsertSystemString(LPCWSTR text) override { return Note(L"system", {text}); }
    bool InsertPromptString(LPCWSTR text) override { return Note(L"prompt", {text}); }
    bool InsertAfficheString(LPCWSTR text) override { return Note(L"affiche", {text}); }
    bool InsertCustomString(LPCWSTR text, COLORREF, COLORREF) override { return Note(L"custom", {text}); }
    bool InsertCustomString(LPCWSTR text, COLORREF) override { return Note(L"custom", {text}); }
    bool InsertExpression(LPCWSTR send, LPCWSTR recv, LPCWSTR path) override
    {
        return Note(L"expression", {send, recv, path});
    }
    bool InsertExpression(LPCWSTR title, LPCWSTR path, bool) override { return Note(L"expression", {title, path}); }
    bool InsertExpression(LPCWSTR send, LPCWSTR path) override { return Note(L"expression", {send, path}); }
    bool InsertUserChat(LPCWSTR send, LPCWSTR recv, LPCWSTR text, COLORREF) override
    {
        return Note(L"chat", {send, recv, text});
    }
    bool InsertUserChat(LPCWSTR send, LPCWSTR text, COLORREF) override { return Note(L"chat", {send, text}); }
    bool InsertWhisperChat(LPCWSTR title, LPCWSTR text, COLORREF, bool) override
    {
        return Note(L"whisper", {title, text});
    }
    bool InsertUserTrumpet(LPCWSTR send, LPCWSTR text, COLORREF) override { return Note(L"trumpet", {send, text}); }
    bool InsertUserTyphon(LPCWSTR send, LPCWSTR text, COLORREF) override { return Note(L"typhon", {send, text}); }

    std::vector<std::wstring> lines;

private:
    bool Note(LPCWSTR kind, std::initializer_list<LPCWSTR> parts);
};

// The frame's global units as the kernel sees them.
class CTestEnvironment final : public IKernelEnvironment
{
public:
    bool RegisterGlobalModule(WORD wModuleID, IUnknownEx* pIUnknownEx) override;
    void* QueryGlobalModule(WORD wModuleID, REFGUID guid, DWORD dwQueryVer) override;
    BYTE GetAllowLookonOption() override { return cbAllowLookon; }
    BYTE GetMessageMode() override { return cbMessageMode; }
    bool PlayGameSound(LPCWSTR pszSoundFile) override;

    std::map<WORD, IUnknownEx*> modules;
    BYTE cbAllowLookon = 1;
    BYTE cbMessageMode = MESSAGE_MODE_ALL;
    std::vector<std::wstring> sounds;
};

// Records of the channel as the lobby writes them.
std::vector<BYTE> ServerAttribute(WORD wTableID = kOwnTable, WORD wChairID = kOwnChair, DWORD dwRule = 0,
                                  LPCWSTR pszServerName = L"测试房");
struct UserSpec
{
    DWORD dwUserID;
    WORD wChairID;
    BYTE cbStatus;
    LPCWSTR pszNickName = L"";
    DWORD dwGroupID = 0;
    BYTE cbCompanion = CP_NORMAL;
    WORD wTableID = kOwnTable;
    BYTE cbGender = 1;
};
std::vector<BYTE> UserEnter(const UserSpec& user);
// A user-enter record with its extras as given.
std::vector<BYTE> UserEnterWithExtras(const UserSpec& user, const std::vector<std::pair<WORD, std::vector<BYTE>>>& extras);
std::vector<BYTE> UserStatus(DWORD dwUserID, WORD wTableID, WORD wChairID, BYTE cbStatus);
// 1/2: {main, sub} then data.
std::vector<BYTE> SocketPacket(WORD wMain, WORD wSub, const std::vector<BYTE>& data = {});
std::vector<BYTE> Text(LPCWSTR text, size_t nChars);
template <class T>
std::vector<BYTE> Bytes(const T& record)
{
    const BYTE* p = reinterpret_cast<const BYTE*>(&record);
    return std::vector<BYTE>(p, p + sizeof(T));
}
std::vector<BYTE> Join(std::initializer_list<std::vector<BYTE>> parts);

// The kernel of one test: loaded, given its sinks and the environment, linked to the
// lobby window of the test.
class KernelTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Initialises with "Game.exe /Transmittal:<lobby>", sets the game and announces.
    void Link();
    // Link, then the lobby's configuration: server attribute, the users, end.
    void Configure(const std::vector<UserSpec>& users, DWORD dwRule = 0);
    // The standard table: the own user (chair 2), a player at chair 0, a looker-on at 0.
    void ConfigureStandardTable();

    // From the lobby window (or the stranger's) to the kernel's channel window.
    void LobbySend(WORD wMain, WORD wSub, const std::vector<BYTE>& data = {});
    void StrangerSend(WORD wMain, WORD wSub, const std::vector<BYTE>& data = {});
    // Sends a marker game message and waits until the sink has it: everything the lobby
    // sent before it has been handled.
    void Settle();
    bool WaitFor(const std::function<bool()>& done, DWORD dwTimeout = kWaitMs);

    IClientKernel* Kernel() { return m_Kernel.GetInterface(); }
    HWND KernelChannel() const { return m_hWndKernelChannel; }
    std::wstring MainTitle() const;

    CClientKernelHelper m_Kernel;
    CGameLevelParserHelper m_LevelParser;
    CChannelEnd m_Lobby{L"KernelTestLobby"};
    CChannelEnd m_Stranger{L"KernelTestStranger"};
    CKernelSinkRecorder m_Sink;
    CUserEventRecorder m_UserEvents;
    CStringMessageRecorder m_Messages;
    CTestEnvironment m_Environment;
    HWND m_hWndKernelChannel = nullptr;
    WORD m_wMarker = 0;

private:
    using SetEnvironmentFn = void (*)(IKernelEnvironment*);
    SetEnvironmentFn m_pfnSetEnvironment = nullptr;
};

} // namespace KernelTest
