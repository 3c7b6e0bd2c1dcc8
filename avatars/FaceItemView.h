// A small window that shows one system face or one 32 x 32 custom face on a coloured
// ground, in a hover frame. At most one of the two faces is set at a time.
#pragma once
#include <windows.h>

#include "avatars/FacetApi.h"
#include "platform-data/groundwork/CustomFaceInfo.h"
#include "platform/framework/Controls.h"

class FACET_API CFaceItemView : public CStatic
{
public:
    // Enumerators, not objects: a client in another module may take them by reference.
    enum : WORD { kNoSystemFace = 0xFFFF };
    enum : DWORD { kNoCustomFace = 0xFFFFFFFF };

    CFaceItemView();
    ~CFaceItemView() override;

    void SetControlColor(COLORREF crBackColor);
    // The same face again changes nothing; another one replaces the custom face.
    void SetSystemFace(WORD wFaceID);
    // The same custom id again changes nothing (the pixels are not compared).
    void SetCustomFace(DWORD dwCustomID, const DWORD dwCustomFace[KIV_CUSTOM_FACE_PIXELS]);

    WORD GetSystemFace() const { return m_wFaceID; }
    DWORD GetCustomID() const { return m_dwCustomID; }
    COLORREF GetControlColor() const { return m_crBackColor; }

protected:
    void OnPaint() override;
    // The view paints its whole area itself.
    BOOL OnEraseBkgnd(CDC* pDC) override;

private:
    void RedrawNow();

    WORD m_wFaceID = kNoSystemFace;
    DWORD m_dwCustomID = kNoCustomFace;
    DWORD m_dwCustomFace[KIV_CUSTOM_FACE_PIXELS] = {};
    COLORREF m_crBackColor = RGB(229, 233, 250);
};
