// The side panel's chat: the chat rules, sending the input line and the phrases, the chat
// colour and message filter commands, and the horn.
#include <windows.h>

#include "game-frame/panel/TableshellControl.h"

#include "game-frame/app/GlobalUnits.h"
#include "game-frame/kernel/PhraseFile.h"
#include "game-frame/panel/PanelResource.h"
#include "game-frame/panel/PanelRules.h"
#include "items/Wares.h"
#include "lobby-controls/information/Information.h"
#include "platform/framework/CommonDialogs.h"
#include "platform/framework/WinApp.h"
#include "shared/ChannelRecords.h"
#include "ui/skin/SkinMenu.h"

#include <cstring>
#include <ctime>
#include <cwchar>

namespace
{
// Menu items carry this base plus the phrase number, so phrase 3 is command 1327. The last id,
// 1340, leaves room up to phrase 16; a phrase numbered higher would get an id OnChatCommand does
// not take as a phrase.
constexpr UINT IDM_CHAT_PHRASE = 1324;       // + phrase number
constexpr UINT IDM_CHAT_PHRASE_LAST = 1340;
constexpr UINT IDM_CHAT_COLOR = 1224;        // 1224-1232: the colours below
constexpr UINT IDM_CHAT_COLOR_LAST = 1232;
constexpr UINT IDM_CHAT_FOCUS = 1233;        // 1233-1240: the input line takes the focus
constexpr UINT IDM_CHAT_FOCUS_LAST = 1240;
constexpr UINT IDM_MORE_COLOR = 32840;

// Indexed by command id minus IDM_CHAT_COLOR, so the order is tied to the ids: command 1226 picks
// entry 2, RGB(128, 255, 0).
constexpr COLORREF kChatColors[] = {RGB(255, 0, 0),   RGB(255, 255, 0), RGB(128, 255, 0),
                                    RGB(0, 255, 255), RGB(0, 0, 128),   RGB(0, 128, 0),
                                    RGB(128, 0, 128), RGB(128, 0, 0),   RGB(0, 0, 0)};
// Ties the table to the id range (1232 - 1224 + 1 = 9), because OnChatCommand indexes it with no
// bounds check beyond the range test.
static_assert(ARRAYSIZE(kChatColors) == IDM_CHAT_COLOR_LAST - IDM_CHAT_COLOR + 1);

constexpr COLORREF kTooLongColor = RGB(255, 128, 0);
constexpr COLORREF kFailedLineColor = RGB(125, 125, 125);
constexpr UINT kTrumpetOffElapse = 30;
constexpr WORD kPropertyTrumpet = 18;
constexpr WORD kPropertyTyphon = 19;
} // namespace

// Gathers the server rule, the own user's rights and master order, the text length and the times
// into one record and lets PanelRules::CheckUserChat decide. Besides answering, it has side
// effects: an accepted text updates the last chat time, and a refused one writes to the message
// view. So call it once for each real attempt to send, not as a mere query.
bool CTableshellControl::EfficacyUserChat(LPCWSTR pszChatString, WORD wExpressionIndex)
{
    // Without a kernel or own user there is nothing to check against, so the refusal is silent.
    // Callers may rely on a true result meaning that m_pIClientKernel is set.
    if (m_pIClientKernel == nullptr || m_pIMySelfUserItem == nullptr)
        return false;
    const bool bTextMessage = wExpressionIndex == PanelRules::kTextMessage;
    const tagUserAttribute* pUserAttribute = m_pIClientKernel->GetUserAttribute();
    const tagServerAttribute* pServerAttribute = m_pIClientKernel->GetServerAttribute();
    PanelRules::tagChatFacts facts{};
    facts.nLength = pszChatString != nullptr ? std::wcslen(pszChatString) : 0;
    facts.bTextMessage = bTextMessage;
    facts.dwServerRule = pServerAttribute != nullptr ? pServerAttribute->dwServerRule : 0;
    facts.dwUserRight = pUserAttribute != nullptr ? pUserAttribute->dwUserRight : 0;
    facts.cbMasterOrder = m_pIMySelfUserItem->GetMasterOrder();
    // Whole seconds, the same unit as m_dwChatTime, so the rules can compare the two.
    facts.dwNow = static_cast<DWORD>(std::time(nullptr));
    facts.dwLastChatTime = m_dwChatTime;

    const PanelRules::ChatVerdict verdict = PanelRules::CheckUserChat(facts);
    if (verdict == PanelRules::ChatVerdict::Accept)
    {
        // Only an accepted text moves the time forward; refused attempts leave the earlier time in
        // place. It is set before the kernel sends, so a send that fails afterwards still counts
        // as the last chat.
        m_dwChatTime = facts.dwNow;
        m_strChatString = pszChatString != nullptr ? pszChatString : L"";
        return true;
    }
    // A text that is too long gets just this one coloured line and is not echoed, unlike the other
    // refusals below.
    if (verdict == PanelRules::ChatVerdict::TooLong)
    {
        m_ChatMessage.InsertCustomString(PanelRules::ChatRefusalText(verdict), kTooLongColor);
        return false;
    }
    // Only typed text is echoed as failed; an expression has no text worth repeating, so it gets
    // the reason alone.
    if (bTextMessage)
    {
        CString strFailed;
        strFailed.Format(L"\n“%ls”发送失败", pszChatString != nullptr ? pszChatString : L"");
        m_ChatMessage.InsertCustomString(strFailed, kFailedLineColor);
    }
    m_ChatMessage.InsertSystemString(PanelRules::ChatRefusalText(verdict));
    return false;
}

