// The server configuration dialog as a real window: what it asks for when it opens, how a
// server record fills it, the checks that keep it open, and the record its save sends.
#include <winsock2.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "lobby/room/DlgServerConfig.h"
#include "lobby/room/res/ServerConfigResource.h"
#include "platform/wirebox/Wirebox.h"
#include "shared/RoomMessageTable.h"
#include "shared/RoomRecords.h"

#include "tests/foyer/room/dialogs/RoomDialogTestSupport.h"

using namespace RoomDialogTest;

namespace
{
// The room socket: what was sent, checked against the room server's table.
class CSentRecorder : public ITCPSocket
{
public:
    // One sent message. The bytes are copied and the verdict is taken during the send, so both can
    // still be read after the dialog and its buffers are gone.
    struct tagSent
    {
        WORD wMain;
        WORD wSub;
        std::vector<BYTE> data;
        WireVerdict verdict;
    };
    // Kept in the order of sending: index 0 is the first request of the opening dialog and back()
    // the latest message.
    std::vector<tagSent> m_Sent;

    void Release() override {}
    void* QueryInterface(REFGUID guid, DWORD version) override
    {
        return InterfaceMatches(guid, version, IID_ITCPSocket) ? static_cast<ITCPSocket*>(this) : nullptr;
    }
    bool SetSocketSink(IUnknownEx*) override { return true; }
    BYTE GetSocketStatus() override { return 0; }
    bool SetProxyInfo(BYTE, const tagProxyServerInfo*) override { return true; }
    VOID CloseLink() override {}
    BYTE Connect(DWORD, WORD) override { return 0; }
    bool SendData(WORD wMain, WORD wSub, const VOID* pData, WORD wSize) override
    {
        const BYTE* p = static_cast<const BYTE*>(pData);
        // For a message without a body the pointer is null and the size 0, which makes an empty
        // range and so an empty vector.
        m_Sent.push_back({wMain, wSub, std::vector<BYTE>(p, p + wSize),
                          GetRoomServerTable().Check(wMain, wSub, WireReceiver::Server, pData, wSize, nullptr)});
        // The send always succeeds, so no test here takes the dialog through a failed send.
        return true;
    }
    // The form without data goes through the full one, so such a message is recorded and judged
    // like the others, with empty data.
    bool SendData(WORD wMain, WORD wSub) override { return SendData(wMain, wSub, nullptr, 0); }

    // Counts by both command numbers, as a sub command means something only under its main
    // command. The query sent on opening does not add to the count of saves.
    size_t Count(WORD wSub) const
    {
        size_t n = 0;
        for (const tagSent& sent : m_Sent)
            n += sent.wMain == MDM_GR_MANAGE && sent.wSub == wSub ? 1 : 0;
        return n;
    }
    // The last save of the right size wins. Without one the record stays all zero, so an expected
    // 0 proves something only next to a Count check or a value that is not 0.
    tagGameServerOptions Saved() const
    {
        tagGameServerOptions options{};
        for (const tagSent& sent : m_Sent)
            if (sent.wSub == SUB_GR_OPTION_SAVE && sent.data.size() == sizeof(options))
                std::memcpy(&options, sent.data.data(), sizeof(options));
        return options;
    }
};

// The class passes itself to its base so that the script receives a CTestConfig& and can call the
// dialog's own methods, such as SetServerOptions, on it.
class CTestConfig : public CRecordingDialog<CDlgServerConfig, CTestConfig>
{
};

// IsWindowEnabled gives FALSE for a null handle, so an ID with no control also reads as disabled.
bool Enabled(HWND hDialog, int nID)
{
    return ::IsWindowEnabled(::GetDlgItem(hDialog, nID)) != FALSE;
}

// Gives the selected item's data, not its position in the combo, and -1 when nothing is selected.
LRESULT Selected(HWND hDialog, int nCombo)
{
    const LRESULT nItem = ::SendDlgItemMessageW(hDialog, nCombo, CB_GETCURSEL, 0, 0);
    return nItem == CB_ERR ? -1 : ::SendDlgItemMessageW(hDialog, nCombo, CB_GETITEMDATA, nItem, 0);
}

// A record that passes the dialog's checks: -3000 is below 8000 and level 2 below level 5.
// wRevenueRatio stays 0 beside a service score of 200, which is what puts the dialog in fee mode.
tagGameServerOptions Filled()
{
    tagGameServerOptions o{};
    o.wTypeID = 1;
    o.wNodeID = 2;
    o.wSortID = 3;
    o.lServiceScore = 200;
    o.lRestrictScore = 50000;
    o.lMinTableScore = 0;
    o.lMinEnterScore = -3000;
    o.lMaxEnterScore = 8000;
    o.cbMinEnterMember = 2;
    o.cbMaxEnterMember = 5;
    // The value is 0x2601. Bit 11 is left clear and bit 9 set because the save for server type 1
    // must turn both round.
    o.dwServerRule = (1u << 0) | (1u << 9) | (1u << 10) | (1u << 13);
    // The 32 includes the terminating null, so at most 31 characters are copied.
    lstrcpynW(o.szServerName, L"比赛房", 32);
    return o;
}

class ServerConfig : public RoomDialog
{
protected:
    // Runs the dialog with the script; the dialog's result.
    INT_PTR Run(const std::function<void(CTestConfig&)>& script, WORD wServerType = 2)
    {
        // Socket and server type must be set before DoModal, because the dialog sends its query
        // while it opens.
        m_Dialog.SetRoomSocket(&m_Socket, nullptr);
        m_Dialog.SetServerType(wServerType);
        // The script runs while DoModal is still inside its modal loop. Each script here ends by
        // pressing IDOK or IDCANCEL, which lets DoModal return.
        m_Dialog.m_Script = script;
        return m_Dialog.DoModal();
    }

