// CWebMessage: a one-line notice bar with the fixed system notice, and a download sink that
// collects a downloaded notice into a buffer of the size the download announced. Nothing
// in the system starts such a download.
#pragma once

#include <windows.h>

#include "lobby-controls/CommonkitApi.h"
#include "lobby-controls/web/DownLoadSink.h"
#include "platform/framework/Wnd.h"

class COMMONKIT_API CWebMessage : public CWnd, public IDownLoadSink
{
public:
    CWebMessage();
    ~CWebMessage() override;

    // IUnknownEx: the bar is owned by its window's owner, never counted.
    void Release() override;
    void* QueryInterface(REFGUID guid, DWORD dwQueryVer) override;

    // IDownLoadSink
    bool OnDownLoadError(BYTE cbErrorKind) override;
    bool OnDownLoadStatus(BYTE cbStatusKind) override;
    // False without a buffer or when the data would run past its end (nothing is copied).
    bool OnDataStream(const VOID* pcbMailData, WORD wStreamSize) override;
    // Drops the old buffer and makes one of the announced size, received size 0. False
    // when that much memory cannot be had: the bar then holds no buffer.
    bool OnDataInformation(DWORD dwTotalFileSize, LPCWSTR pszContentType, LPCWSTR pszLocation) override;

    COLORREF GetBackColor() const { return m_crBackColor; }
    DWORD GetReceivedSize() const { return m_dwReceivedSize; }
    DWORD GetBufferSize() const { return m_dwBufferSize; }
    const BYTE* GetBuffer() const { return m_pcbBuffer; }

protected:
    void OnPaint() override;

    COLORREF m_crBackColor;
    DWORD m_dwReceivedSize;
    DWORD m_dwBufferSize;
    BYTE* m_pcbBuffer;
    // Made and destroyed with the bar, never started: it loads nothing until then.
    CDownLoad m_DownLoad;
};
