// Animations: CGIFImage splits an animated GIF into frames, each decoded by OLE into a
// picture; CGIFImageEx treats one PNG resource as a vertical strip of equally tall frames.
// Neither owns a timer: the caller advances the frames.
#pragma once

#include <windows.h>
#include <ocidl.h>
#include <olectl.h>

#include "platform/framework/Gdi.h"
#include "shared/KivArray.h"
#include "ui/images/PictorApi.h"
#include "ui/images/PngImage.h"

struct tagGIFFrameInfo
{
    UINT32 nDelay;      // hundredths of a second; 0xFFFF without a control extension
    UINT32 nDisposal;   // bits 2-4 of the control extension's packed byte; 0 without one
    WORD wLeft;
    WORD wTop;
    WORD wWidth;
    WORD wHeight;
    IPicture* pPicture; // owned by the frame
};

// The loader's walking state.
struct tagImageDataInfo
{
    long lDataSize;
    long lCurrentPos;
    long lColorTableSize;
    const BYTE* pImageData;
};

enum enGIFBlockTypes
{
    BLOCK_UNKNOWN = 0,
    BLOCK_APPEXT = 1,     // 0x21 0xFF
    BLOCK_COMMEXT = 2,    // 0x21 0xFE
    BLOCK_CONTROLEXT = 3, // 0x21 0xF9
    BLOCK_PLAINTEXT = 4,  // 0x21 0x01
    BLOCK_IMAGE = 5,      // 0x2C
    BLOCK_TRAILER = 6,    // 0x3B
};

enum enControlExtValues
{
    GCX_PACKED_DISPOSAL = 0,
    GCX_PACKED_USERINPUT = 1,
    GCX_PACKED_TRANSPCOLOR = 2,
};

enum enIDPackedValues
{
    ID_PACKED_LOCALCT = 0,
    ID_PACKED_INTERLACE = 1,
    ID_PACKED_SORT = 2,
    ID_PACKED_LOCALCTSIZE = 3,
};

enum enLSDPackedValues
{
    LSD_PACKED_GLOBALCT = 0,
    LSD_PACKED_CRESOLUTION = 1,
    LSD_PACKED_SORT = 2,
    LSD_PACKED_GLOBALCTSIZE = 3,
};

#pragma pack(push, 1)
struct tagGIFControlExt
{
    BYTE cExtIntroducer;   // 0x21
    BYTE cLabel;           // 0xF9
    BYTE cBlockSize;       // 4
    BYTE cPacked;
    WORD wDelayTime;
    BYTE cTColorIndex;
    BYTE cBlockTerm;
};
static_assert(sizeof(tagGIFControlExt) == 8);

struct tagGIFImageDescriptor
{
    BYTE cImageSeparator;  // 0x2C
    WORD wLeftPos;
    WORD wTopPos;
    WORD wWidth;
    WORD wHeight;
    BYTE cPacked;
};
static_assert(sizeof(tagGIFImageDescriptor) == 10);

struct tagGIFLSDescriptor
{
    WORD wWidth;
    WORD wHeight;
    BYTE cPacked;
    BYTE cBkIndex;
    BYTE cPixelAspect;
};
static_assert(sizeof(tagGIFLSDescriptor) == 7);
#pragma pack(pop)

class PICTOR_API CGIFImage
{
public:
    CGIFImage();
    CGIFImage(const CGIFImage& other);
    CGIFImage& operator=(const CGIFImage& other);
    virtual ~CGIFImage();

    // Spelled so. Empties the image and decodes the frames of the GIF data.
    bool LoadFromMemroy(BYTE* pData, long lSize);
    bool LoadFromFile(LPCWSTR pszFileName);
    // A resource of type "GIF".
    bool LoadFromResource(HINSTANCE hInstance, LPCWSTR pszResource);
    // A resource of the given type in the framework's current resource module.
    bool LoadFromResource(LPCWSTR pszResource, LPCWSTR pszType);
    void DestroyImage();

    bool IsNull() const { return m_FrameArray.GetCount() == 0; }
    WORD GetWidth() const { return m_wWidth; }
    WORD GetHeight() const { return m_wHeight; }
    int GetFrameCount() const { return m_FrameArray.GetCount(); }
    int GetCurrentIndex() const { return m_nCurrentIndex; }
    COLORREF GetBackColor() const { return m_crBackColor; }
    tagGIFFrameInfo* GetCurrentFrame();
    const CKivArray<tagGIFFrameInfo>& GetFrameArray() const { return m_FrameArray; }

    // Frame index; an index outside the frames draws nothing.
    void DrawImageFrame(CDC* pDC, int x, int y, int nIndex);
    // The current frame, then the next one becomes current (the first after the last).
    void DrawImageFrame(CDC* pDC, int x, int y);

protected:
    enGIFBlockTypes GetCurrentBlockType(tagImageDataInfo& info);
    long GetCurrentBlockSize(tagImageDataInfo& info);
    long GetSubBlockSize(tagImageDataInfo& info, long lOffset);
    bool SwitchNextBlock(tagImageDataInfo& info);

private:
    int GetPackedValue(const tagGIFControlExt* pControlExt, enControlExtValues eValue);
    int GetPackedValue(const tagGIFImageDescriptor* pDescriptor, enIDPackedValues eValue);
    int GetPackedValue(const tagGIFLSDescriptor* pDescriptor, enLSDPackedValues eValue);
    bool Parse(const BYTE* pData, long lSize);
    // False when the frame could not be made (the load then ends with the earlier frames).
    bool MakeFrame(tagImageDataInfo& info, long lFrameStart, long lFrameLength, UINT32 nDelay,
                   UINT32 nDisposal, long lImagePos);

protected:
    WORD m_wWidth;
    WORD m_wHeight;
    COLORREF m_crBackColor;
    int m_nCurrentIndex;
    CKivArray<tagGIFFrameInfo> m_FrameArray;
};

class PICTOR_API CGIFImageEx
{
public:
    CGIFImageEx();
    CGIFImageEx(const CGIFImageEx& other);
    CGIFImageEx& operator=(const CGIFImageEx& other);
    virtual ~CGIFImageEx();

    // The "PNG" resource as a strip of frames wFrameHeight tall; false for a null name or
    // a zero height (nothing is loaded) or when the PNG does not load.
    bool LoadFromResource(HINSTANCE hInstance, LPCWSTR pszResource, WORD wFrameHeight);
    bool IsNull() { return m_ImageStrip.IsNull(); }
    void DestroyImage();

    int GetFrameCount() const { return m_nFrameCount; }
    int GetCurrentIndex() const { return m_nCurrentIndex; }
    WORD GetFrameWidth() const { return m_wFrameWidth; }
    WORD GetFrameHeight() const { return m_wFrameHeight; }
    void SetCurrentIndex(int nIndex) { m_nCurrentIndex = nIndex; }
    void SwitchNextIndex();

    void DrawImageFrame(CDC* pDC, int x, int y);
    void DrawImageFrame(CDC* pDC, int x, int y, int nIndex);
    void DrawCurrentImageFrame(CDC* pDC, int x, int y);
    // The left cx columns of the current frame at their own width, stretched to cy high.
    void DrawCurrentImageFrame(CDC* pDC, int x, int y, int cx, int cy);

protected:
    WORD m_wFrameWidth;
    WORD m_wFrameHeight;
    int m_nCurrentIndex;
    int m_nFrameCount;
    CPngImage m_ImageStrip;
};