    // Declared before the dialog, so it is destroyed after it and the pointer given to
    // SetRoomSocket stays valid for the dialog's whole life.
    CSentRecorder m_Socket;
    CTestConfig m_Dialog;
};
} // namespace

TEST_F(ServerConfig, OpensAskingForTheRunningValuesWithSaveDisabled)
{
    std::wstring caption, label;
    // The starting values are the opposite of what is expected below, so a script that never ran
    // fails the test.
    bool bOk = true, bRatio = false;
    LRESULT nOrders = 0, nVip = -1;
    std::wstring scoreTyped;
    // The window is gone when Run returns, so the script copies what it sees into the locals and
    // the checks follow afterwards.
    const INT_PTR nResult = Run([&](CTestConfig& d) {
        caption = ItemText(d.m_hWnd);
        label = ItemText(d.m_hWnd, IDC_CONFIG_REVENUE_LABEL);
        bOk = Enabled(d.m_hWnd, IDOK);
        bRatio = Checked(d.m_hWnd, IDC_CONFIG_RATIO_MODE);
        nOrders = ::SendDlgItemMessageW(d.m_hWnd, IDC_CONFIG_MAX_MEMBER, CB_GETCOUNT, 0, 0);
        // Position 5 is the last of the six entries, and its data must be 5 as well: position and
        // member level run together from 0.
        nVip = ::SendDlgItemMessageW(d.m_hWnd, IDC_CONFIG_MAX_MEMBER, CB_GETITEMDATA, 5, 0);
        // The minus takes one of the eight places, which leaves seven digits of the ten typed.
        TypeInto(d.m_hWnd, IDC_CONFIG_MIN_ENTER_SCORE, L"-1234567890");
        scoreTyped = ItemText(d.m_hWnd, IDC_CONFIG_MIN_ENTER_SCORE);
        SaveShot(d.m_hWnd, L"room_server_config_empty.png");
        Press(d.m_hWnd, IDOK); // disabled: still refused as long as nothing came
        Press(d.m_hWnd, IDCANCEL);
    });
    // IDOK here would mean that the press on the disabled button had closed the dialog.
    EXPECT_EQ(IDCANCEL, nResult);
    EXPECT_EQ(L"服务器配置 -- （运行值）", caption);
    EXPECT_EQ(L"税收比例：", label);
    EXPECT_FALSE(bOk);
    EXPECT_TRUE(bRatio);
    EXPECT_EQ(6, nOrders);
    EXPECT_EQ(5, nVip);
    EXPECT_EQ(L"-1234567", scoreTyped) << "8 characters";
    // An ASSERT, as the next lines read element 0. More messages after the query would do no harm.
    ASSERT_GE(m_Socket.m_Sent.size(), 1u);
    EXPECT_EQ(MDM_GR_MANAGE, m_Socket.m_Sent[0].wMain);
    EXPECT_EQ(SUB_GR_OPTION_QUERY, m_Socket.m_Sent[0].wSub);
    EXPECT_TRUE(m_Socket.m_Sent[0].data.empty());
    EXPECT_EQ(WireVerdict::Accepted, m_Socket.m_Sent[0].verdict);
}

