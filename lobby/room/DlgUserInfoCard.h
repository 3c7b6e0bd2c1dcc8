// The room's user card: a skinned window with the face, the name, the game id, the state,
// the signature and the game record of one user, opened from the room's user list. It
// loads its own user-order parser; without it there is no card.
#pragma once

#include <windows.h>

#include "platform-data/rosterly/RosterlyApi.h"
#include "ui/skin/SkinDialog.h"

class CDlgUserInfoCard : public CSkinDialog
{
public:
    static constexpr SIZE kClientSize = {316, 313};
    static constexpr COLORREF kFrameColour = RGB(15, 119, 148);
    static constexpr int kFaceX = 32;
    static constexpr int kFaceY = 40;
    static constexpr int kFaceSize = 64;
    static constexpr int kMaxTexts = 12;
    static constexpr int kTextChars = 128;

    // A text of the card, at its place in the window (bx, by included). The signature is
    // written word-wrapped into its box; every other text starts at the box's top left.
    struct tagCardText
    {
        WCHAR szText[kTextChars];
        RECT rcText;
        bool bWrap;
    };

    CDlgUserInfoCard();
    ~CDlgUserInfoCard() override;
    CDlgUserInfoCard(const CDlgUserInfoCard&) = delete;
    CDlgUserInfoCard& operator=(const CDlgUserInfoCard&) = delete;

    // Loads the parser and makes the hidden window on template 3018, owned by the parent;
    // false (with a message) when the parser is missing. True at once when it exists.
    bool CreateUserCard(CWnd* pParentWnd);
    void SetGameLevelParser(IGameLevelParser* pIGameLevelParser) { m_pIGameLevelParser = pIGameLevelParser; }
    // With a user: keep it, show and repaint; null hides.
    void ShowUserInfo(IClientUserItem* pIClientUserItem);
    IClientUserItem* GetUserItem() const { return m_pIClientUserItem; }
    IUserOrderParser* GetUserOrderParser() const { return m_UserOrderParserHelper.GetInterface(); }

    // The state line of a user: a table, its status.
    static void FormatUserState(IClientUserItem* pIClientUserItem, WCHAR* pszText, int nMaxCount);
    // The card's texts for a user with the frame's left and top borders; answers the count.
    static int BuildCardTexts(IClientUserItem* pIClientUserItem, IGameLevelParser* pIGameLevelParser, int bx,
                              int by, tagCardText texts[kMaxTexts]);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}
    // The close button hides the card: the room keeps it.
    void OnCancel() override { ShowUserInfo(nullptr); }
    void OnDrawClientArea(CDC* pDC, int nWidth, int nHeight) override;

private:
    IClientUserItem* m_pIClientUserItem;
    IGameLevelParser* m_pIGameLevelParser;
    CUserOrderParserHelper m_UserOrderParserHelper;
};
