// What the horn dialog calls on its owner (the room, or a game's side panel) when the
// player sends a horn message. Slot order is binary contract.
#pragma once

#include <windows.h>

#include "shared/IUnknownEx.h"

// {B1DFDC0B-57DD-43F6-BA8B-6BAC0D4E1FFA}
inline constexpr GUID IID_IGameTrumpetSink = {
    0xB1DFDC0B, 0x57DD, 0x43F6, {0xBA, 0x8B, 0x6B, 0xAC, 0x0D, 0x4E, 0x1F, 0xFA}};

// The horn dialog's owner sends the horn message when told.
struct IGameTrumpetSink : public IUnknownEx
{
    virtual bool OnEventUseProperty(WORD wPropertyIndex) = 0;

protected:
    ~IGameTrumpetSink() = default;
};
