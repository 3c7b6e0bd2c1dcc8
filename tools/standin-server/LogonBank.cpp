// The logon service's bank: a user's carried and safe amounts, moved by deposits and
// withdrawals, the safe logon and its password, with the server's own texts.
#include <windows.h>

#include "tools/standin-server/LogonPlay.h"

namespace
{
constexpr DWORD kInsureRefused = 1;

constexpr WCHAR kSaved[] = L"元宝存入成功！";
constexpr WCHAR kTaken[] = L"元宝取出成功！";
constexpr WCHAR kBadAmount[] = L"请输入正确的元宝数目！";
constexpr WCHAR kShortCarried[] = L"您身上的元宝不足，元宝存入失败！";
constexpr WCHAR kShortSafe[] = L"您保险柜中的元宝不足，操作失败！";
constexpr WCHAR kNoUser[] = L"用户信息不存在，请重新登录！";
constexpr WCHAR kBadPassword[] = L"您的保险柜密码输入有误，请查证后再次尝试登录！";
constexpr WCHAR kPasswordChanged[] = L"保险柜密码修改成功，请牢记您的新密码！";
constexpr WCHAR kOldPasswordWrong[] = L"原保险柜密码输入有误，密码修改失败！";

std::wstring UserLine(DWORD userID)
{
    return L"bank user " + std::to_wstring(userID) + L" ";
}
} // namespace

CLogonPlay::tagUser* CLogonPlay::BankUser(DWORD userID)
{
    if (m_LoggedOn.count(userID) == 0)
        return nullptr;
    for (tagUser& user : m_Users)
        if (user.dwUserID == userID)
            return &user;
    return nullptr;
}

void CLogonPlay::InsureFail(WORD subCmd, DWORD code, const std::wstring& text)
{
    std::vector<BYTE> bytes;
    AppendRecord(bytes, tagOperateResultHead{code});
    AppendText(bytes, text, true);
    m_pCall->Out.push_back(PlayFrame(MDM_GP_USER_SERVICE, subCmd, std::move(bytes)));
}

bool CLogonPlay::OnInsureLogon(const CWireMessage& message)
{
    const tagInsureLogonRequest request = message.Head<tagInsureLogonRequest>();
    tagUser* pUser = BankUser(request.dwUserID);
    const std::wstring line = UserLine(request.dwUserID) + L"logon ";
    if (pUser == nullptr)
    {
        InsureFail(SUB_GP_INSURE_LOGON_FAIL, LOGON_PLAY_NO_USER, kNoUser);
        m_pCall->Log.push_back(line + L"refused no-user");
        return true;
    }
    if (pUser->BankPasswordMd5.empty() || FieldOf(message, WIRE_FIELD(tagInsureLogonRequest, szPassword)) !=
                                              pUser->BankPasswordMd5)
    {
        InsureFail(SUB_GP_INSURE_LOGON_FAIL, kInsureRefused, kBadPassword);
        m_pCall->Log.push_back(line + L"refused");
        return true;
    }
    m_pCall->Out.push_back(PlayFrame(MDM_GP_USER_SERVICE, SUB_GP_INSURE_LOGON_OK));
    m_pCall->Log.push_back(line + L"ok");
    return true;
}

bool CLogonPlay::OnInsureQuery(const CWireMessage& message)
{
    const tagInsureQueryRequest request = message.Head<tagInsureQueryRequest>();
    tagUser* pUser = BankUser(request.dwUserID);
    if (pUser == nullptr)
    {
        InsureFail(SUB_GP_INSURE_FAILURE, LOGON_PLAY_NO_USER, kNoUser);
        m_pCall->Log.push_back(UserLine(request.dwUserID) + L"info fail no-user");
        return true;
    }
    tagInsureInfoReply reply{};
    reply.lCarried = pUser->lScore;
    reply.lSafe = pUser->lInsure;
    reply.lMinTransfer = pUser->lBankMinTransfer;
    FillAuction(*pUser, reply);
    m_pCall->Out.push_back(PlayFrame(MDM_GP_USER_SERVICE, SUB_GP_INSURE_INFO, RecordBytes(reply)));
    m_pCall->Log.push_back(UserLine(request.dwUserID) + L"info address " + std::to_wstring(request.dwClientAddr) +
                           L" carried " + std::to_wstring(reply.lCarried) + L" safe " + std::to_wstring(reply.lSafe));
    return true;
}

