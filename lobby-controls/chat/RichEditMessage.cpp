/*
 * Writes chat lines, notices and whispers into a rich edit control, with pictures and clickable
 * names. The public Insert methods build a line from shared pieces: a line break, a name in
 * brackets, coloured text, an icon or a text whose shortcuts become pictures. Whispers also pass
 * through InsertWhisperBlock, which keeps the user's selection and scroll position. Notice and
 * horn icons are loaded at first use and their bitmaps kept until the destructor. Clicks on names
 * come back through ReflectNotify to the sink. Set the expression manager before any chat text is
 * inserted.
 */
#include <windows.h>
#include <richedit.h>

#include "lobby-controls/CommonkitModule.h"
#include "lobby-controls/chat/RichEditMessage.h"
#include "platform/framework/Image.h"

namespace {

// The colour left out when a resource icon is drawn, so the background shows there.
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr int kWhisperTitleLength = 63;

// The source drawn by draw(hDC) onto a 32-bit picture of its size filled with crBack.
template <class Draw>
bool LayOnBackground(const CImage& source, COLORREF crBack, CImage& picture, Draw draw)
{
    if (!picture.Create(source.GetWidth(), source.GetHeight(), 32))
        return false;
    HDC hDC = picture.GetDC();
    CDC::FromHandle(hDC)->FillSolidRect(0, 0, source.GetWidth(), source.GetHeight(), crBack);
    draw(hDC);
    // The bitmap must be released from the device context before the caller detaches it or inserts
    // it.
    picture.ReleaseDC();
    return true;
}

} // namespace

CRichEditMessage::CRichEditMessage()
    : m_crIconBack(kWhite), m_pExpressionManager(nullptr), m_pIRichEditMessageSink(nullptr)
{
}

CRichEditMessage::~CRichEditMessage()
{
    // The data objects never free their bitmaps; the control holds copies of its own.
    for (CDataObject* pIcon : {&m_ImageDataSystem, &m_ImageDataPrompt, &m_ImageDataAffiche, &m_ImageDataTrumpet,
                               &m_ImageDataTyphon})
    {
        // An icon that was never used has no bitmap, since InsertIcon loads it on demand.
        if (HBITMAP hBitmap = pIcon->GetBitmap())
            ::DeleteObject(hBitmap);
    }
}

void* CRichEditMessage::QueryInterface(REFGUID guid, DWORD version)
{
    if (InterfaceMatches(guid, version, IID_IStringMessage))
        return static_cast<IStringMessage*>(this);
    // The cast goes by way of IStringMessage, so both queries lead to the same base of this
    // object.
    if (InterfaceMatches(guid, version, IID_IUnknownEx))
        return static_cast<IUnknownEx*>(static_cast<IStringMessage*>(this));
    return nullptr;
}

// ---- Taking over the control

void CRichEditMessage::PreSubclassWindow()
{
    CSkinRichEdit::PreSubclassWindow();
    // Serves a control that already exists, such as one from a dialog, which gets no WM_CREATE
    // here. For one still being created this call comes too early and does nothing; OnCreate then
    // does the setup.
    TakeOverMessage();
}

int CRichEditMessage::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CSkinRichEdit::OnCreate(lpCreateStruct) == -1)
        return -1;
    TakeOverMessage();
    return 0;
}

void CRichEditMessage::TakeOverMessage()
{
    // Before WM_CREATE the control answers nothing (the base has no OLE interface yet).
    if (!GetRichEditOle())
        return;
    m_SkinScrollBar.InitScroolBar(this);
    SetBackgroundColor(FALSE, kWhite);
    // The control sends EN_LINK only with this flag set. The mask is replaced as a whole, so any
    // other event needed later must be added here.
    SetEventMask(ENM_LINK);
    // The control marks no addresses by itself, which leaves the links to InsertHyperLink.
    SetAutoURLDetect(FALSE);
    // ECOOP_OR adds the option and keeps those already set.
    SetOptions(ECOOP_OR, ECO_AUTOWORDSELECTION);
}

