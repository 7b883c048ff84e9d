/*
 * Drives one morph run as the window does. The scripted controls are read into settings and turned
 * into run options. The options are checked and run by runMorphJob with the log writer, a settings
 * updater and the window as observers. Afterwards the counts go into state, the histories note the
 * run and the window shows the summary text. logLines and operationLines read the log back.
 */
#include "tests/support/EngineFixture.h"

#include "app/SettingsRun.h"
#include "engine/MorphJob.h"
#include "report/LogWriter.h"
#include "report/SummaryText.h"
#include "tests/support/CheckedRunFor.h"

namespace quarvel::test {

namespace {

// The front end's side of the records: "Yes All" unticks "Interactive mode"
// and the controls show it, as the window does.
struct SettingsUpdater : RunObserver
{
    SettingsUpdater(MorphSettings& settings, ScriptedWindow& window)
        : settings(settings), window(window)
    {
    }
    void operationDone(const Operation& operation) override
    {
        // Only a ConfirmAll record while Interactive is still set changes anything, so later Yes
        // All answers leave the controls alone.
        if (operation.kind != OperationKind::ConfirmAll || settings.Interactive == 0)
            return;
        settings.Interactive = 0;
        window.writeControls();
    }
    MorphSettings& settings;
    ScriptedWindow& window;
};

} // namespace

EngineFixture::EngineFixture()
{
    settings.StartDir = dir / "src/";
    settings.CopyDir = dir / "out/";
    settings.Mask = "*.*";
    settings.LowerFile = 0;
    settings.LowerExt = 0;
    settings.Recurse = 1;
    settings.SearchMode = 0;
    // Only src is made here; out/ is not created.
    dir.makeDir("src");
}

void EngineFixture::run()
{
    run(fs);
}

void EngineFixture::run(FileSystem& fileSystem)
{
    run(fileSystem, window);
}

void EngineFixture::run(FileSystem& fileSystem, ScriptedWindow& runWindow)
{
    // The controls are read before beginSettingsRun, so options are built from what a test set on
    // the window.
    runWindow.readControls();
    const RunOptions options = beginSettingsRun(settings);
    // Clearing before the writer is made leaves only this run's lines in the log.
    log.clear();
    LogWriter logWriter(log);
    SettingsUpdater updater(settings, runWindow);
    ObserverList observers{&logWriter, &updater, &runWindow};
    // The stop hook asks the window, so a scripted stop request reaches the engine. A refused
    // check has already failed the test and runs nothing.
    const RunSummary summary =
        runMorphJob(checkedRunFor(options, fileSystem), fileSystem, runWindow, observers,
                    [&runWindow] { return runWindow.stopRequested(); });
    state.filesProcessed = summary.filesProcessed;
    state.failures = summary.failures;
    // A bool becomes the 0/1 form RunCounts keeps.
    state.cancelAll = summary.cancelledAll ? 1 : 0;
    noteRunInHistories(settings, {maskHistory, maskList, patternHistory, patternList,
                                  excludeHistory, excludeList});
    runWindow.showSummary(summaryText(summary, options.selection.mask));
}

std::vector<std::string> EngineFixture::logLines() const
{
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < log.size(); ++i)
        lines.emplace_back(log.line(i));
    return lines;
}

std::vector<std::string> EngineFixture::operationLines() const
{
    std::vector<std::string> lines = logLines();
    // The last two lines are the summary lines. A log of fewer than two lines is returned whole.
    if (lines.size() >= 2)
        lines.resize(lines.size() - 2);
    return lines;
}

} // namespace quarvel::test
