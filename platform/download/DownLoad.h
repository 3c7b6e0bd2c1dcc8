#pragma once
// DownLoad.dll: one HTTP or HTTPS transfer at a time (WinINet on a worker thread of its
// own), whose events come to the owner's sink on the thread that started it, from that
// thread's message loop. Loaded by name through CDownLoadHelper; CDownLoad is the object
// owners keep, loading the library with its first download.
#include <windows.h>

#include "shared/ComponentLoader.h"
#include "shared/IUnknownEx.h"

// {B98886A0-3B99-401D-9BF9-5604A8597B76}
inline constexpr GUID IID_IDownLoadSink = {
    0xB98886A0, 0x3B99, 0x401D, {0x9B, 0xF9, 0x56, 0x04, 0xA8, 0x59, 0x7B, 0x76}};
// {4C1D0E52-7F7A-4B8E-9A51-2D3C8E6F1B07}
inline constexpr GUID IID_IDownLoad = {
    0x4C1D0E52, 0x7F7A, 0x4B8E, {0x9A, 0x51, 0x2D, 0x3C, 0x8E, 0x6F, 0x1B, 0x07}};

// OnDownLoadStatus values.
constexpr BYTE DOWNLOAD_STATUS_BEGIN = 1;    // the server answered 200; data follows
constexpr BYTE DOWNLOAD_STATUS_COMPLETE = 2; // every byte announced has arrived

// OnDownLoadError values. After an error no other event of that download comes.
constexpr BYTE DOWNLOAD_ERROR_ADDRESS = 1;  // no http:// or https:// address
constexpr BYTE DOWNLOAD_ERROR_CONNECT = 2;  // name, connect, TLS or request failure
constexpr BYTE DOWNLOAD_ERROR_HTTP = 3;     // the server answered with a status other than 200
constexpr BYTE DOWNLOAD_ERROR_BROKEN = 4;   // the transfer ended before its announced size
constexpr BYTE DOWNLOAD_ERROR_TOO_LARGE = 5; // more than DOWNLOAD_MAX_SIZE bytes, announced or sent
constexpr BYTE DOWNLOAD_ERROR_TIMEOUT = 6;  // nothing arrived for DOWNLOAD_IDLE_TIMEOUT ms

// GetDownLoadStatus values.
constexpr BYTE DOWNLOAD_STATE_IDLE = 0;     // never started, finished, failed or closed
constexpr BYTE DOWNLOAD_STATE_RUNNING = 1;

constexpr DWORD DOWNLOAD_MAX_SIZE = 1024u * 1024u * 1024u;
constexpr DWORD DOWNLOAD_IDLE_TIMEOUT = 30000;
// The most data one OnDataStream carries.
constexpr WORD DOWNLOAD_MAX_CHUNK = 16384;

// Implemented by the owner. Every call comes on the thread that called PerformDownLoad,
// from its message loop; the owner may call CloseDownLoad or PerformDownLoad from inside
// one. A false answer from any of them ends the download as CloseDownLoad does.
struct IDownLoadSink : IUnknownEx
{
    virtual bool OnDownLoadError(BYTE cbErrorKind) = 0;
    virtual bool OnDownLoadStatus(BYTE cbStatusKind) = 0;
    // Data in arrival order; pData is valid during the call only.
    virtual bool OnDataStream(const VOID* pData, WORD wDataSize) = 0;
    // Once per download, after DOWNLOAD_STATUS_BEGIN and before the first data: the size
    // the server announced (0 when it gave none), its content type, and the address the
    // data comes from (the last one after redirects). The address is the server's text:
    // an owner that makes a file name of it must check the name.
    virtual bool OnDataInformation(DWORD dwTotalSize, LPCWSTR pszContentType, LPCWSTR pszLocation) = 0;

protected:
    ~IDownLoadSink() = default;
};

struct IDownLoad : IUnknownEx
{
    // Starts a GET of the address (ending one under way, silently). Asks pIUnknownEx for
    // IDownLoadSink with KIV_INTERFACE_VERSION. False, and no event, when the sink does
    // not give it or the worker cannot start; a bad address starts and ends with
    // DOWNLOAD_ERROR_ADDRESS.
    virtual bool PerformDownLoad(LPCWSTR pszUrl, IUnknownEx* pIUnknownEx) = 0;
    // Ends the download under way; no event of it comes after this returns.
    virtual VOID CloseDownLoad() = 0;
    virtual BYTE GetDownLoadStatus() = 0;

protected:
    ~IDownLoad() = default;
};

class CDownLoadHelper : public CComponentLoader<IDownLoad>
{
public:
    CDownLoadHelper()
        : CComponentLoader(IID_IDownLoad, KIV_INTERFACE_VERSION, L"DownLoad.dll", "CreateDownLoad")
    {
    }
};

// The owner's object: loads DownLoad.dll with the first download and keeps it.
class CDownLoad
{
public:
    CDownLoad() = default;
    CDownLoad(const CDownLoad&) = delete;
    CDownLoad& operator=(const CDownLoad&) = delete;

    bool PerformDownLoad(LPCWSTR pszUrl, IUnknownEx* pIUnknownEx)
    {
        if (m_Helper.GetInterface() == nullptr && !m_Helper.LoadComponent())
            return false;
        return m_Helper->PerformDownLoad(pszUrl, pIUnknownEx);
    }
    VOID CloseDownLoad()
    {
        if (m_Helper.GetInterface() != nullptr)
            m_Helper->CloseDownLoad();
    }
    BYTE GetDownLoadStatus() const
    {
        return m_Helper.GetInterface() != nullptr ? m_Helper->GetDownLoadStatus() : DOWNLOAD_STATE_IDLE;
    }
    LPCWSTR GetErrorDescribe() const { return m_Helper.GetErrorDescribe(); }

private:
    CDownLoadHelper m_Helper;
};
