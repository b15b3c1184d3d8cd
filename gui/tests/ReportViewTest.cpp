// Report lists as the dialogs set them up: grid lines between the cells, and a selected row
// that shows as selected across all its cells.
#include "gui/ReportView.h"

#include <QHeaderView>
#include <QImage>
#include <QTreeWidget>
#include <gtest/gtest.h>

TEST(ReportView, GridLinesAndAWholeSelectedRowShow) {
    QTreeWidget view;
    view.setRootIsDecorated(false);
    view.resize(400, 200);
    SetGridLinesAndFullRowSelect(view);
    const ReportColumn columns[] = {{"First", 100}, {"Second", 120}};
    InsertReportColumns(view, columns);
    for (int row = 0; row < 3; ++row)
        new QTreeWidgetItem(&view, QStringList{QString(), QString()});
    view.show();
    view.topLevelItem(1)->setSelected(true);

    EXPECT_EQ(view.headerItem()->text(1), "Second");
    EXPECT_EQ(view.header()->sectionSize(0), 100);
    EXPECT_EQ(view.header()->sectionSize(1), 120);
    EXPECT_EQ(view.header()->defaultAlignment(), Qt::AlignCenter);

    const QImage image = view.viewport()->grab().toImage();
    const QRect plain = view.visualItemRect(view.topLevelItem(0));
    const QRect selected = view.visualItemRect(view.topLevelItem(1));
    const QPalette& palette = view.palette();
    const QRgb mid = palette.color(QPalette::Mid).rgb();
    // The right edge of the first column and the bottom edge of the first row.
    EXPECT_EQ(image.pixel(99, plain.center().y()), mid);
    EXPECT_EQ(image.pixel(50, plain.bottom()), mid);
    EXPECT_NE(image.pixel(50, plain.center().y()), mid);
    // Both cells of the selected row in the highlight, the others not.
    const QRgb active = palette.color(QPalette::Active, QPalette::Highlight).rgb();
    const QRgb inactive = palette.color(QPalette::Inactive, QPalette::Highlight).rgb();
    auto isHighlight = [&](QRgb pixel) { return pixel == active || pixel == inactive; };
    for (int x : {50, 160}) {
        EXPECT_TRUE(isHighlight(image.pixel(x, selected.center().y()))) << x;
        EXPECT_FALSE(isHighlight(image.pixel(x, plain.center().y()))) << x;
    }
}
