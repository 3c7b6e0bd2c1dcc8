// Export switch of Rendrix.dll: its own sources define RENDRIX_BUILD.
#pragma once

#ifdef RENDRIX_BUILD
#define RENDRIX_API __declspec(dllexport)
#else
#define RENDRIX_API __declspec(dllimport)
#endif
