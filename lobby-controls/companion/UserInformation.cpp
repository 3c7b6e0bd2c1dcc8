/*
 * Keeps the user's companion records in memory and in a compound file in the work directory, with
 * one storage per user id and the raw record in a stream inside it. LoadInformation reads the
 * stored records into the active list; InsertCompanionInfo changes or adds one record, tells the
 * sink, and writes that record alone back to the file. Records are heap objects owned by two
 * arrays, active and spare. Deleting moves a record to the spare array, and creating takes one
 * from there before allocating. CheckCompoundFile runs ahead of each opening of the file and
 * decides how a write proceeds.
 */
#include <windows.h>
#include <objbase.h>

#include "lobby-controls/companion/UserInformation.h"
#include "lobby-controls/companion/CompoundFileCheck.h"
#include "platform/keel/KivService.h"

#include <cstring>
#include <cwchar>
#include <new>
#include <string>

// Points at the first object constructed while none is registered. When that object goes, the
// pointer becomes null and stays so until another object is constructed; those already alive do
// not step in.
CUserInformation* CUserInformation::m_pUserInformation = nullptr;

namespace
{
// Releases the COM object it holds when it goes out of scope.
template <class T>
class CHeld
{
public:
    CHeld() = default;
    CHeld(const CHeld&) = delete;
    CHeld& operator=(const CHeld&) = delete;
    ~CHeld()
    {
        if (m_p != nullptr)
            m_p->Release();
    }
    // Passes the inner pointer's address to calls that return an object through T**. It does not
    // release what is already held, so a holder is filled once.
    T** operator&() { return &m_p; }
    T* operator->() const { return m_p; }

private:
    T* m_p = nullptr;
};

bool CompanionFilePath(std::wstring& path)
{
    // The size is passed in characters, not bytes: MAX_PATH * 2 = 520.
    WCHAR folder[MAX_PATH * 2] = {};
    if (!CKivService::GetWorkDirectory(folder, WORD(sizeof(folder) / sizeof(folder[0]))))
        return false;
    path.assign(folder).append(L"\\").append(COMPANION_FILE_NAME);
    return true;
}

// The list is indexed by a WORD: records past that could never be reached.
constexpr INT kMaxCompanions = 0x10000;
// Names tried for a damaged file that is moved aside, the first free one taken.
constexpr int kAsideNames = 100;

// The damaged file keeps its bytes under a name of its own, beside the new one.
bool MoveAside(const std::wstring& path)
{
    // The names tried are ".damaged", then ".damaged2" up to ".damaged100", each added to the full
    // file name.
    for (int i = 1; i <= kAsideNames; ++i)
    {
        std::wstring aside = path + L".damaged";
        if (i > 1)
            aside += std::to_wstring(i);
        // Without the replace flag the move fails when the name is taken, so files set aside
        // earlier are kept. Only that failure leads to the next name; others, such as a locked
        // file, would come back for each name.
        if (::MoveFileExW(path.c_str(), aside.c_str(), 0))
            return true;
        const DWORD dwError = ::GetLastError();
        if (dwError != ERROR_ALREADY_EXISTS && dwError != ERROR_FILE_EXISTS)
            return false;
    }
    return false;
}

// Older lobbies named the storages with "%ld": ids above 0x7FFFFFFF come out
// negative, and must keep doing so to replace what those lobbies wrote.
std::wstring StorageName(DWORD userID)
{
    // 5 gives "5" and 0xFFFFFFFF gives "-1". The cast to LONG is what turns the upper half of the
    // ids negative.
    return std::to_wstring(static_cast<long>(static_cast<LONG>(userID)));
}

// At most 31 characters, the rest of the field zero, so no old text lingers in
// the stored bytes.
template <size_t N>
void CopyField(WCHAR (&field)[N], LPCWSTR text)
{
    // wcsncpy stops after N - 1 characters without adding a zero itself; the cleared last element
    // ends the text. A null text leaves the field empty.
    std::memset(field, 0, sizeof(field));
    if (text != nullptr)
        wcsncpy(field, text, N - 1);
}
} // namespace

CUserInformation::CUserInformation()
{
    if (m_pUserInformation == nullptr)
        m_pUserInformation = this;
}

