// The read-only chat and message view: user events, chat lines, system notices, horn
// messages and whispers, written through IStringMessage. User names are links in
// fullwidth brackets; "/" + an expression shortcut in chat text becomes its picture.
#pragma once

#include <windows.h>

#include "lobby-controls/CommonkitApi.h"
#include "lobby-controls/expression/Expression.h"
#include "shared/IUnknownEx.h"
#include "ui/skin/DataObject.h"
#include "ui/skin/SkinRichEdit.h"
#include "ui/skin/SkinScrollBar.h"

// {2947CADE-FD9A-40A2-9F74-AA7AB4FA065D}
inline constexpr GUID IID_IStringMessage = {
    0x2947CADE, 0xFD9A, 0x40A2, {0x9F, 0x74, 0xAA, 0x7A, 0xB4, 0xFA, 0x06, 0x5D}};
// {D5956EE6-19E7-4567-8731-F94883361962}
inline constexpr GUID IID_IRichEditMessageSink = {
    0xD5956EE6, 0x19E7, 0x4567, {0x87, 0x31, 0xF9, 0x48, 0x83, 0x36, 0x19, 0x62}};

// Slot order is binary contract. Every operation answers true unless said otherwise.
struct IStringMessage : public IUnknownEx
{
    virtual bool InsertUserEnter(LPCWSTR pszUserName) = 0;
    virtual bool InsertUserLeave(LPCWSTR pszUserName) = 0;
    virtual bool InsertUserOffLine(LPCWSTR pszUserName) = 0;
    virtual bool InsertNormalString(LPCWSTR pszString) = 0;
    virtual bool InsertSystemString(LPCWSTR pszString) = 0;
    virtual bool InsertPromptString(LPCWSTR pszString) = 0;
    virtual bool InsertAfficheString(LPCWSTR pszString) = 0;
    virtual bool InsertCustomString(LPCWSTR pszString, COLORREF crColor, COLORREF crBackColor) = 0;
    virtual bool InsertCustomString(LPCWSTR pszString, COLORREF crColor) = 0;
    // False for an empty path.
    virtual bool InsertExpression(LPCWSTR pszSendUser, LPCWSTR pszRecvUser, LPCWSTR pszImagePath) = 0;
    // A whisper block holding the picture.
    virtual bool InsertExpression(LPCWSTR pszTitle, LPCWSTR pszImagePath, bool bMyselfString) = 0;
    // False for an empty path.
    virtual bool InsertExpression(LPCWSTR pszSendUser, LPCWSTR pszImagePath) = 0;
    virtual bool InsertUserChat(LPCWSTR pszSendUser, LPCWSTR pszRecvUser, LPCWSTR pszString, COLORREF crColor) = 0;
    virtual bool InsertUserChat(LPCWSTR pszSendUser, LPCWSTR pszString, COLORREF crColor) = 0;
    // A whisper block stamped with the local time.
    virtual bool InsertWhisperChat(LPCWSTR pszTitle, LPCWSTR pszString, COLORREF crColor, bool bMyselfString) = 0;
    virtual bool InsertUserTrumpet(LPCWSTR pszSendUser, LPCWSTR pszString, COLORREF crColor) = 0;
    virtual bool InsertUserTyphon(LPCWSTR pszSendUser, LPCWSTR pszString, COLORREF crColor) = 0;

protected:
    ~IStringMessage() = default;
};

// Told of clicks on a link of the view (left button down or double click).
struct IRichEditMessageSink : public IUnknownEx
{
    virtual void OnEventStringLink(LPCWSTR pszString, UINT uMessage) = 0;

protected:
    ~IRichEditMessageSink() = default;
};

// Colours and measures of the view (namespace constants: class constants of an imported
// class would be imported data).
constexpr COLORREF CHAT_COLOR_SEPARATOR = RGB(125, 125, 125);
constexpr COLORREF CHAT_COLOR_OFFLINE = RGB(255, 128, 0);
constexpr COLORREF CHAT_COLOR_NOTICE = RGB(161, 24, 24);
constexpr COLORREF CHAT_COLOR_MYSELF_WHISPER = RGB(0, 128, 64);
constexpr COLORREF CHAT_COLOR_OTHER_WHISPER = RGB(0, 0, 255);
constexpr COLORREF CHAT_COLOR_TEXT = RGB(0, 0, 0);
constexpr LONG CHAT_NOTICE_OFFSET = 90;     // twips the notice text is raised
constexpr LONG CHAT_WHISPER_INDENT = 200;   // twips a whisper's content is indented

class COMMONKIT_API CRichEditMessage : public CSkinRichEdit, public IStringMessage
{
public:
    // Commonkit bitmaps of the icons written before notices and horn messages.
    enum : UINT
    {
        IDB_SYSTEM_ICON = 3019,
        IDB_PROMPT_ICON = 3018,
        IDB_AFFICHE_ICON = 3017,
        IDB_TRUMPET_ICON = 2022,
        IDB_TYPHON_ICON = 2023,
    };
    CRichEditMessage();
    ~CRichEditMessage() override;

