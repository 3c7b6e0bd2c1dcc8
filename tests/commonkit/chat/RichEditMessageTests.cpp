// The chat view read back from the real control: what each operation writes (line breaks,
// name links in fullwidth brackets, colours, expressions split into pictures), whisper
// blocks that keep the reader's selection, link clicks, icons, and what the screen shows.
#include <windows.h>
#include <richedit.h>
#include <richole.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "ChatTestSupport.h"
#include "lobby-controls/chat/RichEditMessage.h"
#include "ui/skin/AnimatedPicture.h"
#include "tests/support/Leaks.h"

using ChatTest::CTempExpressionFile;
using ChatTest::IniEntry;

namespace {

const std::wstring kPicture = L"\xFFFC";   // how the control writes an embedded object

// Fixture with a live view in the host window and the work folder's expressions. It needs no
// TearDown of its own because the view is a child of the host, which the base fixture destroys.
class ChatViewTest : public ChatWindowTest
{
protected:
    void SetUp() override
    {
        ChatWindowTest::SetUp();
        ASSERT_TRUE(m_Manager.LoadExpression());
        ASSERT_TRUE(m_View.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY,
                                  CRect(10, 10, 500, 300), &m_Host, 900));
        // Pictures are inserted and counted through the control's OLE interface, so nothing below
        // would work without it.
        ASSERT_NE(m_View.GetRichEditOle(), nullptr);
        // The second argument is the background on which icons are laid; the icon test further
        // down changes it.
        m_View.SetExpressionManager(&m_Manager, RGB(255, 255, 255));
        // QueryInterface returns a void pointer, so the cast must name exactly the interface that
        // was asked for. The tests then write through this interface as a host program would.
        m_pMessage = static_cast<IStringMessage*>(m_View.QueryInterface(IID_IStringMessage, KIV_INTERFACE_VERSION));
        ASSERT_NE(m_pMessage, nullptr);
    }

    // The control's own characters (a paragraph end is one "\r" there), with every embedded
    // object shown as U+FFFC at its position (Wine's control reads them back as spaces);
    // GT_USECRLF then gives paragraph ends as a reader copying the text gets them.
    std::wstring Text(DWORD dwFlags = GT_USECRLF)
    {
        // Room for 8191 characters and a terminator; the size is handed over in bytes. Longer text
        // would come back cut.
        std::vector<WCHAR> buffer(8192, L'\0');
        GETTEXTEX gt{};
        gt.cb = static_cast<DWORD>(buffer.size() * sizeof(WCHAR));
        // Reads with one character per paragraph end whatever the caller asked for, because object
        // positions are counted that way. Line feeds added here would shift each picture after the
        // first break.
        gt.flags = GT_DEFAULT;
        gt.codepage = 1200;
        m_View.SendMessage(EM_GETTEXTEX, reinterpret_cast<WPARAM>(&gt), reinterpret_cast<LPARAM>(buffer.data()));
        std::wstring text = buffer.data();
        for (LONG i = 0; i < Objects(); ++i)
        {
            REOBJECT reObject{};
            reObject.cbStruct = sizeof(reObject);
            // No interface pointers are requested, so there is nothing to release. The position is
            // checked against the text before it is used as an index.
            if (m_View.GetRichEditOle()->GetObject(i, &reObject, REO_GETOBJ_NO_INTERFACES) == S_OK &&
                reObject.cp >= 0 && reObject.cp < static_cast<LONG>(text.size()))
                text[static_cast<size_t>(reObject.cp)] = L'\xFFFC';
        }
        if (!(dwFlags & GT_USECRLF))
            return text;
        // Line feeds are added after the pictures are in place, so the positions used above stay
        // right.
        std::wstring crlf;
        for (WCHAR ch : text)
            crlf += ch == L'\r' ? std::wstring(L"\r\n") : std::wstring(1, ch);
        return crlf;
    }
    LONG Objects() { return m_View.GetRichEditOle()->GetObjectCount(); }
    // Reads the format by selecting the character, and leaves it selected. A test that cares about
    // the selection must read that first.
    CHARFORMAT2W FormatAt(long nChar)
    {
        m_View.SetSel(nChar, nChar + 1);
        CHARFORMAT2W cf{};
        cf.cbSize = sizeof(cf);
        cf.dwMask = CFM_COLOR | CFM_LINK | CFM_OFFSET;
        m_View.SendMessage(EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
        return cf;
    }
    // 'L' for a link character, '.' for plain text, over the control's own characters
    // (a paragraph end is one character there).
    std::string LinkMask()
    {
        // Uses the control's own characters so that position i here is position i in the control.
        // Every character is selected in turn, which moves the selection to the end.
        const std::wstring text = Text(GT_DEFAULT);
        std::string mask;
        for (long i = 0; i < static_cast<long>(text.size()); ++i)
            mask += (FormatAt(i).dwEffects & CFE_LINK) ? 'L' : '.';
        return mask;
    }
    COLORREF ColourAt(long nChar) { return FormatAt(nChar).crTextColor; }
    // The indent belongs to the paragraph, so a caret inside it is enough. The caret stays there
    // afterwards.
    LONG IndentAt(long nChar)
    {
        m_View.SetSel(nChar, nChar);
        PARAFORMAT2 pf{};
        pf.cbSize = sizeof(pf);
        pf.dwMask = PFM_STARTINDENT;
        m_View.SendMessage(EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&pf));
        return pf.dxStartIndent;
    }
    POINT ScrollPos()
    {
        POINT pt{};
        m_View.SendMessage(EM_GETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&pt));
        return pt;
    }
    // The index must be in the loaded list; GetExpressionItem gives null past its end.
    std::wstring PicturePath(WORD wIndex)
    {
        WCHAR szPath[MAX_PATH] = {};
        m_Manager.GetExpressionItem(wIndex)->GetExpressionPath(szPath, MAX_PATH);
        return szPath;
    }

    // Declared before the view, which points to it, so it is destroyed after the view.
    CExpressionManager m_Manager;
    CRichEditMessage m_View;
    IStringMessage* m_pMessage = nullptr;
};

