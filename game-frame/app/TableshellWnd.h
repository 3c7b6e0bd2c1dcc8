// The frame window of a table game, the application's main window. This is its first
// cut: a plain frame that registers itself as global module 10, answers ITableshellWnd and
// closes the program when it closes; the skinned caption, the view and the side panel come
// with the frame window's own work.
#pragma once

#include <windows.h>

#include "game-frame/app/TableshellInterfaces.h"
#include "game-frame/include/TableshellApi.h"
#include "platform/framework/FrameWnd.h"

struct IClientKernel;

class TABLESHELL_API CTableshellWnd : public CFrameWnd, public ITableshellWnd
{
public:
    // The layout's least size.
    static constexpr int kLeastWidth = 1024;
    static constexpr int kLeastHeight = 740;
    static constexpr UINT kGameViewID = 201;

    CTableshellWnd();
    ~CTableshellWnd() override;

    // Before the window exists it deletes the object; after, it destroys the window (which
    // deletes the object).
    void Release() override;
    void* QueryInterface(REFGUID Guid, DWORD dwQueryVer) override;

    bool ShowGameRule() override;
    bool MaxSizeWindow() override;
    bool RestoreWindow() override;
    bool AllowGameSound(bool bAllowSound) override;
    bool AllowGameLookon(DWORD dwUserID, bool bAllowLookon) override;
    bool OnGameOptionChange() override;

    bool IsMaxShow() const { return m_bMaxShow; }

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnDestroy() override;
    void OnSize(UINT nType, int cx, int cy) override;
    void LayoutGameView();

    bool m_bMaxShow;
    CRect m_rcNormalSize;
    IClientKernel* m_pIClientKernel;
};
