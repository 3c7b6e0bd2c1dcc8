#pragma once
#include <algorithm>
#include <random>

template <typename Fn>
unsigned RefForEveryHand(Fn fnHand)
{
    std::mt19937 order(20261229);
    unsigned nHands = 0;
    for (int a = 0; a < 52; ++a)
        for (int b = a + 1; b < 52; ++b)
            for (int c = b + 1; c < 52; ++c)
                for (int d = c + 1; d < 52; ++d)
                    for (int e = d + 1; e < 52; ++e)
                    {
                        auto Card = [](int n) { return static_cast<BYTE>((n / 13) * 0x10 + n % 13 + 1); };
                        BullHand hand = {Card(a), Card(b), Card(c), Card(d), Card(e)};
                        std::shuffle(hand.begin(), hand.end(), order);
                        fnHand(hand);
                        ++nHands;
                    }
    return nHands;
}
