/*
 * Turns a score into a level name and a level number. A parser is filled once, by
 * LoadGameLevelItem or SetGameLevelItem, and both refuse while levels are held; AppendLevel adds
 * each record at the end of the active list. The lookups walk that list, or use built-in tables
 * while it is empty. Records come from one static store and return to it when the parser is
 * destroyed, so a later parser can reuse them.
 */
#include <windows.h>

#include "platform-data/rosterly/GameLevelParser.h"
#include "platform-data/rosterly/RosterlyText.h"
#include "platform/keel/KivService.h"

#include <climits>
#include <cwchar>
#include <new>

namespace
{
struct LevelName
{
    LONGLONG lScore;
    LPCWSTR pszName;
};

// Thresholds must rise from entry to entry, because FallbackIndex keeps the last match. They must
// also fit a LONG, since LoadDefaultGameLevelItem narrows them.
constexpr LevelName kDefaultLevels[] = {
    {100, L"待业"},      {10000, L"临时工"},   {100000, L"正式工"},   {500000, L"主管"},
    {1000000, L"经理"},  {5000000, L"总裁"},   {10000000, L"董事"},   {20000000, L"董事长"},
    {30000000, L"千王"}, {50000000, L"至尊"},  {100000000, L"首富"},
};

// Names shown while a parser holds no level.
constexpr LevelName kFallbackNames[] = {
    {100, L"待业"},        {1000, L"正式工"},     {10000, L"主管"},     {100000, L"经理"},
    {400000, L"总裁"},     {800000, L"董事"},     {1600000, L"董事长"}, {3200000, L"千王"},
    {6400000, L"至尊"},    {12800000, L"无敌"},   {51200000, L"财神"},  {100000000, L"首富"},
    {500000000, L"巨富"},
};

// The highest entry not above the score; the first one below its threshold.
template <size_t N>
size_t FallbackIndex(const LevelName (&table)[N], SCORE score)
{
    // Starting at 0 makes a score below 100, even a negative one, land on the first entry. In
    // kFallbackNames a score of 450000 passes the first five thresholds and gives index 4.
    size_t index = 0;
    for (size_t i = 0; i < N; ++i)
    {
        if (table[i].lScore <= score)
            index = i;
    }
    return index;
}

constexpr size_t kMaxPath = 1024;

// A folder name from a server or the server list names one folder below the
// work directory, nothing else.
bool IsBareFolderName(LPCWSTR name)
{
    if (name == nullptr || name[0] == 0)
        return false;
    // The search for two dots also refuses a name that merely contains them, such as "a..b". The
    // colon in the last test keeps out drive prefixes like "C:".
    if (std::wcscmp(name, L".") == 0 || std::wcsstr(name, L"..") != nullptr)
        return false;
    return std::wcspbrk(name, L"\\/:") == nullptr;
}

// "<work directory>\<folder>\<file>", or only "<work directory>\<file>" for a
// null folder. False when it does not fit.
bool BuildLevelPath(WCHAR (&path)[kMaxPath], LPCWSTR folder, LPCWSTR file)
{
    WCHAR work[MAX_PATH];
    if (!CKivService::GetWorkDirectory(work, MAX_PATH))
        return false;
    int n = folder != nullptr ? _snwprintf(path, kMaxPath, L"%ls\\%ls\\%ls", work, folder, file)
                              : _snwprintf(path, kMaxPath, L"%ls\\%ls", work, file);
    // _snwprintf answers a negative number when the text is too long, and exactly kMaxPath when it
    // fits without its terminator. Both count as failure, and the path is emptied so that no
    // unterminated text stays behind.
    if (n < 0 || size_t(n) >= kMaxPath)
    {
        path[0] = 0;
        return false;
    }
    return true;
}
} // namespace

CLevelDescribeStorage CGameLevelParser::m_LevelDescribeStorage;

CLevelDescribeStorage::~CLevelDescribeStorage()
{
    for (INT i = 0; i < m_Items.GetCount(); ++i)
        delete m_Items[i];
}

tagLevelDescribe* CLevelDescribeStorage::Take()
{
    INT count = m_Items.GetCount();
    if (count > 0)
    {
        // Taking from the end shifts no other entry. A reused record still carries its old score
        // and name, so the caller must set both, as AppendLevel does.
        tagLevelDescribe* item = m_Items[count - 1];
        m_Items.RemoveAt(count - 1);
        return item;
    }
    return new (std::nothrow) tagLevelDescribe();
}

void CLevelDescribeStorage::Store(tagLevelDescribe* item)
{
    // The store owns the item from the call on. If the list cannot grow, the record is deleted
    // here, so callers never have to free it.
    try
    {
        m_Items.Add(item);
    }
    catch (const CException&)
    {
        delete item;
    }
}

