// Export switch of Commonkit.dll: its own sources define COMMONKIT_BUILD.
#pragma once

#ifdef COMMONKIT_BUILD
#define COMMONKIT_API __declspec(dllexport)
#else
#define COMMONKIT_API __declspec(dllimport)
#endif
