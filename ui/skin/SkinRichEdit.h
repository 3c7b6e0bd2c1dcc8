// The message window under every chat and system-message view: text is only appended, in
// a colour or a full character format; runs that start with "http://" become links that
// notify the owner (EN_LINK); pictures are appended as static or animated OLE pictures; the content
// can be cleared, saved as RTF or loaded from RTF; a right click opens a skinned menu.
#pragma once

#include <windows.h>
#include <richedit.h>
#include <richole.h>

#include "platform/framework/Gdi.h"
#include "platform/framework/RichEdit.h"
#include "ui/skin/DataObject.h"
#include "ui/skin/VeneerApi.h"

class VENEER_API CSkinRichEdit : public CRichEditCtrl
{
public:
    // Context menu commands.
    enum : UINT
    {
        IDM_CLEAR_ALL = 1225,
        IDM_SELECT_ALL = 1226,
        IDM_COPY_STRING = 1227,
        IDM_DELETE_STRING = 1228,
        IDM_SAVE_STRING = 1229,
    };

    CSkinRichEdit();
    ~CSkinRichEdit() override;

    // Empties the text; always true.
    bool CleanScreen();
    // Append the text in a colour (and background), link runs included; the user's
    // selection is kept, else the view scrolls to the end. Always true.
    bool InsertString(LPCWSTR pszString, DWORD crTextColor);
    bool InsertString(LPCWSTR pszString, DWORD crTextColor, DWORD crBackColor);
    // The whole text as a link (in the current colour, or on a background colour).
    bool InsertHyperLink(LPCWSTR pszString);
    bool InsertHyperLink(LPCWSTR pszString, DWORD crBackColor);
    // False without the control's OLE interface or for a null object; true otherwise, also
    // when the object had no picture to give.
    bool InsertDataObject(CDataObject* pDataObject);
    // True only when the bitmap was inserted.
    bool InsertImage(CBitmap* pBitmap);
    // An animated picture from an image file (its frames move while it is shown); false
    // when the file is not a picture or the control takes no object.
    bool InsertImage(LPCWSTR pszImagePath);
    // Replaces the content with the RTF file; false for a null path or an unreadable file.
    bool LoadMessage(LPCWSTR pszFileName);
    // Writes the content as RTF; with no path the user is asked for one (cancel: true,
    // nothing written). False when the file cannot be made or written.
    bool SaveMessage(LPCWSTR pszFileName);

    // Characters that continue a link after "http://".
    static bool EfficacyUrlChar(WCHAR chChar);
    static bool EfficacyUrlString(LPCWSTR pszUrl);

    static DWORD CALLBACK LoadCallBack(DWORD_PTR dwCookie, LPBYTE pbBuff, LONG cb, LONG* pcb);
    static DWORD CALLBACK SaveCallBack(DWORD_PTR dwCookie, LPBYTE pbBuff, LONG cb, LONG* pcb);

    IRichEditOle* GetRichEditOle() const { return m_pIRichEditOle; }
    // Whether "http://" runs of appended text become links (by default they do); a view of
    // other people's words turns it off. InsertHyperLink makes links either way.
    void SetTextLinks(bool bTextLinks) { m_bTextLinks = bTextLinks; }

    void PreSubclassWindow() override;

protected:
    bool InsertString(LPCWSTR pszString, CHARFORMAT2W& CharFormat);
    // Inserts the object's picture at the end; true only when it went in.
    bool InsertPicture(CDataObject* pDataObject);
    // Restores the remembered selection, or shows the end when there was none.
    void RestoreView(const CHARRANGE& crSelection, const POINT& ptScroll);
    void TakeOver();
    void ReleaseOle();

    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnDestroy() override;
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
    void OnRButtonDown(UINT nFlags, CPoint point) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnClearAll();
    void OnSelectAll();
    void OnCopyString();
    void OnDeleteString();
    void OnSaveString();

    IRichEditOle* m_pIRichEditOle;
    bool m_bTextLinks = true;
};
