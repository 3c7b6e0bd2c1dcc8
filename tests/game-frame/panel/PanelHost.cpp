// A host of the side panel for end-to-end tests: a program whose main window holds the
// real panel of Tableshell.dll over the real client kernel (the frame's global units), as
// the lobby starts a game. It stands in for the frame window and frame service: the
// server's columns go to the panel, a reset resets it, a close closes the window.
//
// Environment: KIV_PANEL_LOG, the log (UTF-8, one record a line, appended), and
// KIV_PANEL_SCRIPT, steps run one after another from a 50 ms timer (a waiting step holds
// the next ones back; each finished step logs one record):
//   rows <n>              wait for n rows in the user list; "rows <nick>:<status>,..."
//   no-row <nick>         wait until no row of the user list is that user's; "no-row <nick>"
//   view <text>           wait until the chat view holds the text; "view-has <text>"
//   type <text>           the input line's text; "typed"
//   enter                 Enter in the input line (through the message loop); "entered"
//   command <id>          WM_COMMAND to the panel, sent; "command <id>"
//   post <id>             the same, posted (for commands that open a modal box); "posted <id>"
//   box [prefix]          wait for a message box of this program (with a caption that starts
//                         with the prefix), log "box <caption>", press OK
//   menu <user id>        the user menu for that table user; "menu <id>:<flags>:<text>|..."
//                         (flags c checked, g greyed, - none; a name card reads "card")
//   state                 "state input <text> target <id> clip <text> mode <m> colour <rgb>"
//   next-second <n>       wait until n seconds passed since the step before it
//   cue <name>            writes the file "<log>.<name>" (for the lobby's waitfile)
//   wait-file <name>      waits for the file "<log>.<name>" (the test's cue); "got <name>"
//   dump                  "dump <the view's text>" (line breaks as " / ")
//   layout                "layout <cx>x<cy> <id>=<left>,<top>,<width>,<height> ..." of the
//                         panel's client size and its children (303 only while it exists)
// A step it cannot read logs "bad <line>" and stops the script. Exit code 0; 5 when the
// frame's units or the panel cannot be made.
#include <windows.h>
#include <commctrl.h>

#include <ctime>
#include <string>
#include <vector>

#include "game-frame/app/GlobalUnits.h"
#include "game-frame/panel/TableshellControl.h"
#include "platform/framework/AppMain.h"
#include "platform/framework/RichEdit.h"
#include "platform/framework/Wnd.h"
#include "tools/support/ToolLog.h"
#include "ui/skin/SkinMenu.h"

namespace
{
std::wstring g_strLogPath;

void WriteLog(const std::string& line)
{
    ToolLog::AppendLine(g_strLogPath, line);
}

using ToolLog::Utf8;
using ToolLog::OneLine;
using ToolLog::Wide;
using ToolLog::WindowUtf8;

std::wstring Environment(LPCWSTR pszName)
{
    WCHAR sz[MAX_PATH * 2] = L"";
    const DWORD n = ::GetEnvironmentVariableW(pszName, sz, ARRAYSIZE(sz));
    return n > 0 && n < ARRAYSIZE(sz) ? std::wstring(sz, n) : std::wstring();
}

// The panel, with the user menu written down instead of tracked.
class CHostPanel : public CTableshellControl
{
public:
    std::string m_strMenuFor;

protected:
    bool ShowUserMenu(CSkinMenu& menu) override
    {
        WriteLog(MenuLine("menu " + m_strMenuFor + ":", menu));
        return true;
    }
    bool ShowPhraseMenu(CSkinMenu& menu, int nXPos, int nYPos) override
    {
        // Where it opens, in the panel's client coordinates.
        POINT at{nXPos, nYPos};
        ::ScreenToClient(m_hWnd, &at);
        WriteLog(MenuLine("phrases at " + std::to_string(at.x) + "," + std::to_string(at.y) + ":", menu));
        return true;
    }

