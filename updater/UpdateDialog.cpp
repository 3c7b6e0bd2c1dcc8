#include <windows.h>
#include <shellapi.h>

#include "updater/UpdateDialog.h"

#include "updater/LobbyHandBack.h"
#include "updater/ManifestSignature.h"
#include "updater/res/Resource.h"

#include <cstdarg>
#include <cstdio>

namespace {

constexpr WCHAR kServerCaption[] = L"Quenby游戏中心更新服务器，检测最新版本，请稍后……";
constexpr WCHAR kTrayTip[] = L"正在自动更新";

struct CLock
{
    explicit CLock(CCriticalSection& lock) : m_Lock(lock) { m_Lock.Lock(); }
    ~CLock() { m_Lock.Unlock(); }
    CCriticalSection& m_Lock;
};

// The formats take %ls for texts: this runtime's %s in a wide format is a narrow text.
std::wstring Format(LPCWSTR pszFormat, ...)
{
    WCHAR szText[1024];
    va_list args;
    va_start(args, pszFormat);
    vswprintf(szText, ARRAYSIZE(szText), pszFormat, args);
    va_end(args);
    return szText;
}

// The whole file, at most dwLimit bytes; false when it cannot be read or is larger.
bool ReadSmallFile(const std::wstring& path, DWORD dwLimit, std::string& data)
{
    HANDLE hFile = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size{};
    bool bRead = GetFileSizeEx(hFile, &size) && size.QuadPart <= dwLimit;
    if (bRead)
    {
        data.resize(static_cast<size_t>(size.QuadPart));
        DWORD dwRead = 0;
        bRead = data.empty() || (ReadFile(hFile, data.data(), static_cast<DWORD>(data.size()), &dwRead, nullptr) &&
                                 dwRead == data.size());
    }
    CloseHandle(hFile);
    return bRead;
}

int Percent(UINT64 part, UINT64 whole)
{
    return whole == 0 ? 0 : static_cast<int>(part * 100 / whole);
}

} // namespace

CUpdateDialog::CUpdateDialog(const std::wstring& strManifestUrl, const std::wstring& strPublisherKey)
    : CDialog(IDD_UPDATE_DIALOG), m_strManifestUrl(strManifestUrl), m_strPublisherKey(strPublisherKey)
{
    m_hIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_REFRESHER));
}

CUpdateDialog::~CUpdateDialog()
{
    // Tasks still queued wait for their threads before the rest goes.
    m_Downloads.ClearTasks();
    if (m_hBack != nullptr)
        DeleteObject(m_hBack);
    if (m_hProgress != nullptr)
        DeleteObject(m_hProgress);
    if (m_hFont != nullptr)
        DeleteObject(m_hFont);
}

BOOL CUpdateDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    ::SendMessageW(m_hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
    ::SendMessageW(m_hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));
    if (m_bVisible)
    {
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, UPDATE_WINDOW_WIDTH, UPDATE_WINDOW_HEIGHT, SWP_NOZORDER | SWP_NOMOVE);
        CenterWindow();
    }
    else
    {
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOMOVE);
        const LONG_PTR exStyle = GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE);
        SetWindowLongPtrW(m_hWnd, GWL_EXSTYLE, (exStyle & ~WS_EX_APPWINDOW) | WS_EX_TOOLWINDOW);
    }
    if (m_strManifestUrl.empty())
    {
        ::MessageBoxW(m_hWnd, L"请输传递服务器列表参数 格式： ...exe http://..../..serverlist.txt auto", L"系统提示",
                    MB_OK | MB_ICONERROR);
        PostQuitMessage(0);
        return TRUE;
    }
    m_Servers.AddServer({kServerCaption, m_strManifestUrl});

    m_TrayData.cbSize = NOTIFYICONDATAW_V1_SIZE;
    m_TrayData.hWnd = m_hWnd;
    m_TrayData.uID = 0;
    m_TrayData.uFlags = NIF_ICON | NIF_MESSAGE | NIF_TIP;
    m_TrayData.uCallbackMessage = WM_TRAY_NOTIFY;
    m_TrayData.hIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_TRAY_FIRST));
    wcscpy_s(m_TrayData.szTip, 64, kTrayTip);
    m_bTray = Shell_NotifyIconW(NIM_ADD, &m_TrayData) != FALSE;

    m_nFilePercent = m_nTotalPercent = 0;
    m_hBack = LoadBitmapW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDB_UPDATE_BACK));
    m_hProgress = LoadBitmapW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDB_UPDATE_PROGRESS));
    m_hFont = CreateFontW(14, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, L"Arial");
    SetTimer(TIMER_START_TASKS, 100, nullptr);
    SetTimer(TIMER_REPAINT, 100, nullptr);
    StartUpdate();
    return TRUE;
}

