// Shared pieces of the logon mission tests: stand-in dialogs that record what the mission
// asks of them (real windows, so showing, hiding and captions are real), a kit that makes
// them, the replies of the logon server as bytes, and a fixture with the stand-in server.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include "lobby/shell/AccountMission.h"
#include "lobby/shell/LobbyEventHub.h"
#include "platform-data/groundwork/GlobalUserInfo.h"
#include "shared/LogonRecords.h"
#include "shared/PhoneRecords.h"
#include "tests/commonkit/MissionTestSupport.h"

#include <string>
#include <vector>

class CFakeKit;

// A top-level window that keeps every caption it was given and every lobby event.
class CTraceWnd : public CWnd
{
public:
    bool CreateTrace(LPCWSTR pszCaption);
    std::vector<std::wstring> Captions;
    std::vector<WPARAM> LobbyEvents;

protected:
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

class CFakeLogonDialog : public ILogonDialogLink
{
public:
    explicit CFakeLogonDialog(CFakeKit& kit) : m_Kit(kit) {}
    ~CFakeLogonDialog() override;

    CWnd* GetDialogWnd() override { return &m_Wnd; }
    bool CreateDialogWindow(CWnd* pParentWnd) override;
    WORD BuildLogonRequest(BYTE* pcbBuffer, WORD wBufferSize, BYTE cbLogonFlags) override;
    WORD BuildIdCardLogonRequest(BYTE* pcbBuffer, WORD wBufferSize, WCHAR szIdCard[ACCOUNT_IDCARD_LEN]) override;
    void SetBusyStatus(bool bBusy) override { Busy.push_back(bBusy); }
    void ShowErrorMessage(LPCWSTR pszText) override { Errors.emplace_back(pszText); }
    void PerformLogon(bool bGo) override { Performs.push_back(bGo); }
    void GetLogonServer(WCHAR szServer[ACCOUNT_SERVER_LEN]) override;
    void GetLogonPassword(WCHAR szPassword[ACCOUNT_PASSWORD_LEN]) override;

    // What the dialog holds: mode 0 account, 1 game ID, 2 WeChat, anything else nothing.
    BYTE m_cbLogonMode = 0;
    DWORD m_dwGameID = 7001;
    std::wstring m_Account = L"alice";
    std::wstring m_Password = L"s3cret-密码";
    std::wstring m_Server = L"本地服务器";

    std::vector<bool> Busy;
    std::vector<std::wstring> Errors;
    std::vector<bool> Performs;
    std::vector<BYTE> BuiltFlags;
    CTraceWnd m_Wnd;

private:
    CFakeKit& m_Kit;
};

class CFakePhoneVerify : public IPhoneVerifyLink
{
public:
    explicit CFakePhoneVerify(CFakeKit& kit) : m_Kit(kit) {}
    ~CFakePhoneVerify() override;

    CWnd* GetDialogWnd() override { return &m_Wnd; }
    bool CreateDialogWindow(CWnd* pParentWnd) override;
    void SetPurpose(BYTE cbPurpose) override { Purposes.push_back(cbPurpose); }
    void UpdateCaption() override {}
    void ResetInput() override { ++m_nResets; }
    // The purpose's request once m_bHasRequests is set; none before.
    WORD GetCodeRequest(BYTE* pcbBuffer, BYTE& cbPurpose) override;
    WORD GetVerifyRequest(BYTE* pcbBuffer) override;
    bool OnResetCodeResult(const CWireMessage& message) override { return Take(L"reset", message); }
    bool OnUnlockCodeResult(const CWireMessage& message) override { return Take(L"unlock", message); }
    bool OnVerifyResult(const CWireMessage& message) override { return Take(L"verify", message); }
    void LockAccountInput(bool bLock) override { AccountLocks.push_back(bLock); }
    void LockCodeInput(bool bLock) override { CodeLocks.push_back(bLock); }

    std::vector<BYTE> Purposes;
    int m_nResets = 0;
    CTraceWnd m_Wnd;
    bool m_bHasRequests = false;
    BYTE m_cbPurpose = 1;
    // "unlock 5 text": each reply the dialog got, with its code and text.
    std::vector<std::wstring> Replies;
    std::vector<bool> AccountLocks;
    std::vector<bool> CodeLocks;

private:
    bool Take(LPCWSTR pszKind, const CWireMessage& message);