    static std::string MenuLine(std::string line, CSkinMenu& menu)
    {
        const HMENU hMenu = menu.GetSafeHMenu();
        const int nCount = ::GetMenuItemCount(hMenu);
        for (int i = 0; i < nCount; ++i)
        {
            MENUITEMINFOW info{sizeof(info)};
            info.fMask = MIIM_ID | MIIM_STATE | MIIM_DATA;
            ::GetMenuItemInfoW(hMenu, static_cast<UINT>(i), TRUE, &info);
            const auto* pItem = reinterpret_cast<const CSkinMenuItem*>(info.dwItemData);
            std::string text = "?";
            if (pItem != nullptr && pItem->m_MenuItemType == MenuItemType_String)
                text = Utf8(static_cast<const CSkinMenuString*>(pItem)->m_strString.GetString());
            else if (pItem != nullptr && pItem->m_MenuItemType == MenuItemType_Separator)
                text = "--";
            else if (pItem != nullptr && pItem->m_MenuItemType == MenuItemType_Image)
                text = "card";
            std::string flags;
            if ((info.fState & MFS_CHECKED) != 0)
                flags += "c";
            if ((info.fState & MFS_GRAYED) != 0)
                flags += "g";
            if (i > 0)
                line += "|";
            line += std::to_string(info.wID) + ":" + (flags.empty() ? "-" : flags) + ":" + text;
        }
        return line;
    }
};

class CHostWnd : public CWnd
{
public:
    CHostPanel m_Panel;

protected:
    void OnSize(UINT nType, int cx, int cy) override
    {
        CWnd::OnSize(nType, cx, cy);
        if (m_Panel.m_hWnd != nullptr)
            m_Panel.SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
    }
};

// The frame service's part the panel needs.
class CHostService : public IClientKernelSink
{
public:
    CHostWnd* m_pWnd = nullptr;

    void Release() override {}
    void* QueryInterface(REFGUID guid, DWORD version) override
    {
        if (InterfaceMatches(guid, version, IID_IClientKernelSink) || InterfaceMatches(guid, version, IID_IUnknownEx))
            return static_cast<IClientKernelSink*>(this);
        return nullptr;
    }
    void ResetGameClient() override { m_pWnd->m_Panel.ResetControl(); }
    void CloseGameClient() override { ::PostMessageW(m_pWnd->m_hWnd, WM_CLOSE, 0, 0); }
    bool OnSchemeFinish() override { return m_pWnd->m_Panel.SetGameBillInfo(0, 0); }
    bool SchemeColumnItem(const tagColumnItem* pColumnItem, BYTE cbColumnCount) override
    {
        return m_pWnd->m_Panel.SetColumnDescribe(pColumnItem, cbColumnCount);
    }
    bool SchemePropertyInfo(const tagPropertyInfo*, BYTE) override { return true; }
    bool OnEventSocket(WORD, WORD, VOID*, WORD) override { return false; }
    bool OnEventProcess(WORD, WORD, VOID*, WORD) override { return true; }
    bool OnEventLookonMode(VOID*, WORD) override { return true; }
    bool OnEventSceneMessage(BYTE, bool, VOID*, WORD) override { return true; }
    bool OnEventGameClockKill(WORD) override { return true; }
    bool OnEventGameClockInfo(WORD, UINT, WORD) override { return true; }
    bool OnGameOptionChange() override { return true; }
};

struct tagStep
{
    std::string strVerb;
    std::string strArgument;
    std::string strLine;
};

class CPanelHostApp : public CWinApp
{
public:
    BOOL InitInstance() override
    {
        CWinApp::InitInstance();
        g_strLogPath = Environment(L"KIV_PANEL_LOG");
        AfxInitRichEdit2();
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
        ::InitCommonControlsEx(&controls);
        ReadScript();

        CGlobalUnits* pUnits = CGlobalUnits::GetInstance();
        if (pUnits == nullptr || !pUnits->InitGlobalUnits())
        {
            WriteLog("fail units");
            m_nExitCode = 5;
            return FALSE;
        }
        m_pKernel = pUnits->GetClientKernel();
        m_Wnd.CreateEx(0, nullptr, L"PanelHost", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 280, 720, nullptr,
                       nullptr);
        m_pMainWnd = &m_Wnd;
        if (!m_Wnd.m_Panel.CreateControl(&m_Wnd))
        {
            WriteLog("fail panel");
            m_nExitCode = 5;
            return FALSE;
        }
        m_Wnd.ShowWindow(SW_SHOW);
        CRect rcClient;
        m_Wnd.GetClientRect(&rcClient);
        m_Wnd.m_Panel.SetWindowPos(nullptr, 0, 0, rcClient.Width(), rcClient.Height(), SWP_NOZORDER);
        m_Service.m_pWnd = &m_Wnd;
        m_pKernel->SetClientKernelSink(static_cast<IClientKernelSink*>(&m_Service));
        WriteLog("panel " + std::to_string(m_Wnd.m_Panel.GetDlgCtrlID()) + " module14 " +
                 std::to_string(pUnits->QueryGlobalModule<ITableshellControl>(GLOBAL_MODULE_CONTROL,
                                                                               IID_ITableshellControl) ==
                                static_cast<ITableshellControl*>(&m_Wnd.m_Panel)) +
                 " module2 " +
                 std::to_string(pUnits->QueryGlobalModule<IStringMessage>(GLOBAL_MODULE_STRING_MESSAGE,
                                                                          IID_IStringMessage) ==
                                m_Wnd.m_Panel.GetStringMessage()) +
                 " output " + std::to_string(m_pKernel->GetStringMessage() == m_Wnd.m_Panel.GetStringMessage()));
        if (!m_pKernel->IsSingleMode())
            m_pKernel->ConnectLobby();
        ::SetTimer(m_Wnd.m_hWnd, 1, 50, &CPanelHostApp::OnStepTimer);
        return TRUE;
    }

