// The six pages of the registration wizard: child dialogs on a light blue ground with the
// page's picture at the top-left. The pages keep what the player typed; the wizard builds
// the requests from them.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include "lobby/account/res/RegisterResource.h"
#include "platform-data/area/AreaData.h"
#include "platform/framework/CString.h"
#include "platform/framework/Controls.h"
#include "platform/framework/Dialog.h"
#include "ui/images/PngImage.h"

class CDlgRegisterWizard;

class CDlgRegisterPage : public CDialog
{
public:
    static constexpr COLORREF kBackColor = RGB(215, 241, 255);

    CDlgRegisterPage(UINT nIDTemplate, LPCWSTR pszPicture);
    ~CDlgRegisterPage() override;

    void SetWizard(CDlgRegisterWizard* pWizard) { m_pWizard = pWizard; }
    UINT GetTemplateID() const { return m_nTemplateID; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    BOOL OnEraseBkgnd(CDC* pDC) override;
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override;

    // The edit's text, blanks trimmed when asked, cut to nMaxCount characters.
    CString ReadItem(int nID, int nMaxCount, bool bTrim) const;
    // An error box without auto-close, then the focus on the field.
    void RefuseItem(int nID, LPCWSTR pszText);

    CDlgRegisterWizard* m_pWizard = nullptr;

private:
    UINT m_nTemplateID;
    LPCWSTR m_pszPicture;
    CPngImage m_Picture;
    bool m_bPictureLoaded = false;
    HBRUSH m_hBackBrush = nullptr;
};

class CDlgRegisterWelcome : public CDlgRegisterPage
{
public:
    CDlgRegisterWelcome();

protected:
    BOOL OnInitDialog() override;
};

class CDlgRegisterAccounts : public CDlgRegisterPage
{
public:
    CDlgRegisterAccounts();

    bool CheckInput();
    // The check buttons' first step: false (after its box) when the validator refuses.
    bool ReadAccountForCheck();
    bool ReadNickNameForCheck();
    void SetCheckButtonText(int nID, LPCWSTR pszText);

    // Never called by the wizard: the server cuts the account itself.
    static void CutAccounts(WCHAR* pszAccounts);

    WCHAR m_szAccounts[32] = {};
    WCHAR m_szNickName[32] = {};
    BYTE m_cbGender = 1;
    WCHAR m_szLogonPass[33] = {};
    WCHAR m_szPassPortID[19] = {};
    WCHAR m_szCompellation[16] = {};
    WCHAR m_szMobilePhone[16] = {};
    WCHAR m_szQQ[16] = {};
    WCHAR m_szUnderWrite[16] = {};

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CComboBox m_cbGenderList;
};

class CDlgRegisterPersonal : public CDlgRegisterPage
{
public:
    CDlgRegisterPersonal();

    bool CollectInput();

    WCHAR m_szCountry[20] = {};
    WCHAR m_szProvince[20] = {};
    WCHAR m_szCity[20] = {};
    WCHAR m_szPostalCode[10] = {};
    WCHAR m_szAddress[128] = {};
    WCHAR m_szDegree[14] = {};
    WCHAR m_szHomePage[33] = {};
    WCHAR m_szMSN[33] = {};
    WCHAR m_szFixedPhone[33] = {};
    WCHAR m_szEmail[33] = {};

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void FillChildren(CComboBox& parent, CComboBox& child);
    CString ReadCombo(CComboBox& combo) const;

    CAreaData m_AreaData;
    CDegreeData m_DegreeData;
    CComboBox m_cbCountry;
    CComboBox m_cbProvince;
    CComboBox m_cbCity;
    CComboBox m_cbDegree;
};

class CDlgRegisterPassword : public CDlgRegisterPage
{
public:
    CDlgRegisterPassword();

    bool CheckInput();

    WCHAR m_szInsurePass[33] = {};
    DWORD m_dwSpreaderID = 0;

protected:
    BOOL OnInitDialog() override;
};

class CDlgRegisterProgress : public CDlgRegisterPage
{
public:
    CDlgRegisterProgress();
};

class CDlgRegisterFinish : public CDlgRegisterPage
{
public:
    CDlgRegisterFinish();
    void SetFinishText(LPCWSTR pszText);

protected:
    BOOL OnInitDialog() override;
};
