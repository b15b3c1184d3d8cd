/*
 * Turns one control template into a Qt widget: a switch on the template's kind creates it and maps
 * the Win32 style bits to Qt properties, then its rectangle is converted from dialog units to
 * pixels and applied. Combo boxes, labels, check boxes and radio buttons go through placing
 * helpers that fit the rectangle to the current font and style; other widgets take it as it is.
 * Creation comes first because the helpers measure the finished widget: its size hint, font and
 * text.
 */
#include "gui/ControlFactory.h"

#include "gui/GroupBox.h"
#include "gui/IpAddressCtrl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QStyle>
#include <QTreeWidget>

namespace {

bool Has(const ControlTemplate& control, unsigned style) {
    return (control.style & style) != 0;
}

// Edits use this too: in Win32, ES_CENTER and ES_RIGHT have the values of SS_CENTER and SS_RIGHT.
// Right wins when both bits are set.
Qt::Alignment HorizontalAlignment(const ControlTemplate& control) {
    if (Has(control, SS_RIGHT))
        return Qt::AlignRight;
    if (Has(control, SS_CENTER))
        return Qt::AlignHCenter;
    return Qt::AlignLeft;
}

// The style bit permits a bar, it does not force one: the bar appears only when the content
// overflows.
Qt::ScrollBarPolicy ScrollPolicy(const ControlTemplate& control, unsigned style) {
    return Has(control, style) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
}

QWidget* CreateEdit(const ControlTemplate& control, const QString& text, QWidget* parent) {
    if (Has(control, ES_MULTILINE)) {
        auto* edit = new QPlainTextEdit(text, parent);
        edit->setReadOnly(Has(control, ES_READONLY));
        edit->setVerticalScrollBarPolicy(ScrollPolicy(control, WS_VSCROLL));
        edit->setHorizontalScrollBarPolicy(ScrollPolicy(control, WS_HSCROLL));
        // Lines may run past the edge only when a horizontal bar can reach them; without that
        // style they wrap at the widget's width.
        edit->setLineWrapMode(Has(control, WS_HSCROLL) ? QPlainTextEdit::NoWrap
                                                       : QPlainTextEdit::WidgetWidth);
        return edit;
    }
    auto* edit = new QLineEdit(text, parent);
    edit->setAlignment(HorizontalAlignment(control) | Qt::AlignVCenter);
    edit->setReadOnly(Has(control, ES_READONLY));
    if (Has(control, ES_PASSWORD))
        edit->setEchoMode(QLineEdit::Password);
    if (Has(control, ES_NUMBER)) {
        // The pattern matches an empty text as well, so the user can clear the field. It checks
        // typing only: text set by code passes unvalidated.
        static const QRegularExpression digits(QStringLiteral("[0-9]*"));
        edit->setValidator(new QRegularExpressionValidator(digits, edit));
    }
    return edit;
}

// A combo box is as high as its style draws it; the template's height is that of the
// open list, which sets how many items it shows.
void PlaceComboBox(QComboBox* combo, QRect rect) {
    int closedHeight = combo->sizeHint().height();
    int itemHeight = std::max(1, combo->fontMetrics().height() + 2);
    // For a template height of 100 pixels, a closed box of 24 and rows of 18, (100 - 24) / 18
    // gives 4 rows. The outer max keeps one row when the template is no higher than the closed
    // box.
    combo->setMaxVisibleItems(std::max(1, (rect.height() - closedHeight) / itemHeight));
    rect.setHeight(closedHeight);
    combo->setGeometry(rect);
}

// A one-line label whose text is wider than its place in this font grows to show all of it
// (to the right; to the left when right-aligned; both ways when centred) rather than
// breaking into a second line it has no room for.
void PlaceLabel(QLabel* label, const ControlTemplate& control, QRect rect) {
    QFontMetrics metrics(label->font());
    // The mark of a mnemonic takes no width, so it is removed before measuring.
    int needed = metrics.horizontalAdvance(WithoutMnemonic(label->text()));
    // Room for two text lines is the limit: with a line height of 16, a label 31 high is widened
    // and one 32 high wraps.
    if (rect.height() < 2 * metrics.height() && needed > rect.width()) {
        // The shortfall is added in full, also when it is odd: a centred label short of 5 pixels
        // moves its left edge by 2 and its right edge by 3.
        int extra = needed - rect.width();
        if (Has(control, SS_RIGHT))
            rect.setLeft(rect.left() - extra);
        else if (Has(control, SS_CENTER))
            rect.adjust(-extra / 2, 0, extra - extra / 2, 0);
        else
            rect.setRight(rect.right() + extra);
        label->setWordWrap(false);
    }
    label->setGeometry(rect);
}

// A check box or radio button too short for its indicator in this style grows about its
// middle (the indicator would be cut off), and one without text at least to its size hint.
void PlaceButton(QAbstractButton* button, QRect rect) {
    const QSize needed(button->sizeHint().width(), ButtonIndicatorHeight(button));
    if (rect.height() < needed.height()) {
        // Short of 5 pixels, the top moves up 2 and the bottom down 3, which keeps the middle
        // within a pixel.
        const int extra = needed.height() - rect.height();
        rect.adjust(0, -extra / 2, 0, extra - extra / 2);
    }
    if (button->text().isEmpty() && rect.width() < needed.width())
        rect.setWidth(needed.width());
    button->setGeometry(rect);
}

// Creates and styles the widget but leaves place, name and state to CreateControl. That caller
// uses the result unchecked, so each ControlKind needs its own case here.
QWidget* CreateWidget(const ControlTemplate& control, const QString& text, QWidget* parent) {
    switch (control.kind) {
    case ControlKind::PushButton:
    case ControlKind::DefPushButton: {
        auto* button = new QPushButton(text, parent);
        button->setDefault(control.kind == ControlKind::DefPushButton);
        return button;
    }
    case ControlKind::CheckBox:
        return new QCheckBox(text, parent);
    case ControlKind::RadioButton: {
        auto* radio = new QRadioButton(text, parent);
        radio->setAutoExclusive(false); // the dialog's radio group is exclusive instead
        return radio;
    }
    case ControlKind::GroupBox: {
        auto* group = new CGroupBox(WithoutMnemonic(text), parent);
        // CDialog gives a label's mnemonic to the next control that takes focus; without focus the
        // box is passed over in favour of a real field.
        group->setFocusPolicy(Qt::NoFocus);
        return group;
    }
    case ControlKind::Label: {
        auto* label = new QLabel(text, parent);
        // QLabel otherwise guesses the format, and a text with tags in it would be drawn as rich
        // text.
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(HorizontalAlignment(control) | Qt::AlignTop);
        label->setWordWrap(true);
        return label;
    }
    case ControlKind::Edit:
        return CreateEdit(control, text, parent);
    case ControlKind::DropDownList:
    case ControlKind::DropDown: {
        auto* combo = new QComboBox(parent);
        combo->setEditable(control.kind == ControlKind::DropDown);
        // A list that cannot be edited shows only its own items, so the template's text is dropped
        // for it.
        if (combo->isEditable())
            combo->setEditText(text);
        return combo;
    }
    case ControlKind::ListBox: {
        auto* list = new QListWidget(parent);
        list->setSortingEnabled(Has(control, LBS_SORT));
        list->setVerticalScrollBarPolicy(ScrollPolicy(control, WS_VSCROLL));
        return list;
    }
    case ControlKind::ListView: {
        auto* view = new QTreeWidget(parent);
        view->setRootIsDecorated(false);
        view->setUniformRowHeights(true);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->setAllColumnsShowFocus(true);
        view->setSortingEnabled(Has(control, LBS_SORT));
        if (Has(control, LBS_SORT)) {
            // Set while the view is still empty, so rows added later fall into ascending order of
            // column 0.
            view->sortByColumn(0, Qt::AscendingOrder);
            // The rows keep the order of the first column: a click on a heading sorts nothing.
            view->header()->setSectionsClickable(false);
            view->header()->setSortIndicatorShown(false);
        }
        return view;
    }
    case ControlKind::ProgressBar: {
        auto* bar = new QProgressBar(parent);
        bar->setTextVisible(false);
        return bar;
    }
    case ControlKind::Slider: {
        auto* slider = new QSlider(Qt::Horizontal, parent);
        slider->setTickPosition(Has(control, TBS_NOTICKS) ? QSlider::NoTicks : QSlider::TicksBelow);
        return slider;
    }
    case ControlKind::IpAddress:
        return new CIpAddressCtrl(parent);
    }
    return nullptr;
}

} // namespace

