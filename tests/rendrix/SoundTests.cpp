// CD3DSound against the real DirectSound of Wine (the null ALSA device of tools/wine/env.sh):
// sounds start and end by themselves, loop until stopped, play side by side, and anything
// that is no PCM WAV is refused with nothing left playing.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/rendrix/D3DSound.h"
#include "tests/rendrix/RendrixFiles.h"
#include "tests/support/Capture.h"
#include "tests/support/Pump.h"

#include <string>

using namespace RendrixTest;

namespace
{
// Long enough for any sound of these tests to end, short of the test's own time-out.
constexpr DWORD kEndWait = 10000;

// How long a sound of that length plays at least on Wine's null ALSA device, whose clock
// runs faster than real time (measured: 3.6 times).
constexpr DWORD kLengthFloor(DWORD dwMilliseconds)
{
    // 400 ms gives 66, well below the roughly 111 ms that the measured speed would take. A floor
    // can show that a sound was not dropped at once, not that its length is exact.
    return dwMilliseconds / 6;
}

// Gives each test its own owner window, sound object and emptied folder, with helpers to write a
// wave there and to wait for a number of playing sounds.
class SoundTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_hWnd = ::CreateWindowExW(0, L"STATIC", L"sound owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                   ::GetModuleHandleW(nullptr), nullptr);
        // A fatal failure here skips the test body but not TearDown, which therefore has to cope
        // with a null window.
        ASSERT_NE(m_hWnd, nullptr);
        ASSERT_TRUE(m_Sound.CreateD3DSound(m_hWnd)) << "no DirectSound device (ALSA_CONFIG_PATH?)";
        // Tests of this program run side by side: each has a folder of its own.
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Widening character by character is enough because test names are plain ASCII
        // identifiers.
        m_Folder = FreshFolder((L"rendrix-sound-" + std::wstring(name.begin(), name.end())).c_str());
    }

    void TearDown() override
    {
        // The sound object goes before the window it was created with.
        m_Sound.DestroyD3DSound();
        if (m_hWnd != nullptr)
            ::DestroyWindow(m_hWnd);
    }

    std::wstring WriteWave(LPCWSTR pszName, const Bytes& bytes)
    {
        const std::wstring path = m_Folder + L"\\" + pszName;
        // EXPECT and not ASSERT, as a fatal assertion can't be used in a function that returns a
        // value.
        EXPECT_TRUE(WriteBytes(path, bytes));
        return path;
    }

    bool WaitPlaying(int nCount, DWORD dwTimeout = kEndWait)
    {
        // Waits for exactly this count while pumping messages, and returns false if it is not
        // reached in time.
        return KivTest::PumpMessagesUntil([&] { return m_Sound.GetPlayingCount() == nCount; }, dwTimeout);
    }

    HWND m_hWnd = nullptr;
    CD3DSound m_Sound;
    std::wstring m_Folder;
};

TEST_F(SoundTest, AFilePlaysForItsLengthAndEndsByItself)
{
    struct Case
    {
        DWORD dwRate;
        WORD wBits;
        WORD wChannels;
    };
    // The cases cover both sample sizes with one and two channels, giving frames of 2, 4, 1 and 2
    // bytes.
    for (const Case& c : {Case{22050, 16, 1}, Case{44100, 16, 2}, Case{11025, 8, 1}, Case{8000, 8, 2}})
    {
        SCOPED_TRACE(testing::Message() << c.dwRate << " Hz, " << c.wBits << " bits, " << c.wChannels << " channels");
        // Each round overwrites the same file. WriteBytes opens it without sharing, so this also
        // fails if the player still has the previous file open.
        const std::wstring path = WriteWave(L"tone.wav", ToneWave(400, c.dwRate, c.wBits, c.wChannels));
        const DWORD dwStart = ::GetTickCount();
        ASSERT_TRUE(m_Sound.PlaySoundW(path.c_str()));
        EXPECT_EQ(m_Sound.GetPlayingCount(), 1);
        ASSERT_TRUE(WaitPlaying(0));
        // A sound dropped at once would "end" too. Wine's null device runs its clock about
        // four times too fast, so only a floor well below the length holds here.
        EXPECT_GE(::GetTickCount() - dwStart, kLengthFloor(400));
    }
}

