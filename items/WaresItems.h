// The 26 item kinds of the catalogue. Each class only names its index; names, units,
// descriptions, pictures and notices live in one table (WaresCatalogue.cpp).
#pragma once

#include <windows.h>

#include "items/WaresApi.h"
#include "items/WaresItem.h"

#define WARES_ITEM_CLASS(ClassName)                                                                      \
    class WARES_API ClassName : public CWaresItem                                                        \
    {                                                                                                    \
    public:                                                                                              \
        ClassName();                                                                                     \
        ClassName(const ClassName& other) = default;                                                     \
        ClassName& operator=(const ClassName& other) = default;                                          \
        ~ClassName() override;                                                                           \
        void GetImageInfo(tagPropertyImage& image) override;                                             \
        LPCWSTR GetNotifyMessage(LPCWSTR pszSender, LPCWSTR pszReceiver, WORD wCount, LPWSTR pszMessage) \
            override;                                                                                    \
    }

// Gifts.
WARES_ITEM_CLASS(CWaresCar);            // 1
WARES_ITEM_CLASS(CWaresEgg);            // 2
WARES_ITEM_CLASS(CWaresClap);           // 3
WARES_ITEM_CLASS(CWaresKiss);           // 4
WARES_ITEM_CLASS(CWaresBeer);           // 5
WARES_ITEM_CLASS(CWaresCake);           // 6
WARES_ITEM_CLASS(CWaresRing);           // 7
WARES_ITEM_CLASS(CWaresBeat);           // 8
WARES_ITEM_CLASS(CWaresBomb);           // 9
WARES_ITEM_CLASS(CWaresSmoke);          // 10
WARES_ITEM_CLASS(CWaresVilla);          // 11
WARES_ITEM_CLASS(CWaresBrick);          // 12
WARES_ITEM_CLASS(CWaresFlower);         // 13
// Props.
WARES_ITEM_CLASS(CWaresTwoScoreCard);   // 14
WARES_ITEM_CLASS(CWaresFourScoreCard);  // 15
WARES_ITEM_CLASS(CWaresScoreClear);     // 16
WARES_ITEM_CLASS(CWaresEscapeClear);    // 17
WARES_ITEM_CLASS(CWaresTrumpet);        // 18
WARES_ITEM_CLASS(CWaresTyphon);         // 19
WARES_ITEM_CLASS(CWaresGuardKickCard);  // 20
WARES_ITEM_CLASS(CWaresPossess);        // 21
WARES_ITEM_CLASS(CWaresBlueRingCard);   // 22
WARES_ITEM_CLASS(CWaresYellowRingCard); // 23
WARES_ITEM_CLASS(CWaresWhiteRingCard);  // 24
WARES_ITEM_CLASS(CWaresRedRingCard);    // 25
WARES_ITEM_CLASS(CWaresVipRoomCard);    // 26

#undef WARES_ITEM_CLASS
