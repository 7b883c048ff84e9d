#include "engine/stream/RuleChain.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

namespace quarvel {

namespace {

// Appends the source's bytes [offset, offset + length) to `out`.
Status readRange(StreamSource& source, std::int64_t offset, std::int64_t length, std::string& out)
{
    const std::size_t at = out.size();
    out.resize(at + static_cast<std::size_t>(length));
    std::int64_t done = 0;
    while (done < length) {
        std::int64_t got = 0;
        const Status read =
            source.readAt(offset + done, out.data() + at + done, length - done, got);
        if (!read)
            return read;
        if (got == 0)
            return Status::error(EIO); // the source ended inside a range it delivered before
        done += got;
    }
    return Status::ok();
}

// A content as it is first read, kept while it is read from its start on
// and stays within kCachedBytes; read again from the source otherwise.
class KeptSource : public StreamSource
{
public:
    explicit KeptSource(StreamSource& source) : m_source(source) {}

    Status readAt(std::int64_t offset, char* into, std::int64_t size, std::int64_t& got) override
    {
        const auto kept = static_cast<std::int64_t>(m_kept.size());
        if (m_keeping && (m_ended || offset + size <= kept) && offset <= kept) {
            got = std::min(size, kept - offset);
            std::memcpy(into, m_kept.data() + offset, static_cast<std::size_t>(got));
            return Status::ok();
        }
        const Status read = m_source.readAt(offset, into, size, got);
        if (!read || !m_keeping)
            return read;
        if (offset != kept || kept + got > kCachedBytes) {
            m_keeping = offset + got <= kept; // a re-read of kept bytes changes nothing
            return read;
        }
        m_kept.append(into, static_cast<std::size_t>(got));
        m_ended = got == 0;
        return read;
    }
    bool shortReadEnds() const override { return m_source.shortReadEnds(); }

private:
    StreamSource& m_source;
    std::string m_kept;
    bool m_keeping = true;
    bool m_ended = false;
};

// A stage's result in memory: written as a StreamOutput, its unchanged
// ranges read from the stage's input, then read by the next stage.
class HeldResult : public StreamSource, public StreamOutput
{
public:
    void reset(StreamSource& input)
    {
        m_input = &input;
        m_bytes.clear();
    }
    const std::string& bytes() const { return m_bytes; }

    Status open() override { return Status::ok(); }
    // A result too large for memory fails the file (ENOMEM), not the run.
    Status write(std::span<const std::string_view> pieces) override
    {
        try {
            for (const std::string_view piece : pieces)
                m_bytes.append(piece);
        } catch (const std::bad_alloc&) {
            return Status::error(ENOMEM);
        }
        return Status::ok();
    }
    Status copySource(std::int64_t offset, std::int64_t length) override
    {
        try {
            return readRange(*m_input, offset, length, m_bytes);
        } catch (const std::bad_alloc&) {
            return Status::error(ENOMEM);
        }
    }
    Status readAt(std::int64_t offset, char* into, std::int64_t size, std::int64_t& got) override
    {
        const auto held = static_cast<std::int64_t>(m_bytes.size());
        got = std::clamp<std::int64_t>(held - offset, 0, size);
        std::memcpy(into, m_bytes.data() + std::min(offset, held), static_cast<std::size_t>(got));
        return Status::ok();
    }

private:
    StreamSource* m_input = nullptr;
    std::string m_bytes;
};

// The last stage's output when its input is a held result: the unchanged
// ranges are written from it, not copied from the file.
class FromHeldOutput : public StreamOutput
{
public:
    FromHeldOutput(StreamOutput& output, const HeldResult& input) : m_output(output), m_input(input)
    {
    }
    Status open() override { return m_output.open(); }
    Status write(std::span<const std::string_view> pieces) override
    {
        return m_output.write(pieces);
    }
    Status copySource(std::int64_t offset, std::int64_t length) override
    {
        const std::string_view range =
            std::string_view(m_input.bytes())
                .substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
        return m_output.write({&range, 1});
    }

private:
    StreamOutput& m_output;
    const HeldResult& m_input;
};

// Writes a whole held result to `output`.
StreamOutcome writeHeld(const HeldResult& held, StreamOutput& output, std::int64_t changes)
{
    if (const Status opened = output.open(); !opened)
        return {changes, opened, true};
    const std::string_view bytes(held.bytes());
    if (const Status written = output.write({&bytes, 1}); !written)
        return {changes, written, true};
    return {changes, Status::ok(), false};
}

} // namespace

StreamOutcome runChain(const std::vector<ChainStage>& stages, StreamSource& source,
                       StreamOutput& output)
{
    KeptSource kept(source);
    HeldResult results[2];
    HeldResult* input = nullptr; // the last result a stage changed; null: the source itself
    std::int64_t changes = 0;
    for (std::size_t i = 0; i + 1 < stages.size(); ++i) {
        HeldResult& result = input == &results[0] ? results[1] : results[0];
        StreamSource& from = input != nullptr ? static_cast<StreamSource&>(*input) : kept;
        result.reset(from);
        StreamOutcome outcome = stages[i](from, result);
        if (!outcome.status)
            return {changes, outcome.status, false};
        changes += outcome.changes;
        if (outcome.changes > 0)
            input = &result;
    }
    if (input == nullptr) {
        StreamOutcome outcome = stages.back()(kept, output);
        outcome.changes += changes;
        return outcome;
    }
    FromHeldOutput fromHeld(output, *input);
    StreamOutcome outcome = stages.back()(*input, fromHeld);
    if (outcome.status && outcome.changes == 0)
        return writeHeld(*input, output, changes);
    outcome.changes += changes;
    return outcome;
}

} // namespace quarvel