// ---- What each operation writes

struct WriteCase
{
    const char* pszName;
    // Gets the picture path as an argument because the table is built before any fixture, and so
    // before any manager, exists.
    std::function<bool(IStringMessage*, const std::wstring& picture)> write;
    std::wstring strExpected;
    LONG nObjects;
};

void PrintTo(const WriteCase& c, std::ostream* os)
{
    *os << c.pszName;
}

// The fixture already derives from the GoogleTest base, so just the parameter interface is added;
// TestWithParam would bring that base in a second time.
class ChatViewWriteTest : public ChatViewTest, public ::testing::WithParamInterface<WriteCase>
{
};

// Writing the same line twice shows where the break belongs: in front of a line when the view
// already has text, not after it. The first result therefore has no break at either end.
TEST_P(ChatViewWriteTest, WritesItsLine)
{
    const WriteCase& c = GetParam();
    EXPECT_TRUE(c.write(m_pMessage, PicturePath(4)));
    EXPECT_EQ(Utf8(Text()), Utf8(c.strExpected)) << "no leading break in an empty view";
    EXPECT_EQ(Objects(), c.nObjects);

    // The same line again starts on a line of its own.
    EXPECT_TRUE(c.write(m_pMessage, PicturePath(4)));
    EXPECT_EQ(Utf8(Text()), Utf8(c.strExpected + L"\r\n" + c.strExpected));
    EXPECT_EQ(Objects(), 2 * c.nObjects);
}

const COLORREF kRed = RGB(200, 0, 0);

// Only chat texts turn shortcuts into pictures; normal and custom lines keep "/wx" as it is. The
// object count includes the icons, so a notice has one without any shortcut, and the first trumpet
// line has two: its icon and the picture for "/ku".
INSTANTIATE_TEST_SUITE_P(
    Operations, ChatViewWriteTest,
    ::testing::Values(
        WriteCase{"UserEnter", [](IStringMessage* p, auto&) { return p->InsertUserEnter(L"张三"); }, L"［张三］进来了", 0},
        WriteCase{"UserLeave", [](IStringMessage* p, auto&) { return p->InsertUserLeave(L"李四"); }, L"［李四］离开了", 0},
        WriteCase{"UserOffLine", [](IStringMessage* p, auto&) { return p->InsertUserOffLine(L"王五"); },
                  L"［王五］断线了，请耐心等候！", 0},
        WriteCase{"NormalKeepsShortcuts", [](IStringMessage* p, auto&) { return p->InsertNormalString(L"普通 /wx"); },
                  L"普通 /wx", 0},
        WriteCase{"System", [](IStringMessage* p, auto&) { return p->InsertSystemString(L"系统消息"); },
                  kPicture + L"系统消息", 1},
        WriteCase{"Prompt", [](IStringMessage* p, auto&) { return p->InsertPromptString(L"提示"); }, kPicture + L"提示", 1},
        WriteCase{"Affiche", [](IStringMessage* p, auto&) { return p->InsertAfficheString(L"公告"); }, kPicture + L"公告",
                  1},
        WriteCase{"CustomWithBack",
                  [](IStringMessage* p, auto&) { return p->InsertCustomString(L"自定义", kRed, RGB(0, 0, 90)); },
                  L"自定义", 0},
        WriteCase{"Custom", [](IStringMessage* p, auto&) { return p->InsertCustomString(L"custom /wx", kRed); },
                  L"custom /wx", 0},
        WriteCase{"ExpressionToTarget",
                  [](IStringMessage* p, auto& picture) { return p->InsertExpression(L"甲", L"乙", picture.c_str()); },
                  L"［甲］对［乙］说：" + kPicture, 1},
        WriteCase{"Expression",
                  [](IStringMessage* p, auto& picture) { return p->InsertExpression(L"甲", picture.c_str()); },
                  L"［甲］说：" + kPicture, 1},
        WriteCase{"ChatToTarget",
                  [](IStringMessage* p, auto&) { return p->InsertUserChat(L"甲", L"乙", L"hi /wx there", kRed); },
                  L"［甲］对［乙］说：hi " + kPicture + L" there", 1},
        WriteCase{"ChatTwoShortcutsBackToBack",
                  [](IStringMessage* p, auto&) { return p->InsertUserChat(L"甲", L"/smile/dx!", kRed); },
                  L"［甲］说：" + kPicture + kPicture + L"!", 2},
        WriteCase{"ChatWithoutShortcut", [](IStringMessage* p, auto&) { return p->InsertUserChat(L"甲", L"a/b /", kRed); },
                  L"［甲］说：a/b /", 0},
        WriteCase{"Trumpet", [](IStringMessage* p, auto&) { return p->InsertUserTrumpet(L"甲", L"卖 /ku", kRed); },
                  L"［甲］发小喇叭 " + kPicture + L"说：卖 " + kPicture, 2},
        WriteCase{"Typhon", [](IStringMessage* p, auto&) { return p->InsertUserTyphon(L"甲", L"hello", kRed); },
                  L"［甲］发大喇叭 " + kPicture + L"说：hello", 1}),
    [](const ::testing::TestParamInfo<WriteCase>& info) { return info.param.pszName; });

