#pragma once

#include "engine/RunCheck.h"

#include <gtest/gtest.h>

namespace quarvel::test {

// The run `options` describe, as the engine's check passes it; a refusal
// fails the calling test and runs nothing (an empty start folder is walked
// as no folder at all).
inline CheckedRun checkedRunFor(RunOptions options, FileSystem& fs)
{
    auto checked = checkRun(std::move(options), fs);
    if (auto* run = std::get_if<CheckedRun>(&checked))
        return std::move(*run);
    ADD_FAILURE() << "the run was refused: " << std::get<RunRefusal>(checked).detail;
    return {};
}

} // namespace quarvel::test