BOOL CRichEditMessage::ReflectNotify(NMHDR* pNMHDR, LRESULT* pResult)
{
    if (pNMHDR && pNMHDR->code == EN_LINK && m_pIRichEditMessageSink)
    {
        const ENLINK* pLink = reinterpret_cast<const ENLINK*>(pNMHDR);
        // Other mouse messages over a link, such as moves, go on to the base class.
        if (pLink->msg == WM_LBUTTONDOWN || pLink->msg == WM_LBUTTONDBLCLK)
        {
            CString strLink;
            // The link covers only the name, not the brackets around it, so for ［abc］ the sink
            // gets abc.
            GetTextRange(pLink->chrg.cpMin, pLink->chrg.cpMax, strLink);
            m_pIRichEditMessageSink->OnEventStringLink(strLink, pLink->msg);
            *pResult = 0;
            return TRUE;
        }
    }
    return CSkinRichEdit::ReflectNotify(pNMHDR, pResult);
}

// ---- Settings

bool CRichEditMessage::SetExpressionManager(CExpressionManager* pExpressionManager, COLORREF crIconBack)
{
    // Only the pointer is kept, so the manager must outlive its use here.
    m_pExpressionManager = pExpressionManager;
    // Icons already loaded keep the colour they were drawn on, because InsertIcon does not load
    // them again. Set the colour before the first notice.
    m_crIconBack = crIconBack;
    return true;
}

bool CRichEditMessage::SetRichEditMessageSink(IUnknownEx* pIUnknownEx)
{
    // Cleared first, so an object without the sink interface leaves no sink behind instead of the
    // old one. Null is the way to remove the sink and counts as success.
    m_pIRichEditMessageSink = nullptr;
    if (!pIUnknownEx)
        return true;
    m_pIRichEditMessageSink = static_cast<IRichEditMessageSink*>(
        pIUnknownEx->QueryInterface(IID_IRichEditMessageSink, KIV_INTERFACE_VERSION));
    return m_pIRichEditMessageSink != nullptr;
}

// ---- Pieces

void CRichEditMessage::InsertSeparator()
{
    // The break goes in front of a line, not after it, so the first line has none above it and the
    // text doesn't end in an empty line.
    if (GetTextLength() > 0)
        InsertString(L"\r\n", CHAT_COLOR_SEPARATOR);
}

void CRichEditMessage::InsertUserLine(LPCWSTR pszUser, LPCWSTR pszText, COLORREF crText)
{
    InsertSeparator();
    // A null name is left out together with its brackets, and the rest of the line still follows.
    InsertUserAccounts(pszUser);
    InsertString(pszText, crText);
}

bool CRichEditMessage::InsertHornChat(LPCWSTR pszSendUser, LPCWSTR pszHorn, COLORREF crHorn, CDataObject& Icon,
                                      UINT uIconID, LPCWSTR pszString, COLORREF crColor)
{
    InsertUserLine(pszSendUser, pszHorn, crHorn);
    // The result is not looked at: if the icon cannot be loaded, the line is written without it.
    InsertIcon(Icon, uIconID);
    InsertString(L"说：", crHorn);
    TranslateInsertString(pszString, crColor);
    return true;
}

bool CRichEditMessage::InsertUserAccounts(LPCWSTR pszAccounts)
{
    if (!pszAccounts)
        return false;
    InsertString(L"［", CHAT_COLOR_TEXT);
    // Only the name is inserted as a link; the brackets are plain text.
    InsertHyperLink(pszAccounts);
    InsertString(L"］", CHAT_COLOR_TEXT);
    return true;
}

bool CRichEditMessage::InsertSystemTime(COLORREF crColor)
{
    SYSTEMTIME time{};
    ::GetLocalTime(&time);
    CString strTime;
    strTime.Format(L"%02d:%02d:%02d", time.wHour, time.wMinute, time.wSecond);
    InsertString(strTime, crColor);
    return true;
}

bool CRichEditMessage::LoadRichEditImage(HINSTANCE hInstance, UINT uResourceID, CDataObject& DataObject)
{
    CImage source;
    if (!source.LoadFromResource(hInstance, uResourceID))
        return false;
    CImage picture;
    // The icon is drawn on m_crIconBack without its magenta pixels, so the result is an opaque
    // picture that looks transparent on that colour.
    if (!LayOnBackground(source, m_crIconBack, picture, [&](HDC hDC) {
            source.TransparentBlt(hDC, 0, 0, source.GetWidth(), source.GetHeight(), kMagenta);
        }))
        return false;
    // Detach takes the bitmap from the local picture, which would otherwise free it on return.
    // Once SetImage succeeds it stays with DataObject until the destructor deletes it; if SetImage
    // fails it is deleted here.
    HBITMAP hBitmap = picture.Detach();
    if (!DataObject.SetImage(hBitmap))
    {
        ::DeleteObject(hBitmap);
        return false;
    }
    return true;
}

