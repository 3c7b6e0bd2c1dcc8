// The message window: link runs, keeping the user's selection and view, pictures, saving
// and loading whole messages, the context menu and its commands.
#include <windows.h>
#include <richedit.h>
#include <richole.h>

#include <string>
#include <vector>

#include "ControlsTestSupport.h"
#include "platform/framework/Gdi.h"
#include "ui/skin/SkinRichEdit.h"

namespace {

// Each test gets a new host and a new control, so nothing carries over between tests. Text goes in
// through the control's own calls and is read back with plain rich edit messages. LinkMask and
// ColourAt move the selection as they read, so a test that checks the user's selection must read
// it before calling them.
class RichEditTest : public ControlsTestBase
{
protected:
    void SetUp() override
    {
        ControlsTestBase::SetUp();
        // ES_AUTOVSCROLL and WS_VSCROLL let text run past the 140 pixel height, which the
        // scrolling tests depend on. 800 is the child id.
        ASSERT_TRUE(m_Edit.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL,
                                  CRect(10, 10, 410, 150), &m_Host, 800));
        // Later tests dereference this pointer without checking it. A fatal failure here stops the
        // test body from running at all.
        ASSERT_NE(m_Edit.GetRichEditOle(), nullptr);
    }
    std::wstring Text()
    {
        CString text;
        // Reading by range leaves the selection alone, unlike the two format readers below. A
        // paragraph end comes back as a single \r even when \r\n was inserted.
        m_Edit.GetTextRange(0, m_Edit.GetTextLength(), text);
        return text.Str();
    }
    // 'L' for a link character, '.' for plain text.
    std::string LinkMask()
    {
        // Builds one mark per character position, so the mask is as long as the control's text and
        // can be compared with a literal as a whole.
        std::string mask;
        const long nLength = m_Edit.GetTextLength();
        for (long i = 0; i < nLength; ++i)
        {
            // EM_GETCHARFORMAT with SCF_SELECTION describes the whole selection. Selecting exactly
            // one character keeps link and plain text from being mixed in one answer.
            m_Edit.SetSel(i, i + 1);
            CHARFORMAT2W cf{};
            // The control tells the versions of this structure apart by cbSize, so it must be set
            // before the message is sent.
            cf.cbSize = sizeof(cf);
            cf.dwMask = CFM_LINK;
            m_Edit.SendMessage(EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
            mask += (cf.dwEffects & CFE_LINK) ? 'L' : '.';
        }
        return mask;
    }
    // Reads the stored text colour of one character, again through a one-character selection that
    // stays behind afterwards.
    COLORREF ColourAt(long nChar)
    {
        m_Edit.SetSel(nChar, nChar + 1);
        CHARFORMAT2W cf{};
        cf.cbSize = sizeof(cf);
        cf.dwMask = CFM_COLOR;
        m_Edit.SendMessage(EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
        return cf.crTextColor;
    }
    // The position is in pixels, so it shows smaller shifts of the view than a line number would.
    POINT ScrollPos()
    {
        POINT pt{};
        m_Edit.SendMessage(EM_GETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&pt));
        return pt;
    }
    void FillLines(int nLines)
    {
        for (int i = 0; i < nLines; ++i)
            m_Edit.InsertString((L"line " + std::to_wstring(i) + L"\r\n").c_str(), RGB(0, 0, 0));
        ControlsTest::Pump(30);
    }

    CSkinRichEdit m_Edit;
};

// One row of the link table. The mask needs one mark for each UTF-16 unit of the text, with a
// Chinese character counting as one.
struct LinkCase
{
    const char* pszName;
    const wchar_t* pszText;
    const char* pszMask;
};

// GoogleTest finds this overload by argument type and prints the case name in failure messages
// instead of the raw bytes of the structure.
void PrintTo(const LinkCase& c, std::ostream* os)
{
    *os << c.pszName;
}

class RichEditLinkTest : public RichEditTest, public ::testing::WithParamInterface<LinkCase>
{
};

// Inserts one text in red, then checks the characters, the link flags and the colours separately,
// so a failure shows which of the three went wrong.
TEST_P(RichEditLinkTest, HttpRunsBecomeLinksAndNothingElseDoes)
{
    const LinkCase& c = GetParam();
    ASSERT_TRUE(m_Edit.InsertString(c.pszText, RGB(200, 0, 0)));
    // Text inserted in pieces around a link could lose or repeat a character at a seam; comparing
    // the full string catches both.
    EXPECT_EQ(Text(), std::wstring(c.pszText)) << "every character exactly once";
    EXPECT_EQ(LinkMask(), std::string(c.pszMask));
    // The colour given by the caller has to reach link characters as well as plain ones.
    for (long i = 0; i < m_Edit.GetTextLength(); ++i)
        EXPECT_EQ(ColourAt(i), RGB(200, 0, 0)) << "character " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RichEditLinkTest,
    ::testing::Values(
        LinkCase{"WordsLinkWords", L"see http://a.b/c now", "....LLLLLLLLLLLL...."},
        LinkCase{"WholeText", L"http://x.cn/?a=1&b=%20+#t", "LLLLLLLLLLLLLLLLLLLLLLLLL"},
        LinkCase{"PrefixThenSpace", L"go http:// now", ".............."},
        LinkCase{"PrefixAtTheEnd", L"see http://", "..........."},
        LinkCase{"UpperCasePrefix", L"HTTP://abc", ".........."},
        LinkCase{"EndsAtHyphen", L"http://a-b", "LLLLLLLL.."},
        LinkCase{"EndsAtUnderscore", L"http://a_b c", "LLLLLLLL...."},
        LinkCase{"LastCharacterAfterLink", L"http://abc!", "LLLLLLLLLL."},
        LinkCase{"TwoLinks", L"http://a http://b", "LLLLLLLL.LLLLLLLL"},
        LinkCase{"PrefixInsideALink", L"http://http://a", "LLLLLLLLLLLLLLL"},
        LinkCase{"ChineseAfterPrefix", L"网址http://网站", "..........."},
        LinkCase{"ChineseAroundLink", L"网址http://a.cn网站", "..LLLLLLLLLLL.."},
        // Another player's text that looks like rich text stays text.
        LinkCase{"RichTextLookalike", L"{\\rtf1\\ansi {\\b bold}}", "......................"}),
    [](const ::testing::TestParamInfo<LinkCase>& info) { return info.param.pszName; });

// The second text begins with a letter that could continue the address, and it lands right behind
// a link character whose format it might inherit. The mask is 6 dots, 11 link marks and 3 dots.
TEST_F(RichEditTest, TextAfterALinkInAnotherCallIsPlain)
{
    m_Edit.InsertString(L"visit http://a.cn", RGB(0, 0, 0));
    m_Edit.InsertString(L"x y", RGB(0, 0, 0));
    EXPECT_EQ(LinkMask(), std::string("......LLLLLLLLLLL...")) << "the link does not grow into later text";
}

TEST_F(RichEditTest, HyperLinkFormsMakeTheWholeTextALink)
{
    m_Edit.InsertHyperLink(L"点这里");
    m_Edit.InsertString(L" ok", RGB(0, 0, 0));
    m_Edit.InsertHyperLink(L"more", RGB(255, 255, 0));
    EXPECT_EQ(LinkMask(), std::string("LLL...LLLL"));
}

TEST_F(RichEditTest, AppendingKeepsTheUsersSelectionAndView)
{
    FillLines(60);
    POINT ptTop{0, 0};
    // Starts from the top, because a view already at the end could not show whether appending
    // scrolls it.
    m_Edit.SendMessage(EM_SETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&ptTop));
    // Positions 7 to 12 cover "line " in the second line: a real selection, far from the end where
    // the new text goes.
    m_Edit.SetSel(7, 12);
    ControlsTest::Pump(30);
    // Taken after the pump, so that scrolling caused by SetSel itself is not blamed on the append.
    const POINT ptBefore = ScrollPos();
    const long nLength = m_Edit.GetTextLength();

