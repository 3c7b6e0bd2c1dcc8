// The custom-face cache and its downloads. Two kinds of face a user may carry instead of a
// system face: the 32 x 32 face (one "<user id>.DAT" per user in the cache folder, fetched
// from the operator's site by user id and custom id) and the picture face (a picture file
// whose address the servers send, cached under a name made of the two ids). One manager per
// process, reached through GetInstance and freed by FreeInstance when its users shut down;
// UI thread only, DownLoad's events included.
#pragma once
#include <windows.h>

#include <deque>
#include <memory>

#include "avatars/FacetApi.h"
#include "platform-data/groundwork/CustomFaceInfo.h"
#include "platform/download/DownLoad.h"
#include "shared/IUnknownEx.h"

// {BCD7FF05-0A79-4482-9BA6-79DF4BD98016}
inline constexpr GUID IID_ICustomFaceManager = {
    0xBCD7FF05, 0x0A79, 0x4482, {0x9B, 0xA6, 0x79, 0xDF, 0x4B, 0xD9, 0x80, 0x16}};
// {AF4303D8-5CFD-4D62-8278-D4DF1FA9732C}
inline constexpr GUID IID_ICustomFaceEvent = {
    0xAF4303D8, 0x5CFD, 0x4D62, {0x82, 0x78, 0xD4, 0xDF, 0x1F, 0xA9, 0x73, 0x2C}};
constexpr DWORD VER_ICustomFaceManager = KIV_INTERFACE_VERSION;
constexpr DWORD VER_ICustomFaceEvent = KIV_INTERFACE_VERSION;

constexpr char CUSTOM_FACE_MANAGER_FACTORY[] = "CreateCustomFaceManager";

// The 32 x 32 cache file: custom id, 4100, the pixels.
constexpr DWORD CUSTOM_FACE_RECORD_SIZE = sizeof(tagCustomFaceInfo);         // 4100
constexpr DWORD CUSTOM_FACE_PIXEL_BYTES = sizeof(DWORD) * KIV_CUSTOM_FACE_PIXELS;  // 4096
constexpr DWORD CUSTOM_FACE_FILE_SIZE = sizeof(DWORD) + CUSTOM_FACE_RECORD_SIZE;  // 4104
// The most a picture face may be.
constexpr DWORD CUSTOM_FACE_PICTURE_LIMIT = 0x200000;

// Where the operator's site is: HKCU\Software\<application key>\Option\CustomFace, REG_SZ
// "WebAddress" (scheme and host, no trailing slash); the built-in one otherwise.
constexpr WCHAR CUSTOM_FACE_SETTINGS_KEY[] = L"Option\\CustomFace";
constexpr WCHAR CUSTOM_FACE_WEB_ADDRESS_VALUE[] = L"WebAddress";

// The owner's sink; Facet calls only OnCustomFaceLoaded. Slots are the binary contract.
struct ICustomFaceEvent : public IUnknownEx
{
    // Kept for the upload of an own face, which this library does not do.
    virtual void OnCustomFaceUploaded(DWORD dwUserID, DWORD dwCustomID, bool bSuccess) = 0;
    // A downloaded 32 x 32 face was saved to the cache; its size field counts the bytes received.
    virtual void OnCustomFaceLoaded(DWORD dwUserID, DWORD dwCustomID, tagCustomFaceInfo* pCustomFaceInfo) = 0;

protected:
    virtual ~ICustomFaceEvent() = default;
};

struct ICustomFaceManager : public IUnknownEx
{
    // Null clears the sink (true); else the sink's ICustomFaceEvent, false when it has none.
    virtual bool SetCustomFaceEvent(IUnknownEx* pIUnknownEx) = 0;
    // The cached 32 x 32 face; false unless the file is whole and of this custom id.
    virtual bool LoadUserCustomFace(DWORD dwUserID, DWORD dwCustomID, tagCustomFaceInfo& CustomFaceInfo) = 0;
    // Queues the 32 x 32 face's download from the operator's site.
    virtual bool LoadUserCustomFace(DWORD dwUserID, DWORD dwCustomID) = 0;
    // Writes the cache file; false when it could not be written whole.
    virtual bool SaveUserCustomFace(DWORD dwUserID, DWORD dwCustomID,
                                    const DWORD dwCustomFace[KIV_CUSTOM_FACE_PIXELS]) = 0;
    // Fetches the picture face once: nothing when it is cached; an address that is no
    // http:// or https:// one is not fetched. True either way.
    virtual bool PreLoadCustomFace(DWORD dwUserID, DWORD dwCustomID, LPCWSTR pszFaceURL) = 0;

protected:
    virtual ~ICustomFaceManager() = default;
};

