#pragma once
// Long outputs (a line per file of a list) formatted on the process's worker pool: the items
// are shared out in blocks, each formatted into a buffer of its own by whichever thread takes
// it, and the buffers go out in the items' order, a round of blocks at a time, so that a
// million lines never stand in memory at once.
#include <cstddef>
#include <functional>
#include <ostream>
#include <string>

namespace brx::cli {

// Appends the text of the items [begin, end) to out. Blocks are formatted side by side on
// any thread of the pool: it may only read what the threads share.
using FormatItems = std::function<void(std::size_t begin, std::size_t end, std::string& out)>;

inline constexpr std::size_t kItemsPerBlock = 512;

// Writes the text of the items [0, count) in their order, blocks of itemsPerBlock items at once.
void WriteInOrder(std::ostream& out, std::size_t count, const FormatItems& format,
                  std::size_t itemsPerBlock = kItemsPerBlock);

}  // namespace brx::cli
