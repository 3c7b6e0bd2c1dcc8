#include <windows.h>
#include <shlwapi.h>

#include <cstring>
#include <cwchar>
#include <map>
#include <new>

#include "avatars/CustomFaceManager.h"
#include "avatars/CustomFacePaths.h"
#include "platform/framework/Image.h"
#include "platform/keel/KivRegKey.h"

namespace {

constexpr WCHAR kDefaultWebAddress[] = L"http://face.quenby.cn";

// Only the web's own schemes are fetched: anything else (an empty text, a file name)
// would only fail in the downloader or reach places a face has no business in.
bool IsWebAddress(LPCWSTR pszAddress)
{
    return pszAddress != nullptr &&
           (::StrCmpNIW(pszAddress, L"http://", 7) == 0 || ::StrCmpNIW(pszAddress, L"https://", 8) == 0);
}

// Copies at most size - 1 characters, always terminated.
template <size_t N>
void CopyCut(WCHAR (&szTarget)[N], LPCWSTR pszSource)
{
    const size_t n = wcsnlen(pszSource, N - 1);
    std::wmemcpy(szTarget, pszSource, n);
    szTarget[n] = 0;
}

// A picture is kept only when it decodes: a body that is no picture is never cached, so
// the system face stays in its place.
bool IsDecodablePicture(const BYTE* pcbData, DWORD dwSize)
{
    if (dwSize == 0)
        return false;
    IStream* pStream = ::SHCreateMemStream(pcbData, dwSize);
    if (pStream == nullptr)
        return false;
    CImage image;
    const bool bDecoded = SUCCEEDED(image.Load(pStream)) && !image.IsNull() && image.GetWidth() > 0 &&
                          image.GetHeight() > 0;
    pStream->Release();
    return bDecoded;
}

// Writes the whole file or nothing: a cut file is removed again.
bool WriteWholeFile(LPCWSTR pszPath, const void* pData, DWORD dwSize)
{
    HANDLE hFile = ::CreateFileW(pszPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return false;
    DWORD dwWritten = 0;
    const bool bWritten = ::WriteFile(hFile, pData, dwSize, &dwWritten, nullptr) && dwWritten == dwSize &&
                          ::SetEndOfFile(hFile);
    ::CloseHandle(hFile);
    if (!bWritten)
        ::DeleteFileW(pszPath);
    return bWritten;
}

// Per user, the custom id whose picture came as no picture or too large. Kept for the
// process, past any one manager: every record of that user would fetch it again, and it
// would fail again, until the user's face changes.
std::map<DWORD, DWORD>& RefusedPictures()
{
    static std::map<DWORD, DWORD> s_Refused;
    return s_Refused;
}

bool IsRefusedPicture(DWORD dwUserID, DWORD dwCustomID)
{
    const auto found = RefusedPictures().find(dwUserID);
    return found != RefusedPictures().end() && found->second == dwCustomID;
}

} // namespace

// Counts the manager's DownLoad events under way; the last one out does a delete put off.
class CCustomFaceManager::CEventScope
{
public:
    explicit CEventScope(CCustomFaceManager* pManager) : m_pManager(pManager) { ++m_pManager->m_nEventDepth; }
    ~CEventScope()
    {
        if (--m_pManager->m_nEventDepth == 0 && m_pManager->m_bReleased)
            delete m_pManager;
    }
    CEventScope(const CEventScope&) = delete;
    CEventScope& operator=(const CEventScope&) = delete;

private:
    CCustomFaceManager* m_pManager;
};

CCustomFaceManager* CCustomFaceManager::m_pCustomFaceManager = nullptr;
bool CCustomFaceManager::m_bInstanceMade = false;

CCustomFaceManager::CCustomFaceManager() : m_pPictureBuffer(new BYTE[CUSTOM_FACE_PICTURE_LIMIT])
{
    if (m_pCustomFaceManager == nullptr)
        m_pCustomFaceManager = this;
}

CCustomFaceManager::~CCustomFaceManager()
{
    // No event of a transfer under way may reach a manager that is gone.
    m_DownLoad.CloseDownLoad();
    if (m_pCustomFaceManager == this)
    {
        m_pCustomFaceManager = nullptr;
        m_bInstanceMade = false;
    }
}

CCustomFaceManager* CCustomFaceManager::GetInstance()
{
    if (m_pCustomFaceManager == nullptr)
    {
        // The constructor makes itself the instance; FreeInstance ends it.
        try
        {
            new CCustomFaceManager();
            m_bInstanceMade = m_pCustomFaceManager != nullptr;
        }
        catch (const std::bad_alloc&)
        {
            return nullptr;
        }
    }
    return m_pCustomFaceManager;
}

void CCustomFaceManager::FreeInstance()
{
    if (m_pCustomFaceManager != nullptr && m_bInstanceMade)
        m_pCustomFaceManager->DeleteWhenIdle();
}

void CCustomFaceManager::Release()
{
    DeleteWhenIdle();
}

void CCustomFaceManager::DeleteWhenIdle()
{
    if (m_bReleased)
        return;
    if (m_nEventDepth == 0)
    {
        delete this;
        return;
    }
    // Inside an event: nothing more starts, nothing more of the transfer comes, and no
    // GetInstance answers this manager; the event's scope deletes it on the way out.
    m_bReleased = true;
    m_DownLoad.CloseDownLoad();
    m_cbRunning = kRunNone;
    m_FaceQueue.clear();
    m_PictureQueue.clear();
    m_pICustomFaceEvent = nullptr;
    if (m_pCustomFaceManager == this)
    {
        m_pCustomFaceManager = nullptr;
        m_bInstanceMade = false;
    }
}

void* CCustomFaceManager::QueryInterface(REFGUID guid, DWORD version)
{
    if (InterfaceMatches(guid, version, IID_IDownLoadSink, VER_ICustomFaceManager))
        return static_cast<IDownLoadSink*>(this);
    if (InterfaceMatches(guid, version, IID_ICustomFaceManager, VER_ICustomFaceManager))
        return static_cast<ICustomFaceManager*>(this);
    if (InterfaceMatches(guid, version, IID_IUnknownEx, VER_ICustomFaceManager))
        return static_cast<IUnknownEx*>(static_cast<ICustomFaceManager*>(this));
    return nullptr;
}

bool CCustomFaceManager::SetCustomFaceEvent(IUnknownEx* pIUnknownEx)
{
    if (pIUnknownEx == nullptr)
    {
        m_pICustomFaceEvent = nullptr;
        return true;
    }
    auto* pEvent = static_cast<ICustomFaceEvent*>(pIUnknownEx->QueryInterface(IID_ICustomFaceEvent, VER_ICustomFaceEvent));
    if (pEvent == nullptr)
        return false;
    m_pICustomFaceEvent = pEvent;
    return true;
}

bool CCustomFaceManager::LoadUserCustomFace(DWORD dwUserID, DWORD dwCustomID, tagCustomFaceInfo& CustomFaceInfo)
{
    WCHAR szPath[MAX_PATH];
    if (!Facet::GetFaceDataPath(dwUserID, szPath))
        return false;
    HANDLE hFile = ::CreateFileW(szPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                 nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return false;
    BYTE cbFile[CUSTOM_FACE_FILE_SIZE];
    DWORD dwRead = 0;
    LARGE_INTEGER size = {};
    const bool bRead = ::GetFileSizeEx(hFile, &size) && size.QuadPart == CUSTOM_FACE_FILE_SIZE &&
                       ::ReadFile(hFile, cbFile, sizeof(cbFile), &dwRead, nullptr) && dwRead == sizeof(cbFile);
    ::CloseHandle(hFile);
    if (!bRead)
        return false;
    DWORD dwFileCustomID = 0, dwRecordSize = 0;
    std::memcpy(&dwFileCustomID, cbFile, sizeof(DWORD));
    std::memcpy(&dwRecordSize, cbFile + sizeof(DWORD), sizeof(DWORD));
    if (dwFileCustomID != dwCustomID || dwRecordSize != CUSTOM_FACE_RECORD_SIZE)
        return false;
    std::memcpy(&CustomFaceInfo, cbFile + sizeof(DWORD), CUSTOM_FACE_RECORD_SIZE);
    return true;
}

bool CCustomFaceManager::LoadUserCustomFace(DWORD dwUserID, DWORD dwCustomID)
{
    for (size_t i = 0; i < m_FaceQueue.size(); ++i)
    {
        tagFaceRequest& request = m_FaceQueue[i];
        if (request.dwUserID != dwUserID)
            continue;
        if (request.dwCustomID == dwCustomID)
            return true;
        // The head is being fetched for the old id: the new one waits behind everything.
        if (i == 0 && m_cbRunning == kRunFace)
            break;
        request.dwCustomID = dwCustomID;
        return true;
    }
    if (m_bReleased)
        return true;
    m_FaceQueue.push_back({dwUserID, dwCustomID});
    StartNextTransfer();
    return true;
}

// The result is the write's: a face the disk did not take is reported so (and the file
// not left half written).
bool CCustomFaceManager::SaveUserCustomFace(DWORD dwUserID, DWORD dwCustomID,
                                            const DWORD dwCustomFace[KIV_CUSTOM_FACE_PIXELS])
{
    WCHAR szPath[MAX_PATH];
    if (dwCustomFace == nullptr || !Facet::CreateCustomFaceFolder() || !Facet::GetFaceDataPath(dwUserID, szPath))
        return false;
    BYTE cbFile[CUSTOM_FACE_FILE_SIZE];
    const DWORD dwRecordSize = CUSTOM_FACE_RECORD_SIZE;
    std::memcpy(cbFile, &dwCustomID, sizeof(DWORD));
    std::memcpy(cbFile + sizeof(DWORD), &dwRecordSize, sizeof(DWORD));
    std::memcpy(cbFile + 2 * sizeof(DWORD), dwCustomFace, CUSTOM_FACE_PIXEL_BYTES);
    return WriteWholeFile(szPath, cbFile, sizeof(cbFile));
}

bool CCustomFaceManager::PreLoadCustomFace(DWORD dwUserID, DWORD dwCustomID, LPCWSTR pszFaceURL)
{
    tagPictureRequest request = {};
    if (!Facet::GetFacePicturePath(dwUserID, dwCustomID, request.szLocalPath))
        return true;
    if (::GetFileAttributesW(request.szLocalPath) != INVALID_FILE_ATTRIBUTES)
        return true;
    if (IsRefusedPicture(dwUserID, dwCustomID))
        return true;
    if (m_bReleased || !IsWebAddress(pszFaceURL) || !Facet::CreateCustomFaceFolder())
        return true;
    request.dwUserID = dwUserID;
    request.dwCustomID = dwCustomID;
    CopyCut(request.szAddress, pszFaceURL);
    m_PictureQueue.push_back(request);
    StartNextTransfer();
    return true;
}

void CCustomFaceManager::GetWebAddress(WCHAR (&szAddress)[128])
{
    CopyCut(szAddress, kDefaultWebAddress);
    CKivRegKey key;
    WCHAR szSetting[128] = L"";
    if (key.OpenRegKey(CUSTOM_FACE_SETTINGS_KEY, false) &&
        key.GetString(CUSTOM_FACE_WEB_ADDRESS_VALUE, szSetting, ARRAYSIZE(szSetting)) && IsWebAddress(szSetting))
        CopyCut(szAddress, szSetting);
}

void CCustomFaceManager::StartNextTransfer()
{
    // A head whose transfer cannot start is dropped, so the queue never stalls on it; so is
    // a picture refused while it waited (asked for by several records before it came).
    while (m_cbRunning == kRunNone && !m_bReleased)
    {
        if (!m_FaceQueue.empty())
        {
            if (!StartFaceTransfer())
                m_FaceQueue.pop_front();
        }
        else if (!m_PictureQueue.empty())
        {
            const tagPictureRequest& head = m_PictureQueue.front();
            if (IsRefusedPicture(head.dwUserID, head.dwCustomID) || !StartPictureTransfer())
                m_PictureQueue.pop_front();
        }
        else
        {
            return;
        }
    }
}

bool CCustomFaceManager::StartFaceTransfer()
{
    const tagFaceRequest& head = m_FaceQueue.front();
    std::memset(&m_FaceBuffer, 0, sizeof(m_FaceBuffer));
    WCHAR szSite[128];
    GetWebAddress(szSite);
    WCHAR szAddress[128];
    const int n = std::swprintf(szAddress, ARRAYSIZE(szAddress), L"%ls/CustomFace.aspx?UserID=%lu&CustomID=%lu",
                                szSite, static_cast<unsigned long>(head.dwUserID),
                                static_cast<unsigned long>(head.dwCustomID));
    if (n <= 0 || n >= static_cast<int>(ARRAYSIZE(szAddress)))
        return false;
    m_cbRunning = kRunFace;
    if (!m_DownLoad.PerformDownLoad(szAddress, static_cast<IUnknownEx*>(static_cast<ICustomFaceManager*>(this))))
    {
        m_cbRunning = kRunNone;
        return false;
    }
    return true;
}

bool CCustomFaceManager::StartPictureTransfer()
{
    m_dwPictureBytes = 0;
    m_cbRunning = kRunPicture;
    if (!m_DownLoad.PerformDownLoad(m_PictureQueue.front().szAddress,
                                    static_cast<IUnknownEx*>(static_cast<ICustomFaceManager*>(this))))
    {
        m_cbRunning = kRunNone;
        return false;
    }
    return true;
}

void CCustomFaceManager::FinishTransfer()
{
    m_cbRunning = kRunNone;
    StartNextTransfer();
}

// DownLoad ends a transfer whose piece is refused without another event: the head is
// dropped here, and the next one may start at once (a new transfer the false answer spares).
bool CCustomFaceManager::RefusePiece()
{
    if (m_cbRunning == kRunPicture && !m_PictureQueue.empty())
        RefuseHeadPicture();
    else if (m_cbRunning == kRunFace && !m_FaceQueue.empty())
        m_FaceQueue.pop_front();
    FinishTransfer();
    return false;
}

void CCustomFaceManager::RefuseHeadPicture()
{
    const tagPictureRequest& head = m_PictureQueue.front();
    RefusedPictures()[head.dwUserID] = head.dwCustomID;
    m_PictureQueue.pop_front();
}

bool CCustomFaceManager::OnDataStream(const VOID* pData, WORD wDataSize)
{
    CEventScope scope(this);
    if (pData == nullptr && wDataSize != 0)
        return RefusePiece();
    if (m_cbRunning == kRunPicture)
    {
        if (static_cast<unsigned long long>(m_dwPictureBytes) + wDataSize > CUSTOM_FACE_PICTURE_LIMIT)
            return RefusePiece();
        std::memcpy(m_pPictureBuffer.get() + m_dwPictureBytes, pData, wDataSize);
        m_dwPictureBytes += wDataSize;
        return true;
    }
    if (m_cbRunning == kRunFace)
    {
        if (static_cast<unsigned long long>(m_FaceBuffer.dwDataSize) + wDataSize > CUSTOM_FACE_PIXEL_BYTES)
            return RefusePiece();
        std::memcpy(reinterpret_cast<BYTE*>(m_FaceBuffer.dwCustomFace) + m_FaceBuffer.dwDataSize, pData, wDataSize);
        m_FaceBuffer.dwDataSize += wDataSize;
        return true;
    }
    return false;
}

bool CCustomFaceManager::OnDownLoadStatus(BYTE cbStatusKind)
{
    CEventScope scope(this);
    if (cbStatusKind != DOWNLOAD_STATUS_COMPLETE)
        return true;
    if (m_cbRunning == kRunPicture)
    {
        if (m_PictureQueue.empty())
            return false;
        if (IsDecodablePicture(m_pPictureBuffer.get(), m_dwPictureBytes))
        {
            // A picture the disk did not take is asked for again by the next record.
            WriteWholeFile(m_PictureQueue.front().szLocalPath, m_pPictureBuffer.get(), m_dwPictureBytes);
            m_PictureQueue.pop_front();
        }
        else
        {
            RefuseHeadPicture();
        }
        FinishTransfer();
        return true;
    }
    if (m_cbRunning == kRunFace)
    {
        if (m_FaceQueue.empty())
            return false;
        const tagFaceRequest head = m_FaceQueue.front();
        m_FaceQueue.pop_front();
        SaveUserCustomFace(head.dwUserID, head.dwCustomID, m_FaceBuffer.dwCustomFace);
        // The sink may ask for more from inside, which reuses the buffer: it gets a copy.
        m_cbRunning = kRunNone;
        tagCustomFaceInfo loaded = m_FaceBuffer;
        if (m_pICustomFaceEvent != nullptr)
            m_pICustomFaceEvent->OnCustomFaceLoaded(head.dwUserID, head.dwCustomID, &loaded);
        StartNextTransfer();
        return true;
    }
    return false;
}

// A transfer that failed may work next time, except a picture DownLoad found too large.
bool CCustomFaceManager::OnDownLoadError(BYTE cbErrorKind)
{
    CEventScope scope(this);
    if (m_cbRunning == kRunPicture && !m_PictureQueue.empty() && cbErrorKind == DOWNLOAD_ERROR_TOO_LARGE)
        RefuseHeadPicture();
    else if (m_cbRunning == kRunPicture && !m_PictureQueue.empty())
        m_PictureQueue.pop_front();
    else if (m_cbRunning == kRunFace && !m_FaceQueue.empty())
        m_FaceQueue.pop_front();
    else
        return false;
    FinishTransfer();
    return true;
}

bool CCustomFaceManager::OnDataInformation(DWORD, LPCWSTR, LPCWSTR)
{
    return true;
}

KIV_COMPONENT_FACTORY void* CreateCustomFaceManager(REFGUID guid, DWORD version)
{
    return KivCreateComponent<CCustomFaceManager>(guid, version);
}
