// Sounds go to Rendrix's player first and to the system's wave player when it cannot
// play them; nothing sounds while the player muted it or the client is not shown.
#include <windows.h>
#include <mmsystem.h>

#include "game-frame/app/GlobalUnits.h"

#include "platform/framework/WinApp.h"
#include "platform/framework/Wnd.h"
#include "platform/rendrix/D3DSound.h"

namespace
{
bool MainWindowShown()
{
    CWnd* pMainWnd = AfxGetMainWnd();
    return pMainWnd != nullptr && pMainWnd->m_hWnd != nullptr && ::IsWindowVisible(pMainWnd->m_hWnd) != FALSE;
}
} // namespace

bool CGlobalUnits::PlaySoundWanted(bool bOption) const
{
    return !m_bMuteStatuts && bOption && MainWindowShown();
}

bool CGlobalUnits::PlayFile(LPCWSTR pszFileName, bool bLoop)
{
    if (pszFileName == nullptr || pszFileName[0] == 0)
        return false;
    CD3DSound* pPlayer = CD3DSound::GetInstance();
    if (pPlayer != nullptr && pPlayer->PlaySoundW(pszFileName, bLoop))
        return true;
    ::PlaySoundW(pszFileName, nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT | (bLoop ? SND_LOOP : 0));
    return true;
}

bool CGlobalUnits::PlayResource(HINSTANCE hInstance, LPCWSTR pszResourceName, bool bLoop)
{
    if (pszResourceName == nullptr)
        return false;
    CD3DSound* pPlayer = CD3DSound::GetInstance();
    if (pPlayer != nullptr && pPlayer->PlaySoundW(hInstance, pszResourceName, L"WAVE", bLoop))
        return true;
    HRSRC hResource = ::FindResourceW(hInstance, pszResourceName, L"WAVE");
    HGLOBAL hData = hResource != nullptr ? ::LoadResource(hInstance, hResource) : nullptr;
    const void* pData = hData != nullptr ? ::LockResource(hData) : nullptr;
    if (pData == nullptr)
        return false;
    // The image stays mapped while its module is loaded, so the asynchronous play may read it.
    ::PlaySoundW(static_cast<LPCWSTR>(pData), nullptr, SND_MEMORY | SND_ASYNC | SND_NODEFAULT | (bLoop ? SND_LOOP : 0));
    return true;
}

bool CGlobalUnits::PlayGameSound(LPCWSTR pszFileName)
{
    return PlaySoundWanted(m_bAllowSound) && PlayFile(pszFileName, false);
}

bool CGlobalUnits::PlayGameSound(HINSTANCE hInstance, LPCWSTR pszResourceName)
{
    return PlaySoundWanted(m_bAllowSound) && PlayResource(hInstance, pszResourceName, false);
}

bool CGlobalUnits::PlayBackGroundSound(LPCWSTR pszFileName)
{
    return PlaySoundWanted(m_bAllowBackGroundSound) && PlayFile(pszFileName, true);
}

bool CGlobalUnits::PlayBackGroundSound(HINSTANCE hInstance, LPCWSTR pszResourceName)
{
    return PlaySoundWanted(m_bAllowBackGroundSound) && PlayResource(hInstance, pszResourceName, true);
}

bool CGlobalUnits::StopSound()
{
    if (!MainWindowShown())
        return false;
    CD3DSound* pPlayer = CD3DSound::GetInstance();
    if (pPlayer != nullptr)
        pPlayer->StopSound();
    // What the fallback started is the system player's to stop.
    ::PlaySoundW(nullptr, nullptr, 0);
    return true;
}
