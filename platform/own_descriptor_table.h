#pragma once
// A descriptor table of the calling thread's own. The threads of one process share one
// table, and every open and close takes its lock: threads that open and close many files
// side by side mostly wait on each other. With tables of their own they do not.
namespace brx {

// Gives the calling thread a table of its own, holding only the standard input, output and
// error of the shared one: every other descriptor of the copy is closed at once, as the copy
// would otherwise keep their open files alive, and with them their flock locks, after the
// other threads close them. From then on descriptors opened by other threads are not valid
// in this thread, or name something else, and its own are not valid elsewhere.
// False when the system refuses (the thread then still shares the process's table).
bool TakeOwnDescriptorTable();

}  // namespace brx
