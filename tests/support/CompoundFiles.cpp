#include <windows.h>
#include <objbase.h>

#include "tests/support/CompoundFiles.h"

#include <gtest/gtest.h>

#include <cstring>

namespace KivTest
{
DWORD ReadDword(const std::vector<BYTE>& bytes, size_t offset)
{
    DWORD value = 0;
    if (offset + sizeof(value) > bytes.size())
        ADD_FAILURE() << "the fixture is shorter than expected";
    else
        std::memcpy(&value, &bytes[offset], sizeof(value));
    return value;
}

namespace
{
constexpr DWORD kEndOfChain = 0xFFFFFFFE;

void PutDword(std::vector<BYTE>& bytes, size_t offset, DWORD value)
{
    if (offset + sizeof(value) > bytes.size())
        ADD_FAILURE() << "the fixture is shorter than expected";
    else
        std::memcpy(&bytes[offset], &value, sizeof(value));
}

// Where things are in a small file as ole32 writes it (512-byte sectors, one FAT sector).
class CLayout
{
public:
    explicit CLayout(const std::vector<BYTE>& bytes) : m_Bytes(bytes)
    {
        for (DWORD s = ReadDword(bytes, 0x30); s != kEndOfChain; s = Fat(s))
            m_DirectorySectors.push_back(s);
    }

    static size_t SectorOffset(DWORD sector) { return (size_t(sector) + 1) * 512; }
    size_t FatOffset(DWORD sector) const { return SectorOffset(ReadDword(m_Bytes, 0x4C)) + sector * 4; }
    DWORD Fat(DWORD sector) const { return ReadDword(m_Bytes, FatOffset(sector)); }
    size_t MiniFatOffset(DWORD miniSector) const { return SectorOffset(ReadDword(m_Bytes, 0x3C)) + miniSector * 4; }
    const std::vector<DWORD>& DirectorySectors() const { return m_DirectorySectors; }

    size_t EntryOffset(DWORD entry) const { return SectorOffset(m_DirectorySectors.at(entry / 4)) + (entry % 4) * 128; }
    // The entry with this name and type (1 storage, 2 stream), the n-th of them.
    DWORD Find(LPCWSTR name, BYTE type, int n = 0) const
    {
        for (DWORD e = 0; e < m_DirectorySectors.size() * 4; ++e)
        {
            const size_t at = EntryOffset(e);
            std::wstring entryName(reinterpret_cast<const WCHAR*>(&m_Bytes[at]));
            if (m_Bytes[at + 66] == type && (name == nullptr || entryName == name) && n-- == 0)
                return e;
        }
        ADD_FAILURE() << "no such entry in the fixture";
        return 0;
    }

    static constexpr size_t kLeft = 68, kRight = 72, kChild = 76, kStart = 116, kSize = 120;

private:
    const std::vector<BYTE>& m_Bytes;
    std::vector<DWORD> m_DirectorySectors;
};

const std::vector<CompoundDamage> kDamages = {
    {"NotACompoundFile", [](std::vector<BYTE>& b) { b.assign(1536, 0xA5); }},
    {"HeaderOnly", [](std::vector<BYTE>& b) { b.resize(512); }},
    // The second directory sector and the mini stream are past the end.
    {"CutOffAtTwoKilobytes", [](std::vector<BYTE>& b) { b.resize(2048); }},
    // The first records can be read, the rest of the directory is gone: ole32 then lists
    // the same elements over and over.
    {"CutOffAfterTheFirstRecords",
     [](std::vector<BYTE>& b) {
         CLayout layout(b);
         b.resize(CLayout::SectorOffset(ReadDword(b, layout.EntryOffset(0) + CLayout::kStart)) + 512);
     }},
    {"SiblingsPointAtEachOther",
     [](std::vector<BYTE>& b) {
         CLayout layout(b);
         const DWORD one = layout.Find(L"1", 1), two = layout.Find(L"2", 1);
         for (size_t link : {CLayout::kLeft, CLayout::kRight})
         {
             PutDword(b, layout.EntryOffset(one) + link, two);
             PutDword(b, layout.EntryOffset(two) + link, one);
         }
     }},
    {"AStorageHoldsTheRoot",
     [](std::vector<BYTE>& b) {
         CLayout layout(b);
         PutDword(b, layout.EntryOffset(layout.Find(L"5", 1)) + CLayout::kChild, 0);
     }},
    {"AnEntryPastTheDirectory",
     [](std::vector<BYTE>& b) {
         CLayout layout(b);
         PutDword(b, layout.EntryOffset(0) + CLayout::kChild, 4096);
     }},
    {"DirectoryChainLoops",
     [](std::vector<BYTE>& b) {
         CLayout layout(b);
         PutDword(b, layout.FatOffset(layout.DirectorySectors().back()), layout.DirectorySectors().front());
     }},
    {"MiniStreamChainLoops",
     [](std::vector<BYTE>& b) {
         CLayout layout(b);
         const DWORD start = ReadDword(b, layout.EntryOffset(layout.Find(nullptr, 2, 1)) + CLayout::kStart);
         PutDword(b, layout.MiniFatOffset(start), start);
     }},
    {"StreamLongerThanItsChain",
     [](std::vector<BYTE>& b) {
         CLayout layout(b);
         PutDword(b, layout.EntryOffset(layout.Find(nullptr, 2)) + CLayout::kSize, 3000);
     }},
    {"FatSectorOutsideTheFile", [](std::vector<BYTE>& b) { PutDword(b, 0x4C, 0x00FFFFFF); }},
};

} // namespace

void WriteCompoundFile(const std::wstring& path, const std::vector<CompoundElement>& elements, LPCWSTR streamName)
{
    const DWORD mode = STGM_DIRECT | STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE;
    IStorage* root = nullptr;
    ASSERT_EQ(S_OK, StgCreateDocfile(path.c_str(), mode, 0, &root));
    for (const CompoundElement& element : elements)
    {
        IStorage* storage = root;
        if (element.storage)
        {
            ASSERT_EQ(S_OK, root->CreateStorage(element.name.c_str(), mode, 0, 0, &storage));
        }
        if (element.stream)
        {
            IStream* stream = nullptr;
            LPCWSTR name = element.storage ? streamName : element.name.c_str();
            ASSERT_EQ(S_OK, storage->CreateStream(name, mode, 0, 0, &stream));
            ULONG written = 0;
            ASSERT_EQ(S_OK, stream->Write(element.stream->data(), ULONG(element.stream->size()), &written));
            stream->Release();
        }
        if (storage != root)
            storage->Release();
    }
    root->Release();
}

void WriteDamageFixture(const std::wstring& path, LPCWSTR streamName)
{
    std::vector<CompoundElement> elements;
    for (DWORD id : {1, 2, 5})
    {
        std::vector<BYTE> record(140, 0);
        std::memcpy(record.data(), &id, sizeof(id));
        elements.push_back({std::to_wstring(id), true, record});
    }
    WriteCompoundFile(path, elements, streamName);
}

const std::vector<CompoundDamage>& CompoundDamages()
{
    return kDamages;
}

const CompoundDamage& CompoundDamageNamed(const char* name)
{
    for (const CompoundDamage& damage : kDamages)
        if (std::strcmp(damage.name, name) == 0)
            return damage;
    ADD_FAILURE() << "no damage named " << name;
    return kDamages.front();
}
} // namespace KivTest
