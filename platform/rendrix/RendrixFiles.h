// Small helpers the Rendrix classes share (not exported).
#pragma once

#include <windows.h>

#include <vector>

namespace Rendrix
{
template <typename T> void Release(T*& p)
{
    if (p != nullptr)
        p->Release();
    p = nullptr;
}

// The whole file, when it is not empty and at most cbMax bytes long.
bool ReadWholeFile(LPCWSTR pszFileName, DWORD cbMax, std::vector<BYTE>& bytes);
// A resource's bytes and size; null when the module has no such resource.
const void* FindResourceData(HINSTANCE hInstance, LPCWSTR pszResource, LPCWSTR pszType, DWORD& cbData);
} // namespace Rendrix
