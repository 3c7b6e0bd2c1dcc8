/*
 * Loads bytes for the other classes, either from a file into a caller's vector or from a module's
 * resources by pointer.
 */
#include "platform/rendrix/RendrixFiles.h"

namespace Rendrix
{
bool ReadWholeFile(LPCWSTR pszFileName, DWORD cbMax, std::vector<BYTE>& bytes)
{
    HANDLE hFile = ::CreateFileW(pszFileName, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size{};
    bool bRead = false;
    // The limit is checked before allocating, and it also ensures that the 64-bit size fits the
    // DWORD that ReadFile takes.
    if (::GetFileSizeEx(hFile, &size) && size.QuadPart > 0 && size.QuadPart <= LONGLONG(cbMax))
    {
        bytes.resize(size_t(size.QuadPart));
        DWORD cbRead = 0;
        // A short read counts as failure; bytes then holds a partly filled buffer that the caller
        // must ignore.
        bRead = ::ReadFile(hFile, bytes.data(), DWORD(bytes.size()), &cbRead, nullptr) && cbRead == bytes.size();
    }
    ::CloseHandle(hFile);
    return bRead;
}

const void* FindResourceData(HINSTANCE hInstance, LPCWSTR pszResource, LPCWSTR pszType, DWORD& cbData)
{
    cbData = 0;
    HRSRC hResource = ::FindResourceW(hInstance, pszResource, pszType);
    HGLOBAL hData = hResource != nullptr ? ::LoadResource(hInstance, hResource) : nullptr;
    const void* pData = hData != nullptr ? ::LockResource(hData) : nullptr;
    if (pData != nullptr)
        cbData = ::SizeofResource(hInstance, hResource);
    // The pointer leads into the loaded module, so it is not freed and is valid only while that
    // module stays loaded.
    return pData;
}
} // namespace Rendrix
