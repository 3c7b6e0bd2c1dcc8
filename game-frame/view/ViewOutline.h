// Outlined text of both views: the string drawn eight times in the frame colour at these
// offsets, then once in the text colour at the origin.
#pragma once

namespace TableshellViewRes
{
inline constexpr int kOutline[8][2] = {{1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}};
} // namespace TableshellViewRes
