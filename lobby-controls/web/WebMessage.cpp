/*
 * Paints a one-line yellow notice and, separately, gathers a download into a heap buffer that the
 * object owns. OnDataInformation must come first: it allocates the buffer and sets the size
 * against which OnDataStream checks each block before appending it. Painting reads nothing from
 * that buffer, so received data does not change the text shown.
 */
#include <windows.h>

#include <cstring>
#include <new>

#include "lobby-controls/web/WebMessage.h"
#include "platform/framework/Gdi.h"
#include "ui/skin/SkinDialog.h"
#include "ui/skin/SkinResourceManager.h"

namespace
{
const WCHAR kNotice[] = L"系统消息：新游戏即将推出";
const COLORREF kNoticeText = RGB(255, 255, 0);
// Nothing sets the bar's colour; a dark blue of the lobby's skin carries the yellow text.
const COLORREF kNoticeBack = RGB(24, 72, 128);
} // namespace

CWebMessage::CWebMessage()
    : m_crBackColor(kNoticeBack), m_dwReceivedSize(0), m_dwBufferSize(0), m_pcbBuffer(nullptr)
{
}

CWebMessage::~CWebMessage()
{
    delete[] m_pcbBuffer;
}

void CWebMessage::Release()
{
}

void* CWebMessage::QueryInterface(REFGUID guid, DWORD dwQueryVer)
{
    if (InterfaceMatches(guid, dwQueryVer, IID_IDownLoadSink))
        return static_cast<IDownLoadSink*>(this);
    if (InterfaceMatches(guid, dwQueryVer, IID_IUnknownEx))
        return static_cast<IUnknownEx*>(static_cast<IDownLoadSink*>(this));
    return nullptr;
}

bool CWebMessage::OnDownLoadError(BYTE)
{
    return true;
}

bool CWebMessage::OnDownLoadStatus(BYTE)
{
    return true;
}

bool CWebMessage::OnDataStream(const VOID* pcbMailData, WORD wStreamSize)
{
    if (!m_pcbBuffer)
        return false;
    // 64-bit sum: a received size near the top of a DWORD must not wrap past the check.
    if (static_cast<ULONGLONG>(m_dwReceivedSize) + wStreamSize > m_dwBufferSize)
        return false;
    // Tested before the pointer, so null data with size 0 is accepted once a buffer exists.
    if (wStreamSize == 0)
        return true;
    if (!pcbMailData)
        return false;
    std::memcpy(m_pcbBuffer + m_dwReceivedSize, pcbMailData, wStreamSize);
    m_dwReceivedSize += wStreamSize;
    return true;
}

bool CWebMessage::OnDataInformation(DWORD dwTotalFileSize, LPCWSTR, LPCWSTR)
{
    delete[] m_pcbBuffer;
    // Cleared before the allocation, so that a failure leaves a null pointer and zero sizes:
    // OnDataStream then refuses data and the destructor has nothing to free.
    m_pcbBuffer = nullptr;
    m_dwBufferSize = 0;
    m_dwReceivedSize = 0;
    // An announced size of 0 still allocates one byte, but m_dwBufferSize stays 0: an empty block
    // then succeeds and a block of 1 byte is refused.
    m_pcbBuffer = new (std::nothrow) BYTE[dwTotalFileSize ? dwTotalFileSize : 1];
    if (!m_pcbBuffer)
        return false;
    m_dwBufferSize = dwTotalFileSize;
    return true;
}

void CWebMessage::OnPaint()
{
    // The notice bar is a 16-bit picture.
    CBufferDC buffer(this, 16);
    if (!buffer.IsValid())
        return;
    const CRect rcClient = buffer.GetRect();
    buffer.SetBkMode(TRANSPARENT);
    CScopedSelect font(&buffer, CSkinResourceManager::GetSkinFont(CSkinDialog::m_SkinAttribute.m_DefaultFont));
    buffer.FillSolidRect(&rcClient, m_crBackColor);
    buffer.SetTextColor(kNoticeText);
    CRect rcText(5, 0, rcClient.Width(), rcClient.Height());
    buffer.DrawText(kNotice, static_cast<int>(ARRAYSIZE(kNotice) - 1), &rcText,
                    DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
}
