// The room administrator's server configuration: asks the game server for its running
// options when it opens, is filled by the answer and sends the edited record back. Modal;
// the room routes the answer to it while it runs. Scores and the cap are whole signed
// 64-bit amounts both ways.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include "lobby/room/RoomDialog.h"
#include "shared/RoomRecords.h"

struct IClientUserItem;
struct ITCPSocket;

class CDlgServerConfig : public CRoomDialog
{
public:
    // Characters the boxes take.
    static constexpr int kIdChars = 5;
    static constexpr int kNameChars = 31;
    static constexpr int kRatioChars = 3;
    static constexpr int kFeeChars = 9;
    static constexpr int kCapChars = 9;
    static constexpr int kScoreChars = 8;

    explicit CDlgServerConfig(CWnd* pParentWnd = nullptr);
    ~CDlgServerConfig() override;

    // Before the dialog runs; null socket: nothing is asked or sent.
    void SetRoomSocket(ITCPSocket* pITCPSocket, IClientUserItem* pIMySelfUserItem);
    // The room's server type (2 until set): type 1 writes every game's score at once.
    void SetServerType(WORD wServerType) { m_wServerType = wServerType; }
    // Fills the boxes from the server's record; wRuleMask has the rule bits that may change.
    void SetServerOptions(const tagGameServerOptions& options, DWORD dwRuleMask);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override;
    void OnDrawClientArea(CDC* pDC, int nWidth, int nHeight) override;

private:
    void SetRevenueMode(bool bRatio);
    void SetScoreText(int nID, SCORE lScore);
    // The record as the boxes hold it; false with a box shown when an entry is refused.
    bool ReadOptions(tagGameServerOptions& options);

    ITCPSocket* m_pITCPSocket = nullptr;
    IClientUserItem* m_pIMySelfUserItem = nullptr;
    WORD m_wServerType = 2;
    // Rule bits without a box of their own go back as the server sent them.
    DWORD m_dwHiddenRules = 0;
    HBRUSH m_hBackground = nullptr;
    HPEN m_hFramePen = nullptr;
};
