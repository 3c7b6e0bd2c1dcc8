#include <windows.h>

#include "lobby/account/DlgSafePrompt.h"

#include "lobby/account/UserCenterLink.h"

#include "platform-data/groundwork/GlobalUserInfo.h"
#include "platform/framework/ModuleState.h"

namespace
{
constexpr LPCWSTR kBackImage = L"DLG_SAFE_TIP_BACK";
} // namespace

CDlgSafePrompt::CDlgSafePrompt() : CSkinDialog(IDD_DLG_SAFE_PROMPT, nullptr)
{
}

CDlgSafePrompt::~CDlgSafePrompt() = default;

BOOL CDlgSafePrompt::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    SetWindowText(L"安全提示");
    if (HINSTANCE hInstance = AfxFindResourceHandle(kBackImage, L"PNG"))
        m_ImageBack.LoadImageW(hInstance, kBackImage);

    m_btSet.SubclassDlgItem(IDOK, this);
    m_btClose.SubclassDlgItem(IDCANCEL, this);
    const tagEncircleInfo& frame = m_SkinAttribute.m_EncircleInfoFrame;
    SetWindowPos(nullptr, 0, 0, kClientWidth + frame.nLBorder + frame.nRBorder,
                 kClientHeight + frame.nTBorder + frame.nBBorder, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_btSet.SetWindowPos(nullptr, frame.nLBorder + kSetPos.x, frame.nTBorder + kSetPos.y, kButtonSize.cx,
                         kButtonSize.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    m_btClose.SetWindowPos(nullptr, frame.nLBorder + kClosePos.x, frame.nTBorder + kClosePos.y, kButtonSize.cx,
                           kButtonSize.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    CenterWindow();
    return TRUE;
}

void CDlgSafePrompt::OnDrawClientArea(CDC* pDC, int nWidth, int)
{
    if (m_ImageBack.IsNull())
        return;
    const tagEncircleInfo& frame = m_SkinAttribute.m_EncircleInfoFrame;
    const int nInner = nWidth - frame.nLBorder - frame.nRBorder;
    m_ImageBack.DrawImage(pDC, frame.nLBorder + (nInner - m_ImageBack.GetWidth()) / 2, frame.nTBorder - 1);
}

void RunSafePromptAfterLogon()
{
    CGlobalUserInfo* pUserInfo = CGlobalUserInfo::GetInstance();
    if (pUserInfo == nullptr || pUserInfo->GetGlobalUserData()->dwUserID == 0 ||
        pUserInfo->GetGlobalUserData()->cbMachineBound != 0)
        return;
    CDlgSafePrompt prompt;
    if (prompt.DoModal() == IDOK)
        RunUserCenter(USER_CENTER_PAGE_MACHINE_BIND);
}