// Asks the button's own style, since the indicator's size differs between styles; whatever is no
// radio button is measured as a check box.
int ButtonIndicatorHeight(const QAbstractButton* button) {
    const bool radio = qobject_cast<const QRadioButton*>(button) != nullptr;
    return button->style()->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorHeight
                                              : QStyle::PM_IndicatorHeight,
                                        nullptr, button) +
           2;
}

QString WithoutMnemonic(const QString& text) {
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The character after an '&' is copied untested, which is how a doubled one survives:
        // "&Save && Exit" gives "Save & Exit". An '&' at the very end marks nothing and is kept.
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}

QWidget* CreateControl(const ControlTemplate& control, const QString& text, QWidget* parent,
                       const DialogUnits& units) {
    QWidget* widget = CreateWidget(control, text, parent);
    QRect rect = units.ToPixels(control.x, control.y, control.cx, control.cy);
    // The tests go by the widget's class, not by control.kind, so both combo box kinds share one
    // branch.
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        PlaceComboBox(combo, rect);
    else if (auto* label = qobject_cast<QLabel*>(widget))
        PlaceLabel(label, control, rect);
    else if (qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget))
        PlaceButton(static_cast<QAbstractButton*>(widget), rect);
    else
        widget->setGeometry(rect);
    widget->setObjectName(QString::number(control.id));
    widget->setEnabled(!Has(control, WS_DISABLED));
    // For a child of a dialog not yet shown this only records the wish; the control appears
    // together with the dialog.
    widget->setVisible(!Has(control, WS_HIDDEN));
    return widget;
}