void CUpdateDialog::SetStatusText(const std::wstring& text)
{
    m_strStatus = text;
    // Tests and people read the run's course from the window's title too.
    ::SetWindowTextW(m_hWnd, text.c_str());
}

void CUpdateDialog::StartUpdate()
{
    m_Manifest.ClearEntries();
    SetStatusText(L"正在连接获取服务器列表");
    m_nDownloadedTotal = 0;
    QueueManifestTask();
}

void CUpdateDialog::QueueManifestTask()
{
    const auto server = m_Servers.GetFirstServer();
    if (!server)
        return;
    WCHAR szFolder[MAX_PATH] = {}, szFile[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, szFolder);
    if (GetTempFileNameW(szFolder, L"Xml", 0, szFile) == 0)
    {
        SetStatusText(Format(L"%ls：%ls", L"创建本地文件失败", server->caption.c_str()));
        HandBack(false);
        return;
    }
    m_Manifest.ClearEntries();
    SetStatusText(Format(L"正在连接：%ls", server->caption.c_str()));
    m_nDownloadedTotal = 0;
    auto task = std::make_unique<CInetFile>();
    task->m_nKind = TASK_KIND_MANIFEST;
    task->m_hNotifyWnd = m_hWnd;
    task->m_strUrl = server->url;
    task->m_strCaption = server->caption;
    task->m_strTargetPath = szFile;
    m_Downloads.AddTask(std::move(task));
}

BOOL CUpdateDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_QUEUE_MANIFEST && lParam == 0)
    {
        QueueManifestTask();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CUpdateDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_TASK_PROGRESS)
    {
        OnTaskProgress(reinterpret_cast<CInetFile*>(lParam), LOWORD(wParam));
        *pResult = 0;
        return TRUE;
    }
    if (message == WM_TASK_FINISHED)
    {
        OnTaskFinished(reinterpret_cast<CInetFile*>(lParam), LOWORD(wParam), HIWORD(wParam));
        *pResult = 0;
        return TRUE;
    }
    return CDialog::OnMessage(message, wParam, lParam, pResult);
}

void CUpdateDialog::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != TIMER_START_TASKS && nIDEvent != TIMER_REPAINT)
    {
        CDialog::OnTimer(nIDEvent);
        return;
    }
    if (nIDEvent == TIMER_REPAINT)
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
    CLock lock(m_Lock);
    if (m_bHandedBack || m_nRunningCount >= m_nRunningLimit)
        return;
    CInetFile* pTask = m_Downloads.GetFirstTask();
    if (pTask == nullptr || pTask->m_nStartCount != 0)
        return;
    if (pTask->m_nKind == TASK_KIND_FILE)
        SetStatusText(Format(L"正在更新文件：%ls", pTask->m_strDisplayName.c_str()));
    if (pTask->Start())
        ++m_nRunningCount;
}

void CUpdateDialog::OnTaskProgress(CInetFile* pTask, WORD wBytes)
{
    CLock lock(m_Lock);
    if (m_bHandedBack)
        return;
    if (pTask->m_lLength > 0)
        m_nFilePercent = Percent(static_cast<UINT32>(pTask->m_lDownloaded), static_cast<UINT32>(pTask->m_lLength));
    if (pTask->m_nKind == TASK_KIND_FILE)
    {
        m_nDownloadedTotal += wBytes;
        if (m_nStaleTotal > 0)
            m_nTotalPercent = Percent(m_nDownloadedTotal, m_nStaleTotal);
    }
    if (m_bTray)
    {
        ++m_nTrayFrame;
        m_TrayData.hIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_TRAY_FIRST + m_nTrayFrame % 3));
        // The tip keeps saying what runs.
        m_TrayData.uFlags = NIF_ICON | NIF_TIP;
        wcscpy_s(m_TrayData.szTip, 64, kTrayTip);
        Shell_NotifyIconW(NIM_MODIFY, &m_TrayData);
    }
}

