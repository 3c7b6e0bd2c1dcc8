/*
 * Shows a running room's options to an administrator and sends the edited set back. SetRoomSocket
 * has to come before the dialog opens, because OnInitDialog uses the socket to query the current
 * options. SetServerOptions then fills the fields and enables OK. On OK, ReadOptions validates
 * each field into a fresh record, and the dialog sends it and closes only if all of them pass.
 * Rule bits that have no check box are carried across in m_dwHiddenRules, so saving does not lose
 * them.
 */
#include <winsock2.h>
#include <windows.h>

#include "lobby/room/DlgServerConfig.h"

#include "lobby/room/res/ServerConfigResource.h"
#include "platform/framework/Gdi.h"
#include "platform/wirebox/Wirebox.h"

#include <cwchar>

namespace
{
constexpr COLORREF kBackColour = RGB(0xEF, 0xF9, 0xFF);   // 0xFFF9EF
constexpr COLORREF kFrameColour = RGB(0xAA, 0xAA, 0xAA);

struct tagRuleBox
{
    DWORD dwBit;
    int nID;
};

// Ties each rule bit to its check box; loading, saving and the hidden-bit mask all walk this
// table. Bits 7, 15 to 17 and 27 to 31 have no box and are treated as hidden.
constexpr tagRuleBox kRuleBoxes[] = {
    {1u << 0, IDC_RULE_GAME_CHAT},       {1u << 1, IDC_RULE_ROOM_CHAT},       {1u << 2, IDC_RULE_ROOM_WISPER},
    {1u << 3, IDC_RULE_GAME_WISPER},     {1u << 4, IDC_RULE_DYNAMIC_JOIN},    {1u << 5, IDC_RULE_OFFLINE_TRUSTEE},
    {1u << 6, IDC_RULE_AVERT_CHEAT},     {1u << 8, IDC_RULE_RECORD_SCORE},    {1u << 9, IDC_RULE_RECORD_PROCESS},
    {1u << 10, IDC_RULE_DYNAMIC_CELL},   {1u << 11, IDC_RULE_INSTANT_WRITE},  {1u << 12, IDC_RULE_ENTER_ROOM},
    {1u << 13, IDC_RULE_ENTER_GAME},     {1u << 14, IDC_RULE_GAME_LOOKON},    {1u << 18, IDC_RULE_ROOM_INSURE},
    {1u << 19, IDC_RULE_GAME_INSURE},    {1u << 20, IDC_RULE_USER_RULE},      {1u << 21, IDC_RULE_TABLE_LOCK},
    {1u << 22, IDC_RULE_ANDROID_ATTEND}, {1u << 23, IDC_RULE_ANDROID_SEAT},   {1u << 24, IDC_RULE_APPOINTMENT},
    {1u << 25, IDC_RULE_ANDROID_APPOINT}, {1u << 26, IDC_RULE_PRIZE_POOL},
};

// Derived from the table, so a bit given a box there stops being hidden without a second edit.
constexpr DWORD AllRuleBits()
{
    DWORD dwBits = 0;
    for (const tagRuleBox& box : kRuleBoxes)
        dwBits |= box.dwBit;
    return dwBits;
}
// These three bits get special handling in SetServerOptions, and the first also in ReadOptions.
constexpr DWORD kRecordProcess = 1u << 9;
constexpr DWORD kInstantWrite = 1u << 11;
constexpr DWORD kDynamicCell = 1u << 10;

// The order is stored as item data of the combo entries, so the code compares and sends orders,
// not list positions.
const struct
{
    LPCWSTR pszName;
    BYTE cbOrder;
} kMemberOrders[] = {
    {L"没有限制", 0}, {L"蓝钻会员", 1}, {L"黄钻会员", 2}, {L"白钻会员", 3}, {L"红钻会员", 4}, {L"VIP会员", 5},
};

// The three frames in dialog units: (20, 87)-(510, 202), (20, 212)-(510, 360) and
// (20, 370)-(510, 520) in pixels with the dialog's font at its usual size, and around the
// same controls with whatever font the system gives.
constexpr RECT kFrames[] = {{13, 58, 340, 135}, {13, 141, 340, 240}, {13, 247, 340, 347}};

// A whole decimal number, signed when allowed; an empty text is 0. False for anything else
// and for values beyond 18 digits (the boxes take far fewer).
bool ParseNumber(LPCWSTR pszText, bool bSigned, SCORE& lValue)
{
    // Set before parsing, so an empty text succeeds with 0. After a failure it may hold the digits
    // read so far.
    lValue = 0;
    const WCHAR* p = pszText;
    bool bNegative = false;
    if (bSigned && *p == L'-')
    {
        bNegative = true;
        ++p;
        // A lone minus sign is refused, unlike an empty text.
        if (*p == 0)
            return false;
    }
    int nDigits = 0;
    for (; *p != 0; ++p)
    {
        // The digit count stops the value before it can overflow: 18 nines still fit a signed
        // 64-bit number. Leading zeros count as digits too.
        if (*p < L'0' || *p > L'9' || ++nDigits > 18)
            return false;
        lValue = lValue * 10 + (*p - L'0');
    }
    // "-250" is read as 250 first and negated at the end.
    if (bNegative)
        lValue = -lValue;
    return true;
}
} // namespace