// Shared by the input line and the phrases, so both pass the same trimming and the same rules. The
// result is true only when the kernel accepted the message; empty text and a refusal both give
// false.
bool CTableshellControl::SendChatString(LPCWSTR pszChatString)
{
    const std::wstring text = PhraseFile::Trimmed(pszChatString != nullptr ? pszChatString : L"");
    bool bSent = false;
    // The order matters: blank text never reaches the rules, so it causes no refusal line, and the
    // kernel pointer used below has been checked inside EfficacyUserChat.
    if (!text.empty() && EfficacyUserChat(text.c_str(), PanelRules::kTextMessage))
    {
        CGlobalUnits* pUnits = CGlobalUnits::GetInstance();
        const COLORREF crChat = pUnits != nullptr ? pUnits->m_crChatTX : RGB(0, 0, 0);
        bSent = m_pIClientKernel->SendUserChatMessage(m_ChatControl.GetChatTargetUserID(), text.c_str(), crChat);
    }
    FocusChatInput();
    return bSent;
}

// The input line is emptied whatever SendChatString answers, so a refused text does not stay in
// it; for refusals other than length, its wording is left in the message view.
void CTableshellControl::OnSendChat()
{
    if (m_ChatInput.m_hWnd == nullptr)
        return;
    CString strText;
    m_ChatInput.GetWindowText(strText);
    SendChatString(strText);
    m_ChatInput.SetWindowText(L"");
}

// The folder and the phrase are looked up anew on each call and nothing is cached here, so a menu
// shown later picks up changed phrases.
CString CTableshellControl::ReadChatPhrase(int nIndex) const
{
    bool bGameOwn = false;
    const std::wstring folder = PhraseFile::PhraseFolder(bGameOwn);
    return CString(PhraseFile::ReadPhrase(folder, static_cast<WORD>(nIndex)).c_str());
}

// Builds the phrase menu from scratch on each press. Only the number travels in the command;
// OnChatCommand reads the phrase again when it is chosen.
void CTableshellControl::OnChatShort()
{
    CSkinMenu menu;
    if (!menu.CreateMenu())
        return;
    int nCount = 0;
    for (int n = 1; n <= PhraseFile::kPhraseCount; ++n)
    {
        const CString strPhrase = ReadChatPhrase(n);
        // The list ends at the first empty phrase: with phrases 1, 2 and 4 filled, only 1 and 2
        // are offered.
        if (strPhrase.IsEmpty())
            break;
        menu.AppendMenuW(IDM_CHAT_PHRASE + n, strPhrase);
        ++nCount;
    }
    if (nCount == 0)
        return;
    // The menu is tracked in screen coordinates, which GetWindowRect gives, and is placed at the
    // button's top right corner.
    CRect rcButton;
    m_btChatShort.GetWindowRect(&rcButton);
    ShowPhraseMenu(menu, rcButton.right, rcButton.top);
}

bool CTableshellControl::ShowPhraseMenu(CSkinMenu& menu, int nXPos, int nYPos)
{
    return menu.TrackPopupMenu(nXPos, nYPos, this);
}

