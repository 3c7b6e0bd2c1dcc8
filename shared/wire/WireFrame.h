#pragma once
// The framing of every command on our TCP links (Wirebox.dll and the stand-in
// servers): one command is one frame, frames follow each other without gaps.
//
//   offset  size  field
//   0       4     dwPacketSize  the whole frame in bytes, this head included:
//                               WIRE_HEAD_SIZE .. WIRE_MAX_PACKET
//   4       4     dwCheckCode   CRC-32 (IEEE 802.3, the zlib form) of bytes 0-3
//                               followed by bytes 8 to the end of the frame
//   8       4     TCP_Command   wMainCmdID, wSubCmdID (shared/Command.h)
//   12      n     the command's data, n = dwPacketSize - 12, 0 .. WIRE_MAX_DATA
//
// Every field is little-endian. The size comes first so a receiver can refuse
// a frame before it waits for (or makes room for) its body; the check value
// catches a peer that lost its place in the stream, since a size read from the
// middle of a frame almost never leads to a head whose check holds.
//
// WIRE_MAX_DATA is 65535 because the socket's send and read operations carry
// the data size as a WORD: the largest command they can express must pass, so
// the size field is 32 bits wide (a 16-bit one could not hold 12 + 65535).
#include <windows.h>

#include "shared/Command.h"

#include <cstddef>

#pragma pack(push, 1)
struct tagWireHead
{
    DWORD dwPacketSize;
    DWORD dwCheckCode;
    TCP_Command CommandInfo;
};
#pragma pack(pop)

static_assert(sizeof(tagWireHead) == 12);

constexpr size_t WIRE_HEAD_SIZE = sizeof(tagWireHead);
constexpr size_t WIRE_MAX_DATA = 0xFFFF;
constexpr size_t WIRE_MAX_PACKET = WIRE_HEAD_SIZE + WIRE_MAX_DATA;

constexpr size_t WireFrameSize(size_t dataSize) { return WIRE_HEAD_SIZE + dataSize; }

// What made a frame unreadable. A link that sees any of them cannot find the
// next frame again and must be closed.
enum class WireError : BYTE
{
    None = 0,
    SizeTooSmall, // declared size below the head
    SizeTooLarge, // declared size above WIRE_MAX_PACKET
    CheckMismatch,
    Truncated,    // the stream ended inside a frame
    NoMemory,
};

LPCWSTR WireErrorName(WireError error);

// One received command; pcbData points into the decoder's buffer (see
// CWireAssembler::NextFrame for how long it stays valid).
struct tagWireFrame
{
    TCP_Command CommandInfo;
    const BYTE* pcbData;
    WORD wDataSize;
};

DWORD WireCrc32(DWORD crc, const void* data, size_t size);
// The check value of a whole frame (size field and all), its check field aside.
DWORD WireCheckCode(const BYTE* frame, size_t frameSize);

// Writes one frame into out. Gives the frame size, or 0 (nothing written) when
// the data is above WIRE_MAX_DATA, data is null with a size, or out is short.
size_t WireEncodeFrame(void* out, size_t capacity, WORD mainCmd, WORD subCmd,
                       const void* data, size_t dataSize);

// Decodes the frame at the start of buffer (size bytes buffered) and gives its
// size in used. Truncated when the buffer holds less than the whole frame; a
// refused head is refused before the rest of the frame is looked at.
WireError WireDecodeFrame(const void* buffer, size_t size, tagWireFrame& out, size_t& used);

// Reassembles frames from a byte stream. Receive into GetReceiveSpace, then
// call NextFrame until it answers More. Memory grows only for a head whose
// declared size was checked, never beyond WIRE_MAX_PACKET plus the receive
// slack; a refused head makes the assembler Bad until Reset.
class CWireAssembler
{
public:
    enum class Step
    {
        Frame, // frame filled; its data stays valid until the next GetReceiveSpace or Reset
        More,  // no whole frame buffered
        Bad,   // GetError tells why; nothing more comes out until Reset
    };

    explicit CWireAssembler(size_t initialCapacity = 16 * 1024);
    ~CWireAssembler();
    CWireAssembler(const CWireAssembler&) = delete;
    CWireAssembler& operator=(const CWireAssembler&) = delete;

    // Room for the next receive (at least one byte unless Bad or out of
    // memory, then null and size 0). Moves unread bytes to the front, so
    // frames handed out before are no longer valid.
    BYTE* GetReceiveSpace(size_t& size);
    void CommitReceived(size_t size);
    // Copies as much of data as fits now; gives the bytes taken. Callers with
    // more to give take the frames out and call it again.
    size_t Append(const void* data, size_t size);

    Step NextFrame(tagWireFrame& frame);
    // At the end of the stream: an unfinished frame is Truncated (and Bad).
    WireError Finish();

    WireError GetError() const { return m_Error; }
    bool IsBad() const { return m_Error != WireError::None; }
    // Buffered bytes of frames not yet taken.
    size_t GetPendingSize() const { return m_nEnd - m_nStart; }
    void Reset();

private:
    bool Grow(size_t capacity);

    BYTE* m_pcbBuffer = nullptr;
    size_t m_nCapacity = 0;
    size_t m_nInitialCapacity;
    size_t m_nStart = 0; // first byte not taken
    size_t m_nEnd = 0;   // one past the last received byte
    WireError m_Error = WireError::None;
};
