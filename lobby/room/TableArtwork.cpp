/*
 * Loads one game's table pictures with the INI values that place things on them, and paints the
 * table, chair and face pictures over a tiled ground. LoadTableResource leads: it checks the
 * folder name, chooses the resource folder, reads the keys, has UpdateImages load the pictures,
 * and then works out cell sizes and chair rectangles, which need both the counts and the pictures.
 * UpdateImages can be called again by itself to rebuild for another scheme, relying on the
 * resource path and switches kept from that load. The value readers share one route, from
 * ReadString's short text to the numbers ParseNumbers finds in it.
 */
#include "lobby/room/TableArtwork.h"

#include <cwchar>

#include "avatars/FaceItemControl.h"
#include "lobby-controls/userlist/UserItemElement.h"
#include "lobby/room/res/RoomResource.h"
#include "platform/framework/ModuleState.h"
#include "platform/keel/KivService.h"

namespace TableResourceValue {

// The outputs are zeroed first, so returning early leaves the missing numbers at 0. "10, 20" read
// for four numbers gives 10, 20, 0, 0, and "-5" gives 5. pnValues must have room for nCount
// values.
void ParseNumbers(LPCWSTR pszText, INT* pnValues, INT nCount)
{
    for (INT i = 0; i < nCount; ++i)
        pnValues[i] = 0;
    if (pszText == nullptr)
        return;
    LPCWSTR p = pszText;
    for (INT i = 0; i < nCount; ++i)
    {
        while (*p != 0 && (*p < L'0' || *p > L'9'))
            ++p;
        if (*p == 0)
            return;
        INT nValue = 0;
        // Growth stops once the value has nine digits: "1234567890" gives 123456789, and the
        // largest result, 999999999, fits an INT. The surplus digits are still consumed, or they
        // would be taken for the next number.
        for (; *p >= L'0' && *p <= L'9'; ++p)
        {
            // A value too long to be meant saturates rather than wrapping into a negative.
            if (nValue < 100000000)
                nValue = nValue * 10 + (*p - L'0');
        }
        pnValues[i] = nValue;
    }
}

// The buffer is a reference to exactly 64 characters, which keeps the fixed 64 and 63 below in
// step with every caller. Pass a full path, as Windows looks for a bare INI name in its own
// directory.
void ReadString(LPCWSTR pszIniFile, LPCWSTR pszSection, LPCWSTR pszKey, WCHAR (&szValue)[64])
{
    szValue[0] = 0;
    ::GetPrivateProfileStringW(pszSection, pszKey, L"", szValue, 64, pszIniFile);
    szValue[63] = 0;
}

INT ReadNumber(LPCWSTR pszIniFile, LPCWSTR pszSection, LPCWSTR pszKey)
{
    return ReadNumber(pszIniFile, pszSection, pszKey, 0);
}

INT ReadNumber(LPCWSTR pszIniFile, LPCWSTR pszSection, LPCWSTR pszKey, INT nDefault)
{
    WCHAR szValue[64];
    ReadString(pszIniFile, pszSection, pszKey, szValue);
    // Only an empty text gives the default. A text without digits, such as "abc", gives 0 instead.
    if (szValue[0] == 0)
        return nDefault;
    INT nValue = 0;
    ParseNumbers(szValue, &nValue, 1);
    return nValue;
}

CPoint ReadPoint(LPCWSTR pszIniFile, LPCWSTR pszSection, LPCWSTR pszKey)
{
    WCHAR szValue[64];
    ReadString(pszIniFile, pszSection, pszKey, szValue);
    INT n[2];
    ParseNumbers(szValue, n, 2);
    return CPoint(n[0], n[1]);
}

CRect ReadRect(LPCWSTR pszIniFile, LPCWSTR pszSection, LPCWSTR pszKey)
{
    WCHAR szValue[64];
    ReadString(pszIniFile, pszSection, pszKey, szValue);
    INT n[4];
    ParseNumbers(szValue, n, 4);
    // The four numbers are left, top, right and bottom, not a width and height: "10,20,110,40" is
    // 100 wide and 20 high.
    return CRect(n[0], n[1], n[2], n[3]);
}

COLORREF ReadColor(LPCWSTR pszIniFile, LPCWSTR pszSection, LPCWSTR pszKey)
{
    WCHAR szValue[64];
    ReadString(pszIniFile, pszSection, pszKey, szValue);
    INT n[3];
    ParseNumbers(szValue, n, 3);
    // Each part keeps its low eight bits, so 256 becomes 0 and 300 becomes 44.
    return RGB(n[0] & 0xFF, n[1] & 0xFF, n[2] & 0xFF);
}

bool ReadSwitch(LPCWSTR pszIniFile, LPCWSTR pszSection, LPCWSTR pszKey, bool bDefault)
{
    WCHAR szValue[64];
    ReadString(pszIniFile, pszSection, pszKey, szValue);
    if (szValue[0] == 0)
        return bDefault;
    INT nValue = 0;
    ParseNumbers(szValue, &nValue, 1);
    // Any other number switches off, even where the default is on: "2" gives false.
    return nValue == 1;
}

bool IsBareFolderName(LPCWSTR pszFolder)
{
    if (pszFolder == nullptr || pszFolder[0] == 0)
        return false;
    bool bOnlyDotsAndBlanks = true;
    for (LPCWSTR p = pszFolder; *p != 0; ++p)
    {
        const WCHAR c = *p;
        // The loop ends before the terminator, which matters because wcschr would find a 0
        // character in the list. The blank, 0x20, passes this test and is dealt with by the flag.
        if (c < 0x20 || wcschr(L"\\/:*?\"<>|", c) != nullptr)
            return false;
        if (c != L'.' && c != L' ')
            bOnlyDotsAndBlanks = false;
    }
    // "Land.1" passes thanks to its letters, while ".." and ". ." are refused.
    return !bOnlyDotsAndBlanks;
}

} // namespace TableResourceValue

