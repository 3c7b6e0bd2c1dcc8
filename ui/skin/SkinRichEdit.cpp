/*
 * Appends text, links and pictures to a rich edit control while keeping the user's selection, and
 * streams its content to and from RTF files. The insertions share one pattern: remember selection
 * and scroll position, move the caret to the end, insert, then restore the view or scroll to the
 * bottom. Coloured text and hyperlinks build a CHARFORMAT2W and meet in one InsertString, which
 * splits the text into plain and link runs. Pictures need the control's OLE interface, taken once
 * the window exists. Choices from the right-click menu come back through OnCommand.
 */
#include <windows.h>
#include <oleauto.h>

#include "platform/framework/CommonDialogs.h"
#include "ui/skin/AnimatedPicture.h"
#include "ui/skin/SkinMenu.h"
#include "ui/skin/SkinRichEdit.h"

namespace {

const WCHAR kLinkPrefix[] = L"http://";
constexpr size_t kLinkPrefixLength = 7;

template <class T>
void SafeRelease(T*& pInterface)
{
    if (pInterface)
        pInterface->Release();
    pInterface = nullptr;
}

bool IsLinkStart(LPCWSTR pszText, size_t nRemaining)
{
    return nRemaining > kLinkPrefixLength && ::wcsncmp(pszText, kLinkPrefix, kLinkPrefixLength) == 0 &&
           CSkinRichEdit::EfficacyUrlChar(pszText[kLinkPrefixLength]);
}

} // namespace

CSkinRichEdit::CSkinRichEdit() : m_pIRichEditOle(nullptr) {}

CSkinRichEdit::~CSkinRichEdit()
{
    ReleaseOle();
}

void CSkinRichEdit::ReleaseOle()
{
    SafeRelease(m_pIRichEditOle);
}

void CSkinRichEdit::TakeOver()
{
    // While the window is still being made the control answers nothing: WM_CREATE comes back.
    if (!::IsWindow(m_hWnd))
        return;
    // The mask is replaced as a whole, so of the maskable notifications just EN_LINK reaches the
    // owner.
    SetEventMask(ENM_LINK);
    SetOptions(ECOOP_OR, ECO_NOHIDESEL);
    // Both PreSubclassWindow and OnCreate come here; the test keeps the second call from taking
    // another reference that nothing would release.
    if (!m_pIRichEditOle)
        m_pIRichEditOle = GetIRichEditOle();
}

void CSkinRichEdit::PreSubclassWindow()
{
    CRichEditCtrl::PreSubclassWindow();
    TakeOver();
}

int CSkinRichEdit::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CRichEditCtrl::OnCreate(lpCreateStruct) == -1)
        return -1;
    TakeOver();
    return 0;
}

void CSkinRichEdit::OnDestroy()
{
    CRichEditCtrl::OnDestroy();
    ReleaseOle();
}

bool CSkinRichEdit::CleanScreen()
{
    SetSel(0, GetTextLength());
    ReplaceSel(L"");
    return true;
}

bool CSkinRichEdit::EfficacyUrlChar(WCHAR chChar)
{
    if ((chChar >= L'0' && chChar <= L'9') || (chChar >= L'a' && chChar <= L'z') || (chChar >= L'A' && chChar <= L'Z'))
        return true;
    switch (chChar)
    {
    case L'.': case L'/': case L':': case L'=': case L'+': case L'?': case L'#': case L'%': case L'&':
        return true;
    default:
        return false;
    }
}

bool CSkinRichEdit::EfficacyUrlString(LPCWSTR)
{
    return true;
}

void CSkinRichEdit::RestoreView(const CHARRANGE& crSelection, const POINT& ptScroll)
{
    if (crSelection.cpMin != crSelection.cpMax)
    {
        CHARRANGE crRestore = crSelection;
        SetSel(crRestore);
        // Appending moves the caret to the end, which scrolls the control under Wine.
        POINT ptRestore = ptScroll;
        SendMessage(EM_SETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&ptRestore));
    }
    else
    {
        // Posted rather than sent, so the scroll happens when the message loop gets to it, after
        // the insertion has returned.
        PostMessage(WM_VSCROLL, SB_BOTTOM, 0);
    }
}

