/*
 * Gives the item kinds their shared base behaviour and defines one small class per kind, each
 * bound to an index of the built-in table. The base constructor copies the attributes from the
 * table, while images and notices are looked up by the same index on each call. Buying goes
 * through a single dialog reached by CDlgBuyProperty::GetInstance, to which an item hands itself
 * and the caller's sink.
 */
#include <windows.h>

#include <new>

#include "items/DlgBuyProperty.h"
#include "items/WaresCatalogue.h"
#include "items/WaresItem.h"
#include "items/WaresItems.h"

CWaresItem::CWaresItem() : m_PropertyInfo{}, m_PropertyAttrib{}
{
}

// Only the attributes come from the table. m_PropertyInfo stays zeroed here, so the record with
// the offer has to be supplied separately.
CWaresItem::CWaresItem(WORD wIndex) : m_PropertyInfo{}, m_PropertyAttrib{}
{
    Wares::FillAttrib(wIndex, m_PropertyAttrib);
}

CWaresItem::CWaresItem(const CWaresItem& other) = default;
CWaresItem& CWaresItem::operator=(const CWaresItem& other) = default;
CWaresItem::~CWaresItem() = default;

// The base has no notice: the buffer is returned untouched, so its contents are whatever the
// caller put there.
LPCWSTR CWaresItem::GetNotifyMessage(LPCWSTR, LPCWSTR, WORD, LPWSTR pszMessage)
{
    return pszMessage;
}

// The dialog is created on first use and looked up again on each call, as no pointer to it is kept
// here. If memory runs out, nothing is shown and the caller is not told.
void CWaresItem::ShowBuyPropertyWnd(IWaresSink* pIWaresSink)
{
    CDlgBuyProperty* pDialog = CDlgBuyProperty::GetInstance();
    if (pDialog == nullptr)
        pDialog = new (std::nothrow) CDlgBuyProperty();
    if (pDialog != nullptr)
        pDialog->ShowBuyPropertyWnd(this, pIWaresSink);
}

void CWaresItem::OnEventPerformCommand(WORD wCommandID, void* pCmdData)
{
    // Goes to the dialog class as a whole, without naming this item; the data pointer is passed
    // through unchanged.
    CDlgBuyProperty::PerformCommand(wCommandID, pCmdData);
}

// Every kind is its index in the table; the notice rule is the table's too.
#define WARES_ITEM_BODY(ClassName, wIndex)                                                                   \
    ClassName::ClassName() : CWaresItem(wIndex) {}                                                           \
    ClassName::~ClassName() = default;                                                                       \
    void ClassName::GetImageInfo(tagPropertyImage& image) { Wares::FillImage(wIndex, image); }               \
    LPCWSTR ClassName::GetNotifyMessage(LPCWSTR pszSender, LPCWSTR pszReceiver, WORD wCount, LPWSTR pszMessage) \
    {                                                                                                        \
        return Wares::FormatNotice(wIndex, pszSender, pszReceiver, wCount, pszMessage);                      \
    }

// The number ties a class to its table entry: CWaresEgg with 2 takes its attributes, image and
// notice from entry 2. It is written once per class, so the three cannot drift apart, but
// reordering the table means changing the numbers here. They must stay within 1 to 26, or the
// attributes come out all zero.
WARES_ITEM_BODY(CWaresCar, 1)
WARES_ITEM_BODY(CWaresEgg, 2)
WARES_ITEM_BODY(CWaresClap, 3)
WARES_ITEM_BODY(CWaresKiss, 4)
WARES_ITEM_BODY(CWaresBeer, 5)
WARES_ITEM_BODY(CWaresCake, 6)
WARES_ITEM_BODY(CWaresRing, 7)
WARES_ITEM_BODY(CWaresBeat, 8)
WARES_ITEM_BODY(CWaresBomb, 9)
WARES_ITEM_BODY(CWaresSmoke, 10)
WARES_ITEM_BODY(CWaresVilla, 11)
WARES_ITEM_BODY(CWaresBrick, 12)
WARES_ITEM_BODY(CWaresFlower, 13)
WARES_ITEM_BODY(CWaresTwoScoreCard, 14)
WARES_ITEM_BODY(CWaresFourScoreCard, 15)
WARES_ITEM_BODY(CWaresScoreClear, 16)
WARES_ITEM_BODY(CWaresEscapeClear, 17)
WARES_ITEM_BODY(CWaresTrumpet, 18)
WARES_ITEM_BODY(CWaresTyphon, 19)
WARES_ITEM_BODY(CWaresGuardKickCard, 20)
WARES_ITEM_BODY(CWaresPossess, 21)
WARES_ITEM_BODY(CWaresBlueRingCard, 22)
WARES_ITEM_BODY(CWaresYellowRingCard, 23)
WARES_ITEM_BODY(CWaresWhiteRingCard, 24)
WARES_ITEM_BODY(CWaresRedRingCard, 25)
WARES_ITEM_BODY(CWaresVipRoomCard, 26)

#undef WARES_ITEM_BODY
