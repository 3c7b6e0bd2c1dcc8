// The lobby's options dialog (181): a side bar of pages (chat, system, action, proxy) and
// the page on show beside it. OK takes every page's entries into the options, stores them
// and registers the two global hot keys again.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include "lobby/shell/OptionsPages.h"
#include "lobby/shell/OptionsSideBar.h"
#include "ui/skin/SkinButton.h"
#include "ui/skin/SkinDialog.h"

class CParameterGame;
class CParameterServer;

class CDlgOptions : public CSkinDialog
{
public:
    static constexpr int kSideBarWidth = 150;
    static constexpr int kPageHeight = 330;
    static constexpr int kPageWidth = 380;   // ours: the pages' templates fit in it

    explicit CDlgOptions(CWnd* pParentWnd = nullptr);
    ~CDlgOptions() override;

    // One room's records, for the table page: with both set, OK stores the page's entries.
    void SetParameter(CParameterGame* pParameterGame, CParameterServer* pParameterServer);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The lobby's message box with the caption "系统提示"; a test records it instead.
    virtual int ShowBox(LPCWSTR pszText, UINT uType, UINT nElapse);
    // The window the two hot keys belong to: the lobby's main window.
    virtual HWND HotKeyWindow() const;

    void RegisterHotKeys(WORD wBossHotKey, WORD wWhisperHotKey);
    void DefaultPages();

    CSkinButton m_btOK;
    CSkinButton m_btCancel;
    CSkinButton m_btDefault;
    COptionsSideBar m_SideBar;
    COptionsChatPage m_ChatPage;
    COptionsSystemPage m_SystemPage;
    COptionsActionPage m_ActionPage;
    COptionsProxyPage m_ProxyPage;
    // Never on the bar: filled from the records and stored back by OK.
    COptionsTablePage m_TablePage;
    CParameterGame* m_pParameterGame = nullptr;
    CParameterServer* m_pParameterServer = nullptr;
};
