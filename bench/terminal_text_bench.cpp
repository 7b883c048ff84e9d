// The cost of showing a log line on a terminal: terminalText over typical
// log lines against a plain copy of the same bytes (what a line costs when
// nothing is escaped). Lines: ASCII paths, UTF-8 paths, and paths holding
// control characters.
#include "report/TerminalText.h"

#include <benchmark/benchmark.h>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::vector<std::string> logLines(const std::string& name)
{
    std::vector<std::string> lines;
    for (int i = 0; i < 1000; ++i) {
        const std::string folder = "/home/user/photos/2024/Trip " + std::to_string(i % 37) + "/";
        const std::string file = name + std::to_string(i);
        lines.push_back("Renamed " + folder + file + ".JPEG --> " + folder + file + ".jpeg");
    }
    return lines;
}

const std::vector<std::string>& linesOf(int kind)
{
    static const std::vector<std::string> kinds[] = {
        logLines("IMG_"),
        logLines("Caf\xC3\xA9 \xE2\x82\xAC K\xC3\xB6ln "),
        logLines("Title\x1b]0;pwned\x07 \x1b[2J new\nline "),
    };
    return kinds[kind];
}

std::string plainCopy(std::string_view line)
{
    return std::string(line);
}

// Every line shown by `show`, one new string each, as the command line
// makes one per line it writes. Range 0: ASCII, 1: UTF-8, 2: controls.
template <std::string (*show)(std::string_view)>
void BM_ShowLines(benchmark::State& state)
{
    static const char* const kLabels[] = {"ascii", "utf-8", "controls"};
    const auto& lines = linesOf(static_cast<int>(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        for (const std::string& line : lines) {
            std::string shown = show(line);
            benchmark::DoNotOptimize(shown.data());
            bytes += line.size();
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
    state.SetLabel(kLabels[state.range(0)]);
}
BENCHMARK_TEMPLATE(BM_ShowLines, plainCopy)->DenseRange(0, 2);
BENCHMARK_TEMPLATE(BM_ShowLines, quarvel::terminalText)->DenseRange(0, 2);

} // namespace

BENCHMARK_MAIN();
