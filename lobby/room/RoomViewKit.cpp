// The room's default kit (the lobby's own boxes, browser and download queue).
#include <winsock2.h>
#include <windows.h>

#include "lobby/room/RoomView.h"

#include "avatars/CustomFaceManager.h"
#include "lobby-controls/information/Information.h"
#include "lobby-controls/web/WebAddress.h"
#include "lobby/room/DlgTablePassword.h"
#include "lobby/shell/FoyerFrame.h"
#include "lobby/shell/LobbyUnits.h"
#include "platform/rendrix/D3DSound.h"

#include <mmsystem.h>
#include <shellapi.h>

CRoomView* CRoomViewKit::CreateRoomView()
{
    return new CRoomView(this);
}

int CRoomViewKit::ShowMessage(CWnd* pOwner, LPCWSTR pszCaption, LPCWSTR pszText, UINT uType, UINT nElapse)
{
    // A window that is not made (or already gone) cannot own the box.
    CInformation information(pOwner != nullptr && pOwner->m_hWnd != nullptr ? pOwner : nullptr);
    return information.ShowMessageBox(pszCaption, pszText, uType, nElapse);
}

void CRoomViewKit::OpenWebPage(LPCWSTR pszURL)
{
    if (pszURL != nullptr && ::IsWebAddress(pszURL))
        ::ShellExecuteW(nullptr, L"OPEN", pszURL, nullptr, nullptr, SW_SHOWDEFAULT);
}

void CRoomViewKit::OpenBrowserPage(LPCWSTR pszURL)
{
    if (pszURL == nullptr || !::IsWebAddress(pszURL))
        return;
    if (CFoyerFrame* pFrame = CFoyerFrame::GetInstance())
        pFrame->OpenBrowserPage(pszURL, 0);
}

bool CRoomViewKit::ForwardInsureMessage(WORD wMainCmdID, WORD wSubCmdID, const void* pData, WORD wDataSize)
{
    CFoyerFrame* pFrame = CFoyerFrame::GetInstance();
    return pFrame != nullptr && pFrame->GetFoyerBank().ForwardInsureMessage(wMainCmdID, wSubCmdID, pData, wDataSize);
}

void CRoomViewKit::QueueClientDownload(LPCWSTR pszKindName, LPCWSTR pszProcessName, WORD wGameID, WORD wServerID)
{
    if (CLobbyUnits* pUnits = CLobbyUnits::GetInstance())
        pUnits->QueueClientDownload(pszKindName, pszProcessName, wGameID, wServerID);
}

// Fetched into Facet's custom-face cache unless it is there already.
void CRoomViewKit::PreLoadCustomFace(DWORD dwUserID, DWORD dwCustomID, LPCWSTR pszFaceURL)
{
    if (CCustomFaceManager* pManager = CCustomFaceManager::GetInstance())
        pManager->PreLoadCustomFace(dwUserID, dwCustomID, pszFaceURL);
}

// The table password dialog takes this place; until then every prompt is cancelled.
bool CRoomViewKit::AskTablePassword(CWnd* pOwner, LPCWSTR pszPrompt, WCHAR szPassword[33])
{
    szPassword[0] = 0;
    return AskTablePasswordDialog(pOwner, pszPrompt, szPassword);
}

bool CRoomViewKit::PlayLobbySound(LPCWSTR pszResource)
{
    // The lobby's resources are in its program file (the shell is linked statically).
    HMODULE hModule = ::GetModuleHandleW(nullptr);
    // The lobby's sound object first; without one, or when it cannot play the wave, the
    // system's player plays it.
    CD3DSound* pSound = CD3DSound::GetInstance();
    if (pSound != nullptr && pSound->PlaySoundW(hModule, pszResource, L"WAVE"))
        return true;
    HRSRC hResource = ::FindResourceW(hModule, pszResource, L"WAVE");
    HGLOBAL hData = hResource != nullptr ? ::LoadResource(hModule, hResource) : nullptr;
    const void* pWave = hData != nullptr ? ::LockResource(hData) : nullptr;
    if (pWave == nullptr)
        return false;
    // Resource memory lives as long as the program, so the asynchronous play may read it.
    return ::PlaySoundW(static_cast<LPCWSTR>(pWave), nullptr, SND_MEMORY | SND_ASYNC | SND_NODEFAULT) != FALSE;
}

CRoomViewKit* CRoomViewKit::GetDefaultKit()
{
    static CRoomViewKit kit;
    return &kit;
}
