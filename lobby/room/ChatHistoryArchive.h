// The byte form of a whisper history file: little-endian integers and the framework
// archive's strings (0xFF 0xFFFE marks UTF-16; the length in characters as a BYTE, or 0xFF
// and a WORD, or 0xFF 0xFFFF and a DWORD). The reader never reads past its data: a short
// or malformed field sets the failure and every later read gives nothing.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class CChatArchiveWriter
{
public:
    void WriteByte(BYTE cbValue) { m_Bytes.push_back(cbValue); }
    void WriteWord(WORD wValue);
    void WriteDword(DWORD dwValue);
    void WriteString(const std::wstring& strValue);

    const std::vector<BYTE>& Bytes() const { return m_Bytes; }
    // What a string takes in this form.
    static size_t StringSize(const std::wstring& strValue);

private:
    std::vector<BYTE> m_Bytes;
};

class CChatArchiveReader
{
public:
    CChatArchiveReader(const BYTE* pData, size_t nSize) : m_pData(pData), m_nSize(nSize) {}

    bool ReadByte(BYTE& cbValue);
    bool ReadWord(WORD& wValue);
    bool ReadDword(DWORD& dwValue);
    // An 8-bit string (no marker) is taken in the system code page.
    bool ReadString(std::wstring& strValue);

    bool Failed() const { return m_bFailed; }
    size_t Remaining() const { return m_nSize - m_nOffset; }

private:
    bool Take(void* pTarget, size_t nBytes);

    const BYTE* m_pData;
    size_t m_nSize;
    size_t m_nOffset = 0;
    bool m_bFailed = false;
};
