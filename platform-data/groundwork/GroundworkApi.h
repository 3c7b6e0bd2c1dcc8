// Export switch of Groundwork.dll: its own sources define GROUNDWORK_BUILD.
#pragma once

#ifdef GROUNDWORK_BUILD
#define GROUNDWORK_API __declspec(dllexport)
#else
#define GROUNDWORK_API __declspec(dllimport)
#endif
