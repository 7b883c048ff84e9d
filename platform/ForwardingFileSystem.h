/*
 * Declares a decorator base that overrides every FileSystem call with a pass-through to one inner
 * file system. The inner is held by reference and never owned, so it must outlive the decorator
 * and every decorator built on it. Derived classes override single calls and reach the inner
 * through inner().
 */
#pragma once

#include "platform/FileSystem.h"

namespace quarvel {

// A FileSystem that passes every call on to an inner one, for decorators
// that change a few calls and leave the others as they are: a decorator
// overrides only what it changes.
class ForwardingFileSystem : public FileSystem
{
public:
    explicit ForwardingFileSystem(FileSystem& inner) : m_inner(inner) {}

    Status listFolder(const std::string& folder, std::string_view mask,
                      std::vector<DirEntry>& entries) override;
    Status readFile(const std::string& path, bool followLink, ContentSink& sink) override;
    Status rewriteFile(const std::string& source, const std::string& target,
                       std::string_view content) override;
    Status writeCopy(const std::string& source, const std::string& target,
                     std::string_view content) override;
    Status stageRewrite(const std::string& source, const std::string& target,
                        std::unique_ptr<StagedContent>& staged) override;
    Status stageCopy(const std::string& source, const std::string& target,
                     std::unique_ptr<StagedContent>& staged) override;
    Status openContent(const std::string& path, bool followLink,
                       std::unique_ptr<OpenedContent>& opened) override;
    Status copyFileNoReplace(const std::string& source, const std::string& target) override;
    Status moveNoReplace(const std::string& from, const std::string& to) override;
    Status moveExamined(const std::string& from, const std::string& to,
                        const FileState& examined) override;
    FileState entryState(const std::string& path) override;
    Status removeFile(const std::string& path) override;
    bool folderExists(const std::string& path) override;
    Status createFolder(const std::string& path) override;
    void anchorFolders(const std::vector<std::string>& folders) override;
    std::vector<std::string> roots() override;
    void syncWritten() override;
    // Forwarded inline, so a decorator that passes syncWritten through also reports the same
    // devices the inner will flush.
    bool flushesDevice(std::uint64_t device) override { return m_inner.flushesDevice(device); }
    bool concurrentStaging() override;

protected:
    // Lets derived decorators do their own work and then delegate to the wrapped file system; it
    // gives non-const access even from a const decorator.
    FileSystem& inner() const { return m_inner; }

private:
    FileSystem& m_inner;
};

} // namespace quarvel
