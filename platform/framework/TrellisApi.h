// Trellis: our own window and class layer. One DLL shared by every program and library of
// the system (one handle map, one chain of resource modules per process); the updater and
// the slot client link the same code statically.
#pragma once

#if defined(TRELLIS_STATIC)
#define TRELLIS_API
#elif defined(TRELLIS_BUILD)
#define TRELLIS_API __declspec(dllexport)
#else
#define TRELLIS_API __declspec(dllimport)
#endif
