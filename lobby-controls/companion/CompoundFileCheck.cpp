/*
 * Decides whether a compound file's internal links hold together before the file is given to code
 * that follows them. CheckCompoundFile opens the file, sorts out missing, unopened, empty and
 * oversized ones, and leaves the rest to a single run of CStructureCheck. That run goes from the
 * header to the sector table, the directory and root stream, the small-sector table, and last the
 * tree of entries with their streams. The steps share the tables they build and the marks of
 * sectors already taken, so their order is fixed. Stream contents are not read; for them it is the
 * links and lengths that count.
 */
#include <windows.h>

#include "lobby-controls/companion/CompoundFileCheck.h"

#include <cstring>
#include <vector>

namespace
{
// Sector links with a meaning of their own.
constexpr DWORD kEndOfChain = 0xFFFFFFFE;
constexpr DWORD kNoEntry = 0xFFFFFFFF;

constexpr BYTE kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr DWORD kHeaderBytes = 512;
// The header's own list starts at 0x4C, and 109 links of 4 bytes end exactly at byte 512, the end
// of the header.
constexpr DWORD kHeaderFatSectors = 109;
constexpr DWORD kEntryBytes = 128;
constexpr DWORD kMiniSectorBytes = 64;
// Streams shorter than this live in the mini stream in 64-byte pieces; from 4096 bytes on they
// have whole sectors of their own.
constexpr DWORD kMiniStreamCutoff = 4096;

constexpr BYTE kTypeStorage = 1;
constexpr BYTE kTypeStream = 2;
constexpr BYTE kTypeRoot = 5;

// Copying the bytes lets a field be read at any address, without asking for an aligned pointer.
// The caller makes sure that four bytes are there.
DWORD Dword(const BYTE* p)
{
    DWORD value = 0;
    std::memcpy(&value, p, sizeof(value));
    return value;
}

WORD Word(const BYTE* p)
{
    WORD value = 0;
    std::memcpy(&value, p, sizeof(value));
    return value;
}

// Rounds up: 4097 bytes in 512-byte sectors give (4097 + 511) / 512 = 9, and 0 bytes give 0. The
// sum is made in 64 bits, but the result is cut to 32, so callers compare the size with the file's
// sectors first.
DWORD SectorsFor(ULONGLONG bytes, DWORD sectorBytes)
{
    return static_cast<DWORD>((bytes + sectorBytes - 1) / sectorBytes);
}

// Owns the file handle for as long as the check runs. Copying is off because two owners would
// close the same handle twice.
class CFileReader
{
public:
    explicit CFileReader(LPCWSTR pszPath)
        : m_hFile(::CreateFileW(pszPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                nullptr)),
          m_dwOpenError(m_hFile == INVALID_HANDLE_VALUE ? ::GetLastError() : ERROR_SUCCESS)
    {
    }
    CFileReader(const CFileReader&) = delete;
    CFileReader& operator=(const CFileReader&) = delete;
    ~CFileReader()
    {
        if (m_hFile != INVALID_HANDLE_VALUE)
            ::CloseHandle(m_hFile);
    }

    bool IsOpen() const { return m_hFile != INVALID_HANDLE_VALUE; }
    DWORD OpenError() const { return m_dwOpenError; }
    bool Size(ULONGLONG& size) const
    {
        LARGE_INTEGER value{};
        if (!::GetFileSizeEx(m_hFile, &value))
            return false;
        size = static_cast<ULONGLONG>(value.QuadPart);
        return true;
    }
    // The offset travels in the OVERLAPPED structure, so no file pointer has to be moved first. A
    // read that ends early counts as failed: callers use the whole buffer afterwards.
    bool Read(ULONGLONG offset, void* pData, DWORD dwBytes) const
    {
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(offset);
        at.OffsetHigh = static_cast<DWORD>(offset >> 32);
        DWORD dwRead = 0;
        return ::ReadFile(m_hFile, pData, dwBytes, &dwRead, &at) && dwRead == dwBytes;
    }

private:
    // Must stay declared before m_dwOpenError: members are initialised in this order, and the
    // error is taken from the result of opening this handle.
    HANDLE m_hFile;
    DWORD m_dwOpenError;
};

// One walk over a file. Every sector a table or a chain claims is taken once: a link back
// into a chain, or into another chain, is damage, and no walk can last longer than the file.
class CStructureCheck
{
public:
    explicit CStructureCheck(const CFileReader& file) : m_File(file) {}

