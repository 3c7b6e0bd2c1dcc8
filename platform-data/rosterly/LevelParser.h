// Score levels of a game and the names of member and administrator orders.
#pragma once
#include <windows.h>

#include "platform-data/rosterly/UserItem.h"

// {12823198-27B6-46C5-9C2C-9C370858BFFA}
inline constexpr GUID IID_IGameLevelParser = {
    0x12823198, 0x27B6, 0x46C5, {0x9C, 0x2C, 0x9C, 0x37, 0x08, 0x58, 0xBF, 0xFA}};
// {EFF89495-E9DA-4EA3-8364-AAB2AF7F03CE}
inline constexpr GUID IID_IUserOrderParser = {
    0xEFF89495, 0xE9DA, 0x4EA3, {0x83, 0x64, 0xAA, 0xB2, 0xAF, 0x7F, 0x03, 0xCE}};

// Level modes of LoadGameLevelItem: 1 reads the gold file (with the root file
// and the built-in table behind it), any of 0x0E the normal file only.
constexpr WORD GAME_LEVEL_MODE_GOLD = 0x01;
constexpr WORD GAME_LEVEL_MODE_NORMAL_MASK = 0x0E;

#pragma pack(push, 1)
struct tagLevelItem
{
    LONG lLevelScore;     // minimum score of the level
    WCHAR szLevelName[16];
};
typedef tagLevelItem tagLevelDescribe;

struct tagMemberItem
{
    BYTE cbMemberOrder;
    WCHAR szMemberName[16];
};

struct tagMasterItem
{
    BYTE cbMasterOrder;
    WCHAR szMasterName[16];
};
#pragma pack(pop)
static_assert(sizeof(tagLevelItem) == 36);
static_assert(sizeof(tagMemberItem) == 33);
static_assert(sizeof(tagMasterItem) == 33);

struct IGameLevelParser : public IUnknownEx
{
    virtual LPCWSTR GetKindName() = 0;
    virtual void SetKindName(LPCWSTR kindName) = 0;
    virtual LPCWSTR GetLevelDescribe(IClientUserItem* item) = 0;
    virtual LPCWSTR GetLevelDescribe(SCORE score) = 0;
    virtual WORD GetLevelNum(IClientUserItem* item) = 0;
    virtual WORD GetLevelNum(SCORE score) = 0;
    // 0 when capacity is below the held count; else every level and the count.
    virtual WORD GetGameLevelItem(tagLevelItem* items, WORD capacity) = 0;
    // Only into an empty parser.
    virtual bool SetGameLevelItem(const tagLevelItem* items, WORD count) = 0;
    // Only into an empty parser; folder is the game's folder below the work directory.
    virtual bool LoadGameLevelItem(LPCWSTR kindName, LPCWSTR folderName, WORD mode) = 0;

protected:
    virtual ~IGameLevelParser() = default;
};

struct IUserOrderParser : public IUnknownEx
{
    virtual BYTE GetMemberParserItemCount() = 0;
    virtual BYTE GetMasterParserItemCount() = 0;
    // Replace all names; an order given twice keeps its last name.
    virtual void SetMemberParser(const tagMemberItem* items, WORD count) = 0;
    virtual void SetMasterParser(const tagMasterItem* items, WORD count) = 0;
    // An empty text for an order without a name.
    virtual LPCWSTR GetMemberDescribe(BYTE order) = 0;
    virtual LPCWSTR GetMasterDescribe(BYTE order) = 0;
    virtual BYTE GetMemberParser(tagMemberItem* items, WORD capacity) = 0;
    virtual BYTE GetMasterParser(tagMasterItem* items, WORD capacity) = 0;

protected:
    virtual ~IUserOrderParser() = default;
};