    m_Edit.InsertString(L"appended with http://a.cn inside\r\n", RGB(0, 0, 255));
    ControlsTest::Pump(50);

    // The selection must come back as the same range, though appending has to work at the end of
    // the text.
    CHARRANGE cr{};
    m_Edit.GetSel(cr);
    EXPECT_EQ(cr.cpMin, 7);
    EXPECT_EQ(cr.cpMax, 12);
    EXPECT_EQ(ScrollPos().y, ptBefore.y);
    EXPECT_GT(m_Edit.GetTextLength(), nLength);
    const std::wstring text = Text();
    // The tail is 8 characters: a space, "inside" and the single \r that the inserted \r\n became.
    EXPECT_EQ(text.substr(text.size() - 8), L" inside\r") << "appended at the end, not at the selection";
    EXPECT_EQ(text.substr(0, 7), L"line 0\r");
}

TEST_F(RichEditTest, AppendingWithoutSelectionShowsTheEnd)
{
    FillLines(60);
    POINT ptTop{0, 0};
    m_Edit.SendMessage(EM_SETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&ptTop));
    // Equal ends mean a bare caret and no selection. In that case the view follows the new text
    // instead of staying where it was.
    m_Edit.SetSel(3, 3);
    ControlsTest::Pump(30);
    m_Edit.InsertString(L"newest\r\n", RGB(0, 0, 0));
    ControlsTest::Pump(50);
    // The index of the top visible line. After 60 filler lines and one more, a value above 40 is
    // possible only if the view left the top, where it had been put.
    const int nFirst = static_cast<int>(m_Edit.SendMessage(EM_GETFIRSTVISIBLELINE));
    EXPECT_GT(nFirst, 40) << "the last lines are in view";
}

