#pragma once
// The IDownLoad component: a hidden message window of the creating thread takes the
// worker's records and hands them to the sink while they belong to the current download.
#include <windows.h>

#include "platform/download/DownLoad.h"

class CDownLoadTransfer;
struct tagDownLoadEvent;

class CDownLoadService final : public IDownLoad
{
public:
    // Null when the window cannot be had.
    static CDownLoadService* Create();
    static void UnregisterWindowClass(HINSTANCE instance);

    // IUnknownEx
    void Release() override;
    void* QueryInterface(REFGUID guid, DWORD version) override;

    // IDownLoad
    bool PerformDownLoad(LPCWSTR pszUrl, IUnknownEx* pIUnknownEx) override;
    VOID CloseDownLoad() override;
    BYTE GetDownLoadStatus() override { return m_pTransfer != nullptr ? DOWNLOAD_STATE_RUNNING : DOWNLOAD_STATE_IDLE; }

private:
    CDownLoadService() = default;
    ~CDownLoadService();

    static LRESULT CALLBACK WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    void Deliver(tagDownLoadEvent* pEvent);
    // Drops the records still queued for the window.
    void DrainEvents();
    static void FreeEvent(tagDownLoadEvent* pEvent);

    // Calls into the sink count as dispatch, so a Release from inside one defers the
    // delete until the outermost call has returned.
    class CDispatch;

    HWND m_hWnd = nullptr; // owned
    IDownLoadSink* m_pSink = nullptr;
    CDownLoadTransfer* m_pTransfer = nullptr; // one reference, while a download runs
    DWORD m_dwGeneration = 0;                 // changes with every start and end
    int m_nDispatchDepth = 0;
    bool m_bReleased = false;
};
