#include <winsock2.h>
#include <windows.h>

#include "lobby/account/DlgIndividualInfo.h"

#include "lobby-controls/mission/IpServerSocket.h"
#include "lobby-controls/userlist/UserItemElement.h"
#include "lobby/account/UserCenterLink.h"
#include "platform-data/groundwork/GlobalUserInfo.h"
#include "shared/DescribeData.h"
#include "shared/UserCenterRecords.h"
#include "ui/skin/SkinDialog.h"

#include <cstring>

namespace
{
using tagField = CDlgIndividualInfo::tagField;
// In the order the extras go out.
constexpr tagField kFields[12] = {
    {IDC_DETAIL_SEAT_PHONE, 32, DTP_GP_UI_SEAT_PHONE}, {IDC_DETAIL_MOBILE, 11, DTP_GP_UI_MOBILE_PHONE},
    {IDC_DETAIL_QQ, 15, DTP_GP_UI_QQ},                 {IDC_DETAIL_EMAIL, 32, DTP_GP_UI_EMAIL},
    {IDC_DETAIL_ADDRESS, 127, DTP_GP_UI_DWELLING},     {IDC_DETAIL_COUNTRY, 19, DTP_GP_UI_COUNTRY},
    {IDC_DETAIL_PROVINCE, 19, DTP_GP_UI_PROVINCE},     {IDC_DETAIL_CITY, 19, DTP_GP_UI_CITY},
    {IDC_DETAIL_DEGREE, 13, DTP_GP_UI_EDUCATION},      {IDC_DETAIL_POSTAL, 9, DTP_GP_UI_POSTAL_CODE},
    {IDC_DETAIL_HOME, 32, DTP_GP_UI_HOME_PAGE},        {IDC_DETAIL_MSN, 32, DTP_GP_UI_MSN},
};
constexpr int kEditIDs[11] = {IDC_DETAIL_NAME,    IDC_DETAIL_BIRTH, IDC_DETAIL_IDCARD, IDC_DETAIL_EMAIL,
                              IDC_DETAIL_POSTAL,  IDC_DETAIL_ADDRESS, IDC_DETAIL_MSN, IDC_DETAIL_QQ,
                              IDC_DETAIL_HOME,    IDC_DETAIL_SEAT_PHONE, IDC_DETAIL_MOBILE};
constexpr int kEditLimits[11] = {0, 0, 0, 32, 9, 127, 32, 15, 32, 32, 11};
// Enabled and disabled with a request (the name follows the check box; the e-mail stays
// as the page opened it).
constexpr int kInputIDs[] = {IDC_DETAIL_PROTECT, IDC_DETAIL_COUNTRY, IDC_DETAIL_PROVINCE, IDC_DETAIL_CITY,
                             IDC_DETAIL_POSTAL,  IDC_DETAIL_ADDRESS, IDC_DETAIL_DEGREE,   IDC_DETAIL_MSN,
                             IDC_DETAIL_QQ,      IDC_DETAIL_HOME,    IDC_DETAIL_SEAT_PHONE, IDC_DETAIL_MOBILE,
                             IDOK};

// The record's field of a details type, null for a type the record does not keep.
WCHAR* RecordField(tagIndividualUserData& record, WORD wType, size_t& nChars)
{
    auto field = [&nChars](auto& text) -> WCHAR* {
        nChars = ARRAYSIZE(text);
        return text;
    };
    switch (wType)
    {
    case DTP_GP_UI_RESERVE_TEXT: return field(record.szReserveText);
    case DTP_GP_UI_QQ: return field(record.szQQ);
    case DTP_GP_UI_EMAIL: return field(record.szEMail);
    case DTP_GP_UI_SEAT_PHONE: return field(record.szSeatPhone);
    case DTP_GP_UI_MOBILE_PHONE: return field(record.szMobilePhone);
    case DTP_GP_UI_RESERVE_SHORT: return field(record.szReserveShort);
    case DTP_GP_UI_DWELLING: return field(record.szDwellingPlace);
    case DTP_GP_UI_POSTAL_CODE: return field(record.szPostalCode);
    case DTP_GP_UI_COUNTRY: return field(record.szProvince);
    case DTP_GP_UI_PROVINCE: return field(record.szCity);
    case DTP_GP_UI_CITY: return field(record.szArea);
    case DTP_GP_UI_EDUCATION: return field(record.szEducation);
    case DTP_GP_UI_HOME_PAGE: return field(record.szHomePage);
    case DTP_GP_UI_MSN: return field(record.szMSN);
    default: nChars = 0; return nullptr;
    }
}

tagIndividualUserData* PersonalRecord()
{
    CGlobalUserInfo* pUserInfo = CGlobalUserInfo::GetInstance();
    return pUserInfo != nullptr ? pUserInfo->GetIndividualUserData() : nullptr;
}

CString RecordText(const WCHAR* pszField, size_t nChars)
{
    return CString(pszField, static_cast<int>(wcsnlen(pszField, nChars)));
}

int FindItemData(HWND hList, DWORD_PTR dwData)
{
    const int nCount = static_cast<int>(::SendMessageW(hList, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < nCount; ++i)
        if (static_cast<DWORD_PTR>(::SendMessageW(hList, CB_GETITEMDATA, i, 0)) == dwData)
            return i;
    return -1;
}
} // namespace

CDlgIndividualInfo::CDlgIndividualInfo() : CUserCenterPage(IDD_DLG_INDIVIDUAL_INFO, L"详细资料")
{
}

BOOL CDlgIndividualInfo::OnInitDialog()
{
    CUserCenterPage::OnInitDialog();
    for (int i = 0; i < 11; ++i)
    {
        m_edFields[i].SubclassDlgItem(kEditIDs[i], this);
        if (kEditLimits[i] > 0)
            m_edFields[i].LimitText(kEditLimits[i]);
    }
    m_btOK.SubclassDlgItem(IDOK, this);
    const int L = IDC_CENTER_LABEL_FIRST + 10;
    PlaceItems({{29, 16, 80, 16}, {84, 33, 120, 20}, {274, 33, 120, 20}, {84, 59, 120, 20}, {274, 59, 120, 20},
                {84, 114, 56, 200}, {146, 114, 51, 200}, {203, 114, 66, 200}, {316, 114, 78, 20}, {84, 144, 310, 20},
                {84, 173, 55, 200}, {179, 173, 93, 20}, {301, 173, 93, 20}, {84, 201, 310, 20}, {84, 232, 110, 20},
                {269, 232, 125, 20}, {330, 270, 64, 22}},
               {IDC_DETAIL_PROTECT, IDC_DETAIL_NAME, IDC_DETAIL_BIRTH, IDC_DETAIL_IDCARD, IDC_DETAIL_EMAIL,
                IDC_DETAIL_COUNTRY, IDC_DETAIL_PROVINCE, IDC_DETAIL_CITY, IDC_DETAIL_POSTAL, IDC_DETAIL_ADDRESS,
                IDC_DETAIL_DEGREE, IDC_DETAIL_MSN, IDC_DETAIL_QQ, IDC_DETAIL_HOME, IDC_DETAIL_SEAT_PHONE,
                IDC_DETAIL_MOBILE, IDOK});
    PlaceItems({{13, 37, 68, 12}, {204, 37, 68, 12}, {13, 64, 68, 12}, {204, 64, 68, 12}, {13, 117, 68, 12},
                {274, 117, 40, 12}, {13, 149, 68, 12}, {13, 176, 68, 12}, {140, 176, 38, 12}, {274, 176, 25, 12},
                {13, 206, 68, 12}, {13, 236, 68, 12}, {198, 236, 68, 12}},
               {L, L + 1, L + 2, L + 3, L + 4, L + 5, L + 6, L + 7, L + 8, L + 9, L + 10, L + 11, L + 12});

    SetDlgItemText(IDC_DETAIL_NAME, L"***");
    SetDlgItemText(IDC_DETAIL_BIRTH, L"*********");
    SetDlgItemText(IDC_DETAIL_IDCARD, L"******************");
    const tagIndividualUserData* pRecord = PersonalRecord();
    if (pRecord != nullptr && pRecord->dwUserID == 0)
    {
        m_cbQuery = 1;
        m_cbModify = 0;
        StartRequest(kQueryTimeout, kQueryBroken);
    }
    else
        FillFromRecord();
    return FALSE;
}

void CDlgIndividualInfo::ClearList(int nID)
{
    ::SendDlgItemMessageW(m_hWnd, nID, CB_RESETCONTENT, 0, 0);
}

void CDlgIndividualInfo::FillChildren(int nListID, WORD wParentID)
{
    ClearList(nListID);
    m_AreaData.GetArea(wParentID, ::GetDlgItem(m_hWnd, nListID));
}

void CDlgIndividualInfo::FillFromRecord()
{
    const tagIndividualUserData* pRecord = PersonalRecord();
    if (pRecord == nullptr)
        return;
    SetDlgItemText(IDC_DETAIL_EMAIL, RecordText(pRecord->szEMail, ARRAYSIZE(pRecord->szEMail)));

    HWND hDegree = ::GetDlgItem(m_hWnd, IDC_DETAIL_DEGREE);
    ClearList(IDC_DETAIL_DEGREE);
    m_DegreeData.GetDegree(hDegree);
    const CString strDegree = RecordText(pRecord->szEducation, ARRAYSIZE(pRecord->szEducation));
    ::SendMessageW(hDegree, CB_SETCURSEL, FindItemData(hDegree, m_DegreeData.GetID(strDegree)), 0);

    ClearList(IDC_DETAIL_PROVINCE);
    ClearList(IDC_DETAIL_CITY);
    FillChildren(IDC_DETAIL_COUNTRY, 0);
    // Country, province and city: each level only below a known one.
    const struct
    {
        int nID;
        const WCHAR* pszText;
        size_t nChars;
        int nChildID;
    } levels[] = {{IDC_DETAIL_COUNTRY, pRecord->szProvince, ARRAYSIZE(pRecord->szProvince), IDC_DETAIL_PROVINCE},
                  {IDC_DETAIL_PROVINCE, pRecord->szCity, ARRAYSIZE(pRecord->szCity), IDC_DETAIL_CITY},
                  {IDC_DETAIL_CITY, pRecord->szArea, ARRAYSIZE(pRecord->szArea), 0}};
    for (const auto& level : levels)
    {
        const CString strName = RecordText(level.pszText, level.nChars);
        if (strName.IsEmpty())
            break;
        const WORD wID = m_AreaData.GetID(strName);
        HWND hList = ::GetDlgItem(m_hWnd, level.nID);
        ::SendMessageW(hList, CB_SETCURSEL, FindItemData(hList, wID), 0);
        if (wID == 0 || level.nChildID == 0)
            break;
        FillChildren(level.nChildID, wID);
    }

    SetDlgItemText(IDC_DETAIL_ADDRESS, RecordText(pRecord->szDwellingPlace, ARRAYSIZE(pRecord->szDwellingPlace)));
    SetDlgItemText(IDC_DETAIL_POSTAL, RecordText(pRecord->szPostalCode, ARRAYSIZE(pRecord->szPostalCode)));
    SetDlgItemText(IDC_DETAIL_MSN, RecordText(pRecord->szMSN, ARRAYSIZE(pRecord->szMSN)));
    SetDlgItemText(IDC_DETAIL_QQ, RecordText(pRecord->szQQ, ARRAYSIZE(pRecord->szQQ)));
    SetDlgItemText(IDC_DETAIL_HOME, RecordText(pRecord->szHomePage, ARRAYSIZE(pRecord->szHomePage)));
    SetDlgItemText(IDC_DETAIL_SEAT_PHONE, RecordText(pRecord->szSeatPhone, ARRAYSIZE(pRecord->szSeatPhone)));
    SetDlgItemText(IDC_DETAIL_MOBILE, RecordText(pRecord->szMobilePhone, ARRAYSIZE(pRecord->szMobilePhone)));
}

CString CDlgIndividualInfo::ListText(int nID, int nMaxChars) const
{
    HWND hList = ::GetDlgItem(m_hWnd, nID);
    const int nItem = static_cast<int>(::SendMessageW(hList, CB_GETCURSEL, 0, 0));
    CString strText;
    if (nItem >= 0)
    {
        const int nLength = static_cast<int>(::SendMessageW(hList, CB_GETLBTEXTLEN, nItem, 0));
        if (nLength > 0)
        {
            std::vector<WCHAR> text(static_cast<size_t>(nLength) + 1);
            ::SendMessageW(hList, CB_GETLBTEXT, nItem, reinterpret_cast<LPARAM>(text.data()));
            strText = text.data();
        }
    }
    strText.Trim();
    return strText.GetLength() > nMaxChars ? strText.Left(nMaxChars) : strText;
}

BOOL CDlgIndividualInfo::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int nID = LOWORD(wParam);
    const UINT uCode = HIWORD(wParam);
    if (nID == IDOK && uCode == BN_CLICKED)
    {
        SubmitDetails();
        return TRUE;
    }
    if (nID == IDC_DETAIL_PROTECT && uCode == BN_CLICKED)
    {
        EnableItems({IDC_DETAIL_NAME}, IsDlgButtonChecked(IDC_DETAIL_PROTECT) == BST_CHECKED);
        return TRUE;
    }
    if ((nID == IDC_DETAIL_COUNTRY || nID == IDC_DETAIL_PROVINCE) && uCode == CBN_SELCHANGE)
    {
        HWND hList = ::GetDlgItem(m_hWnd, nID);
        const int nItem = static_cast<int>(::SendMessageW(hList, CB_GETCURSEL, 0, 0));
        const WORD wID = nItem >= 0 ? static_cast<WORD>(::SendMessageW(hList, CB_GETITEMDATA, nItem, 0)) : 0;
        if (nID == IDC_DETAIL_COUNTRY)
            ClearList(IDC_DETAIL_CITY);
        FillChildren(nID == IDC_DETAIL_COUNTRY ? IDC_DETAIL_PROVINCE : IDC_DETAIL_CITY, wID);
        return TRUE;
    }
    return CUserCenterPage::OnCommand(wParam, lParam);
}

