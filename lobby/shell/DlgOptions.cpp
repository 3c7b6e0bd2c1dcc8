#include <winsock2.h>
#include <windows.h>
#include <commctrl.h>

#include "lobby/shell/DlgOptions.h"

#include "lobby-controls/information/Information.h"
#include "lobby/shell/FoyerFrame.h"
#include "lobby/shell/res/OptionsResource.h"
#include "platform-data/groundwork/ParameterGlobal.h"
#include "platform/framework/WinApp.h"
#include "platform/keel/KivService.h"

CDlgOptions::CDlgOptions(CWnd* pParentWnd) : CSkinDialog(IDD_OPTIONS, pParentWnd)
{
    // The hot-key controls of the pages.
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_HOTKEY_CLASS};
    ::InitCommonControlsEx(&controls);
}

CDlgOptions::~CDlgOptions() = default;

void CDlgOptions::SetParameter(CParameterGame* pParameterGame, CParameterServer* pParameterServer)
{
    m_pParameterGame = pParameterGame;
    m_pParameterServer = pParameterServer;
}

BOOL CDlgOptions::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    SetWindowText(L"系统设置");
    m_btOK.SubclassDlgItem(IDOK, this);
    m_btCancel.SubclassDlgItem(IDCANCEL, this);
    m_btDefault.SubclassDlgItem(IDC_OPTIONS_DEFAULT, this);

    // 1-2. The side bar below the caption, the pages beside it, the buttons along the foot.
    const tagEncircleInfo& frame = m_SkinAttribute.m_EncircleInfoFrame;
    const int cxClient = frame.nLBorder + kSideBarWidth + kPageWidth + frame.nRBorder;
    const int cyClient = kPageHeight + frame.nTBorder + frame.nBBorder;
    CRect rcWindow(0, 0, cxClient, cyClient);
    ::AdjustWindowRectEx(&rcWindow, static_cast<DWORD>(GetStyle()), FALSE, static_cast<DWORD>(GetExStyle()));
    SetWindowPos(nullptr, 0, 0, rcWindow.Width(), rcWindow.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRect rcClient;
    GetClientRect(&rcClient);

    const CRect rcBar(frame.nLBorder, frame.nTBorder, frame.nLBorder + kSideBarWidth, frame.nTBorder + kPageHeight);
    m_SideBar.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, rcBar, this, IDC_OPTIONS_SIDEBAR);
    const CRect rcPage(rcBar.right, rcBar.top, rcClient.Width() - frame.nRBorder, rcBar.top + kPageHeight);
    m_SideBar.SetPageRect(rcPage);

    CRect rcButton;
    m_btOK.GetWindowRect(&rcButton);
    const int w = rcButton.Width();
    const int h = rcButton.Height();
    const int y = rcClient.Height() - h - 12;
    const int xRight = rcClient.Width() - frame.nRBorder;
    const UINT uFlags = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
    m_btCancel.SetWindowPos(nullptr, xRight - w - 8, y, 0, 0, uFlags);
    m_btDefault.SetWindowPos(nullptr, xRight - 2 * w - 13, y, 0, 0, uFlags);
    m_btOK.SetWindowPos(nullptr, xRight - 3 * w - 18, y, 0, 0, uFlags);

    // 3. The options into the pages.
    const auto showBox = [this](LPCWSTR pszText, UINT uType, UINT nElapse) { return ShowBox(pszText, uType, nElapse); };
    for (COptionsPage* pPage : {static_cast<COptionsPage*>(&m_ChatPage), static_cast<COptionsPage*>(&m_SystemPage),
                                static_cast<COptionsPage*>(&m_ActionPage), static_cast<COptionsPage*>(&m_ProxyPage)})
    {
        pPage->SetBoxFunction(showBox);
        if (const CParameterGlobal* pParameter = CParameterGlobal::GetInstance())
            pPage->LoadFrom(*pParameter);
        // 4. In this order on the bar.
        m_SideBar.InsertPage(pPage);
    }

    // The table page starts from the room's records, so that OK gives back what it was given.
    m_TablePage.SetBoxFunction(showBox);
    if (m_pParameterGame != nullptr && m_pParameterServer != nullptr)
    {
        if (const CParameterGlobal* pParameter = CParameterGlobal::GetInstance())
            m_TablePage.LoadFrom(*pParameter);
        m_TablePage.LoadFrom(*m_pParameterServer);
    }

    // 5. The buttons stay above the pages, which cover the same rows.
    m_SideBar.ShowPage(0);
    for (CWnd* pButton : {static_cast<CWnd*>(&m_btOK), static_cast<CWnd*>(&m_btDefault), static_cast<CWnd*>(&m_btCancel)})
        pButton->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    CenterWindow();
    return FALSE;
}

