/*
 * Clears autoDefault on the dialog's push buttons, then makes one the default.
 */
#include "ui/widgets/enter_default.h"

#include <QDialog>
#include <QPushButton>

void MakeEnterPress(QDialog& dialog, QPushButton& button) {
    for (auto* each : dialog.findChildren<QPushButton*>()) each->setAutoDefault(false);
    button.setDefault(true);
}