    // Expects a size already held under COMPOUND_FILE_MAX_BYTES, which keeps the sector count well
    // within a DWORD. It is meant for one call per object, since the tables are filled by
    // appending.
    bool Run(ULONGLONG fileBytes)
    {
        BYTE header[kHeaderBytes];
        if (fileBytes < kHeaderBytes || !m_File.Read(0, header, kHeaderBytes) ||
            std::memcmp(header, kSignature, sizeof(kSignature)) != 0 || Word(header + 0x1C) != 0xFFFE)
            return false;
        // Version and sector size must agree: version 3 has 1 << 9 = 512 bytes, version 4 has 1 <<
        // 12 = 4096. Any other shift is refused before it is used to compute a size.
        const WORD wMajor = Word(header + 0x1A);
        const WORD wSectorShift = Word(header + 0x1E);
        if (!((wMajor == 3 && wSectorShift == 9) || (wMajor == 4 && wSectorShift == 12)) ||
            Word(header + 0x20) != 6 || Dword(header + 0x38) != kMiniStreamCutoff)
            return false;
        m_bLargeSizes = wMajor == 4;
        m_dwSectorBytes = 1u << wSectorShift;
        // The header fills the first sector; sector n follows at (n + 1) sectors. A sector cut
        // off by the file's end is no sector.
        if (fileBytes < m_dwSectorBytes)
            return false;
        // With 512-byte sectors a file of 2000 bytes has (2000 - 512) / 512 = 2 sectors; the last
        // 464 bytes are left out.
        m_dwSectorCount = static_cast<DWORD>((fileBytes - m_dwSectorBytes) / m_dwSectorBytes);
        m_Taken.assign(m_dwSectorCount, false);

        // Each step needs the one before it: chains are followed through m_Fat, the directory's
        // root entry gives the number of mini sectors, and the streams in the tree need both
        // tables.
        return ReadFat(header) && ReadDirectory(Dword(header + 0x30)) &&
               ReadMiniFat(Dword(header + 0x3C), Dword(header + 0x40)) && WalkTree();
    }

private:
    DWORD LinksPerSector() const { return m_dwSectorBytes / sizeof(DWORD); }

    // Marks a sector as used and fails on a second claim. The range test also turns away the
    // special link values, which lie far above any sector count here.
    bool Take(DWORD dwSector)
    {
        if (dwSector >= m_dwSectorCount || m_Taken[dwSector])
            return false;
        m_Taken[dwSector] = true;
        return true;
    }

    bool ReadSector(DWORD dwSector, BYTE* pData) const
    {
        return m_File.Read((static_cast<ULONGLONG>(dwSector) + 1) * m_dwSectorBytes, pData, m_dwSectorBytes);
    }

    bool ReadFat(const BYTE* header)
    {
        // More table sectors than the file has sectors is impossible, and refusing it here keeps
        // the list below from growing to a size the file merely claims.
        const DWORD dwFatSectors = Dword(header + 0x2C);
        if (dwFatSectors == 0 || dwFatSectors > m_dwSectorCount)
            return false;
        std::vector<DWORD> fatSectors;
        for (DWORD i = 0; i < kHeaderFatSectors && fatSectors.size() < dwFatSectors; ++i)
            fatSectors.push_back(Dword(header + 0x4C + i * sizeof(DWORD)));
        // The rest of the list is in a chain of its own sectors, each ending with the next.
        std::vector<BYTE> sector(m_dwSectorBytes);
        DWORD dwDifat = Dword(header + 0x44);
        // Each pass takes a new sector, so a list that loops ends at Take. A 512-byte sector holds
        // 128 links: 127 table sectors, then the number of the next list sector.
        while (fatSectors.size() < dwFatSectors)
        {
            if (!Take(dwDifat) || !ReadSector(dwDifat, sector.data()))
                return false;
            for (DWORD i = 0; i + 1 < LinksPerSector() && fatSectors.size() < dwFatSectors; ++i)
                fatSectors.push_back(Dword(&sector[i * sizeof(DWORD)]));
            dwDifat = Dword(&sector[(LinksPerSector() - 1) * sizeof(DWORD)]);
        }
        // Only links of sectors the file has can be followed; the rest of the table is unused.
        m_Fat.reserve(m_dwSectorCount);
        // The table's own sectors are taken too, so one listed twice, or claimed later by a
        // stream, is refused. With few table sectors m_Fat can end up shorter than the sector
        // count.
        for (DWORD dwFatSector : fatSectors)
        {
            if (!Take(dwFatSector) || !ReadSector(dwFatSector, sector.data()))
                return false;
            for (DWORD i = 0; i < LinksPerSector() && m_Fat.size() < m_dwSectorCount; ++i)
                m_Fat.push_back(Dword(&sector[i * sizeof(DWORD)]));
        }
        return true;
    }

