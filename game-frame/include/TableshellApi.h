#pragma once
// Export of the Tableshell library: its frame classes and functions are imported by
// every table game and exported by the library itself.
#ifdef TABLESHELL_BUILD
#define TABLESHELL_API __declspec(dllexport)
#else
#define TABLESHELL_API __declspec(dllimport)
#endif
