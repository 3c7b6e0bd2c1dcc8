// The stand-in control window of the bull games: a small window whose buttons send the
// game's administrator requests to the engine window (the frame window's child 100) and
// which writes every operation the game calls, and every request it sends, to the log named
// by KIV_CONTROL_LOG (UTF-8, appended, a line each; no variable, no log):
//   create                 the factory made the window
//   status <0|1>           operation 1
//   result <hex|null>      operation 2
//   stock-info <hex>       operation 3
//   refresh                operation 4 (it then asks for the stock, the game's query)
//   user-list <hex>        operation 5
//   stock-value <hex>      operation 6
//   user-update <hex>      operation 7
//   user-info <hex>        operation 8
//   request <n> <hex|-> <answer>   WM_USER+n sent, with its record (wParam's 4 bytes for a value)
//   delete                 the window object was deleted
//   declined               KIV_CONTROL_ABSENT is set: the factory made no window, so the
//                          game runs as without its module
#include <windows.h>

#include "tools/game-control/StandinControl.h"

#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

#include "game-frame/app/TableshellEngine.h"
#include "platform/framework/Controls.h"
#include "tools/support/ToolLog.h"

namespace
{
void WriteLog(const std::string& line)
{
    WCHAR szPath[MAX_PATH] = L"";
    const DWORD dwLength = ::GetEnvironmentVariableW(L"KIV_CONTROL_LOG", szPath, MAX_PATH);
    if (dwLength == 0 || dwLength >= MAX_PATH)
        return;
    ToolLog::AppendLine(szPath, line);
}

template <class Record>
std::string RecordHex(const Record* pRecord)
{
    return pRecord != nullptr ? ToolLog::Hex(pRecord, sizeof(Record)) : std::string("null");
}

DWORD EditNumber(const CEdit& edit)
{
    WCHAR szText[32] = L"";
    edit.GetWindowText(szText, ARRAYSIZE(szText));
    return static_cast<DWORD>(std::wcstoul(szText, nullptr, 10));
}

class CStandinControlWnd : public CClientControlWnd
{
public:
    explicit CStandinControlWnd(const tagStandinGame& game)
        : m_strTitle(game.pszTitle), m_Rows(game.pButtons, game.pButtons + game.nButtons),
          m_uRefreshMessage(game.uRefreshMessage), m_Buttons(game.nButtons)
    {
    }
    ~CStandinControlWnd() override { WriteLog("delete"); }

    bool CreateControl(CWnd* pParentWnd)
    {
        if (!CreateEx(WS_EX_DLGMODALFRAME, nullptr, m_strTitle.c_str(), WS_CHILD | WS_CAPTION | WS_CLIPCHILDREN,
                      CRect(20, 20, 300, 200), pParentWnd, 0))
            return false;
        m_edGameID.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_NUMBER, CRect(10, 10, 110, 32), this,
                          IDC_CONTROL_GAME_ID);
        m_edRounds.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_NUMBER, CRect(120, 10, 170, 32), this,
                          IDC_CONTROL_ROUNDS);
        m_edStock.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_NUMBER, CRect(10, 70, 110, 92), this,
                         IDC_CONTROL_STOCK);
        for (size_t i = 0; i < m_Rows.size(); ++i)
        {
            const tagStandinButton& button = m_Rows[i];
            m_Buttons[i].Create(button.pszCaption, WS_CHILD | WS_VISIBLE, CRect(button.rcButton), this, button.nID);
        }
        m_stReply.Create(L"", WS_CHILD | WS_VISIBLE, CRect(10, 100, 265, 140), this, IDC_CONTROL_REPLY);
        WriteLog("create");
        return true;
    }

    void OnGameStatusChange(bool bFreeStatus) override { WriteLog(std::string("status ") + (bFreeStatus ? "1" : "0")); }
    void OnControlResult(const tagControlRecord22* pRecord) override { Reply("result", pRecord); }
    void OnStockInfo(const tagControlRecord24* pRecord) override { Reply("stock-info", pRecord); }
    void OnRefreshControl() override
    {
        WriteLog("refresh");
        SendRequest(m_uRefreshMessage, 0, "-");
    }
    void OnUserControlList(const tagControlRecord73* pRecord) override { Reply("user-list", pRecord); }
    void OnStockValue(const tagControlRecord4* pRecord) override { Reply("stock-value", pRecord); }
    void OnUserControlUpdate(const tagControlRecord73* pRecord) override { Reply("user-update", pRecord); }
    void OnUserInfoResult(const tagControlRecord74* pRecord) override { Reply("user-info", pRecord); }