TEST_F(ChatViewTest, NamesAreLinksInBlackBracketsAndTextsHaveTheirColours)
{
    m_pMessage->InsertUserEnter(L"张三");
    m_pMessage->InsertUserChat(L"甲", L"乙", L"hey", kRed);
    m_pMessage->InsertUserOffLine(L"丙");
    // ［张三］进来了 | ［甲］对［乙］说：hey | ［丙］断线了，请耐心等候！
    EXPECT_EQ(LinkMask(), ".LL....." ".L...L......." ".L...........");
    EXPECT_EQ(ColourAt(0), CHAT_COLOR_TEXT);
    EXPECT_EQ(ColourAt(3), CHAT_COLOR_TEXT);
    EXPECT_EQ(ColourAt(4), CHAT_COLOR_SEPARATOR);              // 进
    EXPECT_EQ(ColourAt(7), CHAT_COLOR_SEPARATOR);              // the line break
    // Offsets count one character per break. The first line has 7 characters and a break, so the
    // second starts at 8; that one has 12 and a break, so the third starts at 8 + 13 = 21.
    EXPECT_EQ(ColourAt(8 + 3), CHAT_COLOR_SEPARATOR);          // 对
    EXPECT_EQ(ColourAt(8 + 7), CHAT_COLOR_SEPARATOR);          // 说
    EXPECT_EQ(ColourAt(8 + 9), kRed);                                       // h
    EXPECT_EQ(ColourAt(21 + 3), CHAT_COLOR_OFFLINE);          // 断
}

TEST_F(ChatViewTest, ShortcutInTheMiddleSplitsTheTextAroundItsPicture)
{
    m_pMessage->InsertUserChat(L"甲", L"ab /jy cd", kRed);
    const std::wstring text = Text(GT_DEFAULT);
    ASSERT_EQ(Utf8(text), Utf8(L"［甲］说：ab " + kPicture + L" cd"));
    ASSERT_EQ(Objects(), 1);
    REOBJECT reObject{};
    reObject.cbStruct = sizeof(reObject);
    ASSERT_EQ(m_View.GetRichEditOle()->GetObject(0, &reObject, REO_GETOBJ_NO_INTERFACES), S_OK);
    // The name part takes characters 0 to 4 and "ab " takes 5 to 7, so the picture is at 8 and "
    // cd" at 9 to 11. The text after a picture must get the chat colour again, which the loop
    // checks on both sides.
    EXPECT_EQ(reObject.cp, 8) << "the picture stands where the shortcut was";
    for (long i : {5L, 6L, 7L, 9L, 10L, 11L})
        EXPECT_EQ(ColourAt(i), kRed) << "character " << i;
}

// The chat text goes through the manager, and without one TranslateInsertString writes nothing and
// returns false. The name part does not depend on it, so the insert calls still succeed, and the
// trumpet's icon appears as well.
TEST_F(ChatViewTest, WithoutAManagerChatWritesNameButNoText)
{
    m_View.SetExpressionManager(nullptr, RGB(255, 255, 255));
    EXPECT_FALSE(m_View.TranslateInsertString(L"lost /wx", kRed));
    EXPECT_EQ(Text(), L"");
    EXPECT_TRUE(m_pMessage->InsertUserChat(L"甲", L"hello", kRed));
    EXPECT_TRUE(m_pMessage->InsertUserTrumpet(L"乙", L"hello", kRed));
    EXPECT_EQ(Utf8(Text()), Utf8(L"［甲］说：\r\n［乙］发小喇叭 " + kPicture + L"说："));
}

TEST_F(ChatViewTest, PictureThatCannotBeShownLeavesItsShortcut)
{
    // Indexes 0 to 19 share "qq", so "/qq" resolves to index 0, which has a picture, while "/zz"
    // resolves to 20, which has none.
    std::vector<IniEntry> entries(21, IniEntry{L"qq", nullptr, nullptr});
    entries[20] = IniEntry{L"zz", nullptr, nullptr};   // no 020.GIF in the work folder
    CTempExpressionFile file;
    file.Write(entries);
    CExpressionManager missing;
    missing.LoadExpression(file.Path().c_str());
    m_View.SetExpressionManager(&missing, RGB(255, 255, 255));
    m_pMessage->InsertUserChat(L"甲", L"a/zzb /qq", kRed);
    // Failing to show one picture must not end the translation: "/zz" stays as text and the search
    // goes on to "/qq".
    EXPECT_EQ(Utf8(Text()), Utf8(L"［甲］说：a/zzb " + kPicture));
    EXPECT_EQ(Objects(), 1);
    EXPECT_EQ(ColourAt(7), kRed) << "the kept shortcut is chat text";
}

