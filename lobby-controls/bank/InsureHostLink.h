// What the bank window holds of its host: the lobby's frame sends bank requests through an
// open room and passes a room's bank messages back; the host also shows the bank's boxes.
#pragma once

#include <windows.h>

class CWnd;

struct IInsureHostLink
{
    // True when an open room of that kind sent the command as main 5 (kind 0xFFFF: never).
    virtual bool SendInsureRequest(WORD wSubCmdID, void* pData, WORD wDataSize, WORD wKindID) = 0;
    // A room's bank message (first byte not 1) to the bank window; false without one.
    virtual bool ForwardInsureMessage(WORD wMainCmdID, WORD wSubCmdID, const void* pData, WORD wDataSize) = 0;
    // Fills a combo box with the game kinds.
    virtual void ListInsureKinds(CWnd* pComboBox) = 0;

protected:
    ~IInsureHostLink() = default;
};

// The boxes of the bank: the skinned message box unless the host shows them its own way.
struct IInsureMessageSink
{
    // The pressed button.
    virtual int ShowInsureMessage(CWnd* pOwner, LPCWSTR pszText, UINT uType, UINT nElapse) = 0;

protected:
    ~IInsureMessageSink() = default;
};
