// The room bank: a user's carried score and safe amount, moved by the bank
// requests of the lobby (first byte 0) and of a game client (first byte 1).
#include <windows.h>

#include "tools/standin-server/RoomPlay.h"

#include "shared/ChannelRecords.h"
#include "tools/standin-server/RoomMessages.h"

#include <cstring>

namespace
{
constexpr DWORD kBankRefused = 1;
constexpr DWORD SR_FORBID_ROOM_SAVE = 1u << 18;
constexpr DWORD SR_FORBID_GAME_SAVE = 1u << 19;

constexpr WCHAR kSaved[] = L"元宝存入成功！";
constexpr WCHAR kTaken[] = L"元宝取出成功！";
constexpr WCHAR kGiven[] = L"元宝赠送成功！";
constexpr WCHAR kBadAmount[] = L"请输入正确的元宝数目！";
constexpr WCHAR kShortCarried[] = L"您身上的元宝不足，元宝存入失败！";
constexpr WCHAR kShortSafe[] = L"您保险柜中的元宝不足，操作失败！";
constexpr WCHAR kInGame[] = L"您正在游戏中，请退出游戏再进行操作！";
constexpr WCHAR kNoSaving[] = L"此游戏房间禁止存款！";
constexpr WCHAR kNoTarget[] = L"您要赠送的用户不存在，请确认后再次赠送！";
constexpr WCHAR kToSelf[] = L"不能给自己赠送元宝！";
constexpr WCHAR kBelowLeast[] = L"赠送的元宝数目低于最少赠送数目！";

std::wstring Amount(LPCWSTR what, LONGLONG amount)
{
    return std::wstring(what) + L" " + std::to_wstring(amount);
}

bool SameTransfer(const tagBankTransfer& a, const tagBankTransfer& b)
{
    return a.cbByName == b.cbByName && a.lAmount == b.lAmount &&
        ArrayText(a.szTarget) == ArrayText(b.szTarget);
}

tagPlayFrame BankTextFrame(WORD subCmd, std::vector<BYTE> head, const std::wstring& text)
{
    tagPlayFrame frame = PlayFrame(MDM_GR_INSURE, subCmd, std::move(head));
    AppendText(frame.Data, text, true);
    return frame;
}
} // namespace

bool CRoomPlay::BankFail(BYTE game, const std::wstring& line, LPCWSTR why, const std::wstring& text)
{
    m_pLinks->SendToLink(m_pCall->nLink,
                         {BankTextFrame(SUB_GR_BANK_FAILURE, RecordBytes(tagBankFailure{game, kBankRefused}), text)});
    Log(line + L" fail " + why);
    return false;
}

void CRoomPlay::BankDone(BYTE game, const std::wstring& line, LONGLONG carried, LONGLONG safe,
                         const std::wstring& text)
{
    tagLiveRoom& room = CallRoom();
    std::vector<tagPlayFrame> frames;
    std::wstring why;
    room.State.SetBank(CallUser(), carried, safe, frames, why);
    m_pLinks->SendToLink(m_pCall->nLink,
                         {BankTextFrame(SUB_GR_BANK_DONE, RecordBytes(tagBankDone{game, carried, safe}), text)});
    Broadcast(room, frames);
    Log(line + L" ok carried " + std::to_wstring(carried) + L" safe " + std::to_wstring(safe));
}

bool CRoomPlay::OnBankQuery(const CWireMessage& message)
{
    if (Intercepted(message))
        return true;
    tagLiveRoom& room = CallRoom();
    const tagGameBankQuery request = message.Head<tagGameBankQuery>();
    const tagRoomUser* me = room.State.Find(CallUser());
    tagBankInfo info{};
    info.cbGame = request.cbActivity;
    info.lCarried = me != nullptr ? me->Score.lUserScore : 0;
    info.lSafe = me != nullptr ? me->Score.lUserInsure : 0;
    info.lMinTransfer = room.State.Setup().lBankMinTransfer;
    m_pLinks->SendToLink(m_pCall->nLink, {PlayFrame(MDM_GR_INSURE, SUB_GR_BANK_INFO, RecordBytes(info))});
    Log(Named(room) + L" bank " + std::to_wstring(m_pCall->nLink) + L" " + std::to_wstring(CallUser()) +
        L" query ok carried " + std::to_wstring(info.lCarried) + L" safe " + std::to_wstring(info.lSafe));
    return true;
}

bool CRoomPlay::OnBankSave(const CWireMessage& message)
{
    if (Intercepted(message))
        return true;
    tagLiveRoom& room = CallRoom();
    const tagBankAmount request = message.Head<tagBankAmount>();
    const tagRoomUser* me = room.State.Find(CallUser());
    const std::wstring line = Named(room) + L" bank " + std::to_wstring(m_pCall->nLink) + L" " +
        std::to_wstring(CallUser()) + L" " + Amount(L"deposit", request.lAmount);
    const bool fromGame = request.cbGame == ROOM_BANK_GAME;
    const DWORD forbid = fromGame ? SR_FORBID_GAME_SAVE : SR_FORBID_ROOM_SAVE;
    if (me == nullptr)
        return BankFail(request.cbGame, line, L"not-there", kBadAmount);
    if ((room.State.Setup().dwServerRule & forbid) != 0)
        return BankFail(request.cbGame, line, L"forbidden", kNoSaving);
    if (!fromGame && me->cbStatus == US_PLAYING)
        return BankFail(request.cbGame, line, L"playing", kInGame);
    if (request.lAmount <= 0)
        return BankFail(request.cbGame, line, L"amount", kBadAmount);
    if (request.lAmount > me->Score.lUserScore)
        return BankFail(request.cbGame, line, L"short", kShortCarried);
    BankDone(request.cbGame, line, me->Score.lUserScore - request.lAmount, me->Score.lUserInsure + request.lAmount,
             kSaved);
    return true;
}