CDlgServerConfig::CDlgServerConfig(CWnd* pParentWnd) : CRoomDialog(IDD_SERVER_CONFIG, pParentWnd)
{
    // The brush and the pen live as long as the dialog object: painting uses them repeatedly and
    // the destructor frees them.
    m_hBackground = ::CreateSolidBrush(kBackColour);
    m_hFramePen = ::CreatePen(PS_SOLID, 1, kFrameColour);
}

CDlgServerConfig::~CDlgServerConfig()
{
    ::DeleteObject(m_hBackground);
    ::DeleteObject(m_hFramePen);
}

void CDlgServerConfig::SetRoomSocket(ITCPSocket* pITCPSocket, IClientUserItem* pIMySelfUserItem)
{
    // Only the pointers are kept; the destructor does not release them.
    m_pITCPSocket = pITCPSocket;
    m_pIMySelfUserItem = pIMySelfUserItem;
}

BOOL CDlgServerConfig::OnInitDialog()
{
    CRoomDialog::OnInitDialog();
    SetWindowText(L"服务器配置 -- （运行值）");
    const struct
    {
        int nID;
        int nChars;
    } limits[] = {
        {IDC_CONFIG_TYPE_ID, kIdChars},          {IDC_CONFIG_NODE_ID, kIdChars},
        {IDC_CONFIG_SORT_ID, kIdChars},          {IDC_CONFIG_SERVER_NAME, kNameChars},
        {IDC_CONFIG_RESTRICT_SCORE, kCapChars},  {IDC_CONFIG_MIN_TABLE_SCORE, kScoreChars},
        {IDC_CONFIG_MIN_ENTER_SCORE, kScoreChars}, {IDC_CONFIG_MAX_ENTER_SCORE, kScoreChars},
    };
    // The limits keep typed text short, but ReadOptions still checks the content.
    for (const auto& limit : limits)
        SendDlgItemMessage(limit.nID, EM_LIMITTEXT, limit.nChars, 0);
    for (int nCombo : {IDC_CONFIG_MIN_MEMBER, IDC_CONFIG_MAX_MEMBER})
    {
        for (const auto& order : kMemberOrders)
        {
            const LRESULT nItem =
                SendDlgItemMessage(nCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(order.pszName));
            // The order is attached at the index CB_ADDSTRING returned, which stays right even if
            // the list sorts its entries.
            SendDlgItemMessage(nCombo, CB_SETITEMDATA, static_cast<WPARAM>(nItem), order.cbOrder);
        }
    }
    // Gives the revenue field a label, a mode and a text limit before any options arrive.
    SetRevenueMode(true);
    // The query carries no data. Without a socket the dialog still opens, but nothing is
    // requested.
    if (m_pITCPSocket != nullptr)
        m_pITCPSocket->SendData(MDM_GR_MANAGE, SUB_GR_OPTION_QUERY);
    return TRUE;
}

// Switches the single revenue field between a ratio and a fee. The field is emptied because a
// number typed as one would be wrong as the other, so a value must be set after this call, not
// before.
void CDlgServerConfig::SetRevenueMode(bool bRatio)
{
    // Both buttons are set explicitly, since CheckDlgButton does not clear the other one of a
    // pair.
    CheckDlgButton(IDC_CONFIG_RATIO_MODE, bRatio ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_CONFIG_FEE_MODE, bRatio ? BST_UNCHECKED : BST_CHECKED);
    SetDlgItemText(IDC_CONFIG_REVENUE_LABEL, bRatio ? L"税收比例：" : L"服务费数：");
    SetDlgItemText(IDC_CONFIG_REVENUE, L"");
    SendDlgItemMessage(IDC_CONFIG_REVENUE, EM_LIMITTEXT, bRatio ? kRatioChars : kFeeChars, 0);
}