bool CDlgIndividualInfo::SubmitDetails()
{
    if (IsRequestRunning())
        return false;
    for (int i = 0; i < 12; ++i)
    {
        const tagField& field = kFields[i];
        const bool bList = field.nID == IDC_DETAIL_COUNTRY || field.nID == IDC_DETAIL_PROVINCE ||
            field.nID == IDC_DETAIL_CITY || field.nID == IDC_DETAIL_DEGREE;
        m_strValues[i] = bList ? ListText(field.nID, field.nMaxChars) : ItemText(field.nID, field.nMaxChars);
    }
    WCHAR szDescribe[128] = {};
    const struct
    {
        int nValue;
        int nID;
        bool (*pCheck)(LPCWSTR, WCHAR*, WORD);
    } checks[] = {{3, IDC_DETAIL_EMAIL, &CUserItemElement::EfficacyEmail},
                  {1, IDC_DETAIL_MOBILE, &CUserItemElement::EfficacyMobilePhone}};
    for (const auto& check : checks)
    {
        if (check.pCheck(m_strValues[check.nValue], szDescribe, ARRAYSIZE(szDescribe)))
            continue;
        ShowError(szDescribe, 0);
        if (HWND hItem = ::GetDlgItem(m_hWnd, check.nID))
            ::SetFocus(hItem);
        return false;
    }
    m_cbQuery = 0;
    m_cbModify = 1;
    return StartRequest(kModifyTimeout, kModifyBroken);
}

