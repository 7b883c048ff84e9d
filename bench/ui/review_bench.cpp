// The review filling in over a tree, in the real review window (offscreen):
// the milliseconds from review() to the first row shown, the longest stall
// of the event loop while the rows come, and the time until the last one.
// File-name mode lower-cases every name (make_tree's names have capitals);
// with --data, file-data mode replaces PATTERN by "X" in every file.
//
//   review_bench [--data PATTERN] START_DIR

#include "engine/RunCheck.h"
#include "platform/PosixFileSystem.h"
#include "ui/ReviewDialog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <variant>

int main(int argc, char** argv)
{
    using namespace quarvel;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool data = argc == 4 && std::strcmp(argv[1], "--data") == 0;
    if (argc != 2 && !data) {
        std::fprintf(stderr, "usage: review_bench [--data PATTERN] START_DIR\n");
        return 2;
    }
    RunOptions options;
    options.selection.startFolder = argv[argc - 1];
    options.selection.recurse = true;
    options.outputs.inPlace = true;
    if (data) {
        options.mode = RunMode::Data;
        options.pattern.text = argv[2];
        options.pattern.replacement = "X";
        options.edit.replace = true;
    } else {
        options.nameCase.lowerName = true;
        options.nameCase.lowerExtension = true;
    }
    PosixFileSystem fs;
    auto checked = checkRun(options, fs);
    if (!std::holds_alternative<CheckedRun>(checked))
        return 1;
    ReviewDialog review(
        fs, [](std::shared_ptr<RunPlan>) {}, nullptr);
    review.show();

    QElapsedTimer clock;
    qint64 firstRow = -1;
    qint64 lastTick = 0;
    qint64 longestStall = 0;
    QTimer ticks;
    ticks.setInterval(0);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longestStall = std::max(longestStall, now - lastTick);
        lastTick = now;
        if (firstRow < 0 && review.model().rowCount() > 0)
            firstRow = now;
        if (review.reviewFinished())
            app.quit();
    });
    clock.start();
    review.review(std::move(std::get<CheckedRun>(checked)));
    lastTick = clock.elapsed();
    ticks.start();
    app.exec();
    std::printf("rows %d, first row %lld ms, longest stall %lld ms, all rows %.2f s\n",
                review.model().rowCount(), static_cast<long long>(firstRow),
                static_cast<long long>(longestStall), clock.elapsed() / 1000.0);
    return 0;
}
