// One transfer of the updater (the manifest with its signature, or one file): an HTTP or
// HTTPS GET into a local file on a worker thread of its own, reported to a window by
// WM_TASK_PROGRESS per block and WM_TASK_FINISHED at its end.
//
// A file task writes beside its target ("<target>.update") and never over the file in
// use. When the manifest gives the file's length or SHA-256, a body that differs ends the
// task with INET_CHECK_FAILED; so does a body shorter than the length the server announced
// (INET_CONNECT_FAILED: the link broke). The manifest task also fetches the manifest's
// address with ".sig" appended into "<target>.sig".
#pragma once

#include <windows.h>

#include "updater/WorkerThread.h"

#include <array>
#include <atomic>
#include <string>

constexpr UINT WM_TASK_PROGRESS = WM_USER + 100; // wParam: LOWORD block bytes, HIWORD kind; lParam: task
constexpr UINT WM_TASK_FINISHED = WM_USER + 101; // wParam: LOWORD result code, HIWORD kind; lParam: task

constexpr int TASK_KIND_MANIFEST = 1;
constexpr int TASK_KIND_FILE = 2;

// Result codes of WM_TASK_FINISHED.
constexpr WORD INET_OK = 0;
constexpr WORD INET_BAD_URL = 1;          // not an http:// or https:// address
constexpr WORD INET_CONNECT_FAILED = 2;   // the internet layer failed, or the body broke off
constexpr WORD INET_HTTP_STATUS = 6;      // the answer was not 200
constexpr WORD INET_CREATE_FILE = 7;
constexpr WORD INET_CANCELLED = 8;
constexpr WORD INET_CHECK_FAILED = 10;    // the body is not the file the manifest describes

constexpr DWORD INET_BLOCK_SIZE = 1024;
// The most a manifest or its signature may take.
constexpr DWORD INET_MANIFEST_LIMIT = 4u * 1024u * 1024u;
constexpr DWORD INET_SIGNATURE_LIMIT = 4096;

// The text of a result code.
LPCWSTR GetInetResultText(WORD wCode);

class CInetFile : public CWorkerThread
{
public:
    CInetFile();
    ~CInetFile() override;

    // Counts the start, waits for an earlier run, and runs DownloadToFile on a new thread.
    bool Start();

    std::wstring m_strError;     // the text of the last failure a user is shown
    int m_nKind = TASK_KIND_FILE;
    std::wstring m_strTargetPath;
    std::wstring m_strDisplayName;
    std::wstring m_strUrl;
    HWND m_hNotifyWnd = nullptr;
    std::wstring m_strCaption;
    std::atomic<bool> m_bCancel{false};
    int m_nStartCount = 0;
    volatile LONG m_lDownloaded = 0;
    LONG m_lLength = 0;          // from the manifest; 0: not given
    bool m_bRegister = false, m_bZipFile = false, m_bForceOverwrite = false, m_bExecute = false;
    std::wstring m_strExecutePar;
    bool m_bClose = false;
    bool m_bHasDigest = false;
    std::array<BYTE, 32> m_Digest{};

    // The file the body is written to: the target, or beside it for a file task.
    std::wstring GetWritePath() const;
    std::wstring GetSignaturePath() const { return m_strTargetPath + L".sig"; }

protected:
    void Run() override { DownloadToFile(); }

private:
    void DownloadToFile();
    // One GET into one file; bReport posts progress messages and checks the manifest's
    // length and digest.
    WORD Transfer(void* hInternet, const std::wstring& url, const std::wstring& path, bool bReport, DWORD dwLimit);
};
