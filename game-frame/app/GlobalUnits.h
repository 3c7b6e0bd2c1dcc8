// The frame-wide units of a game client: the player's options (kept in the registry), the
// loaders of the client kernel, the face control and Rosterly's two parsers, the sounds, and
// the registry of global modules through which the frame's parts find each other.
//
// The Tableshell library holds the one instance as a global object (made when the library
// loads, before the game's application starts); GetInstance answers it.
#pragma once

#include <windows.h>

#include "avatars/FaceItemControl.h"
#include "game-frame/include/TableshellApi.h"
#include "lobby-controls/expression/Expression.h"
#include "lobby-controls/userlist/UserItemElement.h"
#include "platform-data/rosterly/RosterlyApi.h"
#include "platform/framework/Collections.h"
#include "shared/ComponentLoader.h"
#include "ui/images/SkinRenderManager.h"
#include "ui/skin/SkinResourceManager.h"

#include "game-frame/include/ClientKernel.h"
#include "game-frame/include/KernelEnvironment.h"

// Ids of the global modules beside the kernel's (1 to 5, KernelEnvironment.h), all queried
// with an interface identifier and KIV_INTERFACE_VERSION.
constexpr WORD GLOBAL_MODULE_TABLESHELL_WND = 10;  // the frame window
constexpr WORD GLOBAL_MODULE_TABLESHELL_VIEW = 11; // the game view
constexpr WORD GLOBAL_MODULE_ENGINE = 12;          // the game's engine
constexpr WORD GLOBAL_MODULE_SERVICE = 13;         // the frame service
constexpr WORD GLOBAL_MODULE_CONTROL = 14;         // the side panel

// Registry place of the options: "Tableshell\Option" under the product's root.
constexpr LPCWSTR TABLESHELL_OPTION_KEY = L"Tableshell";
constexpr LPCWSTR TABLESHELL_OPTION_SUBKEY = L"Option";

class CFrameFaceItemControlHelper : public CComponentLoader<IFaceItemControl>
{
public:
    CFrameFaceItemControlHelper()
        : CComponentLoader(IID_IFaceItemControl, VER_IFaceItemControl, FACE_ITEM_CONTROL_MODULE,
                           FACE_ITEM_CONTROL_FACTORY)
    {
    }
};

// The kernel reaches the registry, the options and the sounds through IKernelEnvironment.
class TABLESHELL_API CGlobalUnits : public IKernelEnvironment
{
public:
    CGlobalUnits();
    virtual ~CGlobalUnits();
    CGlobalUnits(const CGlobalUnits&) = delete;
    CGlobalUnits& operator=(const CGlobalUnits&) = delete;

    static CGlobalUnits* GetInstance() { return m_pGlobalUnits; }

    // Options, the colour scheme, the four components, then the kernel's own start with
    // the application's command line. False at the first step that fails.
    bool InitGlobalUnits();
    // Saves the options and lets the kernel, the face control and the level parser go.
    bool UnInitGlobalUnits();

    void LoadParameter();
    void SaveParameter();
    void DefaultParameter();

    // False for id 0, a null module or an id already registered (the first one stays).
    bool RegisterGlobalModule(WORD wModuleID, IUnknownEx* pIUnknownEx) override;
    // Withdraws a registration of that very module (a part going away before the frame).
    bool UnRegisterGlobalModule(WORD wModuleID, IUnknownEx* pIUnknownEx);
    // The registered module's QueryInterface answer; null when the id is not registered.
    void* QueryGlobalModule(WORD wModuleID, REFGUID Guid, DWORD dwQueryVer) override;
    template <class IFACE>
    IFACE* QueryGlobalModule(WORD wModuleID, REFGUID Guid)
    {
        return static_cast<IFACE*>(QueryGlobalModule(wModuleID, Guid, KIV_INTERFACE_VERSION));
    }

    bool IsAllowGameSound() const { return m_bAllowSound; }
    bool IsAllowBackGroundSound() const { return m_bAllowBackGroundSound; }

    // Played only while a sound is wanted and the main window is shown (so a hidden client
    // stays quiet); false when nothing was played.
    bool PlayGameSound(LPCWSTR pszFileName) override;
    bool PlayGameSound(HINSTANCE hInstance, LPCWSTR pszResourceName);
    bool PlayBackGroundSound(LPCWSTR pszFileName);
    bool PlayBackGroundSound(HINSTANCE hInstance, LPCWSTR pszResourceName);
    bool StopSound();

    BYTE GetAllowLookonOption() override { return m_bAllowLookon ? 1 : 0; }
    BYTE GetMessageMode() override { return m_cbMessageMode; }

    IClientKernel* GetClientKernel() const { return m_ClientKernelHelper.GetInterface(); }

    // Options (names as in the registry).
    bool m_bMuteStatuts;
    bool m_bAllowSound;
    bool m_bAllowBackGroundSound;
    bool m_bFullGameView;
    bool m_bNotifyUserInOut;
    bool m_bDebarDetestChat;
    bool m_bAllowLookon;
    bool m_bAllowFriendLookon;
    BYTE m_cbMessageMode;
    COLORREF m_crChatTX;
    tagSkinRenderInfo m_SkinRenderInfo;

protected:
    bool PlaySoundWanted(bool bOption) const;
    bool PlayFile(LPCWSTR pszFileName, bool bLoop);
    bool PlayResource(HINSTANCE hInstance, LPCWSTR pszResourceName, bool bLoop);

    CClientKernelHelper m_ClientKernelHelper;
    CFrameFaceItemControlHelper m_FaceItemControlHelper;
    CUserOrderParserHelper m_UserOrderParserHelper;
    CGameLevelParserHelper m_GameLevelParserHelper;

    CMap<WORD, WORD, IUnknownEx*, IUnknownEx*> m_GlobalModules;

    CUserItemElement m_UserItemElement;
    CExpressionManager m_ExpressionManager;
    CSkinRenderManager m_SkinRenderManager;
    CSkinResourceManager m_SkinResourceManager;

    static CGlobalUnits* m_pGlobalUnits;
};