// A click on a link has to reach the parent as EN_LINK. The host keeps the notification codes it
// receives, and the test counts them.
TEST_F(RichEditTest, LinksNotifyTheOwnerWhenClicked)
{
    m_Edit.InsertString(L"go http://x.cn now", RGB(0, 0, 0));
    ControlsTest::Pump(30);
    // Asks the control where a character is drawn and clicks a little to the right of and below
    // that corner, so the point falls inside the glyph. Button down and up are both sent, at the
    // same spot.
    auto clickAt = [this](long nChar) {
        POINTL pt{};
        m_Edit.SendMessage(EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&pt), nChar);
        const LPARAM lParam = MAKELPARAM(pt.x + 2, pt.y + 4);
        m_Edit.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, lParam);
        m_Edit.SendMessage(WM_LBUTTONUP, 0, lParam);
    };
    auto linkNotes = [this] {
        return std::count(m_Host.m_Notifications.begin(), m_Host.m_Notifications.end(), static_cast<UINT>(EN_LINK));
    };
    clickAt(0);
    EXPECT_EQ(linkNotes(), 0) << "plain text";
    // "go " takes positions 0 to 2 and the link takes 3 to 13, so 6 is well inside it. More than
    // one note is accepted, since both button messages can raise one.
    clickAt(6);
    EXPECT_GT(linkNotes(), 0);
}

// Checks two settings that must be in place after creation: ECO_NOHIDESEL keeps the selection
// drawn while another window has the focus, and without ENM_LINK the control would send no EN_LINK
// at all.
TEST_F(RichEditTest, TakingOverKeepsTheSelectionVisibleWithoutFocus)
{
    EXPECT_TRUE(m_Edit.SendMessage(EM_GETOPTIONS) & ECO_NOHIDESEL);
    EXPECT_EQ(m_Edit.GetEventMask() & ENM_LINK, static_cast<DWORD>(ENM_LINK));
}

