// The frame window of a table game, the application's main window: a caption-less skinned
// frame with the game view on the left, a splitter, the side panel on the right, its own
// caption buttons, a Flash window over the view and the prize-pool list button. Registered
// as global module 10 (ITableshellWnd) from its construction.
#pragma once

#include <windows.h>

#include "game-frame/app/TableshellFrameLayout.h"
#include "game-frame/app/TableshellInterfaces.h"
#include "game-frame/include/ClientKernel.h"
#include "game-frame/include/TableshellApi.h"
#include "game-frame/panel/TableshellControl.h"
#include "lobby-controls/web/FlashControl.h"
#include "platform/framework/CommonCtrls.h"
#include "platform/framework/FrameWnd.h"
#include "ui/skin/Encircle.h"
#include "ui/skin/SkinButton.h"
#include "ui/skin/SkinScrollBar.h"
#include "ui/skin/SkinSplitter.h"

struct ITableshellView;

// The border, with the application's icon drawn into its top-left corner.
class CFrameEncircle : public CEncircleBMP
{
protected:
    bool PreDrawEncircleImage(tagEncircleBMP& images) override;
};

class TABLESHELL_API CTableshellWnd : public CFrameWnd,
                                       public ITableshellWnd,
                                       public IFlashControlSink,
                                       public IClientPropertySink,
                                       public ISplitterEvent
{
public:
    static constexpr int kLeastWidth = TableshellFrame::kLeastWidth;
    static constexpr int kLeastHeight = TableshellFrame::kLeastHeight;
    static constexpr UINT kGameViewID = 201;
    static constexpr UINT kSplitterID = 200;
    static constexpr UINT kControlPanelID = 8011;
    enum : UINT
    {
        IDC_BT_MIN = 100,
        IDC_BT_MAX = 101,
        IDC_BT_CLOSE = 102,
        IDC_BT_OPTION = 103,
        IDC_BT_SOUND = 104,
        IDC_BT_PRIZE_POOL = 106,
        IDC_BT_CONTROL = 202,
    };
    // The own user's status while a game is played.
    static constexpr BYTE kStatusPlaying = 5;

    CTableshellWnd();
    ~CTableshellWnd() override;

    // Before the window exists it deletes the object; after, it destroys the window (which
    // deletes the object).
    void Release() override;
    void* QueryInterface(REFGUID Guid, DWORD dwQueryVer) override;

    // ITableshellWnd
    bool ShowGameRule() override;
    bool MaxSizeWindow() override;
    bool RestoreWindow() override;
    bool AllowGameSound(bool bAllowSound) override;
    bool AllowGameLookon(DWORD dwUserID, bool bAllowLookon) override;
    bool OnGameOptionChange() override;

    // IFlashControlSink
    void OnEventFlashFinish() override;
    // IClientPropertySink
    bool OnPropertySuccess(LPCWSTR pszSourceNickName, DWORD dwSourceUserID, DWORD dwTargetUserID,
                           WORD wPropertyIndex, WORD wPropertyCount) override;
    bool OnPropertyFailure(LONG lErrorCode, LPCWSTR pszDescribeString) override;
    // ISplitterEvent: the user moved or clicked the splitter.
    void OnSplitterEvent(UINT uControlID, int nXPos, int nYPos) override;

    bool IsMaxShow() const { return m_bMaxShow != FALSE; }
    bool IsControlShown() const { return m_bShowControl != FALSE; }
    int GetFrameWidth() const { return m_nFrameWidth; }
    int GetFrameHeight() const { return m_nFrameHeight; }
    // T, B, L, R of the border.
    TableshellFrame::Border GetBorder() const;
    CTableshellControl& GetTableshellControl() { return m_TableshellControl; }

    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnDestroy() override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI) override;
    LRESULT OnNcHitTest(CPoint point) override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    void OnSettingChange(UINT uFlags, LPCWSTR lpszSection) override;
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    // The close button: asks while the own user plays, tells a server of type 4, closes.
    void PerformClose();
    // The options dialog, modal; a game overrides it to add its own pages.
    virtual void ShowGameOption();
    // The question before a forced close; the box's answer (a test answers it itself).
    virtual int AskForceClose(LPCWSTR pszText);
    // The box of an item failure.
    virtual void ShowPropertyFailure(LPCWSTR pszText);

    void CreateCaptionButtons();
    void CreateControlPanel();
    void CreateSplitter();
    void AddToolTips();
    void SetInitialPosition();
    void ToggleControl();
    void ToggleSound();
    void TogglePrizePool();
    void UpdateControlButton();
    // Moves every child into its place for the client size.
    void RectifyControl(int cx, int cy);
    void DrawCaption(CDC* pDC, const CRect& rcClient);

    BYTE m_bMaxShow;
    BYTE m_bShowControl;
    CRect m_rcNormalSize;
    int m_nFrameWidth;
    int m_nFrameHeight;
    IClientKernel* m_pIClientKernel;
    ITableshellView* m_pITableshellView;

    CSkinButton m_btMin;
    CSkinButton m_btMax;
    CSkinButton m_btClose;
    CSkinButton m_btOption;
    CSkinButton m_btSound;
    CSkinButton m_btControl;
    CSkinButton m_btPrizePool;
    CSkinScrollBar m_SkinScrollBar;
    CFlashControl m_FlashControl;
    CToolTipCtrl m_ToolTipCtrl;
    CSkinSplitter m_SkinSplitter;
    CTableshellControl m_TableshellControl;
    CFrameEncircle m_FrameEncircle;
};
