// The progress line: drawn on standard error only when it is a terminal,
// cut to the terminal's width.
#include "cli/ProgressLine.h"
#include "tests/cli/CliProcess.h"
#include "tests/cli/PseudoTerminal.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <poll.h>
#include <thread>
#include <unistd.h>

namespace quarvel::test {
namespace {

using cli::progressText;

TEST(ProgressText, CutsTheFolderFromTheLeftToFitTheWidth)
{
    EXPECT_EQ(progressText(12, "/data/photos/", 80), "12 files  /data/photos/");
    // 20 columns, one kept free: "7 files  " leaves 10 for "..." + tail.
    EXPECT_EQ(progressText(7, "/a/long/folder/name/", 20), "7 files  ...r/name/");
    // A cut never starts inside a UTF-8 sequence (é is C3 A9).
    EXPECT_EQ(progressText(7, "/x/caf\xC3\xA9/", 16), "7 files  ...\xC3\xA9/");
    EXPECT_EQ(progressText(7, "/x/caf\xC3\xA9/", 15), "7 files  .../");
    // Control characters show escaped, and a cut never splits an escape.
    EXPECT_EQ(progressText(7, "/new\nline/", 80), "7 files  /new\\nline/");
    EXPECT_EQ(progressText(7,
                           "/a\x1b"
                           "bc/",
                           17),
              "7 files  ...bc/");
    EXPECT_EQ(progressText(123456, "/folder/", 8), "123456 ");
}

// Once the files are counted ahead: the share done; a large file's bytes.
TEST(ProgressText, ShowsTheCountAheadAndTheBytesOfALargeFile)
{
    using cli::ProgressState;
    EXPECT_EQ(progressText(ProgressState{12, 200, 0, "/d/a.txt"}, 80),
              "12 of 200 files (6%)  /d/a.txt");
    EXPECT_EQ(progressText(ProgressState{1, 0, 0, "/d/new.txt"}, 80),
              "1 of 1 files (100%)  /d/new.txt")
        << "a file made during the run is never past the total";
    EXPECT_EQ(progressText(ProgressState{3, -1, std::int64_t{3} << 29, "/big.iso"}, 80),
              "3 files, 1.5 GiB read  /big.iso");
    EXPECT_EQ(cli::byteCountText(512), "512 B");
}

// While the run is busy with one large file, the ticker keeps the bytes
// read moving; after finish() nothing is drawn any more.
TEST(ProgressTicker, RedrawsAStaleLineUntilTheRunIsOver)
{
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    cli::ProgressLine line(fds[1], true);
    ProgressBoard board;
    board.largeFileStarted("", "big.iso");
    board.read(ProgressBoard::kLargeFile * 2);
    line.setBoard(&board, "/data/");
    const std::string moving = "0 files, 32.0 MiB read  /data/big.iso";
    std::string drawn;
    char buffer[4096];
    {
        const cli::ProgressTicker ticker(line);
        // Read until the ticker has drawn (however slow the machine), or
        // nothing has come for ten seconds.
        pollfd ready{fds[0], POLLIN, 0};
        while (drawn.find(moving) == std::string::npos && ::poll(&ready, 1, 10000) > 0) {
            const ssize_t got = ::read(fds[0], buffer, sizeof buffer);
            drawn.append(buffer, static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
        }
        line.finish();
        std::this_thread::sleep_for(cli::ProgressTicker::kStale * 2);
    }
    ::close(fds[1]);
    for (ssize_t got; (got = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        drawn.append(buffer, static_cast<std::size_t>(got));
    ::close(fds[0]);
    EXPECT_NE(drawn.find(moving), std::string::npos) << drawn;
    EXPECT_EQ(drawn.substr(drawn.size() - 4), "\r\x1b[K") << "taken away, then left alone";
}

TEST(CliProgress, ATerminalGetsTheLineAndAPipeGetsNothing)
{
    TempDir dir;
    // Long lines (long folder names) fill the output pipe quickly.
    const std::string level = std::string(250, 'd') + "/";
    const std::string folder = "src/" + level + level + level;
    for (int i = 0; i < 200; ++i)
        dir.write(folder + "NAME" + std::to_string(i) + ".TXT", "");
    const std::vector<std::string> args = {"--names", "--lower-file", "--in-place", dir / folder};

    PseudoTerminal terminal;
    ASSERT_TRUE(terminal.ok());
    CliProcess process(args, {}, terminal.slave());
    terminal.closeSlave();
    // Standard output is not read for a while, so the run lasts longer than
    // one redraw interval.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const CliResult result = process.finish();
    EXPECT_EQ(result.status, 0);
    const std::string screen = terminal.readAll();
    EXPECT_NE(screen.find("\r\x1b[K"), std::string::npos) << screen;
    // Cut to 80 columns, after the count ("41 files" or, once the tree is
    // counted, "41 of 200 files (20%)").
    EXPECT_NE(screen.find(" files"), std::string::npos) << screen;
    EXPECT_NE(screen.find("  ..."), std::string::npos) << screen;
    // The line is taken away at the end.
    EXPECT_EQ(screen.substr(screen.size() - 4), "\r\x1b[K");

    // Standard error on a pipe: no progress at all.
    TempDir other;
    other.write("src/A.TXT", "");
    EXPECT_EQ(runCli({"--names", "--lower-file", "--in-place", other / "src"}).err, "");
}

} // namespace
} // namespace quarvel::test
