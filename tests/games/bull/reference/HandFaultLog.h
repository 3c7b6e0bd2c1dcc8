#pragma once
// A five-card hand as the tests of every bull game print it, and the log of the first
// faults of a run over many hands.
#include <windows.h>

#include <array>
#include <string>

using BullHand = std::array<BYTE, 5>;

// " 0A 1B ..." in hex, the cards in their order.
std::string RefDescribe(const BullHand& cards);

// Keeps the first few faults, counts them all.
struct RefFaultLog
{
    unsigned nFaults = 0;
    std::string text;
    void Add(const char* pszWhat, const BullHand& cards, const std::string& detail);
};
