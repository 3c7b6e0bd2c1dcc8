/*
 * Serves a room whose own user has a chosen master order and rights, and drives the menus and
 * dialogs its commands open. A command that opens a modal window doesn't return until that window
 * closes, so a script is queued on a timer first and runs inside the window's own loop. One shared
 * flag tells whether the latest script has finished, so scripts must be used one at a time. The
 * remaining helpers build the records the peer sends and keep the bank messages the room passes
 * on.
 */
#include <winsock2.h>
#include <windows.h>

#include "tests/foyer/room/manage/RoomManageTestSupport.h"

#include "lobby/shell/FoyerFrame.h"
#include "tests/support/ModalSteps.h"
#include "tests/support/WindowTest.h"

#include <cstring>

namespace RoomTest
{
namespace
{
bool g_bModalScriptRan = false;

void Append(std::vector<BYTE>& bytes, const void* pData, size_t nSize)
{
    const size_t nAt = bytes.size();
    // The old size is kept as an offset because resizing can move the buffer.
    bytes.resize(nAt + nSize);
    // An empty record list may have a null data pointer, which memcpy must not be given even for
    // zero bytes.
    if (nSize != 0)
        std::memcpy(bytes.data() + nAt, pData, nSize);
}
} // namespace

bool CManageRoomKit::ForwardInsureMessage(WORD wMainCmdID, WORD wSubCmdID, const void* pData, WORD wDataSize)
{
    const BYTE* pcbData = static_cast<const BYTE*>(pData);
    // Copies the bytes, so a test can look at them after the call has ended. No data gives an
    // empty vector.
    Insures.push_back(tagForwardedInsure{wMainCmdID, wSubCmdID, std::vector<BYTE>(pcbData, pcbData + wDataSize)});
    return true;
}

namespace ManageWire
{
std::vector<BYTE> SystemMessage(WORD wType, const std::wstring& strText)
{
    // The length counts characters with the terminator: a text of 4 gives 5, which is 10 bytes
    // after the head.
    const tagSystemMessageHead head{wType, WORD(strText.size() + 1)};
    std::vector<BYTE> bytes = RoomWire::Bytes(head);
    Append(bytes, strText.c_str(), (strText.size() + 1) * sizeof(WCHAR));
    return bytes;
}

std::vector<BYTE> ActionMessage(WORD wType, const std::wstring& strText, const std::vector<BYTE>& records)
{
    const tagActionMessageHead head{wType, WORD(strText.size() + 1), 0};
    std::vector<BYTE> bytes = RoomWire::Bytes(head);
    Append(bytes, strText.c_str(), (strText.size() + 1) * sizeof(WCHAR));
    Append(bytes, records.data(), records.size());
    return bytes;
}

std::vector<BYTE> ActionRecord(DWORD dwButtonID, BYTE cbKind, BYTE cbFlags, const std::wstring& strAddress)
{
    // Counts one byte plus the terminated text: three characters give 1 + 4 * 2 = 9. The fields
    // are appended one by one, so no padding gets between them.
    const WORD wDataSize = WORD(1 + (strAddress.size() + 1) * sizeof(WCHAR));
    std::vector<BYTE> bytes;
    Append(bytes, &dwButtonID, sizeof(dwButtonID));
    Append(bytes, &wDataSize, sizeof(wDataSize));
    Append(bytes, &cbKind, sizeof(cbKind));
    Append(bytes, &cbFlags, sizeof(cbFlags));
    Append(bytes, strAddress.c_str(), (strAddress.size() + 1) * sizeof(WCHAR));
    return bytes;
}
} // namespace ManageWire

void RoomManageTest::SetUp()
{
    RoomViewTest::SetUp();
    // The kit is set after the base set-up and before a test enters a room.
    if (m_pFrame != nullptr)
        m_pFrame->SetRoomViewKit(&m_ManageKit);
}

CRoomView* RoomManageTest::ServeMaster(BYTE cbMasterOrder, DWORD dwMasterRight,
                                       const std::vector<RoomWire::tagPeerUser>& others, WORD wServerType,
                                       DWORD dwServerRule, WORD wChairCount)
{
    CRoomView* pView = EnterRoom();
    if (pView == nullptr)
        return nullptr;
    tagRoomScript script;
    script.dwMasterRight = dwMasterRight;
    script.wServerType = wServerType;
    script.dwServerRule = dwServerRule;
    script.wChairCount = wChairCount;
    RoomWire::tagPeerUser own = OwnUser();
    own.cbMasterOrder = cbMasterOrder;
    script.Users.push_back(own);
    script.Users.insert(script.Users.end(), others.begin(), others.end());
    // Null if the room can't be entered or doesn't come to be served, so callers need only one
    // check.
    return ServeRoom(script) ? pView : nullptr;
}

void RoomManageTest::Command(UINT nCommandID)
{
    // Sent, not posted: the view has handled the command when this returns, and a modal window
    // keeps it waiting here.
    if (CRoomView* pView = Room())
        ::SendMessageW(pView->m_hWnd, WM_COMMAND, MAKEWPARAM(nCommandID, BN_CLICKED), 0);
}

void RoomManageTest::RunInNextLoop(const std::function<void()>& script)
{
    g_bModalScriptRan = false;
    // A thread timer: whichever loop runs when it fires dispatches it.
    KivTest::RunSteps({[script] {
                          // The script is held by value because the timer fires after this method
                          // has returned. Anything it captured by reference must still be alive
                          // then.
                          if (script)
                              script();
                          // Set last, so the flag means the script has run to its end.
                          g_bModalScriptRan = true;
                          return true;
                      }},
                      50);
}

bool RoomManageTest::ScriptRan()
{
    return g_bModalScriptRan;
}

void RoomManageTest::ForgetScript()
{
    KivTest::ForgetSteps();
}

bool RoomManageTest::CommandWithModal(UINT nCommandID, const std::function<void()>& script)
{
    RunInNextLoop(script);
    Command(nCommandID);
    const bool bRan = ScriptRan();
    // No loop ran the script, so its timer is still pending. Left alone it could fire in a later
    // loop, when the locals it refers to are gone.
    if (!bRan)
        ForgetScript();
    return bRan;
}

HWND RoomManageTest::FindThreadWindow(const std::wstring& strCaption)
{
    return KivTest::FindThreadWindow(strCaption.c_str());
}

IClientUserItem* RoomManageTest::User(DWORD dwUserID)
{
    CRoomView* pView = Room();
    return pView != nullptr ? pView->GetUserManager()->SearchUserByUserID(dwUserID) : nullptr;
}
} // namespace RoomTest
