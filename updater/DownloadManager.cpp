#include <windows.h>

#include "updater/DownloadManager.h"

#include <algorithm>

void CDownloadManager::AddTask(std::unique_ptr<CInetFile> task)
{
    m_Lock.Lock();
    m_Tasks.push_back(std::move(task));
    m_Lock.Unlock();
}

size_t CDownloadManager::GetTaskCount()
{
    m_Lock.Lock();
    const size_t count = m_Tasks.size();
    m_Lock.Unlock();
    return count;
}

CInetFile* CDownloadManager::GetFirstTask()
{
    m_Lock.Lock();
    CInetFile* pTask = m_Tasks.empty() ? nullptr : m_Tasks.front().get();
    m_Lock.Unlock();
    return pTask;
}

void CDownloadManager::RemoveTask(CInetFile* pTask)
{
    m_Lock.Lock();
    // Destroyed inside the lock: the worker never takes it, so its wait cannot deadlock.
    std::erase_if(m_Tasks, [pTask](const std::unique_ptr<CInetFile>& task) { return task.get() == pTask; });
    m_Lock.Unlock();
}

void CDownloadManager::ClearTasks()
{
    m_Lock.Lock();
    m_Tasks.clear();
    m_Lock.Unlock();
}
