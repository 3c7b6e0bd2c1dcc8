// Hornquad's view in the bull games' view-test host (780 x 700) and what its tests share:
// four seated players and the sizes of the set hornquad.
#pragma once

#include <windows.h>

#include "games/bull/hornquad/HornquadResource.h"
#include "games/bull/hornquad/HornquadView.h"
#include "tests/games/bull/common/BullViewTestHost.h"
#include "tests/support/FakeUserItem.h"

namespace HornquadViewTest
{
constexpr int kViewWidth = 780;
constexpr int kViewHeight = 700;
constexpr int kX = kViewWidth / 2;
constexpr int kY = kViewHeight / 2;
// Cells of the set hornquad.
constexpr int kCardWidth = 70;
constexpr int kCardHeight = 95;
constexpr int kBoxWidth = 74;
constexpr int kBoxHeight = 38;
constexpr int kNumberWidth = 64;
constexpr int kNumberHeight = 28;
constexpr COLORREF kMagenta = RGB(255, 0, 255);

using BullViewTest::ChildRect;
using BullViewTest::CountNear;
using BullViewTest::Differences;
using BullViewTest::EngineMessage;
using BullViewTest::Render;

class HornquadViewFixture : public BullViewTest::CViewFixture<CHornquadView, kViewWidth, kViewHeight>
{
protected:
    void TearDown() override
    {
        for (WORD i = 0; i < CHornquadView::kChairs; ++i)
            m_View.SetClientUserItem(i, nullptr);
        CViewFixture::TearDown();
    }
    // Everyone at the table, in status cbStatus.
    void SeatAll(BYTE cbStatus)
    {
        for (WORD i = 0; i < CHornquadView::kChairs; ++i)
        {
            m_Users[i].Score(100000 * (i + 1));
            m_Users[i].GetUserInfo()->cbUserStatus = cbStatus;
            m_View.SetClientUserItem(i, &m_Users[i]);
        }
    }

    KivTest::CFakeUserItem m_Users[CHornquadView::kChairs] = {{51, L"上家"}, {52, L"右家"}, {53, L"自己"}, {54, L"左家"}};
};
} // namespace HornquadViewTest
