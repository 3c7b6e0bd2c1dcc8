// GDI+ for Pictor's PNG images (inside Pictor only).
#pragma once

namespace Pictor {
// Starts GDI+ once, on the first PNG load, and leaves it running until the process ends:
// GDI+ may be neither started nor shut down from DllMain.
bool StartGdiplus();
} // namespace Pictor
