#include <windows.h>
#include <wincrypt.h>

#include "updater/ManifestSignature.h"

#include <algorithm>
#include <vector>

namespace {

// The publisher's release key; its private half never leaves the publisher.
constexpr WCHAR kBuiltInPublisherKey[] =
    L"MIIBIjANBgkqhkiG9w0BAQEFAAOCAQ8AMIIBCgKCAQEAm5kqZL6rDtVCHyPiSMVFvyrdas+vy12+"
    L"5oQIDqD3x0dgeT4VRJp/72sSoxfM6+sTwlRfaqfb/gjr9dDxigjr7SozCA+at3eJRtFunEfa0MrS"
    L"8hrzADRYtEAgycz45ZCf1yEFA+UjftQHTwj0UB6gCXccNcQW/ERooDGJrkuiG9zTL4tAmwAMvBYJ"
    L"ASEqgSxtcRjh8ZPB1XxPbFKexEZBrEOahykQI2i3/BfoGy7eSGCtBjwTFtNCnR2aGkfj3du7phyK"
    L"2fmtMMvmQvvkhpg5PfhFVCcOUOBt+UPTcA9/gYRUGt1psA4Q/WQPZH7/D/jbLPeEQZPWhMRrX18v"
    L"KLxEbwIDAQAB";

class CVerifier
{
public:
    ~CVerifier()
    {
        if (m_hHash != 0)
            CryptDestroyHash(m_hHash);
        if (m_hKey != 0)
            CryptDestroyKey(m_hKey);
        if (m_pInfo != nullptr)
            LocalFree(m_pInfo);
        if (m_hProv != 0)
            CryptReleaseContext(m_hProv, 0);
    }

    bool Verify(const std::string& manifest, const std::string& signature, LPCWSTR pszKey)
    {
        DWORD dwDer = 0;
        if (!CryptStringToBinaryW(pszKey, 0, CRYPT_STRING_BASE64_ANY, nullptr, &dwDer, nullptr, nullptr) || dwDer == 0)
            return false;
        std::vector<BYTE> der(dwDer);
        if (!CryptStringToBinaryW(pszKey, 0, CRYPT_STRING_BASE64_ANY, der.data(), &dwDer, nullptr, nullptr))
            return false;
        DWORD dwInfo = 0;
        if (!CryptDecodeObjectEx(X509_ASN_ENCODING, X509_PUBLIC_KEY_INFO, der.data(), dwDer, CRYPT_DECODE_ALLOC_FLAG,
                                 nullptr, &m_pInfo, &dwInfo))
            return false;
        if (!CryptAcquireContextW(&m_hProv, nullptr, nullptr, PROV_RSA_AES, CRYPT_VERIFYCONTEXT))
            return false;
        auto* pInfo = static_cast<CERT_PUBLIC_KEY_INFO*>(m_pInfo);
        if (strcmp(pInfo->Algorithm.pszObjId, szOID_RSA_RSA) != 0 ||
            !CryptImportPublicKeyInfo(m_hProv, X509_ASN_ENCODING, pInfo, &m_hKey))
            return false;
        if (!CryptCreateHash(m_hProv, CALG_SHA_256, 0, 0, &m_hHash) ||
            !CryptHashData(m_hHash, reinterpret_cast<const BYTE*>(manifest.data()), static_cast<DWORD>(manifest.size()), 0))
            return false;
        // CryptoAPI takes the signature least significant byte first.
        std::vector<BYTE> reversed(signature.rbegin(), signature.rend());
        return CryptVerifySignatureW(m_hHash, reversed.data(), static_cast<DWORD>(reversed.size()), m_hKey, nullptr, 0) !=
               FALSE;
    }

private:
    HCRYPTPROV m_hProv = 0;
    HCRYPTKEY m_hKey = 0;
    HCRYPTHASH m_hHash = 0;
    void* m_pInfo = nullptr;
};

} // namespace

bool VerifyManifestSignature(const std::string& manifest, const std::string& signature, LPCWSTR pszPublicKeyBase64)
{
    if (signature.empty() || signature.size() > 1024 || pszPublicKeyBase64 == nullptr || *pszPublicKeyBase64 == 0)
        return false;
    CVerifier verifier;
    return verifier.Verify(manifest, signature, pszPublicKeyBase64);
}

LPCWSTR GetBuiltInPublisherKey()
{
    return kBuiltInPublisherKey;
}
