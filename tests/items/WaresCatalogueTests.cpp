// The catalogue as the real library gives it: every item kind's description, pictures and
// notices against the texts the servers and the other clients show, and the manager's
// registration rules.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <memory>
#include <string>

#include "tests/items/WaresTestSupport.h"

using WaresTest::Record;

namespace {

// One expected catalogue entry. The texts and names are compared with what the item made for
// wIndex reports, so a change to either side has to be made on both.
struct tagKindCase
{
    WORD wIndex;
    // Used just to name the row in a failure's trace. The class itself is not checked.
    LPCWSTR pszClass;
    // Also decides how the notices are asked for: prop kinds other than 16 and 17 get the sender's
    // pointer as receiver for the own notice.
    WORD wKind;
    WORD wServiceArea;
    LPCWSTR pszUnit;
    LPCWSTR pszName;
    LPCWSTR pszDescription;
    // Empty for the kinds from 14 on, which are expected to have no animation.
    LPCWSTR pszFlash;
    LPCWSTR pszImage;
    LPCWSTR pszSymbol;
    // Sender 甲, count 2. Own: the receiver is the sender's own pointer (for 16 and 17 the
    // receiver 乙); gift: the receiver 乙 in a buffer of its own (for 16 and 17 none).
    LPCWSTR pszOwnNotice;
    // Equals the own notice for the gifts and for 18 and 19, whose texts do not depend on who
    // receives them.
    LPCWSTR pszGiftNotice;
};

// The comparison is exact, so uneven spacing and punctuation are part of the expectation: [乙]
// without inner blanks in 9, 12 and 13, a line break in the gift texts of 14 and 15, a trailing
// blank in those of 16 and 17 and a leading one in that of 20. Tidying a text here makes its test
// fail.
const tagKindCase kKinds[] = {
    {1, L"CWaresCar", 2, 6, L"个", L"汽车礼物",
     L"出现在获赠者头像附近，有汽车刹车的动画声效",
     L"汽车.swf", L"IMAGE_CAR", L"SYMBOL_CAR",
     L"[ 甲 ] 送给 [ 乙 ] 2 辆豪华跑车，好拉风啊！",
     L"[ 甲 ] 送给 [ 乙 ] 2 辆豪华跑车，好拉风啊！"},
    {2, L"CWaresEgg", 2, 6, L"个", L"臭蛋礼物",
     L"出现在获赠者头像附近，有仍臭蛋的动画声效",
     L"臭蛋.swf", L"IMAGE_EGG", L"SYMBOL_EGG",
     L"[ 甲 ] 丢给 [ 乙 ] 2 颗臭鸡蛋，臭名远扬了！",
     L"[ 甲 ] 丢给 [ 乙 ] 2 颗臭鸡蛋，臭名远扬了！"},
    {3, L"CWaresClap", 2, 6, L"个", L"鼓掌礼物",
     L"出现在使用者头像附近，有拍手动画声效",
     L"鼓掌.swf", L"IMAGE_CLAP", L"SYMBOL_CLAP",
     L"[ 甲 ] 为 [ 乙 ]热烈鼓掌，你是最棒的！",
     L"[ 甲 ] 为 [ 乙 ]热烈鼓掌，你是最棒的！"},
    {4, L"CWaresKiss", 2, 6, L"个", L"香吻礼物",
     L"出现在获赠者头像附近，有吻的动画声效",
     L"香吻.swf", L"IMAGE_KISS", L"SYMBOL_KISS",
     L"[ 甲 ] 献给 [ 乙 ] 2 个香吻，好害羞呀！",
     L"[ 甲 ] 献给 [ 乙 ] 2 个香吻，好害羞呀！"},
    {5, L"CWaresBeer", 2, 6, L"个", L"啤酒礼物",
     L"出现在获赠者头像附近，有喝啤酒的动画声效",
     L"啤酒.swf", L"IMAGE_BEER", L"SYMBOL_BEER",
     L"[ 甲 ] 与 [ 乙 ]干杯，一醉方休！",
     L"[ 甲 ] 与 [ 乙 ]干杯，一醉方休！"},
    {6, L"CWaresCake", 2, 6, L"个", L"蛋糕礼物",
     L"出现在获赠者头像附近，有手捧蛋糕献上的动画声效",
     L"蛋糕.swf", L"IMAGE_CAKE", L"SYMBOL_CAKE",
     L"[ 甲 ] 送给 [ 乙 ] 2 块蛋糕，友谊天长地久！",
     L"[ 甲 ] 送给 [ 乙 ] 2 块蛋糕，友谊天长地久！"},
    {7, L"CWaresRing", 2, 6, L"个", L"钻戒礼物",
     L"出现在获赠者头像附近，有钻戒闪耀的动画声效",
     L"钻戒.swf", L"IMAGE_RING", L"SYMBOL_RING",
     L"[ 甲 ] 送给 [ 乙 ] 2 玫钻戒，幸福甜蜜的人儿！",
     L"[ 甲 ] 送给 [ 乙 ] 2 玫钻戒，幸福甜蜜的人儿！"},
    {8, L"CWaresBeat", 2, 6, L"个", L"暴打礼物",
     L"出现在获赠者头像附近，有一人物被暴打的动画声效",
     L"暴打.swf", L"IMAGE_BEAT", L"SYMBOL_BEAT",
     L"[ 甲 ] 把 [ 乙 ]暴打了一顿，这个社会不太和谐！",
     L"[ 甲 ] 把 [ 乙 ]暴打了一顿，这个社会不太和谐！"},
    {9, L"CWaresBomb", 2, 6, L"个", L"炸弹礼物",
     L"出现在获赠者头像附近，有炸弹爆炸的动画声效",
     L"炸弹.swf", L"IMAGE_BOMB", L"SYMBOL_BOMB",
     L"[ 甲 ] 丢了 2 颗炸弹给 [乙]，可恶的家伙！",
     L"[ 甲 ] 丢了 2 颗炸弹给 [乙]，可恶的家伙！"},
    {10, L"CWaresSmoke", 2, 6, L"个", L"香烟礼物",
     L"出现在获赠者头像附近，有抽烟的动画声效",
     L"香烟.swf", L"IMAGE_SMOKE", L"SYMBOL_SMOKE",
     L"[ 甲 ] 递给 [ 乙 ] 2 支香烟，大家趣味相投！",
     L"[ 甲 ] 递给 [ 乙 ] 2 支香烟，大家趣味相投！"},
    {11, L"CWaresVilla", 2, 6, L"个", L"别墅礼物",
     L"出现在获赠者头像附近，有房子出现的动画声效",
     L"别墅.swf", L"IMAGE_VILLA", L"SYMBOL_VILLA",
     L"[ 甲 ] 送给 [ 乙 ] 2 栋别墅，霸气外露！",
     L"[ 甲 ] 送给 [ 乙 ] 2 栋别墅，霸气外露！"},
    {12, L"CWaresBrick", 2, 6, L"个", L"砖头礼物",
     L"出现在获赠者头像附近，有仍砖头的动画声效",
     L"砖头.swf", L"IMAGE_BRICK", L"SYMBOL_BRICK",
     L"[ 甲 ] 拍了 [ 乙 ] 2 砖头，[乙] 你晕了吗？",
     L"[ 甲 ] 拍了 [ 乙 ] 2 砖头，[乙] 你晕了吗？"},
    {13, L"CWaresFlower", 2, 6, L"个", L"鲜花礼物",
     L"出现在获赠者头像附近，有手持花的动画声效",
     L"鲜花.swf", L"IMAGE_FLOWER", L"SYMBOL_FLOWER",
     L"[ 甲 ] 献给 [ 乙 ] 2 束鲜花，[乙]脸蛋儿红通通！",
     L"[ 甲 ] 献给 [ 乙 ] 2 束鲜花，[乙]脸蛋儿红通通！"},
    {14, L"CWaresTwoScoreCard", 1, 7, L"小时", L"双倍积分卡",
     L"拥有双倍积分卡，游戏赢分将获得双倍积分，输分不多扣！（此道具卡只能在积分房间购买，且仅在购买的游戏房间生效。）",
     L"", L"IMAGE_TWO_SCORE_CARD", L"SYMBOL_TWO_SCORE_CARD",
     L"恭喜您！道具购买成功，双倍积分卡即时生效，2小时内您游戏赢分将获得双倍积分，输分不多扣。",
     L"恭喜您！[ 甲 ]玩家赠送了您双倍积分卡道具，即时生效。2小时内您游戏赢分将获得双倍积分，\n输分不多扣。"},
    {15, L"CWaresFourScoreCard", 1, 7, L"小时", L"四倍积分卡",
     L"拥有四倍积分卡，游戏赢分将获得四倍积分，输分不多扣！（此道具卡只能在积分房间购买，且仅在购买的游戏房间生效。）",
     L"", L"IMAGE_FOUR_SCORE_CARD", L"SYMBOL_FOUR_SCORE_CARD",
     L"恭喜您！道具购买成功，四倍积分卡即时生效，2小时内您游戏赢分将获得四倍积分，输分不多扣。",
     L"恭喜您！[ 甲 ]玩家赠送了您四倍积分卡道具，即时生效。2小时内您游戏赢分将获得四倍积分，\n输分不多扣。"},
    {16, L"CWaresScoreClear", 1, 3, L"张", L"负分清零卡",
     L"使用该道具后，您的游戏积分将恢复至初始状态，不再为负分而烦恼！",
     L"", L"IMAGE_SCORE_CLEAR", L"SYMBOL_SCORE_CLEAR",
     L"恭喜您！道具购买成功，负分清零即时生效，您的游戏积分已经恢复初始状态。",
     L"恭喜您！[ 甲 ]玩家赠送了您负分清零道具，即时生效。您的游戏积分已经恢复初始状态。 "},
    {17, L"CWaresEscapeClear", 1, 3, L"张", L"逃跑率清零卡",
     L"使用该道具后，您的逃跑率将恢复至初始状态，不再为逃跑而烦恼！（仅限于在购买本款游戏房间生效）",
     L"", L"IMAGE_ESCAPE_CLEAR", L"SYMBOL_ESCAPE_CLEAR",
     L"恭喜您！道具购买成功，逃跑清零即时生效，您的逃跑率已经恢复初始状态。",
     L"恭喜您！[ 甲 ]玩家赠送了您逃跑清零道具，即时生效。您的逃跑率已经恢复初始状态。 "},
    {18, L"CWaresTrumpet", 1, 3, L"个", L"小喇叭",
     L"您发送的消息将在房间及房间内的所有游戏里的聊天框内以醒目的方式显示！",
     L"", L"IMAGE_TRUMPET", L"SYMBOL_TRUMPET",
     L"恭喜您，[ 甲 ]玩家了赠送了您2个小喇叭道具，即送即用。该道具作用您发送的消息将在房间内的聊天框内以醒目的方式显示。",
     L"恭喜您，[ 甲 ]玩家了赠送了您2个小喇叭道具，即送即用。该道具作用您发送的消息将在房间内的聊天框内以醒目的方式显示。"},
    {19, L"CWaresTyphon", 1, 3, L"个", L"大喇叭",
     L"您发送的消息将在大厅和全服的所有游戏里的聊天框内以醒目的方式显示！",
     L"", L"IMAGE_TYPHON", L"SYMBOL_TYPHON",
     L"恭喜您，[ 甲 ]玩家了赠送了您2个大喇叭道具，即送即用。该道具作用您发送的消息将在大厅和全服的所有游戏里以醒目的方式显示。",
     L"恭喜您，[ 甲 ]玩家了赠送了您2个大喇叭道具，即送即用。该道具作用您发送的消息将在大厅和全服的所有游戏里以醒目的方式显示。"},
    {20, L"CWaresGuardKickCard", 1, 3, L"小时", L"防踢卡",
     L"购买该道具后，您不用担心被会员踢出游戏桌。",
     L"", L"IMAGE_GUARDKICK_CARD", L"SYMBOL_GUARDKICK_CARD",
     L"恭喜您！道具购买成功，防踢卡即时生效，2小时内您不用担心被会员踢出游戏桌。",
     L" 恭喜您！[ 甲 ]玩家赠送了您防踢卡道具，即时生效。2小时内，您不用担心被会员踢出游戏桌。"},
    {21, L"CWaresPossess", 1, 3, L"小时", L"护身符",
     L"购买该道具后,您游戏输分不扣分,赢分正常得分,不再为扣分而烦恼! (此道具卡只能在积分房间购买,且仅在购买的游戏房间生效. )",
     L"", L"IMAGE_POSSESS", L"SYMBOL_POSSESS",
     L"恭喜您！道具购买成功，护身符即时生效，2小时内您游戏输分不扣分，赢分正常得分。",
     L"恭喜您！[ 甲 ]玩家赠送了您护身符道具，即时生效。2小时内您游戏输分不扣分，赢分正常得分。"},
    {22, L"CWaresBlueRingCard", 1, 3, L"月", L"蓝钻会员卡",
     L"会员购买道具礼物时可享受折扣优惠，可踢普通玩家，有蓝钻会员特殊标志，会员期间，名字ID在用户列表中以红色字体突出显示，并可优先进入满员房间！",
     L"", L"IMAGE_BLUERING_CARD", L"SYMBOL_BLUERING_CARD",
     L"恭喜您！道具购买成功，蓝钻会员卡即时生效，2月内您可以享受蓝钻会员的尊贵权限。",
     L"恭喜您！[ 甲 ]玩家赠送了您蓝钻会员卡道具，即时生效。2月内您可以享受蓝钻会员的尊贵权限。"},
    {23, L"CWaresYellowRingCard", 1, 3, L"月", L"黄钻会员卡",
     L"会员购买道具礼物时可享受折扣优惠，可踢普通玩家、蓝钻会员，有黄钻会员特殊标志，会员期间，名字ID在用户列表中以红色字体突出显示，并可优先进入满员房间！",
     L"", L"IMAGE_YELLOWRING_CARD", L"SYMBOL_YELLOWRING_CARD",
     L"恭喜您！道具购买成功，黄钻会员卡即时生效，2月内您可以享受黄钻会员的尊贵权限。",
     L"恭喜您！[ 甲 ]玩家赠送了您黄钻会员卡道具，即时生效。2月内您可以享受黄钻会员的尊贵权限。"},
    {24, L"CWaresWhiteRingCard", 1, 3, L"月", L"白钻会员卡",
     L"会员购买道具礼物时可享受折扣优惠，可踢普通玩家、蓝钻会员和黄钻会员，有白钻会员特殊标志，会员期间，名字ID在用户列表中以红色字体突出显示，并可优先进入满员房间！",
     L"", L"IMAGE_WHITERING_CARD", L"SYMBOL_WHITERING_CARD",
     L"恭喜您！道具购买成功，白钻会员卡即时生效，2月内您可以享受白钻会员的尊贵权限。",
     L"恭喜您！[ 甲 ]玩家赠送了您白钻会员卡道具，即时生效。2月内您可以享受白钻会员的尊贵权限。"},
    {25, L"CWaresRedRingCard", 1, 3, L"月", L"红钻会员卡",
     L"会员购买道具礼物时可享受折扣优惠，可踢普通玩家、蓝钻会员、黄钻会员和白钻会员，有红钻会员特殊标志，会员期间，名字ID在用户列表中以红色字体突出显示，并可优先进入满员房间！",
     L"", L"IMAGE_REDRING_CARD", L"SYMBOL_REDRING_CARD",
     L"恭喜您！道具购买成功，红钻会员卡即时生效，2月内您可以享受红钻会员的尊贵权限。",
     L"恭喜您！[ 甲 ]玩家赠送了您红钻会员卡道具，即时生效。2月内您可以享受红钻会员的尊贵权限。"},
    {26, L"CWaresVipRoomCard", 1, 3, L"月", L"VIP会员卡",
     L"购买该道具的用户，可以进入特定的VIP房间游戏，购买道具礼物时可享受折扣优惠，有特殊的VIP特色标志，会员期间，名字ID在用户列表中以红色字体突出显示，并可优先进入满员房间！",
     L"", L"IMAGE_VIPROOM_CARD", L"SYMBOL_VIPROOM_CARD",
     L"恭喜您！道具购买成功，VIP会员卡即时生效，2月内您可以享受VIP会员的尊贵权限！",
     L"恭喜您！[ 甲 ]玩家赠送了您VIP会员卡道具，即时生效。2月内您可以享受VIP会员的尊贵权限！"},
};

// Gives each test a fresh manager with nothing registered. Items are reached through it and belong
// to it, so their pointers must not be used after TearDown.
class WaresCatalogue : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pManager = std::make_unique<CWaresManager>();
        // The first manager alive becomes the process's instance. If an earlier test had left one
        // behind, this one would not be it, and the setup stops here.
        ASSERT_EQ(m_pManager.get(), CWaresManager::GetInstance());
    }
    // Frees the place of the process's instance for the next test's manager.
    void TearDown() override { m_pManager.reset(); }
    // The registered item of the index, made from a record.
    CWaresItem* Item(WORD wIndex, SCORE lPrice = 100)
    {
        // Looked up by index, since the creating call returns null for the two horns. A second
        // call for the same index refreshes the item and returns the same pointer.
        m_pManager->CreatePropertyItem(Record(wIndex, lPrice));
        return m_pManager->GetPropertyItem(wIndex);
    }
    // Returns the notice as a string and checks the buffer rules on the way: the item returns the
    // buffer it was given and writes at most WARES_NOTIFY_LENGTH characters into it.
    std::wstring Notice(CWaresItem* pItem, LPCWSTR pszSender, LPCWSTR pszReceiver, WORD wCount)
    {
        WCHAR szMessage[WARES_NOTIFY_LENGTH + 1];
        // The array has one character more than the item may use. Filled with #, that last one
        // shows whether anything was written beyond the limit.
        std::fill(std::begin(szMessage), std::end(szMessage), L'#');
        EXPECT_EQ(szMessage, pItem->GetNotifyMessage(pszSender, pszReceiver, wCount, szMessage));
        EXPECT_EQ(L'#', szMessage[WARES_NOTIFY_LENGTH]) << "wrote past 128 characters";
        // Bounded, so that a notice without a terminator would fail the comparison instead of
        // being read past its end.
        return std::wstring(szMessage, ::wcsnlen(szMessage, WARES_NOTIFY_LENGTH));
    }

    std::unique_ptr<CWaresManager> m_pManager;
};

