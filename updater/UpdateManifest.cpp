#include <windows.h>

#include "updater/UpdateManifest.h"

#include "updater/VersionOrder.h"

#include <pugixml.hpp>

#include <cwctype>
#include <string_view>

namespace {

struct CLockGuard
{
    explicit CLockGuard(CCriticalSection& lock) : m_Lock(lock) { m_Lock.Lock(); }
    ~CLockGuard() { m_Lock.Unlock(); }
    CCriticalSection& m_Lock;
};

std::wstring Widen(const char* pszUtf8)
{
    const int nChars = MultiByteToWideChar(CP_UTF8, 0, pszUtf8, -1, nullptr, 0);
    if (nChars <= 1)
        return {};
    std::wstring text(static_cast<size_t>(nChars - 1), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, pszUtf8, -1, text.data(), nChars);
    return text;
}

// Case folding of A to Z only, as the keys and words of the manifest compare.
bool EqualsAscii(const std::wstring& a, LPCWSTR b)
{
    size_t i = 0;
    for (; i < a.size() && b[i] != 0; ++i)
    {
        WCHAR ca = a[i], cb = b[i];
        if (ca >= L'a' && ca <= L'z')
            ca = static_cast<WCHAR>(ca - 32);
        if (cb >= L'a' && cb <= L'z')
            cb = static_cast<WCHAR>(cb - 32);
        if (ca != cb)
            return false;
    }
    return i == a.size() && b[i] == 0;
}

bool IsYes(const std::wstring& value) { return EqualsAscii(value, L"YES"); }

// 64 hexadecimal digits; false otherwise.
bool ReadDigest(const std::wstring& text, std::array<BYTE, 32>& digest)
{
    if (text.size() != 64)
        return false;
    for (size_t i = 0; i < 64; ++i)
    {
        const WCHAR c = text[i];
        int nibble = -1;
        if (c >= L'0' && c <= L'9')
            nibble = c - L'0';
        else if (c >= L'a' && c <= L'f')
            nibble = c - L'a' + 10;
        else if (c >= L'A' && c <= L'F')
            nibble = c - L'A' + 10;
        if (nibble < 0)
            return false;
        digest[i / 2] = static_cast<BYTE>(i % 2 == 0 ? nibble << 4 : digest[i / 2] | nibble);
    }
    return true;
}

// Stores one child's value; false for a value that refuses the entry.
bool StoreField(CManifestEntry& entry, const std::wstring& key, const std::wstring& value)
{
    if (EqualsAscii(key, L"FileName"))
        entry.m_strFileName = value;
    else if (EqualsAscii(key, L"FileVersion"))
        entry.m_strFileVersion = value;
    else if (EqualsAscii(key, L"ProductVersion"))
        entry.m_strProductVersion = value;
    else if (EqualsAscii(key, L"Length"))
        entry.m_lLength = static_cast<INT32>(CUpdateManifest::ReadNumber(value));
    else if (EqualsAscii(key, L"FileDateLow"))
        entry.m_FileDate.dwLowDateTime = CUpdateManifest::ReadNumber(value);
    else if (EqualsAscii(key, L"FileDateHigh"))
        entry.m_FileDate.dwHighDateTime = CUpdateManifest::ReadNumber(value);
    else if (EqualsAscii(key, L"InstallDir"))
        entry.m_strInstallDir = value;
    else if (EqualsAscii(key, L"LocalPath"))
        entry.m_strLocalPath = value;
    else if (EqualsAscii(key, L"URL"))
        entry.m_strUrl = value;
    else if (EqualsAscii(key, L"Register"))
        entry.m_bRegister = IsYes(value);
    else if (EqualsAscii(key, L"Execute"))
        entry.m_bExecute = IsYes(value);
    else if (EqualsAscii(key, L"ExecutePar"))
        entry.m_strExecutePar = value;
    else if (EqualsAscii(key, L"Close"))
        entry.m_bClose = IsYes(value);
    else if (EqualsAscii(key, L"ZipFile"))
        entry.m_bZipFile = IsYes(value);
    else if (EqualsAscii(key, L"ForceOverwrite"))
        entry.m_bForceOverwrite = IsYes(value);
    else if (EqualsAscii(key, L"UserName"))
        entry.m_strUserName = value;
    else if (EqualsAscii(key, L"Password"))
        entry.m_strPassword = value;
    else if (EqualsAscii(key, L"SHA256"))
        return (entry.m_bHasDigest = ReadDigest(value, entry.m_Digest));
    return true;
}

// The text content of an element: its text and CDATA children, joined.
std::wstring TextOf(const pugi::xml_node& node)
{
    std::string text;
    for (const pugi::xml_node& child : node.children())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            text += child.value();
    // Blanks around a value are layout, not part of it.
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return Widen(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1).c_str());
}