TEST_F(SoundTest, SeveralSoundsPlayTogetherAndEachEndsInItsTime)
{
    const std::wstring shortTone = WriteWave(L"short.wav", ToneWave(150));
    const std::wstring longTone = WriteWave(L"long.wav", ToneWave(3000, 44100, 16, 2));
    // The long tone starts first and must end last, so an end can't simply follow the order of
    // starting.
    ASSERT_TRUE(m_Sound.PlaySoundW(longTone.c_str()));
    ASSERT_TRUE(m_Sound.PlaySoundW(shortTone.c_str()));
    // The same file played twice counts as two sounds.
    ASSERT_TRUE(m_Sound.PlaySoundW(shortTone.c_str()));
    EXPECT_EQ(m_Sound.GetPlayingCount(), 3);
    const DWORD dwStart = ::GetTickCount();
    ASSERT_TRUE(WaitPlaying(1));
    const DWORD dwShortEnded = ::GetTickCount() - dwStart;
    ASSERT_TRUE(WaitPlaying(0));
    // The two short ones ended while the long one still played, which ended well after.
    EXPECT_GE(::GetTickCount() - dwStart, dwShortEnded + kLengthFloor(3000 - 150));
}

TEST_F(SoundTest, ALoopPlaysUntilStopSoundWhichEndsEverySound)
{
    const std::wstring loop = WriteWave(L"loop.wav", ToneWave(100));
    const std::wstring marker = WriteWave(L"marker.wav", ToneWave(1200));
    ASSERT_TRUE(m_Sound.PlaySoundW(loop.c_str(), true));
    ASSERT_TRUE(m_Sound.PlaySoundW(marker.c_str()));
    const DWORD dwStart = ::GetTickCount();
    // The one to end first is the marker: by then the loop has gone round a dozen times.
    ASSERT_TRUE(WaitPlaying(1));
    // At least 200 ms. Had the loop played only once, its 100 ms would have run out long before
    // and brought the count to 1 too early.
    EXPECT_GE(::GetTickCount() - dwStart, kLengthFloor(1200));
    const std::wstring other = WriteWave(L"other.wav", ToneWave(2000));
    // A plain sound beside the loop, so that StopSound has to end both kinds.
    ASSERT_TRUE(m_Sound.PlaySoundW(other.c_str()));
    EXPECT_EQ(m_Sound.GetPlayingCount(), 2);
    EXPECT_TRUE(m_Sound.StopSound());
    // Read without waiting: the count must be 0 as soon as StopSound returns.
    EXPECT_EQ(m_Sound.GetPlayingCount(), 0);
    // The player goes on after a stop.
    ASSERT_TRUE(m_Sound.PlaySoundW(marker.c_str()));
    EXPECT_EQ(m_Sound.GetPlayingCount(), 1);
    ASSERT_TRUE(WaitPlaying(0));
}

