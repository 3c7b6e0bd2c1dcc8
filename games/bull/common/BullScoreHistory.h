// The score history the banker-calling bull games keep per chair: the last game's score
// and the running total. The scenes overwrite it with the server's values.
#pragma once

#include <windows.h>

struct tagBullScoreRecord
{
    LONGLONG lLastScore;
    LONGLONG lTotalScore;
};

template <WORD N>
class CBullScoreHistory
{
public:
    static constexpr WORD kChairs = N;

    CBullScoreHistory() { ClearAll(); }

    void ClearAll()
    {
        for (tagBullScoreRecord& record : m_Records)
            record = {};
    }
    void ClearChair(WORD wChairID)
    {
        if (wChairID < N)
            m_Records[wChairID] = {};
    }
    void AddGame(WORD wChairID, LONGLONG lScore)
    {
        if (wChairID >= N)
            return;
        m_Records[wChairID].lLastScore = lScore;
        m_Records[wChairID].lTotalScore += lScore;
    }
    void SetRecord(WORD wChairID, LONGLONG lLastScore, LONGLONG lTotalScore)
    {
        if (wChairID < N)
            m_Records[wChairID] = {lLastScore, lTotalScore};
    }
    // Null for a chair the table does not have.
    const tagBullScoreRecord* GetRecord(WORD wChairID) const
    {
        return wChairID < N ? &m_Records[wChairID] : nullptr;
    }

private:
    tagBullScoreRecord m_Records[N];
};
