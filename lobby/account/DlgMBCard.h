// The security card the logon server asks for (reply main 1 sub 103): three coordinates of
// the user's card are drawn at random and the user types their three cells. IDOK on the
// right answer; IDCANCEL when the user gives up or after the third wrong answer.
#pragma once

#include <windows.h>

#include <functional>

#include "lobby/account/SecurityCard.h"
#include "lobby/account/res/VerifyResource.h"
#include "platform/framework/Gdi.h"
#include "ui/skin/SkinButton.h"
#include "ui/skin/SkinDialog.h"
#include "ui/skin/SkinEdit.h"

class CDLGMBCard : public CSkinDialog
{
public:
    static constexpr int kMaxFailures = 3;
    static constexpr int kAnswerLimit = 15;
    static constexpr int kAnswerRead = 64;
    static constexpr int kAskX = 140;
    static constexpr int kAskY = 46;

    // One draw per call, as the C run time's rand (seeded with the time on open).
    using RandomSource = std::function<int()>;

    explicit CDLGMBCard(CWnd* pParentWnd = nullptr);
    ~CDLGMBCard() override;

    void SetCardSeed(DWORD dwSeed);
    DWORD GetCardSeed() const { return m_dwSeed; }
    WORD GetCell(int nCell) const { return nCell >= 0 && nCell < SecurityCard::kCellCount ? m_wCells[nCell] : 0; }

    // Empty: rand. Set before the dialog opens.
    void SetRandomSource(const RandomSource& random) { m_Random = random; }

    void DrawCoordinates();
    char GetAskedLetter(int i) const { return m_chLetters[i]; }
    BYTE GetAskedNumber(int i) const { return m_cbNumbers[i]; }
    BYTE GetFailureCount() const { return m_cbFailures; }
    // "A1 C3 B2 ": the text shown over the answer.
    void GetAskedText(WCHAR szText[16]) const;
    // What the user must type for the current coordinates.
    void GetExpectedAnswer(WCHAR szAnswer[SecurityCard::kAnswerLength + 1]) const;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnDrawClientArea(CDC* pDC, int nWidth, int nHeight) override;

    // Every box of the dialog goes through here: tests record instead of opening one.
    virtual int ShowBox(LPCWSTR pszCaption, LPCWSTR pszText, UINT uType, UINT nElapse);

private:
    int NextRandom();

    DWORD m_dwSeed = 0;
    WORD m_wCells[SecurityCard::kCellCount] = {};
    char m_chLetters[SecurityCard::kAskedCount] = {'A', 'A', 'A'};
    BYTE m_cbNumbers[SecurityCard::kAskedCount] = {1, 1, 1};
    BYTE m_cbFailures = 0;
    RandomSource m_Random;
    CFont m_AskFont;
    CSkinButton m_btOK;
    CSkinButton m_btCancel;
    CSkinEdit m_edAnswer;
};

// The card as the logon mission runs it: modal, no parent.
INT_PTR RunSecurityCardDialog(DWORD dwCardSeed);
