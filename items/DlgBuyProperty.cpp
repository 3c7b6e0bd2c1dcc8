/*
 * Runs the modeless buy window for one item at a time. ShowBuyPropertyWnd stores the item and the
 * sink, then creates or refreshes the window. UpdateCtrlStatus fills the labels and works out
 * m_lMaxCount, which caps the count in OnEnChangeCount while the user types and is checked again
 * in OnOK. OnOK asks the sink to check the purchase, then to perform it, and closes the window
 * only when that succeeds. PerformCommand lets other code reach the one shared instance without
 * holding a pointer to it.
 */
#include <windows.h>

#include <cwctype>
#include <string>

#include "items/DlgBuyProperty.h"
#include "items/WaresModule.h"
#include "items/WaresPrice.h"
#include "lobby-controls/information/Information.h"
#include "platform/framework/DataExchange.h"
#include "platform/framework/ModuleState.h"
#include "platform/framework/WinApp.h"
#include "ui/images/PngImage.h"

CDlgBuyProperty* CDlgBuyProperty::m_pDlgBuyProperty = nullptr;

namespace {

constexpr int kPriceTextLength = 63;
constexpr int kMaxTextLength = 31;
constexpr LPCWSTR kBadNickName = L"用户昵称不正确，请重新输入";
constexpr LPCWSTR kBadCount = L"购买数目不正确，请重新输入";

std::wstring Cut(std::wstring text, size_t nLength)
{
    if (text.size() > nLength)
        text.resize(nLength);
    return text;
}

// The count edit's digits as a number; 0 for anything that is not all digits.
ULONGLONG ParseCount(const CString& text)
{
    ULONGLONG ullCount = 0;
    for (int i = 0; i < text.GetLength(); ++i)
    {
        const WCHAR ch = text.GetString()[i];
        if (ch < L'0' || ch > L'9')
            return 0;
        // Stops before the next step could overflow: the largest value let through is
        // 1844674407370955160, and ten times that plus 9 still fits. A larger one reads as
        // ULLONG_MAX instead of wrapping round to something small.
        if (ullCount > (ULLONG_MAX - 9) / 10)
            return ULLONG_MAX;
        ullCount = ullCount * 10 + static_cast<ULONGLONG>(ch - L'0');
    }
    return ullCount;
}

std::wstring Trimmed(const CString& text)
{
    std::wstring value = text.GetString();
    size_t nFirst = 0;
    while (nFirst < value.size() && std::iswspace(value[nFirst]))
        ++nFirst;
    size_t nLast = value.size();
    // Stopping at nFirst keeps the length from going negative: three blanks give nFirst 3 and
    // nLast 3, so the result is empty, while "  ab " gives 2 and 4 and returns "ab".
    while (nLast > nFirst && std::iswspace(value[nLast - 1]))
        --nLast;
    return value.substr(nFirst, nLast - nFirst);
}

} // namespace

CDlgBuyProperty::CDlgBuyProperty() : CSkinDialog(IDD_BUY_PROPERTY)
{
    // A later dialog leaves the shared pointer alone, and the destructor clears it only for the
    // dialog it points to.
    if (m_pDlgBuyProperty == nullptr)
        m_pDlgBuyProperty = this;
}

CDlgBuyProperty::~CDlgBuyProperty()
{
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
    if (m_pDlgBuyProperty == this)
        m_pDlgBuyProperty = nullptr;
}

CDlgBuyProperty* CDlgBuyProperty::GetInstance()
{
    return m_pDlgBuyProperty;
}

void CDlgBuyProperty::PerformCommand(WORD wCommandID, void* pCmdData)
{
    CDlgBuyProperty* pDialog = m_pDlgBuyProperty;
    if (pDialog == nullptr || pDialog->GetSafeHwnd() == nullptr)
        return;
    switch (wCommandID)
    {
    case WARES_COMMAND_CLOSE_BUY:
        pDialog->DestroyWindow();
        break;
    case WARES_COMMAND_TARGET_USER:
        if (pCmdData != nullptr)
            pDialog->SetTargetNickName(static_cast<IClientUserItem*>(pCmdData)->GetNickName());
        break;
    default:
        break;
    }
}

// Any member order above 0 is treated the same; the level itself makes no difference to the
// result.
SCORE CDlgBuyProperty::GetMaxCount(SCORE lPrice, WORD wDiscount, BYTE cbMemberOrder, SCORE lInsure)
{
    return Wares::AffordableCount(lPrice, wDiscount, cbMemberOrder > 0, lInsure);
}

bool CDlgBuyProperty::CountCostFits(SCORE lPrice, WORD wDiscount, BYTE cbMemberOrder, ULONGLONG ullCount)
{
    return Wares::CostFits(lPrice, wDiscount, cbMemberOrder > 0, ullCount);
}

