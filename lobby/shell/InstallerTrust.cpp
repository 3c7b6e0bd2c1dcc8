#include <windows.h>
#include <wincrypt.h>
#include <softpub.h>
#include <wintrust.h>

#include "lobby/shell/InstallerTrust.h"

namespace
{
InstallerTrust FromError(LONG lError)
{
    switch (static_cast<DWORD>(lError))
    {
    case static_cast<DWORD>(TRUST_E_NOSIGNATURE):
    case static_cast<DWORD>(TRUST_E_SUBJECT_FORM_UNKNOWN):
    case static_cast<DWORD>(TRUST_E_PROVIDER_UNKNOWN):
        return InstallerTrust::Unsigned;
    case static_cast<DWORD>(TRUST_E_BAD_DIGEST):
    case static_cast<DWORD>(CRYPT_E_HASH_VALUE):
    case static_cast<DWORD>(TRUST_E_NO_SIGNER_CERT):
        return InstallerTrust::BadSignature;
    case static_cast<DWORD>(CERT_E_UNTRUSTEDROOT):
    case static_cast<DWORD>(CERT_E_CHAINING):
    case static_cast<DWORD>(CERT_E_UNTRUSTEDTESTROOT):
        return InstallerTrust::UntrustedRoot;
    default:
        return InstallerTrust::Refused;
    }
}

// Wine's WinVerifyTrust checks the digest and the signature but answers success for a
// chain that ends at an untrusted root; the Authenticode policy on the signer's chain
// says what Windows would, so it is asked as well, on Windows too.
InstallerTrust CheckSignerChain(HANDLE hStateData)
{
    CRYPT_PROVIDER_DATA* pProvider = WTHelperProvDataFromStateData(hStateData);
    CRYPT_PROVIDER_SGNR* pSigner = pProvider ? WTHelperGetProvSignerFromChain(pProvider, 0, FALSE, 0) : nullptr;
    if (pSigner == nullptr || pSigner->pChainContext == nullptr)
        return InstallerTrust::Refused;
    CERT_CHAIN_POLICY_PARA para{sizeof(para)};
    CERT_CHAIN_POLICY_STATUS status{sizeof(status)};
    if (!CertVerifyCertificateChainPolicy(CERT_CHAIN_POLICY_AUTHENTICODE, pSigner->pChainContext, &para, &status))
        return InstallerTrust::Refused;
    if (status.dwError != 0)
        return FromError(static_cast<LONG>(status.dwError));
    if (pSigner->pChainContext->TrustStatus.dwErrorStatus & CERT_TRUST_IS_UNTRUSTED_ROOT)
        return InstallerTrust::UntrustedRoot;
    return InstallerTrust::Trusted;
}
} // namespace

InstallerTrust CheckInstallerTrust(LPCWSTR pszPath)
{
    if (pszPath == nullptr || pszPath[0] == 0)
        return InstallerTrust::Refused;
    WINTRUST_FILE_INFO file{sizeof(file)};
    file.pcwszFilePath = pszPath;
    GUID action = WINTRUST_ACTION_GENERIC_VERIFY_V2;
    WINTRUST_DATA data{sizeof(data)};
    data.dwUIChoice = WTD_UI_NONE;
    // Revocation needs the network of the publisher's CA, which a test prefix or an
    // offline machine does not have; the root's trust is what is decided here.
    data.fdwRevocationChecks = WTD_REVOKE_NONE;
    data.dwUnionChoice = WTD_CHOICE_FILE;
    data.pFile = &file;
    data.dwStateAction = WTD_STATEACTION_VERIFY;
    data.dwProvFlags = WTD_CACHE_ONLY_URL_RETRIEVAL;
    const LONG lResult = WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &data);
    const InstallerTrust trust = lResult == ERROR_SUCCESS ? CheckSignerChain(data.hWVTStateData) : FromError(lResult);
    data.dwStateAction = WTD_STATEACTION_CLOSE;
    WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &data);
    return trust;
}