// GetTempPathW returns a path that ends in a backslash, so the name can be appended directly.
std::wstring TempPath(const wchar_t* pszName)
{
    WCHAR szDir[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, szDir);
    return std::wstring(szDir) + pszName;
}

TEST_F(RichEditTest, MessageLongerThanOneStreamChunkSavesAndLoadsWhole)
{
    std::wstring expected;
    // Each line gets its own red value, which wraps after 255. The line ends in a lone \r, so the
    // expected string matches what the control stores without conversion.
    for (int i = 0; i < 300; ++i)
    {
        const std::wstring line = L"第" + std::to_wstring(i) + L"条消息 see http://x.cn/" + std::to_wstring(i) + L" end\r";
        m_Edit.InsertString(line.c_str(), RGB(i % 256, 0, 0));
        expected += line;
    }
    // A file left by an earlier run is deleted first, so the size read below belongs to this save.
    const std::wstring strPath = TempPath(L"veneer_chat.rtf");
    ::DeleteFileW(strPath.c_str());
    ASSERT_TRUE(m_Edit.SaveMessage(strPath.c_str()));

    WIN32_FILE_ATTRIBUTE_DATA data{};
    ASSERT_TRUE(::GetFileAttributesExW(strPath.c_str(), GetFileExInfoStandard, &data));
    // More than 16384 bytes, so a save that stopped after its first blocks would show up here.
    EXPECT_GT(data.nFileSizeLow, 4u * 4096u) << "several stream chunks";

    // The control is emptied first, otherwise the old text could pass for loaded text.
    m_Edit.CleanScreen();
    ASSERT_EQ(m_Edit.GetTextLength(), 0);
    ASSERT_TRUE(m_Edit.LoadMessage(strPath.c_str()));
    std::wstring loaded = Text();
    // The last paragraph mark of the document is the control's own.
    if (!loaded.empty() && loaded.back() == L'\r' && expected.back() == L'\r' && loaded.size() == expected.size() + 1)
        loaded.pop_back();
    // The length is compared before the content, which gives a short message when a part is
    // missing. The content check after it reports just true or false and does not print 300 lines.
    EXPECT_EQ(loaded.size(), expected.size());
    EXPECT_TRUE(loaded == expected);
    EXPECT_EQ(ColourAt(static_cast<long>(expected.find(L"第299"))), RGB(299 % 256, 0, 0)) << "formats come back too";
    ::DeleteFileW(strPath.c_str());
}

// A null path, a missing file and a folder that does not exist must each give false, and a failed
// load must not have cleared the text beforehand.
TEST_F(RichEditTest, BadPathsAreRefusedAndTheTextStays)
{
    m_Edit.InsertString(L"keep me", RGB(0, 0, 0));
    EXPECT_FALSE(m_Edit.LoadMessage(nullptr));
    EXPECT_FALSE(m_Edit.LoadMessage(TempPath(L"no such folder\\missing.rtf").c_str()));
    EXPECT_FALSE(m_Edit.SaveMessage(TempPath(L"no such folder\\out.rtf").c_str()));
    EXPECT_EQ(Text(), L"keep me");
}

// Cancels the save dialog as soon as it shows.
VOID CALLBACK CancelFileDialog(HWND, UINT, UINT_PTR, DWORD)
{
    // EnumThreadWindows needs a plain function, so the callback is a static member of a local type
    // and gets its state through lParam.
    struct Finder
    {
        static BOOL CALLBACK Each(HWND hWnd, LPARAM lParam)
        {
            // 16 characters hold "#32770", the class of standard dialogs, with room to spare. A
            // longer class name is cut and cannot match by accident.
            WCHAR szClass[16] = {};
            ::GetClassNameW(hWnd, szClass, 16);
            if (::lstrcmpW(szClass, L"#32770") == 0 && ::IsWindowVisible(hWnd))
            {
                ::PostMessageW(hWnd, WM_COMMAND, IDCANCEL, 0);
                *reinterpret_cast<bool*>(lParam) = true;
            }
            // Returning TRUE keeps the enumeration going past windows that are not dialogs.
            return TRUE;
        }
    };
    bool bFound = false;
    ::EnumThreadWindows(::GetCurrentThreadId(), &Finder::Each, reinterpret_cast<LPARAM>(&bFound));
}

