// Builds the Qt widget of one template control, placed by dialog units. Two kinds keep only
// part of the template's rectangle: a combo box is as high as its closed box, and a
// one-line label grows to its text when the font is wider than the one it was laid out in.
#pragma once

#include "gui/DialogUnits.h"
#include "res/DialogTemplate.h"

#include <QString>

class QAbstractButton;
class QWidget;

// text is the control's translated text.
QWidget* CreateControl(const ControlTemplate& control, const QString& text, QWidget* parent,
                       const DialogUnits& units);

// The height a check box or radio button needs for its indicator and focus frame.
int ButtonIndicatorHeight(const QAbstractButton* button);

// A label's text as shown: "&&" is one ampersand, a single '&' marks the mnemonic and is
// not shown.
QString WithoutMnemonic(const QString& text);
