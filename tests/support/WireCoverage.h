#pragma once
// One receiver's dispatcher against the message table: every message of the main
// command(s) that this side receives has a handler, and every handler has such a
// message. A message without a handler passes by unseen; a handler without one sees
// nothing (the table refuses all of it).
#include <windows.h>

#include "shared/wire/WireDispatch.h"

#include <string>
#include <vector>

namespace KivTest
{
constexpr WORD kEveryMain = 0xFFFF;

template <class Owner>
std::vector<std::string> WireCoverageGaps(const CWireMessageTable& table, const CWireDispatcher<Owner>& dispatcher,
                                          WireReceiver side, WORD wMainCmdID = kEveryMain)
{
    auto receives = [side](const tagWireMessageRule& rule) {
        return rule.Receiver == side || rule.Receiver == WireReceiver::Both;
    };
    auto name = [](WORD main, WORD sub) { return std::to_string(main) + "/" + std::to_string(sub); };
    std::vector<std::string> gaps;
    for (const tagWireMessageRule& rule : table)
    {
        if (wMainCmdID != kEveryMain && rule.wMainCmdID != wMainCmdID)
            continue;
        const bool bHandled = dispatcher.Handles(rule.wMainCmdID, rule.wSubCmdID);
        if (receives(rule) && !bHandled)
            gaps.push_back(name(rule.wMainCmdID, rule.wSubCmdID) + " " + rule.pszName + ": no handler");
        else if (!receives(rule) && bHandled)
            gaps.push_back(name(rule.wMainCmdID, rule.wSubCmdID) + " " + rule.pszName + ": never received here");
    }
    for (const auto& entry : dispatcher)
        if (table.Find(entry.wMainCmdID, entry.wSubCmdID) == nullptr)
            gaps.push_back(name(entry.wMainCmdID, entry.wSubCmdID) + ": handler without a rule");
    return gaps;
}
} // namespace KivTest
