// Shared pieces of the chat tests: fake user items, expression list files written at test
// time, a visible host window, pumping and reading pixels back.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "tests/support/Capture.h"
#include "tests/support/FakeUserItem.h"
#include "tests/support/WindowTest.h"

namespace ChatTest {

using KivTest::CaptureClient;
using KivTest::CFakeUserItem;
using KivTest::CHostWnd;
using KivTest::Near;
using KivTest::PixelOf;
using KivTest::Pump;
using KivTest::PumpUntil;
using KivTest::WorkDirectory;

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

} // namespace ChatTest

using KivTest::Utf8;

// Every window test starts from the neutral scheme and leaves no window of the thread.
class ChatWindowTest : public KivTest::WindowTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    KivTest::CHostWnd m_Host;
};
