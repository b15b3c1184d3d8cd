#include "gui/IpAddressCtrl.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

#include <algorithm>

namespace {

constexpr int kDigits = 3;

bool NothingSelected(const QLineEdit& field) {
    return !field.hasSelectedText();
}

bool CaretAtEnd(const QLineEdit& field) {
    return NothingSelected(field) && field.cursorPosition() == field.text().size();
}

bool CaretAtStart(const QLineEdit& field) {
    return NothingSelected(field) && field.cursorPosition() == 0;
}

// A key pressed without Shift, Ctrl or Alt (which select or edit by words instead).
bool WithoutModifiers(const QKeyEvent& key) {
    return (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

CIpAddressCtrl::CIpAddressCtrl(QWidget* parent) : QFrame(parent) {
    // Looks like one edit field: the frame and base colour of a line edit.
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(0);
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            auto* dot = new QLabel(QStringLiteral("."), this);
            dot->setAlignment(Qt::AlignCenter);
            layout->addWidget(dot);
        }
        auto* field = new QLineEdit(this);
        field->setFrame(false);
        field->setAlignment(Qt::AlignCenter);
        field->setMaxLength(kDigits);
        field->setValidator(new QIntValidator(0, 999, field));
        // The control is one stop of the tab order: only the first field takes Tab focus.
        field->setFocusPolicy(i == 0 ? Qt::StrongFocus : Qt::ClickFocus);
        field->installEventFilter(this);
        connect(field, &QLineEdit::textEdited, this, [this, i] { AfterEdit(i); });
        connect(field, &QLineEdit::textChanged, this, &CIpAddressCtrl::addressChanged);
        layout->addWidget(field, 1);
        m_fields[i] = field;
    }
    setFocusProxy(m_fields[0]);
}

void CIpAddressCtrl::SetAddress(uint32_t address) {
    // The shifts are 24, 16, 8 and 0: 0xC0A80105 shows as 192, 168, 1 and 5.
    for (int i = 0; i < 4; ++i)
        m_fields[i]->setText(QString::number((address >> (24 - 8 * i)) & 0xFF));
}

int CIpAddressCtrl::GetAddress(uint32_t& address) const {
    address = 0;
    int filled = 0;
    for (int i = 0; i < 4; ++i) {
        const QString text = m_fields[i]->text();
        if (text.isEmpty())
            continue;
        ++filled;
        // A field still being edited may hold 300, so the limit is applied here too.
        address |= std::min(text.toUInt(), 255u) << (24 - 8 * i);
    }
    return filled;
}

void CIpAddressCtrl::ClearAddress() {
    for (QLineEdit* field : m_fields)
        field->clear();
}

bool CIpAddressCtrl::IsBlank() const {
    uint32_t address = 0;
    return GetAddress(address) == 0;
}

void CIpAddressCtrl::AfterEdit(int index) {
    QLineEdit* field = m_fields[index];
    if (field->text().toUInt() > 255) {
        field->setText(QStringLiteral("255"));
        field->setCursorPosition(kDigits);
        QApplication::beep();
        return;
    }
    if (index < 3 && field->text().size() == kDigits && CaretAtEnd(*field))
        SelectField(index + 1);
}

void CIpAddressCtrl::SelectField(int index) {
    m_fields[index]->setFocus(Qt::OtherFocusReason);
    m_fields[index]->selectAll();
}

void CIpAddressCtrl::PutCaret(int index, bool atEnd) {
    QLineEdit* field = m_fields[index];
    field->setFocus(Qt::OtherFocusReason);
    field->setCursorPosition(atEnd ? static_cast<int>(field->text().size()) : 0);
}

void CIpAddressCtrl::LeaveControl(bool forward) {
    // The window's focus chain moves on from the field at that end of the control.
    m_fields[forward ? 3 : 0]->setFocus(Qt::OtherFocusReason);
    focusNextPrevChild(forward);
}

bool CIpAddressCtrl::PasteAddress() {
    static const QRegularExpression dotted(
        QStringLiteral("^\\s*(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})\\s*$"));
    const QRegularExpressionMatch match = dotted.match(QApplication::clipboard()->text());
    if (!match.hasMatch())
        return false;
    uint32_t address = 0;
    for (int part = 1; part <= 4; ++part) {
        const uint32_t byte = match.captured(part).toUInt();
        if (byte > 255)
            return false;
        address = address << 8 | byte;
    }
    SetAddress(address);
    PutCaret(3, true);
    return true;
}

bool CIpAddressCtrl::FieldKey(int index, QKeyEvent& key) {
    QLineEdit* field = m_fields[index];
    if (key.matches(QKeySequence::Paste))
        return PasteAddress();
    switch (key.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if ((key.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) != Qt::NoModifier)
            return false;
        LeaveControl(key.key() == Qt::Key_Tab && !(key.modifiers() & Qt::ShiftModifier));
        return true;
    case Qt::Key_Backspace:
    case Qt::Key_Left:
        if (index == 0 || !CaretAtStart(*field) || !WithoutModifiers(key))
            return false;
        PutCaret(index - 1, true);
        return true;
    case Qt::Key_Right:
        if (index == 3 || !CaretAtEnd(*field) || !WithoutModifiers(key))
            return false;
        PutCaret(index + 1, false);
        return true;
    default:
        break;
    }
    const QString text = key.text();
    if (text == QStringLiteral(".")) {
        if (index < 3 && !field->text().isEmpty() && NothingSelected(*field) &&
            field->cursorPosition() > 0)
            SelectField(index + 1);
        return true;
    }
    if (text.size() == 1 && text[0].isDigit() && index < 3 && field->text().size() == kDigits &&
        CaretAtEnd(*field)) {
        SelectField(index + 1);
        QCoreApplication::sendEvent(m_fields[index + 1], &key);
        return true;
    }
    return false;
}

bool CIpAddressCtrl::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto field = std::find(m_fields.begin(), m_fields.end(), watched);
        if (field != m_fields.end() &&
            FieldKey(static_cast<int>(field - m_fields.begin()), *static_cast<QKeyEvent*>(event)))
            return true;
    }
    return QFrame::eventFilter(watched, event);
}