std::wstring VersionText(DWORD dwHigh, DWORD dwLow)
{
    WCHAR szText[64];
    swprintf(szText, ARRAYSIZE(szText), L"%u.%u.%u.%u", HIWORD(dwHigh), LOWORD(dwHigh), HIWORD(dwLow), LOWORD(dwLow));
    return szText;
}

bool CanOpenForReading(const std::wstring& path)
{
    HANDLE hFile = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(hFile);
    return true;
}

} // namespace

UINT32 CUpdateManifest::ReadNumber(const std::wstring& text)
{
    size_t i = 0;
    while (i < text.size() && std::iswspace(text[i]))
        ++i;
    bool bNegative = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-'))
        bNegative = text[i++] == L'-';
    UINT32 value = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i)
        value = value * 10u + static_cast<UINT32>(text[i] - L'0');
    return bNegative ? 0u - value : value;
}

bool CManifestEntry::ProbeLocalFile()
{
    if (m_strFullPath.empty())
        return false;
    bool bVersion = false;
    HANDLE hFile = CreateFileW(m_strFullPath.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                               nullptr, OPEN_EXISTING, 0, nullptr);
    if (hFile != INVALID_HANDLE_VALUE)
    {
        LARGE_INTEGER size{};
        if (GetFileSizeEx(hFile, &size))
            m_lLength = size.QuadPart;
        CloseHandle(hFile);
        DWORD dwHandle = 0;
        const DWORD dwSize = GetFileVersionInfoSizeW(m_strFullPath.c_str(), &dwHandle);
        if (dwSize > 0)
        {
            std::string info(dwSize, '\0');
            VS_FIXEDFILEINFO* pFixed = nullptr;
            UINT uLength = 0;
            if (GetFileVersionInfoW(m_strFullPath.c_str(), 0, dwSize, info.data()) &&
                VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&pFixed), &uLength) && pFixed != nullptr &&
                uLength >= sizeof(VS_FIXEDFILEINFO))
            {
                m_FixedInfo = *pFixed;
                m_strFileVersion = VersionText(pFixed->dwFileVersionMS, pFixed->dwFileVersionLS);
                m_strProductVersion = VersionText(pFixed->dwProductVersionMS, pFixed->dwProductVersionLS);
                bVersion = true;
            }
        }
    }
    bool bTime = false;
    hFile = CreateFileW(m_strFullPath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (hFile != INVALID_HANDLE_VALUE)
    {
        bTime = GetFileTime(hFile, nullptr, nullptr, &m_FileDate) != FALSE;
        CloseHandle(hFile);
    }
    return bTime || bVersion;
}

bool CManifestEntry::NeedsUpdate()
{
    if (!CanOpenForReading(m_strFullPath))
        return (m_bStale = true);
    CManifestEntry local;
    local.m_strFullPath = m_strFullPath;
    if (!local.ProbeLocalFile())
        return (m_bStale = false);
    if (!m_strFileVersion.empty())
        // Numbers, not text: 1.10 is newer than 1.9. A file without a version is older
        // than any version.
        m_bStale = local.m_strFileVersion.empty() ||
                   CompareVersionTexts(local.m_strFileVersion.c_str(), m_strFileVersion.c_str()) < 0;
    else
        m_bStale = CompareFileTime(&local.m_FileDate, &m_FileDate) < 0;
    return m_bStale;
}

