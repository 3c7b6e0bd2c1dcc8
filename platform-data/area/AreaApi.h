// Export switch of Area.dll: its own sources define AREA_BUILD.
#pragma once

#ifdef AREA_BUILD
#define AREA_API __declspec(dllexport)
#else
#define AREA_API __declspec(dllimport)
#endif
