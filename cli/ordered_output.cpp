#include "cli/ordered_output.h"

#include <algorithm>
#include <vector>

#include "filelist/worker_pool.h"

namespace brx::cli {

namespace {

void Write(std::ostream& out, std::string& text) {
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    text.clear();  // keeps its room for the next round
}

}  // namespace

void WriteInOrder(std::ostream& out, std::size_t count, const FormatItems& format, std::size_t itemsPerBlock) {
    itemsPerBlock = std::max<std::size_t>(itemsPerBlock, 1);
    if (count <= itemsPerBlock) {  // one block: not worth waking the pool
        std::string text;
        format(0, count, text);
        Write(out, text);
        return;
    }
    WorkerPool& pool = WorkerPool::Shared();
    // A few blocks per thread and round, so that a slow block holds the others up little.
    const std::size_t blocksPerRound = 4 * (pool.Helpers() + 1);
    std::vector<std::string> texts(blocksPerRound);
    for (std::size_t first = 0; first < count; first += blocksPerRound * itemsPerBlock) {
        const std::size_t items = std::min(count - first, blocksPerRound * itemsPerBlock);
        const std::size_t blocks = (items + itemsPerBlock - 1) / itemsPerBlock;
        pool.ForEachBlock(blocks, 1, [&](std::size_t block, std::size_t) {
            const std::size_t begin = first + block * itemsPerBlock;
            format(begin, std::min(begin + itemsPerBlock, count), texts[block]);
        });
        for (std::size_t block = 0; block < blocks; ++block) Write(out, texts[block]);
    }
}

}  // namespace brx::cli
