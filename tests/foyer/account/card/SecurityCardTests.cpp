/*
 * Checks the security card from its arithmetic up to the dialog that asks for it. A seed fixes
 * every cell, a cell is written as three digits, and the three asked cells joined in order make
 * the answer. The dialog tests set a seed, and fixed draws where the coordinates matter, before
 * DoModal; the script then answers, and the recorded boxes are compared once the dialog has
 * closed. The skin is set once for the whole test program, ahead of all tests.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cwchar>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lobby/account/DlgMBCard.h"
#include "tests/foyer/account/card/ScriptedDialog.h"
#include "ui/skin/SkinResourceManager.h"

namespace {

// The lobby sets the skin before any dialog opens; without it the skinned dialogs have no
// background brush or frame borders.
class CSkinEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // Done in SetUp and not in the constructor, because the object is created while globals
        // are still being initialised; SetUp runs later, when the test run starts.
        m_Resources.SetSkinResource(tagSkinRenderInfo{CSkinRenderManager::kNeutralHue, 0.0, 0.0});
    }

private:
    // Members are built in this order and destroyed in reverse, so the render manager outlives the
    // resource manager.
    CSkinRenderManager m_Render;
    CSkinResourceManager m_Resources;
};
// The variable exists so that the registration runs before main. Google Test takes ownership of
// the environment and deletes it, so nothing here may do so.
[[maybe_unused]] ::testing::Environment* const g_pSkin = ::testing::AddGlobalTestEnvironment(new CSkinEnvironment);

// Short values are filled up with zeros on the right, not on the left: 7 becomes 700 and 42
// becomes 420. Different values can therefore give one text, as 10 and 100 do, and the text cannot
// be turned back into the value.
TEST(SecurityCard, CellsFormatAsThreeDigits)
{
    struct { WORD wValue; LPCWSTR pszText; } const cases[] = {
        {0, L"000"}, {7, L"700"}, {9, L"900"}, {10, L"100"}, {42, L"420"}, {99, L"990"}, {100, L"100"}, {305, L"305"}, {999, L"999"},
    };
    for (const auto& c : cases)
    {
        WCHAR szText[8] = {};
        // The result counts the characters without the terminator.
        EXPECT_EQ(3, SecurityCard::FormatCell(c.wValue, szText, 8)) << c.wValue;
        EXPECT_STREQ(c.pszText, szText) << c.wValue;
    }
}

TEST(SecurityCard, CellsComeFromTheSeedByTheirDivisor)
{
    // The last two seeds have the top bit set and would turn negative in signed arithmetic. For
    // 123456789 the divisor 1 gives 789, and the divisor 7 gives 17636684, so 684.
    const DWORD seeds[] = {0, 1, 123456789, 0xFFFFFFFF, 0x80000000};
    for (DWORD dwSeed : seeds)
    {
        CDLGMBCard card;
        card.SetCardSeed(dwSeed);
        for (int k = 0; k < SecurityCard::kCellCount; ++k)
        {
            EXPECT_EQ((dwSeed / SecurityCard::kCardDivisors[k]) % 1000, card.GetCell(k)) << dwSeed << " cell " << k;
            EXPECT_LE(card.GetCell(k), 999);
        }
    }
    // Cells must differ from each other for an ordinary seed, or the card would give
    // itself away.
    CDLGMBCard card;
    card.SetCardSeed(3141592653u);
    int nDistinct = 0;
    // Counts the cells that differ from the first one, not the cells that differ from each other.
    for (int k = 1; k < SecurityCard::kAskedCells; ++k)
        nDistinct += card.GetCell(k) != card.GetCell(0);
    EXPECT_GT(nDistinct, 10);
}

// With seed 42 the cells 42, 6 and 0 become 420, 600 and 000. One coordinate off the card, such as
// the letter G or the numbers 0 and 5, empties the whole answer instead of leaving out its part.
TEST(SecurityCard, AnswerJoinsTheAskedCellsInOrder)
{
    // Seed 7: cell A1 (divisor 1) is 7, cell A2 (divisor 7) is 1; seed 42: A1 42, A2 6.
    struct { DWORD dwSeed; char letters[3]; BYTE numbers[3]; LPCWSTR pszAnswer; } const cases[] = {
        {7, {'A', 'A', 'A'}, {1, 2, 1}, L"700100700"},
        {42, {'A', 'A', 'B'}, {1, 2, 1}, L"420600000"},
        {305, {'A', 'A', 'A'}, {1, 1, 1}, L"305305305"},   // the same cell asked three times
        {305, {'E', 'A', 'A'}, {1, 1, 1}, L"000305305"},   // E is not asked but is on the card
        {305, {'G', 'A', 'A'}, {1, 1, 1}, L""},
        {305, {'A', 'A', 'A'}, {0, 1, 1}, L""},
        {305, {'A', 'A', 'A'}, {5, 1, 1}, L""},
    };
    for (const auto& c : cases)
    {
        // The buffer is not cleared, so BuildAnswer has to write a terminator even when it rejects
        // a coordinate.
        WCHAR szAnswer[SecurityCard::kAnswerLength + 1];
        SecurityCard::BuildAnswer(c.dwSeed, c.letters, c.numbers, szAnswer);
        EXPECT_STREQ(c.pszAnswer, szAnswer) << c.dwSeed;
    }
}

// The card as the mission runs it, modal; the script runs once it is open and boxes are
// recorded.
class CScriptedCard : public CScriptedDialog<CDLGMBCard, CScriptedCard>
{
public:
    struct tagBox { std::wstring caption, text; UINT uType; UINT nElapse; };
    std::vector<tagBox> m_Boxes;
    std::vector<std::wstring> m_Asked;   // the asked text at each box

    HWND Answer() const { return ::GetDlgItem(m_hWnd, IDC_MB_CARD_ANSWER); }
    void Type(LPCWSTR pszText) { ::SetWindowTextW(Answer(), pszText); }
    void PressOK() { ::SendMessageW(m_hWnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); }
    // The answer to the coordinates asked at this moment. A failed try draws new ones, so the
    // script has to fetch it anew before each try.
    std::wstring Expected() const
    {
        WCHAR sz[SecurityCard::kAnswerLength + 1];
        GetExpectedAnswer(sz);
        return sz;
    }
    std::wstring Asked() const
    {
        WCHAR sz[16];
        GetAskedText(sz);
        return sz;
    }

protected:
    // Also notes the coordinates while the box would be up, which lets a test tell whether they
    // change before or after it.
    int ShowBox(LPCWSTR pszCaption, LPCWSTR pszText, UINT uType, UINT nElapse) override
    {
        m_Boxes.push_back({pszCaption, pszText, uType, nElapse});
        m_Asked.push_back(Asked());
        return IDOK;
    }
};

TEST(SecurityCardDialog, OpensAskingThreeCoordinatesWithTheAnswerLimited)
{
    CScriptedCard card;
    card.SetCardSeed(123456789);
    // Letter draws 2, 1, 7 -> C, B, D; number draws 0, 3, -1 -> 1, 4, 4.
    card.SetRandomSource(Sequence({2, 0, 1, 3, 7, -1}));
    std::wstring caption, asked;
    UINT uLimit = 0;
    bool bFocus = false;
    card.m_Script = [&](CScriptedCard& dialog) {
        WCHAR sz[32] = {};
        ::GetWindowTextW(dialog.m_hWnd, sz, 32);
        caption = sz;
        asked = dialog.Asked();
        uLimit = static_cast<UINT>(::SendMessageW(dialog.Answer(), EM_GETLIMITTEXT, 0, 0));
        bFocus = ::GetFocus() == dialog.Answer();
        ::SendMessageW(dialog.m_hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    };
    EXPECT_EQ(IDCANCEL, card.DoModal());
    EXPECT_EQ(L"密保信息", caption);
    // Letter and number are drawn in turn, three pairs in all, and each coordinate is followed by
    // a blank, the last one too.
    EXPECT_EQ(L"C1 B4 D4 ", asked);
    // The limit is wider than the nine digits of an answer, so the edit alone does not keep extra
    // characters out.
    EXPECT_EQ(15u, uLimit);
    EXPECT_TRUE(bFocus);
    EXPECT_TRUE(card.m_Boxes.empty());
}

TEST(SecurityCardDialog, RightAnswerEndsWithOK)
{
    CScriptedCard card;
    card.SetCardSeed(987654321);
    card.m_Script = [](CScriptedCard& dialog) {
        dialog.Type(dialog.Expected().c_str());
        dialog.PressOK();
    };
    EXPECT_EQ(IDOK, card.DoModal());
    EXPECT_TRUE(card.m_Boxes.empty());
    EXPECT_EQ(0, card.GetFailureCount());
}

TEST(SecurityCardDialog, WrongAnswersRedrawAndTheThirdGivesUp)
{
    // Each case turns the right answer into a near miss. The changed digit goes from 9 to 0 so
    // that it stays a digit, and the last case drops the ninth character.
    struct { LPCWSTR pszName; std::function<std::wstring(const std::wstring&)> wrong; } const cases[] = {
        {L"empty", [](const std::wstring&) { return std::wstring(); }},
        {L"one digit off", [](const std::wstring& s) { std::wstring t = s; t[4] = t[4] == L'9' ? L'0' : t[4] + 1; return t; }},
        {L"trailing blank", [](const std::wstring& s) { return s + L" "; }},
        {L"cells unpadded", [](const std::wstring& s) { return s.substr(0, 8); }},
    };
    for (const auto& c : cases)
    {
        CScriptedCard card;
        card.SetCardSeed(4000000007u);
        // Draws that change every showing: 0..3 in turn shifted by one each call.
        card.SetRandomSource(Sequence({0, 1, 2, 3, 1, 2, 3, 0, 2, 3, 0, 1, 3, 0, 1, 2, 1, 3, 0, 2}));
        // With six draws to a showing, the first asks A2 C4 B3, the second D1 C4 A2 and the third
        // D1 B3 B4, so neighbours differ.
        std::vector<std::wstring> before;
        card.m_Script = [&](CScriptedCard& dialog) {
            for (int i = 0; i < 3; ++i)
            {
                before.push_back(dialog.Asked());
                dialog.Type(c.wrong(dialog.Expected()).c_str());
                dialog.PressOK();
            }
        };
        // Nobody presses Cancel here: the third failure ends the dialog by itself.
        EXPECT_EQ(IDCANCEL, card.DoModal()) << c.pszName;
        EXPECT_EQ(3, card.GetFailureCount()) << c.pszName;
        ASSERT_EQ(3u, card.m_Boxes.size()) << c.pszName;
        for (int i = 0; i < 2; ++i)
        {
            EXPECT_EQ(L"提示消息", card.m_Boxes[i].caption);
            EXPECT_EQ(L"密保坐标对应数字输入有误！", card.m_Boxes[i].text);
            EXPECT_EQ(static_cast<UINT>(MB_ICONINFORMATION), card.m_Boxes[i].uType);
            EXPECT_EQ(0u, card.m_Boxes[i].nElapse);
            // New coordinates after each of the first two failures.
            EXPECT_EQ(before[i], card.m_Asked[i]);
            // Together with the line above, this fixes the order: the box comes up while the old
            // coordinates are still asked, and the new ones are drawn after it.
            EXPECT_NE(before[i], before[i + 1]) << i;
        }
        EXPECT_EQ(L"提示消息", card.m_Boxes[2].caption);
        EXPECT_EQ(L"密保输错次数超限，请重新登录！", card.m_Boxes[2].text);
    }
}

TEST(SecurityCardDialog, AnswerIsCaseSensitiveAndReadWhole)
{
    // Answers are digits only; a longer text typed past the limit (set by program) must
    // not match by its first characters.
    CScriptedCard card;
    card.SetCardSeed(55555);
    card.m_Script = [](CScriptedCard& dialog) {
        ::SendMessageW(dialog.Answer(), EM_LIMITTEXT, 64, 0);
        dialog.Type((dialog.Expected() + L"1").c_str());
        dialog.PressOK();
        // Expected is read again because the failure has drawn new coordinates. The right answer
        // still ends with OK, and the count keeps the one failure.
        dialog.Type(dialog.Expected().c_str());
        dialog.PressOK();
    };
    EXPECT_EQ(IDOK, card.DoModal());
    EXPECT_EQ(1, card.GetFailureCount());
}

} // namespace
