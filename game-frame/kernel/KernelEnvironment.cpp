// The frame's environment for the kernel, handed over by the global units.
#include <windows.h>

#include "game-frame/include/KernelEnvironment.h"

namespace
{
IKernelEnvironment* g_pKernelEnvironment = nullptr; // borrowed
}

void SetKernelEnvironment(IKernelEnvironment* pEnvironment)
{
    g_pKernelEnvironment = pEnvironment;
}

IKernelEnvironment* GetKernelEnvironment()
{
    return g_pKernelEnvironment;
}
