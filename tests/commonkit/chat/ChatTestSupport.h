// Shared pieces of the chat tests: fake user items, expression list files written at test
// time, a visible host window, pumping and reading pixels back.
#pragma once

#include <windows.h>

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform-data/rosterly/UserItem.h"
#include "platform/framework/CString.h"
#include "platform/framework/Wnd.h"
#include "tests/support/Capture.h"

namespace ChatTest {

void Pump(DWORD dwMilliseconds);
template <class Condition>
bool PumpUntil(Condition condition, DWORD dwTimeout = 3000)
{
    const DWORD dwStart = ::GetTickCount();
    while (!condition())
    {
        if (::GetTickCount() - dwStart > dwTimeout)
            return false;
        Pump(10);
    }
    return true;
}

// What the window's client area shows, read from its own surface after a repaint.
KivTest::CCapture CaptureClient(HWND hWnd);
COLORREF PixelOf(const KivTest::CCapture& capture, int x, int y);
bool Near(COLORREF a, COLORREF b, int nTolerance = 8);

std::wstring WorkDirectory();

// One expression of a list file: its CN, EN and PY values; null leaves the key out.
struct IniEntry
{
    const wchar_t* pszCN;
    const wchar_t* pszEN;
    const wchar_t* pszPY;
};

// A list file of its own in the temporary folder (UTF-16, as the profile functions read
// on every system), removed with the object.
class CTempExpressionFile
{
public:
    CTempExpressionFile();
    ~CTempExpressionFile();
    CTempExpressionFile(const CTempExpressionFile&) = delete;
    CTempExpressionFile& operator=(const CTempExpressionFile&) = delete;

    // Entries go to indexes 000, 001, ... in order.
    void Write(const std::vector<IniEntry>& entries);
    // The file's text as it is, for malformed content.
    void WriteRaw(const std::wstring& text);
    const std::wstring& Path() const { return m_strPath; }

private:
    std::wstring m_strPath;
};

// A user as the owner's user manager would lend it: an id and a nickname.
class CFakeUserItem : public IClientUserItem
{
public:
    CFakeUserItem(DWORD dwUserID, const std::wstring& strNickName) : m_dwUserID(dwUserID), m_strNickName(strNickName)
    {
    }
    ~CFakeUserItem() override = default;

    void Release() override {}
    void* QueryInterface(REFGUID, DWORD) override { return nullptr; }
    DWORD GetListWeight() override { return 0; }
    tagClientUserData* GetUserInfo() override { return nullptr; }
    tagCustomFaceInfo* GetCustomFaceInfo() override { return nullptr; }
    DWORD* GetExtraData() override { return nullptr; }
    WORD GetFaceID() override { return 0; }
    DWORD GetCustomID() override { return 0; }
    BYTE GetGender() override { return 0; }
    DWORD GetUserID() override { return m_dwUserID; }
    DWORD GetGameID() override { return m_dwUserID + 100000; }
    DWORD GetGroupID() override { return 0; }
    LPCWSTR GetNickName() override { return m_strNickName.c_str(); }
    LPCWSTR GetGroupName() override { return L""; }
    LPCWSTR GetUnderWrite() override { return L""; }
    DWORD GetScoreExtra() override { return 0; }
    DWORD GetUserExperience() override { return 0; }
    DWORD GetScoreMark() override { return 0; }
    BYTE GetMemberOrder() override { return 0; }
    BYTE GetMasterOrder() override { return 0; }
    WORD GetTableID() override { return 0xFFFF; }
    WORD GetChairID() override { return 0xFFFF; }
    BYTE GetUserStatus() override { return 0; }
    void GetUserMatchSetting(tagUserMatchSetting&) override {}
    SCORE GetUserScore() override { return 0; }
    SCORE GetUserPoints() override { return 0; }
    SCORE GetUserInsure() override { return 0; }
    DWORD GetUserWinCount() override { return 0; }
    DWORD GetUserLostCount() override { return 0; }
    DWORD GetUserDrawCount() override { return 0; }
    DWORD GetUserFleeCount() override { return 0; }
    DWORD GetUserPlayCount() override { return 0; }
    float GetUserWinRate() override { return 0; }
    float GetUserLostRate() override { return 0; }
    float GetUserDrawRate() override { return 0; }
    float GetUserFleeRate() override { return 0; }
    BYTE GetUserCompanion() override { return 0; }
    void SetUserCompanion(BYTE) override {}
    LPCWSTR GetUserNoteInfo() override { return L""; }
    void SetUserNoteInfo(LPCWSTR) override {}

private:
    DWORD m_dwUserID;
    std::wstring m_strNickName;
};

// A visible top-level window of ours for the controls under test.
class CHostWnd : public CWnd
{
public:
    bool CreateHost(int x = 40, int y = 40, int cx = 520, int cy = 420);
};

} // namespace ChatTest

inline void PrintTo(const CString& s, std::ostream* os)
{
    *os << '"' << s.ToAnsi(CP_UTF8) << '"';
}

inline void PrintTo(const CRect& rc, std::ostream* os)
{
    *os << "(" << rc.left << ", " << rc.top << ")-(" << rc.right << ", " << rc.bottom << ")";
}

std::string Utf8(const std::wstring& s);

// Every window test starts from the neutral scheme and leaves no window of the thread.
class ChatWindowTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    ChatTest::CHostWnd m_Host;

private:
    int m_nWindows = 0;
};