void CDlgIndividualInfo::EnableInputs(bool bEnable)
{
    for (int nID : kInputIDs)
        EnableItems({nID}, bEnable);
    EnableItems({IDC_DETAIL_NAME}, bEnable && IsDlgButtonChecked(IDC_DETAIL_PROTECT) == BST_CHECKED);
}

std::vector<BYTE> CDlgIndividualInfo::BuildModifyRequest() const
{
    std::vector<BYTE> buffer(kExtrasBuffer);
    tagModifyIndividualHead head = {};
    head.dwClientAddr = CIpServerSocket::s_dwMyIp;
    if (CGlobalUserInfo* pUserInfo = CGlobalUserInfo::GetInstance())
    {
        const tagGlobalUserData* pUser = pUserInfo->GetGlobalUserData();
        head.dwUserID = pUser->dwUserID;
        ::lstrcpynW(head.szPassToken, pUser->szPassToken, ARRAYSIZE(head.szPassToken));
    }
    std::memcpy(buffer.data(), &head, sizeof(head));
    CDescribeWriter writer(buffer.data() + sizeof(head), USER_INDIVIDUAL_MAX_EXTRAS);
    for (int i = 0; i < 12; ++i)
        writer.AddString(m_strValues[i], kFields[i].wType);
    buffer.resize(sizeof(head) + writer.GetDataSize());
    return buffer;
}

