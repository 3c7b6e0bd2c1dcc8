// The player's companions: friends, detested users and the notes on them.
// Kept in memory and in the compound file "UserInformation.DAT" of the work
// directory, one storage per user (named by the user id in decimal) holding
// the stream "CompanionInfo". Every change is written at once; the file is
// opened exclusively for each load or write and closed again, so a second
// lobby writing at the same moment fails its write. A damaged file counts as
// missing: loading gives nothing, and the first insert moves it aside (as
// "UserInformation.DAT.damaged", numbered when that name is taken) and starts
// a new one. UI thread only.
#pragma once
#include <windows.h>

#include "lobby-controls/CommonkitApi.h"
#include "platform-data/rosterly/UserInformation.h"
#include "shared/KivArray.h"

// {D145ECE3-E8BE-4178-83A6-8F5B12334C82}
inline constexpr GUID IID_IUserCompanionSink = {
    0xD145ECE3, 0xE8BE, 0x4178, {0x83, 0xA6, 0x8F, 0x5B, 0x12, 0x33, 0x4C, 0x82}};

// Told after a record changed in memory, before it is written.
struct IUserCompanionSink : public IUnknownEx
{
    virtual void OnCompanionInsert(tagCompanionInfo* info) = 0;
    // Never told: records are not deleted.
    virtual void OnCompanionDelete(tagCompanionInfo* info) = 0;
    virtual void OnCompanionUpdate(tagCompanionInfo* info) = 0;
};

inline constexpr WCHAR COMPANION_FILE_NAME[] = L"UserInformation.DAT";
inline constexpr WCHAR COMPANION_STREAM_NAME[] = L"CompanionInfo";

class COMMONKIT_API CUserInformation : public IUserInformation
{
public:
    // The first instance alive becomes the one GetInstance answers.
    CUserInformation();
    // Copies hold their own records (equal in content) and the same sink.
    CUserInformation(const CUserInformation& other);
    CUserInformation& operator=(const CUserInformation& other);
    ~CUserInformation() override;

    // Never creates one; null once the singleton is gone.
    static CUserInformation* GetInstance();

    void Release() override;
    void* QueryInterface(REFGUID guid, DWORD version) override;

    // Appends every stored record, up to as many as the list can index. False
    // when the file is missing, damaged or does not open, or a step fails
    // part-way (the records read so far stay); a storage without the stream is
    // skipped.
    bool LoadInformation() override;
    // Queries IUserCompanionSink; null clears. False (and none kept) when refused.
    bool SetUserCompanionSink(IUnknownEx* sink) override;
    tagCompanionInfo* EmunCompanionInfo(WORD index) override;
    tagCompanionInfo* SearchCompanionInfo(DWORD userID) override;
    // Null for a null item, or when the record could not be written; the record
    // keeps its new content in memory either way. Only a missing, empty or
    // damaged file is made anew (the damaged one moved aside first): one that
    // exists but does not open (held by another process, read-only) is left
    // untouched.
    tagCompanionInfo* InsertCompanionInfo(IClientUserItem* item, BYTE companion) override;

private:
    tagCompanionInfo* CreateCompanionItem();
    bool DeleteCompanionItem(tagCompanionInfo* info);
    static bool WriteCompanionItem(const tagCompanionInfo& info);
    void FreeAll();
    void CopyFrom(const CUserInformation& other);

    IUserCompanionSink* m_pIUserCompanionSink = nullptr;
    CKivArray<tagCompanionInfo*> m_CompanionInfoActive;
    CKivArray<tagCompanionInfo*> m_CompanionInfoBuffer; // spare records for reuse

    static CUserInformation* m_pUserInformation;
};

// The exported factory, found by name: a new object asked for the interface,
// deleted again when it does not answer.
extern "C" COMMONKIT_API void* CreateUserInformation(REFGUID guid, DWORD version);
