#pragma once
// Cards copied to the very end of a readable page with an inaccessible page behind it,
// so an operation that reads or writes one byte past the count it was given faults.
#include <windows.h>

#include "tests/games/bull/reference/HandFaultLog.h"

#include <initializer_list>

class PageEndCards
{
public:
    PageEndCards(const BYTE* pCards, BYTE cbCount);
    PageEndCards(std::initializer_list<BYTE> cards);
    ~PageEndCards();
    PageEndCards(const PageEndCards&) = delete;
    PageEndCards& operator=(const PageEndCards&) = delete;

    BYTE* Data() const { return m_pCards; }
    BYTE Count() const { return m_cbCount; }

private:
    BYTE* m_pBase = nullptr; // owned: two pages from VirtualAlloc
    BYTE* m_pCards = nullptr;
    BYTE m_cbCount = 0;
};

// A five-card hand laid at the page end, and five cards read back as a hand.
PageEndCards LayHand(const BullHand& hand);
BullHand HandAt(const BYTE* pCards);
