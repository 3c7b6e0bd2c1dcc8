// The queue of download tasks, in the order they run; it owns them.
#pragma once

#include <windows.h>

#include "shared/CriticalSection.h"
#include "updater/InetFile.h"

#include <deque>
#include <memory>

class CDownloadManager
{
public:
    CDownloadManager() = default;
    ~CDownloadManager() { ClearTasks(); }
    CDownloadManager(const CDownloadManager&) = delete;
    CDownloadManager& operator=(const CDownloadManager&) = delete;

    void AddTask(std::unique_ptr<CInetFile> task);
    size_t GetTaskCount();
    CInetFile* GetFirstTask();
    // Takes the task out and destroys it (waiting for its thread).
    void RemoveTask(CInetFile* pTask);
    void ClearTasks();

private:
    CCriticalSection m_Lock;
    std::deque<std::unique_ptr<CInetFile>> m_Tasks;
};
