#include "platform/own_credentials.h"

#include <sys/prctl.h>

namespace brx {

bool TakeOwnCredentials() {
    // Setting the keep-capabilities flag to the value it has makes the kernel install a new
    // copy of the thread's credentials, with every value as it was, for this thread alone.
    const int keepCaps = prctl(PR_GET_KEEPCAPS, 0L, 0L, 0L, 0L);
    return keepCaps >= 0 && prctl(PR_SET_KEEPCAPS, static_cast<unsigned long>(keepCaps), 0L, 0L, 0L) == 0;
}

}  // namespace brx
