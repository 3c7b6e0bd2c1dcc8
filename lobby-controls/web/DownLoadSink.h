// The event sink of the outside download library (DownLoad), as far as Commonkit's notice
// bar implements it. The library itself is not part of this build: nothing here starts a
// download.
#pragma once

#include <windows.h>

#include "shared/IUnknownEx.h"

// {B98886A0-3B99-401D-9BF9-5604A8597B76}
inline constexpr GUID IID_IDownLoadSink = {
    0xB98886A0, 0x3B99, 0x401D, {0x9B, 0xF9, 0x56, 0x04, 0xA8, 0x59, 0x7B, 0x76}};

enum enDownLoadError : int
{
    DownLoadError_Server = 0,   // the server refused or answered nonsense
    DownLoadError_Connect = 1,  // no link to the server
};

enum enDownLoadStatus : int
{
    DownLoadStatus_Service = 0,   // data is arriving
    DownLoadStatus_Conclude = 1,  // the download ended
};

struct IDownLoadSink : public IUnknownEx
{
    virtual bool OnDownLoadError(enDownLoadError DownLoadError) = 0;
    virtual bool OnDownLoadStatus(enDownLoadStatus DownLoadStatus) = 0;
    virtual bool OnDataStream(const VOID* pcbMailData, WORD wStreamSize) = 0;
    virtual bool OnDataInformation(DWORD dwTotalFileSize, LPCWSTR pszLocation, LPCWSTR pszFileName) = 0;

protected:
    ~IDownLoadSink() = default;
};
