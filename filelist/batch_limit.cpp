#include "filelist/batch_limit.h"

#include <algorithm>

namespace brx {

void BatchLimit::Took(std::size_t size, std::chrono::nanoseconds took) {
    if (took > kBudget) {
        // At the pace of this batch, what would have been added within the budget.
        const auto fits = static_cast<std::size_t>(static_cast<double>(size) * kBudget / took);
        limit_ = std::clamp(fits, kLeast, limit_);
        return;
    }
    // A batch cut short by the end of a listing tells little of a larger one.
    if (took < kBudget / 2 && size * 2 > limit_) limit_ = std::min(limit_ * 2, kMost);
}

}  // namespace brx