bool CSkinRichEdit::InsertString(LPCWSTR pszString, CHARFORMAT2W& CharFormat)
{
    if (!pszString || !::IsWindow(m_hWnd))
        return true;
    CHARRANGE crSelection{0, 0};
    GetSel(crSelection);
    POINT ptScroll{0, 0};
    SendMessage(EM_GETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&ptScroll));

    // Plain runs say "no link" outright: the insertion point would otherwise carry on the
    // link of the character before it.
    CHARFORMAT2W cfPlain = CharFormat;
    cfPlain.cbSize = sizeof(CHARFORMAT2W);
    // A caller that names CFM_LINK keeps its own choice: InsertHyperLink sets the effect, so
    // cfPlain is itself a link format and the whole text becomes a link. For other callers the bit
    // is cleared here and then enforced through the mask.
    if (!(cfPlain.dwMask & CFM_LINK))
        cfPlain.dwEffects &= ~CFE_LINK;
    cfPlain.dwMask |= CFM_LINK;
    CHARFORMAT2W cfLink = cfPlain;
    cfLink.dwEffects |= CFE_LINK;

    // The insertion format is set on the empty selection only: with the word scope as well,
    // Wine reformats the last word before the caret.
    auto appendRun = [this](LPCWSTR pszRun, size_t nLength, CHARFORMAT2W& cf) {
        if (nLength == 0)
            return;
        // -1 for both ends gives an empty selection after the last character, so the run is added
        // and replaces nothing.
        SetSel(-1, -1);
        SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
        // Text that begins "{\rtf" would be read as rich text (fields, objects) by the
        // control: another player's words go in as they read, so a leading brace goes alone.
        if (pszRun[0] == L'{' && nLength > 1)
        {
            ReplaceSel(L"{");
            ++pszRun;
            --nLength;
        }
        CString strRun(pszRun, static_cast<int>(nLength));
        ReplaceSel(strRun);
    };

    const size_t nLength = ::wcslen(pszString);
    size_t nPlainStart = 0;
    size_t i = 0;
    while (i < nLength)
    {
        if (!m_bTextLinks || !IsLinkStart(pszString + i, nLength - i))
        {
            ++i;
            continue;
        }
        appendRun(pszString + nPlainStart, i - nPlainStart, cfPlain);
        size_t nEnd = i + kLinkPrefixLength;
        while (nEnd < nLength && EfficacyUrlChar(pszString[nEnd]))
            ++nEnd;
        appendRun(pszString + i, nEnd - i, cfLink);
        i = nEnd;
        nPlainStart = nEnd;
    }
    // The tail, or the whole text when no link was found or links are off; an empty tail is
    // skipped in appendRun.
    appendRun(pszString + nPlainStart, nLength - nPlainStart, cfPlain);

    RestoreView(crSelection, ptScroll);
    return true;
}

bool CSkinRichEdit::InsertString(LPCWSTR pszString, DWORD crTextColor)
{
    CHARFORMAT2W cf{};
    cf.cbSize = sizeof(cf);
    // CFM_OFFSET with a zero offset puts the text back on the baseline. dwEffects stays 0, so
    // CFE_AUTOCOLOR is off and crTextColor is used.
    cf.dwMask = CFM_COLOR | CFM_OFFSET;
    cf.crTextColor = crTextColor;
    return InsertString(pszString, cf);
}

bool CSkinRichEdit::InsertString(LPCWSTR pszString, DWORD crTextColor, DWORD crBackColor)
{
    CHARFORMAT2W cf{};
    cf.cbSize = sizeof(cf);
    cf.dwMask = CFM_COLOR | CFM_OFFSET | CFM_BACKCOLOR;
    cf.crTextColor = crTextColor;
    cf.crBackColor = crBackColor;
    return InsertString(pszString, cf);
}

bool CSkinRichEdit::InsertHyperLink(LPCWSTR pszString)
{
    CHARFORMAT2W cf{};
    cf.cbSize = sizeof(cf);
    // There is no CFM_COLOR, so the text keeps the colour in force at the insertion point.
    cf.dwMask = CFM_OFFSET | CFM_LINK;
    cf.dwEffects = CFE_LINK;
    return InsertString(pszString, cf);
}

bool CSkinRichEdit::InsertHyperLink(LPCWSTR pszString, DWORD crBackColor)
{
    CHARFORMAT2W cf{};
    cf.cbSize = sizeof(cf);
    cf.dwMask = CFM_BACKCOLOR | CFM_LINK;
    cf.dwEffects = CFE_LINK;
    cf.crBackColor = crBackColor;
    return InsertString(pszString, cf);
}