CUserInformation::CUserInformation(const CUserInformation& other)
{
    try
    {
        CopyFrom(other);
    }
    catch (...)
    {
        // When a constructor throws, the destructor does not run, so the records copied so far
        // have to be freed here.
        FreeAll();
        throw;
    }
    if (m_pUserInformation == nullptr)
        m_pUserInformation = this;
}

CUserInformation& CUserInformation::operator=(const CUserInformation& other)
{
    // For self-assignment FreeAll would delete the very records about to be copied. Otherwise,
    // record pointers handed out earlier by this object are invalid afterwards.
    if (this != &other)
    {
        FreeAll();
        CopyFrom(other);
    }
    return *this;
}

CUserInformation::~CUserInformation()
{
    FreeAll();
    if (m_pUserInformation == this)
        m_pUserInformation = nullptr;
}

CUserInformation* CUserInformation::GetInstance()
{
    return m_pUserInformation;
}

// A record is in one of the two arrays, not in both, so each is deleted once. The sink is not
// owned and is left alone.
void CUserInformation::FreeAll()
{
    for (INT i = 0; i < m_CompanionInfoActive.GetCount(); ++i)
        delete m_CompanionInfoActive[i];
    for (INT i = 0; i < m_CompanionInfoBuffer.GetCount(); ++i)
        delete m_CompanionInfoBuffer[i];
    m_CompanionInfoActive.RemoveAll();
    m_CompanionInfoBuffer.RemoveAll();
}

// Records are owned, so a copy gets records of its own: sharing the pointers
// would free them twice.
void CUserInformation::CopyFrom(const CUserInformation& other)
{
    // The copy reports to the same sink. The arrays are emptied below without deleting anything,
    // so they must not own records when this is called.
    m_pIUserCompanionSink = other.m_pIUserCompanionSink;
    m_CompanionInfoActive.SetSize(0);
    m_CompanionInfoBuffer.SetSize(0);
    for (INT i = 0; i < other.m_CompanionInfoActive.GetCount(); ++i)
    {
        tagCompanionInfo* info = new tagCompanionInfo(*other.m_CompanionInfoActive[i]);
        try
        {
            m_CompanionInfoActive.Add(info);
        }
        catch (...)
        {
            // Until Add succeeds the array does not own the record, so nobody else would free it.
            delete info;
            throw;
        }
    }
    for (INT i = 0; i < other.m_CompanionInfoBuffer.GetCount(); ++i)
    {
        tagCompanionInfo* info = new tagCompanionInfo(*other.m_CompanionInfoBuffer[i]);
        try
        {
            m_CompanionInfoBuffer.Add(info);
        }
        catch (...)
        {
            delete info;
            throw;
        }
    }
}

void CUserInformation::Release()
{
    // The object must come from new, and no pointer to it may be used after this call.
    delete this;
}

void* CUserInformation::QueryInterface(REFGUID guid, DWORD version)
{
    // The result is a void pointer, so it has to be converted to exactly the interface asked for;
    // the caller casts it back without any adjustment.
    if (InterfaceMatches(guid, version, IID_IUserInformation))
        return static_cast<IUserInformation*>(this);
    if (InterfaceMatches(guid, version, IID_IUnknownEx))
        return static_cast<IUnknownEx*>(static_cast<IUserInformation*>(this));
    return nullptr;
}

