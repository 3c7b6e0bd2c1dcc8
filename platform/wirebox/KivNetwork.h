/*
 * Declares the service object, whose private constructor and destructor force callers to go
 * through Create, which may return null, and Release.
 */
#pragma once
// The network service: the blocking proxy test.
#include <winsock2.h>
#include <windows.h>

#include "platform/wirebox/Wirebox.h"

class CKivNetwork final : public IKivNetwork
{
public:
    static CKivNetwork* Create();

    void Release() override;
    void* QueryInterface(REFGUID guid, DWORD version) override;
    BYTE TestProxy(BYTE cbProxyType, const tagProxyServerInfo* pProxyServerInfo) override;

private:
    CKivNetwork() = default;
    ~CKivNetwork();

    bool m_bWsaStarted = false;
};
