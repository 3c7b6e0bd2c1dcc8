#include <windows.h>

#include "updater/FileDigest.h"

CSha256::CSha256()
{
    if (CryptAcquireContextW(&m_hProv, nullptr, nullptr, PROV_RSA_AES, CRYPT_VERIFYCONTEXT) &&
        !CryptCreateHash(m_hProv, CALG_SHA_256, 0, 0, &m_hHash))
        m_hHash = 0;
}

CSha256::~CSha256()
{
    if (m_hHash != 0)
        CryptDestroyHash(m_hHash);
    if (m_hProv != 0)
        CryptReleaseContext(m_hProv, 0);
}

bool CSha256::Update(const void* pData, DWORD dwSize)
{
    return m_hHash != 0 && (dwSize == 0 || CryptHashData(m_hHash, static_cast<const BYTE*>(pData), dwSize, 0));
}

bool CSha256::Finish(std::array<BYTE, 32>& digest)
{
    DWORD dwSize = static_cast<DWORD>(digest.size());
    return m_hHash != 0 && CryptGetHashParam(m_hHash, HP_HASHVAL, digest.data(), &dwSize, 0) && dwSize == digest.size();
}