namespace {

using namespace TableResourceValue;

constexpr LPCWSTR kAttribute = L"Attribute";
constexpr LPCWSTR kPosition = L"Position";
constexpr LPCWSTR kColor = L"Color";
constexpr LPCWSTR kAvertCheatFolder = L"AvertCheatMode";

// "%s\%s" into a path buffer; false when it does not fit.
bool JoinPath(WCHAR (&szPath)[MAX_PATH], LPCWSTR pszFolder, LPCWSTR pszName)
{
    const int n = _snwprintf(szPath, MAX_PATH, L"%s\\%s", pszFolder, pszName);
    // A negative result means the text was cut, and exactly MAX_PATH means there was no room for
    // the terminator. The longest path accepted has 259 characters.
    if (n < 0 || n >= MAX_PATH)
    {
        // Leaves an empty string rather than an unterminated one. When the buffer is
        // m_szResourcePath, this also makes UpdateImages refuse to run.
        szPath[0] = 0;
        return false;
    }
    return true;
}

bool LoadPng(CPngImage& image, LPCWSTR pszFolder, LPCWSTR pszName)
{
    WCHAR szPath[MAX_PATH];
    if (!JoinPath(szPath, pszFolder, pszName))
        return false;
    return image.LoadImageW(szPath) && !image.IsNull();
}

bool LoadBitmapFile(CImage& image, LPCWSTR pszFolder, LPCWSTR pszName)
{
    WCHAR szPath[MAX_PATH];
    if (!JoinPath(szPath, pszFolder, pszName))
        return false;
    // CImage::Load returns an HRESULT, where 0 is success, so it cannot be tested like a bool.
    return SUCCEEDED(image.Load(szPath)) && !image.IsNull();
}

} // namespace

