// What the Direct3D tests share: a real window with a Direct3D device on it, a sink that
// counts the device's calls, draws what a test gives it and reads the back buffer back
// before the frame is presented.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include "platform/rendrix/D3DDevice.h"
#include "platform/rendrix/D3DDirect.h"

#include <functional>
#include <string>
#include <vector>

namespace RendrixTest
{
// What the back buffer held at the end of a frame, as 0x00RRGGBB.
struct Frame
{
    int cx = 0;
    int cy = 0;
    std::vector<DWORD> pixels;

    DWORD At(int x, int y) const { return pixels[size_t(y) * size_t(cx) + size_t(x)] & 0x00FFFFFF; }
    // Pixels inside the rectangle whose colour is within the tolerance of the colour.
    int Count(const RECT& rc, DWORD dwColour, int nTolerance = 8) const;
    // Pixels inside the rectangle that are not black.
    int CountInk(const RECT& rc) const;
    // The bounding box of the pixels that are not black; empty when there are none.
    RECT InkBox(const RECT& rc) const;
    // As a PNG in the screenshot folder, for a person to look at.
    bool Save(LPCWSTR pszName) const;
};

// Channel-wise near.
bool NearColour(DWORD a, DWORD b, int nTolerance = 8);

class RecordingSink : public ID3DDeviceSink
{
public:
    VOID OnInitDevice(CD3DDevice*, INT nWidth, INT nHeight) override;
    VOID OnLostDevice(CD3DDevice*, INT, INT) override { ++m_nLost; }
    VOID OnResetDevice(CD3DDevice*, INT nWidth, INT nHeight) override;
    VOID OnRenderWindow(CD3DDevice* pD3DDevice, INT nWidth, INT nHeight) override;

    std::function<void(CD3DDevice*)> m_Draw;
    std::function<void(CD3DDevice*)> m_Init;
    int m_nInit = 0;
    int m_nLost = 0;
    int m_nReset = 0;
    int m_nRender = 0;
    SIZE m_InitSize{};
    SIZE m_ResetSize{};
    Frame m_Frame;
    bool m_bReadBack = false;
};

// A visible pop-up window of that client size.
HWND MakeWindow(int cx, int cy, int x = 40, int y = 40);

class D3DTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // Renders one frame with the drawing given; the frame read back.
    const Frame& Render(const std::function<void(CD3DDevice*)>& draw);
    std::wstring Folder() const { return m_Folder; }

    HWND m_hWnd = nullptr;
    CD3DDirect m_Direct;
    CD3DDevice m_Device;
    RecordingSink m_Sink;
    std::wstring m_Folder;
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;
};
} // namespace RendrixTest
