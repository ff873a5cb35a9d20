// Keeps the layers: one of the known exceptions.
#include <csignal>
#include <unistd.h>
#include <QSocketNotifier>
