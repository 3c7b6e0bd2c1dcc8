#pragma once
// Typed handlers for the messages of a table. A dispatcher belongs to one
// receiver (a mission, a service of the stand-in server); it checks a message
// against its rule before the handler runs, so handlers only ever see messages
// of the size their record allows, and logs every refusal once.
#include <windows.h>

#include "shared/wire/WireMessage.h"

#include <cstddef>

enum class WireDispatchOutcome : BYTE
{
    Handled,    // the handler ran; its answer is in the result
    NotHandled, // this dispatcher has no handler for (main, sub): someone else's message
    Refused,    // broke its rule (logged)
};

template <class Owner>
class CWireDispatcher
{
public:
    using Handler = bool (Owner::*)(const CWireMessage& message);
    struct tagEntry
    {
        WORD wMainCmdID;
        WORD wSubCmdID;
        Handler pfnHandler;
    };

    template <size_t N>
    CWireDispatcher(const CWireMessageTable& table, WireReceiver side, const tagEntry (&entries)[N])
        : m_Table(table), m_Side(side), m_pEntries(entries), m_nCount(N)
    {
    }

    const tagEntry* begin() const { return m_pEntries; }
    const tagEntry* end() const { return m_pEntries + m_nCount; }
    bool Handles(WORD mainCmd, WORD subCmd) const { return FindEntry(mainCmd, subCmd) != nullptr; }

    WireDispatchOutcome Dispatch(Owner& owner, TCP_Command command, const void* data, size_t size,
                                 bool& result, WireVerdict* verdict = nullptr) const
    {
        result = false;
        if (verdict != nullptr)
            *verdict = WireVerdict::Accepted;
        const tagEntry* entry = FindEntry(command.wMainCmdID, command.wSubCmdID);
        if (entry == nullptr)
            return WireDispatchOutcome::NotHandled;
        const tagWireMessageRule* rule = nullptr;
        WireVerdict check = m_Table.Check(command.wMainCmdID, command.wSubCmdID, m_Side, data, size, &rule);
        if (verdict != nullptr)
            *verdict = check;
        if (check != WireVerdict::Accepted)
        {
            WireLogRefusal(command.wMainCmdID, command.wSubCmdID, size, check);
            return WireDispatchOutcome::Refused;
        }
        result = (owner.*(entry->pfnHandler))(CWireMessage(*rule, command, data, size));
        return WireDispatchOutcome::Handled;
    }

private:
    const tagEntry* FindEntry(WORD mainCmd, WORD subCmd) const
    {
        // An entry of its own first, then the main command's catch-all.
        const tagEntry* any = nullptr;
        for (size_t i = 0; i < m_nCount; ++i)
        {
            if (m_pEntries[i].wMainCmdID != mainCmd)
                continue;
            if (m_pEntries[i].wSubCmdID == subCmd)
                return &m_pEntries[i];
            if (m_pEntries[i].wSubCmdID == WIRE_ANY_SUB)
                any = &m_pEntries[i];
        }
        return any;
    }

    const CWireMessageTable& m_Table;
    WireReceiver m_Side;
    const tagEntry* m_pEntries;
    size_t m_nCount;
};
