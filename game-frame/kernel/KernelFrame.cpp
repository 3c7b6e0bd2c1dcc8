// The frame commands (main 100) the frame service left to the kernel.
#include <windows.h>

#include <shellapi.h>

#include <string>

#include "game-frame/kernel/ClientKernel.h"

#include "lobby-controls/information/Information.h"
#include "lobby-controls/web/WebAddress.h"
#include "platform/framework/WinApp.h"
#include "shared/ChannelMessageTable.h"
#include "shared/ChannelRecords.h"

namespace
{
// The text of length characters at pcbText, up to its first zero.
std::wstring FrameText(const BYTE* pcbText, size_t nLength)
{
    std::wstring text(nLength, L'\0');
    memcpy(text.data(), pcbText, nLength * sizeof(WCHAR));
    size_t nEnd = text.find(L'\0');
    if (nEnd != std::wstring::npos)
        text.resize(nEnd);
    return text;
}

void OpenActionAddress(LPCWSTR pszAddress)
{
    // Only a web address from the server goes to the shell.
    if (!IsWebAddress(pszAddress))
        return;
    ::ShellExecuteW(nullptr, L"open", pszAddress, nullptr, nullptr, SW_SHOWNORMAL);
}
} // namespace

const CClientKernel::Dispatcher& CClientKernel::FrameDispatcher()
{
    static const Dispatcher::tagEntry kEntries[] = {
        {MDM_GF_FRAME, SUB_GF_USER_READY, &CClientKernel::OnFrameUserReady},
        {MDM_GF_FRAME, SUB_GF_USER_CHAT, &CClientKernel::OnFrameUserChat},
        {MDM_GF_FRAME, SUB_GF_USER_EXPRESSION, &CClientKernel::OnFrameUserExpression},
        {MDM_GF_FRAME, SUB_GF_GAME_STATUS, &CClientKernel::OnFrameGameStatus},
        {MDM_GF_FRAME, SUB_GF_GAME_SCENE, &CClientKernel::OnFrameGameScene},
        {MDM_GF_FRAME, SUB_GF_LOOKON_STATUS, &CClientKernel::OnFrameLookonStatus},
        {MDM_GF_FRAME, SUB_GF_SYSTEM_MESSAGE, &CClientKernel::OnFrameSystemMessage},
        {MDM_GF_FRAME, SUB_GF_ACTION_MESSAGE, &CClientKernel::OnFrameActionMessage},
        {MDM_GF_FRAME, WIRE_ANY_SUB, &CClientKernel::OnFrameIgnored},
    };
    static const Dispatcher dispatcher(GetChannelFrameTable(), WireReceiver::Client, kEntries);
    return dispatcher;
}

bool CClientKernel::OnFrameCommand(WORD wSubCmdID, const void* pData, WORD wDataSize)
{
    bool bResult = false;
    WireDispatchOutcome outcome =
        FrameDispatcher().Dispatch(*this, TCP_Command{MDM_GF_FRAME, wSubCmdID}, pData, wDataSize, bResult);
    return outcome == WireDispatchOutcome::Handled && bResult;
}

bool CClientKernel::OnFrameIgnored(const CWireMessage&)
{
    return true;
}

bool CClientKernel::OnFrameUserReady(const CWireMessage&)
{
    if (m_pIMySelfUserItem == nullptr || m_pIMySelfUserItem->GetUserStatus() >= US_READY)
        return true;
    SendUserReady(nullptr, 0);
    // Clears the match wait tip.
    if (m_pIClientKernelSink != nullptr)
        m_pIClientKernelSink->OnEventSocket(MDM_GF_FRAME, SUB_GF_MATCH_WAIT_TIP, nullptr, 0);
    return true;
}

bool CClientKernel::OnFrameGameStatus(const CWireMessage& message)
{
    const auto status = message.Head<tagIPCGameStatus>();
    m_cbGameStatus = status.cbGameStatus;
    m_bAllowLookon = status.cbAllowLookon != 0;
    return true;
}

bool CClientKernel::OnFrameGameScene(const CWireMessage& message)
{
    if (m_pIMySelfUserItem == nullptr || m_pIClientKernelSink == nullptr)
        return true;
    VOID* pData = message.Size() > 0 ? const_cast<BYTE*>(message.Data()) : nullptr;
    return m_pIClientKernelSink->OnEventSceneMessage(m_cbGameStatus, m_pIMySelfUserItem->GetUserStatus() == US_LOOKON,
                                                     pData, static_cast<WORD>(message.Size()));
}

