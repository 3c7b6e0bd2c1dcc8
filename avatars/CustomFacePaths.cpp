#include <windows.h>

#include <cwchar>

#include "avatars/CustomFacePaths.h"
#include "platform/keel/KivEncrypt.h"
#include "platform/keel/KivService.h"

namespace Facet {

bool GetCustomFaceFolder(WCHAR (&szFolder)[MAX_PATH])
{
    szFolder[0] = 0;
    WCHAR szWork[MAX_PATH] = L"";
    if (!CKivService::GetWorkDirectory(szWork, MAX_PATH))
        return false;
    const int n = std::swprintf(szFolder, MAX_PATH, L"%ls\\CustomFace", szWork);
    if (n <= 0 || n >= MAX_PATH)
    {
        szFolder[0] = 0;
        return false;
    }
    return true;
}

bool CreateCustomFaceFolder()
{
    WCHAR szFolder[MAX_PATH];
    if (!GetCustomFaceFolder(szFolder))
        return false;
    ::CreateDirectoryW(szFolder, nullptr);
    const DWORD dwAttributes = ::GetFileAttributesW(szFolder);
    return dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

namespace {
bool JoinName(LPCWSTR pszName, WCHAR (&szPath)[MAX_PATH])
{
    WCHAR szFolder[MAX_PATH];
    if (!GetCustomFaceFolder(szFolder))
        return false;
    const int n = std::swprintf(szPath, MAX_PATH, L"%ls\\%ls", szFolder, pszName);
    if (n <= 0 || n >= MAX_PATH)
    {
        szPath[0] = 0;
        return false;
    }
    return true;
}
} // namespace

bool GetFaceDataPath(DWORD dwUserID, WCHAR (&szPath)[MAX_PATH])
{
    szPath[0] = 0;
    WCHAR szName[32];
    std::swprintf(szName, ARRAYSIZE(szName), L"%lu.DAT", static_cast<unsigned long>(dwUserID));
    return JoinName(szName, szPath);
}

bool GetFacePicturePath(DWORD dwUserID, DWORD dwCustomID, WCHAR (&szPath)[MAX_PATH])
{
    szPath[0] = 0;
    WCHAR szKey[32];
    std::swprintf(szKey, ARRAYSIZE(szKey), L"face_%lu_%lu", static_cast<unsigned long>(dwUserID),
                  static_cast<unsigned long>(dwCustomID));
    WCHAR szDigest[33];
    if (!CKivEncrypt::MD5Encrypt(szKey, szDigest))
        return false;
    return JoinName(szDigest, szPath);
}

} // namespace Facet
