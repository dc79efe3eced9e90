/*
 * Checks how exchange text is split into lines and comma-separated values.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "records/ExchangeFields.h"

TEST(ExchangeFields, DataLinesAreToldFromEmptyAndTagLines) {
  auto ar = vorn::CTextArchive::ForReading("1,2\n\n\"NODE\"\n");
  std::string line;
  // -1 means a data line, 1 an empty line, and 0 a tag line or the end of input.
  EXPECT_EQ(ReadExchangeDataLine(ar, line), -1);
  EXPECT_EQ(line, "1,2");
  EXPECT_EQ(ReadExchangeDataLine(ar, line), 1);
  EXPECT_EQ(ReadExchangeDataLine(ar, line), 0);
  EXPECT_EQ(line, "\"NODE\"");
  EXPECT_EQ(ReadExchangeDataLine(ar, line), 0);
}

// A field ends at its comma, and past the last one it is empty. A value keeps the uncut rest, and
// the last one is repeated.
TEST(ExchangeFields, FieldsStopAtTheLastCommaValuesRepeatTheLastOne) {
  std::string_view fields = "  12, 1.5,x";
  std::vector<std::string_view> cut;
  for (int i = 0; i < 4; ++i) cut.push_back(NextExchangeField(fields));
  EXPECT_EQ(cut, (std::vector<std::string_view>{"  12", " 1.5", "x", ""}));

  std::string_view values = "  12, 1.5";
  std::vector<std::string_view> read;
  for (int i = 0; i < 3; ++i) read.push_back(NextExchangeValue(values));
  EXPECT_EQ(read, (std::vector<std::string_view>{"  12, 1.5", " 1.5", " 1.5"}));
}
