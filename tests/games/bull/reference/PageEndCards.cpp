/*
 * Sets cards against the boundary between a writable page and a closed one, in memory the object
 * holds from constructor to destructor.
 */
#include <windows.h>

#include "tests/games/bull/reference/PageEndCards.h"

#include <cstring>

namespace
{
constexpr SIZE_T kPage = 4096;
}

PageEndCards::PageEndCards(std::initializer_list<BYTE> cards)
    : PageEndCards(cards.begin(), static_cast<BYTE>(cards.size()))
{
}

PageEndCards::PageEndCards(const BYTE* pCards, BYTE cbCount)
    : m_cbCount(cbCount)
{
    m_pBase = static_cast<BYTE*>(VirtualAlloc(nullptr, 2 * kPage, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    if (m_pBase == nullptr)
        return;
    DWORD dwOld = 0;
    VirtualProtect(m_pBase + kPage, kPage, PAGE_NOACCESS, &dwOld);
    // Five cards start at offset 4091 and end at 4095, so index 5 touches the closed page. With no
    // cards the pointer is the boundary itself.
    m_pCards = m_pBase + kPage - m_cbCount;
    if (m_cbCount > 0)
        std::memcpy(m_pCards, pCards, m_cbCount);
}

PageEndCards::~PageEndCards()
{
    if (m_pBase != nullptr)
        VirtualFree(m_pBase, 0, MEM_RELEASE);
}

PageEndCards LayHand(const BullHand& hand)
{
    // Built directly in the caller's object, as the class can't be copied.
    return PageEndCards(hand.data(), static_cast<BYTE>(hand.size()));
}

BullHand HandAt(const BYTE* pCards)
{
    BullHand hand;
    std::memcpy(hand.data(), pCards, hand.size());
    return hand;
}
