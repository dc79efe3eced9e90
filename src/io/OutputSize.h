#pragma once
// The size of the result files of a dynamic run, predicted from the model
// and the output settings before the analysis file is written.
#include <cstdint>

class CMxDataMng;

// Bytes of one result-file block.
constexpr double kResultBlockBytes = 40960.0;

// Blocks of a result file of the given number of four-byte words: two more
// words per 10238, the file's own seven bytes, in whole blocks. A negative
// word count counts as none.
int64_t ResultFileBlocks(double words);

// The warning of the dynamic check: a message when one stress file would
// exceed 2 GB. Nothing when the output interval is 0 or less.
void WarnOfLargeStressFile(CMxDataMng& model);