void CDlgIndividualInfo::SendRequest()
{
    CMissionManager& manager = GetOwnMissionManager();
    if (m_cbModify != 0)
    {
        std::vector<BYTE> request = BuildModifyRequest();
        manager.SendData(MDM_GP_USER_SERVICE, SUB_GP_MODIFY_INDIVIDUAL, request.data(),
                         static_cast<WORD>(request.size()));
    }
    if (m_cbQuery != 0)
    {
        tagQueryIndividual query = {};
        query.dwClientAddr = CIpServerSocket::s_dwMyIp;
        if (CGlobalUserInfo* pUserInfo = CGlobalUserInfo::GetInstance())
        {
            const tagGlobalUserData* pUser = pUserInfo->GetGlobalUserData();
            query.dwUserID = pUser->dwUserID;
            ::lstrcpynW(query.szPassToken, pUser->szPassToken, ARRAYSIZE(query.szPassToken));
        }
        manager.SendData(MDM_GP_USER_SERVICE, SUB_GP_QUERY_INDIVIDUAL, &query, sizeof(query));
    }
}

void CDlgIndividualInfo::ReadDetails(const BYTE* pcbExtras, WORD wSize, tagIndividualUserData& record)
{
    CDescribeReader reader(pcbExtras, wSize);
    tagIPCDataDescribe describe = {};
    while (const void* pData = reader.GetNextData(describe))
    {
        size_t nChars = 0;
        WCHAR* pszField = describe.wDataDescribe == DTP_GP_UI_IGNORED
            ? nullptr
            : RecordField(record, describe.wDataDescribe, nChars);
        if (pszField == nullptr)
            continue;
        // Cut to the field, never read beyond the item.
        const WCHAR* pszText = static_cast<const WCHAR*>(pData);
        const size_t nItemChars = describe.wDataSize / sizeof(WCHAR);
        size_t n = 0;
        while (n < nItemChars && n + 1 < nChars && pszText[n] != 0)
            ++n;
        std::memcpy(pszField, pszText, n * sizeof(WCHAR));
        std::memset(pszField + n, 0, (nChars - n) * sizeof(WCHAR));
    }
}