CGameLevelParser::~CGameLevelParser()
{
    // Names returned by GetLevelDescribe point into these records, so they must not be used after
    // the parser is gone: another parser may take the record and overwrite it.
    for (INT i = 0; i < m_LevelDescribeActive.GetCount(); ++i)
        m_LevelDescribeStorage.Store(m_LevelDescribeActive[i]);
}

void CGameLevelParser::Release()
{
    delete this;
}

void* CGameLevelParser::QueryInterface(REFGUID guid, DWORD version)
{
    if (InterfaceMatches(guid, version, IID_IGameLevelParser))
        return static_cast<IGameLevelParser*>(this);
    if (InterfaceMatches(guid, version, IID_IUnknownEx))
        return static_cast<IUnknownEx*>(static_cast<IGameLevelParser*>(this));
    return nullptr;
}

void CGameLevelParser::SetKindName(LPCWSTR kindName)
{
    // Null keeps the present name, whereas an empty text clears it. Longer names are cut to 31
    // characters.
    if (kindName == nullptr)
        return;
    Rosterly::CopyText(m_szKindName, kindName);
}

bool CGameLevelParser::AppendLevel(LONG minimum, LPCWSTR name)
{
    tagLevelDescribe* level = m_LevelDescribeStorage.Take();
    if (level == nullptr)
        return false;
    level->lLevelScore = minimum;
    Rosterly::CopyText(level->szLevelName, 15, name);
    // Until Add succeeds the record belongs to nobody but this function, so a failure hands it
    // back to the store. Levels appended earlier stay held.
    try
    {
        m_LevelDescribeActive.Add(level);
    }
    catch (const CException&)
    {
        m_LevelDescribeStorage.Store(level);
        return false;
    }
    return true;
}

WORD CGameLevelParser::HeldLevelIndex(SCORE score) const
{
    // The search runs from the end, so load order decides and not the size of the minimum. With
    // minimums 0, 5000 and 1000, a score of 6000 gives index 2. A score below every minimum falls
    // through to 0.
    for (INT i = m_LevelDescribeActive.GetCount() - 1; i >= 0; --i)
    {
        if (SCORE(m_LevelDescribeActive[i]->lLevelScore) <= score)
            return WORD(i);
    }
    return 0;
}

LPCWSTR CGameLevelParser::GetLevelDescribe(SCORE score)
{
    if (m_LevelDescribeActive.GetCount() == 0)
        return kFallbackNames[FallbackIndex(kFallbackNames, score)].pszName;
    return m_LevelDescribeActive[HeldLevelIndex(score)]->szLevelName;
}

LPCWSTR CGameLevelParser::GetLevelDescribe(IClientUserItem* item)
{
    return GetLevelDescribe(item != nullptr ? item->GetUserScore() : SCORE(0));
}

WORD CGameLevelParser::GetLevelNum(SCORE score)
{
    // An empty parser counts in kDefaultLevels, while GetLevelDescribe names from kFallbackNames.
    // A score of 450000 is number 2 here but entry 4 there, so the number is no index into the
    // fallback names.
    if (m_LevelDescribeActive.GetCount() == 0)
        return WORD(FallbackIndex(kDefaultLevels, score));
    return HeldLevelIndex(score);
}

WORD CGameLevelParser::GetLevelNum(IClientUserItem* item)
{
    return GetLevelNum(item != nullptr ? item->GetUserScore() : SCORE(0));
}

WORD CGameLevelParser::GetGameLevelItem(tagLevelItem* items, WORD capacity)
{
    INT count = m_LevelDescribeActive.GetCount();
    // All or nothing: a short buffer is left untouched. Passing this test also proves that the
    // count fits a WORD, as capacity is one.
    if (items == nullptr || capacity < count)
        return 0;
    for (INT i = 0; i < count; ++i)
    {
        items[i].lLevelScore = m_LevelDescribeActive[i]->lLevelScore;
        Rosterly::CopyText(items[i].szLevelName, 15, m_LevelDescribeActive[i]->szLevelName);
    }
    return WORD(count);
}

bool CGameLevelParser::SetGameLevelItem(const tagLevelItem* items, WORD count)
{
    if (m_LevelDescribeActive.GetCount() > 0)
        return false;
    if (items == nullptr)
        return false;
    for (WORD i = 0; i < count; ++i)
    {
        // The name field may be full to its last slot: 15 characters are kept.
        WCHAR name[16];
        for (size_t c = 0; c < 15; ++c)
            name[c] = items[i].szLevelName[c];
        name[15] = 0;
        // A failed append ends the loop but keeps the levels before it, so the result is true as
        // soon as one level is held. A count of 0 gives false.
        if (!AppendLevel(items[i].lLevelScore, name))
            break;
    }
    return m_LevelDescribeActive.GetCount() > 0;
}

