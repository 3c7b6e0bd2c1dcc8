/*
 * Splits a GIF byte buffer into stand-alone one-frame GIFs that OLE decodes into pictures, and
 * plays a tall PNG strip as frames. The CGIFImage loaders pass their bytes to LoadFromMemroy,
 * which empties the object and calls Parse. Parse walks the blocks with one tagImageDataInfo
 * cursor, measuring each with GetCurrentBlockSize, stepping with SwitchNextBlock and calling
 * MakeFrame at an image block. The source buffer is needed only during the load, because MakeFrame
 * copies what it uses. Drawing reads the frame array, and DrawImageFrame without an index also
 * moves the current index on.
 */
#include <windows.h>
#include <ocidl.h>
#include <olectl.h>

#include <cstring>
#include <new>

#include "platform/framework/ModuleState.h"
#include "ui/images/GifImage.h"

namespace {

constexpr long kHeaderSize = 13;   // signature, version and logical screen descriptor

// Builds the little-endian value byte by byte, so p may be unaligned: bytes 0x2C 0x01 give 300.
WORD ReadWord(const BYTE* p)
{
    return static_cast<WORD>(p[0] | (p[1] << 8));
}

// Bit 7 says whether a table is present and the low three bits give its size: 0x87 gives 3 * 2^8 =
// 768 bytes, 0x07 gives 0.
long ColorTableBytes(BYTE cPacked)
{
    return (cPacked & 0x80) != 0 ? 3L * (1L << ((cPacked & 7) + 1)) : 0;
}

} // namespace

// ---------------------------------------------------------------- CGIFImage

CGIFImage::CGIFImage() : m_wWidth(0), m_wHeight(0), m_crBackColor(RGB(255, 255, 255)), m_nCurrentIndex(0)
{
}

// The default constructor runs first because operator= begins with DestroyImage, which needs
// initialised members.
CGIFImage::CGIFImage(const CGIFImage& other) : CGIFImage()
{
    *this = other;
}

CGIFImage& CGIFImage::operator=(const CGIFImage& other)
{
    // Without this test DestroyImage would release the very frames about to be copied.
    if (this == &other)
        return *this;
    DestroyImage();
    m_wWidth = other.m_wWidth;
    m_wHeight = other.m_wHeight;
    m_crBackColor = other.m_crBackColor;
    m_nCurrentIndex = other.m_nCurrentIndex;
    try
    {
        for (INT i = 0; i < other.m_FrameArray.GetCount(); ++i)
        {
            tagGIFFrameInfo frame = other.m_FrameArray.GetAt(i);
            // The pictures are shared, not decoded again, and each copy holds its own reference.
            // AddRef comes after Add, so a throwing Add leaves no reference without an owner.
            m_FrameArray.Add(frame);
            if (frame.pPicture != nullptr)
                frame.pPicture->AddRef();
        }
    }
    catch (...)
    {
        // Out of memory: the copy keeps the frames it could take.
    }
    return *this;
}

CGIFImage::~CGIFImage()
{
    DestroyImage();
}

// Gives up one reference per frame, so a picture shared with a copied image lives on there. The
// array has to be emptied as well, or the next call would release the same pointers again.
void CGIFImage::DestroyImage()
{
    for (INT i = 0; i < m_FrameArray.GetCount(); ++i)
    {
        IPicture* pPicture = m_FrameArray.GetAt(i).pPicture;
        if (pPicture != nullptr)
            pPicture->Release();
    }
    m_FrameArray.RemoveAll();
    m_wWidth = 0;
    m_wHeight = 0;
    m_nCurrentIndex = 0;
    m_crBackColor = RGB(255, 255, 255);
}

// A null or too short buffer is refused with the present frames kept. Past that test the old image
// is gone, even when Parse then fails.
bool CGIFImage::LoadFromMemroy(BYTE* pData, long lSize)
{
    if (pData == nullptr || lSize < 6)
        return false;
    DestroyImage();
    return Parse(pData, lSize);
}

