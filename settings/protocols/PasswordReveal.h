// Password edits show bullets; an eye button at the end of the edit switches between the
// bullets and the text.
#pragma once

class QLineEdit;
class QAction;

// Puts edit into password mode and adds the reveal button; returns its action.
QAction* AddPasswordReveal(QLineEdit* edit);
