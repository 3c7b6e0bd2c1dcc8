// The resource ids of Hornduel's program that its view and card rows load, and the ids of
// the view's child windows: the ones both banker-calling bull games share (BankerBullRes)
// and Hornduel's own. Named pictures and sounds are resource names of the program (the
// game's .exe), never of the frame.
#pragma once

#include <windows.h>

#include "games/bull/common/BankerBullView.h"

namespace HornduelRes
{
using namespace BankerBullRes;

// Program icon.
constexpr UINT kIconGame = 128;

// Pictures by name that only this table draws.
inline constexpr LPCWSTR kCardSheet = L"GAME_CARD"; // 13 x 5 cells
inline constexpr LPCWSTR kPngReady = L"READY";
inline constexpr LPCWSTR kPngCowValue = L"COW_VALUE";           // plate under a bull value
inline constexpr LPCWSTR kPngCowValueZero = L"COW_VALUE_ZERO";  // no bull
inline constexpr LPCWSTR kPngDoubleCow = L"DOUBLE_COW";         // bull-bull and special hands
inline constexpr LPCWSTR kPngOpenTag = L"OPEN_TAG";
inline constexpr LPCWSTR kPngUserHeadBack = L"USER_HEAD_BACK";  // loaded, not drawn

// Card rows: one id for both chairs' upper rows, one for both lower rows.
constexpr UINT kIdUpperCards = 20;
constexpr UINT kIdLowerCards = 22;

// The control module beside the program.
inline constexpr LPCWSTR kControlModule = L"HornduelClientControl.dll";
} // namespace HornduelRes
