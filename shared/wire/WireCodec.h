#pragma once
// Field reader and writer for the packed little-endian records that travel in
// frames. Neither throws: a read past the end or a write past the capacity sets
// a sticky invalid flag, reads then give zero and writes do nothing, so a
// handler reads every field and checks IsValid() once.
#include <windows.h>

#include <cstddef>
#include <string>

class CWireReader
{
    const BYTE* m_pcbData;
    size_t m_nSize;
    size_t m_nPosition = 0;
    bool m_bInvalid = false;

public:
    CWireReader(const void* data, size_t size);

    bool IsValid() const { return !m_bInvalid; }
    size_t GetPosition() const { return m_nPosition; }
    size_t GetRemaining() const { return m_nSize - m_nPosition; }
    // True when every byte was read and nothing was read short.
    bool IsComplete() const { return !m_bInvalid && m_nPosition == m_nSize; }

    BYTE ReadByte();
    WORD ReadWord();
    DWORD ReadDword();
    LONG ReadLong() { return static_cast<LONG>(ReadDword()); }
    LONGLONG ReadInt64();
    // Copies size bytes; on a short read the target is zero-filled.
    bool ReadBytes(void* target, size_t size);
    // A fixed field of chars UTF-16 units; the copy is always terminated
    // within the field, so a peer's unterminated field cannot run on.
    bool ReadText(WCHAR* target, size_t chars);
    // The rest of the data as a text that ends at its terminator or at the end (a last
    // odd byte is no character); the reader is then at the end.
    std::wstring ReadRestText();
    bool Skip(size_t size);
    // The bytes at the position, size of them, or null (and invalid) when
    // fewer remain. Valid as long as the underlying data is.
    const BYTE* Peek(size_t size);
};

class CWireWriter
{
    BYTE* m_pcbBuffer;
    size_t m_nCapacity;
    size_t m_nPosition = 0;
    bool m_bInvalid = false;

public:
    CWireWriter(void* buffer, size_t capacity);

    bool IsValid() const { return !m_bInvalid; }
    size_t GetSize() const { return m_nPosition; }
    const BYTE* GetData() const { return m_pcbBuffer; }

    bool WriteByte(BYTE value);
    bool WriteWord(WORD value);
    bool WriteDword(DWORD value);
    bool WriteLong(LONG value) { return WriteDword(static_cast<DWORD>(value)); }
    bool WriteInt64(LONGLONG value);
    bool WriteBytes(const void* data, size_t size);
    bool WriteZeros(size_t size);
    // A fixed field of chars UTF-16 units: the text, cut to chars - 1 units,
    // then zeros to the end of the field.
    bool WriteText(LPCWSTR text, size_t chars);

private:
    BYTE* Reserve(size_t size);
};
