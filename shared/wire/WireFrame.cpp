#include <windows.h>

#include "shared/wire/WireFrame.h"

#include <array>
#include <cstring>
#include <new>

namespace
{
constexpr std::array<DWORD, 256> MakeCrcTable()
{
    std::array<DWORD, 256> table{};
    for (DWORD n = 0; n < 256; ++n)
    {
        DWORD c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<DWORD, 256> kCrcTable = MakeCrcTable();

DWORD LoadDword(const BYTE* p)
{
    return DWORD(p[0]) | (DWORD(p[1]) << 8) | (DWORD(p[2]) << 16) | (DWORD(p[3]) << 24);
}

void StoreDword(BYTE* p, DWORD value)
{
    for (int i = 0; i < 4; ++i)
        p[i] = BYTE(value >> (8 * i));
}

void StoreWord(BYTE* p, WORD value)
{
    p[0] = BYTE(value);
    p[1] = BYTE(value >> 8);
}

constexpr size_t kCheckOffset = 4;
constexpr size_t kCommandOffset = 8;
} // namespace

LPCWSTR WireErrorName(WireError error)
{
    switch (error)
    {
    case WireError::None: return L"none";
    case WireError::SizeTooSmall: return L"size below the head";
    case WireError::SizeTooLarge: return L"size above the largest frame";
    case WireError::CheckMismatch: return L"check value mismatch";
    case WireError::Truncated: return L"stream ended inside a frame";
    case WireError::NoMemory: return L"out of memory";
    }
    return L"unknown";
}

DWORD WireCrc32(DWORD crc, const void* data, size_t size)
{
    const BYTE* p = static_cast<const BYTE*>(data);
    crc = ~crc;
    for (size_t i = 0; i < size; ++i)
        crc = kCrcTable[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

DWORD WireCheckCode(const BYTE* frame, size_t frameSize)
{
    DWORD crc = WireCrc32(0, frame, kCheckOffset);
    return WireCrc32(crc, frame + kCommandOffset, frameSize - kCommandOffset);
}

size_t WireEncodeFrame(void* out, size_t capacity, WORD mainCmd, WORD subCmd,
                       const void* data, size_t dataSize)
{
    if (dataSize > WIRE_MAX_DATA || (data == nullptr && dataSize > 0) || out == nullptr)
        return 0;
    const size_t frameSize = WireFrameSize(dataSize);
    if (capacity < frameSize)
        return 0;
    BYTE* p = static_cast<BYTE*>(out);
    StoreDword(p, static_cast<DWORD>(frameSize));
    StoreWord(p + kCommandOffset, mainCmd);
    StoreWord(p + kCommandOffset + 2, subCmd);
    if (dataSize > 0)
        std::memmove(p + WIRE_HEAD_SIZE, data, dataSize);
    StoreDword(p + kCheckOffset, WireCheckCode(p, frameSize));
    return frameSize;
}

WireError WireDecodeFrame(const void* buffer, size_t size, tagWireFrame& out, size_t& used)
{
    used = 0;
    const BYTE* p = static_cast<const BYTE*>(buffer);
    if (p == nullptr || size < sizeof(DWORD))
        return WireError::Truncated;
    const DWORD declared = LoadDword(p);
    if (declared < WIRE_HEAD_SIZE)
        return WireError::SizeTooSmall;
    if (declared > WIRE_MAX_PACKET)
        return WireError::SizeTooLarge;
    if (size < declared)
        return WireError::Truncated;
    if (WireCheckCode(p, declared) != LoadDword(p + kCheckOffset))
        return WireError::CheckMismatch;

    out.CommandInfo.wMainCmdID = static_cast<WORD>(p[8] | (p[9] << 8));
    out.CommandInfo.wSubCmdID = static_cast<WORD>(p[10] | (p[11] << 8));
    out.wDataSize = static_cast<WORD>(declared - WIRE_HEAD_SIZE);
    out.pcbData = p + WIRE_HEAD_SIZE;
    used = declared;
    return WireError::None;
}

CWireAssembler::CWireAssembler(size_t initialCapacity)
    : m_nInitialCapacity(initialCapacity < 256 ? 256 : initialCapacity)
{
    if (!Grow(m_nInitialCapacity))
        m_Error = WireError::NoMemory;
}

CWireAssembler::~CWireAssembler()
{
    delete[] m_pcbBuffer;
}

bool CWireAssembler::Grow(size_t capacity)
{
    if (capacity <= m_nCapacity)
        return true;
    BYTE* block = new (std::nothrow) BYTE[capacity];
    if (block == nullptr)
        return false;
    if (m_nEnd > m_nStart)
        std::memcpy(block, m_pcbBuffer + m_nStart, m_nEnd - m_nStart);
    m_nEnd -= m_nStart;
    m_nStart = 0;
    delete[] m_pcbBuffer;
    m_pcbBuffer = block;
    m_nCapacity = capacity;
    return true;
}

BYTE* CWireAssembler::GetReceiveSpace(size_t& size)
{
    size = 0;
    if (IsBad())
        return nullptr;
    if (m_nStart > 0)
    {
        std::memmove(m_pcbBuffer, m_pcbBuffer + m_nStart, m_nEnd - m_nStart);
        m_nEnd -= m_nStart;
        m_nStart = 0;
    }
    if (m_nEnd >= sizeof(DWORD))
    {
        const DWORD declared = LoadDword(m_pcbBuffer);
        if (declared < WIRE_HEAD_SIZE || declared > WIRE_MAX_PACKET)
        {
            m_Error = declared < WIRE_HEAD_SIZE ? WireError::SizeTooSmall : WireError::SizeTooLarge;
            return nullptr;
        }
        // Room for the frame, and slack behind it so small frames that follow
        // come in with the same receive.
        if (declared > m_nCapacity && !Grow(declared + m_nInitialCapacity))
        {
            m_Error = WireError::NoMemory;
            return nullptr;
        }
    }
    if (m_nEnd == m_nCapacity)
        return nullptr; // whole frames wait to be taken
    size = m_nCapacity - m_nEnd;
    return m_pcbBuffer + m_nEnd;
}

void CWireAssembler::CommitReceived(size_t size)
{
    if (size > m_nCapacity - m_nEnd)
        size = m_nCapacity - m_nEnd;
    m_nEnd += size;
}

size_t CWireAssembler::Append(const void* data, size_t size)
{
    const BYTE* source = static_cast<const BYTE*>(data);
    size_t taken = 0;
    while (taken < size)
    {
        size_t room = 0;
        BYTE* space = GetReceiveSpace(room);
        if (space == nullptr)
            break;
        const size_t n = room < size - taken ? room : size - taken;
        std::memcpy(space, source + taken, n);
        CommitReceived(n);
        taken += n;
    }
    return taken;
}

CWireAssembler::Step CWireAssembler::NextFrame(tagWireFrame& frame)
{
    if (IsBad())
        return Step::Bad;
    size_t used = 0;
    const WireError error = WireDecodeFrame(m_pcbBuffer + m_nStart, m_nEnd - m_nStart, frame, used);
    if (error == WireError::Truncated)
        return Step::More;
    if (error != WireError::None)
    {
        m_Error = error;
        return Step::Bad;
    }
    m_nStart += used;
    return Step::Frame;
}

WireError CWireAssembler::Finish()
{
    if (!IsBad() && m_nEnd > m_nStart)
        m_Error = WireError::Truncated;
    return m_Error;
}

void CWireAssembler::Reset()
{
    m_nStart = 0;
    m_nEnd = 0;
    m_Error = m_pcbBuffer != nullptr ? WireError::None : WireError::NoMemory;
}
