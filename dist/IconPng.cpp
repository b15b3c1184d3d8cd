// icon-png SIZE FILE.png: VorTool's window icon (res/VorTool.xpm) as a PNG of SIZE pixels
// square, for the desktop's icon theme. Run by the build, so the theme's icons and the
// window's never differ.
#include "res/VorTool.xpm"

#include <QImage>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: icon-png SIZE FILE.png\n");
        return 2;
    }
    const int size = std::atoi(argv[1]);
    QImage icon(vortool_icon);
    if (icon.isNull() || size <= 0) {
        std::fprintf(stderr, "icon-png: no icon of %s pixels\n", argv[1]);
        return 1;
    }
    if (icon.width() != size || icon.height() != size)
        icon = icon.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (!icon.save(argv[2], "PNG")) {
        std::fprintf(stderr, "icon-png: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
