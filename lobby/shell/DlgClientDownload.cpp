#include <windows.h>

#include "lobby/shell/DlgClientDownload.h"

#include "lobby-controls/information/Information.h"
#include "lobby/shell/LobbyEventHub.h"
#include "lobby/shell/res/DownloadResource.h"
#include "platform-data/groundwork/GlobalUserInfo.h"
#include "platform/framework/Gdi.h"
#include "platform/framework/ModuleState.h"
#include "platform/framework/WinApp.h"
#include "ui/images/BitImage.h"
#include "ui/images/SkinRenderManager.h"
#include "ui/skin/SkinResourceManager.h"

#include <new>

namespace
{
constexpr LPCWSTR kProgressStrip = L"STATUS_LINE";
constexpr WORD kProgressFrameHeight = 11;
constexpr int kProgressWidth = 180;
constexpr COLORREF kTextColor = RGB(20, 20, 20);

HINSTANCE ResourceModule(LPCWSTR pszName, LPCWSTR pszType)
{
    HINSTANCE hInstance = AfxFindResourceHandle(pszName, pszType);
    return hInstance ? hInstance : AfxGetInstanceHandle();
}

HINSTANCE BitmapModule(UINT uID)
{
    return ResourceModule(MAKEINTRESOURCEW(uID), RT_BITMAP);
}

bool IsLoggedOn()
{
    CGlobalUserInfo* pUserInfo = CGlobalUserInfo::GetInstance();
    return pUserInfo != nullptr && pUserInfo->GetGlobalUserData()->dwUserID != 0;
}
} // namespace

CDlgClientDownload::CDlgClientDownload() : CDialog(IDD_CLIENT_DOWNLOAD)
{
}

CDlgClientDownload::~CDlgClientDownload()
{
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
    DeleteAllItems();
    DeleteRetiredItems();
}

CString CDlgClientDownload::RowTitle(const CDownloadItemWnd& item)
{
    CString strText;
    strText.Format(L"%s(%s)", item.GetClientName(), item.GetStatusText());
    return strText;
}

DWORD CDlgClientDownload::ProgressPercent(const CDownloadItemWnd& item)
{
    if (item.GetTotalSize() == 0)
        return 0;
    const ULONGLONG ullPercent = static_cast<ULONGLONG>(item.GetReceived()) * 100 / item.GetTotalSize();
    return ullPercent > 100 ? 100 : static_cast<DWORD>(ullPercent);
}

bool CDlgClientDownload::AddDownload(LPCWSTR pszClientName, LPCWSTR pszProcessName, WORD wKindID, WORD wServerID)
{
    DeleteRetiredItems();
    for (INT i = 0; i < m_DownloadItems.GetCount(); ++i)
    {
        if (m_DownloadItems[i]->GetKindID() == wKindID)
        {
            ShowWindow(SW_SHOW);
            SetForegroundWindow();
            return true;
        }
    }
    auto* pItem = new (std::nothrow) CDownloadItemWnd;
    if (pItem == nullptr)
        return false;
    try
    {
        m_DownloadItems.Add(pItem);
    }
    catch (...)
    {
        delete pItem;
        return false;
    }
    pItem->SetOwner(this);
    pItem->StartDownload(pszClientName, pszProcessName, wKindID, wServerID);
    if (GetSafeHwnd() == nullptr)
        return true;
    RectifyDialog();
    ShowWindow(SW_SHOW);
    SetForegroundWindow();
    Invalidate(FALSE);
    return true;
}