TEST_F(ServerConfig, ARecordFillsTheBoxesAsTheServerKeepsThem)
{
    struct tagSeen
    {
        std::wstring name, type, node, sort, cap, minSit, minEnter, maxEnter, revenue, label;
        bool bFee, bOk;
        LRESULT nMin, nMax;
        bool bGameChat, bGameChatOn, bProcess, bProcessOn, bCell, bCellOn, bInstant, bInstantOn, bEnterGame,
            bEnterGameOn;
    } seen{};
    // Gives 0xFFFFDFFF: the mask withholds bit 13 alone. Filled sets that bit, so its box must
    // show checked and still be disabled.
    const DWORD dwMask = 0xFFFFFFFFu & ~(1u << 13);
    Run(
        [&](CTestConfig& d) {
            d.SetServerOptions(Filled(), dwMask);
            HWND h = d.m_hWnd;
            // The values are assigned by position, so their order must follow the members of
            // tagSeen. Two swapped entries of the same type would compile without complaint.
            seen = {ItemText(h, IDC_CONFIG_SERVER_NAME), ItemText(h, IDC_CONFIG_TYPE_ID),
                    ItemText(h, IDC_CONFIG_NODE_ID), ItemText(h, IDC_CONFIG_SORT_ID),
                    ItemText(h, IDC_CONFIG_RESTRICT_SCORE), ItemText(h, IDC_CONFIG_MIN_TABLE_SCORE),
                    ItemText(h, IDC_CONFIG_MIN_ENTER_SCORE), ItemText(h, IDC_CONFIG_MAX_ENTER_SCORE),
                    ItemText(h, IDC_CONFIG_REVENUE), ItemText(h, IDC_CONFIG_REVENUE_LABEL),
                    Checked(h, IDC_CONFIG_FEE_MODE), Enabled(h, IDOK),
                    Selected(h, IDC_CONFIG_MIN_MEMBER), Selected(h, IDC_CONFIG_MAX_MEMBER),
                    Checked(h, IDC_RULE_GAME_CHAT), Enabled(h, IDC_RULE_GAME_CHAT),
                    Checked(h, IDC_RULE_RECORD_PROCESS), Enabled(h, IDC_RULE_RECORD_PROCESS),
                    Checked(h, IDC_RULE_DYNAMIC_CELL), Enabled(h, IDC_RULE_DYNAMIC_CELL),
                    Checked(h, IDC_RULE_INSTANT_WRITE), Enabled(h, IDC_RULE_INSTANT_WRITE),
                    Checked(h, IDC_RULE_ENTER_GAME), Enabled(h, IDC_RULE_ENTER_GAME)};
            SaveShot(h, L"room_server_config.png");
            // Nothing was typed before this press, so the saved record shows what the dialog
            // itself makes of the one it was given.
            Press(h, IDOK);
        },
        1);
    EXPECT_EQ(L"比赛房", seen.name);
    EXPECT_EQ(L"1", seen.type);
    EXPECT_EQ(L"2", seen.node);
    EXPECT_EQ(L"3", seen.sort);
    EXPECT_EQ(L"50000", seen.cap);
    EXPECT_EQ(L"", seen.minSit) << "a lowest sit-down score of 0 is left empty";
    EXPECT_EQ(L"-3000", seen.minEnter);
    EXPECT_EQ(L"8000", seen.maxEnter);
    EXPECT_TRUE(seen.bFee) << "no ratio, a fee";
    EXPECT_EQ(L"服务费数：", seen.label);
    EXPECT_EQ(L"200", seen.revenue);
    EXPECT_TRUE(seen.bOk);
    EXPECT_EQ(2, seen.nMin);
    EXPECT_EQ(5, seen.nMax);
    EXPECT_TRUE(seen.bGameChat && seen.bGameChatOn);
    // Filled sets bit 9, so the empty box comes from the dialog overriding the record and not from
    // the record.
    EXPECT_FALSE(seen.bProcess || seen.bProcessOn) << "记录游戏过程: unchecked and disabled";
    EXPECT_TRUE(seen.bCell);
    EXPECT_FALSE(seen.bCellOn) << "动态底分模式 is never editable";
    // Bit 11 is clear in Filled; the check mark comes from the server type 1 given to Run.
    EXPECT_TRUE(seen.bInstant) << "server type 1 writes every game at once";
    EXPECT_FALSE(seen.bInstantOn);
    EXPECT_TRUE(seen.bEnterGame) << "the server's value";
    EXPECT_FALSE(seen.bEnterGameOn) << "outside the mask";

    const tagGameServerOptions saved = m_Socket.Saved();
    // Saved also returns zeros when nothing was sent, so the count is what makes the 0 expected
    // for the ratio meaningful.
    ASSERT_EQ(1u, m_Socket.Count(SUB_GR_OPTION_SAVE));
    EXPECT_EQ(WireVerdict::Accepted, m_Socket.m_Sent.back().verdict);
    EXPECT_EQ(0, saved.wRevenueRatio);
    EXPECT_EQ(200, saved.lServiceScore);
    EXPECT_EQ(-3000, saved.lMinEnterScore);
    // From 0x2601 to 0x2C01: bit 9 is dropped and bit 11 added. Bit 13 survives although its box
    // is disabled, so a value outside the mask goes back as it came.
    EXPECT_EQ(DWORD((1u << 0) | (1u << 10) | (1u << 11) | (1u << 13)), saved.dwServerRule)
        << "process never, instant write set in type 1";
}