TEST_F(SoundTest, WhatIsNoPcmWaveIsRefusedAndTheNextSoundStillPlays)
{
    // A valid format (mono, 16 bits, 2-byte frames) and 100 ms of samples. Most cases below start
    // from these and spoil one thing, so a refusal points to that thing.
    const Bytes pcm = FormatBody(WAVE_FORMAT_PCM, 1, 22050, 2, 16);
    const Bytes samples(4410, 0x10);
    struct Case
    {
        const char* name;
        Bytes bytes;
    };
    // Some cases turn on numbers: "data shorter than one frame" has 3 bytes for a 4-byte frame,
    // "block size off" says 2 where two 16-bit channels need 4, and "format chunk past the end"
    // declares 4000 bytes with 16 present. A data chunk that declares too much is not refused; it
    // is among the playable waves of the next test.
    const Case cases[] = {
        {"empty file", {}},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'a', 'v', 'e'}},
        {"riff header only", Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}},
        {"avi form", [&] { Bytes b = RiffWave({{"fmt ", pcm}, {"data", samples}}); b[8] = 'A'; b[9] = 'V'; b[10] = 'I'; b[11] = ' '; return b; }()},
        {"no format chunk", RiffWave({{"data", samples}})},
        {"no data chunk", RiffWave({{"fmt ", pcm}})},
        {"empty data", RiffWave({{"fmt ", pcm}, {"data", {}}})},
        {"data shorter than one frame", RiffWave({{"fmt ", FormatBody(WAVE_FORMAT_PCM, 2, 22050, 4, 16)}, {"data", Bytes(3, 0)}})},
        {"short format chunk", RiffWave({{"fmt ", Bytes(pcm.begin(), pcm.begin() + 12)}, {"data", samples}})},
        {"two format chunks", RiffWave({{"fmt ", pcm}, {"fmt ", pcm}, {"data", samples}})},
        {"format chunk past the end", RiffWave({{"fmt ", pcm, 4000}})},
        {"adpcm", RiffWave({{"fmt ", FormatBody(2, 1, 22050, 256, 4)}, {"data", samples}})},
        {"ieee float", RiffWave({{"fmt ", FormatBody(3, 1, 22050, 4, 32)}, {"data", samples}})},
        {"24 bits", RiffWave({{"fmt ", FormatBody(WAVE_FORMAT_PCM, 1, 22050, 3, 24)}, {"data", samples}})},
        {"no channels", RiffWave({{"fmt ", FormatBody(WAVE_FORMAT_PCM, 0, 22050, 0, 16)}, {"data", samples}})},
        {"six channels", RiffWave({{"fmt ", FormatBody(WAVE_FORMAT_PCM, 6, 22050, 12, 16)}, {"data", samples}})},
        {"rate 0", RiffWave({{"fmt ", FormatBody(WAVE_FORMAT_PCM, 1, 0, 2, 16)}, {"data", samples}})},
        {"rate 10 MHz", RiffWave({{"fmt ", FormatBody(WAVE_FORMAT_PCM, 1, 10000000, 2, 16)}, {"data", samples}})},
        {"block size off", RiffWave({{"fmt ", FormatBody(WAVE_FORMAT_PCM, 2, 22050, 2, 16)}, {"data", samples}})},
    };
    // Written before the bad waves and played after them, to show that the refusals leave the
    // player usable.
    const std::wstring good = WriteWave(L"good.wav", ToneWave(150));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::wstring path = WriteWave(L"bad.wav", c.bytes);
        // Each wave is tried from a file, from memory and as a loop, and none of the three may
        // leave a sound counted as playing.
        EXPECT_FALSE(m_Sound.PlaySoundW(path.c_str()));
        EXPECT_FALSE(m_Sound.PlayMemorySound(c.bytes.data(), DWORD(c.bytes.size())));
        EXPECT_FALSE(m_Sound.PlaySoundW(path.c_str(), true));
        EXPECT_EQ(m_Sound.GetPlayingCount(), 0);
    }
    EXPECT_FALSE(m_Sound.PlaySoundW((m_Folder + L"\\missing.wav").c_str()));
    // The path exists but can't be read as a file, unlike the missing one above.
    EXPECT_FALSE(m_Sound.PlaySoundW(m_Folder.c_str())) << "a folder";
    EXPECT_FALSE(m_Sound.PlaySoundW(L""));
    EXPECT_FALSE(m_Sound.PlaySoundW(static_cast<LPCWSTR>(nullptr)));
    EXPECT_FALSE(m_Sound.PlayMemorySound(nullptr, 100));
    EXPECT_EQ(m_Sound.GetPlayingCount(), 0);
    ASSERT_TRUE(m_Sound.PlaySoundW(good.c_str()));
    ASSERT_TRUE(WaitPlaying(0));
}

TEST_F(SoundTest, WavesThatWritersBendStillPlay)
{
    const Bytes pcm = FormatBody(WAVE_FORMAT_PCM, 1, 22050, 2, 16);
    // 4411 bytes are 2205 whole frames and one byte over; RiffWave adds a pad byte that the chunk
    // size does not count.
    const Bytes samples(4411, 0x10); // odd: the last byte is half a frame
    struct Case
    {
        const char* name;
        Bytes bytes;
    };
    // The 7-byte LIST chunk is followed by a pad byte, and a reader that doesn't skip it looks for
    // "fmt " one byte too early. The longer format chunk has 18 bytes instead of 16. The oversized
    // data chunk declares 1000000 bytes, so the reader has to make do with what is there.
    const Case cases[] = {
        {"data before format", RiffWave({{"data", samples}, {"fmt ", pcm}})},
        {"odd list chunk first", RiffWave({{"LIST", Bytes(7, 'x')}, {"fmt ", pcm}, {"data", samples}})},
        {"format with extra bytes", RiffWave({{"fmt ", [&] { Bytes b = pcm; b.push_back(0); b.push_back(0); return b; }()}, {"data", samples}})},
        {"data size past the end", RiffWave({{"fmt ", pcm}, {"data", samples, 1000000}})},
        {"one frame", RiffWave({{"fmt ", pcm}, {"data", Bytes(2, 0)}})},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(m_Sound.PlayMemorySound(c.bytes.data(), DWORD(c.bytes.size())));
        // Only the end is checked: a single frame at 22050 Hz lasts about 45 microseconds and may
        // be over before a count could be read.
        ASSERT_TRUE(WaitPlaying(0));
    }
}