bool CRoomPlay::OnBankTake(const CWireMessage& message)
{
    if (Intercepted(message))
        return true;
    tagLiveRoom& room = CallRoom();
    // A game client's take (5/6) carries its password after the same two fields.
    const tagBankAmount request = message.Head<tagBankAmount>();
    const tagRoomUser* me = room.State.Find(CallUser());
    const std::wstring line = Named(room) + L" bank " + std::to_wstring(m_pCall->nLink) + L" " +
        std::to_wstring(CallUser()) + L" " + Amount(L"withdraw", request.lAmount);
    if (me == nullptr)
        return BankFail(request.cbGame, line, L"not-there", kBadAmount);
    if (request.cbGame != ROOM_BANK_GAME && me->cbStatus == US_PLAYING)
        return BankFail(request.cbGame, line, L"playing", kInGame);
    if (request.lAmount <= 0)
        return BankFail(request.cbGame, line, L"amount", kBadAmount);
    if (request.lAmount > me->Score.lUserInsure)
        return BankFail(request.cbGame, line, L"short", kShortSafe);
    BankDone(request.cbGame, line, me->Score.lUserScore + request.lAmount, me->Score.lUserInsure - request.lAmount,
             kTaken);
    return true;
}

bool CRoomPlay::OnBankTransfer(const CWireMessage& message)
{
    if (Intercepted(message))
        return true;
    tagLiveRoom& room = CallRoom();
    tagMember* member = CallMember();
    const tagBankTransfer request = message.Head<tagBankTransfer>();
    const DWORD self = CallUser();
    const tagRoomUser* me = room.State.Find(self);
    const std::wstring target = FieldOf(message, WIRE_FIELD(tagBankTransfer, szTarget));
    const std::wstring line = Named(room) + L" bank " + std::to_wstring(m_pCall->nLink) + L" " +
        std::to_wstring(self) + L" " + Amount(L"transfer", request.lAmount) + L" " + Shown(target);
    // A request that is not the one asked back starts over, and a commit is used up.
    const bool commit = member->Transfer.bPending && SameTransfer(member->Transfer.Request, request);
    member->Transfer.bPending = false;
    if (me == nullptr || request.lAmount <= 0)
        return BankFail(request.cbGame, line, L"amount", kBadAmount);
    if (request.lAmount < room.State.Setup().lBankMinTransfer)
        return BankFail(request.cbGame, line, L"least", kBelowLeast);
    if (request.lAmount > me->Score.lUserInsure)
        return BankFail(request.cbGame, line, L"short", kShortSafe);

    // The receiver: a user of the room now, else one the scenario knows.
    const tagRoomUser* receiver = nullptr;
    const auto matches = [&](const tagRoomUser& user) {
        return request.cbByName != 0 ? user.Nick == target : std::to_wstring(user.dwGameID) == target;
    };
    for (const tagRoomUser& user : room.State.Users())
        receiver = receiver == nullptr && matches(user) ? &user : receiver;
    for (const tagRoomUser& user : room.State.Setup().Users)
        receiver = receiver == nullptr && matches(user) ? &user : receiver;
    if (receiver == nullptr)
        return BankFail(request.cbGame, line, L"no-target", kNoTarget);
    if (receiver->dwUserID == self)
        return BankFail(request.cbGame, line, L"self", kToSelf);

    if (!commit)
    {
        member->Transfer.bPending = true;
        member->Transfer.Request = request;
        tagBankTarget asked{};
        asked.cbGame = request.cbGame;
        asked.dwGameID = receiver->dwGameID;
        CopyText(asked.szNickName, receiver->Nick);
        m_pLinks->SendToLink(m_pCall->nLink, {PlayFrame(MDM_GR_INSURE, SUB_GR_BANK_TARGET, RecordBytes(asked))});
        Log(line + L" ask " + std::to_wstring(receiver->dwGameID));
        return true;
    }
    const DWORD receiverID = receiver->dwUserID;
    const LONGLONG carried = me->Score.lUserScore;
    const LONGLONG safe = me->Score.lUserInsure - request.lAmount;
    const tagRoomUser* present = room.State.Find(receiverID);
    if (present != nullptr)
    {
        std::vector<tagPlayFrame> frames;
        std::wstring why;
        room.State.SetBank(receiverID, present->Score.lUserScore, present->Score.lUserInsure + request.lAmount,
                           frames, why);
        Broadcast(room, frames);
    }
    BankDone(request.cbGame, line + L" to " + std::to_wstring(receiverID), carried, safe, kGiven);
    return true;
}
