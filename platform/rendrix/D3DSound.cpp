// One DirectSound secondary buffer per sound that plays; finished ones are released on the
// next call, so the player needs no thread of its own.
#include "platform/rendrix/D3DSound.h"

#include "platform/rendrix/RendrixFiles.h"

#include "platform/rendrix/WaveImage.h"

#include <dsound.h>

#include <cstring>
#include <vector>

namespace
{
CD3DSound* g_pFirstSound = nullptr;

// DirectSound refuses buffers shorter than this; a shorter sound is padded with silence.
constexpr DWORD kMinBuffer = DSBSIZE_MIN > 64 ? DSBSIZE_MIN : 64;

} // namespace

// Holds the device and one reference to each buffer in playing. ReleaseEnded and StopAll are the
// two places that give those references back.
struct CD3DSound::Impl
{
    IDirectSound8* pDirectSound = nullptr;
    std::vector<IDirectSoundBuffer*> playing;

    void ReleaseEnded()
    {
        // Going backwards lets erase shift only entries already visited: removing index 1 of 3
        // moves index 2, which has been checked.
        for (size_t i = playing.size(); i-- > 0;)
        {
            DWORD dwStatus = 0;
            // A buffer whose status cannot be read counts as ended. A looping one keeps its
            // playing flag and so stays.
            if (FAILED(playing[i]->GetStatus(&dwStatus)) || (dwStatus & DSBSTATUS_PLAYING) == 0)
            {
                playing[i]->Release();
                playing.erase(playing.begin() + ptrdiff_t(i));
            }
        }
    }

    void StopAll()
    {
        for (IDirectSoundBuffer* pBuffer : playing)
        {
            pBuffer->Stop();
            pBuffer->Release();
        }
        playing.clear();
    }

    // Checks the WAV, copies its samples into a new buffer and starts it. Each call has its own
    // buffer, so a sound can overlap itself. A failure after creation releases the buffer before
    // returning.
    bool Play(const BYTE* pImage, size_t cbImage, bool bLoop)
    {
        if (pDirectSound == nullptr)
            return false;
        ReleaseEnded();
        Rendrix::WaveImage wave;
        if (!Rendrix::ReadWaveImage(pImage, cbImage, wave))
            return false;

        DSBUFFERDESC desc{};
        desc.dwSize = sizeof(desc);
        // Global focus: the lobby's sounds play while another program is in front.
        desc.dwFlags = DSBCAPS_GLOBALFOCUS | DSBCAPS_GETCURRENTPOSITION2;
        desc.dwBufferBytes = wave.cbSamples;
        // The remainder is taken off to keep whole sample blocks, which needs a nonzero
        // nBlockAlign. A 10-byte 8-bit mono sound gets 64 bytes, 54 of them silence; when looped,
        // the silence repeats with it.
        if (desc.dwBufferBytes < kMinBuffer)
            desc.dwBufferBytes = kMinBuffer - kMinBuffer % wave.format.nBlockAlign;
        desc.lpwfxFormat = &wave.format;
        IDirectSoundBuffer* pBuffer = nullptr;
        if (FAILED(pDirectSound->CreateSoundBuffer(&desc, &pBuffer, nullptr)) || pBuffer == nullptr)
            return false;

        void* p1 = nullptr;
        void* p2 = nullptr;
        DWORD cb1 = 0;
        DWORD cb2 = 0;
        // Locking the entire buffer from offset 0 gives one unbroken span, so only p1 is filled.
        if (FAILED(pBuffer->Lock(0, desc.dwBufferBytes, &p1, &cb1, &p2, &cb2, DSBLOCK_ENTIREBUFFER)))
        {
            pBuffer->Release();
            return false;
        }
        // Silence is 0x80 for 8-bit samples, 0 for 16-bit ones.
        const BYTE cbSilence = wave.format.wBitsPerSample == 8 ? 0x80 : 0;
        // Bounded by the span as well as the sound, so neither the copy nor the silence after it
        // runs past the locked memory.
        const DWORD cbCopy = wave.cbSamples < cb1 ? wave.cbSamples : cb1;
        std::memcpy(p1, wave.pSamples, cbCopy);
        std::memset(static_cast<BYTE*>(p1) + cbCopy, cbSilence, cb1 - cbCopy);
        pBuffer->Unlock(p1, cb1, p2, cb2);

        if (FAILED(pBuffer->Play(0, 0, bLoop ? DSBPLAY_LOOPING : 0)))
        {
            pBuffer->Release();
            return false;
        }
        // The list takes over the reference; only buffers that really started get here.
        playing.push_back(pBuffer);
        return true;
    }
};

