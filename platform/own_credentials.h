#pragma once
// Credentials of the calling thread's own. The threads of one process share one set, and
// every file opened holds a reference to it, taken at the open and dropped at the close:
// threads that open and close many files side by side all count on one shared counter and
// wait on each other's updates of it. A copy of their own, with the same values, spares that.
namespace brx {

// Gives the calling thread its own copy of its credentials: the same user, groups,
// capabilities and flags as before, so nothing it may or may not do changes. False when the
// system refuses (the thread then keeps sharing the process's).
bool TakeOwnCredentials();

}  // namespace brx
