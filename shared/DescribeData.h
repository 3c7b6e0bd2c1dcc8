#pragma once
// Typed extras: optional items behind the fixed part of a record, each a
// {size, type} descriptor and size bytes of data, packed without gaps. The
// items end where the record ends; a reader reports type 0 at the end.
#include <windows.h>

#pragma pack(push, 1)
struct tagIPCDataDescribe
{
    WORD wDataSize;     // data bytes behind the descriptor
    WORD wDataDescribe; // item type, non-zero; its meaning belongs to the message
};
#pragma pack(pop)

static_assert(sizeof(tagIPCDataDescribe) == 4);

// Appends items into the caller's buffer, right behind the fixed part.
class CDescribeWriter
{
    WORD m_wUsedSize;
    WORD m_wBufferSize;
    BYTE* m_pcbBuffer;

public:
    CDescribeWriter(void* buffer, WORD capacity);

    WORD GetDataSize() const { return m_wUsedSize; }

    // False when the item does not fit; then nothing is written.
    bool AddData(const void* data, WORD size, WORD type);
    // The text with its terminator as one item; an empty text adds nothing and
    // gives true.
    bool AddString(LPCWSTR text, WORD type);
};

// Walks the items of a received record. Hands out pointers into the record,
// valid as long as the record is.
class CDescribeReader
{
    WORD m_wPosition;
    WORD m_wDataSize;
    const BYTE* m_pcbData;

public:
    CDescribeReader(const void* data, WORD size);

    // Fills the descriptor of the next item and gives its data (null for an
    // item without data). At the end, and at a damaged tail, the descriptor is
    // {0, 0} and the result null, however often it is called.
    const void* GetNextData(tagIPCDataDescribe& describe);
};
