/*
 * Adapts the shared card row to hands whose cards the player raises by clicking. Loading, reading
 * and raising go to the base's card and shoot calls, a null list counting as no cards. A click
 * takes two steps: the press notes the card hit, and a release over the same card toggles it,
 * judges the raised flags, posts the result to the engine window and lays the row out again.
 */
#include <windows.h>

#include "games/bull/common/BankerBullCardControl.h"

#include <algorithm>

#include "game-frame/app/TableshellEngine.h"
#include "games/bull/common/BullRules.h"

CBankerBullCardControl::CBankerBullCardControl(CBullCardSheet& sheet) : CBullCardControl(sheet)
{
    // Each card's rectangle one pixel larger, corners rounded 2 x 2.
    m_nCornerSize = 2;
    m_nRegionInflate = 0;
}

void CBankerBullCardControl::LoadCards(const BYTE cbCards[], BYTE cbCount)
{
    SetCardData(cbCards, cbCards != nullptr ? cbCount : 0);
}

BYTE CBankerBullCardControl::GetCards(BYTE cbCards[]) const
{
    return static_cast<BYTE>(GetCardData(cbCards, kMaxCards));
}

BYTE CBankerBullCardControl::CollectCards(BYTE cbCards[], BYTE cbRaised) const
{
    return static_cast<BYTE>(GetShootCard(cbCards, kMaxCards, cbRaised != 0 ? 1 : 0));
}

BYTE CBankerBullCardControl::CountRaised() const
{
    return static_cast<BYTE>(GetShootCount());
}

void CBankerBullCardControl::RaiseCards(const BYTE cbCards[], BYTE cbCount)
{
    SetShootCard(cbCards, cbCards != nullptr ? cbCount : 0);
}

void CBankerBullCardControl::SetAllRaised(bool bRaised)
{
    SetAllShoot(bRaised);
}

void CBankerBullCardControl::ShowFaces(bool bShow)
{
    ShowCardFaces(bShow);
}

void CBankerBullCardControl::EnableSelect(bool bEnable)
{
    SetSelectable(bEnable);
}

void CBankerBullCardControl::SetCut(bool bCut)
{
    m_bCut = bCut;
    RectifyControl();
}

int CBankerBullCardControl::PaintHeight(int nHeight) const
{
    // The cut only shortens: 100 becomes 52, while 40 stays 40.
    return m_bCut && nHeight > kCutHeight ? kCutHeight : nHeight;
}

void CBankerBullCardControl::SelectionResult(WPARAM& wParam, LPARAM& lParam) const
{
    wParam = 0;
    lParam = 0;
    const BYTE cbRaised = CountRaised();
    if (cbRaised != 2 && cbRaised != 3)
        return;
    // Two raised: the three lowered cards are tested; three raised: those three.
    const BYTE cbTested = cbRaised == 3 ? 1 : 0;
    BYTE cbThree[kMaxCards] = {};
    // The count is checked as well, since two raised cards leave three lowered ones only in a hand
    // of five.
    if (CollectCards(cbThree, cbTested) == 3 && CBullRules::IsTenMultiple(cbThree, 3))
    {
        wParam = 1;
        lParam = cbTested;
    }
}

void CBankerBullCardControl::OnLButtonDown(UINT nFlags, CPoint point)
{
    CBullCardControl::OnLButtonDown(nFlags, point);
    m_nPressedIndex = IsHorizontal() && IsSelectable() ? HitTestCard(point) : -1;
}

void CBankerBullCardControl::OnLButtonUp(UINT nFlags, CPoint point)
{
    CBullCardControl::OnLButtonUp(nFlags, point);
    // The press is forgotten before the first return, so an abandoned click can't pair with a
    // later release.
    const int nPressed = m_nPressedIndex;
    m_nPressedIndex = -1;
    if (!IsHorizontal() || !IsSelectable() || nPressed < 0 || HitTestCard(point) != nPressed)
        return;
    CTableshellEngine* pEngine = CTableshellEngine::GetInstance();
    // Without an engine window to tell, the card is not toggled either.
    if (pEngine == nullptr || pEngine->GetSafeHwnd() == nullptr)
        return;
    tagBullCardItem& item = m_Items[static_cast<size_t>(nPressed)];
    // The flag must change before SelectionResult, which counts the raised cards anew.
    item.cbShoot = item.cbShoot != 0 ? 0 : 1;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    SelectionResult(wParam, lParam);
    // Posted, so the engine handles it after this handler has returned.
    pEngine->PostMessageW(kMsgSelection, wParam, lParam);
    RectifyControl();
}