// The path is checked before anything is written; otherwise a refused call would leave a name
// without a message. A path that is given but cannot be read is a different case: the line is
// written and the call succeeds.
TEST_F(ChatViewTest, EmptyPicturePathIsRefusedAndWritesNothing)
{
    EXPECT_FALSE(m_pMessage->InsertExpression(L"甲", L"乙", L""));
    EXPECT_FALSE(m_pMessage->InsertExpression(L"甲", L"乙", static_cast<LPCWSTR>(nullptr)));
    EXPECT_FALSE(m_pMessage->InsertExpression(L"甲", L""));
    EXPECT_EQ(Text(), L"");
    // An unreadable picture still writes the line, without the picture.
    EXPECT_TRUE(m_pMessage->InsertExpression(L"甲", L"C:\\nowhere\\none.GIF"));
    EXPECT_EQ(Utf8(Text()), Utf8(L"［甲］说："));
    EXPECT_EQ(Objects(), 0);
    EXPECT_FALSE(m_View.InsertUserAccounts(nullptr));
}

// The icon is character 0, the notice 1 and 2, the break 3, so the plain line starts at 4. It must
// not inherit the colour or the raised offset of the notice before it.
TEST_F(ChatViewTest, NoticesAreRaisedRedAfterTheirIcon)
{
    m_pMessage->InsertSystemString(L"维护");
    m_pMessage->InsertNormalString(L"plain");
    const CHARFORMAT2W notice = FormatAt(1);
    EXPECT_EQ(notice.crTextColor, CHAT_COLOR_NOTICE);
    EXPECT_EQ(notice.yOffset, CHAT_NOTICE_OFFSET);
    const CHARFORMAT2W plain = FormatAt(4);
    EXPECT_EQ(plain.crTextColor, CHAT_COLOR_TEXT);
    EXPECT_EQ(plain.yOffset, 0);
}

// ---- Whisper blocks

TEST_F(ChatViewTest, WhisperBlockHasAStampedTitleAndAnIndentedBody)
{
    // The fields run year, month, weekday, day, hour, minute, second, milliseconds, so this is
    // 09:05:07. A fixed time makes the stamp comparable as text.
    const SYSTEMTIME time{2024, 3, 0, 9, 9, 5, 7, 0};
    m_View.InsertWhisperChat(L"我说", L"hi /wx", kRed, true, time);
    m_View.InsertWhisperChat(L"他说", L"ok", kRed, false, time);
    // A block brings its own breaks at both ends, unlike the ordinary lines, so an empty line
    // stands between two whispers.
    EXPECT_EQ(Utf8(Text()), Utf8(L"\r\n我说 [ 09:05:07 ]\r\nhi " + kPicture + L"\r\n" + L"\r\n他说 [ 09:05:07 ]\r\nok\r\n"));
    // \r 我说 [ 09:05:07 ] \r hi P \r \r 他说 ...
    EXPECT_EQ(ColourAt(1), CHAT_COLOR_MYSELF_WHISPER);
    EXPECT_EQ(ColourAt(19), kRed);
    // In the control's characters the first block is a break at 0, the title at 1 to 15, a break
    // at 16, the body at 17 to 20 and a break at 21. The second opens with a break at 22, has its
    // title from 23 and its body from 39.
    EXPECT_EQ(IndentAt(1), 0) << "the title is not indented";
    EXPECT_EQ(IndentAt(19), CHAT_WHISPER_INDENT) << "the body is";
    EXPECT_EQ(IndentAt(24), 0) << "and what follows is not";
    EXPECT_EQ(ColourAt(25), CHAT_COLOR_OTHER_WHISPER);
    EXPECT_EQ(IndentAt(39), CHAT_WHISPER_INDENT);
    // Position 42 is the empty paragraph after the last break. If the indent stayed on there, the
    // next line written would be indented too.
    EXPECT_EQ(IndentAt(42), 0);
}

TEST_F(ChatViewTest, WhisperWithTheLocalTimeAndAPicture)
{
    m_pMessage->InsertWhisperChat(L"我", L"x", kRed, true);
    m_pMessage->InsertExpression(L"我", PicturePath(2).c_str(), false);
    // This overload stamps the block with the current time, so the digits can be matched only by a
    // pattern.
    const std::wregex pattern(L"\r\n我 \\[ \\d\\d:\\d\\d:\\d\\d \\]\r\nx\r\n\r\n我 \\[ \\d\\d:\\d\\d:\\d\\d \\]\r\n\xFFFC\r\n");
    EXPECT_TRUE(std::regex_match(Text(), pattern)) << Utf8(Text());
    EXPECT_EQ(Objects(), 1);
    // The first block takes characters 0 to 17, the second has its picture at 34, and 35 is the
    // break that ends the picture's line.
    EXPECT_EQ(ColourAt(35), RGB(255, 255, 255)) << "the picture's line ends in white";
}

TEST_F(ChatViewTest, LongWhisperTitleIsCutToSixtyThree)
{
    const SYSTEMTIME time{2024, 3, 0, 9, 9, 5, 7, 0};
    m_View.InsertWhisperChat(std::wstring(80, L'x').c_str(), L"body", kRed, true, time);
    // The limit covers the whole title with its leading break: two characters for CR and LF plus
    // 61 of the name make 63. The stamp and the break behind the title fall past the cut, so the
    // body follows on the same line.
    EXPECT_EQ(Utf8(Text()), Utf8(L"\r\n" + std::wstring(61, L'x') + L"body\r\n"));
}

