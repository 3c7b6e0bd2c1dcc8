// Veneer.dll: skinned dialogs, buttons and controls drawn from the skin pictures and the
// process's colour scheme.
#pragma once

#if defined(VENEER_BUILD)
#define VENEER_API __declspec(dllexport)
#else
#define VENEER_API __declspec(dllimport)
#endif