bool CRichEditMessage::InsertBitmapCopy(HBITMAP hBitmap)
{
    // Every insertion gets an OLE picture of its own: the control closes the objects of
    // text that is cleared, and a shared one would then be gone for the next line.
    return hBitmap && InsertImage(CBitmap::FromHandle(hBitmap));
}

bool CRichEditMessage::InsertIcon(CDataObject& Icon, UINT uResourceID)
{
    // Loaded once per data object. After a failed load there is still no bitmap, so the next
    // insertion tries again.
    if (!Icon.GetBitmap() && !LoadRichEditImage(CommonkitModule(), uResourceID, Icon))
        return false;
    return InsertBitmapCopy(Icon.GetBitmap());
}

bool CRichEditMessage::InsertImageFile(LPCWSTR pszImagePath)
{
    if (!pszImagePath || pszImagePath[0] == L'\0')
        return false;
    // The file is first inserted directly. Only if that fails is it decoded here, laid on the icon
    // background and inserted as a bitmap.
    if (InsertImage(pszImagePath))
        return true;
    CImage source;
    if (FAILED(source.Load(pszImagePath)))
        return false;
    CImage picture;
    if (!LayOnBackground(source, m_crIconBack, picture, [&](HDC hDC) { source.Draw(hDC, 0, 0); }))
        return false;
    return InsertBitmapCopy(picture);
}

bool CRichEditMessage::InsertNotice(CDataObject& Icon, UINT uResourceID, LPCWSTR pszString)
{
    InsertSeparator();
    // A missing icon doesn't hold back the notice text.
    InsertIcon(Icon, uResourceID);
    CHARFORMAT2W cf{};
    cf.cbSize = sizeof(cf);
    // Only colour and vertical offset are set, so the other attributes of cf are ignored. The
    // offset shifts the text from the baseline, in twips.
    cf.dwMask = CFM_COLOR | CFM_OFFSET;
    cf.crTextColor = CHAT_COLOR_NOTICE;
    cf.yOffset = CHAT_NOTICE_OFFSET;
    InsertString(pszString, cf);
    return true;
}

bool CRichEditMessage::TranslateInsertString(LPCWSTR pszString, COLORREF crColor)
{
    // Without a manager nothing is inserted, not even the plain text, so a chat line would end
    // after its fixed words.
    if (!m_pExpressionManager)
        return false;
    if (!pszString)
        return true;
    LPCWSTR pszRest = pszString;
    while (*pszRest)
    {
        tagTranslateResult result{};
        // No further shortcut: the remainder goes in as one piece of text and the loop ends.
        if (!m_pExpressionManager->TranslateString(pszRest, result) || !result.pExpressionItem)
        {
            InsertString(pszRest, crColor);
            break;
        }
        // If :) is a shortcut, "hi:)yo" gives start 2 and length 2: "hi" goes in as text, then the
        // picture, and the next round starts at "yo".
        if (result.nStartPos > 0)
            InsertString(CString(pszRest, result.nStartPos), crColor);
        // Zeroed, so a path that is not filled in reads as empty, which InsertImageFile refuses;
        // the shortcut then appears as text.
        WCHAR szImagePath[MAX_PATH] = {};
        result.pExpressionItem->GetExpressionPath(szImagePath, MAX_PATH);
        // A picture that cannot be shown leaves its shortcut as text.
        if (!InsertImageFile(szImagePath))
            InsertString(CString(pszRest + result.nStartPos, result.nDescribeLen), crColor);
        // The manager must report a length of at least 1 for a shortcut at the very start, or
        // pszRest would stay in place and the loop would not end.
        pszRest += result.nStartPos + result.nDescribeLen;
    }
    return true;
}

