#include <windows.h>

#include "game-frame/dialogs/DlgInsureGame.h"

#include "game-frame/app/TableshellEngine.h"
#include "game-frame/dialogs/DialogsResource.h"
#include "game-frame/dialogs/GameOptionItem.h"
#include "lobby-controls/bank/InsureAmount.h"
#include "lobby-controls/information/Information.h"
#include "platform-data/rosterly/UserRecords.h"
#include "platform/framework/ModuleState.h"
#include "platform/keel/KivEncrypt.h"
#include "shared/ChannelRecords.h"
#include "shared/RoomRecords.h"

#include <cstring>

namespace
{
// Twelve cells: 0-9, ",", ".".
constexpr int kNumberCells = 12;

void DrawLabel(CDC* pDC, int x, int y, LPCWSTR pszText)
{
    pDC->TextOut(x, y, pszText, lstrlenW(pszText));
}
} // namespace

CDlgInsureGame::CDlgInsureGame() : CSkinDialog(IDD_INSURE_GAME) {}

CDlgInsureGame::~CDlgInsureGame() = default;

bool CDlgInsureGame::CreateInsure(CWnd* pParentWnd)
{
    if (m_hWnd != nullptr)
        return true;
    CResourceSwitch use(TableshellResourceModule());
    return Create(IDD_INSURE_GAME, pParentWnd) != FALSE;
}

LONGLONG CDlgInsureGame::ParseAmount(LPCWSTR pszText, LONGLONG lLimit, CString& strFormatted)
{
    strFormatted.Empty();
    bool bDigit = false;
    for (const WCHAR* p = pszText; p != nullptr && *p != L'\0' && !bDigit; ++p)
        bDigit = *p >= L'0' && *p <= L'9';
    if (!bDigit)
        return 0;
    LONGLONG lAmount = CInsureAmountFormat::ParseAmount(pszText);
    if (lAmount > lLimit)
        lAmount = lLimit;
    if (lAmount < 0)
        lAmount = 0;
    WCHAR szFormatted[40] = {};
    CInsureAmountFormat::FormatGroupedAmount(lAmount, 3, szFormatted, ARRAYSIZE(szFormatted));
    strFormatted = szFormatted;
    return lAmount;
}

int CDlgInsureGame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CSkinDialog::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Enabled: the player has to be able to press them.
    const DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    m_btConfirm.Create(L"确 定", dwStyle, CRect(110, 240, 175, 264), this, IDC_INSURE_CONFIRM);
    m_btClose.Create(L"关 闭", dwStyle, CRect(285, 240, 350, 264), this, IDC_INSURE_CLOSE);
    m_btRefresh.Create(L"刷 新", dwStyle, CRect(390, 66, 440, 88), this, IDC_INSURE_REFRESH);
    return 0;
}

BOOL CDlgInsureGame::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    const HINSTANCE hResource = TableshellResourceModule();
    m_ImageFrame.LoadImageW(hResource, L"BANK_FRAME");
    m_ImageNumber.LoadImageW(hResource, L"BANKNUM");
    ::SendDlgItemMessageW(m_hWnd, IDC_INSURE_AMOUNT, EM_LIMITTEXT, 24, 0);
    ::SendDlgItemMessageW(m_hWnd, IDC_INSURE_PASSWORD, EM_LIMITTEXT, 32, 0);
    SetInsureMode(MODE_SAVE);
    SetTimer(kAmountTimer, kAmountElapse, nullptr);
    return TRUE;
}

void CDlgInsureGame::SetInsureMode(BYTE cbMode)
{
    m_cbInsureMode = cbMode == MODE_TAKE ? MODE_TAKE : MODE_SAVE;
    m_cbNeedPassword = m_cbInsureMode == MODE_TAKE;
    if (m_hWnd == nullptr)
        return;
    SetWindowText(L"保险柜");
    ::ShowWindow(::GetDlgItem(m_hWnd, IDC_INSURE_PASSWORD), m_cbNeedPassword ? SW_SHOW : SW_HIDE);
    m_lShownAmount = -1;
    RectifyAmount();
    Invalidate(FALSE);
}

