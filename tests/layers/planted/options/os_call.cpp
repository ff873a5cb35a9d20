// Breaks the layers: a call of the operating system outside platform/.
#include <string>
int Open() { return ::open("x", 0); }
// ::close(1) in a comment is no call