BOOL CDlgClientDownload::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_bInitialized = TRUE;
    m_wPageIndex = 0;
    m_wPageCount = 0;
    m_wPageSize = 0;
    m_wSelectedRow = kNoRow;
    m_wHoverRow = kNoRow;
    SetTimer(IDT_PROGRESS, kProgressElapse, nullptr);

    m_btPrevPage.SubclassDlgItem(IDC_DOWNLOAD_PREV_PAGE, this);
    m_btNextPage.SubclassDlgItem(IDC_DOWNLOAD_NEXT_PAGE, this);
    m_btCancel.SubclassDlgItem(IDCANCEL, this);
    m_btStop.SubclassDlgItem(IDC_DOWNLOAD_STOP, this);
    m_btRetry.SubclassDlgItem(IDC_DOWNLOAD_RETRY, this);
    m_btPrevPage.SetButtonImage(IDB_DOWNLOAD_PREV, BitmapModule(IDB_DOWNLOAD_PREV), false, true);
    m_btNextPage.SetButtonImage(IDB_DOWNLOAD_NEXT, BitmapModule(IDB_DOWNLOAD_NEXT), false, true);
    m_btCancel.SetButtonImage(IDB_DOWNLOAD_CLOSE, BitmapModule(IDB_DOWNLOAD_CLOSE), false, true);

    if (m_ProgressImage.IsNull())
        m_ProgressImage.LoadFromResource(ResourceModule(kProgressStrip, L"PNG"), kProgressStrip, kProgressFrameHeight);
    SetWindowText(L"游戏下载：");
    HINSTANCE hIcon = ResourceModule(MAKEINTRESOURCEW(IDI_CLIENT_DOWNLOAD), RT_GROUP_ICON);
    if (HICON hSmall = static_cast<HICON>(
            ::LoadImageW(hIcon, MAKEINTRESOURCEW(IDI_CLIENT_DOWNLOAD), IMAGE_ICON, 16, 16, LR_SHARED)))
        SetIcon(hSmall, FALSE);
    RectifyDialog();
    CenterWindow();
    return TRUE;
}

void CDlgClientDownload::RectifyDialog()
{
    const INT nCount = m_DownloadItems.GetCount();
    m_wPageSize = static_cast<WORD>(nCount < 1 ? 1 : (nCount > kMaxPageSize ? kMaxPageSize : nCount));
    m_wPageCount = static_cast<WORD>((nCount + m_wPageSize - 1) / m_wPageSize);
    if (m_wPageCount > 0 && m_wPageIndex >= m_wPageCount)
        m_wPageIndex = static_cast<WORD>(m_wPageCount - 1);
    if (m_wPageCount == 0)
        m_wPageIndex = 0;
    const INT nFirst = m_wPageIndex * m_wPageSize;
    const INT nRows = nCount - nFirst < m_wPageSize ? nCount - nFirst : m_wPageSize;
    if (m_wHoverRow != kNoRow && m_wHoverRow >= nRows)
        m_wHoverRow = kNoRow;
    if (m_wSelectedRow != kNoRow)
        m_wSelectedRow = nRows <= 0 ? kNoRow : static_cast<WORD>(m_wSelectedRow >= nRows ? nRows - 1 : m_wSelectedRow);

    if (GetSafeHwnd() == nullptr)
        return;
    m_btPrevPage.EnableWindow(m_wPageIndex > 0);
    m_btNextPage.EnableWindow(m_wPageIndex + 1 < m_wPageCount);
    RefreshRowButtons();
    const int nHeight = kBaseHeight + kRowHeight * (nCount > 1 ? nCount - 1 : 0);
    SetWindowPos(nullptr, 0, 0, kBaseWidth, nHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

CDownloadItemWnd* CDlgClientDownload::RowItem(WORD wRow) const
{
    if (wRow == kNoRow)
        return nullptr;
    const INT nIndex = m_wPageIndex * m_wPageSize + wRow;
    return nIndex < m_DownloadItems.GetCount() ? m_DownloadItems[nIndex] : nullptr;
}

void CDlgClientDownload::RefreshRowButtons()
{
    if (GetSafeHwnd() == nullptr)
        return;
    const CDownloadItemWnd* pItem = RowItem(m_wSelectedRow);
    m_btStop.EnableWindow(pItem != nullptr && pItem->GetStatus() != DOWNLOAD_ITEM_INSTALL);
    m_btRetry.EnableWindow(pItem != nullptr && pItem->GetStatus() == DOWNLOAD_ITEM_FAILED);
}

void CDlgClientDownload::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    CDialog::OnWindowPosChanged(lpwndpos);
    if (!m_bInitialized || m_btCancel.GetSafeHwnd() == nullptr)
        return;
    CRect rcClient, rcCancel;
    GetClientRect(&rcClient);
    m_btCancel.GetWindowRect(&rcCancel);
    const int y = rcClient.Height() - rcCancel.Height() - 11;
    const UINT uFlags = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
    m_btCancel.SetWindowPos(nullptr, 542, 5, 0, 0, uFlags);
    m_btStop.SetWindowPos(nullptr, 450, y, 0, 0, uFlags);
    m_btRetry.SetWindowPos(nullptr, 350, y, 0, 0, uFlags);
}

BOOL CDlgClientDownload::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_DOWNLOAD_ITEM_STATUS)
    {
        OnItemStatus(reinterpret_cast<CDownloadItemWnd*>(wParam));
        *pResult = 0;
        return TRUE;
    }
    if (message == WM_DELETE_RETIRED)
    {
        DeleteRetiredItems();
        *pResult = 0;
        return TRUE;
    }
    return CDialog::OnMessage(message, wParam, lParam, pResult);
}