    CFakeKit& m_Kit;
};

struct tagShownMessage
{
    HWND hOwner;
    std::wstring strText;
    UINT uType;
    UINT nElapse;
};

class CFakeKit : public CAccountDialogKit
{
public:
    ILogonDialogLink* CreateLogonDialog() override;
    // The mission's own paths without a wizard (a kit may have none).
    IRegisterWizardLink* CreateRegisterWizard() override { return nullptr; }
    IPhoneVerifyLink* CreatePhoneVerify() override;
    INT_PTR RunSecurityCard(DWORD dwCardSeed) override;
    INT_PTR RunIdentityCheck(WCHAR szIdCard[ACCOUNT_IDCARD_LEN]) override;
    int ShowMessage(CWnd* pOwner, LPCWSTR pszText, UINT uType, UINT nElapse) override;
    void PreLoadCustomFace(DWORD dwUserID, DWORD dwCustomID, LPCWSTR pszFaceURL) override;
    void OpenHomePage(LPCWSTR pszURL) override { HomePages.emplace_back(pszURL); }
    void QueueLobbyDownload() override { ++m_nDownloads; }

    // The dialogs alive now (null once the mission deleted them).
    CFakeLogonDialog* m_pLogon = nullptr;
    CFakePhoneVerify* m_pVerify = nullptr;
    int m_nLogonMade = 0;
    int m_nLogonDeleted = 0;

    // Boxes go to the real message box when set; else they are kept and answered.
    bool m_bRealBoxes = false;
    int m_nBoxAnswer = IDOK;
    std::vector<tagShownMessage> Messages;

    // Answers taken in turn, one a run; once used up, the m_n...Answer that follows.
    std::vector<INT_PTR> CardAnswers;
    std::vector<INT_PTR> IdentityAnswers;
    INT_PTR m_nCardAnswer = IDCANCEL;
    std::vector<DWORD> CardSeeds;
    INT_PTR m_nIdentityAnswer = IDCANCEL;
    std::wstring m_IdCard = L"110101199001011234";
    int m_nIdentityRuns = 0;
    // Whether the logon dialog was visible while the identity check ran.
    std::vector<bool> LogonVisibleAtIdentity;

    struct tagFace
    {
        DWORD dwUserID;
        DWORD dwCustomID;
        std::wstring strURL;
    };
    std::vector<tagFace> Faces;
    std::vector<std::wstring> HomePages;
    int m_nDownloads = 0;
};

// The logon server's replies as bytes, laid out by the record's own offsets.
namespace LogonWire {
// Writes a UTF-16 text into a fixed field (cut to chars - 1, zero-padded).
void PutText(std::vector<BYTE>& bytes, size_t offset, size_t chars, const std::wstring& text);
template <class T>
void Put(std::vector<BYTE>& bytes, size_t offset, T value)
{
    memcpy(bytes.data() + offset, &value, sizeof(value));
}
// A success reply of 860 bytes with a value in every field.
std::vector<BYTE> SuccessReply();
void AddExtra(std::vector<BYTE>& bytes, WORD type, const std::vector<BYTE>& data);
std::vector<BYTE> TextBytes(const std::wstring& text, bool terminated);
// A scenario reply field of the bytes ("" for none).
std::string HexField(const std::vector<BYTE>& bytes);
std::string Reply(WORD sub, const std::vector<BYTE>& bytes);
} // namespace LogonWire

// A product key of the test's own, the lobby's singletons, the mission on a manager with a
// second item that sees every message (the server's echoes of what the mission sent).
class LogonMissionTest : public ProductKeyTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the server with these rules and points both gates at it.
    void StartServer(const std::string& rules);
    // Opens the logon dialog and starts a logon (the server must be up).
    bool BeginLogon(BYTE cbRemember = 1);
    bool WaitLoggedOn(DWORD timeoutMs = 10000);
    // What the server echoed on 9/<sub>: the data of the requests, in order.
    std::vector<std::vector<BYTE>> Echoes(WORD sub) const;
    // The user key's text value ("" when missing), and whether the value exists.
    static std::wstring UserValue(DWORD dwUserID, LPCWSTR pszName, bool* pbExists = nullptr);
    void Inject(WORD sub, const std::vector<BYTE>& bytes, WORD main = MDM_GP_LOGON);

    CGlobalUserInfo m_UserInfo;
    CLobbyEventHub m_EventHub;
    CStandinProcess m_Server;
    CMissionManager m_Manager;
    CRecordingItem m_Echo;
    CFakeKit m_Kit;
    CAccountMission m_Mission;
    CTraceWnd m_EventWnd;
};