TEST_F(ServerConfig, EntriesThatCannotWorkKeepTheDialogOpenAndSendNothing)
{
    struct tagCase
    {
        const char* pszName;
        int nID;      // the box to type into (0: none)
        LPCWSTR pszTyped;
        int nCombo;   // a member combo to set (0: none)
        int nItem;
        LPCWSTR pszBox;
    };
    // Each case spoils one entry of Filled, so one check alone can answer: -4000 lies below the
    // lowest score of -3000, level 1 below the lowest level 2, and 70000 above 65535.
    const tagCase cases[] = {
        {"empty name", IDC_CONFIG_SERVER_NAME, L"", 0, 0, L"游戏房间名字不能为空，请输入游戏房间名字"},
        {"highest entry below lowest", IDC_CONFIG_MAX_ENTER_SCORE, L"-4000", 0, 0,
         L"进入房间最低成绩比最高成绩还高，将会造成任何玩家都不能进入"},
        {"highest member below lowest", 0, L"", IDC_CONFIG_MAX_MEMBER, 1,
         L"进入房间最低会员级别比最高会员级别还高，将会造成任何玩家都不能进入"},
        {"not a number", IDC_CONFIG_RESTRICT_SCORE, L"5-0", 0, 0, L"成绩和封顶只能填写整数"},
        {"a lone minus", IDC_CONFIG_MIN_TABLE_SCORE, L"-", 0, 0, L"成绩和封顶只能填写整数"},
        {"an id beyond a word", IDC_CONFIG_NODE_ID, L"70000", 0, 0,
         L"挂接类型、挂接节点和排序标识只能是 0 到 65535 的数字"},
    };
    for (const tagCase& c : cases)
    {
        // A new socket and dialog for each case, so that boxes and saves are counted from zero.
        // The socket comes first in order to outlive the dialog.
        CSentRecorder socket;
        CTestConfig dialog;
        dialog.SetRoomSocket(&socket, nullptr);
        bool bStillOpen = false;
        dialog.m_Script = [&](CTestConfig& d) {
            d.SetServerOptions(Filled(), 0xFFFFFFFFu);
            if (c.nID != 0)
                TypeInto(d.m_hWnd, c.nID, c.pszTyped);
            // CB_SETCURSEL sends the dialog no CBN_SELCHANGE, so the new level is noticed only
            // when the combo is read.
            if (c.nCombo != 0)
                ::SendDlgItemMessageW(d.m_hWnd, c.nCombo, CB_SETCURSEL, c.nItem, 0);
            Press(d.m_hWnd, IDOK);
            // Taken between the two presses, as the cancel that follows closes the dialog in
            // either case.
            bStillOpen = ::IsWindowVisible(d.m_hWnd) != FALSE;
            Press(d.m_hWnd, IDCANCEL);
        };
        EXPECT_EQ(IDCANCEL, dialog.DoModal()) << c.pszName;
        EXPECT_TRUE(bStillOpen) << c.pszName;
        // An ASSERT, as element 0 is read next; a failure here ends the test and the remaining
        // cases do not run.
        ASSERT_EQ(1u, dialog.m_Boxes.size()) << c.pszName;
        EXPECT_EQ(c.pszBox, dialog.m_Boxes[0].strText) << c.pszName;
        // MB_OK is 0, so equality with the icon alone also says that the box has no choice to
        // offer.
        EXPECT_EQ(UINT(MB_ICONSTOP), dialog.m_Boxes[0].uType) << c.pszName;
        EXPECT_EQ(0u, socket.Count(SUB_GR_OPTION_SAVE)) << c.pszName;
    }
}