void CDlgClientDownload::OnItemStatus(CDownloadItemWnd* pItem)
{
    INT nIndex = -1;
    for (INT i = 0; i < m_DownloadItems.GetCount(); ++i)
        if (m_DownloadItems[i] == pItem)
            nIndex = i;
    if (nIndex < 0)
        return;

    if (pItem->GetStatus() == DOWNLOAD_ITEM_INSTALLED)
    {
        const LPARAM lEnter = MAKELPARAM(pItem->GetKindID(), pItem->GetServerID());
        // The item is inside its own timer: it is deleted once that has returned.
        m_DownloadItems.RemoveAt(nIndex);
        pItem->SetOwner(nullptr);
        RetireItem(pItem);
        if (m_DownloadItems.GetCount() == 0)
            DestroyWindow();
        else
        {
            RectifyDialog();
            Invalidate(FALSE);
        }
        if (CLobbyEventHub* pHub = CLobbyEventHub::GetInstance())
            pHub->PostLobbyEvent(LOBBY_EVENT_ENTER_SERVER, lEnter);
        return;
    }
    if (pItem == RowItem(m_wSelectedRow))
        RefreshRowButtons();
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}

void CDlgClientDownload::RetireItem(CDownloadItemWnd* pItem)
{
    try
    {
        m_RetiredItems.Add(pItem);
    }
    catch (...)
    {
        // Kept alive rather than deleted under its own call.
        return;
    }
    if (GetSafeHwnd() != nullptr)
        PostMessage(WM_DELETE_RETIRED);
}

void CDlgClientDownload::DeleteRetiredItems()
{
    while (m_RetiredItems.GetCount() > 0)
    {
        CDownloadItemWnd* pItem = m_RetiredItems[m_RetiredItems.GetCount() - 1];
        m_RetiredItems.RemoveAt(m_RetiredItems.GetCount() - 1);
        delete pItem;
    }
}

void CDlgClientDownload::RemoveItem(INT nIndex)
{
    CDownloadItemWnd* pItem = m_DownloadItems[nIndex];
    m_DownloadItems.RemoveAt(nIndex);
    pItem->SetOwner(nullptr);
    delete pItem;
}

void CDlgClientDownload::DeleteAllItems()
{
    while (m_DownloadItems.GetCount() > 0)
    {
        try
        {
            RemoveItem(m_DownloadItems.GetCount() - 1);
        }
        catch (...)
        {
        }
    }
}

void CDlgClientDownload::OnDestroy()
{
    m_wSelectedRow = kNoRow;
    m_wHoverRow = kNoRow;
    m_wPageIndex = 0;
    m_bInitialized = FALSE;
    KillTimer(IDT_PROGRESS);
    DeleteAllItems();
    CDialog::OnDestroy();
}

void CDlgClientDownload::CloseWhenLoggedOff()
{
    if (IsLoggedOn())
        return;
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->PostMessage(WM_CLOSE);
}

