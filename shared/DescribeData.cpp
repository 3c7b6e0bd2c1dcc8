#include <windows.h>

#include "shared/DescribeData.h"

#include <cstring>

namespace
{
constexpr DWORD kDescribeSize = sizeof(tagIPCDataDescribe);
}

CDescribeWriter::CDescribeWriter(void* buffer, WORD capacity)
    : m_wUsedSize(0), m_wBufferSize(buffer != nullptr ? capacity : 0),
      m_pcbBuffer(static_cast<BYTE*>(buffer))
{
}

bool CDescribeWriter::AddData(const void* data, WORD size, WORD type)
{
    if (size > 0 && data == nullptr)
        return false;
    // In 32 bits: used + size + 4 can exceed 65535.
    DWORD end = DWORD(m_wUsedSize) + size + kDescribeSize;
    if (end > m_wBufferSize)
        return false;

    tagIPCDataDescribe describe = {size, type};
    std::memcpy(m_pcbBuffer + m_wUsedSize, &describe, kDescribeSize);
    if (size > 0)
        std::memcpy(m_pcbBuffer + m_wUsedSize + kDescribeSize, data, size);
    m_wUsedSize = static_cast<WORD>(end);
    return true;
}

bool CDescribeWriter::AddString(LPCWSTR text, WORD type)
{
    if (text == nullptr || text[0] == 0)
        return true;
    // A text whose byte count would not fit 16 bits cannot fit the buffer
    // either; counting no further keeps a missing terminator from running on.
    constexpr DWORD kMaxChars = 0xFFFF / sizeof(WCHAR); // with the terminator
    DWORD chars = 0;
    while (chars < kMaxChars && text[chars] != 0)
        ++chars;
    if (chars >= kMaxChars)
        return false;
    return AddData(text, static_cast<WORD>((chars + 1) * sizeof(WCHAR)), type);
}

CDescribeReader::CDescribeReader(const void* data, WORD size)
    : m_wPosition(0), m_wDataSize(data != nullptr ? size : 0),
      m_pcbData(static_cast<const BYTE*>(data))
{
}

const void* CDescribeReader::GetNextData(tagIPCDataDescribe& describe)
{
    describe.wDataSize = 0;
    describe.wDataDescribe = 0;
    if (DWORD(m_wPosition) + kDescribeSize > m_wDataSize)
        return nullptr;

    tagIPCDataDescribe next;
    std::memcpy(&next, m_pcbData + m_wPosition, kDescribeSize);
    DWORD end = DWORD(m_wPosition) + kDescribeSize + next.wDataSize;
    if (end > m_wDataSize)
        return nullptr; // position stays: every later call ends here too

    describe = next;
    const void* result = next.wDataSize > 0 ? m_pcbData + m_wPosition + kDescribeSize : nullptr;
    m_wPosition = static_cast<WORD>(end);
    return result;
}