void CDlgIndividualInfo::OnIndividual(const CWireMessage& message)
{
    tagIndividualUserData* pRecord = PersonalRecord();
    if (pRecord == nullptr)
        return;
    pRecord->dwUserID = message.Head<tagUserIndividualHead>().dwUserID;
    ReadDetails(message.Data() + sizeof(tagUserIndividualHead),
                static_cast<WORD>(message.Size() - sizeof(tagUserIndividualHead)), *pRecord);
    m_cbQuery = 0;
    EndRequest();
    EnableInputs(true);
    FillFromRecord();
}

void CDlgIndividualInfo::OnOperateSuccess()
{
    m_cbModify = 0;
    if (tagIndividualUserData* pRecord = PersonalRecord())
        for (int i = 0; i < 12; ++i)
        {
            size_t nChars = 0;
            if (WCHAR* pszField = RecordField(*pRecord, kFields[i].wType, nChars))
                ::lstrcpynW(pszField, m_strValues[i], static_cast<int>(nChars));
        }
    NotifyUserDataChanged();
}

void CDlgIndividualInfo::DrawPage(CDC* pDC, const CRect& rcClient)
{
    CPen pen(PS_SOLID, 1, kFrameColor);
    CScopedSelect selectPen(pDC->GetSafeHdc(), pen.GetSafeHandle());
    CScopedSelect selectBrush(pDC->GetSafeHdc(), ::GetStockObject(NULL_BRUSH));
    pDC->Rectangle(rcClient.left + 10, rcClient.top + 23, rcClient.right - 10, rcClient.top + 87);
    pDC->Rectangle(rcClient.left + 10, rcClient.top + 100, rcClient.right - 10, rcClient.top + 260);
    pDC->SetBkMode(OPAQUE);
    pDC->SetBkColor(CSkinDialog::m_SkinAttribute.m_crBackGround);
    pDC->TextOut(rcClient.left + 29, rcClient.top + 94, L"详细信息 ");
    pDC->SetBkMode(TRANSPARENT);
}
