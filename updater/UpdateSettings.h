// The updater's settings, each with a built-in default.
//   HKCU\Software\Quenby游戏中心升级模块\Refresher  "ManifestUrl"  REG_SZ
//       the manifest's address; an empty text asks for one (the usage box)
//   HKLM\Software\Quenby游戏中心升级模块\Refresher  "PublisherKey" REG_SZ
//       the base64 DER public key the manifest's signature is checked with. Per machine,
//       so only an administrator can change whom the updater trusts.
#pragma once

#include <windows.h>

#include <string>

constexpr WCHAR UPDATER_REGISTRY_KEY[] = L"Quenby游戏中心升级模块";
constexpr WCHAR UPDATER_SETTINGS_PATH[] = L"Software\\Quenby游戏中心升级模块\\Refresher";
constexpr WCHAR UPDATER_DEFAULT_MANIFEST_URL[] = L"http://update.quenby.example/update.xml";

std::wstring GetManifestAddressSetting();
std::wstring GetPublisherKeySetting();
