// The options in the registry. Two sets of defaults: the first (constructor and
// DefaultParameter) stands for a machine without the key; a value missing from a key that
// exists takes the second, which LoadParameter spells out value by value.
#include <windows.h>

#include "game-frame/app/GlobalUnits.h"

#include "platform/keel/KivRegKey.h"

namespace
{
constexpr WORD kDefaultHue = 203;

// A scheme shift in -1..1 is stored as (shift + 1) x 100, truncated.
DWORD EncodeShift(double dShift)
{
    const double dStored = (dShift + 1.0) * 100.0;
    return dStored <= 0.0 ? 0 : static_cast<DWORD>(dStored);
}

// A stored value outside 0..200 would push the scheme past its range: it is held at the end.
double DecodeShift(DWORD dwStored)
{
    const double dShift = static_cast<double>(dwStored) * 0.01 - 1.0;
    return dShift > 1.0 ? 1.0 : dShift;
}

// The stored DWORD, or false when the value is missing or of another type.
bool ReadDword(const CKivRegKey& key, LPCWSTR pszName, DWORD& dwValue)
{
    DWORD dwType = 0, dwData = 0, dwSize = sizeof(dwData);
    if (::RegQueryValueExW(key.GetKey(), pszName, nullptr, &dwType, reinterpret_cast<BYTE*>(&dwData), &dwSize) !=
            ERROR_SUCCESS ||
        dwType != REG_DWORD || dwSize != sizeof(dwData))
        return false;
    dwValue = dwData;
    return true;
}

bool ReadFlag(const CKivRegKey& key, LPCWSTR pszName, bool bMissing)
{
    return key.GetValue(pszName, bMissing ? 1 : 0) != 0;
}
} // namespace

void CGlobalUnits::DefaultParameter()
{
    m_crChatTX = RGB(0, 0, 0);
    m_bMuteStatuts = false;
    m_bAllowSound = true;
    m_bAllowBackGroundSound = true;
    m_bFullGameView = false;
    m_bNotifyUserInOut = true;
    m_bDebarDetestChat = false;
    m_bAllowLookon = false;
    m_bAllowFriendLookon = true;
    m_cbMessageMode = MESSAGE_MODE_DETEST;
    m_SkinRenderInfo.wColorH = kDefaultHue;
    m_SkinRenderInfo.dColorS = 0.0;
    m_SkinRenderInfo.dColorB = 0.0;
}

void CGlobalUnits::LoadParameter()
{
    CKivRegKey key;
    if (!key.OpenRegKey(TABLESHELL_OPTION_KEY, TABLESHELL_OPTION_SUBKEY, false))
        return;

    m_crChatTX = key.GetValue(L"crChatTX", 0);
    m_bMuteStatuts = ReadFlag(key, L"MuteStatuts", true);
    m_bAllowSound = ReadFlag(key, L"AllowSound", true);
    m_bAllowBackGroundSound = ReadFlag(key, L"AllowBackGroundSound", true);
    m_bFullGameView = ReadFlag(key, L"FullGameView", false);
    m_bNotifyUserInOut = ReadFlag(key, L"NotifyUserInOut", true);
    m_bDebarDetestChat = ReadFlag(key, L"DebarDetestChat", true);
    m_bAllowLookon = ReadFlag(key, L"AllowLookon", true);
    m_bAllowFriendLookon = ReadFlag(key, L"AllowFriendLookon", true);

    const DWORD dwMessageMode = key.GetValue(L"MessageMode", m_cbMessageMode);
    m_cbMessageMode = dwMessageMode == MESSAGE_MODE_ALL || dwMessageMode == MESSAGE_MODE_FRIEND
                          ? static_cast<BYTE>(dwMessageMode)
                          : MESSAGE_MODE_DETEST;

    m_SkinRenderInfo.wColorH = static_cast<WORD>(key.GetValue(L"RenderColorH", m_SkinRenderInfo.wColorH));
    DWORD dwStored = 0;
    if (ReadDword(key, L"RenderColorS", dwStored))
        m_SkinRenderInfo.dColorS = DecodeShift(dwStored);
    if (ReadDword(key, L"RenderColorB", dwStored))
        m_SkinRenderInfo.dColorB = DecodeShift(dwStored);
}

void CGlobalUnits::SaveParameter()
{
    CKivRegKey key;
    if (!key.OpenRegKey(TABLESHELL_OPTION_KEY, TABLESHELL_OPTION_SUBKEY, true))
        return;

    key.WriteValue(L"crChatTX", m_crChatTX);
    key.WriteValue(L"MessageMode", m_cbMessageMode);
    key.WriteValue(L"MuteStatuts", m_bMuteStatuts ? 1 : 0);
    key.WriteValue(L"AllowSound", m_bAllowSound ? 1 : 0);
    key.WriteValue(L"AllowBackGroundSound", m_bAllowBackGroundSound ? 1 : 0);
    key.WriteValue(L"FullGameView", m_bFullGameView ? 1 : 0);
    key.WriteValue(L"NotifyUserInOut", m_bNotifyUserInOut ? 1 : 0);
    key.WriteValue(L"DebarDetestChat", m_bDebarDetestChat ? 1 : 0);
    key.WriteValue(L"AllowLookon", m_bAllowLookon ? 1 : 0);
    key.WriteValue(L"AllowFriendLookon", m_bAllowFriendLookon ? 1 : 0);
    key.WriteValue(L"RenderColorH", m_SkinRenderInfo.wColorH);
    key.WriteValue(L"RenderColorS", EncodeShift(m_SkinRenderInfo.dColorS));
    key.WriteValue(L"RenderColorB", EncodeShift(m_SkinRenderInfo.dColorB));
}