BOOL CDlgClientDownload::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) != BN_CLICKED)
        return CDialog::OnCommand(wParam, lParam);
    switch (LOWORD(wParam))
    {
    case IDC_DOWNLOAD_PREV_PAGE:
    case IDC_DOWNLOAD_NEXT_PAGE:
        if (LOWORD(wParam) == IDC_DOWNLOAD_PREV_PAGE && m_wPageIndex > 0)
            --m_wPageIndex;
        else if (LOWORD(wParam) == IDC_DOWNLOAD_NEXT_PAGE && m_wPageIndex + 1 < m_wPageCount)
            ++m_wPageIndex;
        m_wSelectedRow = kNoRow;
        m_wHoverRow = kNoRow;
        RectifyDialog();
        Invalidate(FALSE);
        return TRUE;
    case IDC_DOWNLOAD_STOP:
    {
        CDownloadItemWnd* pItem = RowItem(m_wSelectedRow);
        if (pItem == nullptr || pItem->GetStatus() == DOWNLOAD_ITEM_INSTALL)
            return TRUE;
        pItem->StopDownload();
        RemoveItem(m_wPageIndex * m_wPageSize + m_wSelectedRow);
        if (m_DownloadItems.GetCount() == 0)
        {
            DestroyWindow();
            CloseWhenLoggedOff();
            return TRUE;
        }
        RectifyDialog();
        Invalidate(FALSE);
        return TRUE;
    }
    case IDC_DOWNLOAD_RETRY:
        if (CDownloadItemWnd* pItem = RowItem(m_wSelectedRow))
        {
            CString strName(pItem->GetClientName()), strProcess(pItem->GetProcessName());
            pItem->StartDownload(strName, strProcess, pItem->GetKindID(), pItem->GetServerID());
        }
        return TRUE;
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}

void CDlgClientDownload::OnOK()
{
}

void CDlgClientDownload::OnCancel()
{
    CInformation information(this);
    if (information.ShowMessageBox(L"您确定要取消全部的程序下载更新吗？", MB_ICONQUESTION | MB_YESNO | MB_DEFBUTTON2) !=
        IDYES)
        return;
    DestroyWindow();
    CloseWhenLoggedOff();
}

BOOL CDlgClientDownload::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_RETURN))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

void CDlgClientDownload::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == IDT_PROGRESS)
    {
        m_ProgressImage.SwitchNextIndex();
        Invalidate(FALSE);
        return;
    }
    CDialog::OnTimer(nIDEvent);
}

BOOL CDlgClientDownload::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CDlgClientDownload::OnPaint()
{
    CBufferDC buffer(this);
    if (!buffer.IsValid())
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    buffer.FillSolidRect(&rcClient, RGB(255, 255, 255));

    CBitImage back;
    HINSTANCE hBack = BitmapModule(IDB_DOWNLOAD_BACK);
    if (hBack != nullptr && back.LoadFromResource(hBack, IDB_DOWNLOAD_BACK))
    {
        if (CSkinRenderManager* pRender = CSkinRenderManager::GetInstance())
            pRender->RenderImage(back);
        const HDC hDraw = buffer.GetSafeHdc();
        back.BitBlt(hDraw, 0, 0, kBaseWidth, kHeadHeight, 0, 0);
        const INT nCount = m_DownloadItems.GetCount();
        const INT nRows = nCount - m_wPageIndex * m_wPageSize < m_wPageSize ? nCount - m_wPageIndex * m_wPageSize
                                                                           : m_wPageSize;
        for (INT i = 0; i < nRows; ++i)
            back.BitBlt(hDraw, 0, kHeadHeight + kRowHeight * i, kBaseWidth, kRowHeight, 0, kHeadHeight);
        const int yFoot = kHeadHeight + kRowHeight * (nRows > 0 ? nRows : 1);
        back.BitBlt(hDraw, 0, yFoot, kBaseWidth, kBaseHeight - kHeadHeight - kRowHeight, 0, kHeadHeight + kRowHeight);
    }
    DrawRows(&buffer, rcClient);
}

