// CTableArtwork: one game's table pictures and the file TableResource.INI that places
// chairs, names, ready marks and the lock on them. Loaded from the game's folder below
// the work directory when the room's configuration arrives; the table grid draws with it.
#pragma once

#include <windows.h>

#include "platform/framework/Geometry.h"
#include "ui/images/BitImage.h"
#include "ui/images/PngImage.h"
#include "ui/images/SkinRenderManager.h"

constexpr WORD TABLE_ARTWORK_MAX_CHAIR = 100;
// The chair hit box and the face cell without a custom-user picture.
constexpr INT TABLE_CHAIR_BOX = 52;

// The values of TableResource.INI, read without a window: every value is a string of at
// most 63 characters in which each run of digits is one number (anything else, signs
// included, only separates). Missing numbers are 0.
namespace TableResourceValue {
// Up to nCount numbers of the text into pnValues; the rest become 0.
void ParseNumbers(LPCWSTR pszText, INT* pnValues, INT nCount);
// The text of a key, cut to 63 characters; empty when missing.
void ReadString(LPCWSTR pszIniFile, LPCWSTR pszSection, LPCWSTR pszKey, WCHAR (&szValue)[64]);
INT ReadNumber(LPCWSTR pszIniFile, LPCWSTR pszSection, LPCWSTR pszKey);
// A missing or empty key keeps nDefault.
INT ReadNumber(LPCWSTR pszIniFile, LPCWSTR pszSection, LPCWSTR pszKey, INT nDefault);
CPoint ReadPoint(LPCWSTR pszIniFile, LPCWSTR pszSection, LPCWSTR pszKey);
CRect ReadRect(LPCWSTR pszIniFile, LPCWSTR pszSection, LPCWSTR pszKey);
COLORREF ReadColor(LPCWSTR pszIniFile, LPCWSTR pszSection, LPCWSTR pszKey);
// On only for exactly 1; a missing or empty key keeps bDefault.
bool ReadSwitch(LPCWSTR pszIniFile, LPCWSTR pszSection, LPCWSTR pszKey, bool bDefault);
// A folder name from the server that may be used below the work directory: not empty,
// no path separators, no drive or stream colon, no wildcard or control character, and
// not made of dots and blanks only (Windows would read those as "." or "..").
bool IsBareFolderName(LPCWSTR pszFolder);
} // namespace TableResourceValue

class CTableArtwork
{
public:
    CTableArtwork();
    virtual ~CTableArtwork();
    CTableArtwork(const CTableArtwork&) = delete;
    CTableArtwork& operator=(const CTableArtwork&) = delete;

    // The folder (a bare name below the work directory), the room's chair count and the
    // anti-cheat bit of the server rule. False, with nothing to show, when the folder
    // name is not a bare name, the chair count is above 100, or a picture the switches
    // ask for is missing.
    bool LoadTableResource(LPCWSTR pszGameFolder, WORD wChairCount, bool bAvertCheatMode);
    // The pictures of the chosen folder, tinted with the scheme (when RenderImage is on).
    bool UpdateImages(CSkinRenderManager* pSkinRenderManager);
    void Reset();

    // Where the artwork came from (the chosen folder, with the work directory).
    LPCWSTR GetResourcePath() const { return m_szResourcePath; }
    // The work directory the folders are looked up in (the program's folder by default).
    void SetWorkDirectory(LPCWSTR pszWorkDirectory);

public:
    // Switches ([Attribute]).
    bool m_bShowUser;
    bool m_bShowEnter;
    bool m_bShowChair;
    bool m_bShowTable;
    bool m_bShowFocus;
    bool m_bCustomUser;
    bool m_bShowTableID;
    bool m_bRenderImage;

    // Counts ([Attribute]).
    WORD m_wTableItemCount;
    WORD m_wChairItemCount;
    WORD m_wUserGenreCount;
    WORD m_wTableGenreCount;
    WORD m_wChairGenreCount;

    // Sizes.
    CSize m_SizeUser;       // one face cell
    CSize m_SizeTable;      // one table cell: the grid's cell
    CSize m_SizeEnter;      // one of the five frames of the enter picture
    CSize m_SizeNumberBack; // "TABLE_NUMBER_BK"
    CSize m_SizeNumber;     // one digit of "TABLE_NUMBER_NB"

    // Points relative to the cell's top-left corner.
    CPoint m_ptLock;
    CPoint m_ptEnter;
    CPoint m_ptTableID;
    CPoint m_ptReady[TABLE_ARTWORK_MAX_CHAIR];

    // Per chair.
    CRect m_rcName[TABLE_ARTWORK_MAX_CHAIR];
    CRect m_rcChair[TABLE_ARTWORK_MAX_CHAIR]; // Point_Chair and 52 x 52
    CRect m_rcUser[TABLE_ARTWORK_MAX_CHAIR];  // Point_P and m_SizeUser
    INT m_nDrawStyle[TABLE_ARTWORK_MAX_CHAIR];
    WORD m_wFaceDirection[TABLE_ARTWORK_MAX_CHAIR];

    // Colours ([Color]); member and master are kept but not drawn.
    COLORREF m_crName;
    COLORREF m_crMember;
    COLORREF m_crMaster;

    WCHAR m_szResourcePath[MAX_PATH];

    // Pictures.
    CBitImage m_ImageGround;
    CPngImage m_ImageEnter;
    CPngImage m_ImageCustomUser;
    CBitImage m_ImageTable;      // Table.png over the tiled ground
    CBitImage m_ImageChair;      // Chair.png over the tiled ground
    CBitImage m_ImageUserFace;   // Facet's face sheet over the tiled ground
    CBitImage m_ImageWaitDistribute;
    CPngImage m_ImageReady;
    CPngImage m_ImageLocker;
    CPngImage m_ImageNumberBack;
    CPngImage m_ImageNumber;

protected:
    void ResetPositions();
    void ReadResourceKeys(LPCWSTR pszIniFile, WORD wChairCount);
    // The ground tiled over a bitmap of the picture's size, the picture drawn on top.
    bool BuildComposite(CBitImage& composite, CPngImage& picture);
    void LoadLobbyPictures();

    WCHAR m_szWorkDirectory[MAX_PATH];
};
