#pragma once
// Conduit.dll: the lobby's (and a game frame's) end of the inter-process channel to a
// game client. Packets are WM_COPYDATA messages between two channel windows, each with
// an 8-byte head {version 1, packet size, main, sub} and at most CONDUIT_MAX_DATA bytes
// of data. Loaded by name through CConduitHelper.
#include <windows.h>

#include "shared/ComponentLoader.h"
#include "shared/IUnknownEx.h"

// {7675AE4C-38BB-4DE6-94B3-E006FBE830CA}
inline constexpr GUID IID_IConduit = {
    0x7675AE4C, 0x38BB, 0x4DE6, {0x94, 0xB3, 0xE0, 0x06, 0xFB, 0xE8, 0x30, 0xCA}};
// {E2B7AAC5-2E60-4FDA-8A5A-FA5E351E751A}
inline constexpr GUID IID_IConduitSink = {
    0xE2B7AAC5, 0x2E60, 0x4FDA, {0x8A, 0x5A, 0xFA, 0x5E, 0x35, 0x1E, 0x75, 0x1A}};

// The most data one packet carries (10240 bytes a packet less the head).
constexpr WORD CONDUIT_MAX_DATA = 10232;

// Implemented by the owner; called on the thread that started the channel, once for
// every well-formed packet that arrives at the channel window: a command (dwData 0x101)
// while its sender still waits, anything else later from the message loop. hWndSend is
// the packet's wParam, as the sender gave it. pData is valid during the call only and
// null when wDataSize is 0.
struct IConduitSink : IUnknownEx
{
    virtual bool OnConduitData(WORD wMainCmdID, WORD wSubCmdID, VOID* pData, WORD wDataSize,
                               HWND hWndSend) = 0;

protected:
    ~IConduitSink() = default;
};

// Slot order is the binary contract: do not reorder.
struct IConduit : IUnknownEx
{
    // The channel window made by StartConduit (null before); a peer is given this handle.
    virtual HWND GetConduitWnd() = 0;
    // Asks pIUnknownEx for IConduitSink and keeps it (borrowed); false when it does not
    // give it, and the sink held before stays. Null clears it: packets are then dropped.
    virtual bool SetConduitSink(IUnknownEx* pIUnknownEx) = 0;
    // Creates the channel window; false when it cannot.
    virtual bool StartConduit() = 0;
    // Destroys the window and drops the packets waiting in it; it may be started again.
    virtual bool StopConduit() = 0;
    // One packet to hWndTarget, queued at the receiver (dwData 0x201). False for a
    // target that is no window, a conduit not started, data above CONDUIT_MAX_DATA, or a
    // receiver whose window procedure did not return within 10 s (it may still take it).
    virtual bool SendData(HWND hWndTarget, WORD wMainCmdID, WORD wSubCmdID, VOID* pData, WORD wDataSize) = 0;
    virtual bool SendData(HWND hWndTarget, WORD wMainCmdID, WORD wSubCmdID) = 0;
    // One packet handled by the receiver at once (dwData 0x101): it has arrived when
    // this returns.
    virtual bool SendCommand(HWND hWndTarget, WORD wMainCmdID, WORD wSubCmdID, VOID* pData, WORD wDataSize) = 0;

protected:
    ~IConduit() = default;
};

class CConduitHelper : public CComponentLoader<IConduit>
{
public:
    CConduitHelper()
        : CComponentLoader(IID_IConduit, KIV_INTERFACE_VERSION, L"Conduit.dll", "CreateConduit")
    {
    }
};