void CDlgServerConfig::SetScoreText(int nID, SCORE lScore)
{
    WCHAR szText[24];
    _snwprintf(szText, ARRAYSIZE(szText), L"%lld", static_cast<long long>(lScore));
    // _snwprintf adds no terminator when the text fills the buffer. The longest 64-bit number
    // takes 20 characters, so nothing is cut.
    szText[ARRAYSIZE(szText) - 1] = 0;
    SetDlgItemText(nID, szText);
}

void CDlgServerConfig::SetServerOptions(const tagGameServerOptions& options, DWORD dwRuleMask)
{
    // Options that arrive while there is no window are dropped; OnInitDialog asks for them anew.
    if (m_hWnd == nullptr)
        return;
    // A zero in the IDs, the name or the first two scores leaves the field as it is. The two enter
    // scores below are written even when 0.
    if (options.wNodeID != 0)
        SetDlgItemInt(IDC_CONFIG_NODE_ID, options.wNodeID, FALSE);
    if (options.wSortID != 0)
        SetDlgItemInt(IDC_CONFIG_SORT_ID, options.wSortID, FALSE);
    if (options.wTypeID != 0)
        SetDlgItemInt(IDC_CONFIG_TYPE_ID, options.wTypeID, FALSE);
    if (options.szServerName[0] != 0)
    {
        // Cuts a longer name to kNameChars, the same limit the edit box has.
        WCHAR szName[kNameChars + 1];
        lstrcpynW(szName, options.szServerName, ARRAYSIZE(szName));
        SetDlgItemText(IDC_CONFIG_SERVER_NAME, szName);
    }
    if (options.lRestrictScore != 0)
        SetScoreText(IDC_CONFIG_RESTRICT_SCORE, options.lRestrictScore);
    if (options.lMinTableScore != 0)
        SetScoreText(IDC_CONFIG_MIN_TABLE_SCORE, options.lMinTableScore);
    SetScoreText(IDC_CONFIG_MIN_ENTER_SCORE, options.lMinEnterScore);
    SetScoreText(IDC_CONFIG_MAX_ENTER_SCORE, options.lMaxEnterScore);

    // A ratio takes precedence over a fee when both are present. SetRevenueMode comes first in
    // each branch because it clears the field.
    if (options.wRevenueRatio != 0)
    {
        SetRevenueMode(true);
        SetDlgItemInt(IDC_CONFIG_REVENUE, options.wRevenueRatio, FALSE);
    }
    else if (options.lServiceScore != 0)
    {
        SetRevenueMode(false);
        SetScoreText(IDC_CONFIG_REVENUE, options.lServiceScore);
    }
    else
        SetRevenueMode(true);

    // With a maximum of 0 neither combo is touched; left without a selection, both are read back
    // as 0.
    if (options.cbMaxEnterMember != 0)
    {
        const BYTE cbOrders[2] = {options.cbMinEnterMember, options.cbMaxEnterMember};
        const int nCombos[2] = {IDC_CONFIG_MIN_MEMBER, IDC_CONFIG_MAX_MEMBER};
        for (int i = 0; i < 2; ++i)
        {
            const LRESULT nCount = SendDlgItemMessage(nCombos[i], CB_GETCOUNT, 0, 0);
            // Looks for the entry by its order. An order that is not in the list leaves the
            // selection unchanged.
            for (LRESULT n = 0; n < nCount; ++n)
                if (SendDlgItemMessage(nCombos[i], CB_GETITEMDATA, static_cast<WPARAM>(n), 0) == cbOrders[i])
                    SendDlgItemMessage(nCombos[i], CB_SETCURSEL, static_cast<WPARAM>(n), 0);
        }
    }

    for (const tagRuleBox& box : kRuleBoxes)
    {
        // The rule decides the tick and the mask decides whether it can be changed, so a rule can
        // show as ticked but grey.
        bool bChecked = (options.dwServerRule & box.dwBit) != 0;
        bool bEnabled = (dwRuleMask & box.dwBit) != 0;
        // The first exception is shown off and locked, the second is forced on for server type 1,
        // and the third keeps its tick but is locked. A locked tick is still read on saving: bit
        // 10 goes back as it came.
        if (box.dwBit == kRecordProcess)
            bChecked = bEnabled = false;
        else if (box.dwBit == kInstantWrite && m_wServerType == 1)
            bChecked = true, bEnabled = false;
        else if (box.dwBit == kDynamicCell)
            bEnabled = false;
        CheckDlgButton(box.nID, bChecked ? BST_CHECKED : BST_UNCHECKED);
        ::EnableWindow(::GetDlgItem(m_hWnd, box.nID), bEnabled);
    }
    // Kept before OK is enabled, since ReadOptions starts from it. A rule value of 0x81 ticks the
    // box of bit 0 and leaves 0x80 here.
    m_dwHiddenRules = options.dwServerRule & ~AllRuleBits();
    ::EnableWindow(::GetDlgItem(m_hWnd, IDOK), TRUE);
}

