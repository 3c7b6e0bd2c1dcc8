// The skinned message box of the whole system, used in place of the system's: a modal
// box with a text, an icon and one to three buttons chosen by the MB_ bits, an optional
// countdown in the caption that closes the box by itself, the pressed button's id as result.
#pragma once

#include <windows.h>

#include "lobby-controls/CommonkitApi.h"
#include "lobby-controls/information/InformationLayout.h"
#include "platform/framework/CString.h"
#include "platform/framework/Geometry.h"
#include "ui/skin/SkinButton.h"
#include "ui/skin/SkinDialog.h"

class COMMONKIT_API CInformation : public CSkinDialog
{
public:
    enum : UINT { IDT_COUNTDOWN = 100, COUNTDOWN_ELAPSE = 1000 };

    // The parent may be null; a modal box disables the parent's top-level window.
    explicit CInformation(CWnd* pParentWnd = nullptr);
    ~CInformation() override;

    // With the caption "系统提示".
    int ShowMessageBox(LPCWSTR pszText, UINT uType = MB_OK, UINT nElapse = 0);
    // The id the box ended with; -1 when it cannot be created or this object's box is
    // already open (the open box is left as it is). Null texts count as empty, a null
    // caption as "系统提示". nElapse seconds > 0 close the box by itself.
    int ShowMessageBox(LPCWSTR pszCaption, LPCWSTR pszText, UINT uType, UINT nElapse);

    static HINSTANCE GetResourceModule();

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    void OnTimer(UINT_PTR nIDEvent) override;

private:
    void CreateBoxButton();
    HFONT TextFont() const;

    CString m_strString;
    CString m_strCaption;
    UINT m_uType;
    UINT m_nElapse;
    UINT m_nBtCount;
    CRect m_rcString;
    CSkinButton m_btButton[Information::kMaxButtons];
};

// Plain-name exports for callers that do not hold an object; no parent window.
extern "C" {
COMMONKIT_API int ShowInformation(LPCWSTR pszText, UINT uType, UINT nElapse);
COMMONKIT_API int ShowInformationEx(LPCWSTR pszCaption, LPCWSTR pszText, UINT uType, UINT nElapse);
}
