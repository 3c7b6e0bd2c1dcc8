// The resource ids of Hornpool's program that its view, card controls and result popup load,
// and the ids of the view's child windows. Named pictures are resource names: each lives in
// the program's own resources (the game's .exe), never in the frame's.
#pragma once

#include <windows.h>

namespace HornpoolRes
{
// Program icon and the hand cursor of a selectable card control.
constexpr UINT kIconGame = 128;
constexpr UINT kCursorHand = 151;

// Bitmaps.
constexpr UINT kBitmapResult = 160;   // result popup, magenta keyed
constexpr UINT kBitmapTable = 174;    // centred on the view
constexpr UINT kBitmapGround = 175;   // tiled over the view
constexpr UINT kBitmapAutoOff = 199;  // button 121
constexpr UINT kBitmapAutoOn = 200;   // button 122

// Dialog templates (175 option and 202 administrator are the engine's).
constexpr UINT kDialogOption = 175;
constexpr UINT kDialogResult = 200;
constexpr UINT kDialogAdmin = 202;

// Pictures by name.
inline constexpr LPCWSTR kPngNumber = L"PNG_NUMBER";
inline constexpr LPCWSTR kCardSheet = L"GAME_CARD";      // 13 x 5 cells
inline constexpr LPCWSTR kCardType = L"IDB_CARDTYPE";    // 13 cells, see HornpoolCardControl.h
inline constexpr LPCWSTR kGlitter = L"GLITTER";          // two halves, blinking
inline constexpr LPCWSTR kBaseGold = L"BASE_GOLD";       // three cells: playing, win, loss
inline constexpr LPCWSTR kButtonStart = L"PNG_BT_START"; // five-state strips
inline constexpr LPCWSTR kButtonTip = L"PNG_BT_TIP";
inline constexpr LPCWSTR kButtonOpen = L"PNG_BT_OPEN";
inline constexpr LPCWSTR kClock = L"PNG_CLOCK";
inline constexpr LPCWSTR kClockDigits = L"PNG_CLOCK_NUM"; // ten cells
inline constexpr LPCWSTR kInfoMe = L"PNG_INFO_ME";
inline constexpr LPCWSTR kInfoOther = L"PNG_INFO_OTHER";  // two cells: empty seat, seated
inline constexpr LPCWSTR kFlagMoney = L"PNG_FLAG_MONEY";

// Child windows of the view.
constexpr UINT kIdAutoOff = 121;
constexpr UINT kIdAutoOn = 122;
constexpr UINT kIdAdmin = 123;
constexpr UINT kIdHandRowFirst = 20; // 20-25, per seat
constexpr UINT kIdPairRowFirst = 26; // 26-31, per seat

// The program's module, which holds every resource above.
inline HINSTANCE Instance()
{
    return ::GetModuleHandleW(nullptr);
}
} // namespace HornpoolRes
