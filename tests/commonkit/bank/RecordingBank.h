// The bank window with its requests and boxes recorded, for the window tests of its panes
// and dialogs.
#pragma once

#include <windows.h>

#include "lobby-controls/bank/DlgInsureMain.h"
#include "tests/support/SkinManagers.h"
#include "tests/support/WindowTest.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace BankTest
{
// The program's skin singletons (BankPaneTests.cpp).
extern KivTest::CSkinManagers g_Skin;

// The requests as the panes ask for them, and the boxes they show.
class CRecordingBank : public CDlgInsureMain, public IInsureMessageSink
{
public:
    CRecordingBank() { SetMessageSink(this); }

    void PerformQueryInfo() override { Calls.push_back(L"info"); }
    void PerformQueryGameScore(WORD wKindID) override { Calls.push_back(L"game " + std::to_wstring(wKindID)); }
    void PerformSaveScore(WORD wKindID, INT64 lAmount) override
    {
        Calls.push_back(L"save " + std::to_wstring(wKindID) + L" " + std::to_wstring(lAmount));
    }
    void PerformTakeScore(WORD wKindID, INT64 lAmount) override
    {
        Calls.push_back(L"take " + std::to_wstring(wKindID) + L" " + std::to_wstring(lAmount));
    }
    void PerformModifyInsurePassword(LPCWSTR pszOld, LPCWSTR pszNew) override
    {
        Calls.push_back(std::wstring(L"password ") + pszOld + L" " + pszNew);
    }
    void PerformLogon(LPCWSTR pszPassword) override { Calls.push_back(std::wstring(L"logon ") + pszPassword); }
    // Gifts.
    void PerformTransferScore(BYTE cbByName, LPCWSTR pszTarget, INT64 lAmount) override
    {
        Calls.push_back(L"transfer " + std::to_wstring(cbByName) + L" " + pszTarget + L" " + std::to_wstring(lAmount));
    }
    void PerformQueryRecord(const SYSTEMTIME& day, BYTE cbAllDays) override
    {
        Calls.push_back(L"record " + std::to_wstring(day.wYear) + L"-" + std::to_wstring(day.wMonth) + L"-" +
                        std::to_wstring(day.wDay) + L" " + std::to_wstring(cbAllDays));
    }
    void ShowReceipt(const tagInsureRecord& record) override { Receipts.push_back(record); }
    std::vector<tagInsureRecord> Receipts;
    // The rebate and the auction.
    void PerformQueryAgentRecord(SYSTEMTIME day, BYTE cbAllDays) override
    {
        Calls.push_back(L"rebate log " + std::to_wstring(day.wMonth) + L"-" + std::to_wstring(day.wDay) + L" " +
                        std::to_wstring(cbAllDays));
    }
    void PerformQueryAgentScore(BYTE cbAction) override { Calls.push_back(L"rebate " + std::to_wstring(cbAction)); }
    void PerformAuctionRefresh() override { Calls.push_back(L"auction refresh"); }
    void PerformAuctionCommit(const tagPresellCommodityInfo (&rows)[3], LPCWSTR pszAccount) override
    {
        std::wstring call = std::wstring(L"auction ") + pszAccount;
        for (const tagPresellCommodityInfo& row : rows)
            call += L" " + std::to_wstring(row.lParcelAmount) + L"x" + std::to_wstring(row.dwParcelCount);
        Calls.push_back(call);
    }
    using CDlgInsureMain::OnChangeAgent;
    void OnChangeAgent(DWORD dwGameID) override { Calls.push_back(L"agent " + std::to_wstring(dwGameID)); }
    int ShowInsureMessage(CWnd*, LPCWSTR pszText, UINT uType, UINT nElapse) override
    {
        Boxes.emplace_back(pszText);
        BoxKinds.emplace_back(uType, nElapse);
        return IDOK;
    }

    void Open(bool bNeedLogon)
    {
        m_bNeedLogon = bNeedLogon;
        ShowInsureView();
    }

    std::vector<std::wstring> Calls;
    std::vector<std::wstring> Boxes;
    std::vector<std::pair<UINT, UINT>> BoxKinds; // icon, countdown seconds
};

using KivTest::TypeChars;
using KivTest::WindowText;
// A window test with the bank in the neutral skin; the bank goes before the windows are
// checked for leftovers.
class CBankWindowTest : public KivTest::WindowTest
{
protected:
    void SetUp() override
    {
        g_Skin.ApplyNeutralScheme();
        KivTest::WindowTest::SetUp();
    }
    void TearDown() override
    {
        m_pBank.reset();
        KivTest::WindowTest::TearDown();
    }

    std::unique_ptr<CRecordingBank> m_pBank;
};
} // namespace BankTest