CUpdateManifest::CUpdateManifest(const tagBaseFolders& folders) : m_Folders(folders) {}

bool CUpdateManifest::PlaceEntry(CManifestEntry& entry) const
{
    if (!IsContainedRelativePath(entry.m_strFileName, false) || !IsContainedRelativePath(entry.m_strLocalPath, true))
        return false;
    const std::wstring* pBase = &m_Folders.program;
    if (EqualsAscii(entry.m_strInstallDir, L"WINDOWSDIR"))
        pBase = &m_Folders.windows;
    else if (EqualsAscii(entry.m_strInstallDir, L"SYSTEMDIR"))
        pBase = &m_Folders.system;
    if (pBase != &m_Folders.program && !m_Folders.elevated)
        return false;
    if (pBase->empty())
        return false;
    entry.m_strFullPath = *pBase + L"\\";
    if (!entry.m_strLocalPath.empty())
        entry.m_strFullPath += entry.m_strLocalPath + L"\\";
    entry.m_strFullPath += entry.m_strFileName;
    return true;
}

bool CUpdateManifest::LoadManifest(LPCWSTR pszPath)
{
    std::string text;
    HANDLE hFile = CreateFileW(pszPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
    {
        ClearEntries();
        return false;
    }
    char buffer[4096];
    DWORD dwRead = 0;
    while (ReadFile(hFile, buffer, sizeof(buffer), &dwRead, nullptr) && dwRead > 0)
        text.append(buffer, dwRead);
    CloseHandle(hFile);
    return LoadManifestText(text) == Load::Ok;
}

CUpdateManifest::Load CUpdateManifest::LoadManifestText(const std::string& text)
{
    CLockGuard guard(m_Lock);
    m_Entries.clear();
    m_strRefused.clear();
    pugi::xml_document document;
    if (!document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto))
        return Load::Unreadable;
    const pugi::xml_node root = document.document_element();
    if (!root)
        return Load::Unreadable;
    // Every "File" element below the root, in document order.
    for (pugi::xml_node node = root.first_child(); node;)
    {
        if (node.type() == pugi::node_element && std::string_view(node.name()) == "File")
        {
            auto entry = std::make_unique<CManifestEntry>();
            bool bAccepted = true;
            for (const pugi::xml_node& child : node.children())
                if (child.type() == pugi::node_element)
                    bAccepted = StoreField(*entry, Widen(child.name()), TextOf(child)) && bAccepted;
            if (!bAccepted || !PlaceEntry(*entry))
            {
                m_strRefused = entry->m_strFileName;
                m_Entries.clear();
                return Load::PathRefused;
            }
            m_Entries.push_back(std::move(entry));
        }
        // Next in document order, without leaving the root.
        if (node.first_child())
            node = node.first_child();
        else
        {
            while (node && !node.next_sibling() && node.parent() != root)
                node = node.parent();
            node = node.next_sibling();
        }
    }
    return Load::Ok;
}

void CUpdateManifest::ClearEntries()
{
    CLockGuard guard(m_Lock);
    m_Entries.clear();
}

size_t CUpdateManifest::CountStaleEntries()
{
    CLockGuard guard(m_Lock);
    for (auto it = m_Entries.begin(); it != m_Entries.end();)
        it = (*it)->NeedsUpdate() ? it + 1 : m_Entries.erase(it);
    return m_Entries.size();
}

UINT32 CUpdateManifest::GetStaleLength()
{
    CLockGuard guard(m_Lock);
    UINT32 total = 0;
    for (const auto& entry : m_Entries)
        if (entry->m_bStale)
            total += static_cast<UINT32>(entry->m_lLength);
    return total;
}

std::unique_ptr<CManifestEntry> CUpdateManifest::PopEntry()
{
    CLockGuard guard(m_Lock);
    if (m_Entries.empty())
        return nullptr;
    auto entry = std::move(m_Entries.front());
    m_Entries.pop_front();
    return entry;
}

size_t CUpdateManifest::GetEntryCount()
{
    CLockGuard guard(m_Lock);
    return m_Entries.size();
}
