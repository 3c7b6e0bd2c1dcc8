// The update dialog: one run from the signed manifest to the hand-back, shown in a 421 x 222
// window or silently in a window of no size, with an animated tray icon in both modes.
//
// Phases: the manifest and its signature are fetched (kind-1 task); the manifest is taken
// only when the signature verifies against the publisher's key and every path stays in its
// folder; the stale entries' files are fetched one after another, each checked against the
// manifest's length and SHA-256 and left beside its target; once all have arrived they are
// put in place, the verified ones marked so are run or registered, and the lobby is told
// (or started). Any failure leaves every old file as it was and hands back 0.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include "platform/framework/Dialog.h"
#include "shared/CriticalSection.h"
#include "updater/DownloadManager.h"
#include "updater/StagedFiles.h"
#include "updater/UpdateManifest.h"
#include "updater/UpdateServerList.h"

#include <string>

constexpr UINT WM_TRAY_NOTIFY = WM_USER + 102;
constexpr UINT IDC_QUEUE_MANIFEST = 1005;
constexpr UINT_PTR TIMER_START_TASKS = 1000;
constexpr UINT_PTR TIMER_REPAINT = 1001;
constexpr int UPDATE_WINDOW_WIDTH = 421;
constexpr int UPDATE_WINDOW_HEIGHT = 222;

class CUpdateDialog : public CDialog
{
public:
    CUpdateDialog(const std::wstring& strManifestUrl, const std::wstring& strPublisherKey);
    ~CUpdateDialog() override;

    bool m_bVisible = true;

    void StartUpdate();
    void QueueManifestTask();
    void SetStatusText(const std::wstring& text);

protected:
    BOOL OnInitDialog() override;
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnSysCommand(UINT nID, LPARAM lParam) override;
    void OnDestroy() override;
    void OnOK() override {}
    void OnCancel() override {}

private:
    void OnTaskProgress(CInetFile* pTask, WORD wBytes);
    void OnTaskFinished(CInetFile* pTask, WORD wCode, int nKind);
    // The manifest task ended well: verify, read, thin and queue. False: handed back 0.
    void TakeManifest(CInetFile* pTask);
    void QueueFileTasks(const std::wstring& strCaption);
    void FinishFiles();
    void HandBack(bool bResult);
    void ShowVisible();
    void Paint(HDC hDC);

    std::wstring m_strManifestUrl, m_strPublisherKey;
    HICON m_hIcon = nullptr;
    bool m_bDrag = false;
    std::wstring m_strStatus;
    HBITMAP m_hBack = nullptr, m_hProgress = nullptr;
    int m_nFilePercent = 0, m_nTotalPercent = 0;
    HFONT m_hFont = nullptr;
    UINT32 m_nStaleCount = 0;
    UINT32 m_nStaleTotal = 0;
    UINT32 m_nDownloadedTotal = 0;
    CCriticalSection m_Lock;
    CUpdateServerList m_Servers;
    CUpdateManifest m_Manifest;
    CDownloadManager m_Downloads;
    CStagedFiles m_Staged;
    int m_nRunningLimit = 5, m_nRunningCount = 0;
    bool m_bTray = false;
    NOTIFYICONDATAW m_TrayData{};
    UINT m_nTrayFrame = 0;
    bool m_bFailed = false;     // a failure of this run was handed back
    bool m_bHandedBack = false;
};
