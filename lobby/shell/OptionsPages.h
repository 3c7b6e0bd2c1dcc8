// The options dialog's pages: each keeps its own copy of the options it edits, fills its
// controls from it, checks and reads them back, and gives the defaults.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include "lobby/shell/ProxyFields.h"
#include "platform/framework/Dialog.h"
#include "ui/skin/SkinButton.h"
#include "ui/skin/SkinComboBox.h"
#include "ui/skin/SkinEdit.h"

class CParameterGlobal;
class CParameterServer;

class COptionsPage : public CDialog
{
public:
    // The page's row in the side bar's picture.
    enum : BYTE { PAGE_CHAT = 0, PAGE_ACTION = 1, PAGE_SYSTEM = 2, PAGE_PROXY = 3, PAGE_TABLE = 4 };

    COptionsPage(UINT nIDTemplate, BYTE cbPageIndex);
    ~COptionsPage() override;

    BYTE GetPageIndex() const { return m_cbPageIndex; }
    // Made on first show, as a child of the dialog in the page rectangle.
    bool CreatePage(CWnd* pDialog, const RECT& rcPage);
    void SetBoxFunction(CProxyFields::ShowBoxFn showBox) { m_ShowBox = std::move(showBox); }

    // Controls into the fields; false (after a box) keeps the page open.
    virtual bool SaveParameter() = 0;
    virtual void DefaultParameter() = 0;
    // Fields into the controls.
    virtual void UpdateControl() = 0;
    // The options to the fields and back.
    virtual void LoadFrom(const CParameterGlobal& parameter) = 0;
    virtual void StoreTo(CParameterGlobal& parameter) const = 0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override;

    // Radio groups of ids that need not be in sequence: values[i] belongs to ids[i].
    void SetRadio(const int* pIDs, const BYTE* pValues, int nCount, BYTE cbValue);
    // The value of the checked one, else cbKeep.
    BYTE GetRadio(const int* pIDs, const BYTE* pValues, int nCount, BYTE cbKeep) const;
    void SetCheck(int nID, BYTE cbValue);
    BYTE GetCheck(int nID) const;
    void SetHotKey(int nID, WORD wHotKey);
    WORD GetHotKey(int nID) const;

    CProxyFields::ShowBoxFn m_ShowBox;

private:
    UINT m_uTemplateID;
    BYTE m_cbPageIndex;
};

class COptionsChatPage : public COptionsPage
{
public:
    COptionsChatPage();
    bool SaveParameter() override;
    void DefaultParameter() override;
    void UpdateControl() override;
    void LoadFrom(const CParameterGlobal& parameter) override;
    void StoreTo(CParameterGlobal& parameter) const override;

    BYTE m_cbMessageMode;
    BYTE m_cbInviteMode;
    BYTE m_bAutoShowWhisper;
    WORD m_wWhisperHotKey;
};

class COptionsActionPage : public COptionsPage
{
public:
    COptionsActionPage();
    bool SaveParameter() override;
    void DefaultParameter() override;
    void UpdateControl() override;
    void LoadFrom(const CParameterGlobal& parameter) override;
    void StoreTo(CParameterGlobal& parameter) const override;

    BYTE m_cbActionLeftDoubleList;
    BYTE m_cbActionHitAutoJoin;
    BYTE m_bSendWhisperByEnter;
};

class COptionsSystemPage : public COptionsPage
{
public:
    COptionsSystemPage();
    bool SaveParameter() override;
    void DefaultParameter() override;
    void UpdateControl() override;
    void LoadFrom(const CParameterGlobal& parameter) override;
    void StoreTo(CParameterGlobal& parameter) const override;

    // The lobby plays no sound yet: the two sound boxes are shown as stored, cannot be
    // changed, and a save keeps what was stored.
    BYTE m_bAllowSound;
    BYTE m_bAllowBackMusic;
    BYTE m_bAutoSitDown;
    BYTE m_bSalienceTable;
    BYTE m_bSaveWhisperChat;
    BYTE m_bNotifyUserInOut;
    BYTE m_bNotifyFriendCome;
    BYTE m_bFullScreenBrowse;
    WORD m_wBossHotKey;
};

class COptionsProxyPage : public COptionsPage
{
public:
    COptionsProxyPage();
    ~COptionsProxyPage() override;
    bool SaveParameter() override;
    void DefaultParameter() override;
    void UpdateControl() override;
    void LoadFrom(const CParameterGlobal& parameter) override;
    void StoreTo(CParameterGlobal& parameter) const override;

    tagProxySetting m_Setting;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CProxyControls m_Controls;
};

// The table filters of one room: kept with that room's server record. The other filter rows
// are shown for the game's record but neither filled nor read yet.
class COptionsTablePage : public COptionsPage
{
public:
    static constexpr int kPasswordChars = 33;   // the server record's, terminator included

    COptionsTablePage();
    ~COptionsTablePage() override;
    bool SaveParameter() override;
    void DefaultParameter() override;
    void UpdateControl() override;
    void LoadFrom(const CParameterGlobal& parameter) override;
    void StoreTo(CParameterGlobal& parameter) const override;
    void LoadFrom(const CParameterServer& server);
    void StoreTo(CParameterServer& server) const;

    BYTE m_bLimitSameIP;
    BYTE m_bTakePassword;
    WCHAR m_szPassword[kPasswordChars];

protected:
    BOOL OnInitDialog() override;

private:
    CSkinEdit m_edPassword;
    CSkinEdit m_edMinWinRate;
    CSkinEdit m_edMaxFleeRate;
    CSkinEdit m_edMinScore;
    CSkinEdit m_edMaxScore;
};