// Sets every switch and count to a defined state before any game is loaded. The lobby's own
// pictures are loaded once here, and Reset leaves them alone.
CTableArtwork::CTableArtwork()
{
    m_szWorkDirectory[0] = 0;
    m_szResourcePath[0] = 0;
    m_wTableItemCount = m_wChairItemCount = m_wUserGenreCount = m_wTableGenreCount = m_wChairGenreCount = 0;
    m_crName = m_crMember = m_crMaster = 0;
    m_SizeEnter = CSize(0, 0);
    ResetPositions();
    m_bShowUser = m_bShowChair = m_bShowTable = m_bShowFocus = m_bShowTableID = m_bRenderImage = true;
    m_bShowEnter = m_bCustomUser = false;
    LoadLobbyPictures();
}

CTableArtwork::~CTableArtwork()
{
    Reset();
}

// These pictures come from the program's resources and are the same for every game. A missing one
// is not an error: its size just becomes 0.
void CTableArtwork::LoadLobbyPictures()
{
    const HINSTANCE hInstance = AfxGetResourceHandle();
    m_ImageReady.LoadImageW(hInstance, L"TABLE_READY");
    m_ImageLocker.LoadImageW(hInstance, L"TABLE_LOCKER");
    m_ImageNumberBack.LoadImageW(hInstance, L"TABLE_NUMBER_BK");
    m_ImageNumber.LoadImageW(hInstance, L"TABLE_NUMBER_NB");
    m_SizeNumberBack = m_ImageNumberBack.IsNull()
                           ? CSize(0, 0)
                           : CSize(m_ImageNumberBack.GetWidth(), m_ImageNumberBack.GetHeight());
    // The ten digits stand side by side, so a strip 120 wide gives digits 12 wide.
    m_SizeNumber = m_ImageNumber.IsNull() ? CSize(0, 0)
                                          : CSize(m_ImageNumber.GetWidth() / 10, m_ImageNumber.GetHeight());
}

void CTableArtwork::ResetPositions()
{
    m_SizeUser = CSize(0, 0);
    m_SizeTable = CSize(0, 0);
    m_ptLock = m_ptEnter = m_ptTableID = CPoint(0, 0);
    // All 100 entries are cleared, not just the room's chairs, so a smaller table cannot show
    // places left from a larger one.
    for (WORD i = 0; i < TABLE_ARTWORK_MAX_CHAIR; ++i)
    {
        m_ptReady[i] = CPoint(0, 0);
        m_rcName[i] = m_rcChair[i] = m_rcUser[i] = CRect(0, 0, 0, 0);
        m_nDrawStyle[i] = 0;
        m_wFaceDirection[i] = 0;
    }
}

// Drops what belongs to one game. The switches, the genre counts, m_SizeEnter, both directory
// paths and the lobby pictures keep their values.
void CTableArtwork::Reset()
{
    ResetPositions();
    m_wTableItemCount = 0;
    m_wChairItemCount = 0;
    m_crName = m_crMember = m_crMaster = 0;
    m_ImageGround.Destroy();
    m_ImageEnter.DestroyImage();
    m_ImageCustomUser.DestroyImage();
    m_ImageTable.Destroy();
    m_ImageChair.Destroy();
    m_ImageUserFace.Destroy();
    m_ImageWaitDistribute.Destroy();
}

void CTableArtwork::SetWorkDirectory(LPCWSTR pszWorkDirectory)
{
    ::lstrcpynW(m_szWorkDirectory, pszWorkDirectory ? pszWorkDirectory : L"", MAX_PATH);
}