void CDlgBuyProperty::ShowBuyPropertyWnd(CWaresItem* pWaresItem, IWaresSink* pIWaresSink)
{
    // Both are stored before Create, because OnInitDialog runs inside it and UpdateCtrlStatus
    // shows nothing without an item. A window already open keeps the nickname entered in it.
    m_pWaresItem = pWaresItem;
    m_pIWaresSink = pIWaresSink;
    if (GetSafeHwnd() != nullptr)
    {
        UpdateCtrlStatus();
    }
    else
    {
        CResourceSwitch use(Wares::GetModule());
        if (!Create(IDD_BUY_PROPERTY, AfxGetMainWnd()))
            return;
    }
    ShowWindow(SW_SHOW);
    SetActiveWindow();
    SetForegroundWindow();
}

void CDlgBuyProperty::DoDataExchange(CDataExchange* pDX)
{
    CSkinDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDOK, m_btOk);
    DDX_Control(pDX, IDCANCEL, m_btClose);
    DDX_Control(pDX, IDC_TARGET, m_edTarget);
    DDX_Control(pDX, IDC_COUNT, m_edCount);
}

BOOL CDlgBuyProperty::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    UpdateCtrlStatus();
    m_edTarget.LimitText(TARGET_LENGTH);
    CheckDlgButton(IDC_PAY_INSURE, BST_CHECKED);
    return TRUE;
}

void CDlgBuyProperty::UpdateCtrlStatus()
{
    if (GetSafeHwnd() == nullptr || m_pWaresItem == nullptr)
        return;
    m_edCount.LimitText(COUNT_LENGTH);
    const tagPropertyInfo& info = *m_pWaresItem->GetPropertyInfo();
    const tagPropertyAttrib& attrib = *m_pWaresItem->GetPropertyAttrib();
    const bool bProp = attrib.wPropertyType == WARES_KIND_PROP;
    SetDlgItemText(IDC_NAME_LABEL, bProp ? L"道具名称" : L"礼物名称");
    SetDlgItemText(IDC_PRICE_LABEL, bProp ? L"道具价格" : L"礼物价格");
    // A price of 100, unit 个 and discount 80 give "100 元宝/个 （会员折扣：80%）".
    const std::wstring price = std::to_wstring(info.lPropertyGold) + L" 元宝/" + attrib.szMeasuringUnit + L" （会员折扣："
        + std::to_wstring(info.wDiscount) + L"%）";
    SetDlgItemText(IDC_PRICE, Cut(price, kPriceTextLength).c_str());
    SetWindowText(attrib.szPropertyName);
    SetDlgItemText(IDC_ITEM_NAME, attrib.szPropertyName);
    SetDlgItemText(IDC_DESCRIPTION, attrib.szRegulationsInfo);
    SetDlgItemText(IDC_UNIT, attrib.szMeasuringUnit);

    // Zeroed first, so that without a buyer OnOK refuses every count.
    m_lMaxCount = 0;
    IClientUserItem* pMeUser = m_pIWaresSink != nullptr ? m_pIWaresSink->GetMeUserItem() : nullptr;
    if (pMeUser == nullptr)
    {
        // No buyer: nothing can be bought, and no earlier buyer's figure stays on show.
        SetDlgItemText(IDC_MAX_COUNT, L"");
        return;
    }
    m_lMaxCount = GetMaxCount(info.lPropertyGold, info.wDiscount, pMeUser->GetMemberOrder(), pMeUser->GetUserInsure());
    const std::wstring most = L"（您最多能购买 " + std::to_wstring(m_lMaxCount) + L" " + attrib.szMeasuringUnit + L"）";
    SetDlgItemText(IDC_MAX_COUNT, Cut(most, kMaxTextLength).c_str());
    CString count;
    m_edCount.GetWindowText(count);
    // Setting the text can run OnEnChangeCount, which reads m_lMaxCount, so the new maximum is in
    // place before this. A count of 50 with a new maximum of 20 becomes 20.
    if (ParseCount(count) > static_cast<ULONGLONG>(m_lMaxCount))
    {
        const std::wstring text = std::to_wstring(m_lMaxCount);
        m_edCount.SetWindowText(text.c_str());
        m_edCount.SetSel(static_cast<int>(text.size()), static_cast<int>(text.size()));
    }
}

// Before the window exists the name is dropped, not kept for later, so call this after
// ShowBuyPropertyWnd.
void CDlgBuyProperty::SetTargetNickName(LPCWSTR pszNickName)
{
    if (m_edTarget.GetSafeHwnd() != nullptr)
        m_edTarget.SetWindowText(pszNickName != nullptr ? pszNickName : L"");
}