void CUpdateDialog::OnTaskFinished(CInetFile* pTask, WORD wCode, int nKind)
{
    CLock lock(m_Lock);
    if (m_bHandedBack)
        return;
    if (nKind == TASK_KIND_MANIFEST)
    {
        if (wCode == INET_OK)
            TakeManifest(pTask);
        else
        {
            DeleteFileW(pTask->m_strTargetPath.c_str());
            DeleteFileW(pTask->GetSignaturePath().c_str());
            SetStatusText(Format(L"%ls：%ls", pTask->m_strError.c_str(), pTask->m_strCaption.c_str()));
            HandBack(false);
        }
    }
    else if (wCode == INET_OK)
    {
        m_Staged.Add({pTask->m_strTargetPath, pTask->m_strDisplayName, pTask->m_bHasDigest, pTask->m_bExecute,
                      pTask->m_bRegister, pTask->m_strExecutePar});
        SetStatusText(Format(L"下载文件成功 [%ls]", pTask->m_strDisplayName.c_str()));
    }
    else
    {
        SetStatusText(Format(L"下载文件失败 [%ls], 错误代码 [%u]", pTask->m_strDisplayName.c_str(), wCode));
        DeleteFileW(pTask->GetWritePath().c_str());
        m_Staged.Discard();
        HandBack(false);
    }
    const bool bHandedBack = m_bHandedBack;
    m_Downloads.RemoveTask(pTask);
    if (!bHandedBack && nKind == TASK_KIND_FILE && m_Downloads.GetTaskCount() == 0)
        FinishFiles();
    --m_nRunningCount;
}

void CUpdateDialog::TakeManifest(CInetFile* pTask)
{
    SetStatusText(Format(L"获取更新文件列表成功：%ls", pTask->m_strCaption.c_str()));
    std::string manifest, signature;
    const bool bRead = ReadSmallFile(pTask->m_strTargetPath, INET_MANIFEST_LIMIT, manifest) &&
                       ReadSmallFile(pTask->GetSignaturePath(), INET_SIGNATURE_LIMIT, signature);
    DeleteFileW(pTask->m_strTargetPath.c_str());
    DeleteFileW(pTask->GetSignaturePath().c_str());
    // The bytes read here are the bytes checked and parsed: nothing can swap them between.
    if (!bRead || !VerifyManifestSignature(manifest, signature, m_strPublisherKey.c_str()))
    {
        SetStatusText(Format(L"更新文件列表的签名无效：%ls", pTask->m_strCaption.c_str()));
        HandBack(false);
        return;
    }
    switch (m_Manifest.LoadManifestText(manifest))
    {
    case CUpdateManifest::Load::Unreadable:
        SetStatusText(Format(L"读取更新文件列表失败：%ls", pTask->m_strCaption.c_str()));
        HandBack(false);
        return;
    case CUpdateManifest::Load::PathRefused:
        SetStatusText(Format(L"更新文件列表中的文件位置无效 [%ls]", m_Manifest.GetRefusedName().c_str()));
        HandBack(false);
        return;
    case CUpdateManifest::Load::Ok:
        break;
    }
    m_nStaleCount = static_cast<UINT32>(m_Manifest.CountStaleEntries());
    m_nStaleTotal = m_Manifest.GetStaleLength();
    if (m_nStaleCount == 0)
    {
        SetStatusText(L"你当前的版本是最新的");
        HandBack(true);
        return;
    }
    SetStatusText(Format(L"需更新文件总数: %u, 文件总长度: %u KB", m_nStaleCount, m_nStaleTotal / 1024));
    QueueFileTasks(pTask->m_strCaption);
}

void CUpdateDialog::QueueFileTasks(const std::wstring& strCaption)
{
    while (auto entry = m_Manifest.PopEntry())
    {
        auto task = std::make_unique<CInetFile>();
        task->m_nKind = TASK_KIND_FILE;
        task->m_hNotifyWnd = m_hWnd;
        task->m_strUrl = entry->m_strUrl;
        task->m_strCaption = strCaption;
        task->m_strTargetPath = entry->m_strFullPath;
        task->m_lLength = static_cast<LONG>(entry->m_lLength);
        task->m_strDisplayName = entry->m_strFileName;
        task->m_bRegister = entry->m_bRegister;
        task->m_bZipFile = entry->m_bZipFile;
        task->m_bForceOverwrite = entry->m_bForceOverwrite;
        task->m_bExecute = entry->m_bExecute;
        task->m_strExecutePar = entry->m_strExecutePar;
        task->m_bClose = entry->m_bClose;
        task->m_bHasDigest = entry->m_bHasDigest;
        task->m_Digest = entry->m_Digest;
        m_Downloads.AddTask(std::move(task));
        if (entry->m_bClose)
        {
            CloseRunningLobby();
            if (!m_bVisible)
                ShowVisible();
        }
    }
}

void CUpdateDialog::FinishFiles()
{
    const CStagedFiles::tagOutcome outcome = m_Staged.Commit();
    for (const std::wstring& name : outcome.notVerified)
        SetStatusText(Format(L"文件未经校验, 不予运行 [%ls]", name.c_str()));
    if (!outcome.renameFailed.empty())
    {
        SetStatusText(Format(L"重命名文件失败 [%ls]", outcome.renameFailed.front().c_str()));
        HandBack(false);
        return;
    }
    SetStatusText(L"更新完毕");
    HandBack(true);
}

