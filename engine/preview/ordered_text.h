#pragma once
// Long texts (a line per file of a list) formatted on the process's worker pool: the items are
// shared out in blocks, each formatted into a buffer of its own by whichever thread takes it,
// and the buffers are handed on in the items' order, a round of blocks at a time, so that a
// million lines never stand in memory at once.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace brx {

// Appends the text of the items [begin, end) to out. Blocks are formatted side by side on
// any thread of the pool: it may only read what the threads share, and write only what
// belongs to its own items.
using FormatItems = std::function<void(std::size_t begin, std::size_t end, std::string& out)>;
// Takes the text of one block, on the caller's thread.
using TakeText = std::function<void(std::string_view text)>;

inline constexpr std::size_t kItemsPerBlock = 512;

// Hands take the text of the items [0, count) in their order, one block of itemsPerBlock
// items at a time.
void FormatInOrder(std::size_t count, const FormatItems& format, const TakeText& take,
                   std::size_t itemsPerBlock = kItemsPerBlock);

}  // namespace brx