TEST_F(WaresCatalogue, EveryKindCarriesItsNameUnitDescriptionPicturesAndNotices)
{
    const HINSTANCE hWares = WaresTest::WaresModule();
    ASSERT_NE(nullptr, hWares);
    // Two arrays of their own, because some notices compare the addresses of sender and receiver.
    // Passing kSender twice stands for a purchase for oneself.
    static const WCHAR kSender[] = L"甲";
    static const WCHAR kReceiver[] = L"乙";
    for (const tagKindCase& c : kKinds)
    {
        SCOPED_TRACE(KivTest::Utf8(c.pszClass));
        CWaresItem* pItem = Item(c.wIndex);
        ASSERT_NE(nullptr, pItem);
        const tagPropertyAttrib& attrib = *pItem->GetPropertyAttrib();
        EXPECT_EQ(c.wIndex, attrib.wIndex);
        EXPECT_EQ(c.wKind, attrib.wPropertyType);
        EXPECT_EQ(c.wServiceArea, attrib.wServiceArea);
        EXPECT_STREQ(c.pszUnit, attrib.szMeasuringUnit);
        EXPECT_STREQ(c.pszName, attrib.szPropertyName);
        EXPECT_STREQ(c.pszDescription, attrib.szRegulationsInfo);

        // Zeroed first, so that a field the item does not fill in shows up as null in the
        // comparisons.
        tagPropertyImage image = {};
        pItem->GetImageInfo(image);
        EXPECT_STREQ(c.pszFlash, image.pszFlash);
        EXPECT_STREQ(c.pszImage, image.pszImageID);
        EXPECT_STREQ(c.pszSymbol, image.pszSymbolID);
        EXPECT_EQ(hWares, image.hResInstance);
        // The names have to match real PNG resources in the module, not just the table: a misspelt
        // ID in both places would still be caught here.
        EXPECT_NE(nullptr, ::FindResourceW(hWares, image.pszImageID, L"PNG")) << "the bar's icon is in Wares.dll";
        EXPECT_NE(nullptr, ::FindResourceW(hWares, image.pszSymbolID, L"PNG")) << "the large picture is in Wares.dll";

        // These two kinds choose the text by whether there is a receiver: with one they give the
        // purchase text, with null the gift text. The other prop kinds are called with the
        // sender's own pointer for the purchase.
        const bool bByReceiver = c.wIndex == 16 || c.wIndex == 17;
        const bool bBySamePointer = c.wKind == WARES_KIND_PROP && !bByReceiver;
        // Row 14 passes kSender twice and expects the purchase text, then kReceiver and expects
        // the gift text. Row 1 passes kReceiver both times and expects one text.
        EXPECT_EQ(c.pszOwnNotice, Notice(pItem, kSender, bBySamePointer ? kSender : kReceiver, 2));
        EXPECT_EQ(c.pszGiftNotice, Notice(pItem, kSender, bByReceiver ? nullptr : kReceiver, 2));
    }
}