// The parameter picks the kind of whisper, true for text and false for a picture, because both
// must treat the reader's selection alike.
class WhisperSelectionTest : public ChatViewTest, public ::testing::WithParamInterface<bool>
{
protected:
    void Whisper()
    {
        if (GetParam())
            m_pMessage->InsertWhisperChat(L"他", L"a new whisper /wx", kRed, false);
        else
            m_pMessage->InsertExpression(L"他", PicturePath(1).c_str(), false);
    }
    void Fill()
    {
        // Sixty lines are far more than a view 290 pixels high can show, so there is something to
        // scroll.
        for (int i = 0; i < 60; ++i)
            m_pMessage->InsertNormalString((L"line " + std::to_wstring(i)).c_str());
        ChatTest::Pump(40);
    }
};

TEST_P(WhisperSelectionTest, KeepsTheReadersSelectionAndView)
{
    Fill();
    POINT ptTop{0, 0};
    m_View.SendMessage(EM_SETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&ptTop));
    m_View.SetSel(7, 12);
    ChatTest::Pump(30);
    // Read after the selection is set, since setting it may scroll the view by itself.
    const POINT ptBefore = ScrollPos();

    Whisper();
    ChatTest::Pump(60);

    CHARRANGE cr{};
    // The selection is read before IndentAt is called, because that helper moves it.
    m_View.GetSel(cr);
    EXPECT_EQ(cr.cpMin, 7);
    EXPECT_EQ(cr.cpMax, 12);
    EXPECT_EQ(ScrollPos().y, ptBefore.y) << "the reader stays where they were";
    EXPECT_EQ(IndentAt(7), 0) << "the reader's paragraph keeps its indent";
}

TEST_P(WhisperSelectionTest, WithoutASelectionShowsTheEnd)
{
    Fill();
    POINT ptTop{0, 0};
    m_View.SendMessage(EM_SETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&ptTop));
    // A caret without any selected text does not count as a reader's selection, so the view is
    // free to follow the new whisper.
    m_View.SetSel(3, 3);
    ChatTest::Pump(30);

    Whisper();
    // Waits for the scroll instead of checking once, since the view may not have moved yet when
    // the insert returns.
    ASSERT_TRUE(ChatTest::PumpUntil([&] { return ScrollPos().y > 0; }));
    ChatTest::Pump(30);
    // The last line is in view.
    POINTL ptLast{};
    // EM_POSFROMCHAR gives client coordinates, so a character scrolled out above has a negative y
    // and one below the view has a y past the client height.
    m_View.SendMessage(EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&ptLast), m_View.GetTextLength() - 1);
    CRect rcClient;
    m_View.GetClientRect(&rcClient);
    EXPECT_GE(ptLast.y, 0);
    EXPECT_LT(ptLast.y, rcClient.bottom);
}

INSTANTIATE_TEST_SUITE_P(Kinds, WhisperSelectionTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Text" : "Picture";
                         });

// ---- Links, interfaces, icons

class CLinkSink : public IRichEditMessageSink
{
public:
    // With false the sink answers no interface at all, which stands for an object the view has to
    // refuse.
    explicit CLinkSink(bool bAnswers) : m_bAnswers(bAnswers) {}
    // The sinks live on the test's stack, so there is nothing to free.
    void Release() override {}
    void* QueryInterface(REFGUID guid, DWORD version) override
    {
        if (m_bAnswers && InterfaceMatches(guid, version, IID_IRichEditMessageSink))
            return static_cast<IRichEditMessageSink*>(this);
        return nullptr;
    }
    void OnEventStringLink(LPCWSTR pszString, UINT uMessage) override
    {
        // Copies the text at once, so the record does not depend on the view's buffer; null is
        // recorded as empty text.
        m_Links.emplace_back(pszString ? pszString : L"", uMessage);
    }
    std::vector<std::pair<std::wstring, UINT>> m_Links;

private:
    bool m_bAnswers;
};

TEST_F(ChatViewTest, ClickOnANameTellsTheSinkTheName)
{
    CLinkSink sink(true);
    ASSERT_TRUE(m_View.SetRichEditMessageSink(&sink));
    m_pMessage->InsertUserEnter(L"张三丰");
    ChatTest::Pump(30);
    POINTL pt{};
    // Character 2 is the second one of the name, after the opening bracket at 0. The few pixels
    // added below move the point from the character's corner to its inside.
    m_View.SendMessage(EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&pt), 2);
    const LPARAM lParam = MAKELPARAM(pt.x + 2, pt.y + 4);

    m_View.SendMessage(WM_MOUSEMOVE, 0, lParam);
    EXPECT_TRUE(sink.m_Links.empty()) << "hovering is not a click";
    m_View.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, lParam);
    m_View.SendMessage(WM_LBUTTONUP, 0, lParam);
    // Press and release together must give one notice, not two. It is the press that is reported,
    // as the message below shows, and the text is the name without its brackets.
    ASSERT_EQ(sink.m_Links.size(), 1u);
    EXPECT_EQ(Utf8(sink.m_Links[0].first), Utf8(L"张三丰"));
    EXPECT_EQ(sink.m_Links[0].second, static_cast<UINT>(WM_LBUTTONDOWN));

    // A sink that refuses the interface is not kept, and the old one is gone too.
    CLinkSink refusing(false);
    EXPECT_FALSE(m_View.SetRichEditMessageSink(&refusing));
    m_View.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, lParam);
    m_View.SendMessage(WM_LBUTTONUP, 0, lParam);
    // The count stays at 1: the refused sink has replaced the old one with nothing, so this click
    // is reported to nobody.
    EXPECT_EQ(sink.m_Links.size(), 1u);
    EXPECT_TRUE(m_View.SetRichEditMessageSink(nullptr));
}