void CRichEditMessage::IndentEnd(LONG lIndent)
{
    // With no text selected, the paragraph format applies to the caret's paragraph alone.
    SetSel(-1, -1);
    PARAFORMAT2 pf{};
    pf.cbSize = sizeof(pf);
    // With this mask dxStartIndent is added to the present indent instead of replacing it, so a
    // call with the negative value undoes the earlier one.
    pf.dwMask = PFM_OFFSETINDENT;
    pf.dxStartIndent = lIndent;
    SendMessage(EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&pf));
}

// Appends a title line with the time, then whatever content() inserts, indented. Selection and
// scroll position are read before the first insertion and put back after each change of indent, so
// someone reading or marking older text is not disturbed. The content should end in a line break,
// because the indent is taken back from the last paragraph.
template <class Content>
void CRichEditMessage::InsertWhisperBlock(LPCWSTR pszTitle, bool bMyselfString, const SYSTEMTIME& SystemTime,
                                          Content content)
{
    CHARRANGE crSelection{0, 0};
    GetSel(crSelection);
    POINT ptScroll{0, 0};
    SendMessage(EM_GETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&ptScroll));

    CString strTitle;
    strTitle.Format(L"\r\n%s [ %02d:%02d:%02d ]\r\n", pszTitle ? pszTitle : L"", SystemTime.wHour,
                    SystemTime.wMinute, SystemTime.wSecond);
    // Time, brackets and the two line breaks take 17 characters, so a title of up to 46 leaves the
    // line whole.
    if (strTitle.GetLength() > kWhisperTitleLength)
        strTitle = strTitle.Left(kWhisperTitleLength);
    InsertString(strTitle, bMyselfString ? CHAT_COLOR_MYSELF_WHISPER : CHAT_COLOR_OTHER_WHISPER);

    // The indent moves the caret; the user's selection goes back before the content is
    // appended, so the appends keep it too instead of scrolling to the end.
    IndentEnd(CHAT_WHISPER_INDENT);
    RestoreView(crSelection, ptScroll);
    content();
    // After the content's closing line break the caret's paragraph is a new, empty one. Only that
    // one loses the indent, and the whisper above keeps it.
    IndentEnd(-CHAT_WHISPER_INDENT);
    RestoreView(crSelection, ptScroll);
}

// ---- IStringMessage

bool CRichEditMessage::InsertUserEnter(LPCWSTR pszUserName)
{
    InsertUserLine(pszUserName, L"进来了", CHAT_COLOR_SEPARATOR);
    return true;
}

bool CRichEditMessage::InsertUserLeave(LPCWSTR pszUserName)
{
    InsertUserLine(pszUserName, L"离开了", CHAT_COLOR_SEPARATOR);
    return true;
}

bool CRichEditMessage::InsertUserOffLine(LPCWSTR pszUserName)
{
    InsertUserLine(pszUserName, L"断线了，请耐心等候！", CHAT_COLOR_OFFLINE);
    return true;
}

bool CRichEditMessage::InsertNormalString(LPCWSTR pszString)
{
    InsertSeparator();
    InsertString(pszString, CHAT_COLOR_TEXT);
    return true;
}

bool CRichEditMessage::InsertSystemString(LPCWSTR pszString)
{
    // Icon object and resource id form a fixed pair: the first load decides the picture, and a
    // different id passed later with the same object would have no effect.
    return InsertNotice(m_ImageDataSystem, IDB_SYSTEM_ICON, pszString);
}

bool CRichEditMessage::InsertPromptString(LPCWSTR pszString)
{
    return InsertNotice(m_ImageDataPrompt, IDB_PROMPT_ICON, pszString);
}

bool CRichEditMessage::InsertAfficheString(LPCWSTR pszString)
{
    return InsertNotice(m_ImageDataAffiche, IDB_AFFICHE_ICON, pszString);
}

bool CRichEditMessage::InsertCustomString(LPCWSTR pszString, COLORREF crColor, COLORREF crBackColor)
{
    InsertSeparator();
    InsertString(pszString, crColor, crBackColor);
    return true;
}

bool CRichEditMessage::InsertCustomString(LPCWSTR pszString, COLORREF crColor)
{
    InsertSeparator();
    InsertString(pszString, crColor);
    return true;
}

