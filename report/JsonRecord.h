#pragma once

#include "engine/Operation.h"
#include "engine/RunObserver.h"

#include <string>
#include <string_view>

namespace quarvel {

// One operation as a JSON object on one line (no line end):
//   {"type":"operation","kind":"rename","source":{"text":"..."},
//    "target":{"text":"..."},"status":"done"}
// Paths that are not valid UTF-8 are {"bytes":"<base64>"}. "source" and
// "target" are left out where the kind has none; content rewrites carry
// "changes"; a failure carries "errno" and "reason".
std::string operationJson(const Operation& operation);

// The last line of a run:
//   {"type":"summary","files_processed":3,"files_morphed":2,"failures":0,
//    "interrupted":false}
std::string summaryJson(const RunSummary& summary, bool interrupted);

// The name of a kind in the JSON records ("rename", "copy", "rewrite", ...).
const char* operationKindName(OperationKind kind);

// How a stamp's content hash is written: this prefix, then 16 lower-case
// hexadecimal digits.
inline constexpr std::string_view kStampHashPrefix = "fnv1a64:";

} // namespace quarvel