TEST_F(ServerConfig, NoUpperLimitPassesAndTheFeeModeTakesNineDigits)
{
    std::wstring label, revenue;
    const INT_PTR nResult = Run([&](CTestConfig& d) {
        d.SetServerOptions(Filled(), 0xFFFFFFFFu);
        TypeInto(d.m_hWnd, IDC_CONFIG_MAX_ENTER_SCORE, L"0");
        // The minus and seven digits fill the eight places exactly, so this value must reach the
        // record uncut.
        TypeInto(d.m_hWnd, IDC_CONFIG_MIN_ENTER_SCORE, L"-9999999");
        ::CheckDlgButton(d.m_hWnd, IDC_CONFIG_FEE_MODE, BST_UNCHECKED);
        ::CheckDlgButton(d.m_hWnd, IDC_CONFIG_RATIO_MODE, BST_CHECKED);
        // CheckDlgButton changes only the mark and sends no click. The press is what tells the
        // dialog that the mode has changed.
        Press(d.m_hWnd, IDC_CONFIG_RATIO_MODE);
        TypeInto(d.m_hWnd, IDC_CONFIG_REVENUE, L"12345");
        revenue = ItemText(d.m_hWnd, IDC_CONFIG_REVENUE); // 3 characters in ratio mode
        ::CheckDlgButton(d.m_hWnd, IDC_CONFIG_RATIO_MODE, BST_UNCHECKED);
        ::CheckDlgButton(d.m_hWnd, IDC_CONFIG_FEE_MODE, BST_CHECKED);
        // The mode must change before the typing below, because the limit of the revenue box goes
        // with it: three characters for a ratio, nine for a fee.
        Press(d.m_hWnd, IDC_CONFIG_FEE_MODE);
        label = ItemText(d.m_hWnd, IDC_CONFIG_REVENUE_LABEL);
        // Eleven digits, of which the first nine stay: 987654321, which still fits a LONG.
        TypeInto(d.m_hWnd, IDC_CONFIG_REVENUE, L"98765432109");
        Press(d.m_hWnd, IDOK);
    });
    EXPECT_EQ(IDOK, nResult);
    EXPECT_EQ(L"123", revenue);
    EXPECT_EQ(L"服务费数：", label);
    EXPECT_TRUE(m_Dialog.m_Boxes.empty());
    const tagGameServerOptions saved = m_Socket.Saved();
    // This value also proves that a save arrived, which gives the zeros expected next their
    // meaning.
    EXPECT_EQ(987654321, saved.lServiceScore) << "nine digits";
    EXPECT_EQ(0, saved.wRevenueRatio);
    EXPECT_EQ(0, saved.lMaxEnterScore);
    EXPECT_EQ(-9999999, saved.lMinEnterScore);
}
