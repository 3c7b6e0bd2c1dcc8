#include <windows.h>

#include <cstring>
#include <string>

#include "game-frame/view/TableshellView.h"

#include "game-frame/app/GlobalUnits.h"
#include "game-frame/app/TableshellEngine.h"
#include "game-frame/panel/TableshellControlInterface.h"
#include "game-frame/dialogs/DlgMatchAwards.h"
#include "lobby-controls/information/Information.h"
#include "shared/ChannelMessageTable.h"
#include "shared/ChannelRecords.h"

CTableshellView* CTableshellView::m_pTableshellView = nullptr;

namespace
{
template <class T>
void KeepRecord(T*& pKept, const T* pRecord)
{
    if (pKept == nullptr)
        pKept = new T;
    std::memcpy(pKept, pRecord, sizeof(T));
}

template <class T>
void FreeRecord(T*& pKept)
{
    delete pKept;
    pKept = nullptr;
}
} // namespace

CTableshellView::CTableshellView()
    : m_bWaitDistribute(FALSE), m_wUserClock{}, m_pClientUserItem{}, m_pIGameLevelParser(nullptr),
      m_wMessageCount(0), m_nMessageLeft(0), m_pMatchInfo(nullptr), m_pMatchWaitTip(nullptr),
      m_pRankTip(nullptr), m_pMatchResult(nullptr), m_pDlgMatchAwards(nullptr)
{
    if (m_pTableshellView == nullptr)
        m_pTableshellView = this;
    if (CGlobalUnits* pGlobalUnits = CGlobalUnits::GetInstance())
        pGlobalUnits->RegisterGlobalModule(GLOBAL_MODULE_TABLESHELL_VIEW, static_cast<ITableshellView*>(this));
}

CTableshellView::~CTableshellView()
{
    if (CGlobalUnits* pGlobalUnits = CGlobalUnits::GetInstance())
        pGlobalUnits->UnRegisterGlobalModule(GLOBAL_MODULE_TABLESHELL_VIEW, static_cast<ITableshellView*>(this));
    FreeRecord(m_pMatchInfo);
    FreeRecord(m_pMatchWaitTip);
    FreeRecord(m_pRankTip);
    if (m_pDlgMatchAwards != nullptr)
    {
        if (m_pDlgMatchAwards->GetSafeHwnd() != nullptr)
            m_pDlgMatchAwards->DestroyWindow();
        delete m_pDlgMatchAwards;
        m_pDlgMatchAwards = nullptr;
    }
    FreeRecord(m_pMatchResult);
    m_TableMessageQueue.RemoveAll();
    m_ImageUserFace.DestroyImage();
    if (m_pTableshellView == this)
        m_pTableshellView = nullptr;
}

void* CTableshellView::QueryInterface(REFGUID Guid, DWORD dwQueryVer)
{
    if (InterfaceMatches(Guid, dwQueryVer, IID_ITableshellView) || InterfaceMatches(Guid, dwQueryVer, IID_IUnknownEx))
        return static_cast<ITableshellView*>(this);
    return nullptr;
}

bool CTableshellView::CreateGameViewWnd(CWnd* pParentWnd, UINT nWndID)
{
    if (m_hWnd != nullptr)
        return false;
    const DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    if (!Create(nullptr, nullptr, dwStyle, CRect(0, 0, 0, 0), pParentWnd, nWndID))
        return false;
    if (CGlobalUnits* pGlobalUnits = CGlobalUnits::GetInstance())
    {
        if (auto* pParser = pGlobalUnits->QueryGlobalModule<IGameLevelParser>(GLOBAL_MODULE_LEVEL_PARSER,
                                                                              IID_IGameLevelParser))
            m_pIGameLevelParser = pParser;
    }
    return true;
}

void CTableshellView::SwitchToReadyStatus()
{
    ResetGameView();
    std::memset(m_wUserClock, 0, sizeof(m_wUserClock));
    std::memset(m_pClientUserItem, 0, sizeof(m_pClientUserItem));
    CRect rcClient;
    if (m_hWnd != nullptr)
        GetClientRect(&rcClient);
    InvalidGameView(0, 0, rcClient.Width(), rcClient.Height());
}

WORD CTableshellView::GetUserClock(WORD wChairID)
{
    return wChairID < kMaxViewChair ? m_wUserClock[wChairID] : 0;
}