void CDlgBuyProperty::OnEnChangeCount()
{
    // SetWindowText below can raise EN_CHANGE again; the flag stops that nested call from editing
    // the text a second time.
    if (m_bCountChanging || m_edCount.GetSafeHwnd() == nullptr)
        return;
    m_bCountChanging = true;
    int nStart = 0, nEnd = 0;
    m_edCount.GetSel(nStart, nEnd);
    CString text;
    m_edCount.GetWindowText(text);
    std::wstring value = text.GetString();
    bool bChanged = false;
    // Each zero removed moves the selection one to the left, but not below 0: "007" with the caret
    // at 3 becomes "7" with the caret at 1.
    while (!value.empty() && value[0] == L'0')
    {
        value.erase(0, 1);
        nStart = nStart > 0 ? nStart - 1 : 0;
        nEnd = nEnd > 0 ? nEnd - 1 : 0;
        bChanged = true;
    }
    // With a maximum of 50, "120" becomes "50"; with a maximum of 0 the edit is emptied, since a
    // single 0 would itself be a leading zero.
    if (!value.empty() && ParseCount(CString(value.c_str())) > static_cast<ULONGLONG>(m_lMaxCount))
    {
        value = std::to_wstring(m_lMaxCount);
        if (value == L"0")
            value.clear();
        bChanged = true;
    }
    if (bChanged)
    {
        m_edCount.SetWindowText(value.c_str());
        const int nLength = static_cast<int>(value.size());
        m_edCount.SetSel(nStart < nLength ? nStart : nLength, nEnd < nLength ? nEnd : nLength);
    }
    m_bCountChanging = false;
}

void CDlgBuyProperty::OnOK()
{
    CString text;
    m_edTarget.GetWindowText(text);
    const std::wstring target = Trimmed(text);
    m_edCount.GetWindowText(text);
    const ULONGLONG ullCount = ParseCount(text);
    CInformation information(this);
    if (target.empty())
    {
        information.ShowMessageBox(kBadNickName, MB_ICONERROR, 0);
        m_edTarget.SetFocus();
        return;
    }
    const tagPropertyInfo* pInfo = m_pWaresItem != nullptr ? m_pWaresItem->GetPropertyInfo() : nullptr;
    IClientUserItem* pBuyer = m_pIWaresSink != nullptr ? m_pIWaresSink->GetMeUserItem() : nullptr;
    // A count the sink could not take (a DWORD) or whose cost would not fit is refused too.
    const bool bCountGood = ullCount > 0 && ullCount <= static_cast<ULONGLONG>(m_lMaxCount) && ullCount <= 0xFFFFFFFFull
        && pInfo != nullptr && pBuyer != nullptr
        && CountCostFits(pInfo->lPropertyGold, pInfo->wDiscount, pBuyer->GetMemberOrder(), ullCount);
    // The checks run left to right, so both pointers are tested before CountCostFits needs them.
    // Without the DWORD limit a count of 4294967296 would turn into 0 in the cast below.
    if (!bCountGood)
    {
        information.ShowMessageBox(kBadCount, MB_ICONERROR, 0);
        m_edCount.SetFocus();
        return;
    }
    const WORD wIndex = m_pWaresItem->GetPropertyAttrib()->wIndex;
    WCHAR szMessage[128] = {};
    if (!m_pIWaresSink->CheckBuyProperty(target.c_str(), wIndex, szMessage))
    {
        szMessage[ARRAYSIZE(szMessage) - 1] = L'\0';
        information.ShowMessageBox(szMessage, MB_ICONERROR, 0);
        return;
    }
    if (m_pIWaresSink->PerformBuyProperty(target.c_str(), static_cast<DWORD>(ullCount), wIndex))
        DestroyWindow();
}

void CDlgBuyProperty::OnCancel()
{
    // Really destroys the window: EndDialog would only hide a modeless one, and GetSafeHwnd would
    // go on reporting it as open.
    DestroyWindow();
}

BOOL CDlgBuyProperty::PreTranslateMessage(MSG* pMsg)
{
    // Swallows Escape, which dialog handling would otherwise turn into IDCANCEL and so close the
    // window.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE)
        return TRUE;
    return CSkinDialog::PreTranslateMessage(pMsg);
}

BOOL CDlgBuyProperty::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_COUNT && HIWORD(wParam) == EN_CHANGE)
    {
        OnEnChangeCount();
        return TRUE;
    }
    return CSkinDialog::OnCommand(wParam, lParam);
}

void CDlgBuyProperty::OnDrawClientArea(CDC* pDC, int nWidth, int nHeight)
{
    CSkinDialog::OnDrawClientArea(pDC, nWidth, nHeight);
    if (m_pWaresItem == nullptr)
        return;
    const tagEncircleInfo& frame = m_SkinAttribute.m_EncircleInfoFrame;
    const int x = frame.nLBorder + PICTURE_MARGIN;
    const int y = frame.nTBorder + PICTURE_MARGIN;
    CPngImage border;
    // The frame is centred on the picture square, so a larger one sticks out evenly: 140 pixels
    // wide starts at x - 10. It is drawn first so that the picture lies over it.
    if (border.LoadImageW(Wares::GetModule(), L"PROPERTY_FRAME"))
        border.DrawImage(pDC, x + (PICTURE_SIZE - border.GetWidth()) / 2, y + (PICTURE_SIZE - border.GetHeight()) / 2);
    tagPropertyImage image = {};
    m_pWaresItem->GetImageInfo(image);
    CPngImage picture;
    if (picture.LoadImageW(image.hResInstance, image.pszSymbolID))
        picture.DrawImage(pDC, x, y, PICTURE_SIZE, PICTURE_SIZE, 0, 0, picture.GetWidth(), picture.GetHeight());
}