TEST_F(RichEditTest, SavingWithoutAPathAndCancellingReturnsTrue)
{
    m_Edit.InsertString(L"text", RGB(0, 0, 0));
    // SaveMessage blocks while its dialog is open, so the timer has to be running before the call.
    // The dialog's message loop dispatches it on this thread, and it repeats each 100 ms until the
    // dialog is found.
    const UINT_PTR uTimer = ::SetTimer(nullptr, 0, 100, &CancelFileDialog);
    const DWORD dwStart = ::GetTickCount();
    // A null path asks the user for one, and cancelling counts as success, not as a failed save.
    EXPECT_TRUE(m_Edit.SaveMessage(nullptr));
    ::KillTimer(nullptr, uTimer);
    // Unsigned subtraction stays right even if the tick count wraps. The 20 second limit tells a
    // dialog closed by the timer from one that hung around.
    EXPECT_LT(::GetTickCount() - dwStart, 20000u);
}

// Owns a bitmap of a given size for the picture tests. Its pixels are never set, since those tests
// look at whether a picture went in and not at what it shows.
class CBitmapHolder
{
public:
    CBitmap m_Bitmap;
    explicit CBitmapHolder(int cx, int cy)
    {
        // A null window gives the screen's device context, so the bitmap has the screen's colour
        // format.
        CClientDC dc(nullptr);
        m_Bitmap.CreateCompatibleBitmap(&dc, cx, cy);
    }
};

TEST_F(RichEditTest, InsertingABitmapReportsWhetherItWentIn)
{
    m_Edit.InsertString(L"ab", RGB(0, 0, 0));
    CBitmapHolder picture(24, 16);
    CBitmap empty;
    // The cast chooses the bitmap overload; a bare nullptr would fit the file name overload as
    // well.
    EXPECT_FALSE(m_Edit.InsertImage(static_cast<CBitmap*>(nullptr)));
    // This object exists but has no GDI bitmap behind it, which is refused in the same way as
    // null.
    EXPECT_FALSE(m_Edit.InsertImage(&empty));
    EXPECT_EQ(m_Edit.GetRichEditOle()->GetObjectCount(), 0);

    EXPECT_TRUE(m_Edit.InsertImage(&picture.m_Bitmap));
    EXPECT_EQ(m_Edit.GetRichEditOle()->GetObjectCount(), 1);
    // "ab" is 2 characters and an embedded object counts as 1 more, which gives 3.
    EXPECT_EQ(m_Edit.GetTextLength(), 3) << "the picture takes one character at the end";
    EXPECT_EQ(m_Edit.GetSelectionType() & SEL_OBJECT, 0) << "nothing of the user's selection changed";
}

// Null is refused with false, while an object that carries no data is accepted with true and
// inserts nothing. Callers cannot take true to mean that something was added.
TEST_F(RichEditTest, DataObjectsAreInsertedAndEmptyOnesChangeNothing)
{
    EXPECT_FALSE(m_Edit.InsertDataObject(nullptr));
    CDataObject empty;
    EXPECT_TRUE(m_Edit.InsertDataObject(&empty));
    EXPECT_EQ(m_Edit.GetRichEditOle()->GetObjectCount(), 0);

    CBitmapHolder picture(20, 20);
    CDataObject object;
    ASSERT_TRUE(object.SetImage(picture.m_Bitmap));
    EXPECT_TRUE(m_Edit.InsertDataObject(&object));
    EXPECT_EQ(m_Edit.GetRichEditOle()->GetObjectCount(), 1);
    REOBJECT reObject{};
    reObject.cbStruct = sizeof(reObject);
    // Without interface pointers in the answer there is nothing to release afterwards. Like other
    // OLE structures, this one needs its size set first.
    ASSERT_EQ(m_Edit.GetRichEditOle()->GetObject(0, &reObject, REO_GETOBJ_NO_INTERFACES), S_OK);
    // The control was still empty, so the picture is its very first character.
    EXPECT_EQ(reObject.cp, 0);
}

