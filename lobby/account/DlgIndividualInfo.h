// The centre's details page: the personal record (tagIndividualUserData) read from the
// server once (3/302, answered 3/301 with typed extras) and changed with 3/303.
#pragma once

#include "lobby/account/UserCenterPage.h"
#include "lobby/account/res/UserCenterResource.h"
#include "platform-data/area/AreaData.h"
#include "ui/skin/SkinButton.h"
#include "ui/skin/SkinEdit.h"

#include <vector>

struct tagIndividualUserData;

class CDlgIndividualInfo : public CUserCenterPage
{
public:
    static constexpr LPCWSTR kQueryTimeout = L"连接服务器超时，用户资料获取失败！";
    static constexpr LPCWSTR kModifyTimeout = L"连接服务器超时，用户资料修改失败！";
    static constexpr LPCWSTR kQueryBroken = L"与服务器的连接异常断开了，用户资料获取失败！";
    static constexpr LPCWSTR kModifyBroken = L"与服务器的连接异常断开了，用户资料修改失败！";
    static constexpr WORD kExtrasBuffer = 16384;

    // A field of the page: its control, the characters read and its extra's type.
    struct tagField
    {
        int nID;
        int nMaxChars;
        WORD wType;
    };

    CDlgIndividualInfo();

    // OK: false when a check refused the input or nothing started.
    bool SubmitDetails();
    bool IsQueryPending() const { return m_cbQuery != 0; }
    bool IsModifyPending() const { return m_cbModify != 0; }
    // 3/303 as the link sends it: the fixed part and the extras of the non-empty fields.
    std::vector<BYTE> BuildModifyRequest() const;
    // Copies the extras of a 3/301 into the record, each cut to its field.
    static void ReadDetails(const BYTE* pcbExtras, WORD wSize, tagIndividualUserData& record);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void SendRequest() override;
    void EnableInputs(bool bEnable) override;
    void OnOperateSuccess() override;
    void OnIndividual(const CWireMessage& message) override;
    void DrawPage(CDC* pDC, const CRect& rcClient) override;

private:
    void FillFromRecord();
    void FillChildren(int nListID, WORD wParentID);
    CString ListText(int nID, int nMaxChars) const;
    void ClearList(int nID);

    BYTE m_cbQuery = 0;
    BYTE m_cbModify = 0;
    // What OK read, in the order the extras go.
    CString m_strValues[12];
    CAreaData m_AreaData;
    CDegreeData m_DegreeData;
    CSkinEdit m_edFields[11];
    CSkinButton m_btOK;
};
