#include "gui/ReportView.h"

#include <QHeaderView>
#include <QTreeWidget>

void SetGridLinesAndFullRowSelect(QTreeWidget& view) {
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setStyleSheet(QStringLiteral("QTreeView::item { border-right: 1px solid palette(mid); "
                                      "border-bottom: 1px solid palette(mid); }"));
}

void InsertReportColumns(QTreeWidget& view, std::span<const ReportColumn> columns) {
    view.setColumnCount(static_cast<int>(columns.size()));
    QStringList headings;
    for (const ReportColumn& column : columns)
        headings << column.heading;
    view.setHeaderLabels(headings);
    QHeaderView* header = view.header();
    header->setStretchLastSection(false);
    header->setSectionsMovable(false);
    header->setDefaultAlignment(Qt::AlignCenter);
    for (std::size_t i = 0; i < columns.size(); ++i)
        header->resizeSection(static_cast<int>(i), columns[i].width);
}
