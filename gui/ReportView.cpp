#include "gui/ReportView.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeWidget>

namespace {

// Draws each cell as usual, then its right and bottom edge. (Borders from a style sheet
// would do too, but a style sheet on the items takes over their painting and hides the
// selection.)
class CGridLineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        painter->save();
        painter->setPen(option.palette.color(QPalette::Mid));
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->restore();
    }
};

} // namespace

void SetGridLinesAndFullRowSelect(QTreeWidget& view) {
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setItemDelegate(new CGridLineDelegate(&view));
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

int ReportWidthForColumns(const QTreeWidget& view, std::span<const ReportColumn> columns) {
    int width = 2 * view.frameWidth() +
                view.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &view);
    for (const ReportColumn& column : columns)
        width += column.width;
    return width;
}
