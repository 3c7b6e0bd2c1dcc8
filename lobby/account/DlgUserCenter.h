// The user-service centre: a modal skinned window with a tree of pages on the left and the
// chosen page on the right; each page talks to the logon server on its own connection.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include "lobby/account/UserCenterPage.h"
#include "lobby/account/res/UserCenterResource.h"
#include "platform/framework/CommonCtrls.h"
#include "ui/skin/SkinDialog.h"

#include <memory>

class CDlgUserCenter : public CSkinDialog
{
public:
    static constexpr int kPageCount = 6;
    static constexpr SIZE kClientSize = {535, 358};
    static constexpr COLORREF kTreeColor = RGB(215, 241, 254);

    CDlgUserCenter();
    ~CDlgUserCenter() override;

    // 1 to 6, before the centre runs; others are ignored.
    void SetDefaultPage(BYTE cbPage);
    BYTE GetDefaultPage() const { return m_cbDefaultPage; }
    // Selects the page's tree entry (page 5 has none), shows the page and hides the others.
    void ShowPage(BYTE cbPage);
    // 0 before the first page is shown.
    BYTE GetShownPage() const { return m_cbShownPage; }
    // Page 1 to 6, built with the centre; its window exists once it was shown.
    CUserCenterPage* GetPage(BYTE cbPage) const;
    CTreeCtrl& GetTree() { return m_Tree; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

private:
    std::unique_ptr<CUserCenterPage> m_pPages[kPageCount];
    BYTE m_cbDefaultPage = 1;
    BYTE m_cbShownPage = 0;
    bool m_bSelecting = false;
    CTreeCtrl m_Tree;
};