bool CSkinRichEdit::InsertPicture(CDataObject* pDataObject)
{
    if (!m_pIRichEditOle || !pDataObject)
        return false;
    CHARRANGE crSelection{0, 0};
    GetSel(crSelection);
    POINT ptScroll{0, 0};
    SendMessage(EM_GETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&ptScroll));

    // GetClientSite hands over a reference, which is given back below whether or not the insertion
    // works.
    IOleClientSite* pClientSite = nullptr;
    m_pIRichEditOle->GetClientSite(&pClientSite);
    bool bInserted = false;
    REOBJECT reObject{};
    if (pDataObject->IntercalateReObject(reObject, pClientSite))
    {
        SetSel(-1, -1);
        bInserted = SUCCEEDED(m_pIRichEditOle->InsertObject(&reObject));
        // Runs even if InsertObject failed, because SetSel has already moved the caret away from
        // the user's selection.
        if (crSelection.cpMin == crSelection.cpMax)
            SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
        else
            RestoreView(crSelection, ptScroll);
    }
    SafeRelease(pClientSite);
    return bInserted;
}

bool CSkinRichEdit::InsertDataObject(CDataObject* pDataObject)
{
    if (!m_pIRichEditOle || !pDataObject)
        return false;
    InsertPicture(pDataObject);
    return true;
}

bool CSkinRichEdit::InsertImage(CBitmap* pBitmap)
{
    if (!pBitmap || !pBitmap->GetSafeHandle() || !m_pIRichEditOle)
        return false;
    CDataObject dataObject;
    if (!dataObject.SetImage(static_cast<HBITMAP>(pBitmap->GetSafeHandle())))
        return false;
    // The control keeps its own references to the picture; the local object's go with it.
    return InsertPicture(&dataObject);
}

bool CSkinRichEdit::InsertImage(LPCWSTR pszImagePath)
{
    if (!m_pIRichEditOle || !pszImagePath)
        return false;
    // Our own animated picture stands where a registered outside control used to be made:
    // nothing has to be registered on the machine, and the frames come from Pictor.
    CAnimatedPicture* pPicture = CAnimatedPicture::Create(pszImagePath);
    if (!pPicture)
        return false;
    CHARRANGE crSelection{0, 0};
    GetSel(crSelection);
    POINT ptScroll{0, 0};
    SendMessage(EM_GETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&ptScroll));

    IOleClientSite* pClientSite = nullptr;
    m_pIRichEditOle->GetClientSite(&pClientSite);
    pPicture->SetClientSite(pClientSite);
    REOBJECT reObject{};
    reObject.cbStruct = sizeof(REOBJECT);
    // The object goes in at the selection, so SetSel(-1, -1) has to come before InsertObject.
    reObject.cp = REO_CP_SELECTION;
    reObject.poleobj = pPicture;
    reObject.polesite = pClientSite;
    // The control sizes an object without a data object only from this.
    reObject.sizel = pPicture->GetHimetricExtent();
    reObject.dvaspect = DVASPECT_CONTENT;
    reObject.dwFlags = REO_BELOWBASELINE;
    SetSel(-1, -1);
    const bool bInserted = SUCCEEDED(m_pIRichEditOle->InsertObject(&reObject));
    SafeRelease(pClientSite);
    if (bInserted)
    {
        // Set once the object is in the control; a refused picture is closed instead and is given
        // no host window.
        pPicture->SetHostWindow(m_hWnd);
        if (crSelection.cpMin == crSelection.cpMax)
            SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
        else
            RestoreView(crSelection, ptScroll);
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    else
    {
        pPicture->Close(OLECLOSE_NOSAVE);
    }
    // Drops the reference from Create. After a successful insertion the control holds its own, so
    // the picture lives on with the text.
    pPicture->Release();
    return bInserted;
}

// The control calls this repeatedly with the file handle as the cookie; zero bytes at the end of
// the file tell it to stop.
DWORD CALLBACK CSkinRichEdit::LoadCallBack(DWORD_PTR dwCookie, LPBYTE pbBuff, LONG cb, LONG* pcb)
{
    DWORD dwRead = 0;
    if (!::ReadFile(reinterpret_cast<HANDLE>(dwCookie), pbBuff, static_cast<DWORD>(cb), &dwRead, nullptr))
        dwRead = 0;
    *pcb = static_cast<LONG>(dwRead);
    return 0;
}

DWORD CALLBACK CSkinRichEdit::SaveCallBack(DWORD_PTR dwCookie, LPBYTE pbBuff, LONG cb, LONG* pcb)
{
    DWORD dwWritten = 0;
    // A short write stops the stream, so a full disk is not reported as a saved message.
    if (!::WriteFile(reinterpret_cast<HANDLE>(dwCookie), pbBuff, static_cast<DWORD>(cb), &dwWritten, nullptr) ||
        dwWritten != static_cast<DWORD>(cb))
    {
        *pcb = static_cast<LONG>(dwWritten);
        // A non-zero result ends the streaming and is put in stream.dwError, which SaveMessage
        // turns into false.
        return 1;
    }
    *pcb = cb;
    return 0;
}

