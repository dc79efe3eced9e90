#pragma once
// Reading the external text file of a waveform (CMxWave::ImportFile).
#include <cstddef>
#include <string>
#include <string_view>

namespace wave_import {

// Largest waveform file read. A record of the most points a card can carry
// takes a few megabytes even with wide lines.
constexpr size_t kMaxFileBytes = size_t{64} << 20;

enum class NumberStatus { ok, notANumber, outOfRange };

// Reads a value text to the same double as the C library's atof: blanks,
// a number, blanks; an empty text is 0. Unlike atof it refuses a text that is
// not a number throughout (notANumber), such as "time,acc" or "1.5,2.0" read
// with the wrong delimiter, and tells a number beyond the doubles (outOfRange).
NumberStatus ReadNumber(std::string_view text, double& value);

}  // namespace wave_import
