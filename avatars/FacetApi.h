// Export mark of Facet.dll's classes and functions.
#pragma once

#if defined(FACET_BUILD)
#define FACET_API __declspec(dllexport)
#else
#define FACET_API __declspec(dllimport)
#endif
