/*
 * Prints hands as hex and gathers faults as text lines: each fault is counted, but only the first
 * twelve are written out, so a long run keeps its text short.
 */
#include <windows.h>

#include "tests/games/bull/reference/HandFaultLog.h"

#include <cstdio>

std::string RefDescribe(const BullHand& cards)
{
    std::string text;
    char szCard[8];
    for (BYTE cbCard : cards)
    {
        std::snprintf(szCard, sizeof(szCard), " %02X", cbCard);
        text += szCard;
    }
    return text;
}

void RefFaultLog::Add(const char* pszWhat, const BullHand& cards, const std::string& detail)
{
    if (++nFaults <= 12)
        text += std::string(pszWhat) + ":" + RefDescribe(cards) + " " + detail + "\n";
}
