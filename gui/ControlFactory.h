// Builds the Qt widget of one template control, placed by dialog units.
#pragma once

#include "DialogTemplate.h"
#include "DialogUnits.h"

#include <QString>

class QWidget;

// text is the control's translated text.
QWidget* CreateControl(const ControlTemplate& control, const QString& text, QWidget* parent,
                       const DialogUnits& units);

// A label's text as shown: "&&" is one ampersand, a single '&' marks the mnemonic and is
// not shown.
QString WithoutMnemonic(const QString& text);