TEST_F(WaresCatalogue, OnlyIndexesOneToTwentySixAreRegistered)
{
    // The neighbours on both sides of the valid range and the largest WORD.
    for (WORD wIndex : {WORD(0), WORD(27), WORD(0xFFFF)})
    {
        SCOPED_TRACE(wIndex);
        EXPECT_EQ(nullptr, m_pManager->CreatePropertyItem(Record(wIndex)));
        EXPECT_EQ(nullptr, m_pManager->GetPropertyItem(wIndex));
    }
    // A refused index must not end up in the place of a valid one either, so all 26 are looked up.
    for (WORD wIndex = 1; wIndex <= 26; ++wIndex)
        EXPECT_EQ(nullptr, m_pManager->GetPropertyItem(wIndex)) << "nothing registered by the refused records";
}

TEST_F(WaresCatalogue, HornsAreRegisteredButNeverHandedBack)
{
    for (WORD wIndex : {WARES_INDEX_TRUMPET, WARES_INDEX_TYPHON})
    {
        SCOPED_TRACE(wIndex);
        // Null does not mean failure for these two: the item is registered, and a caller has to
        // fetch it with GetPropertyItem.
        EXPECT_EQ(nullptr, m_pManager->CreatePropertyItem(Record(wIndex, 321, 90)));
        CWaresItem* pHorn = m_pManager->GetPropertyItem(wIndex);
        ASSERT_NE(nullptr, pHorn);
        EXPECT_EQ(321, pHorn->GetPropertyInfo()->lPropertyGold);
        EXPECT_EQ(90, pHorn->GetPropertyInfo()->wDiscount);
        EXPECT_EQ(nullptr, m_pManager->CreatePropertyItem(Record(wIndex, 500))) << "a refresh is not handed back either";
        // The refresh changes the record inside the same object, so a pointer fetched before it
        // sees the new price.
        EXPECT_EQ(pHorn, m_pManager->GetPropertyItem(wIndex));
        EXPECT_EQ(500, pHorn->GetPropertyInfo()->lPropertyGold);
    }
}

