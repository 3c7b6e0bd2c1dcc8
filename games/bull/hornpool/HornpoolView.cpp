#include <windows.h>

#include "games/bull/hornpool/HornpoolView.h"

#include <algorithm>

#include "game-frame/skeleton/AdminButton.h"
#include "games/bull/hornpool/HornpoolResource.h"

namespace
{
constexpr LPCWSTR kControlModuleFile = L"HornpoolClientControl.dll";
constexpr int kButtonCells = 5;
} // namespace

CHornpoolView::CHornpoolView()
    : m_lOwnResult(0), m_nTableState(kStateFree), m_bWaiting(false), m_bLookon(false), m_bBlink(false),
      m_DealQueue{}, m_nDealCount(0), m_dwDealInterval(0),
      m_ControlModule(CClientControlModule::ReleaseMode::KeepUntilExit)
{
    std::fill(std::begin(m_cbSeatType), std::end(m_cbSeatType), CHornpoolCardControl::kTypeNone);
    std::fill(std::begin(m_bSeatOpened), std::end(m_bSeatOpened), false);
    std::fill(std::begin(m_lSeatAmount), std::end(m_lSeatAmount), 0);
}

CHornpoolView::~CHornpoolView() = default;

CString CHornpoolView::FormatScore(LONGLONG lScore)
{
    // The magnitude as unsigned, so the smallest INT64 has one too.
    unsigned long long uValue = lScore < 0 ? 0ULL - static_cast<unsigned long long>(lScore)
                                           : static_cast<unsigned long long>(lScore);
    WCHAR szDigits[40];
    int n = 0, nGroup = 0;
    do
    {
        if (nGroup == 3)
        {
            szDigits[n++] = L',';
            nGroup = 0;
        }
        szDigits[n++] = static_cast<WCHAR>(L'0' + uValue % 10);
        uValue /= 10;
        ++nGroup;
    } while (uValue != 0);
    if (lScore < 0)
        szDigits[n++] = L'-';
    std::reverse(szDigits, szDigits + n);
    return CString(szDigits, n);
}

// ---- Creation

void CHornpoolView::LoadImages()
{
    const HINSTANCE hInstance = HornpoolRes::Instance();
    m_ImageNumber.LoadImageW(hInstance, HornpoolRes::kPngNumber);
    if (CHornpoolCardControl::CardSheet().IsNull())
        CHornpoolCardControl::CardSheet().Load(hInstance, HornpoolRes::kCardSheet);
    m_ImageTable.LoadFromResource(hInstance, HornpoolRes::kBitmapTable);
    m_ImageGround.LoadFromResource(hInstance, HornpoolRes::kBitmapGround);
    m_ImageCardType.LoadImageW(hInstance, HornpoolRes::kCardType);
    m_ImageGlitter.LoadImageW(hInstance, HornpoolRes::kGlitter);
    m_ImageBaseGold.LoadImageW(hInstance, HornpoolRes::kBaseGold);
    m_ImageClock.LoadImageW(hInstance, HornpoolRes::kClock);
    m_ImageClockDigits.LoadImageW(hInstance, HornpoolRes::kClockDigits);
    m_ImageInfoMe.LoadImageW(hInstance, HornpoolRes::kInfoMe);
    m_ImageInfoOther.LoadImageW(hInstance, HornpoolRes::kInfoOther);
    m_ImageFlagMoney.LoadImageW(hInstance, HornpoolRes::kFlagMoney);
}

