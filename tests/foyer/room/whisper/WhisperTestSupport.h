// What the whisper tests share: the history store's folder of a user under the program's
// work directory, whole files as bytes, and real user items made by Rosterly's user manager.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include "platform-data/rosterly/RosterlyApi.h"

#include <string>
#include <vector>

namespace WhisperTest
{
// <work>\Users and <work>\Users\<own game id>.
std::wstring UsersFolder();
std::wstring OwnFolder(DWORD dwOwnGameID);
std::wstring HistoryFile(DWORD dwOwnGameID, DWORD dwPartnerGameID);

bool ReadBytes(const std::wstring& path, std::vector<BYTE>& bytes);
bool WriteBytes(const std::wstring& path, const std::vector<BYTE>& bytes);
bool Exists(const std::wstring& path);

// Users of one made-up room.
class CUserItems
{
public:
    CUserItems();
    bool IsLoaded() const { return m_Manager.GetInterface() != nullptr; }
    IClientUserItem* Add(DWORD dwUserID, DWORD dwGameID, LPCWSTR pszNickName);

private:
    CFoyerUserManagerHelper m_Manager;
};
} // namespace WhisperTest
