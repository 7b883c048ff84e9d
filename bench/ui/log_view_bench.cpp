// Opening the log viewer over large logs: building the dialog (which
// measures the widest line), showing it and painting the first screen.

#include "report/OperationLog.h"
#include "ui/LogDialog.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <string>

namespace {

// Builds `lines` file lines plus two closing summary lines, so size() is lines + 2 (Arg(1000)
// gives 1002); folder numbers cycle through 200 values and change counts through 1 to 7, so line
// widths vary.
quarvel::OperationLog makeLog(int lines)
{
    quarvel::OperationLog log;
    for (int i = 0; i < lines; ++i) {
        log.writeLine("Updated file /home/ann/projects/quarvel/tree/folder" +
                      std::to_string(i % 200) + "/document-" + std::to_string(i) + ".txt (" +
                      std::to_string(i % 7 + 1) + " changes)");
    }
    log.writeLine("Processed " + std::to_string(lines) + " files (*.*).");
    log.writeLine("Morphed " + std::to_string(lines) + " unique files.");
    return log;
}

void BM_OpenLogViewer(benchmark::State& state)
{
    const quarvel::OperationLog log = makeLog(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Each iteration builds, shows and pumps events once, so the timed part holds
        // construction, the widest-line scan and the first paint; the dialog is destroyed at the
        // end of every iteration.
        quarvel::LogDialog dialog(log, nullptr);
        dialog.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(dialog.list());
    }
    state.SetLabel(std::to_string(log.size()) + " lines");
}
BENCHMARK(BM_OpenLogViewer)->Arg(1000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Falls back to offscreen rendering when neither a display nor a Qt platform is set.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
