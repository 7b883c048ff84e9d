#pragma once

#include <functional>

namespace quarvel {

// Asked between operations: true stops the run after the one under way.
using StopRequest = std::function<bool()>;

} // namespace quarvel
