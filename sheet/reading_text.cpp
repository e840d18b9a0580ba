// SPDX-License-Identifier: MIT
#include "sheet/reading_text.h"

#include "canvas/font_names.h"
#include "core/fraction_code.h"

namespace tolvane::print {

namespace {

// A whole part when there is one or the value is zero, then the fraction part: "1 7/24", "7/24", "3", "0".
void appendFraction(std::string& out, const Fraction& f) {
  // The whole part is written when it is positive or when there is no fraction, so a whole of 0
  // with 3/5 reads "3/5" while the value zero still reads "0".
  const bool whole = f.whole > 0 || f.num == 0;
  if (whole) out += std::to_string(f.whole);
  if (f.num == 0) return;
  if (whole) out += ' ';
  out += std::to_string(f.num);
  out += '/';
  out += std::to_string(f.den);
}

// The label keeps a trailing space, so the operand follows "(3) " directly.
std::string numberLabel(std::int32_t number) {
  std::string out = "(";
  out += std::to_string(number);
  out += ") ";
  return out;
}

// The answer alone: "1 7/24", or the converted pair "14/24, 9/24".
std::string answerValue(const ProblemRecord& record, bool commonDenMode) {
  std::string out;
  const Fraction answer = decodeFraction(record.Answer);
  appendFraction(out, answer);
  // In common-denominator mode Kind is read as a fraction code and appended as the second
  // converted fraction. An answer with no fraction part gets no pair.
  if (commonDenMode && answer.num > 0) {
    out += ", ";
    appendFraction(out, decodeFraction(record.Kind));
  }
  return out;
}

}  // namespace

std::string problemReading(const ProblemRecord& record, std::int32_t number, bool commonDenMode) {
  std::string out = numberLabel(number);
  appendFraction(out, decodeFraction(record.OpA));
  const FractionCode operation = record.Kind % kKindReducedFlag;
  // Common-denominator mode, and any kind other than add or subtract, join the operands with a
  // comma, just as the sheet draws no sign for them.
  if (commonDenMode || (operation != KindAdd && operation != KindSub))
    out += ", ";
  else
    out += operation == KindAdd ? " + " : " - ";
  appendFraction(out, decodeFraction(record.OpB));
  return out;
}

std::string answerReading(const ProblemRecord& record, std::int32_t number, bool commonDenMode) {
  return numberLabel(number) + answerValue(record, commonDenMode);
}

std::string answeredProblemReading(const ProblemRecord& record, std::int32_t number, bool commonDenMode) {
  return problemReading(record, number, commonDenMode) + ' ' + std::string(answerEquals()) + ' ' +
         answerValue(record, commonDenMode);
}

}  // namespace tolvane::print
