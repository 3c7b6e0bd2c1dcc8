#pragma once
// One transfer on a worker thread of its own. The worker never touches a window: each
// event is a record posted to the owner's hidden window, and data records take a credit
// each, which the owner gives back once it has delivered them, so a slow owner holds the
// worker back instead of filling its message queue.
#include <windows.h>
#include <wininet.h>

#include <atomic>
#include <string>
#include <vector>

class CDownLoadTransfer;

// What the worker posts (lParam of the owner's event message).
struct tagDownLoadEvent
{
    enum Kind : BYTE { Error, Status, Information, Data };
    Kind kind;
    BYTE cbCode = 0;          // error or status kind
    DWORD dwTotalSize = 0;    // Information
    std::wstring strContentType, strLocation;
    std::vector<BYTE> data;
    CDownLoadTransfer* pTransfer = nullptr; // holds a reference
    DWORD dwGeneration = 0;
};

class CDownLoadTransfer
{
public:
    // Outstanding data records before the worker waits.
    static constexpr LONG kDataCredit = 32;

    // Starts the worker; null when it cannot. The owner holds the one reference returned.
    static CDownLoadTransfer* Start(LPCWSTR pszUrl, HWND hWndOwner, UINT uMessage, DWORD dwGeneration);

    void AddRef() { InterlockedIncrement(&m_nRefs); }
    void Release();
    // Stops the worker at its next step and aborts the request it waits in; no record
    // is posted after this returns (those posted before are the owner's to drop).
    void Cancel();
    // The owner has delivered (or dropped) one data record.
    void ReturnCredit() { ReleaseSemaphore(m_hCredit, 1, nullptr); }

private:
    CDownLoadTransfer() = default;
    ~CDownLoadTransfer();

    static DWORD WINAPI ThreadMain(LPVOID pParameter);
    void Run();
    // Gives false for a GET that must end (cancelled, or the record could not be posted).
    bool Post(tagDownLoadEvent* pEvent);
    bool PostError(BYTE cbError);
    void CloseHandles();
    bool Cancelled() const { return m_bCancelled.load(); }

    LONG m_nRefs = 1;
    std::wstring m_strUrl;
    HWND m_hWndOwner = nullptr; // borrowed
    UINT m_uMessage = 0;
    DWORD m_dwGeneration = 0;
    std::atomic<bool> m_bCancelled{false};
    HANDLE m_hCancel = nullptr;  // owned, manual reset
    HANDLE m_hCredit = nullptr;  // owned
    // Guards the two handles and the posting, so Cancel waits for a post under way.
    CRITICAL_SECTION m_Lock;
    HINTERNET m_hSession = nullptr;
    HINTERNET m_hRequest = nullptr;
};