// Made by the view itself or taken over from a dialog's control: either way it asks for
// link notices only, finds no addresses of its own and selects whole words.
class ChatViewTakeOverTest : public ChatWindowTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(ChatViewTakeOverTest, SetsUpTheControl)
{
    // A view of its own instead of the fixture's, because the way it gets its window is what is
    // being tested.
    CRichEditMessage view;
    const CRect rc(10, 10, 300, 200);
    if (GetParam())
    {
        ASSERT_TRUE(view.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, rc, &m_Host, 901));
    }
    else
    {
        HWND hEdit = ::CreateWindowExW(0, CRichEditCtrl::GetClassName(), L"", WS_CHILD | WS_VISIBLE | ES_MULTILINE,
                                       rc.left, rc.top, rc.Width(), rc.Height(), m_Host.GetSafeHwnd(),
                                       reinterpret_cast<HMENU>(902), nullptr, nullptr);
        ASSERT_NE(hEdit, nullptr);
        ::SendMessageW(hEdit, EM_AUTOURLDETECT, TRUE, 0);
        ::SendMessageW(hEdit, EM_SETEVENTMASK, 0, ENM_CHANGE | ENM_SELCHANGE);
        // Address detection and other event notices were switched on just before, so the checks
        // below pass only if taking over the control resets them.
        ASSERT_TRUE(view.SubclassWindow(hEdit));
    }
    ASSERT_NE(view.GetRichEditOle(), nullptr);
    // Compared for equality, not as a bit test: a leftover flag would bring notices the view did
    // not ask for.
    EXPECT_EQ(view.GetEventMask(), static_cast<DWORD>(ENM_LINK));
    EXPECT_FALSE(view.SendMessage(EM_GETAUTOURLDETECT));
    EXPECT_TRUE(view.SendMessage(EM_GETOPTIONS) & ECO_AUTOWORDSELECTION);
    view.InsertNormalString(L"http://a.cn");
    CHARFORMAT2W cf{};
    cf.cbSize = sizeof(cf);
    cf.dwMask = CFM_LINK;
    // Character 8 is the dot inside the address. Detection by the control is off, so the link
    // effect must have been set while the text was inserted.
    view.SetSel(8, 9);
    view.SendMessage(EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
    EXPECT_TRUE(cf.dwEffects & CFE_LINK) << "addresses are still links, made by the writer";
    // The local view has to close its window before it goes out of scope.
    view.DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(Ways, ChatViewTakeOverTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Created" : "Subclassed";
                         });

TEST_F(ChatViewTest, AnswersItsInterfacesByTheVersionRule)
{
    EXPECT_EQ(m_View.QueryInterface(IID_IStringMessage, KIV_INTERFACE_VERSION), static_cast<IStringMessage*>(&m_View));
    // The cast names the path through IStringMessage. The returned address must be exactly that
    // base, because the caller gets a void pointer and cannot adjust it.
    EXPECT_EQ(m_View.QueryInterface(IID_IUnknownEx, KIV_INTERFACE_VERSION),
              static_cast<IUnknownEx*>(static_cast<IStringMessage*>(&m_View)));
    EXPECT_EQ(m_View.QueryInterface(IID_IStringMessage, 0x06010200), nullptr) << "a newer sub version";
    // The view calls this interface on its sink but does not offer it itself.
    EXPECT_EQ(m_View.QueryInterface(IID_IRichEditMessageSink, KIV_INTERFACE_VERSION), nullptr);
    m_pMessage->Release();
    EXPECT_TRUE(::IsWindow(m_View.GetSafeHwnd())) << "Release leaves the view to its window";
}

