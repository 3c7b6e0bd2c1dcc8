#pragma once
// What the client kernel asks of the frame around it: the global module registry and the
// player's options and sounds. The frame's global units hand theirs to the library with
// SetKernelEnvironment before they initialise the kernel; without one the kernel
// registers nothing, sends the look-on option as 0, filters no chat and plays no sound.
#include <windows.h>

#include "game-frame/include/TableshellApi.h"
#include "shared/IUnknownEx.h"

// Global module ids the kernel uses.
constexpr WORD GLOBAL_MODULE_CLIENT_KERNEL = 1;
constexpr WORD GLOBAL_MODULE_STRING_MESSAGE = 2;
constexpr WORD GLOBAL_MODULE_FACE_CONTROL = 3;
constexpr WORD GLOBAL_MODULE_LEVEL_PARSER = 4;
constexpr WORD GLOBAL_MODULE_USER_MANAGER = 5;

// Chat filter (the MessageMode option).
constexpr BYTE MESSAGE_MODE_ALL = 0;
constexpr BYTE MESSAGE_MODE_DETEST = 1;  // drops chat of detested users
constexpr BYTE MESSAGE_MODE_FRIEND = 2;  // shows chat of friends only

class IKernelEnvironment
{
public:
    // False for id 0, a null module or an id already registered.
    virtual bool RegisterGlobalModule(WORD wModuleID, IUnknownEx* pIUnknownEx) = 0;
    // The registered module's QueryInterface answer; null when the id is not registered.
    virtual void* QueryGlobalModule(WORD wModuleID, REFGUID guid, DWORD dwQueryVer) = 0;
    // The AllowLookon option, sent in the game option.
    virtual BYTE GetAllowLookonOption() = 0;
    // One of MESSAGE_MODE_*.
    virtual BYTE GetMessageMode() = 0;
    // Plays a sound file once unless the player muted the frame or turned game sound off.
    virtual bool PlayGameSound(LPCWSTR pszSoundFile) = 0;

protected:
    ~IKernelEnvironment() = default;
};

// Borrowed: the environment outlives the kernels it serves; null withdraws it.
extern "C" TABLESHELL_API void SetKernelEnvironment(IKernelEnvironment* pEnvironment);
extern "C" TABLESHELL_API IKernelEnvironment* GetKernelEnvironment();