void CDlgClientDownload::DrawRows(CDC* pDC, const CRect& rcClient)
{
    CScopedSelect font(pDC, CSkinResourceManager::GetSkinFont());
    pDC->SetTextColor(kTextColor);
    pDC->SetBkMode(TRANSPARENT);
    const UINT uFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;
    const WORD wSelected = m_wSelectedRow != kNoRow ? m_wSelectedRow : 0;
    for (WORD wRow = 0; wRow < m_wPageSize; ++wRow)
    {
        const CDownloadItemWnd* pItem = RowItem(wRow);
        if (pItem == nullptr)
            break;
        const int y = kHeadHeight + kRowHeight * wRow;
        if (wRow == wSelected)
        {
            CRect rcFocus(5, y, rcClient.Width() - 10, y + kRowHeight);
            pDC->DrawFocusRect(&rcFocus);
        }
        CRect rcTitle(15, y, 125, y + kRowHeight);
        pDC->DrawText(RowTitle(*pItem), &rcTitle, uFormat | DT_LEFT);
        const BYTE cbStatus = pItem->GetStatus();
        const bool bMoving = cbStatus == DOWNLOAD_ITEM_DOWNLOAD || cbStatus == DOWNLOAD_ITEM_INSTALL;
        CString strText;
        if (bMoving)
        {
            strText.Format(L"%ld KB", static_cast<long>(pItem->GetTotalSize() / 1000));
            CRect rcSize(145, y, 215, y + kRowHeight);
            pDC->DrawText(strText, &rcSize, uFormat | DT_LEFT);
        }
        if (cbStatus != DOWNLOAD_ITEM_IDLE)
        {
            const DWORD dwPercent = ProgressPercent(*pItem);
            strText.Format(L"%ld%%", static_cast<long>(dwPercent));
            CRect rcPercent(430, y, 460, y + kRowHeight);
            pDC->DrawText(strText, &rcPercent, uFormat | DT_LEFT);
            const int nWidth = static_cast<int>(dwPercent * kProgressWidth / 100);
            if (nWidth > 0 && !m_ProgressImage.IsNull())
                m_ProgressImage.DrawCurrentImageFrame(pDC, 230, y + 10, nWidth, kProgressFrameHeight);
        }
        if (bMoving)
        {
            strText.Format(L"%ld KB/S", static_cast<long>(pItem->GetSpeed()));
            CRect rcSpeed(465, y, 555, y + kRowHeight);
            pDC->DrawText(strText, &rcSpeed, uFormat | DT_LEFT);
        }
    }
}

WORD CDlgClientDownload::RowAt(CPoint point) const
{
    CRect rcClient;
    GetClientRect(&rcClient);
    const INT nCount = m_DownloadItems.GetCount();
    if (point.x > 15 && point.x < rcClient.Width() - 15 && point.y > kHeadHeight &&
        point.y < kHeadHeight + kRowHeight * nCount)
    {
        const WORD wRow = static_cast<WORD>((point.y - kHeadHeight) / kRowHeight);
        return RowItem(wRow) != nullptr ? wRow : kNoRow;
    }
    return kNoRow;
}

void CDlgClientDownload::OnMouseMove(UINT nFlags, CPoint point)
{
    CDialog::OnMouseMove(nFlags, point);
    const WORD wRow = RowAt(point);
    if (wRow != m_wHoverRow)
    {
        m_wHoverRow = wRow;
        Invalidate(FALSE);
    }
}

BOOL CDlgClientDownload::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (nHitTest == HTCLIENT && m_wHoverRow != kNoRow)
    {
        HINSTANCE hInstance = ResourceModule(MAKEINTRESOURCEW(IDC_DOWNLOAD_HAND), RT_GROUP_CURSOR);
        HCURSOR hCursor = ::LoadCursorW(hInstance, MAKEINTRESOURCEW(IDC_DOWNLOAD_HAND));
        ::SetCursor(hCursor != nullptr ? hCursor : ::LoadCursorW(nullptr, IDC_HAND));
        return TRUE;
    }
    return CDialog::OnSetCursor(pWnd, nHitTest, message);
}

void CDlgClientDownload::OnLButtonDown(UINT nFlags, CPoint point)
{
    CDialog::OnLButtonDown(nFlags, point);
    m_wHoverRow = RowAt(point);
    m_wSelectedRow = m_wHoverRow;
    Invalidate(FALSE);
    RefreshRowButtons();
}

void CDlgClientDownload::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    CDialog::OnLButtonDblClk(nFlags, point);
    CDownloadItemWnd* pItem = RowItem(RowAt(point));
    if (pItem != nullptr && pItem->GetStatus() == DOWNLOAD_ITEM_FAILED)
    {
        CString strName(pItem->GetClientName()), strProcess(pItem->GetProcessName());
        pItem->StartDownload(strName, strProcess, pItem->GetKindID(), pItem->GetServerID());
    }
}
