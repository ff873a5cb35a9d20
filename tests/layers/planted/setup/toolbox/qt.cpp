// Breaks the layers: Qt in the steps of installing.
#include <QDir>