void CUpdateDialog::HandBack(bool bResult)
{
    if (m_bHandedBack)
        return;
    m_bHandedBack = true;
    m_bFailed = !bResult;
    const std::wstring folder = m_Manifest.GetBaseFolders().program;
    HandBackToLobby(bResult, folder, m_hWnd);
    PostQuitMessage(bResult ? 0 : 1);
}

void CUpdateDialog::ShowVisible()
{
    m_bVisible = true;
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, UPDATE_WINDOW_WIDTH, UPDATE_WINDOW_HEIGHT, SWP_NOZORDER | SWP_NOMOVE);
    CenterWindow();
    ShowWindow(SW_SHOW);
}

BOOL CUpdateDialog::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CUpdateDialog::OnPaint()
{
    PAINTSTRUCT ps;
    HDC hDC = ::BeginPaint(m_hWnd, &ps);
    Paint(hDC);
    ::EndPaint(m_hWnd, &ps);
}

void CUpdateDialog::Paint(HDC hDC)
{
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    if (client.right <= 0 || client.bottom <= 0)
        return;
    HDC hMemory = CreateCompatibleDC(hDC);
    HBITMAP hCanvas = CreateCompatibleBitmap(hDC, client.right, client.bottom);
    HGDIOBJ hOldCanvas = SelectObject(hMemory, hCanvas);
    HDC hSource = CreateCompatibleDC(hDC);
    if (m_hBack != nullptr)
    {
        HGDIOBJ hOld = SelectObject(hSource, m_hBack);
        BitBlt(hMemory, 0, 0, client.right, client.bottom, hSource, 0, 0, SRCCOPY);
        SelectObject(hSource, hOld);
    }
    if (m_hProgress != nullptr)
    {
        HGDIOBJ hOld = SelectObject(hSource, m_hProgress);
        BitBlt(hMemory, 40, 105, m_nFilePercent * 340 / 100, 11, hSource, 0, 0, SRCCOPY);
        BitBlt(hMemory, 40, 152, m_nTotalPercent * 340 / 100, 11, hSource, 0, 0, SRCCOPY);
        SelectObject(hSource, hOld);
    }
    DeleteDC(hSource);
    SetTextColor(hMemory, RGB(222, 222, 222));
    SetBkMode(hMemory, TRANSPARENT);
    HGDIOBJ hOldFont = SelectObject(hMemory, m_hFont);
    TextOutW(hMemory, 11, 69, m_strStatus.c_str(), static_cast<int>(m_strStatus.size()));
    const int nDone = static_cast<int>(m_nStaleCount) - static_cast<int>(m_Downloads.GetTaskCount()) + 1;
    const std::wstring line =
        Format(L"总体进度：已完成%d%%，总大小%dKB，已下载%dKB，已下载文件数%d/%d", m_nTotalPercent,
               static_cast<int>(m_nStaleTotal / 1024), static_cast<int>(m_nDownloadedTotal / 1024),
               m_nStaleCount == 0 ? 0 : nDone, static_cast<int>(m_nStaleCount));
    TextOutW(hMemory, 11, 135, line.c_str(), static_cast<int>(line.size()));
    SelectObject(hMemory, hOldFont);
    BitBlt(hDC, 0, 0, client.right, client.bottom, hMemory, 0, 0, SRCCOPY);
    SelectObject(hMemory, hOldCanvas);
    DeleteObject(hCanvas);
    DeleteDC(hMemory);
}

void CUpdateDialog::OnLButtonDown(UINT nFlags, CPoint point)
{
    m_bDrag = true;
    CDialog::OnLButtonDown(nFlags, point);
}

void CUpdateDialog::OnLButtonUp(UINT nFlags, CPoint point)
{
    m_bDrag = false;
    CDialog::OnLButtonUp(nFlags, point);
}

void CUpdateDialog::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_bDrag && point.x >= 0 && point.x < 368 && point.y >= 0 && point.y < 10)
    {
        m_bDrag = false;
        ReleaseCapture();
        ::SendMessageW(m_hWnd, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
        return;
    }
    CDialog::OnMouseMove(nFlags, point);
}

void CUpdateDialog::OnSysCommand(UINT nID, LPARAM lParam)
{
    if ((nID & 0xFFF0) == SC_MINIMIZE)
        return;
    CDialog::OnSysCommand(nID, lParam);
}

void CUpdateDialog::OnDestroy()
{
    if (m_bTray)
    {
        Shell_NotifyIconW(NIM_DELETE, &m_TrayData);
        m_bTray = false;
    }
    CDialog::OnDestroy();
}