// Tests the id ranges one after another, then the single ids. True means the command was one of
// these, even if nothing could be done, for example because the phrase was empty or the global
// units were missing.
bool CTableshellControl::OnChatCommand(UINT nCommandID)
{
    if (nCommandID >= IDM_CHAT_PHRASE && nCommandID <= IDM_CHAT_PHRASE_LAST)
    {
        const CString strPhrase = ReadChatPhrase(static_cast<int>(nCommandID - IDM_CHAT_PHRASE));
        if (!strPhrase.IsEmpty())
            SendChatString(strPhrase);
        // SendChatString already moves the focus; this call covers the empty phrase, where it is
        // not run.
        FocusChatInput();
        return true;
    }
    CGlobalUnits* pUnits = CGlobalUnits::GetInstance();
    if (nCommandID >= IDM_CHAT_COLOR && nCommandID <= IDM_CHAT_COLOR_LAST)
    {
        // The colour is kept in the global units, where SendChatString reads it for the next
        // message; messages already sent are not touched.
        if (pUnits != nullptr)
            pUnits->m_crChatTX = kChatColors[nCommandID - IDM_CHAT_COLOR];
        FocusChatInput();
        return true;
    }
    if (nCommandID >= IDM_CHAT_FOCUS && nCommandID <= IDM_CHAT_FOCUS_LAST)
    {
        FocusChatInput();
        return true;
    }
    if (nCommandID == IDM_MORE_COLOR)
    {
        // Opens with the custom colour part unfolded and the current chat colour selected;
        // cancelling keeps that colour.
        CColorDialog dialog(pUnits != nullptr ? pUnits->m_crChatTX : 0, CC_FULLOPEN, this);
        if (dialog.DoModal() == IDOK && pUnits != nullptr)
            pUnits->m_crChatTX = dialog.GetColor();
        FocusChatInput();
        return true;
    }
    // The filter commands share one assignment below, and any id not listed leaves through the
    // default with false, so the caller can try other handlers. Unlike the colours, they do not
    // move the focus.
    BYTE cbMessageMode = 0;
    switch (nCommandID)
    {
    case PanelRules::IDM_MESSAGE_MODE_ALL:
        cbMessageMode = MESSAGE_MODE_ALL;
        break;
    case PanelRules::IDM_MESSAGE_MODE_DETEST:
        cbMessageMode = MESSAGE_MODE_DETEST;
        break;
    case PanelRules::IDM_MESSAGE_MODE_FRIEND:
        cbMessageMode = MESSAGE_MODE_FRIEND;
        break;
    default:
        return false;
    }
    if (pUnits != nullptr)
        pUnits->m_cbMessageMode = cbMessageMode;
    return true;
}

// ---------------------------------------------------------------------------------------
// The horn

void CTableshellControl::OnTrumpet()
{
    // A horn is on offer when the room's items (SetPropertyDescribe) held one.
    CWaresManager* pManager = CWaresManager::GetInstance();
    const bool bHorn = pManager != nullptr && (pManager->GetPropertyItem(kPropertyTrumpet) != nullptr ||
                                               pManager->GetPropertyItem(kPropertyTyphon) != nullptr);
    if (!bHorn)
    {
        CInformation information(this);
        information.ShowMessageBox(L"当前喇叭功能未启用！", MB_ICONINFORMATION, kTrumpetOffElapse);
        return;
    }
    // Created once and reused, so later presses show the same dialog object again.
    if (m_pDlgTrumpetItem == nullptr)
    {
        m_pDlgTrumpetItem = new CDlgTrumpetItem;
        // The cast goes through ITableshellControl to name one definite IUnknownEx base of this
        // class, which has several interface bases.
        m_pDlgTrumpetItem->SetGameTrumpetSink(static_cast<IUnknownEx*>(static_cast<ITableshellControl*>(this)));
    }
    CWnd* pMainWnd = AfxGetMainWnd();
    m_pDlgTrumpetItem->ShowTrumpetWindow(pMainWnd != nullptr ? pMainWnd : this, m_pIMySelfUserItem);
}

bool CTableshellControl::OnEventUseProperty(WORD wPropertyIndex)
{
    // The lobby sends it on as the room's horn request.
    if (wPropertyIndex != kPropertyTrumpet && wPropertyIndex != kPropertyTyphon)
        return true;
    // The text and colour of the horn are read from the dialog, so without it there is nothing to
    // send.
    if (m_pDlgTrumpetItem == nullptr || m_pIClientKernel == nullptr)
        return false;
    // Zeroed first, so the sender name is an empty string when the own user is not known.
    tagIPCPropertyMessage message{};
    message.wPropertyIndex = wPropertyIndex;
    message.dwTrumpetColor = m_pDlgTrumpetItem->GetTrumpetColor();
    // lstrcpynW cuts a long nickname to the field and always leaves room for the terminator.
    if (m_pIMySelfUserItem != nullptr)
        lstrcpynW(message.szSendNickName, m_pIMySelfUserItem->GetNickName(), ARRAYSIZE(message.szSendNickName));
    m_pDlgTrumpetItem->GetTrumpetContent(message.szTrumpetContent);
    return m_pIClientKernel->SendProcessData(IPC_MAIN_PROPERTY, IPC_SUB_PROPERTY_MESSAGE, &message,
                                             WORD(sizeof(message)));
}