// Adds to whatever the active list already holds and does not call the sink. Records read before a
// failure stay in the list, so false does not mean that it is empty.
bool CUserInformation::LoadInformation()
{
    try
    {
        std::wstring path;
        if (!CompanionFilePath(path))
            return false;
        // A damaged file counts as none at all: ole32 might walk it for good.
        if (CheckCompoundFile(path.c_str()) != CompoundFileState::Sound)
            return false;
        // Holders are released in reverse order of declaration, so the enumerator goes before the
        // storage it came from.
        CHeld<IStorage> root;
        if (FAILED(StgOpenStorage(path.c_str(), nullptr, STGM_DIRECT | STGM_READ | STGM_SHARE_EXCLUSIVE,
                                  nullptr, 0, &root)))
            return false;
        CHeld<IEnumSTATSTG> elements;
        if (FAILED(root->EnumElements(0, nullptr, 0, &elements)))
            return false;

        for (;;)
        {
            STATSTG stat = {};
            HRESULT next = elements->Next(1, &stat, nullptr);
            // S_FALSE is the normal end of the elements and means success; anything else is a
            // failed read.
            if (next != S_OK)
                return next == S_FALSE;
            if (m_CompanionInfoActive.GetCount() >= kMaxCompanions)
            {
                // The name was allocated by Next and belongs to the caller, so it is freed on this
                // way out too.
                CoTaskMemFree(stat.pwcsName);
                return true;
            }
            std::wstring name = stat.pwcsName != nullptr ? stat.pwcsName : L"";
            CoTaskMemFree(stat.pwcsName);
            if (stat.type != STGTY_STORAGE)
                continue;

            CHeld<IStorage> storage;
            if (FAILED(root->OpenStorage(name.c_str(), nullptr, STGM_DIRECT | STGM_READ | STGM_SHARE_EXCLUSIVE,
                                         nullptr, 0, &storage)))
                return false;
            CHeld<IStream> stream;
            HRESULT opened =
                storage->OpenStream(COMPANION_STREAM_NAME, nullptr, STGM_DIRECT | STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream);
            // A storage without the companion stream is passed over, whereas any other failure to
            // open ends the load.
            if (opened == STG_E_FILENOTFOUND)
                continue;
            if (FAILED(opened))
                return false;

            // Read into a local first, so a short or failed read adds no half-filled record. The
            // bytes in the file are the structure's own layout; changing tagCompanionInfo changes
            // the file format.
            tagCompanionInfo stored = {};
            ULONG read = 0;
            if (FAILED(stream->Read(&stored, sizeof(stored), &read)) || read != sizeof(stored))
                return false;
            tagCompanionInfo* info = CreateCompanionItem();
            if (info == nullptr)
                return false;
            *info = stored;
        }
    }
    catch (...)
    {
        return false;
    }
}

bool CUserInformation::SetUserCompanionSink(IUnknownEx* sink)
{
    // Cleared before the query, so a refused sink does not leave the previous one in place. The
    // pointer is kept without ownership, and the sink must live as long as it is set.
    m_pIUserCompanionSink = nullptr;
    if (sink == nullptr)
        return true;
    m_pIUserCompanionSink =
        static_cast<IUserCompanionSink*>(sink->QueryInterface(IID_IUserCompanionSink, KIV_INTERFACE_VERSION));
    return m_pIUserCompanionSink != nullptr;
}

tagCompanionInfo* CUserInformation::EmunCompanionInfo(WORD index)
{
    // Indexes run from 0, and null marks the end of the list. Deleting a record moves the later
    // ones down by one, so an index is good only while the list is unchanged.
    if (index >= m_CompanionInfoActive.GetCount())
        return nullptr;
    return m_CompanionInfoActive[index];
}

tagCompanionInfo* CUserInformation::SearchCompanionInfo(DWORD userID)
{
    for (INT i = 0; i < m_CompanionInfoActive.GetCount(); ++i)
    {
        if (m_CompanionInfoActive[i]->dwUserID == userID)
            return m_CompanionInfoActive[i];
    }
    return nullptr;
}

tagCompanionInfo* CUserInformation::InsertCompanionInfo(IClientUserItem* item, BYTE companion)
{
    if (item == nullptr)
        return nullptr;
    DWORD userID = item->GetUserID();
    tagCompanionInfo* info = SearchCompanionInfo(userID);
    // Remembered now, because info is filled in below and could no longer tell a new companion
    // from a known one.
    bool created = info == nullptr;
    if (created)
    {
        info = CreateCompanionItem();
        if (info == nullptr)
            return nullptr;
    }
    info->cbCompanion = companion;
    info->dwGameID = item->GetGameID();
    info->dwUserID = userID;
    CopyField(info->szNickName, item->GetNickName());
    CopyField(info->szNoteInfo, item->GetUserNoteInfo());

    // The sink is told before the file is written. Null from a failed write therefore undoes
    // nothing: the record stays changed in memory and the sink has already seen it.
    if (m_pIUserCompanionSink != nullptr)
    {
        if (created)
            m_pIUserCompanionSink->OnCompanionInsert(info);
        else
            m_pIUserCompanionSink->OnCompanionUpdate(info);
    }
    return WriteCompanionItem(*info) ? info : nullptr;
}