    // Takes the chain's sectors in order; false for a link out of the file, to a sector
    // already taken, or to anything but a sector or the chain's end.
    bool WalkChain(DWORD dwStart, std::vector<DWORD>* pSectors, DWORD& dwLength)
    {
        dwLength = 0;
        for (DWORD dwSector = dwStart; dwSector != kEndOfChain; dwSector = m_Fat[dwSector])
        {
            // Both limits matter: m_Fat may be shorter than the sector count, and the loop's step
            // reads m_Fat[dwSector] right after this. A chain that starts at its end passes with
            // length 0, so callers check the length themselves.
            if (dwSector >= m_Fat.size() || !Take(dwSector))
                return false;
            if (pSectors != nullptr)
                pSectors->push_back(dwSector);
            ++dwLength;
        }
        return true;
    }

    bool ReadDirectory(DWORD dwStart)
    {
        std::vector<DWORD> sectors;
        DWORD dwLength = 0;
        // An empty directory has to fail here, because Entry(0) below reads the first entry
        // without a check.
        if (!WalkChain(dwStart, &sectors, dwLength) || dwLength == 0)
            return false;
        m_Directory.resize(static_cast<size_t>(dwLength) * m_dwSectorBytes);
        for (size_t i = 0; i < sectors.size(); ++i)
            if (!ReadSector(sectors[i], &m_Directory[i * m_dwSectorBytes]))
                return false;
        // A 512-byte sector holds 4 entries of 128 bytes, so the division leaves no remainder.
        m_dwEntryCount = static_cast<DWORD>(m_Directory.size() / kEntryBytes);
        const BYTE* root = Entry(0);
        if (root[66] != kTypeRoot)
            return false;
        // The root's stream is the mini stream, which holds the small streams.
        const ULONGLONG miniStreamBytes = StreamBytes(root);
        // Comes before SectorsFor, whose 32-bit result could otherwise wrap for a huge claimed
        // size and look small.
        if (miniStreamBytes > static_cast<ULONGLONG>(m_dwSectorCount) * m_dwSectorBytes)
            return false;
        DWORD dwChain = 0;
        if (miniStreamBytes > 0 &&
            (!WalkChain(Dword(root + 116), nullptr, dwChain) || dwChain < SectorsFor(miniStreamBytes, m_dwSectorBytes)))
            return false;
        m_dwMiniSectorCount = SectorsFor(miniStreamBytes, kMiniSectorBytes);
        return true;
    }

    bool ReadMiniFat(DWORD dwStart, DWORD dwSectors)
    {
        // Without a table m_MiniFat stays empty, and any small stream that has bytes then fails in
        // WalkMiniChain.
        if (dwSectors == 0)
            return true;
        std::vector<DWORD> sectors;
        DWORD dwLength = 0;
        if (!WalkChain(dwStart, &sectors, dwLength) || dwLength < dwSectors)
            return false;
        std::vector<BYTE> sector(m_dwSectorBytes);
        for (DWORD dwSector : sectors)
        {
            // Links past the last mini sector have no data behind them and are not kept, so a mini
            // link is in range exactly when it is below m_MiniFat.size().
            if (m_MiniFat.size() >= m_dwMiniSectorCount)
                break;
            if (!ReadSector(dwSector, sector.data()))
                return false;
            for (DWORD i = 0; i < LinksPerSector() && m_MiniFat.size() < m_dwMiniSectorCount; ++i)
                m_MiniFat.push_back(Dword(&sector[i * sizeof(DWORD)]));
        }
        m_MiniTaken.assign(m_MiniFat.size(), false);
        return true;
    }

    // Works like WalkChain, but with marks of its own, since mini sectors are numbered separately
    // from sectors. A chain longer than needed passes; a shorter one would leave the stream
    // without data.
    bool WalkMiniChain(DWORD dwStart, DWORD dwNeeded)
    {
        DWORD dwLength = 0;
        for (DWORD dwSector = dwStart; dwSector != kEndOfChain; dwSector = m_MiniFat[dwSector])
        {
            if (dwSector >= m_MiniFat.size() || m_MiniTaken[dwSector])
                return false;
            m_MiniTaken[dwSector] = true;
            ++dwLength;
        }
        return dwLength >= dwNeeded;
    }

    // Fields read from an entry: name length in bytes at 64, type at 66, sibling links at 68 and
    // 72, child link at 76, first sector at 116, size at 120. The index must be below
    // m_dwEntryCount.
    const BYTE* Entry(DWORD dwEntry) const { return &m_Directory[static_cast<size_t>(dwEntry) * kEntryBytes]; }