    int ExitInstance() override
    {
        if (m_pKernel != nullptr)
        {
            if (!m_pKernel->IsSingleMode())
                m_pKernel->DisconnectLobby();
            m_pKernel->SetClientKernelSink(nullptr);
        }
        if (CGlobalUnits* pUnits = CGlobalUnits::GetInstance())
            pUnits->UnInitGlobalUnits();
        WriteLog("exit");
        CWinApp::ExitInstance();
        return m_nExitCode;
    }

private:
    static void CALLBACK OnStepTimer(HWND, UINT, UINT_PTR, DWORD);

    void ReadScript()
    {
        for (const std::string& line : ToolLog::ReadLines(Environment(L"KIV_PANEL_SCRIPT")))
        {
            if (line.empty() || line[0] == '#')
                continue;
            const size_t blank = line.find(' ');
            tagStep step{line.substr(0, blank), blank == std::string::npos ? "" : line.substr(blank + 1), line};
            m_Steps.push_back(step);
        }
    }

    std::string Rows()
    {
        CUserListControl* pList = m_Wnd.m_Panel.GetUserListControl();
        std::string line = "rows ";
        for (int i = 0; i < pList->GetItemCount(); ++i)
        {
            auto* pItem = reinterpret_cast<IClientUserItem*>(pList->GetItemData(i));
            if (i > 0)
                line += ",";
            line += pItem != nullptr ? Utf8(pItem->GetNickName()) + ":" + std::to_string(pItem->GetUserStatus()) : "?";
        }
        return line;
    }

    std::string ViewText()
    {
        const HWND hView = ::GetDlgItem(m_Wnd.m_Panel.m_hWnd, 1004);
        return WindowUtf8(hView);
    }

    static BOOL CALLBACK FindBox(HWND hWnd, LPARAM lParam)
    {
        WCHAR szClass[16] = L"";
        ::GetClassNameW(hWnd, szClass, ARRAYSIZE(szClass));
        if (::IsWindowVisible(hWnd) && std::wstring(szClass) == L"#32770")
        {
            *reinterpret_cast<HWND*>(lParam) = hWnd;
            return FALSE;
        }
        return TRUE;
    }

