#pragma once
// Long outputs written as FormatInOrder makes them: formatted on the worker pool, written in
// the lines' order, a block at a time.
#include <ostream>

#include "engine/preview/ordered_text.h"

namespace brx::cli {

inline void WriteInOrder(std::ostream& out, std::size_t count, const FormatItems& format) {
    FormatInOrder(count, format,
                  [&](std::string_view text) { out.write(text.data(), static_cast<std::streamsize>(text.size())); });
}

}  // namespace brx::cli
