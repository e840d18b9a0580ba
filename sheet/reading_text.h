// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

#include "core/problem_record.h"

namespace tolvane::print {

// How a problem and its answer read as text, for the media that keep it
// (canvas beginProblemText): "(1) 7/24 + 11/15", a mixed number "1 7/24", a
// common-denominator pair "(1) 7/24, 11/15". Written as the sheet draws them.
std::string problemReading(const ProblemRecord& record, std::int32_t number, bool commonDenMode);
std::string answerReading(const ProblemRecord& record, std::int32_t number, bool commonDenMode);
// A key page's problem with its answer beside it: "(1) 7/24 + 11/15 ＝ 1 7/120".
std::string answeredProblemReading(const ProblemRecord& record, std::int32_t number, bool commonDenMode);

}  // namespace tolvane::print
