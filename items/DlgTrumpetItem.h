// The horn dialog: the user writes a horn message (small horn 18 in the room's chat, big
// horn 19 everywhere) with a colour and expressions; OK tells the owner's IGameTrumpetSink,
// which reads the text and colour back and sends them.
#pragma once

#include <windows.h>

#include "items/WaresApi.h"
#include "lobby-controls/expression/ExpressionControl.h"
#include "platform-data/rosterly/UserItem.h"
#include "platform/framework/CString.h"
#include "platform/framework/Controls.h"
#include "shared/GameTrumpetSink.h"
#include "ui/skin/SkinButton.h"
#include "ui/skin/SkinDialog.h"

class WARES_API CDlgTrumpetItem : public CSkinDialog, public IExpressionSink
{
public:
    enum : UINT
    {
        IDD_TRUMPET = 8098,
        IDC_CONTENT = 8013,
        IDC_NOTE = 8019,
        IDC_TRUMPET = 2013,
        IDC_TYPHON = 2014,
        IDC_EXPRESSION = 1047,
        IDC_COLOR = 1049,
        IDB_EXPRESSION = 2017,
        IDB_COLOR = 2016,
    };
    enum : int { MAX_CONTENT = 256 };
    // An enumerator, not an object: callers in other modules take it by reference.
    enum : COLORREF { DEFAULT_COLOR = 0x001818A1 };

    CDlgTrumpetItem();
    ~CDlgTrumpetItem() override;

    // Queries IGameTrumpetSink (version 0x06010100); null clears (true); false when refused.
    bool SetGameTrumpetSink(IUnknownEx* pIUnknownEx);
    // Shows the dialog centred over pParentWnd for the sending user; nothing for a null user
    // or while the dialog is visible. The window is made on the first call, with that user.
    void ShowTrumpetWindow(CWnd* pParentWnd, IClientUserItem* pIClientUserItem);
    // The caption for the selected horn.
    void UpdateControlSurface();
    COLORREF GetTrumpetColor() const { return m_crTrumpetColor; }
    // Fills all 256 characters: the text, then zeros (no terminator when it is 256 long).
    void GetTrumpetContent(WCHAR* pszContent);

    IGameTrumpetSink* GetTrumpetSink() const { return m_pIGameTrumpetSink; }
    IClientUserItem* GetSendUser() const { return m_pSendUser; }

    // IExpressionSink: "/" and the expression's second shortcut onto the text.
    void OnExpressionSelect(CExpression* pExpression, tagExpressionInfo* pExpressionInfo) override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;
    void OnBnClickedExpression();
    void OnBnClickedColor();
    void OnBnClickedTrumpet();
    void OnBnClickedTyphon();

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override;
    void OnPaint() override;

    COLORREF m_crTrumpetColor = DEFAULT_COLOR;
    CString m_strInputChat;
    CString m_strNote;
    CExpressionControl* m_pExpressionControl = nullptr; // owned, made on first use
    CEdit m_edInputChat;
    CSkinButton m_btOk;
    CSkinButton m_btClose;
    CSkinButton m_btExpression;
    CSkinButton m_btColor;
    IGameTrumpetSink* m_pIGameTrumpetSink = nullptr; // borrowed
    IClientUserItem* m_pSendUser = nullptr;          // borrowed
};
