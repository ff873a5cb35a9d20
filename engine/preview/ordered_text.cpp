#include "engine/preview/ordered_text.h"

#include <algorithm>
#include <vector>

#include "filelist/worker_pool.h"

namespace brx {

void FormatInOrder(std::size_t count, const FormatItems& format, const TakeText& take, std::size_t itemsPerBlock) {
    itemsPerBlock = std::max<std::size_t>(itemsPerBlock, 1);
    if (count <= itemsPerBlock) {  // one block: not worth waking the pool
        std::string text;
        format(0, count, text);
        take(text);
        return;
    }
    WorkerPool& pool = WorkerPool::Shared();
    // A few blocks per thread and round, so that a slow block holds the others up little.
    const std::size_t blocksPerRound = 4 * (pool.Helpers() + 1);
    std::vector<std::string> texts(blocksPerRound);  // each keeps its room for the next round
    for (std::size_t first = 0; first < count; first += blocksPerRound * itemsPerBlock) {
        const std::size_t items = std::min(count - first, blocksPerRound * itemsPerBlock);
        const std::size_t blocks = (items + itemsPerBlock - 1) / itemsPerBlock;
        pool.ForEachBlock(blocks, 1, [&](std::size_t block, std::size_t) {
            const std::size_t begin = first + block * itemsPerBlock;
            texts[block].clear();
            format(begin, std::min(begin + itemsPerBlock, count), texts[block]);
        });
        for (std::size_t block = 0; block < blocks; ++block) take(texts[block]);
    }
}

}  // namespace brx
