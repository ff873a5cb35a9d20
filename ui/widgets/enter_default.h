#pragma once

class QDialog;
class QPushButton;

// Makes Enter press `button` wherever the focus is in `dialog`: no push button of the dialog
// takes the default when it gets the focus, so an arrow key or Tab onto Cancel does not turn
// Enter into Cancel. A focused button is still pressed by Space or a click. Call it after the
// dialog's buttons exist.
void MakeEnterPress(QDialog& dialog, QPushButton& button);
