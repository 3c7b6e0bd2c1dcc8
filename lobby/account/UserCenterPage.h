// What every page of the user-service centre shares: a child dialog on a mission
// connection of its own to the logon server (main 3), opened for one request and closed
// when its answer came; inputs disabled while a request runs; the group-box look; the
// result replies; the timeout and disconnection texts. A request goes out at most once per
// press: a link that breaks after sending is told, never sent again on its own.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include "lobby-controls/mission/MissionManager.h"
#include "platform/framework/CString.h"
#include "platform/framework/Dialog.h"
#include "shared/wire/WireDispatch.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class CUserCenterPage : public CDialog, public CMissionItem
{
public:
    static constexpr COLORREF kFrameColor = RGB(15, 119, 148);
    static constexpr UINT kInfoElapse = 60;
    static constexpr UINT kErrorElapse = 30;
    // Connection attempts after the first failed one, per request.
    static constexpr int kLinkRetries = 1;
    static constexpr UINT_PTR kDeadlineTimer = 0x5543;
    // The wait for an answer: "ReplyTimeout" (milliseconds) under this key of the product.
    static constexpr LPCWSTR kSettingsKey = L"Option\\UserCenter";
    static constexpr DWORD kDefaultReplyTimeout = 30000;

    // Where every box of the pages goes: the skinned box over the centre unless a hook is set.
    using BoxHook = std::function<void(HWND hOwner, LPCWSTR pszText, UINT uType, UINT nElapse)>;
    static void SetBoxHook(BoxHook hook);
    static void ShowBox(CWnd* pOwner, LPCWSTR pszText, UINT uType, UINT nElapse);

    // The inputs are what a running request disables, unless the page enables its own.
    CUserCenterPage(UINT nIDTemplate, LPCWSTR pszCaption, std::initializer_list<int> inputs = {});
    ~CUserCenterPage() override;

    UINT GetTemplateID() const { return m_uPageTemplate; }
    LPCWSTR GetCaption() const { return m_pszCaption; }
    bool IsRequestRunning() const { return m_bRunning; }
    CMissionManager& GetOwnMissionManager() { return m_MissionManager; }
    static DWORD GetReplyTimeout();
    // Enter pressed in one of the page's windows (the centre swallows it afterwards).
    virtual void OnEnterKey(HWND) {}

    bool OnEventMissionLink(INT nErrorCode) override;
    bool OnEventMissionShut(BYTE cbShutReason) override;
    bool OnEventMissionRead(TCP_Command Command, VOID* pData, WORD wDataSize) override;
    static const CWireDispatcher<CUserCenterPage>& Replies();

protected:
    // After the page's own checks and flags: disables the inputs and gets a link. False,
    // with the inputs enabled again and nothing shown, when no connection could start.
    // The texts are shown when this request times out or its link breaks; null: nothing.
    bool StartRequest(LPCWSTR pszTimeoutText, LPCWSTR pszBrokenText);
    // Ends the running request: deadline off, job concluded. Inputs stay as they are.
    void EndRequest();

    // The page's parts.
    virtual void SendRequest() = 0;
    // The default enables or disables the inputs the page was made with.
    virtual void EnableInputs(bool bEnable);
    // Sub 900, before its text: the change applied locally.
    virtual void OnOperateSuccess() {}
    // 900 and 901 as every page takes them; the page replies 105, 107, 109 and 301 go to the
    // page. The defaults ignore them.
    virtual void OnOperateResult(WORD wSubCmd, DWORD dwResultCode, const std::wstring& strText);
    virtual void OnPageResult(WORD wSubCmd, DWORD dwResultCode, const std::wstring& strText);
    virtual void OnIndividual(const CWireMessage& message);
    // After the frame and caption.
    virtual void DrawPage(CDC* pDC, const CRect& rcClient);

    // A result text: information or error box for 60 seconds, only when not empty.
    void ShowResultText(bool bSuccess, const std::wstring& strText);
    void ShowError(LPCWSTR pszText, UINT nElapse);
    // Disables or enables the dialog items.
    void EnableItems(std::initializer_list<int> ids, bool bEnable);
    void PlaceItems(const std::initializer_list<RECT>& places, std::initializer_list<int> ids);
    // The text of an item, blanks trimmed, cut to nMaxChars.
    CString ItemText(int nID, int nMaxChars) const;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void OnDestroy() override;
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    bool OnResultReply(const CWireMessage& message);
    bool OnIndividualReply(const CWireMessage& message);
    void FailRequest(LPCWSTR pszText);
    void DrawView(CDC* pDC);

    UINT m_uPageTemplate;
    LPCWSTR m_pszCaption;
    std::vector<int> m_InputIDs;
    LPCWSTR m_pszTimeoutText = nullptr;
    LPCWSTR m_pszBrokenText = nullptr;
    CMissionManager m_MissionManager;
    bool m_bRunning = false;
    bool m_bSent = false;
    int m_nRetries = 0;
};
