/*
 * Sets up what a table grid needs to run in a test and records what it reports. One set of lobby
 * objects lives for the whole run, and FaceControl, SetOwnUserID and SetSalienceTable work on it,
 * so a setting carries over to later tests unless the fixture resets it. MakeGrid joins the
 * pieces: it writes the artwork into the work folder, creates host and grid, connects sink and
 * level parser, and then configures the grid from that folder.
 */
#include "GridTestSupport.h"

#include <cstdio>
#include <fstream>

#include "lobby-controls/userlist/UserItemElement.h"
#include "lobby/shell/FaceItemControlHelper.h"
#include "lobby/shell/LobbyEventHub.h"
#include "lobby/shell/LobbyUnits.h"
#include "platform-data/groundwork/GlobalUserInfo.h"
#include "platform-data/groundwork/ParameterGlobal.h"
#include "tests/support/SkinManagers.h"

namespace GridTest {

namespace {

// The lobby's singletons in the order its application makes them, and the face control
// the application hands to the user element.
struct CLobbySingletons
{
    KivTest::CSkinManagers m_Skin;
    CLobbyUnits m_LobbyUnits;
    CGlobalUserInfo m_GlobalUserInfo;
    CLobbyEventHub m_LobbyEventHub;
    CParameterGlobal m_ParameterGlobal;
    CUserItemElement m_UserItemElement;
    CFaceItemControlHelper m_FaceControl;
    bool m_bFaceLoaded = false;

    CLobbySingletons()
    {
        // The members are complete before this body runs, so the scheme is in place before the
        // face control is loaded.
        m_Skin.ApplyNeutralScheme();
        m_bFaceLoaded = m_FaceControl.LoadComponent();
        // A failed load is not fatal: the user element gets null, and FaceControl() answers null
        // as well.
        m_UserItemElement.SetFaceItemControl(m_bFaceLoaded ? m_FaceControl.GetInterface() : nullptr);
    }
};

CLobbySingletons& Singletons()
{
    // Built on the first call, so a caller that runs during static initialisation also gets a
    // complete object.
    static CLobbySingletons singletons;
    return singletons;
}

// Made before the first test so that no test pays for the face control's load.
const bool g_bSingletonsMade = (Singletons(), true);

class CRecordingTip final : public ITableUserTip
{
public:
    // The log is the grid's own m_TipLog, held by reference, so a test reads the counts from the
    // grid and never needs the tip itself.
    explicit CRecordingTip(tagTipLog& log) : m_Log(log) {}
    void MoveUserTip(POINT ptScreen) override { m_Log.ptLast = ptScreen; }
    void ShowUserTip(IClientUserItem* pIClientUserItem) override
    {
        ++m_Log.nShown;
        m_Log.pLastUser = pIClientUserItem;
    }
    void HideUserTip() override { ++m_Log.nHidden; }

private:
    tagTipLog& m_Log;
};

} // namespace

IFaceItemControl* FaceControl()
{
    return Singletons().m_bFaceLoaded ? Singletons().m_FaceControl.GetInterface() : nullptr;
}

void SetOwnUserID(DWORD dwUserID)
{
    Singletons().m_GlobalUserInfo.GetGlobalUserData()->dwUserID = dwUserID;
}

void SetSalienceTable(bool bOn)
{
    Singletons().m_ParameterGlobal.bSalienceTable = bOn ? 1 : 0;
}

CWorkFolder::CWorkFolder()
{
    static int s_nSerial = 0;
    WCHAR szTemp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, szTemp);
    WCHAR szName[64];
    // Process id and serial number keep folders apart between test processes running at once and
    // between fixtures of one process.
    _snwprintf(szName, ARRAYSIZE(szName), L"KivGridTests-%lu-%d", ::GetCurrentProcessId(), ++s_nSerial);
    m_strPath = std::wstring(szTemp) + szName;
    if (!m_strPath.empty() && m_strPath.back() == L'\\')
        m_strPath.pop_back();
    // Process ids are used again, so a folder of this name may be left from a run that ended
    // early.
    KivTest::DeleteTree(m_strPath);
    ::CreateDirectoryW(m_strPath.c_str(), nullptr);
}

