// The frame's side of the bank: the one bank window (made on first opening, deleted at
// logoff, or once its open box returned, and with the frame), its link to the open rooms, and its boxes through the
// frame's room kit.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include "lobby-controls/bank/InsureHostLink.h"

#include <vector>

class CDlgInsureFoyer;
class CFoyerFrame;

class CFoyerBank : public IInsureHostLink, public IInsureMessageSink
{
public:
    explicit CFoyerBank(CFoyerFrame& frame) : m_Frame(frame) {}
    ~CFoyerBank();
    CFoyerBank(const CFoyerBank&) = delete;
    CFoyerBank& operator=(const CFoyerBank&) = delete;

    // Command 502: refused while the account is logged on elsewhere; a user without a
    // bank password sets one first; then the bank window (or its safe logon) shows.
    void OpenBank();
    // A bank with a box open under this call is retired and deleted once no box is open.
    void DeleteBank();
    CDlgInsureFoyer* GetBank() const { return m_pBank; }
    // A room's new carried amount, for the deposit pane.
    void UpdateScore(WORD wKindID, INT64 lScore);

    bool SendInsureRequest(WORD wSubCmdID, void* pData, WORD wDataSize, WORD wKindID) override;
    bool ForwardInsureMessage(WORD wMainCmdID, WORD wSubCmdID, const void* pData, WORD wDataSize) override;
    void ListInsureKinds(CWnd* pComboBox) override;
    int ShowInsureMessage(CWnd* pOwner, LPCWSTR pszText, UINT uType, UINT nElapse) override;

private:
    static void CALLBACK OnRetireTimer(HWND hWnd, UINT uMsg, UINT_PTR uID, DWORD dwTime);
    void DeleteRetired();

    CFoyerFrame& m_Frame;
    CDlgInsureFoyer* m_pBank = nullptr;
    std::vector<CDlgInsureFoyer*> m_Retired;
    UINT_PTR m_uRetireTimer = 0;
};

// Before the bank opens for a user who has no bank password yet (dwInsurePassUnset 1):
// true goes on to the bank, false ends the opening. The first-time bank password dialog
// runs here (BankPasswordHook.cpp).
bool SetFirstBankPassword(CFoyerFrame& frame);