BOOL CDlgOptions::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_OPTIONS_DEFAULT && HIWORD(wParam) == BN_CLICKED)
    {
        DefaultPages();
        return TRUE;
    }
    return CSkinDialog::OnCommand(wParam, lParam);
}

void CDlgOptions::DefaultPages()
{
    // Pages never shown keep what they were given.
    for (WORD i = 0; i < m_SideBar.GetPageCount(); ++i)
    {
        COptionsPage* pPage = m_SideBar.GetPage(i);
        if (pPage->m_hWnd == nullptr)
            continue;
        pPage->DefaultParameter();
        pPage->UpdateControl();
    }
    if (m_TablePage.m_hWnd != nullptr)
    {
        m_TablePage.DefaultParameter();
        m_TablePage.UpdateControl();
    }
}

void CDlgOptions::OnOK()
{
    // 1. The page on show; the others were read when they were left.
    if (COptionsPage* pCurrent = m_SideBar.GetCurrentPage())
        if (!pCurrent->SaveParameter())
            return;
    // The table page is never on the bar; its window, when one was made, is read like the current page's.
    const bool bRoom = m_pParameterGame != nullptr && m_pParameterServer != nullptr;
    if (bRoom && !m_TablePage.SaveParameter())
        return;

    // 2. The hot keys; a conflict is told but does not stop the rest.
    RegisterHotKeys(m_SystemPage.m_wBossHotKey, m_ChatPage.m_wWhisperHotKey);

    // 3. The room's entries, only for a room.
    if (bRoom)
    {
        if (CParameterGlobal* pParameter = CParameterGlobal::GetInstance())
            m_TablePage.StoreTo(*pParameter);
        m_TablePage.StoreTo(*m_pParameterServer);
    }

    // 4. Into the options, and into the registry at once: nothing waits for the exit.
    if (CParameterGlobal* pParameter = CParameterGlobal::GetInstance())
    {
        for (WORD i = 0; i < m_SideBar.GetPageCount(); ++i)
            m_SideBar.GetPage(i)->StoreTo(*pParameter);
        pParameter->SaveParameter();
    }
    EndDialog(IDOK);
}

void CDlgOptions::RegisterHotKeys(WORD wBossHotKey, WORD wWhisperHotKey)
{
    HWND hWnd = HotKeyWindow();
    if (hWnd == nullptr)
        return;
    ::UnregisterHotKey(hWnd, IDH_BOSS_KEY);
    if (!CKivService::RegisterHotKey(hWnd, IDH_BOSS_KEY, wBossHotKey))
        ShowBox(L"系统热键冲突，老板热键注册失败！", MB_ICONERROR, 0);
    ::UnregisterHotKey(hWnd, IDH_WHISPER_KEY);
    if (!CKivService::RegisterHotKey(hWnd, IDH_WHISPER_KEY, wWhisperHotKey))
        ShowBox(L"系统热键冲突，提取消息热键注册失败！", MB_ICONERROR, 0);
}

HWND CDlgOptions::HotKeyWindow() const
{
    CWnd* pMain = AfxGetMainWnd();
    return pMain != nullptr ? pMain->GetSafeHwnd() : nullptr;
}

int CDlgOptions::ShowBox(LPCWSTR pszText, UINT uType, UINT nElapse)
{
    CInformation information(m_hWnd != nullptr ? this : nullptr);
    return information.ShowMessageBox(L"系统提示", pszText, uType, nElapse);
}
