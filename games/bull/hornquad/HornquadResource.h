// The resource ids of Hornquad's program that its view and card controls load, and the ids
// of the view's child windows. Every resource lives in the program's own module (the game's
// .exe), never in the frame's; the pictures and sounds come from the art set hornquad.
#pragma once

#include <windows.h>

namespace HornquadRes
{
// Program icon and the hand cursor over a selectable card control.
constexpr UINT kIconGame = 128;
constexpr UINT kCursorHand = 151;

// Bitmaps.
constexpr UINT kBitmapTable = 174;     // centred on the view
constexpr UINT kBitmapGround = 175;    // tiled over the view
constexpr UINT kBitmapCards = 178;     // card sheet, 13 x 5 cells, magenta keyed
constexpr UINT kBitmapStakeBox = 190;  // three frames: 0 playing, 1 won, 2 lost; magenta keyed

// Button strips (five cells each). 186 serves all four stake buttons.
constexpr UINT kBitmapStart = 176;
constexpr UINT kBitmapOpen = 182;
constexpr UINT kBitmapPass = 183;
constexpr UINT kBitmapBull = 184;
constexpr UINT kBitmapCall = 185;
constexpr UINT kBitmapStake = 186;
constexpr UINT kBitmapArrange = 198;
constexpr UINT kBitmapVoice = 201;

// Pictures by name.
inline constexpr LPCWSTR kPngNumber = L"NUMBER";          // 13 cells, see below
inline constexpr LPCWSTR kPngCallBanker = L"CALLBANKER";
inline constexpr LPCWSTR kPngTimeBack = L"TIME_BACK";
inline constexpr LPCWSTR kPngTimeNumber = L"TIME_NUMBER"; // ten digit cells
inline constexpr LPCWSTR kPngBankerFlag = L"BANKER_FLAG";
inline constexpr LPCWSTR kPngAutoOpen = L"AUTO_OPEN";
inline constexpr LPCWSTR kPngWaitBet = L"WAIT_BET";
inline constexpr LPCWSTR kPngHistoryScore = L"HISTORY_SCORE";

// Cells of NUMBER.
constexpr int kNumberCells = 13;
constexpr BYTE kCellNoBull = 0; // 1-9: bull 1 to bull 9
constexpr BYTE kCellBullBull = 10;
constexpr BYTE kCellReady = 11;
constexpr BYTE kCellOpened = 12;

// Sounds (WAVE resources played by name).
inline constexpr LPCWSTR kSoundAddScore = L"ADD_SCORE";
inline constexpr LPCWSTR kSoundGameEnd = L"GAME_END";
inline constexpr LPCWSTR kSoundGameLost = L"GAME_LOST";
inline constexpr LPCWSTR kSoundGameOxox = L"GAME_OXOX";
inline constexpr LPCWSTR kSoundGamePass = L"GAME_PASS";
inline constexpr LPCWSTR kSoundGameStart = L"GAME_START";
inline constexpr LPCWSTR kSoundGameWarn = L"GAME_WARN";
inline constexpr LPCWSTR kSoundGameWin = L"GAME_WIN";
inline constexpr LPCWSTR kSoundOpenCard = L"OPEN_CARD";
inline constexpr LPCWSTR kSoundSendCard = L"SEND_CARD";
inline constexpr LPCWSTR kSoundClickCard = L"CLICK_CARD";

// Child windows of the view: the card controls, upper (the hand) and lower (the two cards
// that give the value) per view chair.
constexpr UINT kIdUpperCardsFirst = 20; // 20-23
constexpr UINT kIdLowerCardsFirst = 24; // 24-27

// The program's module, which holds every resource above.
inline HINSTANCE Instance()
{
    return ::GetModuleHandleW(nullptr);
}
} // namespace HornquadRes