// The missing file and the null name must both fail before anything is inserted; the text and the
// object count show that no placeholder is left behind.
TEST_F(RichEditTest, AnimatedPictureFromAMissingFileChangesNothing)
{
    m_Edit.InsertString(L"before", RGB(0, 0, 0));
    EXPECT_FALSE(m_Edit.InsertImage(L"C:\\windows\\face.gif"));
    EXPECT_FALSE(m_Edit.InsertImage(static_cast<LPCWSTR>(nullptr)));
    EXPECT_EQ(Text(), L"before");
    EXPECT_EQ(m_Edit.GetRichEditOle()->GetObjectCount(), 0);
}

// The control is never created here, so these calls have to cope without a window handle. The
// empty data object that gave true on a live control gives false here.
TEST_F(RichEditTest, WithoutAWindowThereIsNoOleInterfaceAndNoPicture)
{
    CSkinRichEdit detached;
    CBitmapHolder picture(8, 8);
    EXPECT_EQ(detached.GetRichEditOle(), nullptr);
    EXPECT_FALSE(detached.InsertImage(&picture.m_Bitmap));
    CDataObject object;
    EXPECT_FALSE(detached.InsertDataObject(&object));
}

// One row of the command table: the command to send and the text and selection expected after it.
// The starting text and selection are the same for all rows.
struct CommandCase
{
    const char* pszName;
    UINT uCommand;
    const wchar_t* pszTextAfter;
    long nSelMin;   // selection after the command
    long nSelMax;   // -1: to the end (the control's closing paragraph mark included)
};

void PrintTo(const CommandCase& c, std::ostream* os)
{
    *os << c.pszName;
}

class RichEditCommandTest : public RichEditTest, public ::testing::WithParamInterface<CommandCase>
{
};

TEST_P(RichEditCommandTest, MenuCommandsActOnTheText)
{
    const CommandCase& c = GetParam();
    m_Edit.InsertString(L"hello world", RGB(0, 0, 0));
    // Selects "hello ", so Delete leaves "world" with the caret at 0, and Copy must leave both the
    // text and the range 0 to 6 untouched.
    m_Edit.SetSel(0, 6);
    // Sent as a menu would send it, with the id in wParam and no control handle, so no menu has to
    // be opened.
    m_Edit.SendMessage(WM_COMMAND, c.uCommand, 0);
    EXPECT_EQ(Text(), std::wstring(c.pszTextAfter));
    CHARRANGE cr{};
    m_Edit.GetSel(cr);
    EXPECT_EQ(cr.cpMin, c.nSelMin);
    // Select all also takes in the final paragraph mark, which GetTextLength does not count: 11
    // characters of text give an end of 12.
    const long nExpectedMax = c.nSelMax < 0 ? m_Edit.GetTextLength() + 1 : c.nSelMax;
    EXPECT_EQ(cr.cpMax, nExpectedMax);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, RichEditCommandTest,
    ::testing::Values(CommandCase{"ClearAll", CSkinRichEdit::IDM_CLEAR_ALL, L"", 0, 0},
                      CommandCase{"SelectAll", CSkinRichEdit::IDM_SELECT_ALL, L"hello world", 0, -1},
                      CommandCase{"Delete", CSkinRichEdit::IDM_DELETE_STRING, L"world", 0, 0},
                      CommandCase{"Copy", CSkinRichEdit::IDM_COPY_STRING, L"hello world", 0, 6}),
    [](const ::testing::TestParamInfo<CommandCase>& info) { return info.param.pszName; });