// The chair count is checked against the size of the per-chair arrays, which the loop at the end
// fills without a further test.
bool CTableArtwork::LoadTableResource(LPCWSTR pszGameFolder, WORD wChairCount, bool bAvertCheatMode)
{
    // The name comes from the server: only a bare folder name below the work directory.
    if (!IsBareFolderName(pszGameFolder) || wChairCount > TABLE_ARTWORK_MAX_CHAIR)
        return false;
    // Needed before a new game: UpdateImages loads the enter and custom-user pictures only when
    // they are null, so the old game's would stay. A call refused above leaves the current artwork
    // in place.
    Reset();
    m_SizeEnter = CSize(0, 0);

    WCHAR szWorkDirectory[MAX_PATH];
    // A directory given to SetWorkDirectory goes before the one the service reports.
    if (m_szWorkDirectory[0] != 0)
        ::lstrcpynW(szWorkDirectory, m_szWorkDirectory, MAX_PATH);
    else if (!CKivService::GetWorkDirectory(szWorkDirectory, MAX_PATH))
        return false;

    WCHAR szGame[MAX_PATH];
    if (!JoinPath(szGame, szWorkDirectory, pszGameFolder))
        return false;
    if (bAvertCheatMode)
    {
        WCHAR szCheat[MAX_PATH];
        if (!JoinPath(szCheat, szGame, kAvertCheatFolder))
            return false;
        // The probe only tests whether the game has its own anti-cheat Table.png; the picture
        // itself is loaded in UpdateImages. If the game has none, the folder shared by all games,
        // directly below the work directory, is used.
        CPngImage probe;
        if (LoadPng(probe, szCheat, L"Table.png"))
            ::lstrcpynW(m_szResourcePath, szCheat, MAX_PATH);
        else if (!JoinPath(m_szResourcePath, szWorkDirectory, kAvertCheatFolder))
            return false;
        // This picture is required in anti-cheat mode and is not looked for otherwise.
        if (!LoadBitmapFile(m_ImageWaitDistribute, m_szResourcePath, L"WaitDistribute.bmp"))
            return false;
    }
    else
    {
        ::lstrcpynW(m_szResourcePath, szGame, MAX_PATH);
    }

    WCHAR szIniFile[MAX_PATH];
    if (!JoinPath(szIniFile, m_szResourcePath, L"TableResource.INI"))
        return false;
    // Must come before UpdateImages, because the switches decide which pictures are loaded and
    // required. A missing INI file is not an error here; every key then takes its default.
    ReadResourceKeys(szIniFile, wChairCount);

    if (!UpdateImages(CSkinRenderManager::GetInstance()))
        return false;

    // The five frames lie side by side: a picture of 500 x 80 gives frames of 100 x 80.
    if (!m_ImageEnter.IsNull())
        m_SizeEnter = CSize(m_ImageEnter.GetWidth() / 5, m_ImageEnter.GetHeight());
    // A first value only; a custom-user picture further down replaces it, so the order of the two
    // matters.
    if (!m_ImageChair.IsNull())
        m_SizeUser = CSize(TABLE_CHAIR_BOX, TABLE_CHAIR_BOX);
    // The counts come from the INI file and may be 0, hence the tests before dividing. A table
    // picture of 400 x 600 with 2 items and 3 genres gives a cell of 200 x 200.
    if (!m_ImageTable.IsNull() && m_wTableItemCount > 0 && m_wTableGenreCount > 0)
        m_SizeTable = CSize(m_ImageTable.GetWidth() / m_wTableItemCount,
                            m_ImageTable.GetHeight() / m_wTableGenreCount);
    if (!m_ImageCustomUser.IsNull() && m_wChairItemCount > 0 && m_wUserGenreCount > 0)
        m_SizeUser = CSize(m_ImageCustomUser.GetWidth() / m_wChairItemCount,
                           m_ImageCustomUser.GetHeight() / m_wUserGenreCount);

    // If the table or the users are hidden, the places keep the zeros set by Reset.
    if (m_bShowTable && m_bShowUser)
    {
        WCHAR szKey[32];
        for (WORD i = 0; i < wChairCount; ++i)
        {
            // The INI file counts chairs from 1, so chair 0 reads Point_Chair1, Point_P1 and so
            // on.
            const int nKey = i + 1;
            _snwprintf(szKey, ARRAYSIZE(szKey), L"Point_Chair%d", nKey);
            const CPoint ptChair = ReadPoint(szIniFile, kPosition, szKey);
            m_rcChair[i] = CRect(ptChair, CSize(TABLE_CHAIR_BOX, TABLE_CHAIR_BOX));
            _snwprintf(szKey, ARRAYSIZE(szKey), L"Point_P%d", nKey);
            // Uses m_SizeUser, so this loop has to follow the size calculation above.
            m_rcUser[i] = CRect(ReadPoint(szIniFile, kPosition, szKey), m_SizeUser);
            _snwprintf(szKey, ARRAYSIZE(szKey), L"Rect_Name%d", nKey);
            m_rcName[i] = ReadRect(szIniFile, kPosition, szKey);
            _snwprintf(szKey, ARRAYSIZE(szKey), L"Point_Ready%d", nKey);
            m_ptReady[i] = ReadPoint(szIniFile, kPosition, szKey);
            _snwprintf(szKey, ARRAYSIZE(szKey), L"DrawStyle%d", nKey);
            m_nDrawStyle[i] = ReadNumber(szIniFile, kPosition, szKey);
            _snwprintf(szKey, ARRAYSIZE(szKey), L"Dir_P%d", nKey);
            m_wFaceDirection[i] = static_cast<WORD>(ReadNumber(szIniFile, kPosition, szKey));
        }
    }
    return true;
}

