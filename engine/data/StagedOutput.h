#pragma once

#include "engine/ProgressBoard.h"
#include "engine/stream/StreamReplacement.h"
#include "platform/ContentStaging.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string_view>

namespace quarvel {

// The end of a content stream in file-data mode: nothing is staged until
// the first change; then `stage` makes the staged content (a rewrite in
// place or a copy, as the file's outputs decide) and the result goes there,
// the unchanged ranges copied from the opened source. `stage` may decline
// (no staged content and an ok status): the stream then ends there, as
// there is nowhere to write.
class StagedOutput : public StreamOutput
{
public:
    using Stage = std::function<Status(std::unique_ptr<StagedContent>& staged)>;

    // The status the stream ends with when `stage` declined.
    static constexpr int kDeclined = -100;

    StagedOutput(const OpenedContent& source, Stage stage)
        : m_source(source), m_stage(std::move(stage))
    {
    }

    Status open() override;
    Status write(std::span<const std::string_view> pieces) override
    {
        return m_staged->write(pieces);
    }
    Status copySource(std::int64_t offset, std::int64_t length) override
    {
        return m_staged->copyFrom(m_source, offset, length);
    }

    // The staged content once open() made it.
    std::unique_ptr<StagedContent>& staged() { return m_staged; }

private:
    const OpenedContent& m_source;
    Stage m_stage;
    std::unique_ptr<StagedContent> m_staged;
};

// Reads an opened content for the stream.
class OpenedContentSource : public StreamSource
{
public:
    explicit OpenedContentSource(const OpenedContent& content) : m_content(content) {}
    Status readAt(std::int64_t offset, char* into, std::int64_t size, std::int64_t& got) override
    {
        return m_content.readAt(offset, into, size, got);
    }
    bool shortReadEnds() const override { return m_content.shortReadEnds(); }

private:
    const OpenedContent& m_content;
};

// A source that tells the run's progress board how far a large file has
// been read (see ProgressBoard::kLargeFile), and clears that when the file
// is done.
class BoardedSource : public StreamSource
{
public:
    // `folder` and `name`: the file's place below the start folder.
    BoardedSource(StreamSource& inner, ProgressBoard* board, std::string_view folder,
                  std::string_view name)
        : m_inner(inner), m_board(board), m_folder(folder), m_name(name)
    {
    }
    ~BoardedSource() override
    {
        if (m_board != nullptr && m_read >= ProgressBoard::kLargeFile)
            m_board->read(0);
    }
    BoardedSource(const BoardedSource&) = delete;
    BoardedSource& operator=(const BoardedSource&) = delete;

    Status readAt(std::int64_t offset, char* into, std::int64_t size, std::int64_t& got) override
    {
        const Status status = m_inner.readAt(offset, into, size, got);
        if (m_board != nullptr && got > 0) {
            const bool wasLarge = m_read >= ProgressBoard::kLargeFile;
            m_read = std::max(m_read, offset + got);
            if (m_read >= ProgressBoard::kLargeFile) {
                if (!wasLarge)
                    m_board->largeFileStarted(m_folder, m_name);
                m_board->read(m_read);
            }
        }
        return status;
    }
    bool shortReadEnds() const override { return m_inner.shortReadEnds(); }

private:
    StreamSource& m_inner;
    ProgressBoard* m_board;
    std::string_view m_folder;
    std::string_view m_name;
    std::int64_t m_read = 0;
};

} // namespace quarvel