CD3DSound::CD3DSound()
    : m_pImpl(new Impl)
{
    if (g_pFirstSound == nullptr)
        g_pFirstSound = this;
}

CD3DSound::~CD3DSound()
{
    // Must come before the delete, since it reaches the buffers and the device through m_pImpl.
    DestroyD3DSound();
    delete m_pImpl;
    if (g_pFirstSound == this)
        g_pFirstSound = nullptr;
}

CD3DSound* CD3DSound::GetInstance()
{
    return g_pFirstSound;
}

bool CD3DSound::CreateD3DSound(HWND hWnd)
{
    // An open device is kept as it is, and the window passed then is not looked at.
    if (m_pImpl->pDirectSound != nullptr)
        return true;
    if (hWnd == nullptr || !::IsWindow(hWnd))
        return false;
    IDirectSound8* pDirectSound = nullptr;
    if (FAILED(::DirectSoundCreate8(nullptr, &pDirectSound, nullptr)) || pDirectSound == nullptr)
        return false;
    // The device is stored only after this succeeds, so IsCreated never reports one without a
    // cooperative level.
    if (FAILED(pDirectSound->SetCooperativeLevel(hWnd, DSSCL_PRIORITY)))
    {
        pDirectSound->Release();
        return false;
    }
    m_pImpl->pDirectSound = pDirectSound;
    return true;
}

void CD3DSound::DestroyD3DSound()
{
    // The buffers belong to the device, so they are stopped and released first.
    m_pImpl->StopAll();
    Rendrix::Release(m_pImpl->pDirectSound);
}

bool CD3DSound::IsCreated() const
{
    return m_pImpl->pDirectSound != nullptr;
}

bool CD3DSound::PlaySoundW(LPCWSTR pszFileName, bool bLoop)
{
    // Tested before reading, so no file is loaded when there is no device to play it.
    if (m_pImpl->pDirectSound == nullptr || pszFileName == nullptr || pszFileName[0] == 0)
        return false;
    std::vector<BYTE> bytes;
    if (!Rendrix::ReadWholeFile(pszFileName, Rendrix::kMaxWaveImage, bytes))
        return false;
    return m_pImpl->Play(bytes.data(), bytes.size(), bLoop);
}

bool CD3DSound::PlaySoundW(HINSTANCE hInstance, LPCWSTR pszResource, LPCWSTR pszType, bool bLoop)
{
    if (m_pImpl->pDirectSound == nullptr || pszResource == nullptr || pszType == nullptr)
        return false;
    DWORD cbData = 0;
    const void* pData = Rendrix::FindResourceData(hInstance, pszResource, pszType, cbData);
    if (pData == nullptr)
        return false;
    return m_pImpl->Play(static_cast<const BYTE*>(pData), cbData, bLoop);
}

bool CD3DSound::PlayMemorySound(const VOID* pData, DWORD cbData, bool bLoop)
{
    return m_pImpl->Play(static_cast<const BYTE*>(pData), cbData, bLoop);
}

bool CD3DSound::StopSound()
{
    if (m_pImpl->pDirectSound == nullptr)
        return false;
    m_pImpl->StopAll();
    return true;
}

int CD3DSound::GetPlayingCount()
{
    // Finished buffers stay in the list until something clears them, so they must go before
    // counting.
    m_pImpl->ReleaseEnded();
    return int(m_pImpl->playing.size());
}