int CHornpoolView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CTableshellViewGDI::OnCreate(lpCreateStruct) == -1)
        return -1;
    LoadImages();
    const HINSTANCE hInstance = HornpoolRes::Instance();
    const CRect rcEmpty(0, 0, 0, 0);
    m_btAutoOff.Create(L"", WS_CHILD | WS_VISIBLE, rcEmpty, this, HornpoolRes::kIdAutoOff);
    m_btAutoOff.SetButtonImage(HornpoolRes::kBitmapAutoOff, hInstance, false, true);
    m_btAutoOff.EnableWindow(FALSE);
    m_btAutoOn.Create(L"", WS_CHILD | WS_VISIBLE, rcEmpty, this, HornpoolRes::kIdAutoOn);
    m_btAutoOn.SetButtonImage(HornpoolRes::kBitmapAutoOn, hInstance, false, true);
    CreateAdminButton(m_btAdmin, this, HornpoolRes::kIdAdmin);
    m_ControlModule.Load(kControlModuleFile, this);

    for (WORD i = 0; i < kSeats; ++i)
    {
        m_HandRow[i].Create(WS_VISIBLE, this, HornpoolRes::kIdHandRowFirst + i);
        m_PairRow[i].Create(WS_VISIBLE, this, HornpoolRes::kIdPairRowFirst + i);
        m_PairRow[i].SetPeek(true);
    }
    // The hand rows lie over the pair rows they half cover.
    for (WORD i = 0; i < kSeats; ++i)
        m_HandRow[i].SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

    m_ToolTip.Create(this);
    m_ToolTip.Activate(TRUE);
    m_ResultWnd.CreateResult(this);
    m_ResultWnd.ShowWindow(SW_HIDE);

    const LPCWSTR pszButtons[kDrawnButtons] = {HornpoolRes::kButtonStart, HornpoolRes::kButtonTip,
                                               HornpoolRes::kButtonOpen};
    for (int i = 0; i < kDrawnButtons; ++i)
        m_DrawnButtons[i].Image.LoadImageW(hInstance, pszButtons[i]);

    m_Font.CreateFontW(this, L"宋体", 12, 400);
    m_FontBold.CreateFontW(this, L"宋体", 12, 700);
    SetTimer(kTimerBlink, kBlinkPeriod, nullptr);
    return 0;
}

void CHornpoolView::OnDestroy()
{
    // Popups are owned by the top-level window, which may outlive the view.
    if (m_ResultWnd.GetSafeHwnd() != nullptr)
        m_ResultWnd.DestroyWindow();
    if (m_ToolTip.GetSafeHwnd() != nullptr)
        m_ToolTip.DestroyWindow();
    // The engine fonts go before the engine does.
    m_Font.DeleteFont();
    m_FontBold.DeleteFont();
    CTableshellViewGDI::OnDestroy();
}

BOOL CHornpoolView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam))
    {
    case HornpoolRes::kIdAutoOff:
        SendEngineMessage(kMsgAutoPlay, 0, 0);
        return TRUE;
    case HornpoolRes::kIdAutoOn:
        SendEngineMessage(kMsgAutoPlay, 1, 0);
        return TRUE;
    case HornpoolRes::kIdAdmin:
        m_ControlModule.ToggleControlWnd(true);
        return TRUE;
    default:
        return CTableshellViewGDI::OnCommand(wParam, lParam);
    }
}

BOOL CHornpoolView::PreTranslateMessage(MSG* pMsg)
{
    if (m_ToolTip.GetSafeHwnd() != nullptr)
        m_ToolTip.RelayEvent(pMsg);
    return CTableshellViewGDI::PreTranslateMessage(pMsg);
}

// ---- What the engine sets

CHornpoolCardControl* CHornpoolView::GetHandRow(WORD wSeat)
{
    return wSeat < kSeats ? &m_HandRow[wSeat] : nullptr;
}

CHornpoolCardControl* CHornpoolView::GetPairRow(WORD wSeat)
{
    return wSeat < kSeats ? &m_PairRow[wSeat] : nullptr;
}

void CHornpoolView::SetSeatType(WORD wSeat, BYTE cbType)
{
    if (wSeat >= kSeats)
        return;
    m_cbSeatType[wSeat] = cbType;
    m_HandRow[wSeat].SetCardType(cbType);
}

void CHornpoolView::SetSeatOpened(WORD wSeat, bool bOpened)
{
    if (wSeat >= kSeats)
        return;
    m_bSeatOpened[wSeat] = bOpened;
    // Others show that they opened; the own seat keeps its points.
    if (wSeat != kOwnSeat)
        m_HandRow[wSeat].SetCardType(bOpened ? CHornpoolCardControl::kTypeOpened : m_cbSeatType[wSeat]);
}

void CHornpoolView::ClearOpenedMarks()
{
    for (WORD i = 0; i < kSeats; ++i)
        if (m_bSeatOpened[i])
            SetSeatOpened(i, false);
}

void CHornpoolView::SetSeatAmount(WORD wSeat, LONGLONG lAmount)
{
    if (wSeat == kAllSeats)
        std::fill(std::begin(m_lSeatAmount), std::end(m_lSeatAmount), 0);
    else if (wSeat < kSeats)
        m_lSeatAmount[wSeat] = lAmount;
    else
        return;
    InvalidGameView(0, 0, 0, 0);
}

