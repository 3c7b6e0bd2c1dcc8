// "赠送详情": one gift record in full, as the server sent it; closing it with its button
// puts a picture of it on the clipboard. Modal.
#pragma once

#include <windows.h>

#include "lobby-controls/CommonkitApi.h"
#include "shared/BankRecords.h"
#include "ui/skin/SkinButton.h"
#include "ui/skin/SkinDialog.h"

#include <string>
#include <vector>

class COMMONKIT_API CDlgInsureDetail : public CSkinDialog
{
public:
    explicit CDlgInsureDetail(const tagInsureRecord& record, CWnd* pParentWnd = nullptr);

    const tagInsureRecord& GetRecord() const { return m_Record; }
    // The values in their drawing order: number, sender nickname and ID, receiver nickname
    // and ID, amount, amount in capitals, time.
    std::vector<std::wstring> ValueTexts() const;
    // The part of a window rectangle the clipboard picture takes: inside the screen, less
    // the frame's left 8 and top 20 pixels. Empty when nothing of it is on the screen.
    static RECT CopyArea(const RECT& rcWindow, int nScreenWidth, int nScreenHeight);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnDrawClientArea(CDC* pDC, int nWidth, int nHeight) override;

private:
    bool CopyToClipboard();

    tagInsureRecord m_Record;
    CSkinButton m_btOK;
};
