// Rendrix.dll's sound player: PCM WAV files, resources and memory images played through
// DirectSound, several at once, each once or in a loop, until it ends or StopSound.
#pragma once

#include <windows.h>
// Under UNICODE mmsystem.h names PlaySound PlaySoundW; the members carry that name so that
// callers may write either.
#include <mmsystem.h>

#include "platform/rendrix/RendrixApi.h"

class RENDRIX_API CD3DSound
{
public:
    CD3DSound();
    ~CD3DSound();
    CD3DSound(const CD3DSound&) = delete;
    CD3DSound& operator=(const CD3DSound&) = delete;

    // The first sound object alive (the lobby's or the game frame's); null when none is.
    static CD3DSound* GetInstance();

    // Opens the sound device for the window, which must exist (DirectSound ties its focus
    // to it). False when it is no window or there is no sound device; until a later call
    // succeeds every play answers false. A second call on a created object answers true.
    bool CreateD3DSound(HWND hWnd);
    // Stops every sound and closes the device.
    void DestroyD3DSound();
    bool IsCreated() const;

    // Plays a PCM WAV (8 or 16 bits, 1 or 2 channels) beside whatever plays already, once
    // or in a loop. False, and nothing plays, without a device or when the file is missing
    // or is no such WAV.
    bool PlaySoundW(LPCWSTR pszFileName, bool bLoop = false);
    // The same for resource pszResource of type pszType (the sounds are "WAVE") of the module.
    bool PlaySoundW(HINSTANCE hInstance, LPCWSTR pszResource, LPCWSTR pszType, bool bLoop = false);
    // The same for a WAV image in memory; the bytes are copied before it returns.
    bool PlayMemorySound(const VOID* pData, DWORD cbData, bool bLoop = false);

    // Stops every sound at once; false without a device.
    bool StopSound();
    // Sounds started and not ended yet (a looping one ends only by StopSound).
    int GetPlayingCount();

private:
    struct Impl;
    Impl* m_pImpl;
};
