// List views in report form (a QTreeWidget without a tree, as ControlKind::ListView builds
// it), set up as the dialogs show them: grid lines, whole rows selected, and columns of fixed
// pixel widths with centred headings.
#pragma once

#include <QString>
#include <span>

class QTreeWidget;

struct ReportColumn {
    QString heading; // translated
    int width;       // pixels
};

// Grid lines between the cells; a click selects the whole row, which stays shown while
// another control has the focus.
void SetGridLinesAndFullRowSelect(QTreeWidget& view);
// The columns, in order, replacing any the view had.
void InsertReportColumns(QTreeWidget& view, std::span<const ReportColumn> columns);
// The width at which the view shows these columns whole, room for a vertical scroll bar
// included.
int ReportWidthForColumns(const QTreeWidget& view, std::span<const ReportColumn> columns);
