// The match messages (main 7): what the table grid's match page shows, and the two
// questions before joining a match (the fee, the ticket).
#include <winsock2.h>
#include <windows.h>

#include "lobby/room/RoomView.h"

#include <cstring>

bool CRoomView::AskMatchEntry(LPCWSTR pszQuestion)
{
    return ShowRoomMessage(pszQuestion, MB_YESNO | MB_ICONINFORMATION, 30) == IDYES;
}

bool CRoomView::OnMatchFee(const CWireMessage& message)
{
    const tagMatchValue fee = message.Head<tagMatchValue>();
    if (fee.dwValue == 0)
        return true;
    WCHAR szQuestion[128];
    _snwprintf(szQuestion, ARRAYSIZE(szQuestion), L"参赛将扣除报名费 %ld 元宝，确认要参赛吗？",
               static_cast<long>(fee.dwValue));
    szQuestion[ARRAYSIZE(szQuestion) - 1] = 0;
    // The box may outlast the link: a room that failed meanwhile sends nothing.
    if (AskMatchEntry(szQuestion) && m_dwServiceStatus == ROOM_STATUS_SERVING)
        SendRoomRequest(MDM_GR_MATCH, SUB_GR_MATCH_FEE, &fee, WORD(sizeof(fee)));
    return true;
}

bool CRoomView::OnMatchTicket(const CWireMessage&)
{
    if (AskMatchEntry(L"参赛将需要入场券，确认要参赛吗？") && m_dwServiceStatus == ROOM_STATUS_SERVING)
        SendRoomRequest(MDM_GR_MATCH, SUB_GR_MATCH_TICKET, nullptr, 0);
    return true;
}

bool CRoomView::OnMatchNumber(const CWireMessage& message)
{
    const tagMatchNumber number = message.Head<tagMatchNumber>();
    m_TableGridView.SetMatchNumber(number.dwNumberA, number.dwNumberB);
    return true;
}

bool CRoomView::OnMatchStatus(const CWireMessage& message)
{
    m_TableGridView.SetMatchStatus(message.Head<tagMatchStatus>().cbMatchStatus);
    return true;
}

bool CRoomView::OnMatchValue(const CWireMessage& message)
{
    m_TableGridView.SetMatchCountdown(message.Head<tagMatchValue>().dwValue);
    return true;
}

bool CRoomView::OnMatchDesc(const CWireMessage& message)
{
    m_MatchDesc = {};
    m_MatchDesc.cbPassword = message.Head<tagMatchDesc>().cbPassword;
    m_cbMatchPassword = m_MatchDesc.cbPassword;
    for (size_t i = 0; i < ARRAYSIZE(m_MatchDesc.szTitle); ++i)
    {
        message.FieldText(m_MatchDesc.szTitle[i],
                          tagWireField{offsetof(tagMatchDesc, szTitle) + i * sizeof(m_MatchDesc.szTitle[0]),
                                       ARRAYSIZE(m_MatchDesc.szTitle[0])});
        message.FieldText(m_MatchDesc.szDescribe[i],
                          tagWireField{offsetof(tagMatchDesc, szDescribe) + i * sizeof(m_MatchDesc.szDescribe[0]),
                                       ARRAYSIZE(m_MatchDesc.szDescribe[0])});
    }
    const tagMatchDesc desc = message.Head<tagMatchDesc>();
    m_MatchDesc.dwValueA = desc.dwValueA;
    m_MatchDesc.dwValueB = desc.dwValueB;
    m_TableGridView.Invalidate(FALSE);
    return true;
}

bool CRoomView::OnMatchAwards(const CWireMessage& message)
{
    const tagMatchAwards awards = message.Head<tagMatchAwards>();
    m_MatchAwards = {};
    // More places than the table has are cut.
    const DWORD dwCount = awards.dwCount < ARRAYSIZE(m_MatchAwards.szTitle) ? awards.dwCount
                                                                             : DWORD(ARRAYSIZE(m_MatchAwards.szTitle));
    m_MatchAwards.dwCount = dwCount;
    for (size_t i = 0; i < dwCount; ++i)
    {
        message.FieldText(m_MatchAwards.szTitle[i],
                          tagWireField{offsetof(tagMatchAwards, szTitle) + i * sizeof(m_MatchAwards.szTitle[0]),
                                       ARRAYSIZE(m_MatchAwards.szTitle[0])});
        message.FieldText(m_MatchAwards.szDescribe[i],
                          tagWireField{offsetof(tagMatchAwards, szDescribe) + i * sizeof(m_MatchAwards.szDescribe[0]),
                                       ARRAYSIZE(m_MatchAwards.szDescribe[0])});
    }
    m_MatchAwards.dwValueA = awards.dwValueA;
    m_MatchAwards.dwValueB = awards.dwValueB;
    m_TableGridView.Invalidate(FALSE);
    return true;
}