TEST_F(SoundTest, AWaveResourceOfAModulePlaysAndAMissingOneFails)
{
    const Bytes tone = ToneWave(300);
    // One resource holds a real wave and the other 500 bytes without a RIFF header, both under the
    // type WAVE.
    HMODULE hHost = MakeResourceModule(m_Folder + L"\\WaveHost.dll",
                                       {{L"WAVE", L"BUGLE_EX", tone}, {L"WAVE", L"NOISE", Bytes(500, 0x55)}});
    ASSERT_NE(hHost, nullptr);

    EXPECT_FALSE(m_Sound.PlaySoundW(hHost, L"MISSING", L"WAVE"));
    EXPECT_FALSE(m_Sound.PlaySoundW(hHost, L"BUGLE_EX", L"PNG")) << "the name under another type";
    // This one is found, but its content is refused just as a bad file is.
    EXPECT_FALSE(m_Sound.PlaySoundW(hHost, L"NOISE", L"WAVE"));
    EXPECT_EQ(m_Sound.GetPlayingCount(), 0);
    const DWORD dwStart = ::GetTickCount();
    ASSERT_TRUE(m_Sound.PlaySoundW(hHost, L"BUGLE_EX", L"WAVE"));
    EXPECT_EQ(m_Sound.GetPlayingCount(), 1);
    ASSERT_TRUE(WaitPlaying(0));
    // At least 300 / 6 = 50 ms. The module is freed only after the sound has ended.
    EXPECT_GE(::GetTickCount() - dwStart, kLengthFloor(300));
    ::FreeLibrary(hHost);
}

TEST(SoundDevice, NoWindowNoDeviceAndNothingPlays)
{
    const Bytes tone = ToneWave(100);
    CD3DSound sound;
    EXPECT_FALSE(sound.IsCreated());
    EXPECT_FALSE(sound.PlayMemorySound(tone.data(), DWORD(tone.size()))) << "before CreateD3DSound";
    // Without a device there is nothing to stop and the call returns false, while the stop in the
    // loop test returns true.
    EXPECT_FALSE(sound.StopSound());
    EXPECT_FALSE(sound.CreateD3DSound(nullptr));
    HWND hWnd = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hWnd, nullptr);
    ::DestroyWindow(hWnd);
    // The handle is not null but no longer names a window, so a null check alone would not catch
    // it.
    EXPECT_FALSE(sound.CreateD3DSound(hWnd)) << "a destroyed window";
    EXPECT_FALSE(sound.IsCreated());
    EXPECT_FALSE(sound.PlayMemorySound(tone.data(), DWORD(tone.size())));
    EXPECT_EQ(sound.GetPlayingCount(), 0);

    hWnd = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(sound.CreateD3DSound(hWnd));
    EXPECT_TRUE(sound.CreateD3DSound(hWnd)) << "a second call keeps the device";
    // Looped, so that it is surely still playing when the device goes: the count of 0 below then
    // comes from DestroyD3DSound and not from the tone running out.
    ASSERT_TRUE(sound.PlayMemorySound(tone.data(), DWORD(tone.size()), true));
    sound.DestroyD3DSound();
    EXPECT_FALSE(sound.IsCreated());
    EXPECT_EQ(sound.GetPlayingCount(), 0);
    EXPECT_FALSE(sound.PlayMemorySound(tone.data(), DWORD(tone.size())));
    ::DestroyWindow(hWnd);
}

TEST(SoundDevice, TheFirstSoundObjectAliveIsTheInstance)
{
    // Holds only while no other CD3DSound is alive in the process; the fixture's own lives no
    // longer than its test.
    EXPECT_EQ(CD3DSound::GetInstance(), nullptr);
    {
        CD3DSound first;
        CD3DSound second;
        // Constructing a second object does not replace the first as the instance.
        EXPECT_EQ(CD3DSound::GetInstance(), &first);
    }
    // Locals are destroyed in reverse order, so the second goes while the first is still the
    // instance, and then the first clears it.
    EXPECT_EQ(CD3DSound::GetInstance(), nullptr);
}
} // namespace