TEST_F(ChatViewTest, IconIsLaidOnTheIconBackground)
{
    const COLORREF crBack = RGB(10, 200, 30);
    m_View.SetExpressionManager(&m_Manager, crBack);
    CDataObject missing;
    // An id without a bitmap must fail and leave the data object empty, so the caller can tell
    // there is nothing to insert.
    EXPECT_FALSE(m_View.LoadRichEditImage(::GetModuleHandleW(L"Commonkit.dll"), 4999, missing));
    EXPECT_EQ(missing.GetBitmap(), nullptr);

    CDataObject icon;
    // GetModuleHandleW finds a library that is already loaded and adds no reference, so there is
    // no handle to free afterwards.
    ASSERT_TRUE(m_View.LoadRichEditImage(::GetModuleHandleW(L"Commonkit.dll"), CRichEditMessage::IDB_SYSTEM_ICON, icon));
    HBITMAP hBitmap = icon.GetBitmap();
    ASSERT_NE(hBitmap, nullptr);
    BITMAP info{};
    ASSERT_EQ(::GetObjectW(hBitmap, sizeof(info), &info), static_cast<int>(sizeof(info)));
    EXPECT_EQ(info.bmWidth, 16);
    EXPECT_EQ(info.bmHeight, 16);
    EXPECT_EQ(info.bmBitsPixel, 32);
    HDC hDC = ::CreateCompatibleDC(nullptr);
    // The previous object is kept to be selected back before the clean-up: GDI does not delete a
    // bitmap that is still selected into a device context. The test deletes the bitmap itself.
    HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
    EXPECT_EQ(::GetPixel(hDC, 0, 0), crBack) << "the magenta corner shows the background";
    // This point lies inside the drawing, so it must show neither the background nor the magenta
    // that marks transparent pixels.
    EXPECT_NE(::GetPixel(hDC, 8, 3), crBack);
    EXPECT_NE(::GetPixel(hDC, 8, 3), RGB(255, 0, 255));
    ::SelectObject(hDC, hOld);
    ::DeleteDC(hDC);
    ::DeleteObject(hBitmap);
}

TEST_F(ChatViewTest, LinesWithPicturesLeaveNoGdiObjectsOnceCleared)
{
    // A round writes four objects: two expressions, a notice icon and a whisper picture. Twenty
    // rounds make 80, so a single object lost per picture would show clearly.
    auto burst = [&] {
        for (int i = 0; i < 20; ++i)
        {
            m_pMessage->InsertUserChat(L"甲", L"hi /wx and /dx", kRed);
            m_pMessage->InsertSystemString(L"notice");
            m_pMessage->InsertWhisperChat(L"我", L"/ku", kRed, true);
        }
        m_View.CleanScreen();
        ChatTest::Pump(20);
    };
    // The first burst creates whatever is kept for later use, such as cached icons, so that it is
    // not mistaken for a leak.
    burst();
    const DWORD dwBefore = KivTest::GdiObjectCount();
    burst();
    burst();
    // The two bursts after the baseline insert 160 objects; the margin of 4 allows for small
    // changes in the process while a real leak would still exceed it.
    EXPECT_LE(KivTest::GdiObjectCount(), dwBefore + 4);
    // Icons still come after the screen was cleared.
    m_pMessage->InsertPromptString(L"again");
    EXPECT_EQ(Objects(), 1);
}

TEST_F(ChatViewTest, ScreenShowsTextAndPictures)
{
    m_pMessage->InsertUserEnter(L"张三");
    m_pMessage->InsertSystemString(L"欢迎来到游戏大厅，请文明聊天。");
    m_pMessage->InsertUserChat(L"张三", L"李四", L"你好 /wx 今天一起玩吗？", RGB(0, 0, 160));
    m_pMessage->InsertUserChat(L"李四", L"好的 /dx/ku", RGB(160, 0, 0));
    m_pMessage->InsertUserTrumpet(L"王五", L"出售金币 /smile", RGB(0, 120, 0));
    const SYSTEMTIME time{2024, 3, 0, 9, 21, 15, 0, 0};
    m_View.InsertWhisperChat(L"你对李四说", L"稍等 /hx", RGB(0, 0, 0), true, time);
    ChatTest::Pump(100);
    const KivTest::CCapture shot = ChatTest::CaptureClient(m_View.GetSafeHwnd());
    shot.SavePng(KivTest::ScreenshotFolder() + L"\\chat_view.png");
    EXPECT_GT(shot.CountInk(RGB(255, 255, 255)), 2000) << "text and pictures on the white view";

    // The first picture of the third line: the placeholder's own colours, not white.
    const long nPicture = static_cast<long>(Text(GT_DEFAULT).find(L'\xFFFC', 20));
    POINTL pt{};
    m_View.SendMessage(EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&pt), nPicture);
    // The placeholder pictures are pale yellow faces, 24 x 24.
    int nFace = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            nFace += ChatTest::Near(ChatTest::PixelOf(shot, pt.x + x, pt.y + y), RGB(0xFF, 0xF2, 0xC8), 12);
    // The 24 x 24 square has 576 pixels, so more than half must be close to the face colour; the
    // tolerance of 12 absorbs small differences in drawing.
    EXPECT_GT(nFace, 300) << "the expression is drawn where it stands";
}


// ---- Animated pictures

// The picture's pixels as the screen shows them, where the character at nChar stands.
std::vector<DWORD> PictureOnScreen(CRichEditMessage& view, long nChar)
{
    // Returns the 576 pixels row by row, so two readings can be compared as a whole to see whether
    // the picture changed. The position is asked for on each call.
    POINTL pt{};
    view.SendMessage(EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&pt), nChar);
    const KivTest::CCapture shot = ChatTest::CaptureClient(view.GetSafeHwnd());
    std::vector<DWORD> pixels;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            pixels.push_back(ChatTest::PixelOf(shot, pt.x + x, pt.y + y));
    return pixels;
}