TEST_F(WaresCatalogue, ALaterRecordRefreshesTheSameObject)
{
    tagPropertyInfo first = Record(5, 100, 80, 4);
    // The reserved fields are filled as well, with different places in the two records, so that
    // the comparison below shows a field that was skipped and an old value that was left behind.
    first.lReserved[0] = 11;
    CWaresItem* pBeer = m_pManager->CreatePropertyItem(first);
    ASSERT_NE(nullptr, pBeer);
    tagPropertyInfo second = Record(5, 250, 70, 2);
    second.lReserved[2] = -3;
    EXPECT_EQ(pBeer, m_pManager->CreatePropertyItem(second));
    EXPECT_EQ(pBeer, m_pManager->GetPropertyItem(5));
    // Compared byte for byte, so the 11 of the first record must be gone too.
    EXPECT_EQ(0, std::memcmp(&second, pBeer->GetPropertyInfo(), sizeof(second))) << "the whole record is taken";
    EXPECT_STREQ(L"啤酒礼物", pBeer->GetPropertyAttrib()->szPropertyName) << "the description stays";
}

TEST_F(WaresCatalogue, TheBrickNamesSenderReceiverCountAndReceiverAgain)
{
    // Sender, receiver and count all differ, so swapped arguments would show. These three kinds
    // place them differently: 12 and 13 name the receiver twice, and 9 puts the count before the
    // receiver.
    EXPECT_EQ(L"[ A ] 拍了 [ B ] 2 砖头，[B] 你晕了吗？", Notice(Item(12), L"A", L"B", 2));
    EXPECT_EQ(L"[ A ] 献给 [ B ] 7 束鲜花，[B]脸蛋儿红通通！", Notice(Item(13), L"A", L"B", 7));
    EXPECT_EQ(L"[ A ] 丢了 3 颗炸弹给 [B]，可恶的家伙！", Notice(Item(9), L"A", L"B", 3)) << "count before receiver";
}