BOOL CDlgServerConfig::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED && (nID == IDC_CONFIG_RATIO_MODE || nID == IDC_CONFIG_FEE_MODE))
    {
        // A click on the mode already chosen also passes here and empties the field.
        SetRevenueMode(nID == IDC_CONFIG_RATIO_MODE);
        return TRUE;
    }
    return CRoomDialog::OnCommand(wParam, lParam);
}

bool CDlgServerConfig::ReadOptions(tagGameServerOptions& options)
{
    // Starts from zeros, so the revenue value of the mode not chosen stays 0 and SetServerOptions
    // can tell the mode from the record.
    options = {};
    WCHAR szText[64];
    ::GetDlgItemTextW(m_hWnd, IDC_CONFIG_SERVER_NAME, options.szServerName, kNameChars + 1);
    if (options.szServerName[0] == 0)
    {
        ShowBox(L"游戏房间名字不能为空，请输入游戏房间名字", MB_ICONSTOP, 0);
        FocusItem(IDC_CONFIG_SERVER_NAME);
        return false;
    }

    const struct
    {
        int nID;
        WORD* pwValue;
    } ids[] = {
        {IDC_CONFIG_TYPE_ID, &options.wTypeID}, {IDC_CONFIG_NODE_ID, &options.wNodeID},
        {IDC_CONFIG_SORT_ID, &options.wSortID},
    };
    for (const auto& id : ids)
    {
        SCORE lValue = 0;
        ::GetDlgItemTextW(m_hWnd, id.nID, szText, ARRAYSIZE(szText));
        // An empty ID is accepted as 0. The limit guards the cast to WORD below: 65536 would
        // otherwise become 0.
        if (!ParseNumber(szText, false, lValue) || lValue > 0xFFFF)
        {
            ShowBox(L"挂接类型、挂接节点和排序标识只能是 0 到 65535 的数字", MB_ICONSTOP, 0);
            FocusItem(id.nID);
            return false;
        }
        *id.pwValue = static_cast<WORD>(lValue);
    }

    const struct
    {
        int nID;
        SCORE* plValue;
    } scores[] = {
        {IDC_CONFIG_RESTRICT_SCORE, &options.lRestrictScore}, {IDC_CONFIG_MIN_TABLE_SCORE, &options.lMinTableScore},
        {IDC_CONFIG_MIN_ENTER_SCORE, &options.lMinEnterScore}, {IDC_CONFIG_MAX_ENTER_SCORE, &options.lMaxEnterScore},
    };
    for (const auto& score : scores)
    {
        ::GetDlgItemTextW(m_hWnd, score.nID, szText, ARRAYSIZE(szText));
        // Scores may be negative, so the sign is allowed here, unlike for IDs and revenue.
        if (!ParseNumber(szText, true, *score.plValue))
        {
            ShowBox(L"成绩和封顶只能填写整数", MB_ICONSTOP, 0);
            FocusItem(score.nID);
            return false;
        }
    }

    const bool bRatio = IsDlgButtonChecked(IDC_CONFIG_RATIO_MODE) == BST_CHECKED;
    SCORE lRevenue = 0;
    ::GetDlgItemTextW(m_hWnd, IDC_CONFIG_REVENUE, szText, ARRAYSIZE(szText));
    // Only the ratio has to fit a WORD; a fee is stored as a full score.
    if (!ParseNumber(szText, false, lRevenue) || (bRatio && lRevenue > 0xFFFF))
    {
        ShowBox(bRatio ? L"税收比例只能填写数字" : L"服务费数只能填写数字", MB_ICONSTOP, 0);
        FocusItem(IDC_CONFIG_REVENUE);
        return false;
    }
    if (bRatio)
        options.wRevenueRatio = static_cast<WORD>(lRevenue);
    else
        options.lServiceScore = lRevenue;

    // A maximum of 0 skips the comparison: 500 to 0 passes, while 500 to 100 is refused.
    if (options.lMaxEnterScore != 0 && options.lMaxEnterScore < options.lMinEnterScore)
    {
        ShowBox(L"进入房间最低成绩比最高成绩还高，将会造成任何玩家都不能进入", MB_ICONSTOP, 0);
        FocusItem(IDC_CONFIG_MAX_ENTER_SCORE);
        return false;
    }

    const auto selectedOrder = [this](int nCombo) -> BYTE {
        const LRESULT nItem = SendDlgItemMessage(nCombo, CB_GETCURSEL, 0, 0);
        // No selection counts as order 0. Without this test CB_ERR would be passed on as an item
        // index.
        if (nItem == CB_ERR)
            return 0;
        return static_cast<BYTE>(SendDlgItemMessage(nCombo, CB_GETITEMDATA, static_cast<WPARAM>(nItem), 0));
    };
    options.cbMinEnterMember = selectedOrder(IDC_CONFIG_MIN_MEMBER);
    options.cbMaxEnterMember = selectedOrder(IDC_CONFIG_MAX_MEMBER);
    // The same rule as for the scores: a maximum order of 0 is not compared with the minimum.
    if (options.cbMaxEnterMember != 0 && options.cbMaxEnterMember < options.cbMinEnterMember)
    {
        ShowBox(L"进入房间最低会员级别比最高会员级别还高，将会造成任何玩家都不能进入", MB_ICONSTOP, 0);
        FocusItem(IDC_CONFIG_MAX_MEMBER);
        return false;
    }

    // Begins with the bits that have no box, then adds one bit for each ticked box. With 0x80
    // hidden and only bit 0 ticked the result is 0x81.
    options.dwServerRule = m_dwHiddenRules;
    for (const tagRuleBox& box : kRuleBoxes)
        if (box.dwBit != kRecordProcess && IsDlgButtonChecked(box.nID) == BST_CHECKED)
            options.dwServerRule |= box.dwBit;
    return true;
}

