/*
 * Finds, loads and holds the drawing engine behind one heap object, m_pObject. GetGlint creates
 * that object on its first call even when the library is missing, so its existence does not mean
 * there is an engine; BeginDraw and EndDraw go by the interface pointer instead. Delete takes
 * everything down again.
 */
#include <windows.h>

#include "ui/images/Glint.h"

CGlint* CGlint::m_pObject = nullptr;
bool CGlint::m_bCreate = false;

bool CGlint::GetEnginePath(WCHAR* pszPath, int nLength)
{
    if (pszPath == nullptr || nLength <= 0)
        return false;
    WCHAR szPath[MAX_PATH] = {};
    DWORD n = ::GetModuleFileNameW(nullptr, szPath, MAX_PATH);
    // A result of MAX_PATH means the path was truncated.
    if (n == 0 || n >= MAX_PATH)
        return false;
    WCHAR* pSlash = wcsrchr(szPath, L'\\');
    if (pSlash == nullptr)
        return false;
    pSlash[1] = L'\0';
    if (wcslen(szPath) + wcslen(L"Glint.dll") + 1 > static_cast<size_t>(nLength))
        return false;
    wcscpy(pszPath, szPath);
    wcscat(pszPath, L"Glint.dll");
    return true;
}

ID2DInterface* CGlint::GetGlint()
{
    if (!m_bCreate && m_pObject == nullptr)
    {
        // Set before the attempt, so a failed load is not tried again either.
        m_bCreate = true;
        m_pObject = new CGlint;
        WCHAR szPath[MAX_PATH];
        if (GetEnginePath(szPath, MAX_PATH))
            m_pObject->m_hModule = ::LoadLibraryW(szPath);
        if (m_pObject->m_hModule != nullptr)
        {
            auto pfnCreate = reinterpret_cast<PFN_CREATE_GLINT>(
                reinterpret_cast<void*>(::GetProcAddress(m_pObject->m_hModule, "CreateGlint")));
            if (pfnCreate != nullptr)
                m_pObject->m_pInterface = pfnCreate();
        }
    }
    return m_pObject != nullptr ? m_pObject->m_pInterface : nullptr;
}

ID2DInterface* CGlint::GetLoadedGlint()
{
    return m_pObject != nullptr ? m_pObject->m_pInterface : nullptr;
}

bool CGlint::BeginDraw(CWnd* pWnd)
{
    ID2DInterface* pEngine = GetLoadedGlint();
    if (pEngine == nullptr)
        return false;
    pEngine->BeginDraw(pWnd);
    m_pObject->m_pCurrentWnd = pWnd;
    return true;
}

bool CGlint::EndDraw(CWnd* pWnd)
{
    ID2DInterface* pEngine = GetLoadedGlint();
    if (pEngine == nullptr)
        return false;
    pEngine->EndDraw(pWnd);
    m_pObject->m_pCurrentWnd = nullptr;
    return true;
}

CWnd* CGlint::GetCurrentWnd()
{
    return m_pObject != nullptr ? m_pObject->m_pCurrentWnd : nullptr;
}

void CGlint::Delete()
{
    if (m_pObject == nullptr)
        return;
    // The interface's code lives in the library, so it has to be released before FreeLibrary can
    // unmap it.
    if (m_pObject->m_pInterface != nullptr)
        m_pObject->m_pInterface->Release();
    if (m_pObject->m_hModule != nullptr)
        ::FreeLibrary(m_pObject->m_hModule);
    delete m_pObject;
    m_pObject = nullptr;
}