tagCompanionInfo* CUserInformation::CreateCompanionItem()
{
    tagCompanionInfo* info = nullptr;
    INT spare = m_CompanionInfoBuffer.GetCount();
    if (spare > 0)
    {
        // Taken from the end, so no other element has to move. It leaves the spare array before
        // joining the active one, which is why the failure path below can delete it.
        info = m_CompanionInfoBuffer[spare - 1];
        m_CompanionInfoBuffer.RemoveAt(spare - 1);
    }
    else
    {
        info = new (std::nothrow) tagCompanionInfo;
        if (info == nullptr)
            return nullptr;
    }
    // A reused record still holds the previous companion's data. Clearing the whole structure also
    // clears any padding, which is written to the file with the rest.
    std::memset(info, 0, sizeof(*info));
    try
    {
        m_CompanionInfoActive.Add(info);
    }
    catch (...)
    {
        delete info;
        return nullptr;
    }
    return info;
}

// Matches by address, not by user id, and returns false for a record that is not active. The
// memory is kept for reuse, so the pointer may later describe another companion. The file is not
// touched.
bool CUserInformation::DeleteCompanionItem(tagCompanionInfo* info)
{
    for (INT i = 0; i < m_CompanionInfoActive.GetCount(); ++i)
    {
        if (m_CompanionInfoActive[i] != info)
            continue;
        // Added to the spare array before it leaves the active one: if Add throws, the record is
        // still active and still has an owner.
        try
        {
            m_CompanionInfoBuffer.Add(info);
        }
        catch (...)
        {
            return false;
        }
        m_CompanionInfoActive.RemoveAt(i);
        return true;
    }
    return false;
}

bool CUserInformation::WriteCompanionItem(const tagCompanionInfo& info)
{
    std::wstring path;
    if (!CompanionFilePath(path))
        return false;
    CHeld<IStorage> root;
    constexpr DWORD kCreate = STGM_DIRECT | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
    // Starts as a failure, so the cases that open nothing, an unopened file or a damaged one that
    // could not be moved, end at the check below.
    HRESULT opened = E_FAIL;
    // Only a file with nothing to keep is created in place. One that exists but does
    // not open (another lobby holds it, it is read-only) holds the player's other
    // companions: creating over it would wipe them. FAILIFTHERE also covers another
    // process creating it between the check and the creation.
    switch (CheckCompoundFile(path.c_str()))
    {
    case CompoundFileState::Sound:
        opened = StgOpenStorage(path.c_str(), nullptr, kCreate, nullptr, 0, &root);
        break;
    case CompoundFileState::Missing:
        opened = StgCreateDocfile(path.c_str(), kCreate | STGM_FAILIFTHERE, 0, &root);
        break;
    case CompoundFileState::Empty:
        // Left by a first write that never finished.
        opened = StgCreateDocfile(path.c_str(), kCreate | STGM_CREATE, 0, &root);
        break;
    case CompoundFileState::Damaged:
        // Treated as missing, but its bytes stay beside the new file.
        if (MoveAside(path))
            opened = StgCreateDocfile(path.c_str(), kCreate | STGM_FAILIFTHERE, 0, &root);
        break;
    case CompoundFileState::Unopened:
        break;
    }
    if (FAILED(opened))
        return false;

    CHeld<IStorage> storage;
    // STGM_CREATE replaces just the storage of this name, so the other users' records stay as they
    // are.
    if (FAILED(root->CreateStorage(StorageName(info.dwUserID).c_str(),
                                   STGM_DIRECT | STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &storage)))
        return false;
    CHeld<IStream> stream;
    if (FAILED(storage->CreateStream(COMPANION_STREAM_NAME,
                                     STGM_DIRECT | STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &stream)))
        return false;
    ULONG written = 0;
    // A write can succeed with fewer bytes than asked, so the count is compared too. In direct
    // mode changes go in without a commit, and the holders close stream, storage and file on
    // return.
    return SUCCEEDED(stream->Write(&info, sizeof(info), &written)) && written == sizeof(info);
}

extern "C" COMMONKIT_API void* CreateUserInformation(REFGUID guid, DWORD version)
{
    return KivCreateComponent<CUserInformation>(guid, version);
}