bool CLogonPlay::OnInsureGame(const CWireMessage& message)
{
    const tagInsureGameQueryRequest request = message.Head<tagInsureGameQueryRequest>();
    tagUser* pUser = BankUser(request.dwUserID);
    if (pUser == nullptr)
    {
        InsureFail(SUB_GP_INSURE_FAILURE, LOGON_PLAY_NO_USER, kNoUser);
        m_pCall->Log.push_back(UserLine(request.dwUserID) + L"game fail no-user");
        return true;
    }
    const tagInsureGameReply reply{pUser->lScore, pUser->lInsure};
    m_pCall->Out.push_back(PlayFrame(MDM_GP_USER_SERVICE, SUB_GP_INSURE_GAME, RecordBytes(reply)));
    m_pCall->Log.push_back(UserLine(request.dwUserID) + L"game carried " + std::to_wstring(reply.lInGame) +
                           L" safe " + std::to_wstring(reply.lSafe));
    return true;
}

bool CLogonPlay::MoveInsure(DWORD userID, LONGLONG amount, bool deposit)
{
    const std::wstring line = UserLine(userID) + (deposit ? L"deposit " : L"withdraw ") + std::to_wstring(amount);
    tagUser* pUser = BankUser(userID);
    const auto fail = [&](DWORD code, LPCWSTR text, LPCWSTR why) {
        InsureFail(SUB_GP_INSURE_FAILURE, code, text);
        m_pCall->Log.push_back(line + L" fail " + why);
        return true;
    };
    if (pUser == nullptr)
        return fail(LOGON_PLAY_NO_USER, kNoUser, L"no-user");
    if (!pUser->BankRefuse.empty())
        return fail(kInsureRefused, pUser->BankRefuse.c_str(), L"refused");
    if (amount <= 0)
        return fail(kInsureRefused, kBadAmount, L"amount");
    if (amount > (deposit ? pUser->lScore : pUser->lInsure))
        return fail(kInsureRefused, deposit ? kShortCarried : kShortSafe, L"short");
    pUser->lScore += deposit ? -amount : amount;
    pUser->lInsure += deposit ? amount : -amount;
    std::wstring done = line + L" ok carried " + std::to_wstring(pUser->lScore) + L" safe " +
        std::to_wstring(pUser->lInsure);
    if (pUser->dwBankDrop > 0)
    {
        --pUser->dwBankDrop;
        m_pCall->State.bDropLink = true;
        m_pCall->Log.push_back(done + L" dropped");
        return true;
    }
    std::vector<BYTE> bytes = RecordBytes(tagInsureDoneReply{0, pUser->lScore, pUser->lInsure});
    AppendText(bytes, deposit ? kSaved : kTaken, true);
    m_pCall->Out.push_back(PlayFrame(MDM_GP_USER_SERVICE, SUB_GP_INSURE_DONE, std::move(bytes)));
    m_pCall->Log.push_back(done);
    return true;
}

bool CLogonPlay::OnInsureSave(const CWireMessage& message)
{
    const tagInsureSaveRequest request = message.Head<tagInsureSaveRequest>();
    return MoveInsure(request.dwUserID, request.lAmount, true);
}

bool CLogonPlay::OnInsureTake(const CWireMessage& message)
{
    const tagInsureTakeRequest request = message.Head<tagInsureTakeRequest>();
    return MoveInsure(request.dwUserID, request.lAmount, false);
}

bool CLogonPlay::OnInsurePassword(const CWireMessage& message)
{
    const tagInsurePasswordRequest request = message.Head<tagInsurePasswordRequest>();
    tagUser* pUser = BankUser(request.dwUserID);
    const std::wstring line = UserLine(request.dwUserID) + L"password ";
    if (pUser == nullptr)
    {
        InsureFail(SUB_GP_OPERATE_FAILURE, LOGON_PLAY_NO_USER, kNoUser);
        m_pCall->Log.push_back(line + L"refused no-user");
        return true;
    }
    if (FieldOf(message, WIRE_FIELD(tagInsurePasswordRequest, szOldPassword)) != pUser->BankPasswordMd5)
    {
        InsureFail(SUB_GP_OPERATE_FAILURE, kInsureRefused, kOldPasswordWrong);
        m_pCall->Log.push_back(line + L"refused");
        return true;
    }
    pUser->BankPasswordMd5 = FieldOf(message, WIRE_FIELD(tagInsurePasswordRequest, szNewPassword));
    InsureFail(SUB_GP_OPERATE_SUCCESS, 0, kPasswordChanged);
    m_pCall->Log.push_back(line + L"ok");
    return true;
}
