// An engine's game messages (main MDM_GF_GAME) and scenes (main MDM_GAME_SCENE, sub = the
// game status) through its game's message table: each handler is typed and sees only a
// record of the size its row allows. A false answer makes the frame close the client, so a
// client and a server that disagree on a record end the client instead of misreading it.
//
//   class CHornpoolEngine : public CTableshellEngine {
//       bool OnSubStart(const CWireMessage& message);      // message.Head<tagHornpoolStart>()
//       bool OnSceneFree(const CWireMessage& message);
//       static const CGameMessageDispatch<CHornpoolEngine>& Dispatch();
//   };
//   bool CHornpoolEngine::OnEventGameMessage(WORD wSub, VOID* pData, WORD wSize)
//   {
//       return Dispatch().OnGameMessage(*this, wSub, pData, wSize);
//   }
//   // entries: {MDM_GF_GAME, SUB_S_HORNPOOL_START, &CHornpoolEngine::OnSubStart},
//   //          {MDM_GAME_SCENE, HORNPOOL_STATUS_FREE, &CHornpoolEngine::OnSceneFree}, ...
#pragma once

#include <windows.h>

#include "shared/games/GameMessageTable.h"
#include "shared/wire/WireDispatch.h"

#include <cstddef>

// What a game command without a handler answers.
enum class GameUnknownSub : BYTE
{
    Refuse, // false: the bull games
    Ignore, // true: the betting games (a wrong size is still refused)
};

template <class Owner>
class CGameMessageDispatch
{
public:
    using Handler = typename CWireDispatcher<Owner>::Handler;
    using tagEntry = typename CWireDispatcher<Owner>::tagEntry;

    template <size_t N>
    CGameMessageDispatch(const CWireMessageTable& table, GameUnknownSub unknownSub, const tagEntry (&entries)[N])
        : m_Dispatcher(table, WireReceiver::Client, entries), m_UnknownSub(unknownSub)
    {
    }

    // A game command from the server: the handler's answer; false for a record its row
    // refuses (or a sub with a handler but no row); for a sub without a handler, true when
    // unknown subs are ignored, else false.
    bool OnGameMessage(Owner& owner, WORD wSubCmdID, const void* pData, WORD wDataSize) const
    {
        return Route(owner, MDM_GF_GAME, wSubCmdID, pData, wDataSize, m_UnknownSub == GameUnknownSub::Ignore);
    }

    // The scene of the table: the handler of the status; false for another size or a
    // status without a handler, in every game.
    bool OnSceneMessage(Owner& owner, BYTE cbGameStatus, const void* pData, WORD wDataSize) const
    {
        return Route(owner, MDM_GAME_SCENE, cbGameStatus, pData, wDataSize, false);
    }

    const CWireDispatcher<Owner>& Dispatcher() const { return m_Dispatcher; }

private:
    bool Route(Owner& owner, WORD wMainCmdID, WORD wSubCmdID, const void* pData, WORD wDataSize,
               bool bUnknownAnswer) const
    {
        bool bResult = false;
        const TCP_Command command{wMainCmdID, wSubCmdID};
        switch (m_Dispatcher.Dispatch(owner, command, pData, pData != nullptr ? wDataSize : 0, bResult))
        {
        case WireDispatchOutcome::Handled:
            return bResult;
        case WireDispatchOutcome::NotHandled:
            return bUnknownAnswer;
        case WireDispatchOutcome::Refused:
            break;
        }
        return false;
    }

    CWireDispatcher<Owner> m_Dispatcher;
    GameUnknownSub m_UnknownSub;
};
