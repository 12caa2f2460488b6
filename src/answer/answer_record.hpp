#ifndef EYELINE_ANSWER_RECORD_HPP
#define EYELINE_ANSWER_RECORD_HPP

// The answer as one line of JSON: the record the page draws from, and what
// eyeline-hunt writes. Its fields are described in doc/hunt-record.md. No
// input, no output.

#include <string>
#include <string_view>

#include "hunt_answer.hpp"

namespace eyeline {

// The record's format, written in every record: raised when a field
// changes its meaning or goes, not when one is added.
inline constexpr int recordFormat = 2;

// The answer, every double with all its digits, so that a reader draws what
// the C++ worked out: {"format":2,"kind":"located","say":{...},...}.
std::string answerRecord(const HuntAnswer& answer);

// A record for a line that is no answer's entries: {"format":2,
// "kind":"unreadable","error":"..."}.
std::string unreadableRecord(std::string_view why);

// The fixed texts, which answers hold only where they are shown, for a
// reader to take once: {"format":2,"say":{...},"verdicts":{...}}, the
// texts by the names the answer's say uses, and the text said beside an
// entry for each verdict its record's verdicts name.
std::string fixedTextsRecord();

}  // namespace eyeline

#endif