bool CClientKernel::OnFrameLookonStatus(const CWireMessage& message)
{
    if (m_pIMySelfUserItem == nullptr || m_pIMySelfUserItem->GetUserStatus() != US_LOOKON)
        return true;
    auto status = message.Head<tagIPCLookonStatus>();
    m_bAllowLookon = status.cbAllowLookon == 1;
    if (m_pIClientKernelSink != nullptr)
        m_pIClientKernelSink->OnEventLookonMode(&status, sizeof(status));
    if (m_pIStringMessage != nullptr)
        m_pIStringMessage->InsertNormalString(m_bAllowLookon ? L"您被允许观看玩家游戏" : L"您被禁止观看玩家游戏");
    return true;
}

void CClientKernel::PrepareClose()
{
    m_bConfigReady = false;
    KillGameClock(0);
    DisconnectLobby();
}

bool CClientKernel::OnFrameSystemMessage(const CWireMessage& message)
{
    const auto head = message.Head<tagSystemMessageHead>();
    // A system message carries a text.
    if (head.wLength == 0)
        return Refuse(MDM_GF_FRAME, SUB_GF_SYSTEM_MESSAGE, message.Size(), WireVerdict::TooShort);
    const std::wstring text = FrameText(message.Data() + sizeof(head), head.wLength);

    if ((head.wType & SMT_STOP_GAME) != 0)
        PrepareClose();
    if ((head.wType & SMT_CHAT) != 0 && m_pIStringMessage != nullptr)
        m_pIStringMessage->InsertSystemString(text.c_str());
    if ((head.wType & SMT_BOX) != 0)
    {
        CInformation information(AfxGetMainWnd());
        information.ShowMessageBox(text.c_str(), MB_ICONINFORMATION);
    }
    if ((head.wType & SMT_STOP_GAME) != 0 && m_pIClientKernelSink != nullptr)
        m_pIClientKernelSink->CloseGameClient();
    return true;
}

bool CClientKernel::OnFrameActionMessage(const CWireMessage& message)
{
    const auto head = message.Head<tagActionMessageHead>();
    CWireReader reader = message.Tail();
    // The text must be there whole, and something must follow the head.
    const BYTE* pcbText = reader.GetRemaining() > 0 ? reader.Peek(size_t(head.wLength) * sizeof(WCHAR)) : nullptr;
    if (pcbText == nullptr)
        return Refuse(MDM_GF_FRAME, SUB_GF_ACTION_MESSAGE, message.Size(), WireVerdict::TooShort);
    const std::wstring text = FrameText(pcbText, head.wLength);
    reader.Skip(size_t(head.wLength) * sizeof(WCHAR));

    if ((head.wType & SMT_STOP_GAME) != 0)
        PrepareClose();
    const DWORD dwPressed = static_cast<DWORD>(ShowInformation(text.c_str(), head.dwReserved, 0));

    while (reader.GetRemaining() > 0)
    {
        tagIPCActionItemHead item{};
        const BYTE* pcbItem = reader.Peek(sizeof(item));
        if (pcbItem == nullptr)
            return Refuse(MDM_GF_FRAME, SUB_GF_ACTION_MESSAGE, message.Size(), WireVerdict::TooShort);
        memcpy(&item, pcbItem, sizeof(item));
        reader.Skip(sizeof(item));
        const BYTE* pcbData = reader.Peek(item.wDataLength);
        if (pcbData == nullptr && item.wDataLength > 0)
            return Refuse(MDM_GF_FRAME, SUB_GF_ACTION_MESSAGE, message.Size(), WireVerdict::TooShort);
        reader.Skip(item.wDataLength);
        if (item.dwButtonID != dwPressed || item.wDataLength == 0)
            continue;
        const BYTE cbFlags = pcbData[0];
        const std::wstring address = FrameText(pcbData + 1, (item.wDataLength - 1u) / sizeof(WCHAR));
        if (item.cbActionKind == GF_ACTION_BROWSE && (cbFlags & GF_ACTION_FLAG_OPEN) != 0)
            OpenActionAddress(address.c_str());
        if (item.cbActionKind == GF_ACTION_DOWNLOAD)
        {
            if ((cbFlags & GF_ACTION_FLAG_OPEN) != 0)
                OpenActionAddress(address.c_str());
            if ((cbFlags & GF_ACTION_FLAG_OPEN_AGAIN) != 0)
                OpenActionAddress(address.c_str());
        }
    }

    if ((head.wType & SMT_STOP_GAME) != 0 && m_pIClientKernelSink != nullptr)
        m_pIClientKernelSink->CloseGameClient();
    return true;
}
