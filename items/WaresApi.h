// Export mark of Wares.dll's classes and functions.
#pragma once

#if defined(WARES_BUILD)
#define WARES_API __declspec(dllexport)
#else
#define WARES_API __declspec(dllimport)
#endif
