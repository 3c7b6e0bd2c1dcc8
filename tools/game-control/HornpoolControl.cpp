// HornpoolClientControl.dll, the stand-in control module: a small control window whose
// buttons send Hornpool's administrator requests to the engine window (the frame window's
// child 100) and which writes every operation the game calls, and every request it sends, to
// the log named by KIV_CONTROL_LOG (UTF-8, appended, a line each; no variable, no log):
//   create                 the factory made the window
//   status <0|1>           operation 1
//   result <hex|null>      operation 2
//   stock-info <hex>       operation 3
//   refresh                operation 4 (it then asks for the stock, WM_USER+1004)
//   user-list <hex>        operation 5
//   stock-value <hex>      operation 6
//   user-update <hex>      operation 7
//   user-info <hex>        operation 8
//   request <n> <hex|-> <answer>   WM_USER+n sent, with its record (wParam's 4 bytes for 1005)
//   delete                 the window object was deleted
#include <windows.h>

#include "tools/game-control/HornpoolControl.h"

#include <cwchar>
#include <string>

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

class CHornpoolControlWnd : public CClientControlWnd
{
public:
    ~CHornpoolControlWnd() override { WriteLog("delete"); }

    bool CreateControl(CWnd* pParentWnd)
    {
        if (!CreateEx(WS_EX_DLGMODALFRAME, nullptr, L"Hornpool control", WS_CHILD | WS_CAPTION | WS_CLIPCHILDREN,
                      CRect(20, 20, 300, 200), pParentWnd, 0))
            return false;
        m_edGameID.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_NUMBER, CRect(10, 10, 110, 32), this,
                          IDC_CONTROL_GAME_ID);
        m_edRounds.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_NUMBER, CRect(120, 10, 170, 32), this,
                          IDC_CONTROL_ROUNDS);
        m_btWin.Create(L"赢", WS_CHILD | WS_VISIBLE, CRect(180, 10, 220, 32), this, IDC_CONTROL_WIN);
        m_btLose.Create(L"输", WS_CHILD | WS_VISIBLE, CRect(225, 10, 265, 32), this, IDC_CONTROL_LOSE);
        m_btQueryUser.Create(L"查询用户", WS_CHILD | WS_VISIBLE, CRect(10, 40, 110, 62), this,
                             IDC_CONTROL_QUERY_USER);
        m_edStock.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_NUMBER, CRect(10, 70, 110, 92), this,
                         IDC_CONTROL_STOCK);
        m_btSetStock.Create(L"设置库存", WS_CHILD | WS_VISIBLE, CRect(120, 70, 200, 92), this,
                            IDC_CONTROL_SET_STOCK);
        m_btRefresh.Create(L"刷新", WS_CHILD | WS_VISIBLE, CRect(205, 70, 265, 92), this, IDC_CONTROL_REFRESH);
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
        SendRequest(WM_CONTROL_STOCK_QUERY, 0, "-");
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
        if (HIWORD(wParam) != BN_CLICKED)
            return CClientControlWnd::OnCommand(wParam, lParam);
        switch (LOWORD(wParam))
        {
        case IDC_CONTROL_WIN:
        case IDC_CONTROL_LOSE:
        {
            tagHornpoolUserControl record{};
            record.dwGameID = EditNumber(m_edGameID);
            record.cbControlType = LOWORD(wParam) == IDC_CONTROL_WIN ? CONTROL_TYPE_WIN : CONTROL_TYPE_LOSE;
            record.dwRounds = EditNumber(m_edRounds);
            SendRequest(WM_CONTROL_USER_CONTROL, reinterpret_cast<WPARAM>(&record), ToolLog::Hex(&record, sizeof(record)));
            return TRUE;
        }
        case IDC_CONTROL_QUERY_USER:
        {
            tagHornpoolUserQuery record{};
            record.dwGameID = EditNumber(m_edGameID);
            record.cbAction = 1;
            SendRequest(WM_CONTROL_USER_QUERY, reinterpret_cast<WPARAM>(&record), ToolLog::Hex(&record, sizeof(record)));
            return TRUE;
        }
        case IDC_CONTROL_REFRESH:
            SendRequest(WM_CONTROL_STOCK_QUERY, 0, "-");
            return TRUE;
        case IDC_CONTROL_SET_STOCK:
        {
            const DWORD dwStock = EditNumber(m_edStock);
            SendRequest(WM_CONTROL_STOCK_SET, dwStock, ToolLog::Hex(&dwStock, sizeof(dwStock)));
            return TRUE;
        }
        default:
            return CClientControlWnd::OnCommand(wParam, lParam);
        }
    }

private:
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

    CEdit m_edGameID;
    CEdit m_edRounds;
    CEdit m_edStock;
    CButton m_btWin;
    CButton m_btLose;
    CButton m_btQueryUser;
    CButton m_btSetStock;
    CButton m_btRefresh;
    CStatic m_stReply;
};
} // namespace

KIV_CLIENT_CONTROL_FACTORY CClientControlWnd* CreateClientControl(CWnd* pParentWnd)
{
    if (CWnd::HandleOf(pParentWnd) == nullptr)
        return nullptr;
    auto* pWnd = new CHornpoolControlWnd;
    if (!pWnd->CreateControl(pParentWnd))
    {
        delete pWnd;
        return nullptr;
    }
    return pWnd;
}