bool CSkinRichEdit::LoadMessage(LPCWSTR pszFileName)
{
    if (!pszFileName || !::IsWindow(m_hWnd))
        return false;
    HANDLE hFile = ::CreateFileW(pszFileName, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return false;
    EDITSTREAM stream{};
    stream.dwCookie = reinterpret_cast<DWORD_PTR>(hFile);
    stream.pfnCallback = &CSkinRichEdit::LoadCallBack;
    // Without SFF_SELECTION the stream replaces the whole content. The call returns after the last
    // callback, so the file can be closed next.
    StreamIn(SF_RTF, stream);
    ::CloseHandle(hFile);
    return true;
}

bool CSkinRichEdit::SaveMessage(LPCWSTR pszFileName)
{
    if (!::IsWindow(m_hWnd))
        return false;
    CString strFileName(pszFileName);
    // OnSaveString passes null, which arrives here as an empty string and opens the dialog.
    if (strFileName.IsEmpty())
    {
        CFileDialog dialog(FALSE, L"RTF", nullptr, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY,
                           L"信息文件(*.RTF)|*.RTF||", this);
        if (dialog.DoModal() != IDOK)
            return true;
        strFileName = dialog.GetPathName();
    }
    // CREATE_ALWAYS empties an existing file; share mode 0 keeps others from opening it until the
    // handle is closed.
    HANDLE hFile = ::CreateFileW(strFileName, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                 nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return false;
    EDITSTREAM stream{};
    stream.dwCookie = reinterpret_cast<DWORD_PTR>(hFile);
    stream.pfnCallback = &CSkinRichEdit::SaveCallBack;
    StreamOut(SF_RTF, stream);
    ::CloseHandle(hFile);
    return stream.dwError == 0;
}

BOOL CSkinRichEdit::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (nHitTest == HTCAPTION)
    {
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
        return TRUE;
    }
    return CRichEditCtrl::OnSetCursor(pWnd, nHitTest, message);
}

void CSkinRichEdit::OnRButtonDown(UINT, CPoint point)
{
    SetFocus();
    CSkinMenu menu;
    if (!menu.CreateMenu())
        return;
    menu.AppendMenuW(IDM_COPY_STRING, L"复制(&C)     Ctrl+C");
    menu.AppendMenuW(IDM_SELECT_ALL, L"全选(&A)     Ctrl+A");
    menu.AppendMenuW(IDM_DELETE_STRING, L"删除(&D)");
    menu.AppendMenuW(IDM_CLEAR_ALL, L"清除屏幕");
    menu.AppendSeparator();
    menu.AppendMenuW(IDM_SAVE_STRING, L"保存信息...");
    // Copy and delete act on the selection and are greyed without one; the other commands do not
    // need it.
    if (GetSelectionType() == SEL_EMPTY)
    {
        menu.EnableMenuItem(IDM_COPY_STRING, MF_BYCOMMAND | MF_GRAYED);
        menu.EnableMenuItem(IDM_DELETE_STRING, MF_BYCOMMAND | MF_GRAYED);
    }
    ClientToScreen(&point);
    menu.TrackPopupMenu(point.x, point.y, this);
}

BOOL CSkinRichEdit::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A menu command has lParam 0. A control's notification carries the control's handle and must
    // go to the base class even if its ID equals one of ours.
    if (lParam == 0)
    {
        switch (LOWORD(wParam))
        {
        case IDM_CLEAR_ALL: OnClearAll(); return TRUE;
        case IDM_SELECT_ALL: OnSelectAll(); return TRUE;
        case IDM_COPY_STRING: OnCopyString(); return TRUE;
        case IDM_DELETE_STRING: OnDeleteString(); return TRUE;
        case IDM_SAVE_STRING: OnSaveString(); return TRUE;
        default: break;
        }
    }
    return CRichEditCtrl::OnCommand(wParam, lParam);
}

void CSkinRichEdit::OnClearAll()
{
    // 0 to -1 selects the whole text, whatever its length.
    SetSel(0, -1);
    ReplaceSel(L"");
}

void CSkinRichEdit::OnSelectAll()
{
    SetSel(0, -1);
}

void CSkinRichEdit::OnCopyString()
{
    Copy();
}

void CSkinRichEdit::OnDeleteString()
{
    ReplaceSel(L"");
}

void CSkinRichEdit::OnSaveString()
{
    SaveMessage(nullptr);
}