void CDlgInsureGame::SetInsureInfo(LONGLONG lScore, LONGLONG lInsure, WORD wRevenueTake)
{
    m_lScore = lScore < 0 ? 0 : lScore;
    m_lInsure = lInsure < 0 ? 0 : lInsure;
    m_wRevenueTake = wRevenueTake;
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

void CDlgInsureGame::SetInsureOption(BYTE cbSaveEnabled, BYTE cbTakeEnabled)
{
    m_cbSaveEnabled = cbSaveEnabled;
    m_cbTakeEnabled = cbTakeEnabled;
}

void CDlgInsureGame::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kAmountTimer)
    {
        RectifyAmount();
        return;
    }
    CSkinDialog::OnTimer(nIDEvent);
}

void CDlgInsureGame::RectifyAmount()
{
    HWND hAmount = ::GetDlgItem(m_hWnd, IDC_INSURE_AMOUNT);
    if (hAmount == nullptr)
        return;
    WCHAR szText[64] = {};
    ::GetWindowTextW(hAmount, szText, ARRAYSIZE(szText));
    CString strFormatted;
    const LONGLONG lLimit = m_cbInsureMode == MODE_SAVE ? m_lScore : m_lInsure;
    m_lInputAmount = ParseAmount(szText, lLimit, strFormatted);
    // Rewritten only when it reads differently, so the caret stays while typing.
    if (strFormatted != szText)
    {
        ::SetWindowTextW(hAmount, strFormatted);
        ::SendMessageW(hAmount, EM_SETSEL, strFormatted.GetLength(), strFormatted.GetLength());
    }
    if (m_lShownAmount != m_lInputAmount)
    {
        m_lShownAmount = m_lInputAmount;
        Invalidate(FALSE);
    }
}

BOOL CDlgInsureGame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED)
    {
        switch (LOWORD(wParam))
        {
        case IDC_INSURE_CONFIRM:
            OnConfirm();
            return TRUE;
        case IDC_INSURE_CLOSE:
            ShowWindow(SW_HIDE);
            return TRUE;
        case IDC_INSURE_REFRESH:
            OnRefresh();
            return TRUE;
        case IDC_INSURE_ALL:
        {
            const bool bAll = ::IsDlgButtonChecked(m_hWnd, IDC_INSURE_ALL) == BST_CHECKED;
            CString strFormatted;
            WCHAR szAll[32] = {};
            _snwprintf(szAll, ARRAYSIZE(szAll) - 1, L"%I64d", m_cbInsureMode == MODE_SAVE ? m_lScore : m_lInsure);
            ParseAmount(bAll ? szAll : L"", m_cbInsureMode == MODE_SAVE ? m_lScore : m_lInsure, strFormatted);
            SetDlgItemText(IDC_INSURE_AMOUNT, strFormatted);
            RectifyAmount();
            return TRUE;
        }
        default:
            break;
        }
    }
    return CSkinDialog::OnCommand(wParam, lParam);
}

void CDlgInsureGame::OnRefresh()
{
    tagGameBankQuery query;
    std::memset(&query, 0, sizeof(query));
    query.cbActivity = ROOM_BANK_GAME;
    SendInsureData(SUB_GR_GAME_BANK_QUERY, &query, sizeof(query));
}

