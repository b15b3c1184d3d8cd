/*
 * Makes four line edits in one frame act as a single address field. Signals of the edits handle
 * advancing, clamping and change reports, while an event filter catches the keys that cross field
 * borders; both move the focus through MoveToField. The address is held only as the texts of the
 * edits, which SetAddress writes and GetAddress reads.
 */
#include "gui/IpAddressCtrl.h"

#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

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
        field->setMaxLength(3);
        // The range reaches 999 so that an entry such as 300 can be typed at all; editingFinished
        // below then turns it into 255.
        field->setValidator(new QIntValidator(0, 999, field));
        field->installEventFilter(this);
        // textEdited fires for typing but not for setText, so SetAddress fills the fields without
        // moving the focus.
        connect(field, &QLineEdit::textEdited, this, [this, i](const QString& text) {
            if (text.size() == 3 && i < 3)
                MoveToField(i + 1);
        });
        // A field never holds more than 255: a larger entry becomes 255, as typed fields of
        // this control always did.
        connect(field, &QLineEdit::editingFinished, field, [field] {
            if (field->text().toUInt() > 255)
                field->setText(QStringLiteral("255"));
        });
        // textChanged fires for setText too, so one SetAddress can emit addressChanged up to four
        // times, with partly updated addresses in between.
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

void CIpAddressCtrl::MoveToField(int index) {
    m_fields[index]->setFocus(Qt::TabFocusReason);
    m_fields[index]->selectAll();
}

bool CIpAddressCtrl::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QFrame::eventFilter(watched, event);
    const int index =
        static_cast<int>(std::find(m_fields.begin(), m_fields.end(), watched) - m_fields.begin());
    if (index >= 4)
        return QFrame::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    QLineEdit* field = m_fields[index];
    if (key->text() == QStringLiteral(".")) {
        if (index < 3 && !field->text().isEmpty())
            MoveToField(index + 1);
        // The dot is consumed even when the focus stays, as in an empty field or the last one.
        return true;
    }
    if (key->key() == Qt::Key_Backspace && field->text().isEmpty() && index > 0) {
        MoveToField(index - 1);
        return true;
    }
    if (key->key() == Qt::Key_Right && field->cursorPosition() == field->text().size() &&
        index < 3) {
        MoveToField(index + 1);
        return true;
    }
    if (key->key() == Qt::Key_Left && field->cursorPosition() == 0 && index > 0) {
        MoveToField(index - 1);
        return true;
    }
    return QFrame::eventFilter(watched, event);
}