protected:
    BOOL OnEraseBkgnd(CDC* pDC) override
    {
        CRect rect;
        GetClientRect(&rect);
        pDC->FillSolidRect(&rect, ::GetSysColor(COLOR_BTNFACE));
        return TRUE;
    }

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (HIWORD(wParam) == BN_CLICKED)
            for (const tagStandinButton& button : m_Rows)
                if (button.nID == LOWORD(wParam))
                {
                    Press(button);
                    return TRUE;
                }
        return CClientControlWnd::OnCommand(wParam, lParam);
    }

private:
    void Press(const tagStandinButton& button)
    {
        switch (button.record)
        {
        case StandinRecord::UserControl:
        {
            tagStandinUserControl record{};
            record.dwGameID = EditNumber(m_edGameID);
            record.cbControlType = button.cbControlType;
            record.dwRounds = EditNumber(m_edRounds);
            SendRequest(button.uMessage, reinterpret_cast<WPARAM>(&record), ToolLog::Hex(&record, sizeof(record)));
            break;
        }
        case StandinRecord::UserQuery:
        {
            tagStandinUserQuery record{};
            record.dwGameID = EditNumber(m_edGameID);
            record.cbAction = 1;
            SendRequest(button.uMessage, reinterpret_cast<WPARAM>(&record), ToolLog::Hex(&record, sizeof(record)));
            break;
        }
        case StandinRecord::StockRecord:
        {
            const DWORD dwFields[2] = {EditNumber(m_edGameID), EditNumber(m_edStock)};
            std::vector<BYTE> record(button.nSize, 0);
            std::copy_n(reinterpret_cast<const BYTE*>(dwFields), std::min(record.size(), sizeof(dwFields)),
                        record.begin());
            SendRequest(button.uMessage, reinterpret_cast<WPARAM>(record.data()),
                        ToolLog::Hex(record.data(), record.size()));
            break;
        }
        case StandinRecord::Value:
        {
            const DWORD dwStock = EditNumber(m_edStock);
            SendRequest(button.uMessage, dwStock, ToolLog::Hex(&dwStock, sizeof(dwStock)));
            break;
        }
        case StandinRecord::Empty:
            SendRequest(button.uMessage, 0, "-");
            break;
        }
    }

    template <class Record>
    void Reply(const char* pszWhat, const Record* pRecord)
    {
        const std::string line = std::string(pszWhat) + " " + RecordHex(pRecord);
        m_stReply.SetWindowText(ToolLog::Wide(line).c_str());
        WriteLog(line);
    }

    // The frame's minimise button shares the engine's id: the child of that id that is no button.
    static HWND EngineWindow(HWND hRoot)
    {
        for (HWND hChild = hRoot != nullptr ? ::GetWindow(hRoot, GW_CHILD) : nullptr; hChild != nullptr;
             hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        {
            WCHAR szClass[16] = L"";
            ::GetClassNameW(hChild, szClass, ARRAYSIZE(szClass));
            if (::GetDlgCtrlID(hChild) == int(CTableshellEngine::kEngineWndID) && _wcsicmp(szClass, L"Button") != 0)
                return hChild;
        }
        return nullptr;
    }

    // To the engine window of the game whose view holds us; synchronous, so the record on
    // our stack outlives the engine's use of it.
    void SendRequest(UINT uMessage, WPARAM wParam, const std::string& record)
    {
        const HWND hEngine = EngineWindow(::GetAncestor(GetSafeHwnd(), GA_ROOT));
        const LRESULT lResult = hEngine != nullptr ? ::SendMessageW(hEngine, uMessage, wParam, 0) : 0;
        WriteLog("request " + std::to_string(uMessage - WM_USER) + " " + record + " " + std::to_string(lResult));
    }

    std::wstring m_strTitle;
    std::vector<tagStandinButton> m_Rows;
    UINT m_uRefreshMessage;
    CEdit m_edGameID;
    CEdit m_edRounds;
    CEdit m_edStock;
    std::vector<CButton> m_Buttons;
    CStatic m_stReply;
};
} // namespace

CClientControlWnd* CreateStandinControl(const tagStandinGame& game, CWnd* pParentWnd)
{
    if (CWnd::HandleOf(pParentWnd) == nullptr)
        return nullptr;
    if (::GetEnvironmentVariableW(L"KIV_CONTROL_ABSENT", nullptr, 0) != 0)
    {
        WriteLog("declined");
        return nullptr;
    }
    auto* pWnd = new CStandinControlWnd(game);
    if (!pWnd->CreateControl(pParentWnd))
    {
        delete pWnd;
        return nullptr;
    }
    return pWnd;
}