void CDlgInsureGame::OnConfirm()
{
    RectifyAmount();
    const bool bSave = m_cbInsureMode == MODE_SAVE;
    const LONGLONG lLimit = bSave ? m_lScore : m_lInsure;
    if (lLimit <= 0)
    {
        ShowBox(bSave ? L"你的当前元宝数目为0,不能进行存储操作!" : L"你的存储元宝数目为0,不能进行提取操作!");
        return;
    }
    if (m_lInputAmount < 1 || m_lInputAmount > lLimit)
    {
        CString strMessage;
        strMessage.Format(L"你输入的元宝值必须在1和%I64d之间", lLimit);
        ShowBox(strMessage);
        return;
    }

    if (bSave)
    {
        IClientUserItem* pMeUserItem = m_pIClientKernel != nullptr ? m_pIClientKernel->GetMeUserItem() : nullptr;
        if (pMeUserItem != nullptr && pMeUserItem->GetUserStatus() == US_PLAYING)
        {
            ShowBox(L"请结束游戏后再存款！");
            return;
        }
        tagBankAmount save = CTableshellEngine::MakeSaveRecord(m_lInputAmount);
        SendInsureData(SUB_GR_BANK_SAVE, &save, sizeof(save));
        return;
    }

    WCHAR szPassword[33] = {};
    ::GetDlgItemTextW(m_hWnd, IDC_INSURE_PASSWORD, szPassword, ARRAYSIZE(szPassword));
    if (szPassword[0] == L'\0')
    {
        ShowBox(L"密码不能为空，请重新输入密码！");
        ::SetFocus(::GetDlgItem(m_hWnd, IDC_INSURE_PASSWORD));
        return;
    }
    WCHAR szDigest[33] = {};
    CKivEncrypt::MD5Encrypt(szPassword, szDigest);
    SecureZeroMemory(szPassword, sizeof(szPassword));
    tagBankGameTake take = CTableshellEngine::MakeTakeRecord(m_lInputAmount, szDigest);
    SecureZeroMemory(szDigest, sizeof(szDigest));
    SendInsureData(SUB_GR_BANK_GAME_TAKE, &take, sizeof(take));
    SecureZeroMemory(take.szPassword, sizeof(take.szPassword));
    SetDlgItemText(IDC_INSURE_PASSWORD, L"");
}

bool CDlgInsureGame::SendInsureData(WORD wSubCmdID, void* pData, WORD wDataSize)
{
    return m_pIClientKernel != nullptr && m_pIClientKernel->SendSocketData(MDM_GR_INSURE, wSubCmdID, pData, wDataSize);
}

int CDlgInsureGame::ShowBox(LPCWSTR pszText)
{
    CInformation information(m_hWnd != nullptr ? this : nullptr);
    return information.ShowMessageBox(L"系统提示", pszText, MB_ICONINFORMATION, 0);
}

void CDlgInsureGame::DrawNumber(CDC* pDC, int x, int y, LONGLONG lAmount)
{
    if (m_ImageNumber.IsNull())
        return;
    WCHAR szFormatted[40] = {};
    CInsureAmountFormat::FormatGroupedAmount(lAmount < 0 ? 0 : lAmount, 3, szFormatted, ARRAYSIZE(szFormatted));
    const CString strFormatted(szFormatted);
    const int cxCell = m_ImageNumber.GetWidth() / kNumberCells;
    const int cyCell = m_ImageNumber.GetHeight();
    for (int i = 0; i < strFormatted.GetLength(); ++i)
    {
        const WCHAR ch = strFormatted[i];
        const int nCell = ch == L',' ? 10 : (ch == L'.' ? 11 : ch - L'0');
        m_ImageNumber.DrawImage(pDC, x + i * cxCell, y, cxCell, cyCell, nCell * cxCell, 0);
    }
}

void CDlgInsureGame::OnDrawClientArea(CDC* pDC, int, int)
{
    const tagEncircleInfo& frame = m_SkinAttribute.m_EncircleInfoFrame;
    const int x = frame.nLBorder + 10;
    const int y = frame.nTBorder + 10;
    m_ImageFrame.DrawImage(pDC, frame.nLBorder, frame.nTBorder);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(m_SkinAttribute.m_crControlText);
    pDC->SelectObject(&m_SkinAttribute.m_DefaultFont);
    DrawLabel(pDC, x, y + 4, L"当前元宝：");
    DrawNumber(pDC, x + 90, y, m_lScore);
    DrawLabel(pDC, x, y + 30, L"保险柜元宝：");
    DrawNumber(pDC, x + 90, y + 26, m_lInsure);
    CString strNotice;
    strNotice.Format(L"温馨提示：存入元宝免手续费，取出将扣除%ld‰的手续费", static_cast<long>(m_wRevenueTake));
    DrawLabel(pDC, x, y + 150, strNotice);
}