CWorkFolder::~CWorkFolder()
{
    KivTest::DeleteTree(m_strPath);
}

std::wstring CWorkFolder::MakeFolder(const std::wstring& relative) const
{
    std::wstring path = m_strPath;
    size_t start = 0;
    // CreateDirectoryW makes one level at a time, so the path grows part by part: "A\B" creates
    // "A" in the first round and "A\B" in the second. A level that already exists just makes the
    // call fail, which is ignored, so the same folder can be asked for again.
    while (start <= relative.size())
    {
        const size_t end = relative.find(L'\\', start);
        path += L"\\" + relative.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
        ::CreateDirectoryW(path.c_str(), nullptr);
        if (end == std::wstring::npos)
            break;
        start = end + 1;
    }
    return path;
}

std::string TwoChairIni(const std::string& extraAttributes)
{
    // The extra attributes land inside [Attribute], so each of them must end with its own line
    // break or the [Color] header would run into it.
    return "[Attribute]\r\nTableItemCount=4\r\n" + extraAttributes +
           "[Color]\r\nColor_Name=255,255,0\r\n"
           "[Position]\r\nPoint_Lock=200,10\r\nPoint_TableID=100,180\r\nPoint_Enter=90,80\r\n"
           "Point_Chair1=10,20\r\nPoint_P1=10,20\r\nRect_Name1=0,150,110,170\r\nPoint_Ready1=30,60\r\nDir_P1=1\r\n"
           "Point_Chair2=150,20\r\nPoint_P2=150,20\r\nRect_Name2=120,150,240,170\r\nPoint_Ready2=170,60\r\n"
           "DrawStyle2=2\r\n";
}

void WriteGameFolder(const std::wstring& folder, const tagGameArt& art)
{
    // The frames stand side by side. With four cells of 240 the picture is 960 wide, and x = 500
    // lies in frame 2, which gets kFrameColour[2]. The colours repeat after four frames.
    if (art.bTable)
        WritePng(folder + L"\\Table.png", art.nCellWidth * art.nFrames, art.nCellHeight,
                 [&](int x, int) { return kFrameColour[(x / art.nCellWidth) % 4]; });
    if (art.bChair)
        WritePng(folder + L"\\Chair.png", 52, 52, [](int, int) { return RGB(90, 90, 90); });
    if (art.bGround)
        WriteBmp(folder + L"\\Ground.bmp", 16, 16, [](int, int) { return kGroundFile; });
    if (art.bWaitDistribute)
        WriteBmp(folder + L"\\WaitDistribute.bmp", 120, 60, [](int, int) { return RGB(250, 250, 250); });
    // The width should be a multiple of 5, and at least 5, as a fifth of it is the divisor. At
    // width 500, x = 250 is in frame 2 and gets red 40 * 2 + 50 = 130, so the colour tells the
    // frame.
    if (art.nEnterWidth > 0)
        WritePng(folder + L"\\Enter.png", art.nEnterWidth, art.nEnterHeight, [&](int x, int) {
            return RGB(40 * (x / (art.nEnterWidth / 5)) + 50, 220, 40);
        });
    // Two colours split at y = 52 let a test tell which part of the picture was drawn.
    if (art.nCustomUserWidth > 0)
        WritePng(folder + L"\\CustomUser.png", art.nCustomUserWidth, art.nCustomUserHeight,
                 [](int, int y) { return y < 52 ? RGB(250, 0, 250) : RGB(0, 250, 250); });
    WriteText(folder + L"\\TableResource.INI", art.strIni);
}

void* CSinkRecorder::QueryInterface(REFGUID guid, DWORD version)
{
    // The cast to the interface comes before the change to void*, so the caller gets the address
    // of that interface.
    if (InterfaceMatches(guid, version, IID_ITableGridViewSink) || InterfaceMatches(guid, version, IID_IUnknownEx))
        return static_cast<ITableGridViewSink*>(this);
    return nullptr;
}