    // Only version 4 files use the upper half of the size; in version 3 those four bytes are
    // ignored.
    ULONGLONG StreamBytes(const BYTE* entry) const
    {
        const ULONGLONG low = Dword(entry + 120);
        return m_bLargeSizes ? low | (static_cast<ULONGLONG>(Dword(entry + 124)) << 32) : low;
    }

    bool CheckStream(const BYTE* entry)
    {
        const ULONGLONG bytes = StreamBytes(entry);
        // A stream without bytes needs no sectors, so its start link is not looked at.
        if (bytes == 0)
            return true;
        // 4095 bytes need 64 mini sectors, while 4096 bytes need 8 sectors of 512.
        if (bytes < kMiniStreamCutoff)
            return WalkMiniChain(Dword(entry + 116), SectorsFor(bytes, kMiniSectorBytes));
        DWORD dwLength = 0;
        return bytes <= static_cast<ULONGLONG>(m_dwSectorCount) * m_dwSectorBytes &&
               WalkChain(Dword(entry + 116), nullptr, dwLength) && dwLength >= SectorsFor(bytes, m_dwSectorBytes);
    }

    // Every entry below the root is reached once, through one link: siblings to the left
    // and right, and a storage's children.
    bool WalkTree()
    {
        std::vector<bool> reached(m_dwEntryCount, false);
        // The root counts as reached from the start, so a link back to it is refused like any
        // other second visit.
        reached[0] = true;
        std::vector<DWORD> pending;
        if (Dword(Entry(0) + 76) != kNoEntry)
            pending.push_back(Dword(Entry(0) + 76));
        // A list of pending entries instead of recursion: a long row of siblings grows this
        // vector, not the call stack.
        while (!pending.empty())
        {
            const DWORD dwEntry = pending.back();
            pending.pop_back();
            if (dwEntry >= m_dwEntryCount || reached[dwEntry])
                return false;
            reached[dwEntry] = true;
            const BYTE* entry = Entry(dwEntry);
            // The length counts the closing zero, so names have at most 31 characters and an even
            // number of bytes.
            const WORD wNameBytes = Word(entry + 64);
            if (wNameBytes < 2 || wNameBytes > 64 || wNameBytes % 2 != 0)
                return false;
            const BYTE cbType = entry[66];
            if (cbType == kTypeStream)
            {
                if (!CheckStream(entry))
                    return false;
            }
            else if (cbType == kTypeStorage)
            {
                if (Dword(entry + 76) != kNoEntry)
                    pending.push_back(Dword(entry + 76));
            }
            else
            {
                return false;
            }
            for (DWORD dwLink : {Dword(entry + 68), Dword(entry + 72)})
                if (dwLink != kNoEntry)
                    pending.push_back(dwLink);
        }
        return true;
    }

    // Borrowed: the reader has to outlive the check.
    const CFileReader& m_File;
    bool m_bLargeSizes = false;
    DWORD m_dwSectorBytes = 0;
    DWORD m_dwSectorCount = 0;
    std::vector<bool> m_Taken;
    std::vector<DWORD> m_Fat;
    std::vector<BYTE> m_Directory;
    DWORD m_dwEntryCount = 0;
    DWORD m_dwMiniSectorCount = 0;
    std::vector<DWORD> m_MiniFat;
    std::vector<bool> m_MiniTaken;
};
} // namespace

CompoundFileState CheckCompoundFile(LPCWSTR pszPath)
{
    if (pszPath == nullptr)
        return CompoundFileState::Missing;
    // The handle is closed when this function returns, so the caller can then open the file for
    // exclusive use.
    CFileReader file(pszPath);
    if (!file.IsOpen())
    {
        const DWORD dwError = file.OpenError();
        // Other errors, such as a sharing violation, mean the file may be intact, and a caller
        // must not replace it.
        return dwError == ERROR_FILE_NOT_FOUND || dwError == ERROR_PATH_NOT_FOUND ? CompoundFileState::Missing
                                                                                   : CompoundFileState::Unopened;
    }
    ULONGLONG size = 0;
    if (!file.Size(size))
        return CompoundFileState::Unopened;
    if (size == 0)
        return CompoundFileState::Empty;
    if (size > COMPOUND_FILE_MAX_BYTES)
        return CompoundFileState::Damaged;
    try
    {
        return CStructureCheck(file).Run(size) ? CompoundFileState::Sound : CompoundFileState::Damaged;
    }
    catch (...)
    {
        // Out of memory for the tables of a file this size: not one to hand to ole32 either.
        return CompoundFileState::Damaged;
    }
}