void CDlgServerConfig::OnOK()
{
    tagGameServerOptions options;
    // ReadOptions has already shown the message and set the focus, so the dialog just stays open.
    if (!ReadOptions(options))
        return;
    if (m_pITCPSocket != nullptr)
        m_pITCPSocket->SendData(MDM_GR_MANAGE, SUB_GR_OPTION_SAVE, &options, WORD(sizeof(options)));
    CRoomDialog::OnOK();
}

HBRUSH CDlgServerConfig::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (pDC != nullptr && (nCtlColor == CTLCOLOR_STATIC || nCtlColor == CTLCOLOR_DLG || nCtlColor == CTLCOLOR_BTN))
    {
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(m_SkinAttribute.m_crControlText);
        // The brush stays the dialog's own; Windows uses the returned handle for the control's
        // background and does not delete it.
        return m_hBackground;
    }
    return CRoomDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}

void CDlgServerConfig::OnDrawClientArea(CDC* pDC, int nWidth, int nHeight)
{
    // The base draws first; the fill and the frames go on top of it, in that order, or the fill
    // would cover the frames.
    CRoomDialog::OnDrawClientArea(pDC, nWidth, nHeight);
    HDC hDC = pDC->GetSafeHdc();
    const tagEncircleInfo& view = m_SkinAttribute.m_EncircleInfoFrame;
    // The inner area left by the skin's borders, so the window frame is not painted over.
    const RECT rcView{view.nLBorder, view.nTBorder, nWidth - view.nRBorder, nHeight - view.nBBorder};
    ::FillRect(hDC, &rcView, m_hBackground);
    CScopedSelect pen(hDC, m_hFramePen);
    CScopedSelect brush(hDC, m_hBackground);
    // Each rectangle is copied because MapDialogRect overwrites it with pixels, while the table
    // has to keep dialog units for the next paint.
    for (RECT rc : kFrames)
    {
        ::MapDialogRect(m_hWnd, &rc);
        ::RoundRect(hDC, rc.left, rc.top, rc.right, rc.bottom, 5, 5);
    }
}
