// One installer download of the client download dialog: a hidden window (while its
// installer runs) that is DownLoad's event sink. It writes the data to
// "<work>\DownLoad\<name>.KIVD", gives the file its final name when complete, runs it once
// its signature is trusted, waits for it to end and tells its dialog at every change.
#pragma once

#include <windows.h>

#include "platform/download/DownLoad.h"
#include "platform/framework/Wnd.h"

// Sent by an item to its dialog whenever its status or data changes: wParam the item.
constexpr UINT WM_DOWNLOAD_ITEM_STATUS = 1124;

constexpr BYTE DOWNLOAD_ITEM_IDLE = 0;
constexpr BYTE DOWNLOAD_ITEM_CONNECT = 1;
constexpr BYTE DOWNLOAD_ITEM_DOWNLOAD = 2;
constexpr BYTE DOWNLOAD_ITEM_INSTALL = 3;
constexpr BYTE DOWNLOAD_ITEM_FAILED = 4;
constexpr BYTE DOWNLOAD_ITEM_INSTALLED = 5;

// Why a failed item failed, when it is not the transfer.
constexpr BYTE DOWNLOAD_REFUSED_NONE = 0;
constexpr BYTE DOWNLOAD_REFUSED_NAME = 1;      // the address gave no bare file name
constexpr BYTE DOWNLOAD_REFUSED_SIGNATURE = 2; // the installer's signature is not trusted

class CDownloadItemWnd : public CWnd, public IDownLoadSink
{
public:
    static constexpr UINT_PTR IDT_INSTALL_WATCH = 200;
    static constexpr UINT kInstallWatchElapse = 100;
    static constexpr DWORD kSpeedInterval = 2000;
    static constexpr UINT kWindowID = 100;

    CDownloadItemWnd();
    ~CDownloadItemWnd() override;

    // From status 0 or 4 only.
    bool StartDownload(LPCWSTR pszClientName, LPCWSTR pszProcessName, WORD wKindID, WORD wServerID);
    bool StopDownload();
    void SetOwner(CWnd* pOwner) { m_pOwner = pOwner; }

    BYTE GetStatus() const { return m_cbStatus; }
    BYTE GetRefusal() const { return m_cbRefusal; }
    DWORD GetSpeed() const { return m_dwSpeed; }
    DWORD GetReceived() const { return m_dwReceived; }
    DWORD GetTotalSize() const { return m_dwTotalSize; }
    WORD GetKindID() const { return m_wKindID; }
    WORD GetServerID() const { return m_wServerID; }
    LPCWSTR GetClientName() const { return m_szClientName; }
    LPCWSTR GetProcessName() const { return m_szProcessName; }
    // What the dialog shows after the name: the status text, or why it was refused.
    LPCWSTR GetStatusText() const;

    // The local name the download's address gives: its part after the last "/", taken
    // only when it is a bare file name of letters, digits and ". _ - ( )" (no "%", no
    // separator, drive or stream, not "." or ".."), at most MAX_PATH - 16 characters.
    static bool LocalNameFromLocation(LPCWSTR pszLocation, WCHAR* pszName, int nCapacity);
    // "<work>\DownLoad"; false when the work folder is unknown.
    static bool GetDownloadFolder(WCHAR* pszFolder, int nCapacity);

    // IUnknownEx
    void Release() override {}
    void* QueryInterface(REFGUID guid, DWORD version) override;
    // IDownLoadSink
    bool OnDownLoadError(BYTE cbErrorKind) override;
    bool OnDownLoadStatus(BYTE cbStatusKind) override;
    bool OnDataStream(const VOID* pData, WORD wDataSize) override;
    bool OnDataInformation(DWORD dwTotalSize, LPCWSTR pszContentType, LPCWSTR pszLocation) override;

protected:
    void OnTimer(UINT_PTR nIDEvent) override;

private:
    bool CreateLocalFile(LPCWSTR pszLocation);
    void CloseLocalFile(bool bDelete);
    bool Install();
    void NotifyOwner();
    void CloseProcess();

    BYTE m_cbStatus = DOWNLOAD_ITEM_IDLE;
    DWORD m_dwSpeed = 0;
    DWORD m_dwLastReceived = 0;
    DWORD m_dwLastTick = 0;
    DWORD m_dwReceived = 0;
    DWORD m_dwTotalSize = 0;
    WORD m_wKindID = 0;
    WORD m_wServerID = 0;
    WCHAR m_szClientName[32] = {};
    WCHAR m_szProcessName[32] = {};
    HANDLE m_hLocalFile = INVALID_HANDLE_VALUE; // owned, open while data arrives
    WCHAR m_szLocalPath[MAX_PATH] = {};
    CDownLoad m_DownLoad;
    CWnd* m_pOwner = nullptr; // borrowed: the dialog
    PROCESS_INFORMATION m_ProcessInfo{};
    BYTE m_cbRefusal = DOWNLOAD_REFUSED_NONE;
};
