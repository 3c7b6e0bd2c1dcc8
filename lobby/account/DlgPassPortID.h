// The identity check the logon server asks for when a logon comes from an unknown place
// (reply main 1 sub 106): the identity number, typed on a shuffled soft keyboard only, and
// a picture code. IDOK leaves a number the validator accepted in GetPassPortID().
#pragma once

#include <winsock2.h>
#include <windows.h>

#include <functional>

#include "lobby/account/AccountLinks.h"
#include "lobby/account/res/VerifyResource.h"
#include "platform/framework/Controls.h"
#include "platform/framework/Dialog.h"
#include "platform/framework/Gdi.h"
#include "ui/images/PngImage.h"
#include "ui/skin/SkinButton.h"
#include "ui/skin/SkinDialog.h"
#include "ui/skin/SkinEdit.h"
#include "ui/skin/SkinHyperLink.h"

// One draw per call, as the C run time's rand.
using VerifyRandom = std::function<int()>;

// The picture code: four letters or digits on a noisy picture of the control's size.
class CCaptchaStatic : public CStatic
{
public:
    static constexpr int kCodeLength = 4;
    static constexpr LPCWSTR kAlphabet = L"0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

    CCaptchaStatic();
    ~CCaptchaStatic() override;

    void SetRandomSource(const VerifyRandom& random) { m_Random = random; }
    void NewCode();
    // Exactly four characters equal to the code, case ignored.
    bool MatchCode(LPCWSTR pszText) const;
    LPCWSTR GetCode() const { return m_szCode; }
    bool HasPicture() const { return m_hPicture != nullptr; }

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;

private:
    int NextRandom();
    void DrawPicture();

    WCHAR m_szCode[kCodeLength + 1] = {};
    HBITMAP m_hPicture = nullptr;
    SIZE m_szPicture = {0, 0};
    VerifyRandom m_Random;
};

// Key places of the soft keyboard; pure so that the layout can be checked without pictures.
struct tagPassPortKeyLayout
{
    enum : int { SMALL_KEYS = 11, KEY_COUNT = 13, KEY_BACKSPACE = 11, KEY_RESET = 12 };
    RECT rcKey[KEY_COUNT];

    // Background W x H, small key kw x kh, big key bw x bh (one frame each); the small
    // keys are shuffled with the draws of the source (empty: rand).
    void Compute(int nWidth, int nHeight, SIZE szSmall, SIZE szBig, const VerifyRandom& random);
    // The first key that holds the point; -1 for none.
    int HitTest(POINT point) const;
};

class CDlgPassPortKeyboard : public CDialog
{
public:
    static constexpr LPCWSTR kLabels = L"0123456789X";

    explicit CDlgPassPortKeyboard(CWnd* pParentWnd = nullptr);
    ~CDlgPassPortKeyboard() override;

    // The edit the keys type into; not owned.
    void SetTargetEdit(CWnd* pEdit) { m_pTargetEdit = pEdit; }
    void SetRandomSource(const VerifyRandom& random) { m_Random = random; }
    const tagPassPortKeyLayout& GetLayout() const { return m_Layout; }
    int GetHoverIndex() const { return m_nHoverIndex; }
    // What a click on the key does to the target edit.
    void PressKey(int nKey);
    // Deactivated: its window goes once the posted close arrives.
    bool IsClosing() const { return m_bClosing; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    void DrawKeys(HDC hDC);

    tagPassPortKeyLayout m_Layout = {};
    short m_nHoverIndex = -1;
    bool m_bPressed = false;
    bool m_bClosing = false;
    short m_nPressedIndex = -1;
    CWnd* m_pTargetEdit = nullptr;
    VerifyRandom m_Random;
    CPngImage m_ImageBack;
    CPngImage m_ImageSmall;
    CPngImage m_ImageBig;
};

class CDlgPassPortID : public CSkinDialog
{
public:
    static constexpr int kNumberLimit = 18;
    static constexpr int kCodeLimit = 4;
    static constexpr int kClientWidth = 440;
    static constexpr int kClientHeight = 305;

    CDlgPassPortID();
    ~CDlgPassPortID() override;

    LPCWSTR GetPassPortID() const { return m_szPassPortID; }
    CCaptchaStatic& GetCaptcha() { return m_Captcha; }
    CDlgPassPortKeyboard& GetKeyboard() { return m_Keyboard; }
    // Keyboard and picture code draw from it (empty: rand).
    void SetRandomSource(const VerifyRandom& random);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnOK() override;
    void OnDrawClientArea(CDC* pDC, int nWidth, int nHeight) override;

    virtual int ShowBox(LPCWSTR pszText, UINT uType, UINT nElapse);

private:
    void ShowKeyboard();
    // Once the focus has settled: the keyboard goes unless the number or the keyboard has it.
    void CheckKeyboardFocus();

    WCHAR m_szPassPortID[ACCOUNT_IDCARD_LEN] = {};
    CSkinButton m_btOK;
    CSkinButton m_btCancel;
    CSkinEdit m_edPassPortID;
    CSkinEdit m_edCode;
    CSkinHyperLink m_lnRefresh;
    CCaptchaStatic m_Captcha;
    CDlgPassPortKeyboard m_Keyboard;
    CPngImage m_ImageBack;
};

// The identity check as the logon mission runs it; IDOK copies the number into szIdCard.
INT_PTR RunIdentityCheckDialog(WCHAR szIdCard[ACCOUNT_IDCARD_LEN]);