TEST_F(ChatViewTest, ExpressionMovesWhileShownAndStopsWhenCleared)
{
    // The live count covers the whole process, so the test compares against this starting value
    // and not against zero.
    const int nLiveBefore = CAnimatedPicture::GetLiveCount();
    m_pMessage->InsertUserChat(L"张三", L"看 /wx", RGB(0, 0, 160));
    ASSERT_EQ(Objects(), 1);
    EXPECT_EQ(CAnimatedPicture::GetLiveCount(), nLiveBefore + 1) << "the animated picture, not a still copy";
    const long nPicture = static_cast<long>(Text(GT_DEFAULT).find(L'\xFFFC'));
    ASSERT_NE(nPicture, static_cast<long>(std::wstring::npos));

    ChatTest::Pump(50);
    // Kept as the reference frame. It is taken after a short pump, when the view has had time to
    // draw.
    const std::vector<DWORD> first = PictureOnScreen(m_View, nPicture);
    int nFace = 0;
    for (DWORD px : first)
        nFace += ChatTest::Near(px, RGB(0xFF, 0xF2, 0xC8), 12);
    EXPECT_GT(nFace, 300) << "the face is drawn where its character stands";
    // The placeholder's four frames differ in where the dot stands: the screen changes.
    EXPECT_TRUE(ChatTest::PumpUntil([&] { return PictureOnScreen(m_View, nPicture) != first; }, 3000))
        << "the picture moved on the screen";

    // Saving is tried while the animated object is still in the text, because it is that object
    // which must not make the save fail.
    const std::wstring strSaved = KivTest::WorkDirectory() + L"\\moving_face.rtf";
    EXPECT_TRUE(m_View.SaveMessage(strSaved.c_str())) << "a moving picture does not stop the text from being saved";
    ::DeleteFileW(strSaved.c_str());

    m_View.CleanScreen();
    // The picture may be let go a little after the view is cleared, so the count is polled for up
    // to two seconds.
    EXPECT_TRUE(ChatTest::PumpUntil([&] { return CAnimatedPicture::GetLiveCount() == nLiveBefore; }, 2000))
        << "clearing the view lets go of the picture and its timer";
}

TEST_F(ChatViewTest, FileThatIsNoAnimationFallsBackToTheStillPicture)
{
    // A bitmap file decodes as a still picture only: the view inserts that instead.
    const std::wstring strPng = KivTest::WorkDirectory() + L"\\still_face.bmp";
    {
        const int cx = 20, cy = 20;
        // Bitmap rows must fill a multiple of four bytes. A row of 20 pixels at 3 bytes takes 60,
        // so no padding is needed and 60 * 20 = 1200 bytes are enough.
        std::vector<BYTE> pixels(static_cast<size_t>(cx) * cy * 3, 0x80);
        BITMAPINFOHEADER info{sizeof(BITMAPINFOHEADER), cx, cy, 1, 24, BI_RGB};
        BITMAPFILEHEADER file{};
        // The bytes "BM" as a little-endian word, the signature of a bitmap file.
        file.bfType = 0x4D42;
        // The pixels follow directly after the two headers, 14 + 40 = 54 bytes into the file.
        file.bfOffBits = sizeof(file) + sizeof(info);
        file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size());
        // Opened without sharing, so the handle has to be closed before the view can read the
        // file.
        HANDLE hBmp = ::CreateFileW(strPng.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(hBmp, INVALID_HANDLE_VALUE);
        DWORD dw = 0;
        ::WriteFile(hBmp, &file, sizeof(file), &dw, nullptr);
        ::WriteFile(hBmp, &info, sizeof(info), &dw, nullptr);
        ::WriteFile(hBmp, pixels.data(), static_cast<DWORD>(pixels.size()), &dw, nullptr);
        ::CloseHandle(hBmp);
    }
    const int nLiveBefore = CAnimatedPicture::GetLiveCount();
    // InsertImage takes animations alone and inserts nothing here. InsertExpression goes on to the
    // still picture, which is why the same file succeeds two lines further down.
    EXPECT_FALSE(m_View.InsertImage(strPng.c_str())) << "no GIF frames in a bitmap file";
    EXPECT_EQ(Objects(), 0);
    EXPECT_TRUE(m_pMessage->InsertExpression(L"甲", strPng.c_str()));
    EXPECT_EQ(Objects(), 1) << "the still picture";
    // The still copy is no animated object, so it must not raise the live count.
    EXPECT_EQ(CAnimatedPicture::GetLiveCount(), nLiveBefore);

    // Garbage named like a GIF is no picture at all: the shortcut's text stays.
    const std::wstring strGarbage = KivTest::WorkDirectory() + L"\\garbage_face.gif";
    HANDLE hFile = ::CreateFileW(strGarbage.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(hFile, INVALID_HANDLE_VALUE);
    // Begins with a real GIF signature, so neither the file name nor the first bytes are enough to
    // accept it: the decoding itself has to fail.
    const char garbage[] = "GIF89a\x10\x00\x10\x00 not a picture";
    DWORD dwWritten = 0;
    ::WriteFile(hFile, garbage, sizeof(garbage), &dwWritten, nullptr);
    ::CloseHandle(hFile);
    EXPECT_FALSE(m_View.InsertImage(strGarbage.c_str()));
    // The object counted here is the still bitmap from above; the failed insert must leave it and
    // the text alone.
    EXPECT_EQ(Objects(), 1) << "nothing more went in";
    EXPECT_EQ(CAnimatedPicture::GetLiveCount(), nLiveBefore);
    ::DeleteFileW(strGarbage.c_str());
    ::DeleteFileW(strPng.c_str());
}

} // namespace