// Splits at the first comma: "Novice, 1500" gives the name "Novice" and the minimum 1500. Without
// a comma a short text is all name and the minimum is 0.
void CGameLevelParser::ParseLevelValue(LPCWSTR value, WCHAR name[16], LONG& minimum)
{
    LPCWSTR text = value;
    while (*text == L' ' || *text == L'\t')
        ++text;
    LPCWSTR comma = std::wcschr(text, L',');
    size_t nameLength = comma != nullptr ? size_t(comma - text) : std::wcslen(text);

    LPCWSTR digits;
    // An overlong name is cut at 15 characters and the search for digits goes on right behind the
    // cut. "ABCDEFGHIJKLMNOPQ,500" keeps the letters up to O, skips "PQ," and reads 500.
    if (nameLength > 15)
    {
        nameLength = 15;
        digits = text + 15;
    }
    else
    {
        digits = comma != nullptr ? comma + 1 : text + nameLength;
    }
    for (size_t i = 0; i < nameLength; ++i)
        name[i] = text[i];
    name[nameLength] = 0;

    while (*digits != 0 && (*digits < L'0' || *digits > L'9'))
        ++digits;
    // A minimum beyond a LONG stays at the largest one instead of wrapping.
    LONGLONG number = 0;
    for (; *digits >= L'0' && *digits <= L'9'; ++digits)
    {
        number = number * 10 + (*digits - L'0');
        // Capping after each digit also keeps the next multiplication by ten well inside a
        // LONGLONG, however many digits follow.
        if (number > LONG_MAX)
            number = LONG_MAX;
    }
    minimum = LONG(number);
}

bool CGameLevelParser::LoadGameLevelItem(LPCWSTR path)
{
    WCHAR key[32];
    WCHAR value[512];
    // Both limits keep level indexes and counts within a WORD, the type the lookups return.
    for (DWORD index = 0; index < 0xFFFF && m_LevelDescribeActive.GetCount() < 0xFFFF; ++index)
    {
        _snwprintf(key, ARRAYSIZE(key), L"LevelItem%lu", static_cast<unsigned long>(index));
        key[ARRAYSIZE(key) - 1] = 0;
        value[0] = 0;
        DWORD read = GetPrivateProfileStringW(L"LevelDescribe", key, L"", value, ARRAYSIZE(value), path);
        // Keys must run on from LevelItem0 without a gap: with LevelItem0, LevelItem1 and
        // LevelItem3 in the file, two levels are loaded. A missing file ends the loop at the first
        // key.
        if (read == 0 || value[0] == 0)
            break;

        WCHAR name[16];
        LONG minimum = 0;
        ParseLevelValue(value, name, minimum);
        if (!AppendLevel(minimum, name))
            break;
    }
    return m_LevelDescribeActive.GetCount() > 0;
}

bool CGameLevelParser::LoadDefaultGameLevelItem()
{
    for (const LevelName& level : kDefaultLevels)
    {
        if (!AppendLevel(LONG(level.lScore), level.pszName))
            break;
    }
    return m_LevelDescribeActive.GetCount() > 0;
}

bool CGameLevelParser::LoadGameLevelItem(LPCWSTR kindName, LPCWSTR folderName, WORD mode)
{
    if (m_LevelDescribeActive.GetCount() > 0)
        return false;
    // The kind name is replaced before any file is read, so it stays changed even when no level
    // can be loaded. A refused call on a filled parser leaves it alone.
    SetKindName(kindName != nullptr ? kindName : L"");

    // A folder that is not one plain name below the work directory counts as
    // one without a level file.
    bool folderUsable = IsBareFolderName(folderName);
    WCHAR path[kMaxPath];
    // Gold needs the mode to be exactly 1; mode 3 has a bit of the normal mask and takes the other
    // branch. Each later source is tried only while nothing is held, so levels of two sources
    // never mix.
    if (mode == GAME_LEVEL_MODE_GOLD)
    {
        if (folderUsable && BuildLevelPath(path, folderName, L"GoldGameLevel.ini"))
            LoadGameLevelItem(path);
        if (m_LevelDescribeActive.GetCount() == 0 && BuildLevelPath(path, nullptr, L"GoldGameLevel.ini"))
            LoadGameLevelItem(path);
        if (m_LevelDescribeActive.GetCount() == 0)
            LoadDefaultGameLevelItem();
    }
    else if ((mode & GAME_LEVEL_MODE_NORMAL_MASK) != 0)
    {
        // Normal mode has no source behind the folder's file. Without it the parser stays empty,
        // the call answers false and the lookups use the built-in tables.
        if (folderUsable && BuildLevelPath(path, folderName, L"GameLevel.ini"))
            LoadGameLevelItem(path);
    }
    return m_LevelDescribeActive.GetCount() > 0;
}