    // IUnknownEx: the view belongs to its window, Release does nothing.
    void Release() override {}
    void* QueryInterface(REFGUID guid, DWORD version) override;

    // IStringMessage
    bool InsertUserEnter(LPCWSTR pszUserName) override;
    bool InsertUserLeave(LPCWSTR pszUserName) override;
    bool InsertUserOffLine(LPCWSTR pszUserName) override;
    bool InsertNormalString(LPCWSTR pszString) override;
    bool InsertSystemString(LPCWSTR pszString) override;
    bool InsertPromptString(LPCWSTR pszString) override;
    bool InsertAfficheString(LPCWSTR pszString) override;
    bool InsertCustomString(LPCWSTR pszString, COLORREF crColor, COLORREF crBackColor) override;
    bool InsertCustomString(LPCWSTR pszString, COLORREF crColor) override;
    bool InsertExpression(LPCWSTR pszSendUser, LPCWSTR pszRecvUser, LPCWSTR pszImagePath) override;
    bool InsertExpression(LPCWSTR pszTitle, LPCWSTR pszImagePath, bool bMyselfString) override;
    bool InsertExpression(LPCWSTR pszSendUser, LPCWSTR pszImagePath) override;
    bool InsertUserChat(LPCWSTR pszSendUser, LPCWSTR pszRecvUser, LPCWSTR pszString, COLORREF crColor) override;
    bool InsertUserChat(LPCWSTR pszSendUser, LPCWSTR pszString, COLORREF crColor) override;
    bool InsertWhisperChat(LPCWSTR pszTitle, LPCWSTR pszString, COLORREF crColor, bool bMyselfString) override;
    bool InsertUserTrumpet(LPCWSTR pszSendUser, LPCWSTR pszString, COLORREF crColor) override;
    bool InsertUserTyphon(LPCWSTR pszSendUser, LPCWSTR pszString, COLORREF crColor) override;

    // The manager is borrowed; the colour is what the icons are laid on. Always true.
    bool SetExpressionManager(CExpressionManager* pExpressionManager, COLORREF crIconBack);
    // Queries IRichEditMessageSink; null clears. False (and none kept) when refused.
    bool SetRichEditMessageSink(IUnknownEx* pIUnknownEx);

    bool InsertWhisperChat(LPCWSTR pszTitle, LPCWSTR pszString, COLORREF crColor, bool bMyselfString,
                           const SYSTEMTIME& SystemTime);
    // "［" name-link "］"; false for a null name.
    bool InsertUserAccounts(LPCWSTR pszAccounts);
    // "hh:mm:ss" of the local time.
    bool InsertSystemTime(COLORREF crColor);
    // The text with each expression shortcut replaced by its picture; false (nothing
    // written) without an expression manager.
    bool TranslateInsertString(LPCWSTR pszString, COLORREF crColor);
    // The bitmap laid over the icon background colour (magenta transparent), given to the
    // data object; false when it does not load.
    bool LoadRichEditImage(HINSTANCE hInstance, UINT uResourceID, CDataObject& DataObject);

    void PreSubclassWindow() override;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    BOOL ReflectNotify(NMHDR* pNMHDR, LRESULT* pResult) override;

    void TakeOverMessage();
    // "\r\n" in grey unless the view is empty.
    void InsertSeparator();
    // A new line: "［" user-link "］" and the text in that colour.
    void InsertUserLine(LPCWSTR pszUser, LPCWSTR pszText, COLORREF crText);
    // A horn message: the sender's line opened by the horn's name, icon and "说：" in the
    // horn's colour, then the text.
    bool InsertHornChat(LPCWSTR pszSendUser, LPCWSTR pszHorn, COLORREF crHorn, CDataObject& Icon, UINT uIconID,
                        LPCWSTR pszString, COLORREF crColor);
    bool InsertNotice(CDataObject& Icon, UINT uResourceID, LPCWSTR pszString);
    // The icon, loaded on first use.
    bool InsertIcon(CDataObject& Icon, UINT uResourceID);
    // A picture file: animated when the animated-image control is there, else its first
    // frame as a still picture.
    bool InsertImageFile(LPCWSTR pszImagePath);
    bool InsertBitmapCopy(HBITMAP hBitmap);
    // Moves the end paragraph's indent by that many twips.
    void IndentEnd(LONG lIndent);
    template <class Content>
    void InsertWhisperBlock(LPCWSTR pszTitle, bool bMyselfString, const SYSTEMTIME& SystemTime, Content content);

    CSkinScrollBar m_SkinScrollBar;
    CDataObject m_ImageDataSystem;
    CDataObject m_ImageDataPrompt;
    CDataObject m_ImageDataAffiche;
    CDataObject m_ImageDataTrumpet;
    CDataObject m_ImageDataTyphon;
    COLORREF m_crIconBack;
    CExpressionManager* m_pExpressionManager;
    IRichEditMessageSink* m_pIRichEditMessageSink;
};
