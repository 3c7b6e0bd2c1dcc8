// What the table grid's tests share: the lobby's singletons with the face control of the
// build, a temporary work folder with game folders written into it, and recorders for
// what the grid reports (sink calls, level lookups, the user tip).
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "avatars/FaceItemControl.h"
#include "lobby/room/TableGridView.h"
#include "tests/support/ArtFiles.h"
#include "tests/support/FakeUserItem.h"
#include "tests/support/WindowTest.h"

namespace GridTest {

// The folder pictures' colours: frame n of the table picture, the ground file.
constexpr COLORREF kFrameColour[4] = {RGB(0, 0, 160), RGB(160, 0, 0), RGB(0, 160, 0), RGB(160, 160, 0)};
constexpr COLORREF kGroundFile = RGB(200, 60, 60);
// The lobby's pictures of GridTests.art.
constexpr COLORREF kGroundResource = RGB(0x40, 0x60, 0x80);
constexpr COLORREF kReady = RGB(0x00, 0xFF, 0xFF);
constexpr COLORREF kLocker = RGB(0xFF, 0x80, 0x00);
constexpr COLORREF kMatchBack = RGB(0x20, 0x20, 0x60);
constexpr COLORREF kMatchGreen = RGB(0x00, 0xA0, 0x00);
constexpr COLORREF kMatchOrange = RGB(0xE0, 0x80, 0x00);
constexpr COLORREF kMatchHeadLeft = RGB(0x80, 0x40, 0x00);
constexpr COLORREF kMatchHeadMiddle = RGB(0x00, 0x80, 0x40);

// The face control (Facet.dll of the build) as the lobby hands it out; null when it
// could not be loaded.
IFaceItemControl* FaceControl();
// The own user's id in the global user record (0: nobody logged on).
void SetOwnUserID(DWORD dwUserID);
void SetSalienceTable(bool bOn);

inline bool SameRect(const RECT& a, const RECT& b)
{
    return ::EqualRect(&a, &b) != FALSE;
}

using KivTest::PixelFn;
using KivTest::WriteBmp;
using KivTest::WritePng;
using KivTest::WriteText;

// A folder of its own under the temporary folder, removed with everything in it.
class CWorkFolder
{
public:
    CWorkFolder();
    ~CWorkFolder();
    CWorkFolder(const CWorkFolder&) = delete;
    CWorkFolder& operator=(const CWorkFolder&) = delete;

    const std::wstring& Path() const { return m_strPath; }
    // Makes the folder (and those above it) below the work folder; answers its path.
    std::wstring MakeFolder(const std::wstring& relative) const;

private:
    std::wstring m_strPath;
};

// One game folder's artwork. The table picture holds nFrames cells of one solid colour
// each (kFrameColour), the ground file kGroundFile.
struct tagGameArt
{
    int nCellWidth = 240;
    int nCellHeight = 200;
    int nFrames = 4;
    bool bTable = true;
    bool bChair = true;
    bool bGround = true;
    bool bWaitDistribute = false;
    int nEnterWidth = 0;       // the five-frame enter picture when not 0
    int nEnterHeight = 0;
    int nCustomUserWidth = 0;  // CustomUser.png when not 0
    int nCustomUserHeight = 0;
    std::string strIni;        // TableResource.INI
};
// Two chairs: chair 1 at (10, 20), chair 2 at (150, 20) (52 x 52 boxes, the faces there),
// names below them, the ready marks inside the faces, the lock at (200, 10).
std::string TwoChairIni(const std::string& extraAttributes = "");
void WriteGameFolder(const std::wstring& folder, const tagGameArt& art);

class CSinkRecorder final : public ITableGridViewSink
{
public:
    struct tagCall
    {
        char cKind;  // 'L', 'R', 'D', 'B'
        WORD wTable;
        WORD wChair; // the button value for 'B'
        bool operator==(const tagCall&) const = default;
    };
    std::vector<tagCall> m_Calls;

    void Release() override {}
    void* QueryInterface(REFGUID guid, DWORD version) override;
    void OnTableDoubleClick(WORD wTableID) override { m_Calls.push_back({'D', wTableID, 0}); }
    void OnTableLeftClick(WORD wTableID, WORD wChairID) override { m_Calls.push_back({'L', wTableID, wChairID}); }
    void OnTableRightClick(WORD wTableID, WORD wChairID) override { m_Calls.push_back({'R', wTableID, wChairID}); }
    void OnTableButtonClick(BYTE cbButton) override { m_Calls.push_back({'B', 0, cbButton}); }
};

inline void PrintTo(const CSinkRecorder::tagCall& call, std::ostream* os)
{
    *os << call.cKind << "(" << call.wTable << ", " << call.wChair << ")";
}

// Level numbers by score (score / 100), counting every look-up: the grid asks once for
// each user it draws.
class CLevelCounter final : public IGameLevelParser
{
public:
    int m_nLookups = 0;

    void Release() override {}
    void* QueryInterface(REFGUID guid, DWORD version) override;
    LPCWSTR GetKindName() override { return L""; }
    void SetKindName(LPCWSTR) override {}
    LPCWSTR GetLevelDescribe(IClientUserItem*) override { return L""; }
    LPCWSTR GetLevelDescribe(SCORE) override { return L""; }
    WORD GetLevelNum(IClientUserItem* item) override;
    WORD GetLevelNum(SCORE score) override { return static_cast<WORD>(score / 100); }
    WORD GetGameLevelItem(tagLevelItem*, WORD) override { return 0; }
    bool SetGameLevelItem(const tagLevelItem*, WORD) override { return false; }
    bool LoadGameLevelItem(LPCWSTR, LPCWSTR, WORD) override { return false; }
};

// What the grid asked of its user tip.
struct tagTipLog
{
    int nCreated = 0;
    int nShown = 0;
    int nHidden = 0;
    IClientUserItem* pLastUser = nullptr;
    POINT ptLast{};
    CWnd* pParent = nullptr;
    IGameLevelParser* pParser = nullptr;
};

// A grid whose user tip only records (the tip window itself belongs to the room's dialogs).
class CTipGrid : public CTableGridView
{
public:
    tagTipLog m_TipLog;

protected:
    ITableUserTip* CreateUserTip(CWnd* pParentWnd, IGameLevelParser* pIGameLevelParser) override;
};

// A visible host with a grid child that fills it, configured from a game folder "Grid"
// of the work folder.
class CGridWindowTest : public KivTest::WindowTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the folder, creates the grid in a host of the client size and configures it.
    bool MakeGrid(const tagGameArt& art, WORD wTableCount, WORD wChairCount, DWORD dwServerRule = 0,
                  WORD wServerType = 0, int cx = 500, int cy = 400);
    // The cell of a table in the grid's client area.
    CRect Cell(WORD wTableID) const;
    // A client point inside a table's cell.
    CPoint At(WORD wTableID, int x, int y) const { return Cell(wTableID).TopLeft() + CPoint(x, y); }
    void Mouse(UINT uMessage, CPoint point, WPARAM wFlags = 0);
    // The grid's whole client area as it paints it now.
    KivTest::CCapture Shot();
    void PaintNow();

    CWorkFolder m_Work;
    KivTest::CHostWnd m_Host;
    std::unique_ptr<CTipGrid> m_pGrid;
    CSinkRecorder m_Sink;
    CLevelCounter m_Levels;
};

} // namespace GridTest