KIV_COMPONENT_FACTORY void* CreateCustomFaceManager(REFGUID guid, DWORD version);

class FACET_API CCustomFaceManager : public ICustomFaceManager, public IDownLoadSink
{
public:
    CCustomFaceManager();
    CCustomFaceManager(const CCustomFaceManager&) = delete;
    CCustomFaceManager& operator=(const CCustomFaceManager&) = delete;
    ~CCustomFaceManager() override;

    // The first manager constructed and still alive, made on first use; null only when it
    // cannot be allocated.
    static CCustomFaceManager* GetInstance();
    // Where the users release it at their shutdown (the lobby's and the frame's exit, while
    // threads may still be ended): frees the manager GetInstance made, with its transfer, so
    // no event of it comes later. A manager its owner made is left to its owner. A later
    // GetInstance makes a new one.
    static void FreeInstance();

    void Release() override;
    void* QueryInterface(REFGUID guid, DWORD version) override;

    bool SetCustomFaceEvent(IUnknownEx* pIUnknownEx) override;
    bool LoadUserCustomFace(DWORD dwUserID, DWORD dwCustomID, tagCustomFaceInfo& CustomFaceInfo) override;
    bool LoadUserCustomFace(DWORD dwUserID, DWORD dwCustomID) override;
    bool SaveUserCustomFace(DWORD dwUserID, DWORD dwCustomID,
                            const DWORD dwCustomFace[KIV_CUSTOM_FACE_PIXELS]) override;
    bool PreLoadCustomFace(DWORD dwUserID, DWORD dwCustomID, LPCWSTR pszFaceURL) override;

    bool OnDownLoadError(BYTE cbErrorKind) override;
    bool OnDownLoadStatus(BYTE cbStatusKind) override;
    bool OnDataStream(const VOID* pData, WORD wDataSize) override;
    bool OnDataInformation(DWORD dwTotalSize, LPCWSTR pszContentType, LPCWSTR pszLocation) override;

    // What waits (the head being fetched included), for the owner's and the tests' eyes.
    size_t GetFaceQueueSize() const { return m_FaceQueue.size(); }
    size_t GetPictureQueueSize() const { return m_PictureQueue.size(); }
    bool IsTransferRunning() const { return m_cbRunning != kRunNone; }

private:
    struct tagFaceRequest
    {
        DWORD dwUserID;
        DWORD dwCustomID;
    };
    struct tagPictureRequest
    {
        DWORD dwUserID;
        DWORD dwCustomID;
        WCHAR szLocalPath[MAX_PATH];
        WCHAR szAddress[256];
    };
    static constexpr BYTE kRunNone = 0;
    static constexpr BYTE kRunFace = 1;
    static constexpr BYTE kRunPicture = 2;

    // One downloader serves both queues: a head starts only while it is idle, and each
    // transfer's end starts the next head (faces first).
    void StartNextTransfer();
    // Drops the head picture, which came as no picture or too large, and keeps its user and
    // custom id for the process so no later record fetches it again.
    void RefuseHeadPicture();
    bool StartFaceTransfer();
    bool StartPictureTransfer();
    void FinishTransfer();
    bool RefusePiece();
    static void GetWebAddress(WCHAR (&szAddress)[128]);
    // Released from inside one of DownLoad's events (an event sink may free the manager):
    // the delete waits until that event has unwound.
    class CEventScope;
    void DeleteWhenIdle();

    tagCustomFaceInfo m_FaceBuffer = {};
    BYTE m_cbRunning = kRunNone;
    std::unique_ptr<BYTE[]> m_pPictureBuffer;
    DWORD m_dwPictureBytes = 0;
    std::deque<tagFaceRequest> m_FaceQueue;
    std::deque<tagPictureRequest> m_PictureQueue;
    ICustomFaceEvent* m_pICustomFaceEvent = nullptr;
    int m_nEventDepth = 0;
    bool m_bReleased = false;
    CDownLoad m_DownLoad;

    static CCustomFaceManager* m_pCustomFaceManager;
    // Whether the instance is GetInstance's own, so FreeInstance may free it.
    static bool m_bInstanceMade;
};