void CHornpoolView::SetTableState(int nState, bool bWaiting)
{
    m_nTableState = nState;
    m_bWaiting = bWaiting;
    if (nState == kStateFree && bWaiting && m_hWnd != nullptr)
        SetTimer(kTimerWaiting, kWaitingPeriod, nullptr);
    if (nState == kStatePlaying)
    {
        if (m_hWnd != nullptr)
            KillTimer(kTimerWaiting);
        for (WORD i = 0; i < kSeats; ++i)
            SetSeatType(i, CHornpoolCardControl::kTypeNone);
    }
    InvalidGameView(0, 0, 0, 0);
}

void CHornpoolView::SetDealInterval(DWORD dwMilliseconds)
{
    m_dwDealInterval = dwMilliseconds;
}

void CHornpoolView::QueueDealCard(WORD wSeat, BYTE cbCard)
{
    if (wSeat >= kSeats || m_nDealCount >= kMaxDealQueue)
        return;
    m_DealQueue[m_nDealCount++] = DealItem{wSeat, cbCard};
    if (m_nDealCount == 1)
    {
        if (m_hWnd != nullptr)
            SetTimer(kTimerDeal, std::max<DWORD>(m_dwDealInterval, USER_TIMER_MINIMUM), nullptr);
        InvalidGameView(0, 0, 0, 0);
    }
}

void CHornpoolView::PlaceDealCard(const DealItem& item)
{
    CHornpoolCardControl& row = m_HandRow[item.wSeat];
    BYTE cbCards[CBullCardControl::kMaxCards] = {};
    const int nCount = row.GetCardData(cbCards, CBullCardControl::kMaxCards);
    if (nCount >= CBullCardControl::kMaxCards)
        return;
    cbCards[nCount] = item.cbCard;
    row.SetCardData(cbCards, nCount + 1);
}

void CHornpoolView::StopDeal()
{
    m_nDealCount = 0;
    if (m_hWnd != nullptr)
        KillTimer(kTimerDeal);
    InvalidGameView(0, 0, 0, 0);
}

void CHornpoolView::FlushDealQueue()
{
    if (m_nDealCount == 0)
        return;
    for (int i = 0; i < m_nDealCount; ++i)
        PlaceDealCard(m_DealQueue[i]);
    StopDeal();
    SendEngineMessage(kMsgDealDone, 0, 0);
}

void CHornpoolView::ShowDrawnButton(int nButton, bool bShow)
{
    if (nButton < 0 || nButton >= kDrawnButtons)
        return;
    m_DrawnButtons[nButton].bVisible = bShow;
    InvalidateButton(nButton);
}

void CHornpoolView::EnableDrawnButton(int nButton, bool bEnable)
{
    if (nButton < 0 || nButton >= kDrawnButtons)
        return;
    m_DrawnButtons[nButton].cbState = bEnable ? kButtonNormal : kButtonDisabled;
    InvalidateButton(nButton);
}

void CHornpoolView::SetOwnResult(LONGLONG lResult)
{
    m_lOwnResult = lResult;
    InvalidGameView(0, 0, 0, 0);
}

void CHornpoolView::SetLookonMode(bool bLookon)
{
    m_bLookon = bLookon;
}

// ---- What the view shows

BYTE CHornpoolView::GetSeatType(WORD wSeat) const
{
    return wSeat < kSeats ? m_cbSeatType[wSeat] : CHornpoolCardControl::kTypeNone;
}

bool CHornpoolView::IsSeatOpened(WORD wSeat) const
{
    return wSeat < kSeats && m_bSeatOpened[wSeat];
}

LONGLONG CHornpoolView::GetSeatAmount(WORD wSeat) const
{
    return wSeat < kSeats ? m_lSeatAmount[wSeat] : 0;
}

bool CHornpoolView::IsDrawnButtonVisible(int nButton) const
{
    return nButton >= 0 && nButton < kDrawnButtons && m_DrawnButtons[nButton].bVisible;
}

BYTE CHornpoolView::GetDrawnButtonState(int nButton) const
{
    return nButton >= 0 && nButton < kDrawnButtons ? m_DrawnButtons[nButton].cbState : static_cast<BYTE>(kButtonNormal);
}

CRect CHornpoolView::GetDrawnButtonRect(int nButton) const
{
    return nButton >= 0 && nButton < kDrawnButtons ? m_DrawnButtons[nButton].rcButton : CRect(0, 0, 0, 0);
}

CPoint CHornpoolView::GetSeatPoint(WORD wSeat) const
{
    return wSeat < kSeats ? m_ptSeat[wSeat] : CPoint(0, 0);
}

