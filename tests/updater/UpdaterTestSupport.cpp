/*
 * Gives the updater tests their files and helper processes: unique scratch folders, whole-file
 * reads and writes, signatures and digests, and a local HTTP server run as a child process. Paths
 * for the Unix tools are built in Unix form and pass through WindowsPathOf before a Win32 call
 * uses them. The child processes are not waited for by handle: a file that each leaves in a
 * scratch folder tells the test it is ready, and messages are pumped meanwhile. A host's Url and
 * Requests have meaning only after its Start succeeded.
 */
#include <windows.h>

#include "tests/updater/UpdaterTestSupport.h"

#include "tests/download/DownloadTestSupport.h"
#include "tests/support/Pump.h"
#include "updater/FileDigest.h"

#include <cstdio>

namespace KivTest {

std::wstring WindowsPathOf(const std::string& unix)
{
    std::wstring path = L"Z:";
    // Each byte becomes one wide character, which suits ASCII paths: "/tmp/a" gives "Z:\tmp\a".
    // The cast through unsigned char keeps bytes from 0x80 up from being sign-extended.
    for (char c : unix)
        path += c == '/' ? L'\\' : static_cast<WCHAR>(static_cast<unsigned char>(c));
    return path;
}

tagScratch MakeScratchFolder(LPCWSTR pszTag)
{
    static LONG s_nFolder = 0;
    const std::string base = KIV_UPDATER_SCRATCH;
    // The result is not looked at, because the base folder usually exists already. Only this last
    // level is made, so its parent must be there.
    CreateDirectoryW(WindowsPathOf(base).c_str(), nullptr);
    // Tests in other display slots run under other Wine servers, whose process ids repeat:
    // a folder is ours only when this call made it.
    for (;;)
    {
        char szName[128];
        // The counter rises on every pass, so a retry within the same tick still gets a new name.
        std::snprintf(szName, sizeof(szName), "/%ls-%lu-%llu-%ld", pszTag, GetCurrentProcessId(),
                      static_cast<unsigned long long>(GetTickCount64()), InterlockedIncrement(&s_nFolder));
        tagScratch scratch;
        scratch.unix = base + szName;
        scratch.windows = WindowsPathOf(scratch.unix);
        if (CreateDirectoryW(scratch.windows.c_str(), nullptr))
            return scratch;
        // Only a taken name is worth another try. After any other error the paths come back
        // without a folder behind them, so the caller's first write fails instead of this loop
        // going on for ever.
        if (GetLastError() != ERROR_ALREADY_EXISTS)
            return scratch;
    }
}

bool WriteWholeFile(const std::wstring& path, const std::string& data)
{
    HANDLE hFile = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return false;
    DWORD dwWritten = 0;
    const BOOL bWritten = WriteFile(hFile, data.data(), static_cast<DWORD>(data.size()), &dwWritten, nullptr);
    CloseHandle(hFile);
    // A short write counts as failure too; empty data succeeds with 0 of 0 bytes.
    return bWritten && dwWritten == data.size();
}

std::string ReadFileText(const std::wstring& path)
{
    const std::vector<BYTE> data = ReadWholeFile(path);
    return std::string(data.begin(), data.end());
}

bool FileExists(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string SignWithTestKey(const std::string& data, bool bOtherKey)
{
    static LONG s_nSignature = 0;
    const tagScratch scratch = MakeScratchFolder(L"sign");
    const std::string input = scratch.unix + "/data", output = scratch.unix + "/sig";
    if (!WriteWholeFile(WindowsPathOf(input), data))
        return {};
    InterlockedIncrement(&s_nSignature);
    // Wine runs the Unix shell; its handle cannot be waited on, so the finished signature
    // is renamed into place and waited for.
    std::string command = std::string("sh -c \"openssl dgst -sha256 -sign ") + KIV_UPDATER_KEYS +
                          (bOtherKey ? "/other-key.pem" : "/test-key.pem") + " -out " + output + ".tmp " + input +
                          " && mv " + output + ".tmp " + output + "\"";
    // CreateProcessW may write into its command line, so it gets a buffer of its own.
    std::wstring commandLine(command.begin(), command.end());
    STARTUPINFOW startup{sizeof(startup)};
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(WindowsPathOf(KIV_SH).c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return {};
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    const std::wstring signature = WindowsPathOf(output);
    // After 20 seconds without the renamed file the answer is the same empty text as for a failed
    // start.
    if (!PumpMessagesUntil([&] { return FileExists(signature); }, 20000))
        return {};
    return ReadFileText(signature);
}

std::wstring TestPublicKey()
{
    const std::string text = ReadFileText(WindowsPathOf(std::string(KIV_UPDATER_KEYS) + "/test-key.pub"));
    return std::wstring(text.begin(), text.end());
}

std::string Sha256Hex(const std::string& data)
{
    CSha256 hash;
    std::array<BYTE, 32> digest{};
    hash.Update(data.data(), static_cast<DWORD>(data.size()));
    hash.Finish(digest);
    std::string text;
    char szByte[3];
    for (BYTE b : digest)
    {
        // The fixed width keeps leading zeros (10 gives "0a"), so 32 bytes make exactly 64 digits.
        std::snprintf(szByte, sizeof(szByte), "%02x", b);
        text += szByte;
    }
    return text;
}

bool CUpdateHost::Start(const tagScratch& root)
{
    m_strControl = MakeScratchFolder(L"host-control").unix;
    const std::string ready = m_strControl + "/ready";
    std::string command = std::string("python3 ") + KIV_DOWNLOAD_SERVER + " --root " + root.unix + " --ready " + ready +
                          " --log " + m_strControl + "/log --stop-file " + m_strControl + "/stop --idle-exit 120";
    std::wstring commandLine(command.begin(), command.end());
    STARTUPINFOW startup{sizeof(startup)};
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(WindowsPathOf(KIV_PYTHON).c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process))
        return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    std::string text;
    // Waits for the line's end, not just for the file, so a port number is never read half
    // written.
    if (!PumpMessagesUntil([&] { text = ReadFileText(WindowsPathOf(ready)); return text.find('\n') != std::string::npos; },
                           20000))
        return false;
    if (text.rfind("http=", 0) != 0)
        return false;
    // With "http=8123\n" the text after the fifth character is "8123\n", and stoi stops at the
    // line break.
    m_wPort = static_cast<WORD>(std::stoi(text.substr(5)));
    return m_wPort != 0;
}

void CUpdateHost::Stop()
{
    // Port 0 means no server is known to be running, so a second Stop, such as the destructor's,
    // writes nothing.
    if (m_wPort != 0)
        WriteWholeFile(WindowsPathOf(m_strControl + "/stop"), "stop");
    m_wPort = 0;
}

std::wstring CUpdateHost::Url(const std::wstring& path) const
{
    return L"http://127.0.0.1:" + std::to_wstring(m_wPort) + path;
}

std::vector<std::string> CUpdateHost::Requests() const
{
    std::vector<std::string> paths;
    const std::string log = ReadFileText(WindowsPathOf(m_strControl + "/log"));
    size_t start = 0;
    // Only lines that have their line break are taken; one still being written is left for a later
    // call.
    for (size_t end = log.find('\n'); end != std::string::npos; start = end + 1, end = log.find('\n', start))
        paths.push_back(log.substr(start, end - start));
    return paths;
}

} // namespace KivTest
