// Facet's face-item control: draws system faces, custom faces, member marks and
// level figures into a device context. The lobby and the game frame load Facet.dll
// by name and ask its factory for this interface; they call the operations by
// their position, so the declaration order below is the binary contract (GCC puts
// overloads in declaration order). Do not reorder, insert or remove.
#pragma once
#include <windows.h>

#include "platform-data/groundwork/CustomFaceInfo.h"
#include "shared/IUnknownEx.h"

class CDC;
class CSize;

// {FC9067A9-162E-4E13-B001-F7579EA4606B}
inline constexpr GUID IID_IFaceItemControl = {
    0xFC9067A9, 0x162E, 0x4E13, {0xB0, 0x01, 0xF7, 0x57, 0x9E, 0xA4, 0x60, 0x6B}};
constexpr DWORD VER_IFaceItemControl = KIV_INTERFACE_VERSION;

// Exported by Facet.dll (cdecl, undecorated), of the PKIV_COMPONENT_FACTORY form.
constexpr char FACE_ITEM_CONTROL_FACTORY[] = "CreateFaceItemControl";
constexpr WCHAR FACE_ITEM_CONTROL_MODULE[] = L"Facet.dll";

// Integer id of the face picture that GetAvatarResource names.
constexpr WORD FACE_AVATAR_RESOURCE_ID = 2012;
// PNG resource of Facet's module with the system faces (64 x 64 cells side by side,
// row 0 normal, row 1 grey); the table artwork and the game view load it by name.
constexpr WCHAR FACE_STRIP_RESOURCE[] = L"USER_FACE_IMAGE";

// Where the face picture lives: a PNG resource of Facet's module. The name is an
// integer resource id (MAKEINTRESOURCE), so it goes straight to FindResource or
// to the PNG loaders together with the module handle.
struct tagAvatarResource
{
    LPCWSTR pszResource;     // MAKEINTRESOURCEW(FACE_AVATAR_RESOURCE_ID)
    HINSTANCE hResInstance;  // Facet's module
};

// Face states of DrawFaceItemFrame; other values draw nothing.
constexpr BYTE FACE_FRAME_NORMAL = 0;
constexpr BYTE FACE_FRAME_HOVER = 1;
constexpr BYTE FACE_FRAME_SELECT = 2;

// Member marks 1..9 are drawn over a face; 0 and 10 or more draw none.
constexpr WORD FACE_MEMBER_MARK_MAX = 9;

struct IFaceItemControl : public IUnknownEx
{
    // Number of system faces; a face number at or beyond it draws face 0.
    virtual WORD GetFaceCount() = 0;
    // Always 64 x 64.
    virtual void GetFaceItemSize(CSize& size) = 0;
    virtual void GetAvatarResource(tagAvatarResource& resource) = 0;
    // Selection frame around a 64 x 64 face at (x, y), drawn from (x - 5, y - 5).
    virtual void DrawFaceItemFrame(CDC* pDC, int x, int y, BYTE cbState) = 0;

    // Picture face from the custom-face cache folder, stretched into the box.
    virtual void DrawFaceNormal(CDC* pDC, int x, int y, int cx, int cy, DWORD dwUserID,
                                DWORD dwCustomID, WORD wMemberMark) = 0;
    // 32 x 32 custom face (pixels row by row, top row first), stretched into the box.
    virtual void DrawFaceNormal(CDC* pDC, int x, int y, int cx, int cy,
                                const DWORD dwCustomFace[KIV_CUSTOM_FACE_PIXELS]) = 0;
    virtual void DrawFaceNormal(CDC* pDC, int x, int y, int cx, int cy, WORD wFaceID,
                                WORD wMemberMark) = 0;
    virtual void DrawFaceNormal(CDC* pDC, int x, int y,
                                const DWORD dwCustomFace[KIV_CUSTOM_FACE_PIXELS]) = 0;
    virtual void DrawFaceNormal(CDC* pDC, int x, int y, WORD wFaceID, WORD wMemberMark) = 0;

    // The same in grey, for users who are offline.
    virtual void DrawFaceOffLine(CDC* pDC, int x, int y, int cx, int cy,
                                 const DWORD dwCustomFace[KIV_CUSTOM_FACE_PIXELS]) = 0;
    virtual void DrawFaceOffLine(CDC* pDC, int x, int y, int cx, int cy, WORD wFaceID,
                                 WORD wMemberMark) = 0;
    virtual void DrawFaceOffLine(CDC* pDC, int x, int y,
                                 const DWORD dwCustomFace[KIV_CUSTOM_FACE_PIXELS]) = 0;
    virtual void DrawFaceOffLine(CDC* pDC, int x, int y, WORD wFaceID, WORD wMemberMark) = 0;

    // 76 x 129 figure of a user seated at a table (status 5 and direction pick the cell).
    virtual void DrawFaceLevel(CDC* pDC, int x, int y, BYTE cbGender, WORD wLevel,
                               BYTE cbUserStatus, BYTE cbDirection) = 0;
    // 32 x 32 level icon.
    virtual void DrawFaceLevel(CDC* pDC, int x, int y, BYTE cbGender, WORD wLevel) = 0;
    // Large (100 x 150) picture of a system face, stretched into the box.
    virtual void DrawFaceBig(CDC* pDC, int x, int y, int cx, int cy, WORD wFaceID) = 0;

protected:
    virtual ~IFaceItemControl() = default;
};
