// Pictor.dll: bitmap, PNG and GIF images, text drawing, the colour scheme and the bridge to
// the Glint drawing engine.
#pragma once

#if defined(PICTOR_BUILD)
#define PICTOR_API __declspec(dllexport)
#else
#define PICTOR_API __declspec(dllimport)
#endif
