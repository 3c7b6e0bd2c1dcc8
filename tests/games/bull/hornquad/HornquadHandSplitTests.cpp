// How the own hand is split between the two card rows: the pair raised goes below, else
// the first two cards left down; no card is lost or doubled, whatever the player raised.
#include <windows.h>

#include "games/bull/hornquad/HornquadHandSplit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>
#include <vector>

namespace
{
using Cards = std::vector<BYTE>;

// One row gives the two input lists and the two rows expected back. Order counts in both expected
// rows, since the test compares them as vectors before it compares the cards as a set.
struct SplitCase
{
    const char* pszName;
    Cards raised;
    Cards lowered;
    Cards upper;
    Cards lower;
};

// In the row with one card raised, 0x0C is up and 0x01 to 0x04 are down. The first two down go
// below, and 0x03 and 0x04 join 0x0C above, after it, which makes three and two.
const SplitCase kCases[] = {
    {"two raised are the pair", {0x05, 0x33}, {0x0D, 0x1A, 0x02}, {0x0D, 0x1A, 0x02}, {0x05, 0x33}},
    {"three raised stay above, the two down go below", {0x0D, 0x1A, 0x2B}, {0x05, 0x33},
     {0x0D, 0x1A, 0x2B}, {0x05, 0x33}},
    {"nothing raised: the first two go below, the rest stays above", {}, {0x01, 0x02, 0x03, 0x04, 0x05},
     {0x03, 0x04, 0x05}, {0x01, 0x02}},
    {"one raised keeps the three down it does not need above", {0x0C}, {0x01, 0x02, 0x03, 0x04},
     {0x0C, 0x03, 0x04}, {0x01, 0x02}},
    {"four raised: the single card down goes below", {0x01, 0x02, 0x03, 0x04}, {0x05}, {0x01, 0x02, 0x03, 0x04},
     {0x05}},
    {"all raised: nothing below", {0x01, 0x02, 0x03, 0x04, 0x05}, {}, {0x01, 0x02, 0x03, 0x04, 0x05}, {}},
    {"an empty hand splits into nothing", {}, {}, {}, {}},
    {"more than five cards: the extra ones are not read", {0x01, 0x02, 0x03}, {0x04, 0x05, 0x06, 0x07},
     {0x01, 0x02, 0x03}, {0x04, 0x05}},
};

// GoogleTest finds this overload through the argument's namespace and prints the case name instead
// of the raw bytes of the struct.
void PrintTo(const SplitCase& c, std::ostream* os)
{
    *os << c.pszName;
}

// Copies the counted cards alone, so whatever the split leaves in unused slots of its arrays stays
// out of the comparison. A count of 0 gives an empty vector.
Cards Row(const BYTE* pCards, BYTE cbCount)
{
    return Cards(pCards, pCards + cbCount);
}

class HornquadHandSplit : public ::testing::TestWithParam<SplitCase>
{
};

TEST_P(HornquadHandSplit, RowsAreAsTheRuleSays)
{
    const SplitCase& c = GetParam();
    const tagHornquadHandSplit split = HornquadSplitHand(c.raised.data(), BYTE(c.raised.size()), c.lowered.data(),
                                                         BYTE(c.lowered.size()));
    EXPECT_EQ(c.upper, Row(split.cbUpper, split.cbUpperCount)) << c.pszName;
    EXPECT_EQ(c.lower, Row(split.cbLower, split.cbLowerCount)) << c.pszName;

    // The two rows hold exactly the cards read, once each.
    Cards read(c.raised);
    read.insert(read.end(), c.lowered.begin(), c.lowered.end());
    // With three raised and four down, the seven cards are cut to the first five, 0x01 to 0x05.
    // The min matters for short hands: a plain resize to five would pad them with zero cards.
    read.resize(std::min<size_t>(read.size(), BANKER_BULL_HAND_CARDS));
    Cards shown = Row(split.cbUpper, split.cbUpperCount);
    const Cards lower = Row(split.cbLower, split.cbLowerCount);
    shown.insert(shown.end(), lower.begin(), lower.end());
    // The split moves cards between the rows, so both lists are sorted before they are compared.
    // Duplicates stay in the vectors, so a doubled card shows as well as a lost one.
    std::sort(read.begin(), read.end());
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(read, shown) << c.pszName;
}

std::string CaseName(const ::testing::TestParamInfo<SplitCase>& info)
{
    // GoogleTest takes letters, digits and underscores in a parameter name, so spaces and
    // punctuation are dropped. The names must still be unique afterwards: two cases that differ in
    // punctuation alone would collide.
    std::string name;
    for (const char* p = info.param.pszName; *p != 0; ++p)
        if (isalnum(static_cast<unsigned char>(*p)))
            name += *p;
    return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, HornquadHandSplit, ::testing::ValuesIn(kCases), CaseName);

TEST(HornquadHandSplitInput, NullRowsCountAsEmpty)
{
    const BYTE cbDown[] = {0x21, 0x22, 0x23};
    // The raised count says 4 but the pointer is null, so the count must be ignored. The three
    // cards down then split as if nothing were raised: 0x21 and 0x22 below, 0x23 above.
    const tagHornquadHandSplit split = HornquadSplitHand(nullptr, 4, cbDown, 3);
    EXPECT_EQ((Cards{0x23}), Row(split.cbUpper, split.cbUpperCount));
    EXPECT_EQ((Cards{0x21, 0x22}), Row(split.cbLower, split.cbLowerCount));
    const tagHornquadHandSplit none = HornquadSplitHand(nullptr, 5, nullptr, 5);
    EXPECT_EQ(0, none.cbUpperCount);
    EXPECT_EQ(0, none.cbLowerCount);
}
} // namespace
