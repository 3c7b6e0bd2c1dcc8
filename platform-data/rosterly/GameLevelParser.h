// Score levels of one game, from its level file, the built-in table or the
// lobby's channel message.
#pragma once
#include <windows.h>

#include "platform-data/rosterly/LevelParser.h"
#include "shared/KivArray.h"

// Spare level records of the process; parsers take from it before allocating
// and give their records back when they go.
class CLevelDescribeStorage
{
    CKivArray<tagLevelDescribe*> m_Items;

public:
    CLevelDescribeStorage() = default;
    CLevelDescribeStorage(const CLevelDescribeStorage&) = delete;
    CLevelDescribeStorage& operator=(const CLevelDescribeStorage&) = delete;
    ~CLevelDescribeStorage();

    tagLevelDescribe* Take();   // null when none can be had
    void Store(tagLevelDescribe* item);
};

class CGameLevelParser final : public IGameLevelParser
{
    WCHAR m_szKindName[32] = {};
    CKivArray<tagLevelDescribe*> m_LevelDescribeActive; // load order

    static CLevelDescribeStorage m_LevelDescribeStorage;

public:
    CGameLevelParser() = default;
    ~CGameLevelParser() override;

    void Release() override;
    void* QueryInterface(REFGUID guid, DWORD version) override;

    LPCWSTR GetKindName() override { return m_szKindName; }
    void SetKindName(LPCWSTR kindName) override;
    LPCWSTR GetLevelDescribe(IClientUserItem* item) override;
    LPCWSTR GetLevelDescribe(SCORE score) override;
    WORD GetLevelNum(IClientUserItem* item) override;
    WORD GetLevelNum(SCORE score) override;
    WORD GetGameLevelItem(tagLevelItem* items, WORD capacity) override;
    bool SetGameLevelItem(const tagLevelItem* items, WORD count) override;
    bool LoadGameLevelItem(LPCWSTR kindName, LPCWSTR folderName, WORD mode) override;

    // One level value of a level file: "name,minimum".
    static void ParseLevelValue(LPCWSTR value, WCHAR name[16], LONG& minimum);

protected:
    // Appends every level of the file; true when levels are held afterwards.
    virtual bool LoadGameLevelItem(LPCWSTR path);

private:
    virtual bool LoadDefaultGameLevelItem();

    bool AppendLevel(LONG minimum, LPCWSTR name);
    // Index of the held level for the score; only with levels held.
    WORD HeldLevelIndex(SCORE score) const;
};
