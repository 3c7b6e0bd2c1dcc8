#include <windows.h>

#include <cstring>

#include "game-frame/view/TableshellView.h"

#include "game-frame/app/GlobalUnits.h"
#include "game-frame/app/TableshellEngine.h"
#include "game-frame/panel/TableshellControlInterface.h"
#include "lobby-controls/information/Information.h"

CTableshellView* CTableshellView::m_pTableshellView = nullptr;

namespace
{
// A record's fields by offset; the callers checked its size.
template <class T>
T ReadAt(const BYTE* pData, size_t nOffset)
{
    T value;
    std::memcpy(&value, pData + nOffset, sizeof(T));
    return value;
}

// The text from nOffset to the first zero or the record's end.
CString TextAt(const BYTE* pData, WORD wDataSize, size_t nOffset)
{
    if (nOffset + sizeof(WCHAR) > wDataSize)
        return CString();
    const size_t nChars = (wDataSize - nOffset) / sizeof(WCHAR);
    CString strText;
    for (size_t i = 0; i < nChars; ++i)
    {
        const WCHAR ch = ReadAt<WCHAR>(pData, nOffset + i * sizeof(WCHAR));
        if (ch == 0)
            break;
        strText.Append(&ch, 1);
    }
    return strText;
}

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
      m_pRankTip(nullptr), m_pMatchResult(nullptr)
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
    const BYTE* pBytes = static_cast<const BYTE*>(pData);
    switch (wSubCmdID)
    {
    case SUB_GR_INSURE_INFO:
        if (pBytes == nullptr || wDataSize < INSURE_INFO_LEAST)
            return false;
        m_InsureState.wRevenueTake = ReadAt<WORD>(pBytes, 1);
        m_InsureState.wRevenueTransfer = ReadAt<WORD>(pBytes, 3);
        m_InsureState.lUserScore = ReadAt<LONGLONG>(pBytes, 7);
        m_InsureState.lUserInsure = ReadAt<LONGLONG>(pBytes, 15);
        return true;
    case SUB_GR_INSURE_SUCCESS:
    {
        if (pBytes == nullptr || wDataSize < INSURE_SUCCESS_LEAST)
            return false;
        m_InsureState.lUserScore = ReadAt<LONGLONG>(pBytes, 1);
        m_InsureState.lUserInsure = ReadAt<LONGLONG>(pBytes, 9);
        const CString strText = TextAt(pBytes, wDataSize, 17);
        if (!strText.IsEmpty())
            ShowInformation(strText, MB_ICONINFORMATION, 60);
        return true;
    }
    case SUB_GR_INSURE_FAILURE:
    {
        if (pBytes == nullptr || wDataSize < INSURE_FAILURE_LEAST)
            return false;
        const CString strText = TextAt(pBytes, wDataSize, 5);
        if (!strText.IsEmpty())
            ShowInformation(strText, MB_ICONERROR, 60);
        return true;
    }
    default:
        return true;
    }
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
    // Kept for the awards dialog, which comes with the frame's dialogs.
    if (pMatchResult != nullptr)
        KeepRecord(m_pMatchResult, pMatchResult);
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
