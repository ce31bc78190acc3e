#pragma once

#include "core/search/final_result.h"

#include <cstdint>
#include <optional>

// The last report of the exhaustive search over the model, from a run of its own, or nothing when
// it has more than `limit` reports.
std::optional<FinalColouring> LastReport(std::uint64_t limit = UINT64_MAX);