CPoint CHornpoolView::GetDealTarget(WORD wSeat) const
{
    return wSeat < kSeats ? m_ptDealTarget[wSeat] : CPoint(0, 0);
}

// ---- Reset and layout

void CHornpoolView::ResetGameView()
{
    for (WORD i = 0; i < kSeats; ++i)
    {
        m_cbSeatType[i] = CHornpoolCardControl::kTypeNone;
        m_bSeatOpened[i] = false;
        m_lSeatAmount[i] = 0;
        m_HandRow[i].SetCardType(CHornpoolCardControl::kTypeNone);
        m_HandRow[i].ShowCardFaces(false);
        m_HandRow[i].SetCardData(nullptr, 0);
        m_PairRow[i].SetCardData(nullptr, 0);
    }
    StopDeal();
    m_bWaiting = false;
    m_nTableState = kStateFree;
    m_bLookon = false;
    if (m_ResultWnd.GetSafeHwnd() != nullptr)
        m_ResultWnd.ShowWindow(SW_HIDE);
    InvalidGameView(0, 0, 0, 0);
}

void CHornpoolView::RectifyControl(int cx, int cy)
{
    const int c = cx / 2;
    const int d = cy / 2;
    const int W = m_ImageInfoOther.IsNull() ? 0 : m_ImageInfoOther.GetWidth() / 2;
    const int H = m_ImageInfoOther.IsNull() ? 0 : m_ImageInfoOther.GetHeight();

    m_ptDealStart = CPoint(c, d - 30);
    m_ptSeat[0] = CPoint(c, H / 2 + 36);
    m_ptSeat[1] = CPoint(cx - W / 2 - 40, d - H / 2 - 33);
    m_ptSeat[2] = CPoint(cx - W / 2 - 40, d + H / 2 + 7);
    m_ptSeat[3] = CPoint(c + 35, cy - H / 2 - 46);
    m_ptSeat[4] = CPoint(W / 2 + 40, d + H / 2 + 7);
    m_ptSeat[5] = CPoint(W / 2 + 40, d - H / 2 - 33);

    for (WORD i = 0; i < kSeats; ++i)
    {
        const int x = m_ptSeat[i].x - (i == kOwnSeat ? 35 : 0);
        m_HandRow[i].SetAnchor(x, m_ptSeat[i].y - 20, CBullCardControl::kAlignCentre, CBullCardControl::kAlignCentre);
        m_PairRow[i].SetAnchor(x, m_ptSeat[i].y - 50, CBullCardControl::kAlignCentre, CBullCardControl::kAlignCentre);
        CRect rcHand(0, 0, 0, 0);
        if (m_HandRow[i].GetSafeHwnd() != nullptr)
        {
            m_HandRow[i].GetWindowRect(&rcHand);
            ScreenToClient(&rcHand);
        }
        m_ptDealTarget[i] = rcHand.TopLeft();
    }
    m_ptOwnResult = CPoint(c - 36, cy - 250);

    // The auto-play switches sit on the own plate.
    const int nMeWidth = m_ImageInfoMe.IsNull() ? 0 : m_ImageInfoMe.GetWidth();
    const int nMeHeight = m_ImageInfoMe.IsNull() ? 0 : m_ImageInfoMe.GetHeight();
    const CPoint ptPlate(m_ptSeat[kOwnSeat].x - nMeWidth / 2, m_ptSeat[kOwnSeat].y - nMeHeight / 2);
    if (m_btAutoOff.GetSafeHwnd() != nullptr)
        m_btAutoOff.SetWindowPos(nullptr, ptPlate.x + 12, ptPlate.y + 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    if (m_btAutoOn.GetSafeHwnd() != nullptr)
        m_btAutoOn.SetWindowPos(nullptr, ptPlate.x + 12, ptPlate.y + 98, 0, 0, SWP_NOSIZE | SWP_NOZORDER);

    if (m_ResultWnd.GetSafeHwnd() != nullptr && m_hWnd != nullptr)
    {
        CPoint ptResult(c - 185, d - 153);
        ClientToScreen(&ptResult);
        m_ResultWnd.SetWindowPos(nullptr, ptResult.x, ptResult.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    const CPoint ptButton[kDrawnButtons] = {m_ptSeat[kOwnSeat] + CPoint(150, -50),
                                            m_ptSeat[kOwnSeat] + CPoint(150, 30),
                                            m_ptSeat[kOwnSeat] + CPoint(150, -50)};
    for (int i = 0; i < kDrawnButtons; ++i)
    {
        DrawnButtonItem& button = m_DrawnButtons[i];
        const int w = button.Image.IsNull() ? 0 : button.Image.GetWidth() / kButtonCells;
        const int h = button.Image.IsNull() ? 0 : button.Image.GetHeight();
        button.ptCentre = ptButton[i];
        button.rcButton = CRect(ptButton[i].x - w / 2, ptButton[i].y - h / 2, ptButton[i].x - w / 2 + w,
                                ptButton[i].y - h / 2 + h);
    }

    m_ptAvatar[0] = CPoint(c + 114, 35);
    m_ptAvatar[1] = CPoint(cx - 70, d - 150);
    m_ptAvatar[2] = CPoint(cx - 70, d);
    m_ptAvatar[3] = CPoint(c - 219, cy - 130);
    m_ptAvatar[4] = CPoint(20, d);
    m_ptAvatar[5] = CPoint(20, d - 150);
}

// ---- Timers and mouse

void CHornpoolView::OnTimer(UINT_PTR nIDEvent)
{
    switch (nIDEvent)
    {
    case kTimerDeal:
        if (m_nDealCount > 0)
        {
            PlaceDealCard(m_DealQueue[0]);
            std::copy(m_DealQueue + 1, m_DealQueue + m_nDealCount, m_DealQueue);
            --m_nDealCount;
        }
        if (m_nDealCount == 0)
        {
            StopDeal();
            SendEngineMessage(kMsgDealDone, 0, 0);
        }
        return;
    case kTimerBlink:
        m_bBlink = !m_bBlink;
        InvalidGameView(m_ptOwnResult.x, m_ptOwnResult.y,
                        m_ImageGlitter.IsNull() ? 0 : m_ImageGlitter.GetWidth() / 2,
                        m_ImageGlitter.IsNull() ? 0 : m_ImageGlitter.GetHeight());
        return;
    case kTimerWaiting:
        if (m_nTableState != kStateFree)
            return;
        for (WORD i = 0; i < kSeats; ++i)
        {
            if (i == kOwnSeat)
                continue;
            IClientUserItem* pItem = m_pClientUserItem[i];
            const bool bReady = pItem != nullptr && pItem->GetUserStatus() == US_READY;
            if (bReady && m_cbSeatType[i] != CHornpoolCardControl::kTypeReady)
                SetSeatType(i, CHornpoolCardControl::kTypeReady);
            else if (!bReady && m_cbSeatType[i] == CHornpoolCardControl::kTypeReady)
                SetSeatType(i, CHornpoolCardControl::kTypeNone);
        }
        return;
    default:
        CTableshellViewGDI::OnTimer(nIDEvent);
    }
}

int CHornpoolView::DrawnButtonAt(CPoint point) const
{
    for (int i = 0; i < kDrawnButtons; ++i)
    {
        const DrawnButtonItem& button = m_DrawnButtons[i];
        if (button.bVisible && button.cbState != kButtonDisabled && button.rcButton.PtInRect(point))
            return i;
    }
    return -1;
}

void CHornpoolView::InvalidateButton(int nButton)
{
    const CRect& rc = m_DrawnButtons[nButton].rcButton;
    InvalidGameView(rc.left, rc.top, rc.Width(), rc.Height());
}

void CHornpoolView::OnLButtonDown(UINT nFlags, CPoint point)
{
    CTableshellViewGDI::OnLButtonDown(nFlags, point);
    const int nButton = DrawnButtonAt(point);
    if (nButton < 0)
        return;
    m_DrawnButtons[nButton].cbState = kButtonPressed;
    InvalidateButton(nButton);
    const UINT uMessage[kDrawnButtons] = {kMsgStart, kMsgTip, kMsgOpen};
    SendEngineMessage(uMessage[nButton], 0, 0);
    if (nButton == kButtonStart)
    {
        // After the engine's reset, which clears every type.
        SetSeatType(kOwnSeat, CHornpoolCardControl::kTypeReady);
        SetTableState(kStateFree);
    }
}

void CHornpoolView::OnLButtonUp(UINT nFlags, CPoint point)
{
    CTableshellViewGDI::OnLButtonUp(nFlags, point);
    const int nButton = DrawnButtonAt(point);
    if (nButton < 0)
        return;
    m_DrawnButtons[nButton].cbState = kButtonReleased;
    InvalidateButton(nButton);
}