void* CLevelCounter::QueryInterface(REFGUID guid, DWORD version)
{
    if (InterfaceMatches(guid, version, IID_IGameLevelParser) || InterfaceMatches(guid, version, IID_IUnknownEx))
        return static_cast<IGameLevelParser*>(this);
    return nullptr;
}

WORD CLevelCounter::GetLevelNum(IClientUserItem* item)
{
    // Counted before the null check, so a look-up without a user counts too. The overload by score
    // does not count, which keeps this at one per call; a score of 250 gives level 2.
    ++m_nLookups;
    return item != nullptr ? GetLevelNum(item->GetUserScore()) : 0;
}

ITableUserTip* CTipGrid::CreateUserTip(CWnd* pParentWnd, IGameLevelParser* pIGameLevelParser)
{
    ++m_TipLog.nCreated;
    m_TipLog.pParent = pParentWnd;
    m_TipLog.pParser = pIGameLevelParser;
    return new CRecordingTip(m_TipLog);
}

void CGridWindowTest::SetUp()
{
    KivTest::WindowTest::SetUp();
    // The user id and the table flag live in the shared singletons, so each test begins by putting
    // them back to known values.
    SetOwnUserID(0);
    SetSalienceTable(true);
}

void CGridWindowTest::TearDown()
{
    // The grid is a child of the host window and holds pointers to the sink and the level parser,
    // so it goes first.
    m_pGrid.reset();
    if (m_Host.m_hWnd != nullptr)
        m_Host.DestroyWindow();
    SetOwnUserID(0);
    KivTest::WindowTest::TearDown();
}

bool CGridWindowTest::MakeGrid(const tagGameArt& art, WORD wTableCount, WORD wChairCount, DWORD dwServerRule,
                               WORD wServerType, int cx, int cy)
{
    // The artwork has to be on disk before ConfigTableGrid is called with the folder's name.
    WriteGameFolder(m_Work.MakeFolder(L"Grid"), art);
    // A second call in the same test keeps the host, so the new size then applies to the grid
    // only.
    if (m_Host.m_hWnd == nullptr && !m_Host.CreateHost(40, 40, cx, cy))
        return false;
    m_pGrid = std::make_unique<CTipGrid>();
    // "Grid" is given as a relative name below, so the work directory must be set before the grid
    // is configured.
    m_pGrid->GetTableArtwork()->SetWorkDirectory(m_Work.Path().c_str());
    if (!m_pGrid->CreateTableGrid(&m_Host, 200, &m_Sink))
        return false;
    m_pGrid->SetGameLevelParser(&m_Levels);
    m_pGrid->MoveWindow(0, 0, cx, cy);
    if (!m_pGrid->ConfigTableGrid(wTableCount, wChairCount, dwServerRule, wServerType, 7, L"Grid"))
        return false;
    PaintNow();
    return true;
}

CRect CGridWindowTest::Cell(WORD wTableID) const
{
    // The scroll position is included, so the rectangle moves with the grid and must be fetched
    // again after scrolling.
    return TableGrid::TableCellRect(m_pGrid->GetGridLayout(), wTableID, m_pGrid->GetScrollPos());
}

void CGridWindowTest::Mouse(UINT uMessage, CPoint point, WPARAM wFlags)
{
    // Sent and not posted, so the grid has handled the message when this returns. The point is in
    // the grid's client coordinates.
    m_pGrid->SendMessage(uMessage, wFlags, MAKELPARAM(point.x, point.y));
}

KivTest::CCapture CGridWindowTest::Shot()
{
    return KivTest::CaptureClient(m_pGrid->m_hWnd);
}

void CGridWindowTest::PaintNow()
{
    // UpdateWindow paints only what is marked invalid; the pump then lets waiting messages be
    // handled.
    m_pGrid->UpdateWindow();
    KivTest::Pump(20);
}

} // namespace GridTest
