// The in-game bank: save ingots into the safe box or take them out (with the safe's
// password), the amounts drawn in the bank's digit strip. Its requests go through the
// kernel to the lobby (main 5). The view fills the amounts and the fee from the replies.
#pragma once

#include <windows.h>

#include "game-frame/include/ClientKernel.h"
#include "game-frame/include/TableshellApi.h"
#include "platform/framework/CString.h"
#include "ui/images/PngImage.h"
#include "ui/skin/SkinButton.h"
#include "ui/skin/SkinDialog.h"

class TABLESHELL_API CDlgInsureGame : public CSkinDialog
{
public:
    enum : BYTE { MODE_TAKE = 0, MODE_SAVE = 1 };
    static constexpr UINT kAmountTimer = 1;
    static constexpr UINT kAmountElapse = 200;

    CDlgInsureGame();
    ~CDlgInsureGame() override;

    bool CreateInsure(CWnd* pParentWnd);
    void SetClientKernel(IClientKernel* pIClientKernel) { m_pIClientKernel = pIClientKernel; }
    void SetInsureMode(BYTE cbMode);
    void SetInsureInfo(LONGLONG lScore, LONGLONG lInsure, WORD wRevenueTake);
    void SetInsureOption(BYTE cbSaveEnabled, BYTE cbTakeEnabled);

    // The digits of the text (the bank's reading) as an amount of at most lLimit, and its
    // form with thousands separated by ","; an entry with no digit is 0 and an empty form.
    static LONGLONG ParseAmount(LPCWSTR pszText, LONGLONG lLimit, CString& strFormatted);

    BYTE GetInsureMode() const { return m_cbInsureMode; }

protected:
    BOOL OnInitDialog() override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void OnDrawClientArea(CDC* pDC, int nWidth, int nHeight) override;

    void OnRefresh();
    void OnConfirm();
    void RectifyAmount();
    void DrawNumber(CDC* pDC, int x, int y, LONGLONG lAmount);
    // The bank's message box; a test records it instead.
    virtual int ShowBox(LPCWSTR pszText);
    // Main 5 through the kernel; false without one.
    virtual bool SendInsureData(WORD wSubCmdID, void* pData, WORD wDataSize);

    CSkinButton m_btConfirm;
    CSkinButton m_btClose;
    CSkinButton m_btRefresh;
    CPngImage m_ImageFrame;
    CPngImage m_ImageNumber;

    BYTE m_cbInsureMode = MODE_SAVE;
    WORD m_wRevenueTake = 0;
    WORD m_wRevenueTransfer = 0;
    LONGLONG m_lScore = 0;
    LONGLONG m_lInsure = 0;
    LONGLONG m_lInputAmount = 0;
    LONGLONG m_lShownAmount = -1;
    BYTE m_cbSaveEnabled = 0;
    BYTE m_cbTakeEnabled = 0;
    BYTE m_cbNeedPassword = FALSE;
    IClientKernel* m_pIClientKernel = nullptr;
};
