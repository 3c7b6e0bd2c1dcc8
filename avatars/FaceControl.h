// Facet's face-item control: the one implementation of IFaceItemControl. It holds Facet's
// face pictures (system faces with their grey row, large faces, level icons and figures,
// member marks, selection frames) and draws them, and the user-supplied faces, into any DC.
// Code that links Facet reaches the first live control through GetInstance.
#pragma once
#include <windows.h>

#include "avatars/FaceItemControl.h"
#include "avatars/FacetApi.h"
#include "platform/framework/Image.h"

KIV_COMPONENT_FACTORY void* CreateFaceItemControl(REFGUID guid, DWORD version);

class FACET_API CFaceItemControl : public IFaceItemControl
{
public:
    enum : int { kLevelFigures = 40 };  // of which levels 0..10 x two genders are loaded
    enum : WORD { kLevelFigureTop = 10, kLevelIconLimit = 20 };

    CFaceItemControl();
    CFaceItemControl(const CFaceItemControl& other);
    CFaceItemControl& operator=(const CFaceItemControl& other);
    ~CFaceItemControl() override;

    // The first control constructed and still alive; null before that. Never creates one.
    static CFaceItemControl* GetInstance();

    void Release() override;
    void* QueryInterface(REFGUID guid, DWORD version) override;

    WORD GetFaceCount() override;
    void GetFaceItemSize(CSize& size) override;
    void GetAvatarResource(tagAvatarResource& resource) override;
    void DrawFaceItemFrame(CDC* pDC, int x, int y, BYTE cbState) override;

    void DrawFaceNormal(CDC* pDC, int x, int y, int cx, int cy, DWORD dwUserID, DWORD dwCustomID,
                        WORD wMemberMark) override;
    void DrawFaceNormal(CDC* pDC, int x, int y, int cx, int cy,
                        const DWORD dwCustomFace[KIV_CUSTOM_FACE_PIXELS]) override;
    void DrawFaceNormal(CDC* pDC, int x, int y, int cx, int cy, WORD wFaceID, WORD wMemberMark) override;
    void DrawFaceNormal(CDC* pDC, int x, int y, const DWORD dwCustomFace[KIV_CUSTOM_FACE_PIXELS]) override;
    void DrawFaceNormal(CDC* pDC, int x, int y, WORD wFaceID, WORD wMemberMark) override;

    void DrawFaceOffLine(CDC* pDC, int x, int y, int cx, int cy,
                         const DWORD dwCustomFace[KIV_CUSTOM_FACE_PIXELS]) override;
    void DrawFaceOffLine(CDC* pDC, int x, int y, int cx, int cy, WORD wFaceID, WORD wMemberMark) override;
    void DrawFaceOffLine(CDC* pDC, int x, int y, const DWORD dwCustomFace[KIV_CUSTOM_FACE_PIXELS]) override;
    void DrawFaceOffLine(CDC* pDC, int x, int y, WORD wFaceID, WORD wMemberMark) override;

    void DrawFaceLevel(CDC* pDC, int x, int y, BYTE cbGender, WORD wLevel, BYTE cbUserStatus,
                       BYTE cbDirection) override;
    void DrawFaceLevel(CDC* pDC, int x, int y, BYTE cbGender, WORD wLevel) override;
    void DrawFaceBig(CDC* pDC, int x, int y, int cx, int cy, WORD wFaceID) override;

    WORD GetLevelIconCount() const { return m_wLevelCount; }

private:
    void LoadImages();
    // The system face from row 0 (normal) or row 1 (grey), then the member mark.
    void DrawSystemFace(CDC* pDC, int x, int y, int cx, int cy, WORD wFaceID, WORD wMemberMark, bool bOffLine);
    void DrawMemberMark(CDC* pDC, int x, int y, int cx, int cy, WORD wMemberMark);
    // Part of a picture stretched into the box with its own alpha (GDI's stretch, whose edges
    // stay as sharp as the picture's; nothing for an empty picture).
    static void DrawPart(CDC* pDC, const CImage& image, int x, int y, int cx, int cy, int xSrc, int ySrc, int cxSrc,
                         int cySrc);
    static void DrawPixels(CDC* pDC, int x, int y, int cx, int cy, const DWORD* pPixels, bool bGrey);

    WORD m_wFaceCount = 0;
    WORD m_wLevelCount = 0;
    CImage m_ImageFace;
    CImage m_ImageFaceBig;
    CImage m_ImageLevelFigure[kLevelFigures];
    CImage m_ImageLevelIcon;
    CImage m_ImageMemberMark;
    int m_nFrameWidth = 0;   // one of the three cells
    int m_nFrameHeight = 0;
    CImage m_ImageFrame;

    static CFaceItemControl* m_pFaceItemControl;
};