void CTableshellView::SetUserClock(WORD wChairID, WORD wUserClock)
{
    if (wChairID == INVALID_CHAIR)
    {
        for (WORD& wClock : m_wUserClock)
            wClock = wUserClock;
    }
    else if (wChairID < kMaxViewChair)
    {
        // Callers keep the chair below the table's chair count; anything else is dropped.
        m_wUserClock[wChairID] = wUserClock;
    }
    if (m_hWnd != nullptr)
        InvalidGameView(0, 0, 0, 0);
}

IClientUserItem* CTableshellView::GetClientUserItem(WORD wChairID)
{
    return wChairID < kMaxViewChair ? m_pClientUserItem[wChairID] : nullptr;
}

void CTableshellView::SetClientUserItem(WORD wChairID, IClientUserItem* pIClientUserItem)
{
    if (wChairID >= kMaxViewChair)
        return;
    m_pClientUserItem[wChairID] = pIClientUserItem;
    if (m_hWnd != nullptr)
        InvalidGameView(0, 0, 0, 0);
}

void CTableshellView::AddGameTableMessage(LPCWSTR, WORD, WORD)
{
}

bool CTableshellView::OnEventInsureMessage(WORD wSubCmdID, const void* pData, WORD wDataSize)
{
    // The frame table's rule is the one size check; a record is read as far as it holds.
    const tagWireMessageRule* pRule = nullptr;
    if (GetChannelFrameTable().Check(MDM_GR_INSURE, wSubCmdID, WireReceiver::Client, pData, wDataSize, &pRule) !=
        WireVerdict::Accepted)
        return false;
    const CWireMessage message(*pRule, TCP_Command{MDM_GR_INSURE, wSubCmdID}, pData, wDataSize);
    switch (wSubCmdID)
    {
    case SUB_GR_BANK_INFO:
    {
        const auto info = message.Head<tagBankInfo>();
        m_InsureState.wRevenueTake = info.wReserved[0];
        m_InsureState.wRevenueTransfer = info.wReserved[1];
        m_InsureState.lUserScore = info.lCarried;
        m_InsureState.lUserInsure = info.lSafe;
        break;
    }
    case SUB_GR_BANK_DONE:
    {
        const auto done = message.Head<tagBankDone>();
        m_InsureState.lUserScore = done.lCarried;
        m_InsureState.lUserInsure = done.lSafe;
        const std::wstring text = message.TailText();
        if (!text.empty())
            ShowInformation(text.c_str(), MB_ICONINFORMATION, 60);
        break;
    }
    case SUB_GR_BANK_FAILURE:
    {
        const std::wstring text = message.TailText();
        if (!text.empty())
            ShowInformation(text.c_str(), MB_ICONERROR, 60);
        return true;
    }
    default:
        return true;
    }
    m_DlgInsureGame.SetInsureInfo(m_InsureState.lUserScore, m_InsureState.lUserInsure, m_InsureState.wRevenueTake);
    return true;
}

LRESULT CTableshellView::SendEngineMessage(UINT uMessage, WPARAM wParam, LPARAM lParam)
{
    CTableshellEngine* pEngine = CTableshellEngine::GetInstance();
    if (pEngine == nullptr || !::IsWindow(pEngine->GetSafeHwnd()))
        return 0;
    return ::SendMessageW(pEngine->GetSafeHwnd(), uMessage, wParam, lParam);
}

LRESULT CTableshellView::PostEngineMessage(UINT uMessage, WPARAM wParam, LPARAM lParam)
{
    CTableshellEngine* pEngine = CTableshellEngine::GetInstance();
    if (pEngine == nullptr || !::IsWindow(pEngine->GetSafeHwnd()))
        return 0;
    return ::PostMessageW(pEngine->GetSafeHwnd(), uMessage, wParam, lParam);
}

LPCWSTR CTableshellView::GetLevelDescribe(IClientUserItem* pIClientUserItem)
{
    if (m_pIGameLevelParser == nullptr || pIClientUserItem == nullptr)
        return L"";
    return m_pIGameLevelParser->GetLevelDescribe(pIClientUserItem);
}

void CTableshellView::SetInsureOption(bool bEnableSave, bool bEnableGet)
{
    m_InsureState.bEnableSave = bEnableSave;
    m_InsureState.bEnableGet = bEnableGet;
    m_DlgInsureGame.SetInsureOption(bEnableSave ? TRUE : FALSE, bEnableGet ? TRUE : FALSE);
}

