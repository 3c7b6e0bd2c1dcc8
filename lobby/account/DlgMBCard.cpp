#include <windows.h>

#include "lobby/account/DlgMBCard.h"

#include <cstdlib>
#include <ctime>
#include <cwchar>

#include "lobby-controls/information/Information.h"

namespace
{
constexpr LPCWSTR kBoxCaption = L"提示消息";
constexpr LPCWSTR kWrongAnswer = L"密保坐标对应数字输入有误！";
constexpr LPCWSTR kTooManyWrong = L"密保输错次数超限，请重新登录！";
} // namespace

CDLGMBCard::CDLGMBCard(CWnd* pParentWnd) : CSkinDialog(IDD_DLG_MB_CARD, pParentWnd)
{
}

CDLGMBCard::~CDLGMBCard() = default;

void CDLGMBCard::SetCardSeed(DWORD dwSeed)
{
    m_dwSeed = dwSeed;
    for (int i = 0; i < SecurityCard::kCellCount; ++i)
        m_wCells[i] = SecurityCard::CellValue(dwSeed, i);
}

int CDLGMBCard::NextRandom()
{
    return m_Random ? m_Random() : std::rand();
}

void CDLGMBCard::DrawCoordinates()
{
    for (int i = 0; i < SecurityCard::kAskedCount; ++i)
    {
        // Taken as unsigned so that a source answering negatives still lands on the card.
        m_chLetters[i] = static_cast<char>('A' + static_cast<unsigned>(NextRandom()) % 4);
        m_cbNumbers[i] = static_cast<BYTE>(1 + static_cast<unsigned>(NextRandom()) % 4);
    }
}

void CDLGMBCard::GetAskedText(WCHAR szText[16]) const
{
    int n = 0;
    szText[0] = L'\0';
    for (int i = 0; i < SecurityCard::kAskedCount; ++i)
    {
        const int nWritten = std::swprintf(szText + n, static_cast<size_t>(16 - n), L"%c%d ",
                                           static_cast<wchar_t>(m_chLetters[i]), static_cast<int>(m_cbNumbers[i]));
        if (nWritten > 0)
            n += nWritten;
    }
}

void CDLGMBCard::GetExpectedAnswer(WCHAR szAnswer[SecurityCard::kAnswerLength + 1]) const
{
    SecurityCard::BuildAnswer(m_dwSeed, m_chLetters, m_cbNumbers, szAnswer);
}

BOOL CDLGMBCard::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    SetWindowText(L"密保信息");

    if (!m_Random)
        std::srand(static_cast<unsigned>(std::time(nullptr)));
    DrawCoordinates();

    if (m_AskFont.m_hObject == nullptr)
        m_AskFont.CreateFont(-23, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, 134, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                             DEFAULT_QUALITY, DEFAULT_PITCH, L"宋体");

    m_btOK.SubclassDlgItem(IDOK, this);
    m_btCancel.SubclassDlgItem(IDCANCEL, this);
    m_edAnswer.SubclassDlgItem(IDC_MB_CARD_ANSWER, this);
    m_edAnswer.LimitText(kAnswerLimit);
    CenterWindow();
    m_edAnswer.SetFocus();
    return FALSE;
}

void CDLGMBCard::OnDrawClientArea(CDC* pDC, int nWidth, int nHeight)
{
    CSkinDialog::OnDrawClientArea(pDC, nWidth, nHeight);
    WCHAR szText[16];
    GetAskedText(szText);
    HDC hDC = pDC->GetSafeHdc();
    const int nOldMode = ::SetBkMode(hDC, TRANSPARENT);
    const COLORREF crOld = ::SetTextColor(hDC, RGB(0, 0, 255));
    {
        CScopedSelect font(hDC, m_AskFont);
        // Placed inside the skinned frame, as the template's labels are.
        const tagEncircleInfo& border = m_SkinAttribute.m_EncircleInfoView;
        ::TextOutW(hDC, border.nLBorder + kAskX, border.nTBorder + kAskY, szText,
                   static_cast<int>(std::wcslen(szText)));
    }
    ::SetTextColor(hDC, crOld);
    ::SetBkMode(hDC, nOldMode);
}

void CDLGMBCard::OnOK()
{
    WCHAR szTyped[kAnswerRead + 1] = {};
    ::GetDlgItemTextW(m_hWnd, IDC_MB_CARD_ANSWER, szTyped, kAnswerRead + 1);
    WCHAR szExpected[SecurityCard::kAnswerLength + 1];
    GetExpectedAnswer(szExpected);
    if (szExpected[0] != L'\0' && std::wcscmp(szTyped, szExpected) == 0)
    {
        SecureZeroMemory(szTyped, sizeof(szTyped));
        EndDialog(IDOK);
        return;
    }
    SecureZeroMemory(szTyped, sizeof(szTyped));

    ++m_cbFailures;
    if (m_cbFailures < kMaxFailures)
    {
        ShowBox(kBoxCaption, kWrongAnswer, MB_ICONINFORMATION, 0);
        DrawCoordinates();
        Invalidate(TRUE);
        return;
    }
    ShowBox(kBoxCaption, kTooManyWrong, MB_ICONINFORMATION, 0);
    EndDialog(IDCANCEL);
}

int CDLGMBCard::ShowBox(LPCWSTR pszCaption, LPCWSTR pszText, UINT uType, UINT nElapse)
{
    CInformation information(this);
    return information.ShowMessageBox(pszCaption, pszText, uType, nElapse);
}