TEST_F(WaresCatalogue, TheScoreCardTellsPurchaseFromGiftByThePointerNotTheText)
{
    CWaresItem* pCard = Item(14);
    static const WCHAR kName[] = L"玩家";
    // The same text at another address. Callers have to pass the very same pointer for a purchase,
    // because an equal name in a second buffer gives the gift text.
    const WCHAR szCopy[] = L"玩家";
    EXPECT_EQ(L"恭喜您！道具购买成功，双倍积分卡即时生效，3小时内您游戏赢分将获得双倍积分，输分不多扣。",
              Notice(pCard, kName, kName, 3));
    EXPECT_EQ(L"恭喜您！[ 玩家 ]玩家赠送了您双倍积分卡道具，即时生效。3小时内您游戏赢分将获得双倍积分，\n输分不多扣。",
              Notice(pCard, kName, szCopy, 3));
}

TEST_F(WaresCatalogue, ALongNoticeIsCutTo127Characters)
{
    const std::wstring longName(200, L'名');
    const std::wstring notice = Notice(Item(1), longName.c_str(), L"B", 2);
    ASSERT_EQ(127u, notice.size());
    // The 128 characters include the terminator, which leaves 127: two for the opening bracket and
    // blank, and 125 of the 200 characters of the name. The rest of the sentence is lost.
    EXPECT_EQ(L"[ " + longName.substr(0, 125), notice);
    // A short one leaves zeros after its terminator up to the end of the 128 characters.
    WCHAR szMessage[WARES_NOTIFY_LENGTH];
    // Prefilled with #, so that the zeros found behind the text must have been written by the
    // item.
    std::fill(std::begin(szMessage), std::end(szMessage), L'#');
    Item(3)->GetNotifyMessage(L"A", L"B", 1, szMessage);
    EXPECT_TRUE(std::all_of(szMessage + ::wcslen(szMessage), szMessage + WARES_NOTIFY_LENGTH,
                            [](WCHAR ch) { return ch == L'\0'; }));
}

