// The configuration group (levels, columns, server attribute, items, end, rights) and the
// items group.
#include <windows.h>

#include "game-frame/kernel/ClientKernel.h"

#include "game-frame/include/KernelEnvironment.h"
#include "lobby-controls/userlist/UserListControl.h"
#include "shared/ChannelRecords.h"

bool CClientKernel::OnConfigLevel(const CWireMessage& message)
{
    IKernelEnvironment* pEnvironment = GetKernelEnvironment();
    auto* pLevelParser = pEnvironment != nullptr
                             ? static_cast<IGameLevelParser*>(pEnvironment->QueryGlobalModule(
                                   GLOBAL_MODULE_LEVEL_PARSER, IID_IGameLevelParser, KIV_INTERFACE_VERSION))
                             : nullptr;
    if (pLevelParser == nullptr)
        return true;
    tagLevelItem levels[IPC_MAX_LEVELS];
    const WORD wCount = static_cast<WORD>(message.ItemCount());
    for (WORD i = 0; i < wCount; ++i)
        levels[i] = message.Item<tagLevelItem>(i);
    pLevelParser->SetKindName(m_GameAttribute.szGameName);
    pLevelParser->SetGameLevelItem(levels, wCount);
    return true;
}

bool CClientKernel::OnConfigColumn(const CWireMessage& message)
{
    // The frame's list shows no table or chair column and no note, and ends with whom a
    // looker-on watches.
    tagColumnItem columns[IPC_MAX_COLUMNS];
    BYTE cbCount = 0;
    for (size_t i = 0; i < message.ItemCount() && cbCount < IPC_MAX_COLUMNS; ++i)
    {
        const auto column = message.Item<tagColumnItem>(i);
        if (column.cbDataDescribe == UD_TABLE || column.cbDataDescribe == UD_CHAIR ||
            column.cbDataDescribe == UD_NOTE_INFO)
            continue;
        columns[cbCount++] = column;
    }
    if (cbCount < IPC_MAX_COLUMNS)
    {
        tagColumnItem lookon{};
        lookon.cbColumnWidth = 100;
        lookon.cbDataDescribe = UD_LOOKON_USER;
        wcscpy(lookon.szColumnName, L"旁观用户");
        columns[cbCount++] = lookon;
    }
    if (m_pIClientKernelSink != nullptr)
        m_pIClientKernelSink->SchemeColumnItem(columns, cbCount);
    return true;
}

bool CClientKernel::OnConfigServer(const CWireMessage& message)
{
    const auto server = message.Head<tagIPCServerAttribute>();
    // The own chair indexes every per-chair array of the views.
    if (server.wChairID >= MAX_CHAIR ||
        (m_GameAttribute.wChairCount != 0 && server.wChairID >= m_GameAttribute.wChairCount))
        return Refuse(IPC_MAIN_CONFIG, IPC_SUB_SERVER_ATTRIBUTE, message.Size(), WireVerdict::OutOfRange);

    m_UserAttribute.wTableID = server.wTableID;
    m_UserAttribute.wChairID = server.wChairID;
    m_UserAttribute.dwUserID = server.dwUserID;
    m_UserAttribute.dwUserRight = server.dwUserRight;
    m_UserAttribute.dwMasterRight = server.dwMasterRight;

    m_ServerAttribute.wKindID = server.wKindID;
    m_ServerAttribute.wServerID = server.wServerID;
    m_ServerAttribute.wServerType = server.wServerType;
    m_ServerAttribute.dwServerRule = server.dwServerRule;
    message.FieldText(m_ServerAttribute.szServerName, WIRE_FIELD(tagIPCServerAttribute, szServerName));
    m_ServerAttribute.wEntryWord = server.wEntryWord;
    m_ServerAttribute.dwEntryValue = server.dwEntryValue;
    return true;
}

bool CClientKernel::OnConfigProperty(const CWireMessage& message)
{
    tagPropertyInfo properties[IPC_MAX_PROPERTIES];
    const BYTE cbCount = static_cast<BYTE>(message.ItemCount());
    for (BYTE i = 0; i < cbCount; ++i)
        properties[i] = message.Item<tagPropertyInfo>(i);
    if (m_pIClientKernelSink != nullptr)
        m_pIClientKernelSink->SchemePropertyInfo(properties, cbCount);
    return true;
}

bool CClientKernel::OnConfigFinish(const CWireMessage&)
{
    if (m_pIClientKernelSink != nullptr)
        m_pIClientKernelSink->OnSchemeFinish();
    m_bConfigReady = true;
    UpdateGameTitle();

    IKernelEnvironment* pEnvironment = GetKernelEnvironment();
    tagIPCGameOption option{};
    option.cbAllowLookon = pEnvironment != nullptr ? pEnvironment->GetAllowLookonOption() : 0;
    option.dwFrameVersion = FRAME_PROTOCOL_VERSION;
    option.dwClientVersion = m_GameAttribute.dwClientVersion;
    SendSocketData(MDM_GF_FRAME, SUB_GF_GAME_OPTION, &option, sizeof(option));
    return true;
}

bool CClientKernel::OnConfigUserRight(const CWireMessage& message)
{
    m_UserAttribute.dwUserRight = message.Head<tagIPCUserRight>().dwUserRight;
    return true;
}

bool CClientKernel::OnPropertyMessage(const CWireMessage& message)
{
    const auto property = message.Head<tagIPCPropertyMessage>();
    if (property.wPropertyIndex != IPC_PROPERTY_TRUMPET || m_pIStringMessage == nullptr)
        return true;
    WCHAR szSendNickName[32];
    WCHAR szContent[256];
    message.FieldText(szSendNickName, WIRE_FIELD(tagIPCPropertyMessage, szSendNickName));
    message.FieldText(szContent, WIRE_FIELD(tagIPCPropertyMessage, szTrumpetContent));
    m_pIStringMessage->InsertUserTrumpet(szSendNickName, szContent, property.dwTrumpetColor);
    return true;
}

bool CClientKernel::OnPropertyIgnored(const CWireMessage&)
{
    return true;
}
