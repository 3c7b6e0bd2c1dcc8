// The proxy fields that the proxy setting dialog and the options dialog's proxy page share:
// filling them from the options, reading and checking them, and the proxy test through
// Wirebox.dll. The controls are found by their ids in the window given.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include <functional>

#include "platform/wirebox/Wirebox.h"
#include "ui/skin/SkinButton.h"
#include "ui/skin/SkinComboBox.h"
#include "ui/skin/SkinEdit.h"

class CWnd;

class CParameterGlobal;

struct tagProxySetting
{
    BYTE cbProxyType = PROXY_NONE;
    tagProxyServerInfo Info = {};
    // False when the port text is no number in 1..65535 (an empty text reads as port 0).
    bool bPortValid = true;
};

class CProxyFields
{
public:
    // A message box as the owning dialog shows it: text, MB_ icon, seconds; answers the id.
    using ShowBoxFn = std::function<int(LPCWSTR, UINT, UINT)>;

    static constexpr int kTextChars = 31;   // address, user and password, terminator apart
    static constexpr int kPortChars = 5;

    // The limits and the type list; once, after the controls exist.
    static void Prepare(HWND hWnd);
    // The type selected (the first entry when none matches), the texts, the port unless 0.
    static void Fill(HWND hWnd, const tagProxySetting& setting);
    static tagProxySetting Read(HWND hWnd);

    static tagProxySetting FromParameter(const CParameterGlobal& parameter);
    static void ToParameter(const tagProxySetting& setting, CParameterGlobal& parameter);

    // What a save needs: with a type chosen, an address and a usable port. A refusal shows
    // its box, focuses the field and answers false.
    static bool CheckForSave(HWND hWnd, const tagProxySetting& setting, const ShowBoxFn& showBox);
    // The test of the fields as they stand: never stores anything.
    static void RunTest(HWND hWnd, const ShowBoxFn& showBox);

    // Secrets read from the fields are wiped with this.
    static void Wipe(tagProxySetting& setting);
};

// The skinned proxy controls of a window that shows the fields.
struct CProxyControls
{
    CSkinComboBox m_ProxyType;
    CSkinEdit m_edServer;
    CSkinEdit m_edPort;
    CSkinEdit m_edUser;
    CSkinEdit m_edPassword;
    CSkinButton m_btTest;

    // Takes the controls of the parent over by their ids, then CProxyFields::Prepare.
    void Attach(CWnd* pParent);
};