// Fills the colours, points, switches and counts that hold for the whole table; the values of
// single chairs are read later by LoadTableResource. A missing colour becomes black and a missing
// point (0, 0).
void CTableArtwork::ReadResourceKeys(LPCWSTR pszIniFile, WORD wChairCount)
{
    m_crName = ReadColor(pszIniFile, kColor, L"Color_Name");
    m_crMember = ReadColor(pszIniFile, kColor, L"Color_Member");
    m_crMaster = ReadColor(pszIniFile, kColor, L"Color_Master");

    m_ptLock = ReadPoint(pszIniFile, kPosition, L"Point_Lock");
    m_ptEnter = ReadPoint(pszIniFile, kPosition, L"Point_Enter");
    m_ptTableID = ReadPoint(pszIniFile, kPosition, L"Point_TableID");

    m_bShowUser = ReadSwitch(pszIniFile, kAttribute, L"ShowUser", true);
    m_bShowChair = ReadSwitch(pszIniFile, kAttribute, L"ShowChair", true);
    m_bShowTable = ReadSwitch(pszIniFile, kAttribute, L"ShowTable", true);
    m_bShowFocus = ReadSwitch(pszIniFile, kAttribute, L"ShowFocus", true);
    m_bShowEnter = ReadSwitch(pszIniFile, kAttribute, L"ShowEnter", false);
    m_bCustomUser = ReadSwitch(pszIniFile, kAttribute, L"CustomUser", false);
    m_bShowTableID = ReadSwitch(pszIniFile, kAttribute, L"ShowTableID", true);
    m_bRenderImage = ReadSwitch(pszIniFile, kAttribute, L"RenderImage", true);

    // Only the low 16 bits are kept, so 65536 becomes 0; users of the counts must expect that
    // value.
    auto count = [pszIniFile](LPCWSTR pszKey, INT nDefault) {
        return static_cast<WORD>(ReadNumber(pszIniFile, kAttribute, pszKey, nDefault) & 0xFFFF);
    };
    m_wTableItemCount = count(L"TableItemCount", 2);
    // Without a key the chair picture is taken to have one column for each chair of the room.
    m_wChairItemCount = count(L"ChairItemCount", wChairCount);
    m_wUserGenreCount = count(L"UserGenreCount", 1);
    m_wTableGenreCount = count(L"TableGenreCount", 1);
    m_wChairGenreCount = count(L"ChairGenreCount", 1);
}