bool CRichEditMessage::InsertExpression(LPCWSTR pszSendUser, LPCWSTR pszRecvUser, LPCWSTR pszImagePath)
{
    // Checked before anything is inserted, so a missing path doesn't leave half a line behind.
    if (!pszImagePath || pszImagePath[0] == L'\0')
        return false;
    InsertUserLine(pszSendUser, L"对", CHAT_COLOR_SEPARATOR);
    InsertUserAccounts(pszRecvUser);
    InsertString(L"说：", CHAT_COLOR_SEPARATOR);
    // A picture that cannot be shown is not reported: the words are already in the text, and the
    // result stays true.
    InsertImageFile(pszImagePath);
    return true;
}

bool CRichEditMessage::InsertExpression(LPCWSTR pszTitle, LPCWSTR pszImagePath, bool bMyselfString)
{
    SYSTEMTIME time{};
    ::GetLocalTime(&time);
    // The path isn't checked beforehand here, so an empty one still gives the title line, with no
    // picture below it.
    InsertWhisperBlock(pszTitle, bMyselfString, time, [&] {
        InsertImageFile(pszImagePath);
        // Ends the indented paragraph, as InsertWhisperBlock needs before it takes the indent
        // back.
        InsertString(L"\r\n", kWhite);
    });
    return true;
}

bool CRichEditMessage::InsertExpression(LPCWSTR pszSendUser, LPCWSTR pszImagePath)
{
    if (!pszImagePath || pszImagePath[0] == L'\0')
        return false;
    InsertUserLine(pszSendUser, L"说：", CHAT_COLOR_SEPARATOR);
    InsertImageFile(pszImagePath);
    return true;
}

bool CRichEditMessage::InsertUserChat(LPCWSTR pszSendUser, LPCWSTR pszRecvUser, LPCWSTR pszString,
                                      COLORREF crColor)
{
    // Gives ［a］对［b］说：and then the message. crColor applies to the message only; the fixed words
    // have their own colour.
    InsertUserLine(pszSendUser, L"对", CHAT_COLOR_SEPARATOR);
    InsertUserAccounts(pszRecvUser);
    InsertString(L"说：", CHAT_COLOR_SEPARATOR);
    TranslateInsertString(pszString, crColor);
    return true;
}

bool CRichEditMessage::InsertUserChat(LPCWSTR pszSendUser, LPCWSTR pszString, COLORREF crColor)
{
    InsertUserLine(pszSendUser, L"说：", CHAT_COLOR_SEPARATOR);
    TranslateInsertString(pszString, crColor);
    return true;
}

bool CRichEditMessage::InsertWhisperChat(LPCWSTR pszTitle, LPCWSTR pszString, COLORREF crColor, bool bMyselfString)
{
    SYSTEMTIME time{};
    ::GetLocalTime(&time);
    // Stamped with the present local time; the overload taking a SystemTime serves a whisper whose
    // time is already known.
    return InsertWhisperChat(pszTitle, pszString, crColor, bMyselfString, time);
}

bool CRichEditMessage::InsertWhisperChat(LPCWSTR pszTitle, LPCWSTR pszString, COLORREF crColor, bool bMyselfString,
                                         const SYSTEMTIME& SystemTime)
{
    // Capturing by reference is fine because the block runs the content before it returns.
    InsertWhisperBlock(pszTitle, bMyselfString, SystemTime, [&] {
        TranslateInsertString(pszString, crColor);
        InsertString(L"\r\n", crColor);
    });
    return true;
}

bool CRichEditMessage::InsertUserTrumpet(LPCWSTR pszSendUser, LPCWSTR pszString, COLORREF crColor)
{
    return InsertHornChat(pszSendUser, L"发小喇叭 ", CHAT_COLOR_NOTICE, m_ImageDataTrumpet, IDB_TRUMPET_ICON, pszString,
                          crColor);
}

bool CRichEditMessage::InsertUserTyphon(LPCWSTR pszSendUser, LPCWSTR pszString, COLORREF crColor)
{
    // Differs from the trumpet in its words, in their colour and in the icon; the layout comes
    // from InsertHornChat for both.
    return InsertHornChat(pszSendUser, L"发大喇叭 ", CHAT_COLOR_SEPARATOR, m_ImageDataTyphon, IDB_TYPHON_ICON,
                          pszString, crColor);
}
