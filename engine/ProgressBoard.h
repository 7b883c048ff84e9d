#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

namespace quarvel {

// How far a run has come, written by the run (its own thread, its workers
// and the thread that counts ahead) and read by a display on its own clock,
// from any thread: the files processed, the file under way, the files the
// count ahead found in the whole tree once it is done, and the bytes read
// of the file being read.
class ProgressBoard
{
public:
    // A file whose read bytes are worth showing.
    static constexpr std::int64_t kLargeFile = std::int64_t{16} << 20;

    struct Snapshot
    {
        std::int32_t filesProcessed = 0;
        std::int64_t filesInTree = -1; // -1: not (yet) counted
        std::string currentFile;       // below the start folder; the large file being read
        std::int64_t bytesRead = 0;    // of that large file; 0 when none is
    };

    // The run asks for a count ahead only when a display asks for it.
    explicit ProgressBoard(bool countAhead = true) : m_countAhead(countAhead) {}
    bool countAhead() const { return m_countAhead; }

    // The file `folder` + `name` (below the start folder) is under way.
    void fileStarted(std::int32_t filesProcessed, std::string_view folder, std::string_view name)
    {
        m_filesProcessed.store(filesProcessed, std::memory_order_relaxed);
        const std::lock_guard lock(m_fileMutex);
        m_currentFile.assign(folder).append(name);
    }
    void counted(std::int64_t files) { m_filesInTree.store(files, std::memory_order_relaxed); }
    // A large file (`folder` + `name` below the start folder) is being read;
    // read() then tells how far, until it reads 0 when the file is done.
    void largeFileStarted(std::string_view folder, std::string_view name)
    {
        const std::lock_guard lock(m_fileMutex);
        m_largeFile.assign(folder).append(name);
    }
    void read(std::int64_t bytes) { m_bytesRead.store(bytes, std::memory_order_relaxed); }

    Snapshot snapshot() const
    {
        Snapshot now;
        now.filesProcessed = m_filesProcessed.load(std::memory_order_relaxed);
        now.filesInTree = m_filesInTree.load(std::memory_order_relaxed);
        const std::int64_t bytes = m_bytesRead.load(std::memory_order_relaxed);
        now.bytesRead = bytes >= kLargeFile ? bytes : 0;
        const std::lock_guard lock(m_fileMutex);
        now.currentFile = now.bytesRead > 0 ? m_largeFile : m_currentFile;
        return now;
    }

private:
    const bool m_countAhead;
    std::atomic<std::int32_t> m_filesProcessed{0};
    std::atomic<std::int64_t> m_filesInTree{-1};
    std::atomic<std::int64_t> m_bytesRead{0};
    mutable std::mutex m_fileMutex;
    std::string m_currentFile;
    std::string m_largeFile;
};

} // namespace quarvel