bool CTableArtwork::BuildComposite(CBitImage& composite, CPngImage& picture)
{
    const int cx = picture.GetWidth(), cy = picture.GetHeight();
    if (cx <= 0 || cy <= 0)
        return false;
    // A bitmap of the right size is kept and painted over, so a change of scheme allocates nothing
    // new.
    if (!composite.IsNull() && (composite.GetWidth() != cx || composite.GetHeight() != cy))
        composite.Destroy();
    if (composite.IsNull() && !composite.Create(cx, cy, 32))
        return false;
    HDC hDC = composite.GetDC();
    CDC* pDC = CDC::FromHandle(hDC);
    // The whole area has to be covered first: a reused bitmap still holds the last composite,
    // which would show through the transparent parts of the picture.
    if (!m_ImageGround.IsNull())
        m_ImageGround.DrawImageTile(pDC, 0, 0, cx, cy);
    else
        pDC->FillSolidRect(0, 0, cx, cy, RGB(0, 0, 0));
    picture.DrawImage(pDC, 0, 0);
    // Has to match GetDC above, as CImage keeps the bitmap selected into that DC until it is
    // released. The CDC from FromHandle is temporary and is not deleted here.
    composite.ReleaseDC();
    return true;
}

// Works from m_szResourcePath and the switches, so it returns false until a folder has been
// chosen. The ground comes first, since every composite below is painted over it.
bool CTableArtwork::UpdateImages(CSkinRenderManager* pSkinRenderManager)
{
    if (m_szResourcePath[0] == 0)
        return false;

    // The ground is read afresh each time because RenderImage works on the bitmap itself; tinting
    // the old one again would add one scheme to another.
    m_ImageGround.Destroy();
    if (!LoadBitmapFile(m_ImageGround, m_szResourcePath, L"Ground.bmp"))
    {
        // Clears whatever a failed load left before the built-in ground takes its place, so a game
        // folder without Ground.bmp still works.
        m_ImageGround.Destroy();
        m_ImageGround.LoadFromResource(AfxGetResourceHandle(), IDB_TABLE_GROUND);
    }
    // Only the ground is tinted, before anything is drawn on it, so the pictures on top keep their
    // own colours.
    if (m_bRenderImage && pSkinRenderManager != nullptr && !m_ImageGround.IsNull())
        pSkinRenderManager->RenderImage(m_ImageGround);

    // The enter and custom-user pictures do not depend on the scheme, so one load is enough until
    // Reset drops them.
    if (m_bShowEnter && m_ImageEnter.IsNull() && !LoadPng(m_ImageEnter, m_szResourcePath, L"Enter.png"))
        return false;
    if (m_bCustomUser && m_ImageCustomUser.IsNull() &&
        !LoadPng(m_ImageCustomUser, m_szResourcePath, L"CustomUser.png"))
        return false;

    if (m_bShowTable)
    {
        CPngImage table;
        if (!LoadPng(table, m_szResourcePath, L"Table.png") || !BuildComposite(m_ImageTable, table))
            return false;
    }
    // Chairs are drawn only with a table. With the table hidden, Chair.png is not needed and
    // m_ImageChair is left as it was.
    if (m_bShowChair && m_bShowTable)
    {
        CPngImage chair;
        if (!LoadPng(chair, m_szResourcePath, L"Chair.png") || !BuildComposite(m_ImageChair, chair))
            return false;
    }

    // The face sheet lives in the face control's module.
    CUserItemElement* pElement = CUserItemElement::GetInstance();
    IFaceItemControl* pFace = pElement != nullptr ? pElement->GetFaceItemControl() : nullptr;
    // The face sheet is required whatever the switches say, so a missing face control makes the
    // whole load fail.
    if (pFace == nullptr)
        return false;
    // Zeroed first, so the null test on hResInstance below also holds if the call fills in
    // nothing.
    tagAvatarResource resource{};
    pFace->GetAvatarResource(resource);
    CPngImage faces;
    if (resource.hResInstance == nullptr || !faces.LoadImageW(resource.hResInstance, FACE_STRIP_RESOURCE) ||
        !BuildComposite(m_ImageUserFace, faces))
        return false;
    return true;
}
