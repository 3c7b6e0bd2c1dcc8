// Refresher.exe: every run is one update; exactly "update=yes" runs it silently.
#include <winsock2.h>
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include "platform/framework/WinApp.h"
#include "updater/ManifestSignature.h"
#include "updater/UpdateDialog.h"
#include "updater/UpdateSettings.h"
#include "updater/res/Resource.h"

namespace {

class CRefresherApp : public CWinApp
{
public:
    BOOL InitInstance() override
    {
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
        InitCommonControlsEx(&controls);
        const bool bCom = SUCCEEDED(CoInitialize(nullptr));
        WSADATA wsa{};
        if (WSAStartup(MAKEWORD(2, 2), &wsa) != 0)
        {
            WCHAR szText[128] = {};
            LoadStringW(m_hInstance, IDS_SOCKETS_FAILED, szText, ARRAYSIZE(szText));
            MessageBoxW(nullptr, szText, nullptr, MB_OK | MB_ICONERROR);
            if (bCom)
                CoUninitialize();
            return FALSE;
        }
        SetRegistryKey(UPDATER_REGISTRY_KEY);
        {
            CUpdateDialog dialog(GetManifestAddressSetting(), GetPublisherKeySetting());
            dialog.m_bVisible = !(m_lpCmdLine != nullptr && wcscmp(m_lpCmdLine, L"update=yes") == 0);
            m_pMainWnd = &dialog;
            dialog.DoModal();
            m_pMainWnd = nullptr;
        }
        WSACleanup();
        if (bCom)
            CoUninitialize();
        return FALSE;
    }
};

CRefresherApp theApp;

} // namespace
