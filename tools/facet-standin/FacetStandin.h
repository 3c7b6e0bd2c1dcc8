// Stand-in Facet.dll: the face-item control with plain placeholder drawing (coloured
// rounded squares with the face number, grey ones when offline, a coloured corner mark
// for a member level, small figures for levels), until the real avatar library exists.
// Code that links Facet directly reaches the control through CFaceItemControl::GetInstance.
#pragma once
#include <windows.h>

#include "avatars/FaceItemControl.h"

#if defined(FACET_BUILD)
#define FACET_API __declspec(dllexport)
#else
#define FACET_API __declspec(dllimport)
#endif

KIV_COMPONENT_FACTORY void* CreateFaceItemControl(REFGUID guid, DWORD version);

class FACET_API CFaceItemControl : public IFaceItemControl
{
public:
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

    void DrawFaceNormal(CDC* pDC, int x, int y, int cx, int cy, DWORD dwUserID,
                        DWORD dwCustomID, WORD wMemberMark) override;
    void DrawFaceNormal(CDC* pDC, int x, int y, int cx, int cy,
                        const DWORD dwCustomFace[KIV_CUSTOM_FACE_PIXELS]) override;
    void DrawFaceNormal(CDC* pDC, int x, int y, int cx, int cy, WORD wFaceID,
                        WORD wMemberMark) override;
    void DrawFaceNormal(CDC* pDC, int x, int y,
                        const DWORD dwCustomFace[KIV_CUSTOM_FACE_PIXELS]) override;
    void DrawFaceNormal(CDC* pDC, int x, int y, WORD wFaceID, WORD wMemberMark) override;

    void DrawFaceOffLine(CDC* pDC, int x, int y, int cx, int cy,
                         const DWORD dwCustomFace[KIV_CUSTOM_FACE_PIXELS]) override;
    void DrawFaceOffLine(CDC* pDC, int x, int y, int cx, int cy, WORD wFaceID,
                         WORD wMemberMark) override;
    void DrawFaceOffLine(CDC* pDC, int x, int y,
                         const DWORD dwCustomFace[KIV_CUSTOM_FACE_PIXELS]) override;
    void DrawFaceOffLine(CDC* pDC, int x, int y, WORD wFaceID, WORD wMemberMark) override;

    void DrawFaceLevel(CDC* pDC, int x, int y, BYTE cbGender, WORD wLevel,
                       BYTE cbUserStatus, BYTE cbDirection) override;
    void DrawFaceLevel(CDC* pDC, int x, int y, BYTE cbGender, WORD wLevel) override;
    void DrawFaceBig(CDC* pDC, int x, int y, int cx, int cy, WORD wFaceID) override;

private:
    // The normal and the offline forms differ only in their colours.
    void DrawCustomFace(CDC* pDC, int x, int y, int cx, int cy, const DWORD dwCustomFace[KIV_CUSTOM_FACE_PIXELS],
                        bool bOffLine);
    void DrawSystemFace(CDC* pDC, int x, int y, int cx, int cy, WORD wFaceID, WORD wMemberMark, bool bOffLine);

    WORD m_wFaceCount;  // width of the shipped face strip / 64

    static CFaceItemControl* m_pFaceItemControl;
};