void CTableshellView::ShowInsureSave(IClientKernel* pIClientKernel, CPoint)
{
    if (pIClientKernel != nullptr)
        ShowInformation(L"抱歉，此游戏房间不允许在游戏中存钱！", 0, 10);
}

void CTableshellView::ShowInsureGet(IClientKernel* pIClientKernel, CPoint)
{
    if (pIClientKernel != nullptr)
        ShowInformation(L"抱歉，此游戏房间不允许在游戏中取钱！", 0, 10);
}

void CTableshellView::SetMatchInfo(const CMD_GR_Match_Info* pMatchInfo)
{
    if (pMatchInfo != nullptr)
        KeepRecord(m_pMatchInfo, pMatchInfo);
}

void CTableshellView::SetMatchWaitTip(const CMD_GR_Match_Wait_Tip* pMatchWaitTip)
{
    if (pMatchWaitTip != nullptr)
        KeepRecord(m_pMatchWaitTip, pMatchWaitTip);
    else
        FreeRecord(m_pMatchWaitTip);
    if (m_hWnd != nullptr)
        InvalidGameView(0, 0, 0, 0);
}

void CTableshellView::SetRankTip(const CMD_GR_Rank_Tip* pRankTip)
{
    if (pRankTip != nullptr)
        KeepRecord(m_pRankTip, pRankTip);
    else
        FreeRecord(m_pRankTip);
    if (m_hWnd != nullptr)
        InvalidGameView(0, 0, 0, 0);
}

void CTableshellView::SetMatchResult(const CMD_GR_MatchResult* pMatchResult)
{
    if (pMatchResult == nullptr)
        return;
    KeepRecord(m_pMatchResult, pMatchResult);
    // The certificate over the view; without the view's window there is nowhere to show it.
    if (m_hWnd == nullptr)
        return;
    if (m_pDlgMatchAwards == nullptr)
        m_pDlgMatchAwards = new CDlgMatchAwards;
    if (!m_pDlgMatchAwards->CreateMatchAwards(this))
        return;
    m_pDlgMatchAwards->SetMatchResult(m_pMatchResult);
    m_pDlgMatchAwards->CenterWindow(this);
    m_pDlgMatchAwards->ShowWindow(SW_SHOW);
}

IClientUserItem* CTableshellView::SearchAvatarUser(CPoint point)
{
    for (WORD i = 0; i < kMaxViewChair; ++i)
    {
        if (m_pClientUserItem[i] == nullptr)
            continue;
        const CPoint& pt = m_ptAvatar[i];
        if (pt.x < point.x && point.x < pt.x + kAvatarSize && pt.y < point.y && point.y < pt.y + kAvatarSize)
            return m_pClientUserItem[i];
    }
    return nullptr;
}

int CTableshellView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Our plain window class has no background brush, so the view never erases.
    if (CGlobalUnits* pGlobalUnits = CGlobalUnits::GetInstance())
        m_pIGameLevelParser =
            pGlobalUnits->QueryGlobalModule<IGameLevelParser>(GLOBAL_MODULE_LEVEL_PARSER, IID_IGameLevelParser);
    if (HINSTANCE hFacet = ::GetModuleHandleW(FACE_ITEM_CONTROL_MODULE))
        m_ImageUserFace.LoadImageW(this, hFacet, FACE_STRIP_RESOURCE);
    return 0;
}

void CTableshellView::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    m_nMessageLeft = (cx - kMessageColumn) / 2;
    RectifyControl(cx, cy);
    InvalidGameView(0, 0, cx, cy);
}

void CTableshellView::OnLButtonDown(UINT nFlags, CPoint point)
{
    CWnd::OnLButtonDown(nFlags, point);
    SetFocus();
}

void CTableshellView::OnRButtonUp(UINT nFlags, CPoint point)
{
    CWnd::OnRButtonUp(nFlags, point);
    // The user menu belongs to the side panel (global module 14).
    IClientUserItem* pIClientUserItem = SearchAvatarUser(point);
    CGlobalUnits* pGlobalUnits = CGlobalUnits::GetInstance();
    if (pIClientUserItem == nullptr || pGlobalUnits == nullptr)
        return;
    if (auto* pControl = pGlobalUnits->QueryGlobalModule<ITableshellControl>(GLOBAL_MODULE_CONTROL, IID_ITableshellControl))
        pControl->TrackUserItemMenu(pIClientUserItem);
}
