#include <windows.h>

#include "shared/wire/WireCodec.h"

#include <cstring>

CWireReader::CWireReader(const void* data, size_t size)
    : m_pcbData(static_cast<const BYTE*>(data)), m_nSize(data != nullptr ? size : 0)
{
}

const BYTE* CWireReader::Peek(size_t size)
{
    if (m_bInvalid || size > m_nSize - m_nPosition)
    {
        m_bInvalid = true;
        return nullptr;
    }
    return m_pcbData + m_nPosition;
}

bool CWireReader::Skip(size_t size)
{
    if (Peek(size) == nullptr)
        return false;
    m_nPosition += size;
    return true;
}

BYTE CWireReader::ReadByte()
{
    const BYTE* p = Peek(1);
    if (p == nullptr)
        return 0;
    m_nPosition += 1;
    return p[0];
}

WORD CWireReader::ReadWord()
{
    const BYTE* p = Peek(2);
    if (p == nullptr)
        return 0;
    m_nPosition += 2;
    return static_cast<WORD>(p[0] | (p[1] << 8));
}

DWORD CWireReader::ReadDword()
{
    const BYTE* p = Peek(4);
    if (p == nullptr)
        return 0;
    m_nPosition += 4;
    return DWORD(p[0]) | (DWORD(p[1]) << 8) | (DWORD(p[2]) << 16) | (DWORD(p[3]) << 24);
}

LONGLONG CWireReader::ReadInt64()
{
    DWORD low = ReadDword();
    DWORD high = ReadDword();
    if (m_bInvalid)
        return 0;
    return static_cast<LONGLONG>((ULONGLONG(high) << 32) | low);
}

bool CWireReader::ReadBytes(void* target, size_t size)
{
    const BYTE* p = Peek(size);
    if (p == nullptr)
    {
        if (target != nullptr)
            std::memset(target, 0, size);
        return false;
    }
    if (size > 0)
        std::memcpy(target, p, size);
    m_nPosition += size;
    return true;
}

bool CWireReader::ReadText(WCHAR* target, size_t chars)
{
    if (chars == 0)
        return IsValid();
    const BYTE* p = Peek(chars * sizeof(WCHAR));
    if (p == nullptr)
    {
        target[0] = 0;
        return false;
    }
    for (size_t i = 0; i < chars; ++i)
        target[i] = static_cast<WCHAR>(p[2 * i] | (p[2 * i + 1] << 8));
    target[chars - 1] = 0;
    m_nPosition += chars * sizeof(WCHAR);
    return true;
}

std::wstring CWireReader::ReadRestText()
{
    std::wstring text;
    bool bEnded = false;
    while (!m_bInvalid && GetRemaining() >= sizeof(WCHAR))
    {
        WCHAR ch = static_cast<WCHAR>(ReadWord());
        bEnded = bEnded || ch == L'\0';
        if (!bEnded)
            text.push_back(ch);
    }
    if (!m_bInvalid)
        m_nPosition = m_nSize;
    return text;
}

CWireWriter::CWireWriter(void* buffer, size_t capacity)
    : m_pcbBuffer(static_cast<BYTE*>(buffer)), m_nCapacity(buffer != nullptr ? capacity : 0)
{
}

BYTE* CWireWriter::Reserve(size_t size)
{
    if (m_bInvalid || size > m_nCapacity - m_nPosition)
    {
        m_bInvalid = true;
        return nullptr;
    }
    BYTE* p = m_pcbBuffer + m_nPosition;
    m_nPosition += size;
    return p;
}

bool CWireWriter::WriteByte(BYTE value)
{
    BYTE* p = Reserve(1);
    if (p == nullptr)
        return false;
    p[0] = value;
    return true;
}

bool CWireWriter::WriteWord(WORD value)
{
    BYTE* p = Reserve(2);
    if (p == nullptr)
        return false;
    p[0] = BYTE(value);
    p[1] = BYTE(value >> 8);
    return true;
}

bool CWireWriter::WriteDword(DWORD value)
{
    BYTE* p = Reserve(4);
    if (p == nullptr)
        return false;
    for (int i = 0; i < 4; ++i)
        p[i] = BYTE(value >> (8 * i));
    return true;
}

bool CWireWriter::WriteInt64(LONGLONG value)
{
    BYTE* p = Reserve(8);
    if (p == nullptr)
        return false;
    ULONGLONG bits = static_cast<ULONGLONG>(value);
    for (int i = 0; i < 8; ++i)
        p[i] = BYTE(bits >> (8 * i));
    return true;
}

bool CWireWriter::WriteBytes(const void* data, size_t size)
{
    if (data == nullptr && size > 0)
    {
        m_bInvalid = true;
        return false;
    }
    BYTE* p = Reserve(size);
    if (p == nullptr)
        return false;
    if (size > 0)
        std::memcpy(p, data, size);
    return true;
}

bool CWireWriter::WriteZeros(size_t size)
{
    BYTE* p = Reserve(size);
    if (p == nullptr)
        return false;
    std::memset(p, 0, size);
    return true;
}

bool CWireWriter::WriteText(LPCWSTR text, size_t chars)
{
    BYTE* p = Reserve(chars * sizeof(WCHAR));
    if (p == nullptr)
        return false;
    size_t i = 0;
    for (; text != nullptr && i + 1 < chars && text[i] != 0; ++i)
    {
        p[2 * i] = BYTE(text[i]);
        p[2 * i + 1] = BYTE(text[i] >> 8);
    }
    std::memset(p + 2 * i, 0, (chars - i) * sizeof(WCHAR));
    return true;
}
