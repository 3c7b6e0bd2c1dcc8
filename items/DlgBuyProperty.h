// The buy dialog shared by every item: the item's picture, name, price and description, the
// receiver's nickname and a count no larger than the buyer's safe box affords.
#pragma once

#include <windows.h>

#include "items/WaresApi.h"
#include "items/WaresItem.h"
#include "items/WaresSink.h"
#include "platform/framework/Controls.h"
#include "ui/skin/SkinButton.h"
#include "ui/skin/SkinDialog.h"
#include "ui/skin/SkinEdit.h"

class WARES_API CDlgBuyProperty : public CSkinDialog
{
public:
    enum : UINT
    {
        IDD_BUY_PROPERTY = 2008,
        IDC_TARGET = 2000,
        IDC_COUNT = 2005,
        IDC_ITEM_NAME = 2007,
        IDC_DESCRIPTION = 2008,
        IDC_PRICE = 2009,
        IDC_PAY_BODY = 2010,
        IDC_PAY_INSURE = 2011,
        IDC_MAX_COUNT = 2012,
        IDC_NAME_LABEL = 2015,
        IDC_PRICE_LABEL = 2016,
        IDC_UNIT = 2017,
    };
    enum : int { TARGET_LENGTH = 31, COUNT_LENGTH = 12, PICTURE_SIZE = 120, PICTURE_MARGIN = 10 };

    // The first dialog constructed is the shared one.
    CDlgBuyProperty();
    ~CDlgBuyProperty() override;

    // The shared dialog; null before one is constructed.
    static CDlgBuyProperty* GetInstance();
    // A command on the shared dialog while its window exists: WARES_COMMAND_CLOSE_BUY
    // destroys the window, WARES_COMMAND_TARGET_USER writes the nickname of pCmdData
    // (IClientUserItem*) into the target edit; others do nothing.
    static void PerformCommand(WORD wCommandID, void* pCmdData);

    // Opens (or refreshes) the dialog for the item, buying through the sink; modeless, over
    // the application's main window, active and in front.
    void ShowBuyPropertyWnd(CWaresItem* pWaresItem, IWaresSink* pIWaresSink);
    // Labels, texts and the affordable count for the current item and buyer.
    void UpdateCtrlStatus();
    // The receiver's nickname into the target edit.
    void SetTargetNickName(LPCWSTR pszNickName);

    // The most the buyer can afford: the safe box over the unit price (the price, or the
    // member's discounted share of it), whole counts only; 0 for a price or safe box that
    // is not positive. Exact in 64 bits.
    static SCORE GetMaxCount(SCORE lPrice, WORD wDiscount, BYTE cbMemberOrder, SCORE lInsure);
    // Whether dwCount units at that price and discount cost at most what fits in 64 bits.
    static bool CountCostFits(SCORE lPrice, WORD wDiscount, BYTE cbMemberOrder, ULONGLONG ullCount);

    SCORE GetMaxCount() const { return m_lMaxCount; }
    CWaresItem* GetWaresItem() const { return m_pWaresItem; }
    IWaresSink* GetWaresSink() const { return m_pIWaresSink; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnOK() override;
    void OnCancel() override;
    void OnDrawClientArea(CDC* pDC, int nWidth, int nHeight) override;
    // The count edit: no leading zero, never above the maximum.
    void OnEnChangeCount();

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    SCORE m_lMaxCount = 0;
    CSkinButton m_btOk;
    CSkinButton m_btClose;
    CSkinEdit m_edTarget;
    CSkinEdit m_edCount;
    CWaresItem* m_pWaresItem = nullptr;  // borrowed from the manager
    IWaresSink* m_pIWaresSink = nullptr; // borrowed
    bool m_bCountChanging = false;

    static CDlgBuyProperty* m_pDlgBuyProperty;
};