TEST_F(WaresCatalogue, NullNamesCountAsEmpty)
{
    // The blanks around each name stay, so an empty name shows as two blanks between the brackets.
    EXPECT_EQ(L"[  ] 送给 [  ] 1 辆豪华跑车，好拉风啊！", Notice(Item(1), nullptr, nullptr, 1));
    // For kind 16 a null receiver also selects the gift text, here with an empty sender.
    EXPECT_EQ(L"恭喜您！[  ]玩家赠送了您负分清零道具，即时生效。您的游戏积分已经恢复初始状态。 ", Notice(Item(16), nullptr, nullptr, 1));
}

// A kind of the test's own: the base class's notice writes nothing.
class CPlainItem final : public CWaresItem
{
public:
    // This one override is enough to make the class usable, so everything else tested on it is the
    // base class's own behaviour.
    void GetImageInfo(tagPropertyImage& image) override { image = {}; }
};

TEST_F(WaresCatalogue, TheBaseNoticeWritesNothingAndCopiesTakeBothRecords)
{
    CPlainItem plain;
    // Any write, even a lone terminator, would change this text.
    WCHAR szMessage[WARES_NOTIFY_LENGTH] = L"untouched";
    EXPECT_EQ(szMessage, plain.GetNotifyMessage(L"A", L"B", 1, szMessage));
    EXPECT_STREQ(L"untouched", szMessage);
    // A bare item has index 0, which lies outside the range that the manager registers.
    EXPECT_EQ(0, plain.GetPropertyAttrib()->wIndex);

    CWaresItem* pVilla = Item(11, 999);
    // The cast holds because index 11 is made as a CWaresVilla. The copy lives on the stack, apart
    // from the manager's item.
    CWaresVilla copy(*static_cast<CWaresVilla*>(pVilla));
    EXPECT_EQ(999, copy.GetPropertyInfo()->lPropertyGold);
    EXPECT_STREQ(L"别墅礼物", copy.GetPropertyAttrib()->szPropertyName);
    CWaresVilla assigned;
    // A different price first, so that the 999 below can come from nothing but the assignment.
    assigned.GetPropertyInfo()->lPropertyGold = 1;
    assigned = copy;
    EXPECT_EQ(999, assigned.GetPropertyInfo()->lPropertyGold);
}

// Does without the fixture, since its manager would already hold the place of the process's
// instance.
TEST(WaresManagerInstance, TheFirstManagerIsTheProcesssUntilItGoes)
{
    auto pFirst = std::make_unique<CWaresManager>();
    // Made while the first one lives, so it does not take over the instance, and it does not
    // inherit the place when the first one goes.
    CWaresManager second;
    EXPECT_EQ(pFirst.get(), CWaresManager::GetInstance());
    pFirst.reset();
    CWaresManager* pMade = CWaresManager::GetInstance();
    ASSERT_NE(nullptr, pMade) << "made on first use once the first one went";
    EXPECT_NE(&second, pMade);
    EXPECT_EQ(pMade, CWaresManager::GetInstance());
    // The instance made on demand is deleted by hand. Left alive, it would still be the process's
    // instance, and the check in the fixture's SetUp would fail for a test that runs later.
    delete pMade;
}

} // namespace
