// Where the custom-face cache lives: "<work directory>\CustomFace". Both file names are
// made from the user's numbers only, never from anything a server sent, so no reply can
// steer a write out of the folder. The face control and the manager name files here alone.
#pragma once

#include <windows.h>

#include "avatars/FacetApi.h"

namespace Facet {

// "<work directory>\CustomFace"; false when the work directory is unknown.
FACET_API bool GetCustomFaceFolder(WCHAR (&szFolder)[MAX_PATH]);
// Makes the folder (an existing one is fine); false when it is not there afterwards.
FACET_API bool CreateCustomFaceFolder();
// "<folder>\<user id>.DAT": the 32 x 32 face of a user.
FACET_API bool GetFaceDataPath(DWORD dwUserID, WCHAR (&szPath)[MAX_PATH]);
// "<folder>\<MD5 of face_<user id>_<custom id>>": a user's picture face.
FACET_API bool GetFacePicturePath(DWORD dwUserID, DWORD dwCustomID, WCHAR (&szPath)[MAX_PATH]);

} // namespace Facet
