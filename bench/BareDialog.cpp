// The reference of VorTool's start-up: a bare Qt dialog with a few controls, shown and
// rendered into a PNG file, as "VorTool --screenshot FILE" does with the main window; the
// size is the main window's, so that both files take the same encoding.
// Usage: bare_dialog FILE.png [WIDTH HEIGHT]
#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 2 && argc != 4) {
        std::fprintf(stderr, "usage: bare_dialog FILE.png [WIDTH HEIGHT]\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QDialog dialog;
    auto* layout = new QGridLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("Phone IP Address:")), 0, 0);
    layout->addWidget(new QLineEdit(QStringLiteral("192.168.1.100")), 0, 1);
    auto* list = new QListWidget;
    list->addItems({QStringLiteral("ITU-T G.711 A Law"), QStringLiteral("ITU-T G.729")});
    layout->addWidget(list, 1, 0, 1, 2);
    layout->addWidget(new QPushButton(QStringLiteral("Update")), 2, 0);
    layout->addWidget(new QPushButton(QStringLiteral("Quit")), 2, 1);
    dialog.resize(argc == 4 ? std::atoi(argv[2]) : 400, argc == 4 ? std::atoi(argv[3]) : 300);
    dialog.show();
    const QPixmap image = dialog.grab();
    return image.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