bool CGIFImage::LoadFromFile(LPCWSTR pszFileName)
{
    if (pszFileName == nullptr)
        return false;
    DestroyImage();
    HANDLE hFile = ::CreateFileW(pszFileName, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size = {};
    bool bResult = false;
    // The parser counts in signed 32-bit longs, so larger files are refused, as are empty ones.
    if (::GetFileSizeEx(hFile, &size) && size.QuadPart > 0 && size.QuadPart < 0x7FFFFFFF)
    {
        const DWORD cbSize = static_cast<DWORD>(size.QuadPart);
        BYTE* pData = new (std::nothrow) BYTE[cbSize];
        DWORD cbRead = 0;
        if (pData != nullptr && ::ReadFile(hFile, pData, cbSize, &cbRead, nullptr) && cbRead == cbSize)
            bResult = LoadFromMemroy(pData, static_cast<long>(cbSize));
        // The frames hold their own copies of the bytes, so the buffer can go whatever the
        // outcome.
        delete[] pData;
    }
    ::CloseHandle(hFile);
    return bResult;
}

bool CGIFImage::LoadFromResource(HINSTANCE hInstance, LPCWSTR pszResource)
{
    if (pszResource == nullptr)
        return false;
    DestroyImage();
    HRSRC hFound = ::FindResourceW(hInstance, pszResource, L"GIF");
    if (hFound == nullptr)
        return false;
    HGLOBAL hResource = ::LoadResource(hInstance, hFound);
    BYTE* pData = hResource != nullptr ? static_cast<BYTE*>(::LockResource(hResource)) : nullptr;
    if (pData == nullptr)
        return false;
    // The resource memory belongs to the module, so there is nothing to free here, and Parse only
    // reads it.
    return LoadFromMemroy(pData, static_cast<long>(::SizeofResource(hInstance, hFound)));
}

bool CGIFImage::LoadFromResource(LPCWSTR pszResource, LPCWSTR pszType)
{
    if (pszResource == nullptr || pszType == nullptr)
        return false;
    DestroyImage();
    HINSTANCE hInstance = AfxGetResourceHandle();
    HRSRC hFound = ::FindResourceW(hInstance, pszResource, pszType);
    if (hFound == nullptr)
        return false;
    HGLOBAL hResource = ::LoadResource(hInstance, hFound);
    BYTE* pData = hResource != nullptr ? static_cast<BYTE*>(::LockResource(hResource)) : nullptr;
    if (pData == nullptr)
        return false;
    return LoadFromMemroy(pData, static_cast<long>(::SizeofResource(hInstance, hFound)));
}

// The pointer leads into m_FrameArray, so a load, an assignment or DestroyImage makes it invalid.
// Null when there is no current frame.
tagGIFFrameInfo* CGIFImage::GetCurrentFrame()
{
    if (m_nCurrentIndex < 0 || m_nCurrentIndex >= m_FrameArray.GetCount())
        return nullptr;
    return &m_FrameArray.GetAt(m_nCurrentIndex);
}

void CGIFImage::DrawImageFrame(CDC* pDC, int x, int y, int nIndex)
{
    if (nIndex < 0 || nIndex >= m_FrameArray.GetCount() || pDC == nullptr || pDC->GetSafeHdc() == nullptr)
        return;
    const tagGIFFrameInfo& frame = m_FrameArray.GetAt(nIndex);
    if (frame.pPicture == nullptr)
        return;
    OLE_XSIZE_HIMETRIC w = 0;
    OLE_YSIZE_HIMETRIC h = 0;
    frame.pPicture->get_Width(&w);
    frame.pPicture->get_Height(&h);
    // Picture sizes are in HIMETRIC with the y axis pointing up, so the source starts at h and has
    // height -h to come out upright. wLeft and wTop place the frame inside the whole image, whose
    // corner is at (x, y).
    frame.pPicture->Render(pDC->GetSafeHdc(), x + frame.wLeft, y + frame.wTop, frame.wWidth,
                           frame.wHeight, 0, h, w, -h, nullptr);
}

void CGIFImage::DrawImageFrame(CDC* pDC, int x, int y)
{
    const int nCount = m_FrameArray.GetCount();
    if (nCount == 0)
        return;
    DrawImageFrame(pDC, x, y, m_nCurrentIndex);
    // The index moves on even when nothing was drawn, for instance with a null pDC. With three
    // frames, 2 is followed by 0.
    m_nCurrentIndex = (m_nCurrentIndex + 1 >= nCount) ? 0 : m_nCurrentIndex + 1;
}

// Goes by the introducer byte and, after 0x21, by the label byte, without moving the cursor. A
// position outside the data or an extension cut off after 0x21 gives BLOCK_UNKNOWN, at which Parse
// stops.
enGIFBlockTypes CGIFImage::GetCurrentBlockType(tagImageDataInfo& info)
{
    const long pos = info.lCurrentPos;
    if (info.pImageData == nullptr || pos < 0 || pos >= info.lDataSize)
        return BLOCK_UNKNOWN;
    switch (info.pImageData[pos])
    {
    case 0x21:
        if (pos + 1 >= info.lDataSize)
            return BLOCK_UNKNOWN;
        switch (info.pImageData[pos + 1])
        {
        case 0xFF: return BLOCK_APPEXT;
        case 0xFE: return BLOCK_COMMEXT;
        case 0xF9: return BLOCK_CONTROLEXT;
        case 0x01: return BLOCK_PLAINTEXT;
        default: return BLOCK_UNKNOWN;
        }
    case 0x2C: return BLOCK_IMAGE;
    case 0x3B: return BLOCK_TRAILER;
    default: return BLOCK_UNKNOWN;
    }
}

// Measures a chain of length-prefixed sub-blocks starting lOffset bytes past the cursor, including
// the closing zero: 02 AA BB 00 gives 4. If a chain starting at 90 overruns 100 bytes of data, the
// result is 11, and the end at 101 makes SwitchNextBlock and MakeFrame refuse the block.
long CGIFImage::GetSubBlockSize(tagImageDataInfo& info, long lOffset)
{
    const long lStart = info.lCurrentPos + lOffset;
    long p = lStart;
    for (;;)
    {
        // A chain that runs past the data makes its block end one byte past it.
        if (p < 0 || p >= info.lDataSize)
            return info.lDataSize - lStart + 1;
        const long n = info.pImageData[p];
        if (n == 0)
            return p + 1 - lStart;
        p += n + 1;
    }
}

long CGIFImage::GetCurrentBlockSize(tagImageDataInfo& info)
{
    switch (GetCurrentBlockType(info))
    {
    // The 14 here and the 15 for plain text cover introducer, label, length byte and a fixed part
    // of 11 or 12 bytes; the sub-blocks follow.
    case BLOCK_APPEXT: return 14 + GetSubBlockSize(info, 14);
    case BLOCK_COMMEXT: return 2 + GetSubBlockSize(info, 2);
    case BLOCK_CONTROLEXT: return 8;
    case BLOCK_PLAINTEXT: return 15 + GetSubBlockSize(info, 15);
    case BLOCK_IMAGE:
    {
        const long pos = info.lCurrentPos;
        // A descriptor cut short also ends one byte past the data, and is caught before its packed
        // byte at pos + 9 is read.
        if (pos + 10 > info.lDataSize)
            return info.lDataSize - pos + 1;
        // Descriptor, local colour table if there is one, and the LZW minimum code size byte; the
        // pixel data follows as sub-blocks. A packed byte of 0x81 gives 10 + 12 + 1 = 23.
        const long lHead = 10 + ColorTableBytes(info.pImageData[pos + 9]) + 1;
        return lHead + GetSubBlockSize(info, lHead);
    }
    case BLOCK_TRAILER: return 1;
    default: return -1;
    }
}

// On failure the cursor stays where it was. A block may end exactly at the end of the data; the
// next type query then answers BLOCK_UNKNOWN.
bool CGIFImage::SwitchNextBlock(tagImageDataInfo& info)
{
    const long lSize = GetCurrentBlockSize(info);
    if (lSize <= 0 || info.lCurrentPos + lSize > info.lDataSize)
        return false;
    info.lCurrentPos += lSize;
    return true;
}

int CGIFImage::GetPackedValue(const tagGIFControlExt* pControlExt, enControlExtValues eValue)
{
    const BYTE c = pControlExt->cPacked;
    switch (eValue)
    {
    // For example, 0x09 holds disposal 2, user input 0 and transparency 1.
    case GCX_PACKED_DISPOSAL: return (c >> 2) & 7;
    case GCX_PACKED_USERINPUT: return (c >> 1) & 1;
    case GCX_PACKED_TRANSPCOLOR: return c & 1;
    default: return 0;
    }
}

int CGIFImage::GetPackedValue(const tagGIFImageDescriptor* pDescriptor, enIDPackedValues eValue)
{
    const BYTE c = pDescriptor->cPacked;
    switch (eValue)
    {
    case ID_PACKED_LOCALCT: return (c >> 7) & 1;
    case ID_PACKED_INTERLACE: return (c >> 6) & 1;
    case ID_PACKED_SORT: return (c >> 5) & 1;
    case ID_PACKED_LOCALCTSIZE: return c & 7;
    default: return 0;
    }
}

int CGIFImage::GetPackedValue(const tagGIFLSDescriptor* pDescriptor, enLSDPackedValues eValue)
{
    const BYTE c = pDescriptor->cPacked;
    switch (eValue)
    {
    case LSD_PACKED_GLOBALCT: return (c >> 7) & 1;
    // The field stores the bits per primary colour less one, hence the + 1: 0xF7 gives 8.
    case LSD_PACKED_CRESOLUTION: return ((c >> 4) & 7) + 1;
    case LSD_PACKED_SORT: return (c >> 3) & 1;
    // The raw exponent: the table has 2^(value + 1) entries, so 7 means 256.
    case LSD_PACKED_GLOBALCTSIZE: return c & 7;
    default: return 0;
    }
}

// False means a bad header, or a control extension with no image or plain text block reachable
// after it; frames made before that stay in the array. Running out of known blocks, or a frame
// that cannot be made, still gives true, so true does not promise a frame: ask IsNull.
bool CGIFImage::Parse(const BYTE* pData, long lSize)
{
    if (lSize < kHeaderSize)
        return false;
    if (std::memcmp(pData, "GIF", 3) != 0
        || (std::memcmp(pData + 3, "87a", 3) != 0 && std::memcmp(pData + 3, "89a", 3) != 0))
        return false;
    const auto* pScreen = reinterpret_cast<const tagGIFLSDescriptor*>(pData + 6);
    long lTable = 0;
    if (GetPackedValue(pScreen, LSD_PACKED_GLOBALCT) != 0)
        lTable = 3L * (1L << (GetPackedValue(pScreen, LSD_PACKED_GLOBALCTSIZE) + 1));
    // Header and global colour table must be complete, as MakeFrame copies both in front of each
    // frame.
    if (kHeaderSize + lTable > lSize)
        return false;

    m_wWidth = ReadWord(pData + 6);
    m_wHeight = ReadWord(pData + 8);
    if (lTable > 0)
    {
        // Byte 11 is the background index: index 2 reads the entry at 13 + 6 = 19. An index beyond
        // the table leaves the white set by DestroyImage.
        const long lEntry = kHeaderSize + 3L * pData[11];
        if (lEntry + 3 <= kHeaderSize + lTable)
            m_crBackColor = RGB(pData[lEntry], pData[lEntry + 1], pData[lEntry + 2]);
    }

    tagImageDataInfo info = {lSize, kHeaderSize + lTable, lTable, pData};
    for (;;)
    {
        enGIFBlockTypes eKind = GetCurrentBlockType(info);
        if (eKind == BLOCK_UNKNOWN || eKind == BLOCK_TRAILER)
            return true;
        const long lFrameStart = info.lCurrentPos;
        long lFrameLength = GetCurrentBlockSize(info);

        if (eKind == BLOCK_CONTROLEXT)
        {
            if (info.lCurrentPos + static_cast<long>(sizeof(tagGIFControlExt)) > lSize)
                return false;
            const auto* pControl = reinterpret_cast<const tagGIFControlExt*>(pData + info.lCurrentPos);
            const UINT32 nDelay = ReadWord(pData + info.lCurrentPos + 4);
            const UINT32 nDisposal = static_cast<UINT32>(GetPackedValue(pControl, GCX_PACKED_DISPOSAL));
            // Looks for the image this control extension applies to. Blocks in between, such as
            // comments, stay part of the frame's bytes: 8 of control, 20 of comment and 500 of
            // image make a length of 528.
            for (;;)
            {
                if (!SwitchNextBlock(info))
                    return false;
                eKind = GetCurrentBlockType(info);
                if (eKind == BLOCK_UNKNOWN || eKind == BLOCK_TRAILER)
                    return false;
                lFrameLength += GetCurrentBlockSize(info);
                if (eKind == BLOCK_IMAGE)
                {
                    if (!MakeFrame(info, lFrameStart, lFrameLength, nDelay, nDisposal, info.lCurrentPos))
                        return true;
                    break;
                }
                // Plain text uses up the control extension as well, so the search ends without a
                // frame.
                if (eKind == BLOCK_PLAINTEXT)
                    break;
            }
        }
        else if (eKind == BLOCK_IMAGE)
        {
            if (!MakeFrame(info, lFrameStart, lFrameLength, 0xFFFF, 0, info.lCurrentPos))
                return true;
        }

        // After the inner loop the cursor still stands on the image or plain text block, so this
        // one step serves both paths.
        if (!SwitchNextBlock(info))
            return true;
    }
}

// Builds a complete one-frame GIF in global memory: header and global colour table, the frame's
// own blocks, then a trailer byte. A 768-byte table and a 528-byte frame take 781 + 528 + 1 = 1310
// bytes. On success the new array entry owns the picture.
bool CGIFImage::MakeFrame(tagImageDataInfo& info, long lFrameStart, long lFrameLength,
                          UINT32 nDelay, UINT32 nDisposal, long lImagePos)
{
    // A frame whose blocks run past the data cannot be made.
    if (lFrameLength <= 0 || lFrameStart + lFrameLength > info.lDataSize
        || lImagePos + static_cast<long>(sizeof(tagGIFImageDescriptor)) > info.lDataSize)
        return false;
    const long lHead = kHeaderSize + info.lColorTableSize;
    const SIZE_T cbBlock = static_cast<SIZE_T>(lHead + lFrameLength + 1);

    HGLOBAL hBlock = ::GlobalAlloc(GMEM_MOVEABLE, cbBlock);
    if (hBlock == nullptr)
        return false;
    BYTE* pBlock = static_cast<BYTE*>(::GlobalLock(hBlock));
    if (pBlock == nullptr)
    {
        ::GlobalFree(hBlock);
        return false;
    }
    std::memcpy(pBlock, info.pImageData, static_cast<size_t>(lHead));
    std::memcpy(pBlock + lHead, info.pImageData + lFrameStart, static_cast<size_t>(lFrameLength));
    pBlock[cbBlock - 1] = 0x3B;
    ::GlobalUnlock(hBlock);

    IStream* pStream = nullptr;
    // TRUE hands the block to the stream, which frees it on its last Release. Only when this call
    // fails must the block be freed here.
    if (FAILED(::CreateStreamOnHGlobal(hBlock, TRUE, &pStream)))
    {
        ::GlobalFree(hBlock);
        return false;
    }
    IPicture* pPicture = nullptr;
    const HRESULT hr = ::OleLoadPicture(pStream, static_cast<LONG>(cbBlock), FALSE, IID_IPicture,
                                        reinterpret_cast<void**>(&pPicture));
    pStream->Release();
    if (FAILED(hr) || pPicture == nullptr)
        return false;

    const BYTE* pImage = info.pImageData + lImagePos;
    tagGIFFrameInfo frame = {};
    frame.nDelay = nDelay;
    frame.nDisposal = nDisposal;
    frame.wLeft = ReadWord(pImage + 1);
    frame.wTop = ReadWord(pImage + 3);
    frame.wWidth = ReadWord(pImage + 5);
    frame.wHeight = ReadWord(pImage + 7);
    frame.pPicture = pPicture;
    try
    {
        m_FrameArray.Add(frame);
    }
    catch (...)
    {
        // No array entry took over the reference from OleLoadPicture, so it is given back here.
        pPicture->Release();
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- CGIFImageEx

CGIFImageEx::CGIFImageEx() : m_wFrameWidth(0), m_wFrameHeight(0), m_nCurrentIndex(0), m_nFrameCount(0)
{
}

CGIFImageEx::CGIFImageEx(const CGIFImageEx& other) = default;
CGIFImageEx& CGIFImageEx::operator=(const CGIFImageEx& other) = default;

CGIFImageEx::~CGIFImageEx()
{
    m_ImageStrip.DestroyImage();
}

bool CGIFImageEx::LoadFromResource(HINSTANCE hInstance, LPCWSTR pszResource, WORD wFrameHeight)
{
    // A zero height would divide by zero in the frame count below.
    if (pszResource == nullptr || wFrameHeight == 0)
        return false;
    if (!m_ImageStrip.LoadImageW(hInstance, pszResource))
        return false;
    m_wFrameWidth = static_cast<WORD>(m_ImageStrip.GetWidth());
    m_wFrameHeight = wFrameHeight;
    // Whole frames only: a strip 100 rows high with frames of 30 has three, and the last 10 rows
    // belong to none.
    m_nFrameCount = m_ImageStrip.GetHeight() / wFrameHeight;
    return true;
}

void CGIFImageEx::DestroyImage()
{
    m_wFrameWidth = 0;
    m_wFrameHeight = 0;
    m_nCurrentIndex = 0;
    m_nFrameCount = 0;
    m_ImageStrip.DestroyImage();
}

void CGIFImageEx::SwitchNextIndex()
{
    ++m_nCurrentIndex;
    if (m_nCurrentIndex == m_nFrameCount)
        m_nCurrentIndex = 0;
}

void CGIFImageEx::DrawImageFrame(CDC* pDC, int x, int y)
{
    DrawImageFrame(pDC, x, y, m_nCurrentIndex);
    SwitchNextIndex();
}

// The frame's top row in the strip is nIndex * m_wFrameHeight: index 2 with frames of 30 starts at
// row 60.
void CGIFImageEx::DrawImageFrame(CDC* pDC, int x, int y, int nIndex)
{
    m_ImageStrip.DrawImage(pDC, x, y, m_wFrameWidth, m_wFrameHeight, 0, nIndex * m_wFrameHeight);
}

// Leaves the index alone, unlike DrawImageFrame without an index, so a repaint can show the same
// frame again.
void CGIFImageEx::DrawCurrentImageFrame(CDC* pDC, int x, int y)
{
    DrawImageFrame(pDC, x, y, m_nCurrentIndex);
}

void CGIFImageEx::DrawCurrentImageFrame(CDC* pDC, int x, int y, int cx, int cy)
{
    m_ImageStrip.DrawImage(pDC, x, y, cx, cy, 0, m_nCurrentIndex * m_wFrameHeight, cx, m_wFrameHeight);
}