// Text, link and picture have to go together. The object count is checked apart from the length,
// because it is kept by the OLE side of the control.
TEST_F(RichEditTest, CleanScreenEmptiesEverything)
{
    m_Edit.InsertString(L"some text http://a.cn", RGB(0, 0, 0));
    CBitmapHolder picture(8, 8);
    m_Edit.InsertImage(&picture.m_Bitmap);
    EXPECT_TRUE(m_Edit.CleanScreen());
    EXPECT_EQ(m_Edit.GetTextLength(), 0);
    EXPECT_EQ(m_Edit.GetRichEditOle()->GetObjectCount(), 0);
}

// While the context menu shows: its commands in order and which are grey, then close it.
struct CMenuSnapshot
{
    // Both lists are filled in menu order, so the same index describes the same item in each.
    std::vector<UINT> ids;
    std::vector<bool> grey;
    bool bSeen = false;
};
// A timer callback has no parameter for user data, so the running test leaves the address of its
// local snapshot here. It is null at other times, and the callback then does nothing.
CMenuSnapshot* g_pSnapshot = nullptr;

VOID CALLBACK ReadContextMenu(HWND, UINT, UINT_PTR, DWORD)
{
    // #32768 is the system's window class for popup menus. Until one is visible the callback
    // returns, and the next tick tries again.
    HWND hMenuWnd = KivTest::FindThreadWindowOfClass(L"#32768");
    if (!g_pSnapshot || !hMenuWnd || !::IsWindowVisible(hMenuWnd))
        return;
    auto hMenu = reinterpret_cast<HMENU>(::SendMessageW(hMenuWnd, MN_GETHMENU, 0, 0));
    if (!hMenu || g_pSnapshot->bSeen)
        return;
    // Set before reading, so a later tick cannot append the same items a second time.
    g_pSnapshot->bSeen = true;
    for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i)
    {
        // A separator has no command and reports the id 0, which keeps its place in the list.
        g_pSnapshot->ids.push_back(::GetMenuItemID(hMenu, i));
        g_pSnapshot->grey.push_back((::GetMenuState(hMenu, static_cast<UINT>(i), MF_BYPOSITION) & MF_GRAYED) != 0);
    }
    ::EndMenu();
}

class RichEditContextMenuTest : public RichEditTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(RichEditContextMenuTest, CopyAndDeleteAreGreyWithoutASelection)
{
    const bool bSelection = GetParam();
    m_Edit.InsertString(L"right click here", RGB(0, 0, 0));
    // Without a selection this is SetSel(2, 2), a bare caret; with one it is SetSel(0, 5), the
    // word "right".
    m_Edit.SetSel(bSelection ? 0 : 2, 2 + (bSelection ? 3 : 0));
    CMenuSnapshot snapshot;
    g_pSnapshot = &snapshot;
    // The right click below does not return until the menu closes, so the timer that reads and
    // closes it must be started first.
    const UINT_PTR uTimer = ::SetTimer(nullptr, 0, 50, &ReadContextMenu);
    m_Edit.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(20, 8));
    ::KillTimer(nullptr, uTimer);
    // The snapshot is a local, so the global pointer is cleared before the test ends and the
    // address goes stale.
    g_pSnapshot = nullptr;

    // If no menu appeared the lists would be empty, and the comparisons below would say little
    // about the cause.
    ASSERT_TRUE(snapshot.bSeen);
    EXPECT_EQ(snapshot.ids, (std::vector<UINT>{1227, 1226, 1228, 1225, 0, 1229}));
    // The first and third items, 1227 and 1228, are grey exactly when nothing is selected. The
    // others stay enabled either way.
    EXPECT_EQ(snapshot.grey, (std::vector<bool>{!bSelection, false, !bSelection, false, false, false}));
}

INSTANTIATE_TEST_SUITE_P(Selections, RichEditContextMenuTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "WithSelection" : "WithoutSelection");
                         });

} // namespace
