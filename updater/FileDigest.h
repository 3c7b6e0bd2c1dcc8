// SHA-256 through CryptoAPI, fed block by block.
#pragma once

#include <windows.h>
#include <wincrypt.h>

#include <array>

class CSha256
{
public:
    CSha256();
    ~CSha256();
    CSha256(const CSha256&) = delete;
    CSha256& operator=(const CSha256&) = delete;

    // False when the provider cannot be had (then Finish fails too).
    bool Update(const void* pData, DWORD dwSize);
    bool Finish(std::array<BYTE, 32>& digest);

private:
    HCRYPTPROV m_hProv = 0;
    HCRYPTHASH m_hHash = 0;
};
