// How users are presented and what they type is checked: experience levels and their
// icons, the name card, password strength and the input validators of the account
// dialogs. One instance per process (the lobby's application, the game frame's units);
// the first one constructed is what GetInstance answers.
#pragma once

#include <windows.h>

#include "lobby-controls/CommonkitApi.h"
#include "platform-data/rosterly/LevelParser.h"
#include "platform-data/rosterly/UserItem.h"
#include "platform/framework/Gdi.h"
#include "platform/framework/Image.h"
#include "ui/images/PngImage.h"

// Facet's face drawing. The element only keeps it for its holders; the card's face
// space stays blank, so nothing here calls it.
struct IFaceItemControl;

// Resource of the experience strip in Commonkit.dll: three equal cells side by side
// standing for one, five and ten levels.
constexpr LPCWSTR USER_EXPERIENCE_RESOURCE = L"USER_EXPERIENCE";
constexpr WORD MAX_EXPERIENCE_LEVEL = 60;
constexpr WORD MAX_EXPERIENCE_ICON = 5;   // what DrawExperience shows at most

// Name card size.
constexpr int NAME_CARD_WIDTH = 350;
constexpr int NAME_CARD_HEIGHT = 100;

class COMMONKIT_API CUserItemElement
{
public:
    CUserItemElement();
    // Copies the borrowed parser and face control (not the loaded strip).
    CUserItemElement(const CUserItemElement& other);
    CUserItemElement& operator=(const CUserItemElement& other);
    virtual ~CUserItemElement();

    // The process's element, or null; never makes one.
    static CUserItemElement* GetInstance();

    // Borrowed; the element owns neither.
    void SetUserOrderParser(IUserOrderParser* pIUserOrderParser) { m_pIUserOrderParser = pIUserOrderParser; }
    void SetFaceItemControl(IFaceItemControl* pIFaceItemControl) { m_pIFaceItemControl = pIFaceItemControl; }
    IUserOrderParser* GetUserOrderParser() const { return m_pIUserOrderParser; }
    IFaceItemControl* GetFaceItemControl() const { return m_pIFaceItemControl; }

    // 0 for no experience, 1..60 by the thresholds 5 L (L + 1) (L + 2).
    static WORD GetExperienceLevel(DWORD dwExperience);
    // Icons for a level, tens first (2), then fives (1), then ones (0); at most
    // wMaxCount are written and the count written is returned.
    static WORD GetExperienceIndex(WORD wUserLevel, BYTE cbIndex[], WORD wMaxCount);
    // Up to five icons left to right from (x, y), two pixels apart; nothing for 0.
    void DrawExperience(CDC* pDC, int x, int y, DWORD dwExperience);

    // Paints the user's card into the image (replacing what it held). False, and the
    // image left null, without a user or when the bitmap cannot be made.
    bool ConstructNameCard(IClientUserItem* pIClientUserItem, IGameLevelParser* pIGameLevelParser,
                           CImage& ImageNameCard);

    // 0 below six characters, else how many of lower, upper, digit and other are
    // present, three and four both giving 3.
    static BYTE GetPasswordLevel(LPCWSTR pszPassword);

    // Validators: true when the text is acceptable; otherwise the reason is written
    // into pszDescribe (at most wMaxCount characters with the terminator; nothing is
    // written for a null buffer or a zero size). A null text reads as empty.
    static bool EfficacyAccounts(LPCWSTR pszAccounts, WCHAR* pszDescribe, WORD wMaxCount);
    static bool EfficacyNickName(LPCWSTR pszNickName, WCHAR* pszDescribe, WORD wMaxCount);
    static bool EfficacyPassword(LPCWSTR pszPassword, WCHAR* pszDescribe, WORD wMaxCount);
    static bool EfficacyPassPortID(LPCWSTR pszPassPortID, WCHAR* pszDescribe, WORD wMaxCount);
    static bool EfficacyQQ(LPCWSTR pszQQ, WCHAR* pszDescribe, WORD wMaxCount);
    static bool EfficacyMobilePhone(LPCWSTR pszMobilePhone, WCHAR* pszDescribe, WORD wMaxCount);
    static bool EfficacyUnderWrite(LPCWSTR pszUnderWrite, WCHAR* pszDescribe, WORD wMaxCount);
    static bool EfficacyCompellation(LPCWSTR pszCompellation, WCHAR* pszDescribe, WORD wMaxCount);
    static bool EfficacyEmail(LPCWSTR pszEmail, WCHAR* pszDescribe, WORD wMaxCount);

protected:
    static CUserItemElement* m_pUserItemElement;

    IUserOrderParser* m_pIUserOrderParser;
    IFaceItemControl* m_pIFaceItemControl;
    // Loaded on the first draw and kept: the user list draws it for every visible row.
    CPngImage m_ImageExperience;
};