    // True when the step is done.
    bool RunStep(const tagStep& step)
    {
        CHostPanel& panel = m_Wnd.m_Panel;
        const std::string& arg = step.strArgument;
        if (step.strVerb == "rows")
        {
            if (panel.GetUserListControl()->GetItemCount() != std::stoi(arg))
                return false;
            WriteLog(Rows());
        }
        else if (step.strVerb == "no-row")
        {
            if (Rows().find(arg + ":") != std::string::npos)
                return false;
            WriteLog("no-row " + arg);
        }
        else if (step.strVerb == "view")
        {
            if (ViewText().find(arg) == std::string::npos)
                return false;
            WriteLog("view-has " + arg);
        }
        else if (step.strVerb == "type")
        {
            ::SetWindowTextW(::GetDlgItem(panel.m_hWnd, 1055), Wide(arg).c_str());
            WriteLog("typed");
        }
        else if (step.strVerb == "enter")
        {
            const HWND hInput = ::GetDlgItem(panel.m_hWnd, 1055);
            ::SetFocus(hInput);
            ::PostMessageW(hInput, WM_KEYDOWN, VK_RETURN, 0);
            WriteLog("entered");
        }
        else if (step.strVerb == "command")
        {
            panel.SendMessageW(WM_COMMAND, static_cast<WPARAM>(std::stoul(arg)), 0);
            WriteLog("command " + arg);
        }
        else if (step.strVerb == "post")
        {
            panel.PostMessageW(WM_COMMAND, static_cast<WPARAM>(std::stoul(arg)), 0);
            WriteLog("posted " + arg);
        }
        else if (step.strVerb == "box")
        {
            HWND hBox = nullptr;
            ::EnumThreadWindows(::GetCurrentThreadId(), &CPanelHostApp::FindBox, reinterpret_cast<LPARAM>(&hBox));
            if (hBox == nullptr || WindowUtf8(hBox).rfind(arg, 0) != 0)
                return false;
            WriteLog("box " + WindowUtf8(hBox));
            ::PostMessageW(hBox, WM_COMMAND, IDOK, 0);
        }
        else if (step.strVerb == "menu")
        {
            panel.m_strMenuFor = arg;
            IClientUserItem* pItem = m_pKernel->SearchTableUserItem(std::stoul(arg));
            if (pItem == nullptr)
                WriteLog("menu " + arg + ": no user");
            else
                panel.TrackUserItemMenu(pItem);
        }
        else if (step.strVerb == "state")
        {
            CGlobalUnits* pUnits = CGlobalUnits::GetInstance();
            IClientUserItem* pTarget = panel.GetChatTargetUserItem();
            std::string clip;
            if (::OpenClipboard(nullptr))
            {
                if (HANDLE hData = ::GetClipboardData(CF_UNICODETEXT))
                {
                    if (const auto* psz = static_cast<LPCWSTR>(::GlobalLock(hData)))
                        clip = Utf8(psz);
                    ::GlobalUnlock(hData);
                }
                ::CloseClipboard();
            }
            WriteLog("state input " + WindowUtf8(::GetDlgItem(panel.m_hWnd, 1055)) + " target " +
                     std::to_string(pTarget != nullptr ? pTarget->GetUserID() : 0) + " bar " +
                     std::to_string(::GetDlgItem(panel.m_hWnd, 303) != nullptr ? 1 : 0) + " clip " + clip + " mode " +
                     std::to_string(pUnits->m_cbMessageMode) + " colour " + std::to_string(pUnits->m_crChatTX));
        }
        else if (step.strVerb == "next-second")
        {
            if (static_cast<long long>(std::time(nullptr)) < m_tLastStep + std::stoll(arg))
                return false;
            WriteLog("waited " + arg);
        }
        else if (step.strVerb == "cue")
        {
            const HANDLE hFile = ::CreateFileW((g_strLogPath + L"." + Wide(arg)).c_str(), GENERIC_WRITE, 0, nullptr,
                                               CREATE_ALWAYS, 0, nullptr);
            if (hFile != INVALID_HANDLE_VALUE)
                ::CloseHandle(hFile);
            WriteLog("cue " + arg);
        }
        else if (step.strVerb == "wait-file")
        {
            if (::GetFileAttributesW((g_strLogPath + L"." + Wide(arg)).c_str()) == INVALID_FILE_ATTRIBUTES)
                return false;
            WriteLog("got " + arg);
        }
        else if (step.strVerb == "layout")
        {
            CRect rcClient;
            panel.GetClientRect(&rcClient);
            std::string line = "layout " + std::to_string(rcClient.Width()) + "x" + std::to_string(rcClient.Height());
            for (int nID : {400, 1030, 1004, 303, 1055, 1082, 1046, 1047})
            {
                const HWND hChild = ::GetDlgItem(panel.m_hWnd, nID);
                if (hChild == nullptr)
                    continue;
                RECT rc{};
                ::GetWindowRect(hChild, &rc);
                ::MapWindowPoints(nullptr, panel.m_hWnd, reinterpret_cast<POINT*>(&rc), 2);
                line += " " + std::to_string(nID) + "=" + std::to_string(rc.left) + "," + std::to_string(rc.top) + "," +
                        std::to_string(rc.right - rc.left) + "," + std::to_string(rc.bottom - rc.top);
            }
            WriteLog(line);
        }
        else if (step.strVerb == "dump")
            WriteLog("dump " + OneLine(ViewText()));
        else
        {
            WriteLog("bad " + step.strLine);
            m_nNextStep = m_Steps.size();
            return false;
        }
        return true;
    }

    void Step()
    {
        // A step may open a modal box whose loop runs this timer again: one at a time.
        if (m_bInStep || m_nNextStep >= m_Steps.size())
            return;
        m_bInStep = true;
        if (RunStep(m_Steps[m_nNextStep]))
        {
            ++m_nNextStep;
            m_tLastStep = static_cast<long long>(std::time(nullptr));
        }
        m_bInStep = false;
    }

    CHostWnd m_Wnd;
    CHostService m_Service;
    IClientKernel* m_pKernel = nullptr;
    std::vector<tagStep> m_Steps;
    size_t m_nNextStep = 0;
    long long m_tLastStep = 0;
    bool m_bInStep = false;
    int m_nExitCode = 0;
};

CPanelHostApp g_App;

void CALLBACK CPanelHostApp::OnStepTimer(HWND, UINT, UINT_PTR, DWORD)
{
    g_App.Step();
}
} // namespace

TRELLIS_IMPLEMENT_WINMAIN()
