// Export switch of Keel.dll: its own sources define KEEL_BUILD.
#pragma once

#ifdef KEEL_BUILD
#define KEEL_API __declspec(dllexport)
#else
#define KEEL_API __declspec(dllimport)
#endif
