#include <windows.h>

#include "game-frame/skeleton/ControlRequestRelay.h"

#include <cstring>
#include <vector>

#include "game-frame/skeleton/PointerRequest.h"
#include "shared/RoomRecords.h"

LRESULT RelayControlRequest(CTableshellEngine& engine, const CWireMessageTable& table, WORD wSubCmdID,
                            ControlRequestForm form, WPARAM wParam)
{
    if (!IsOwnThreadRequest())
        return 0;
    const tagWireMessageRule* pRule = table.FindExact(MDM_GF_GAME, wSubCmdID);
    if (pRule == nullptr || pRule->Rule != WireSizeRule::Exact || pRule->Receiver == WireReceiver::Client)
        return 0;
    const WORD wSize = pRule->wHeadSize;

    std::vector<BYTE> record(wSize);
    switch (form)
    {
    case ControlRequestForm::Record:
        if (wParam == 0 || wSize == 0)
            return 0;
        std::memcpy(record.data(), reinterpret_cast<const void*>(wParam), wSize);
        break;
    case ControlRequestForm::Value:
    {
        const DWORD dwValue = static_cast<DWORD>(wParam);
        if (wSize != sizeof(dwValue))
            return 0;
        std::memcpy(record.data(), &dwValue, sizeof(dwValue));
        break;
    }
    case ControlRequestForm::Empty:
        if (wSize != 0)
            return 0;
        engine.SendSocketData(wSubCmdID);
        return 1;
    }
    engine.SendSocketData(wSubCmdID, record.data(), wSize);
    return 1;
}
