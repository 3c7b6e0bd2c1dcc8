#pragma once
// Base of every component interface, the version rule, and the factory form
// that component libraries export.
#include <windows.h>

#include <new>

// Versions are four bytes, from the high byte down: product, main, sub, build.
constexpr DWORD KIV_INTERFACE_VERSION = 0x06010100; // every factory and QueryInterface
constexpr DWORD KIV_ENGINE_VERSION    = 0x06060300; // a game's engine, asked by the frame
constexpr DWORD KIV_PRODUCT_VERSION   = 0x06060003; // what lobby and frame tell the servers

// A provider answers a request when product, main and build are the same and
// its sub version is at least the one asked for (it is newer but compatible).
constexpr bool InterfaceVersionCheck(DWORD requested, DWORD provided)
{
    return (requested & 0xFFFF00FFu) == (provided & 0xFFFF00FFu)
        && ((provided >> 8) & 0xFFu) >= ((requested >> 8) & 0xFFu);
}

// {0F480CD7-2DDD-4ECA-8251-970EAAD5A348}
inline constexpr GUID IID_IUnknownEx = {
    0x0F480CD7, 0x2DDD, 0x4ECA, {0x82, 0x51, 0x97, 0x0E, 0xAA, 0xD5, 0xA3, 0x48}};

struct IUnknownEx
{
    // Slot order is part of the binary contract between modules: do not reorder.
    virtual void Release() = 0;
    virtual void* QueryInterface(REFGUID guid, DWORD version) = 0;

protected:
    // Components are destroyed through Release, never by delete on the interface.
    ~IUnknownEx() = default;
};

// For QueryInterface bodies:
//   if (InterfaceMatches(guid, version, IID_IFoo)) return static_cast<IFoo*>(this);
inline bool InterfaceMatches(REFGUID asked, DWORD requested, REFGUID own,
                             DWORD provided = KIV_INTERFACE_VERSION)
{
    return IsEqualGUID(asked, own) && InterfaceVersionCheck(requested, provided);
}

// The factory a component library exports (cdecl, undecorated name):
//   KIV_COMPONENT_FACTORY void* CreateFoo(REFGUID guid, DWORD version);
// It returns the interface asked for, or null when it cannot give it.
typedef void* (*PKIV_COMPONENT_FACTORY)(REFGUID guid, DWORD version);
#define KIV_COMPONENT_FACTORY extern "C" __declspec(dllexport)

// A factory's body: makes a T, answers the interface asked for, and deletes the T when
// it does not answer. Nothing thrown inside reaches the caller (another module).
template <class T>
void* KivCreateComponent(REFGUID guid, DWORD version)
{
    try
    {
        T* object = new (std::nothrow) T();
        if (object == nullptr)
            return nullptr;
        void* answer = object->QueryInterface(guid, version);
        if (answer == nullptr)
            delete object;
        return answer;
    }
    catch (...)
    {
        return nullptr;
    }
}
