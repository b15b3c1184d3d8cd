/*
 * Builds a fresh icon from the compiled-in XPM data at each call.
 */
#include "res/Icons.h"

#include "res/VorTool.xpm"

#include <QPixmap>

QIcon LoadIcon(int id) {
    if (id == IDR_MAINFRAME)
        return QIcon(QPixmap(vortool_icon));
    return {};
}
