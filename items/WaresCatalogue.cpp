/*
 * Holds the fixed table of items and turns an item index into attributes, image names and notice
 * text. FillAttrib, FillImage and FormatNotice all reach the table through FindEntry. An item's
 * place in kEntries is its index, so an entry inserted in the middle would renumber those behind
 * it, and one left out at the end would have null texts that CopyText cannot take. Each notice has
 * a string of argument letters, s for sender, r for receiver and n for count, which
 * FillPlaceholders uses up in order, one per placeholder.
 */
#include <windows.h>

#include <cwchar>

#include "items/WaresCatalogue.h"
#include "items/WaresModule.h"

namespace Wares {
namespace {

// Index 1 first. Texts as the servers' and the other clients' notices have them.
const tagWaresEntry kEntries[WARES_INDEX_LAST] = {
    // 1
    {WARES_KIND_GIFT, 6, L"个", L"汽车礼物", L"汽车.swf", L"IMAGE_CAR", L"SYMBOL_CAR",
     L"出现在获赠者头像附近，有汽车刹车的动画声效",
     NoticeRule::One, L"[ %s ] 送给 [ %s ] %d 辆豪华跑车，好拉风啊！", "srn",
     nullptr, ""},
    // 2
    {WARES_KIND_GIFT, 6, L"个", L"臭蛋礼物", L"臭蛋.swf", L"IMAGE_EGG", L"SYMBOL_EGG",
     L"出现在获赠者头像附近，有仍臭蛋的动画声效",
     NoticeRule::One, L"[ %s ] 丢给 [ %s ] %d 颗臭鸡蛋，臭名远扬了！", "srn",
     nullptr, ""},
    // 3
    {WARES_KIND_GIFT, 6, L"个", L"鼓掌礼物", L"鼓掌.swf", L"IMAGE_CLAP", L"SYMBOL_CLAP",
     L"出现在使用者头像附近，有拍手动画声效",
     NoticeRule::One, L"[ %s ] 为 [ %s ]热烈鼓掌，你是最棒的！", "sr",
     nullptr, ""},
    // 4
    {WARES_KIND_GIFT, 6, L"个", L"香吻礼物", L"香吻.swf", L"IMAGE_KISS", L"SYMBOL_KISS",
     L"出现在获赠者头像附近，有吻的动画声效",
     NoticeRule::One, L"[ %s ] 献给 [ %s ] %d 个香吻，好害羞呀！", "srn",
     nullptr, ""},
    // 5
    {WARES_KIND_GIFT, 6, L"个", L"啤酒礼物", L"啤酒.swf", L"IMAGE_BEER", L"SYMBOL_BEER",
     L"出现在获赠者头像附近，有喝啤酒的动画声效",
     NoticeRule::One, L"[ %s ] 与 [ %s ]干杯，一醉方休！", "sr",
     nullptr, ""},
    // 6
    {WARES_KIND_GIFT, 6, L"个", L"蛋糕礼物", L"蛋糕.swf", L"IMAGE_CAKE", L"SYMBOL_CAKE",
     L"出现在获赠者头像附近，有手捧蛋糕献上的动画声效",
     NoticeRule::One, L"[ %s ] 送给 [ %s ] %d 块蛋糕，友谊天长地久！", "srn",
     nullptr, ""},
    // 7
    {WARES_KIND_GIFT, 6, L"个", L"钻戒礼物", L"钻戒.swf", L"IMAGE_RING", L"SYMBOL_RING",
     L"出现在获赠者头像附近，有钻戒闪耀的动画声效",
     NoticeRule::One, L"[ %s ] 送给 [ %s ] %d 玫钻戒，幸福甜蜜的人儿！", "srn",
     nullptr, ""},
    // 8
    {WARES_KIND_GIFT, 6, L"个", L"暴打礼物", L"暴打.swf", L"IMAGE_BEAT", L"SYMBOL_BEAT",
     L"出现在获赠者头像附近，有一人物被暴打的动画声效",
     NoticeRule::One, L"[ %s ] 把 [ %s ]暴打了一顿，这个社会不太和谐！", "sr",
     nullptr, ""},
    // 9
    {WARES_KIND_GIFT, 6, L"个", L"炸弹礼物", L"炸弹.swf", L"IMAGE_BOMB", L"SYMBOL_BOMB",
     L"出现在获赠者头像附近，有炸弹爆炸的动画声效",
     NoticeRule::One, L"[ %s ] 丢了 %d 颗炸弹给 [%s]，可恶的家伙！", "snr",
     nullptr, ""},
    // 10
    {WARES_KIND_GIFT, 6, L"个", L"香烟礼物", L"香烟.swf", L"IMAGE_SMOKE", L"SYMBOL_SMOKE",
     L"出现在获赠者头像附近，有抽烟的动画声效",
     NoticeRule::One, L"[ %s ] 递给 [ %s ] %d 支香烟，大家趣味相投！", "srn",
     nullptr, ""},
    // 11
    {WARES_KIND_GIFT, 6, L"个", L"别墅礼物", L"别墅.swf", L"IMAGE_VILLA", L"SYMBOL_VILLA",
     L"出现在获赠者头像附近，有房子出现的动画声效",
     NoticeRule::One, L"[ %s ] 送给 [ %s ] %d 栋别墅，霸气外露！", "srn",
     nullptr, ""},
    // 12
    {WARES_KIND_GIFT, 6, L"个", L"砖头礼物", L"砖头.swf", L"IMAGE_BRICK", L"SYMBOL_BRICK",
     L"出现在获赠者头像附近，有仍砖头的动画声效",
     NoticeRule::One, L"[ %s ] 拍了 [ %s ] %d 砖头，[%s] 你晕了吗？", "srnr",
     nullptr, ""},
    // 13
    {WARES_KIND_GIFT, 6, L"个", L"鲜花礼物", L"鲜花.swf", L"IMAGE_FLOWER", L"SYMBOL_FLOWER",
     L"出现在获赠者头像附近，有手持花的动画声效",
     NoticeRule::One, L"[ %s ] 献给 [ %s ] %d 束鲜花，[%s]脸蛋儿红通通！", "srnr",
     nullptr, ""},
    // 14
    {WARES_KIND_PROP, 7, L"小时", L"双倍积分卡", L"", L"IMAGE_TWO_SCORE_CARD", L"SYMBOL_TWO_SCORE_CARD",
     L"拥有双倍积分卡，游戏赢分将获得双倍积分，输分不多扣！（此道具卡只能在积分房间购买，且仅在购买的游戏房间生效。）",
     NoticeRule::PurchaseWithSameUser, L"恭喜您！道具购买成功，双倍积分卡即时生效，%d小时内您游戏赢分将获得双倍积分，输分不多扣。", "n",
     L"恭喜您！[ %s ]玩家赠送了您双倍积分卡道具，即时生效。%d小时内您游戏赢分将获得双倍积分，\n输分不多扣。", "sn"},
    // 15
    {WARES_KIND_PROP, 7, L"小时", L"四倍积分卡", L"", L"IMAGE_FOUR_SCORE_CARD", L"SYMBOL_FOUR_SCORE_CARD",
     L"拥有四倍积分卡，游戏赢分将获得四倍积分，输分不多扣！（此道具卡只能在积分房间购买，且仅在购买的游戏房间生效。）",
     NoticeRule::PurchaseWithSameUser, L"恭喜您！道具购买成功，四倍积分卡即时生效，%d小时内您游戏赢分将获得四倍积分，输分不多扣。", "n",
     L"恭喜您！[ %s ]玩家赠送了您四倍积分卡道具，即时生效。%d小时内您游戏赢分将获得四倍积分，\n输分不多扣。", "sn"},
    // 16
    {WARES_KIND_PROP, 3, L"张", L"负分清零卡", L"", L"IMAGE_SCORE_CLEAR", L"SYMBOL_SCORE_CLEAR",
     L"使用该道具后，您的游戏积分将恢复至初始状态，不再为负分而烦恼！",
     NoticeRule::PurchaseWithReceiver, L"恭喜您！道具购买成功，负分清零即时生效，您的游戏积分已经恢复初始状态。", "",
     L"恭喜您！[ %s ]玩家赠送了您负分清零道具，即时生效。您的游戏积分已经恢复初始状态。 ", "s"},
    // 17
    {WARES_KIND_PROP, 3, L"张", L"逃跑率清零卡", L"", L"IMAGE_ESCAPE_CLEAR", L"SYMBOL_ESCAPE_CLEAR",
     L"使用该道具后，您的逃跑率将恢复至初始状态，不再为逃跑而烦恼！（仅限于在购买本款游戏房间生效）",
     NoticeRule::PurchaseWithReceiver, L"恭喜您！道具购买成功，逃跑清零即时生效，您的逃跑率已经恢复初始状态。", "",
     L"恭喜您！[ %s ]玩家赠送了您逃跑清零道具，即时生效。您的逃跑率已经恢复初始状态。 ", "s"},
    // 18
    {WARES_KIND_PROP, 3, L"个", L"小喇叭", L"", L"IMAGE_TRUMPET", L"SYMBOL_TRUMPET",
     L"您发送的消息将在房间及房间内的所有游戏里的聊天框内以醒目的方式显示！",
     NoticeRule::One, L"恭喜您，[ %s ]玩家了赠送了您%d个小喇叭道具，即送即用。该道具作用您发送的消息将在房间内的聊天框内以醒目的方式显示。", "sn",
     nullptr, ""},
    // 19
    {WARES_KIND_PROP, 3, L"个", L"大喇叭", L"", L"IMAGE_TYPHON", L"SYMBOL_TYPHON",
     L"您发送的消息将在大厅和全服的所有游戏里的聊天框内以醒目的方式显示！",
     NoticeRule::One, L"恭喜您，[ %s ]玩家了赠送了您%d个大喇叭道具，即送即用。该道具作用您发送的消息将在大厅和全服的所有游戏里以醒目的方式显示。", "sn",
     nullptr, ""},
    // 20
    {WARES_KIND_PROP, 3, L"小时", L"防踢卡", L"", L"IMAGE_GUARDKICK_CARD", L"SYMBOL_GUARDKICK_CARD",
     L"购买该道具后，您不用担心被会员踢出游戏桌。",
     NoticeRule::PurchaseWithSameUser, L"恭喜您！道具购买成功，防踢卡即时生效，%d小时内您不用担心被会员踢出游戏桌。", "n",
     L" 恭喜您！[ %s ]玩家赠送了您防踢卡道具，即时生效。%d小时内，您不用担心被会员踢出游戏桌。", "sn"},
    // 21
    {WARES_KIND_PROP, 3, L"小时", L"护身符", L"", L"IMAGE_POSSESS", L"SYMBOL_POSSESS",
     L"购买该道具后,您游戏输分不扣分,赢分正常得分,不再为扣分而烦恼! (此道具卡只能在积分房间购买,且仅在购买的游戏房间生效. )",
     NoticeRule::PurchaseWithSameUser, L"恭喜您！道具购买成功，护身符即时生效，%d小时内您游戏输分不扣分，赢分正常得分。", "n",
     L"恭喜您！[ %s ]玩家赠送了您护身符道具，即时生效。%d小时内您游戏输分不扣分，赢分正常得分。", "sn"},
    // 22
    {WARES_KIND_PROP, 3, L"月", L"蓝钻会员卡", L"", L"IMAGE_BLUERING_CARD", L"SYMBOL_BLUERING_CARD",
     L"会员购买道具礼物时可享受折扣优惠，可踢普通玩家，有蓝钻会员特殊标志，会员期间，名字ID在用户列表中以红色字体突出显示，并可优先进入满员房间！",
     NoticeRule::PurchaseWithSameUser, L"恭喜您！道具购买成功，蓝钻会员卡即时生效，%d月内您可以享受蓝钻会员的尊贵权限。", "n",
     L"恭喜您！[ %s ]玩家赠送了您蓝钻会员卡道具，即时生效。%d月内您可以享受蓝钻会员的尊贵权限。", "sn"},
    // 23
    {WARES_KIND_PROP, 3, L"月", L"黄钻会员卡", L"", L"IMAGE_YELLOWRING_CARD", L"SYMBOL_YELLOWRING_CARD",
     L"会员购买道具礼物时可享受折扣优惠，可踢普通玩家、蓝钻会员，有黄钻会员特殊标志，会员期间，名字ID在用户列表中以红色字体突出显示，并可优先进入满员房间！",
     NoticeRule::PurchaseWithSameUser, L"恭喜您！道具购买成功，黄钻会员卡即时生效，%d月内您可以享受黄钻会员的尊贵权限。", "n",
     L"恭喜您！[ %s ]玩家赠送了您黄钻会员卡道具，即时生效。%d月内您可以享受黄钻会员的尊贵权限。", "sn"},
    // 24
    {WARES_KIND_PROP, 3, L"月", L"白钻会员卡", L"", L"IMAGE_WHITERING_CARD", L"SYMBOL_WHITERING_CARD",
     L"会员购买道具礼物时可享受折扣优惠，可踢普通玩家、蓝钻会员和黄钻会员，有白钻会员特殊标志，会员期间，名字ID在用户列表中以红色字体突出显示，并可优先进入满员房间！",
     NoticeRule::PurchaseWithSameUser, L"恭喜您！道具购买成功，白钻会员卡即时生效，%d月内您可以享受白钻会员的尊贵权限。", "n",
     L"恭喜您！[ %s ]玩家赠送了您白钻会员卡道具，即时生效。%d月内您可以享受白钻会员的尊贵权限。", "sn"},
    // 25
    {WARES_KIND_PROP, 3, L"月", L"红钻会员卡", L"", L"IMAGE_REDRING_CARD", L"SYMBOL_REDRING_CARD",
     L"会员购买道具礼物时可享受折扣优惠，可踢普通玩家、蓝钻会员、黄钻会员和白钻会员，有红钻会员特殊标志，会员期间，名字ID在用户列表中以红色字体突出显示，并可优先进入满员房间！",
     NoticeRule::PurchaseWithSameUser, L"恭喜您！道具购买成功，红钻会员卡即时生效，%d月内您可以享受红钻会员的尊贵权限。", "n",
     L"恭喜您！[ %s ]玩家赠送了您红钻会员卡道具，即时生效。%d月内您可以享受红钻会员的尊贵权限。", "sn"},
    // 26
    {WARES_KIND_PROP, 3, L"月", L"VIP会员卡", L"", L"IMAGE_VIPROOM_CARD", L"SYMBOL_VIPROOM_CARD",
     L"购买该道具的用户，可以进入特定的VIP房间游戏，购买道具礼物时可享受折扣优惠，有特殊的VIP特色标志，会员期间，名字ID在用户列表中以红色字体突出显示，并可优先进入满员房间！",
     NoticeRule::PurchaseWithSameUser, L"恭喜您！道具购买成功，VIP会员卡即时生效，%d月内您可以享受VIP会员的尊贵权限！", "n",
     L"恭喜您！[ %s ]玩家赠送了您VIP会员卡道具，即时生效。%d月内您可以享受VIP会员的尊贵权限！", "sn"},
};

// Cuts the text to nSize - 1 characters and fills the rest with zeros, so the target ends in a
// zero and keeps nothing of its former content: a size of 4 turns "abcdef" into "abc" and a zero.
// A size of 0 writes nothing. pszSource must not be null.
void CopyText(WCHAR* pszTarget, size_t nSize, LPCWSTR pszSource)
{
    size_t i = 0;
    for (; i + 1 < nSize && pszSource[i] != L'\0'; ++i)
        pszTarget[i] = pszSource[i];
    for (; i < nSize; ++i)
        pszTarget[i] = L'\0';
}

} // namespace

const tagWaresEntry* FindEntry(WORD wIndex)
{
    if (wIndex < WARES_INDEX_FIRST || wIndex > WARES_INDEX_LAST)
        return nullptr;
    // Index 1 is at position 0 and index 18, the small horn, at position 17.
    return &kEntries[wIndex - WARES_INDEX_FIRST];
}

void FillAttrib(WORD wIndex, tagPropertyAttrib& attrib)
{
    // Cleared before the lookup, so an unknown index gives a zeroed structure whose wIndex is 0,
    // not the number asked for.
    attrib = tagPropertyAttrib{};
    const tagWaresEntry* pEntry = FindEntry(wIndex);
    if (pEntry == nullptr)
        return;
    attrib.wIndex = wIndex;
    attrib.wPropertyType = pEntry->wKind;
    attrib.wServiceArea = pEntry->wServiceArea;
    // The texts are copied and cut to the size of each array, so a long description loses its end
    // instead of running over.
    CopyText(attrib.szMeasuringUnit, ARRAYSIZE(attrib.szMeasuringUnit), pEntry->pszUnit);
    CopyText(attrib.szPropertyName, ARRAYSIZE(attrib.szPropertyName), pEntry->pszName);
    CopyText(attrib.szRegulationsInfo, ARRAYSIZE(attrib.szRegulationsInfo), pEntry->pszDescription);
}

// Hands out pointers to the table's own strings, without copying, so the caller must not free
// them. An unknown index still gives non-null names and the module handle.
void FillImage(WORD wIndex, tagPropertyImage& image)
{
    const tagWaresEntry* pEntry = FindEntry(wIndex);
    image.pszFlash = pEntry != nullptr ? pEntry->pszFlash : L"";
    image.pszImageID = pEntry != nullptr ? pEntry->pszImage : L"";
    image.pszSymbolID = pEntry != nullptr ? pEntry->pszSymbol : L"";
    image.hResInstance = GetModule();
}

// Goes through pszFormat once, copying plain characters and putting in a value for each %s or %d.
// The letters in pszArgs choose the value, not the s or d in the format: the bomb notice has "snr"
// and takes sender, count and receiver. A notice can thus name the receiver twice, as with "srnr".
// Inserted text is not scanned again, so a nickname that contains %s appears as it is.
void FillPlaceholders(LPCWSTR pszFormat, LPCSTR pszArgs, LPCWSTR pszSender, LPCWSTR pszReceiver, WORD wCount,
                      LPWSTR pszOutput, int nLength)
{
    if (pszOutput == nullptr || nLength <= 0)
        return;
    int nOut = 0;
    auto put = [&](WCHAR ch) {
        // Characters past nLength - 1 are dropped without an error, which leaves at least one
        // place for the final zeros. An nLength of 5 keeps 4 characters.
        if (nOut < nLength - 1)
            pszOutput[nOut++] = ch;
    };
    auto putText = [&](LPCWSTR pszText) {
        for (; pszText != nullptr && *pszText != L'\0'; ++pszText)
            put(*pszText);
    };
    for (LPCWSTR p = pszFormat; p != nullptr && *p != L'\0'; ++p)
    {
        // A % at the very end is followed by the terminator, so p[1] can still be read. With any
        // other character after it, the % is copied as plain text.
        const bool bPlaceholder = p[0] == L'%' && (p[1] == L's' || p[1] == L'd');
        if (!bPlaceholder)
        {
            put(*p);
            continue;
        }
        // A placeholder without an argument letter stays empty: the table gives every one.
        const char cArg = (pszArgs != nullptr && *pszArgs != '\0') ? *pszArgs++ : '\0';
        if (cArg == 's')
            putText(pszSender);
        else if (cArg == 'r')
            putText(pszReceiver);
        else if (cArg == 'n')
        {
            WCHAR szCount[8] = {};
            std::swprintf(szCount, ARRAYSIZE(szCount), L"%u", static_cast<unsigned>(wCount));
            putText(szCount);
        }
        // Steps over the s or d; the loop's own step has only the % to pass.
        ++p;
    }
    // Clears the whole rest of the buffer, not just one place, so no part of an earlier notice
    // stays behind. A null pszFormat gives a buffer of zeros.
    for (int i = nOut; i < nLength; ++i)
        pszOutput[i] = L'\0';
}

// pszMessage must have room for WARES_NOTIFY_LENGTH characters, because FillPlaceholders writes
// that many however short the notice is. An unknown index leaves the buffer as it was.
LPCWSTR FormatNotice(WORD wIndex, LPCWSTR pszSender, LPCWSTR pszReceiver, WORD wCount, LPWSTR pszMessage)
{
    const tagWaresEntry* pEntry = FindEntry(wIndex);
    if (pEntry == nullptr || pszMessage == nullptr)
        return pszMessage;
    // True picks pszNotice, false pszGiftNotice. Entries under NoticeRule::One have no gift
    // notice, so it must stay true for them; a null format would give an empty message.
    bool bFirst = true;
    switch (pEntry->Rule)
    {
    case NoticeRule::One: bFirst = true; break;
    // Compares addresses, not names: a buyer who is also the receiver is recognised only when the
    // caller passes one pointer for both. For item 14 and count 3 that gives the text with "3小时内"
    // and no name; two different pointers give the gift text that names the sender.
    case NoticeRule::PurchaseWithSameUser: bFirst = pszSender == pszReceiver; break;
    case NoticeRule::PurchaseWithReceiver: bFirst = pszReceiver != nullptr; break;
    }
    if (bFirst)
        FillPlaceholders(pEntry->pszNotice, pEntry->pszNoticeArgs, pszSender, pszReceiver, wCount, pszMessage,
                         WARES_NOTIFY_LENGTH);
    else
        FillPlaceholders(pEntry->pszGiftNotice, pEntry->pszGiftArgs, pszSender, pszReceiver, wCount, pszMessage,
                         WARES_NOTIFY_LENGTH);
    return pszMessage;
}

} // namespace Wares
