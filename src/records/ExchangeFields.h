#pragma once
// Reading the comma-separated lines of an exchange file.
#include <string>
#include <string_view>

#include "platform/TextArchive.h"

// Reads the next exchange line of a row: 0 at the end of the text or at a tag
// line (one beginning with '"'), 1 for an empty line, which is read past, and
// -1 for a line of data, which the caller parses.
int ReadExchangeDataLine(vorn::CTextArchive& ar, std::string& line);

// The field of an exchange line from `rest` up to the next comma; `rest`
// moves past that comma (to the end when there is none).
std::string_view NextExchangeField(std::string_view& rest);

// The value of an exchange line from the start of `rest`, which moves past
// the next comma; when no comma is left `rest` stays as it is, so that the
// last value stands again for any value the line leaves out.
std::string_view NextExchangeValue(std::string_view& rest);
