#include <windows.h>

#include "lobby/room/ChatHistoryArchive.h"

#include <cstring>

namespace
{
constexpr BYTE kLongLength = 0xFF;
constexpr WORD kUnicodeMark = 0xFFFE;
constexpr WORD kDwordLength = 0xFFFF;

size_t LengthPrefixSize(size_t nLength)
{
    if (nLength < kLongLength)
        return 1;
    if (nLength < kUnicodeMark)
        return 3;
    return 7;
}
} // namespace

void CChatArchiveWriter::WriteWord(WORD wValue)
{
    WriteByte(static_cast<BYTE>(wValue & 0xFF));
    WriteByte(static_cast<BYTE>(wValue >> 8));
}

void CChatArchiveWriter::WriteDword(DWORD dwValue)
{
    WriteWord(static_cast<WORD>(dwValue & 0xFFFF));
    WriteWord(static_cast<WORD>(dwValue >> 16));
}

void CChatArchiveWriter::WriteString(const std::wstring& strValue)
{
    WriteByte(kLongLength);
    WriteWord(kUnicodeMark);
    const size_t nLength = strValue.size();
    if (nLength < kLongLength)
        WriteByte(static_cast<BYTE>(nLength));
    else if (nLength < kUnicodeMark)
    {
        WriteByte(kLongLength);
        WriteWord(static_cast<WORD>(nLength));
    }
    else
    {
        WriteByte(kLongLength);
        WriteWord(kDwordLength);
        WriteDword(static_cast<DWORD>(nLength));
    }
    for (WCHAR ch : strValue)
        WriteWord(static_cast<WORD>(ch));
}

size_t CChatArchiveWriter::StringSize(const std::wstring& strValue)
{
    return 3 + LengthPrefixSize(strValue.size()) + strValue.size() * sizeof(WCHAR);
}

bool CChatArchiveReader::Take(void* pTarget, size_t nBytes)
{
    if (m_bFailed || nBytes > Remaining())
    {
        m_bFailed = true;
        return false;
    }
    std::memcpy(pTarget, m_pData + m_nOffset, nBytes);
    m_nOffset += nBytes;
    return true;
}

bool CChatArchiveReader::ReadByte(BYTE& cbValue)
{
    return Take(&cbValue, 1);
}

bool CChatArchiveReader::ReadWord(WORD& wValue)
{
    BYTE bytes[2];
    if (!Take(bytes, sizeof(bytes)))
        return false;
    wValue = static_cast<WORD>(bytes[0] | (bytes[1] << 8));
    return true;
}

bool CChatArchiveReader::ReadDword(DWORD& dwValue)
{
    WORD wLow = 0, wHigh = 0;
    if (!ReadWord(wLow) || !ReadWord(wHigh))
        return false;
    dwValue = wLow | (static_cast<DWORD>(wHigh) << 16);
    return true;
}

bool CChatArchiveReader::ReadString(std::wstring& strValue)
{
    strValue.clear();
    bool bUnicode = false;
    DWORD dwLength = 0;
    BYTE cbLength = 0;
    if (!ReadByte(cbLength))
        return false;
    dwLength = cbLength;
    if (cbLength == kLongLength)
    {
        WORD wLength = 0;
        if (!ReadWord(wLength))
            return false;
        if (wLength == kUnicodeMark)
        {
            bUnicode = true;
            if (!ReadByte(cbLength))
                return false;
            dwLength = cbLength;
            if (cbLength == kLongLength)
            {
                if (!ReadWord(wLength))
                    return false;
                // A second mark is no length.
                if (wLength == kUnicodeMark)
                {
                    m_bFailed = true;
                    return false;
                }
                dwLength = wLength;
            }
        }
        else
            dwLength = wLength;
        if (dwLength == kDwordLength && !ReadDword(dwLength))
            return false;
    }

    const size_t nUnit = bUnicode ? sizeof(WCHAR) : 1;
    // A length the data cannot hold is damage, found before anything is allocated.
    if (dwLength > Remaining() / nUnit)
    {
        m_bFailed = true;
        return false;
    }
    if (bUnicode)
    {
        strValue.resize(dwLength);
        for (DWORD i = 0; i < dwLength; ++i)
        {
            WORD wChar = 0;
            ReadWord(wChar);
            strValue[i] = static_cast<WCHAR>(wChar);
        }
        return true;
    }
    std::vector<char> narrow(dwLength);
    if (dwLength > 0 && !Take(narrow.data(), dwLength))
        return false;
    if (dwLength == 0)
        return true;
    const int nChars = ::MultiByteToWideChar(CP_ACP, 0, narrow.data(), static_cast<int>(dwLength), nullptr, 0);
    if (nChars <= 0)
        return true;
    strValue.resize(static_cast<size_t>(nChars));
    ::MultiByteToWideChar(CP_ACP, 0, narrow.data(), static_cast<int>(dwLength), strValue.data(), nChars);
    return true;
}
