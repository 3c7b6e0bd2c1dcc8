// A game item kind (a prop or a gift) with its built-in description, and the records that
// describe it. The servers' sale record (tagPropertyInfo) is copied in by the manager.
#pragma once

#include <windows.h>

#include "items/WaresApi.h"
#include "shared/RoomRecords.h" // tagPropertyInfo

struct IWaresSink;

// Item indexes of the catalogue (1..26); the two horns are only reached through the manager.
constexpr WORD WARES_INDEX_FIRST = 1;
constexpr WORD WARES_INDEX_LAST = 26;
constexpr WORD WARES_INDEX_TRUMPET = 18; // small horn
constexpr WORD WARES_INDEX_TYPHON = 19;  // big horn

// Item kinds.
constexpr WORD WARES_KIND_PROP = 1;
constexpr WORD WARES_KIND_GIFT = 2;

// A notice is cut to this many characters; the caller's buffer holds one more.
constexpr int WARES_NOTIFY_LENGTH = 128;

// Commands of OnEventPerformCommand: both act on the shared buy dialog.
constexpr WORD WARES_COMMAND_CLOSE_BUY = 200;    // destroy the dialog window
constexpr WORD WARES_COMMAND_TARGET_USER = 201;  // data: IClientUserItem*, its nickname as target

// The built-in description of an item kind (598 bytes).
struct tagPropertyAttrib
{
    WORD wIndex;
    WORD wPropertyType;   // WARES_KIND_PROP or WARES_KIND_GIFT
    WORD wServiceArea;    // 6 gifts, 7 the two score cards, 3 the other props
    WCHAR szMeasuringUnit[8];
    WCHAR szPropertyName[32];
    WCHAR szRegulationsInfo[256];
};
static_assert(sizeof(tagPropertyAttrib) == 598);

// The pictures of an item kind; the names are Wares' own resources.
struct tagPropertyImage
{
    LPCWSTR pszFlash;        // animation file of a gift, "" for a prop
    LPCWSTR pszImageID;      // PNG on the item bar: three frames side by side (normal, pressed, hover)
    LPCWSTR pszSymbolID;     // PNG of the large picture in the buy dialog
    HINSTANCE hResInstance;  // Wares.dll
};

class WARES_API CWaresItem
{
public:
    CWaresItem();
    CWaresItem(const CWaresItem& other);
    CWaresItem& operator=(const CWaresItem& other);
    virtual ~CWaresItem();

    virtual void GetImageInfo(tagPropertyImage& image) = 0;
    // The item's notice, cut to 127 characters: pszMessage receives 128 characters (the text,
    // its terminator and zeros) and is returned. Null names count as empty. The base writes
    // nothing.
    virtual LPCWSTR GetNotifyMessage(LPCWSTR pszSender, LPCWSTR pszReceiver, WORD wCount, LPWSTR pszMessage);

    tagPropertyInfo* GetPropertyInfo() { return &m_PropertyInfo; }
    tagPropertyAttrib* GetPropertyAttrib() { return &m_PropertyAttrib; }

    // Opens the shared buy dialog for this item, buying through the sink.
    void ShowBuyPropertyWnd(IWaresSink* pIWaresSink);
    // Acts on the shared buy dialog, whichever item calls, only while its window exists.
    void OnEventPerformCommand(WORD wCommandID, void* pCmdData);

protected:
    // A concrete kind: its description from the catalogue.
    explicit CWaresItem(WORD wIndex);

    tagPropertyInfo m_PropertyInfo;
    tagPropertyAttrib m_PropertyAttrib;
};
