// Gallery: every skinned control of Veneer in one skinned dialog, drawn from the generated
// skin. Run it and look, or pass "--shot out.png" to save the screen's view of it (with the
// skinned menu open over it) and exit; "--hue H" applies a colour scheme of that hue first.
#include <windows.h>
#include <gdiplus.h>

#include <cwchar>
#include <string>

#include "GalleryIds.h"
#include "platform/framework/AppMain.h"
#include "platform/framework/Trellis.h"
#include "ui/images/Pictor.h"
#include "ui/skin/Veneer.h"

namespace {

constexpr UINT kShotTimer = 101;
constexpr UINT kCaptureTimer = 102;

struct tagPlayer
{
    const wchar_t* pszName;
    int nScore;
    const wchar_t* pszRoom;
};

tagPlayer g_Players[] = {
    {L"张三", 1200, L"新手房间"},
    {L"李四", 860, L"高手房间"},
    {L"王五", 2310, L"比赛房间"},
    {L"Alice", 450, L"新手房间"},
    {L"赵六", 1760, L"高手房间"},
};

bool FindPngEncoder(CLSID& clsid)
{
    UINT nCount = 0, cbSize = 0;
    Gdiplus::GetImageEncodersSize(&nCount, &cbSize);
    if (!cbSize)
        return false;
    std::string buffer(cbSize, '\0');
    auto* pCodecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    Gdiplus::GetImageEncoders(nCount, cbSize, pCodecs);
    for (UINT i = 0; i < nCount; ++i)
        if (std::wcscmp(pCodecs[i].MimeType, L"image/png") == 0)
        {
            clsid = pCodecs[i].Clsid;
            return true;
        }
    return false;
}

// What the screen shows of the rectangle. Wine copies nothing from the screen for a
// source that reaches outside it, so the rectangle is cut to the screen first.
bool SaveScreen(const RECT& rcWanted, const std::wstring& path)
{
    const RECT rcScreen = {0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    RECT rc;
    if (!::IntersectRect(&rc, &rcWanted, &rcScreen))
        return false;
    const int cx = rc.right - rc.left, cy = rc.bottom - rc.top;
    CLSID clsid;
    if (cx <= 0 || cy <= 0 || !FindPngEncoder(clsid))
        return false;
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = cx;
    bi.bmiHeader.biHeight = -cy;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* pBits = nullptr;
    HDC hScreen = ::GetDC(nullptr);
    HDC hMem = ::CreateCompatibleDC(hScreen);
    HBITMAP hDib = ::CreateDIBSection(hScreen, &bi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    bool bSaved = false;
    if (hDib)
    {
        HGDIOBJ hOld = ::SelectObject(hMem, hDib);
        ::BitBlt(hMem, 0, 0, cx, cy, hScreen, rc.left, rc.top, SRCCOPY);
        ::GdiFlush();
        Gdiplus::Bitmap bitmap(cx, cy, cx * 4, PixelFormat32bppRGB, static_cast<BYTE*>(pBits));
        bSaved = bitmap.Save(path.c_str(), &clsid, nullptr) == Gdiplus::Ok;
        ::SelectObject(hMem, hOld);
        ::DeleteObject(hDib);
    }
    ::DeleteDC(hMem);
    ::ReleaseDC(nullptr, hScreen);
    return bSaved;
}

class CGalleryList : public CSkinListCtrl
{
protected:
    void ConstructString(void* pItemData, WORD wColumnIndex, WCHAR* pszString, WORD wMaxCount) override
    {
        const auto* pPlayer = static_cast<const tagPlayer*>(pItemData);
        switch (wColumnIndex)
        {
        case 0: ::lstrcpynW(pszString, pPlayer->pszName, wMaxCount); break;
        case 1: ::_snwprintf(pszString, wMaxCount, L"%d", pPlayer->nScore); break;
        default: ::lstrcpynW(pszString, pPlayer->pszRoom, wMaxCount); break;
        }
    }
    int SortItemData(LPARAM lParam1, LPARAM lParam2, WORD wSubItem, bool bAscendSort) override
    {
        const auto* a = reinterpret_cast<const tagPlayer*>(lParam1);
        const auto* b = reinterpret_cast<const tagPlayer*>(lParam2);
        const int n = wSubItem == 1 ? a->nScore - b->nScore : ::lstrcmpW(a->pszName, b->pszName);
        return bAscendSort ? n : -n;
    }
};

class CGalleryDialog : public CSkinDialog, public ISplitterEvent
{
public:
    explicit CGalleryDialog(const std::wstring& strShot) : CSkinDialog(IDD_GALLERY), m_strShot(strShot)
    {
        m_Frame.InitDefaultResource();
    }

    BOOL OnInitDialog() override
    {
        CSkinDialog::OnInitDialog();
        const HINSTANCE hVeneer = ::GetModuleHandleW(L"Veneer.dll");

        m_Buttons[0].SubclassDlgItem(IDC_BTN_OK, this);
        m_Buttons[1].SubclassDlgItem(IDC_BTN_DISABLED, this);
        m_Buttons[2].SetButtonImage(2011, hVeneer, false, true);
        m_Buttons[2].SubclassDlgItem(IDC_BTN_SHAPED, this);
        m_Buttons[3].SetButtonImage(2011, hVeneer, true, false);
        m_Buttons[3].SubclassDlgItem(IDC_BTN_TINT, this);
        m_Buttons[3].SetButtonColor(RGB(140, 20, 20));

        m_Edit.SubclassDlgItem(IDC_EDIT, this);
        m_Edit.SetWindowText(L"可以输入文字 text");
        m_EditOff.SubclassDlgItem(IDC_EDIT_OFF, this);
        m_EditOff.SetWindowText(L"禁用的编辑框");

        m_ComboList.SubclassDlgItem(IDC_COMBO_LIST, this);
        m_ComboEdit.SubclassDlgItem(IDC_COMBO_EDIT, this);
        for (const wchar_t* psz : {L"斗地主", L"中国象棋", L"五子棋", L"Poker"})
        {
            m_ComboList.AddString(psz);
            m_ComboEdit.AddString(psz);
        }
        m_ComboList.SetCurSel(1);
        m_ComboEdit.SetWindowText(L"可编辑");

        m_Link.SubclassDlgItem(IDC_LINK, this);

        m_List.SubclassDlgItem(IDC_LIST, this);
        m_List.InsertColumn(0, L"玩家", LVCFMT_LEFT, 90);
        m_List.InsertColumn(1, L"积分", LVCFMT_LEFT, 60);
        m_List.InsertColumn(2, L"房间", LVCFMT_LEFT, 150);
        for (tagPlayer& player : g_Players)
            m_List.InsertDataItem(&player);

        m_Tab.SubclassDlgItem(IDC_TAB, this);
        m_Tab.InsertItem(0, L"大厅");
        m_Tab.InsertItem(1, L"房间");
        m_Tab.InsertItem(2, L"设置");
        m_Tab.SetDraw3D(true);

        m_Splitter.SubclassDlgItem(IDC_SPLITTER, this);
        m_Splitter.SetSplitterType(SplitterType_Horizontal);
        m_Splitter.SetSplitterEvent(this);
        m_Splitter.SetSplitterColor(RGB(90, 150, 210));

        CRect rcRich;
        GetDlgItem(IDC_RICH_PLACE)->GetWindowRect(&rcRich);
        ScreenToClient(&rcRich);
        m_Splitter.SetSplitterRange(rcRich.top - 40, rcRich.top + 20);
        if (m_Rich.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY, rcRich, this, IDC_RICH))
        {
            m_Rich.InsertString(L"系统消息：欢迎来到游戏中心！\n", RGB(200, 0, 0));
            m_Rich.InsertString(L"玩家 张三 说：请看 http://www.example.com/help 的说明。\n", RGB(0, 0, 120));
            m_Rich.InsertHyperLink(L"点这里查看规则");
            m_Rich.InsertString(L"\n", RGB(0, 0, 0));
            CDataObject picture;
            if (picture.LoadImageW(hVeneer, MAKEINTRESOURCEW(2031)))
                m_Rich.InsertDataObject(&picture);
        }

        m_Menu.CreateMenu();
        m_Menu.AppendMenuW(IDM_COPY, L"复制(&C)");
        m_Menu.AppendMenuW(IDM_PASTE, L"粘贴(&V)");
        m_Menu.AppendSeparator();
        m_Menu.AppendMenuW(IDM_CHECKED, L"已选中的项", MF_CHECKED);
        m_Menu.AppendMenuW(IDM_GREYED, L"不可用的项", MF_GRAYED);

        CSkinDialog::SetWndFont(this, nullptr);
        CenterWindow();
        if (!m_strShot.empty())
            SetTimer(kShotTimer, 1500);
        return FALSE;
    }

    void OnSplitterEvent(UINT, int, int nYPos) override
    {
        CRect rc;
        m_Rich.GetWindowRect(&rc);
        ScreenToClient(&rc);
        rc.top = nYPos + 4;
        m_Rich.MoveWindow(&rc);
    }

    void OnDrawClientArea(CDC* pDC, int, int) override
    {
        CWnd* pPlace = GetDlgItem(IDC_FRAME_PLACE);
        if (!pPlace)
            return;
        CRect rc;
        pPlace->GetWindowRect(&rc);
        ScreenToClient(&rc);
        m_Frame.DrawEncircleFrame(pDC, rc);
        tagEncircleInfo info = {};
        m_Frame.GetEncircleInfo(info);
        CRect rcInner;
        m_Frame.GetEncircleRect(rc, rcInner);
        pDC->FillSolidRect(rcInner, RGB(250, 250, 240));
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(RGB(255, 255, 255));
        CRect rcTitle(rc.left, rc.top, rc.right, rc.top + info.nTBorder);
        pDC->DrawText(CString(L"九宫格位图边框 Nine-part frame"), &rcTitle, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        pDC->SetTextColor(RGB(30, 30, 30));
        pDC->DrawText(CString(L"边框随配色变化"), &rcInner, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }

    int m_nResult = 0;

protected:
    void OnTimer(UINT_PTR nIDEvent) override
    {
        if (nIDEvent == kShotTimer)
        {
            KillTimer(kShotTimer);
            SetTimer(kCaptureTimer, 700);
            CRect rc;
            GetWindowRect(&rc);
            // The menu's own loop runs the capture timer while the menu is open.
            m_Menu.TrackPopupMenu(rc.left + 470, rc.top + 330, this);
            EndDialog(m_nResult);
            return;
        }
        if (nIDEvent == kCaptureTimer)
        {
            KillTimer(kCaptureTimer);
            CRect rc;
            GetWindowRect(&rc);
            m_nResult = SaveScreen(rc, m_strShot) ? 0 : 2;
            ::EndMenu();
            return;
        }
        CSkinDialog::OnTimer(nIDEvent);
    }
    void OnContextMenu(CWnd*, CPoint pos) override
    {
        m_Menu.TrackPopupMenu(pos.x, pos.y, this);
    }

private:
    std::wstring m_strShot;
    CSkinButton m_Buttons[4];
    CSkinEdit m_Edit;
    CSkinEditEx m_EditOff;
    CSkinComboBox m_ComboList;
    CSkinComboBox m_ComboEdit;
    CSkinHyperLink m_Link;
    CGalleryList m_List;
    CSkinTabCtrl m_Tab;
    CSkinSplitter m_Splitter;
    CSkinRichEdit m_Rich;
    CSkinMenu m_Menu;
    CEncircleBMP m_Frame;
};

class CGalleryApp : public CWinApp
{
public:
    CGalleryApp() : CWinApp(L"Gallery") {}

    BOOL InitInstance() override
    {
        std::wstring strShot;
        WORD wHue = CSkinRenderManager::kNeutralHue;
        int argc = 0;
        LPWSTR* argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
        for (int i = 1; argv && i + 1 < argc; ++i)
        {
            if (std::wcscmp(argv[i], L"--shot") == 0)
                strShot = argv[++i];
            else if (std::wcscmp(argv[i], L"--hue") == 0)
                wHue = static_cast<WORD>(std::wcstol(argv[++i], nullptr, 10));
        }
        ::LocalFree(argv);

        ::OleInitialize(nullptr);
        Gdiplus::GdiplusStartupInput input;
        ULONG_PTR uToken = 0;
        Gdiplus::GdiplusStartup(&uToken, &input, nullptr);
        {
            // As every program of the system: the render manager first.
            CSkinRenderManager render;
            CSkinResourceManager resource;
            resource.SetSkinResource({wHue, 0.0, 0.0});
            CGalleryDialog dialog(strShot);
            m_nExitCode = static_cast<int>(dialog.DoModal());
        }
        Gdiplus::GdiplusShutdown(uToken);
        ::OleUninitialize();
        return FALSE;
    }
    int ExitInstance() override { return m_nExitCode; }

private:
    int m_nExitCode = 0;
};

CGalleryApp g_App;

} // namespace

TRELLIS_IMPLEMENT_WINMAIN()
