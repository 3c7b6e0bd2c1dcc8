// An in-place editor of the own user's personal signature with its own mission connection:
// leaving it with a changed text sends the change (main 3 sub 103) and hides it until the
// logon server answers; the answer's text is shown. Escape closes it, Enter hands the
// focus to the owner window, which is redrawn whenever the editor closes.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include "lobby-controls/mission/MissionManager.h"
#include "platform/framework/CString.h"
#include "shared/UserServiceRecords.h"
#include "shared/wire/WireDispatch.h"
#include "ui/skin/SkinEdit.h"

class CUnderwriteEdit : public CSkinEditEx, public CMissionItem
{
public:
    static constexpr LPCWSTR kLinkFailText = L"服务器连接失败，个性签名更新失败！";
    static constexpr LPCWSTR kBusyText = L"由于当前服务器处理繁忙，个性签名修改失败，请稍后再重试！";

    CUnderwriteEdit();
    ~CUnderwriteEdit() override;

    void SetOwnerWindow(CWnd* pOwner) { m_pOwnerWnd = pOwner; }
    CMissionManager& GetMissionManager() { return m_MissionManager; }
    bool IsModifyPending() const { return m_cbModifyPending != 0; }
    LPCWSTR GetNewUnderWrite() const { return m_szUnderWrite; }
    // The text of the last box shown, empty before.
    const CString& GetLastBoxText() const { return m_strLastBox; }

    // Takes the text and sends it when it differs; closes the editor when it does not.
    void SubmitUnderWrite();
    // Hidden while a change is on its way, else destroyed; the owner is redrawn.
    void CloseUnderWrite();

    bool OnEventMissionLink(INT nErrorCode) override;
    bool OnEventMissionShut(BYTE cbShutReason) override;
    bool OnEventMissionRead(TCP_Command Command, VOID* pData, WORD wDataSize) override;
    static const CWireDispatcher<CUnderwriteEdit>& Replies();

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void OnKillFocus(CWnd* pNewWnd) override;
    void OnDestroy() override;

private:
    bool OnOperateSuccess(const CWireMessage& message);
    bool OnOperateFailure(const CWireMessage& message);
    void ShowBox(LPCWSTR pszText, UINT uType, UINT nElapse);
    void RedrawOwner();

    CMissionManager m_MissionManager;
    BYTE m_cbModifyPending = 0;
    WCHAR m_szUnderWrite[32] = {};
    CWnd* m_pOwnerWnd = nullptr;
    CString m_strLastBox;
};
