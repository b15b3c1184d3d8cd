/*
 * Moves values between a dialog's controls and its fields, in the direction m_saveAndValidate
 * gives, and checks what the user entered. A DDX_ function prepares its control first, which makes
 * that control and its field the current ones; a DDV_ check names no control, so it acts on
 * whatever the last DDX_ call prepared. A field whose new value may still be refused is remembered
 * before it is overwritten, so that Fail can put the old value back. Once Fail has run,
 * PrepareCtrl gives null and the calls that follow fall through.
 */
#include "gui/DataExchange.h"

#include "gui/Dialog.h"
#include "gui/IpAddressCtrl.h"
#include "gui/PhoneText.h"
#include "platform/Prompt.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>

#include <charconv>
#include <type_traits>

namespace {

// The context must stay the same as in the QT_TRANSLATE_NOOP marks below, or the translations are
// not found.
QString Message(const char* text) {
    return QCoreApplication::translate("CDataExchange", text);
}

// A whole decimal number with blanks and tabs around it and an optional sign.
template <class Number> bool ParseWhole(const QString& text, Number& value) {
    std::string digits = text.toStdString();
    size_t first = digits.find_first_not_of(" \t");
    size_t last = digits.find_last_not_of(" \t");
    if (first == std::string::npos)
        return false;
    digits = digits.substr(first, last - first + 1);
    // std::from_chars accepts no leading plus sign, so it is dropped here; a lone "+" leaves
    // nothing and is refused below.
    if (digits[0] == '+')
        digits.erase(0, 1);
    if (digits.empty() || (std::is_unsigned_v<Number> && digits[0] == '-'))
        return false;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Both tests are needed: the error catches a number too large for the type, the end position
    // catches trailing text, as in "12a" or "1 2".
    return error == std::errc() && end == digits.data() + digits.size();
}

// The prepared control as a Widget (null when the dialog has none of that kind).
template <class Widget> Widget* PrepareCtrlOf(CDataExchange& dx, int id) {
    return dx.PrepareCtrl(id) == nullptr ? nullptr : dx.Dialog().Item<Widget>(id);
}

// The field is written only after the whole text has parsed. A parse failure therefore comes
// before Remember and has nothing to restore.
template <class Number>
void ExchangeNumber(CDataExchange& dx, int id, Number& value, const char* parseMessage) {
    if (dx.PrepareCtrl(id) == nullptr)
        return;
    if (!dx.m_saveAndValidate) {
        dx.Dialog().SetDlgItemText(id, QString::number(value));
        return;
    }
    Number parsed{};
    if (!ParseWhole(dx.Dialog().GetDlgItemText(id), parsed)) {
        dx.Fail(Message(parseMessage));
        return;
    }
    dx.Remember(value);
    value = parsed;
}

// Both limits are allowed values. By now the DDX_ call has already stored the entry: with limits
// 10 and 500 and an entry of 600, the field holds 600 until Fail restores the remembered value.
template <class Number>
void CheckRange(CDataExchange& dx, Number value, Number minValue, Number maxValue) {
    if (dx.Failed() || !dx.m_saveAndValidate)
        return;
    if (value >= minValue && value <= maxValue)
        return;
    // With several fields in a dialog, the message names the one it refuses.
    const QString field = dx.PreparedFieldName();
    if (field.isEmpty())
        dx.Fail(Message(QT_TRANSLATE_NOOP("CDataExchange",
                                          "Please enter an integer between %1 and %2."))
                    .arg(minValue)
                    .arg(maxValue));
    else
        dx.Fail(Message(QT_TRANSLATE_NOOP("CDataExchange",
                                          "%1: please enter an integer between %2 and %3."))
                    .arg(field)
                    .arg(minValue)
                    .arg(maxValue));
}

// The edit's own limit counts UTF-16 units, while length may be bytes. With maxChars 8, an edit
// accepts eight Chinese characters, which are 16 bytes in the phone's code page, so the check on
// the way back is still needed.
void CheckLength(CDataExchange& dx, qsizetype length, int maxChars) {
    if (dx.Failed())
        return;
    if (!dx.m_saveAndValidate) {
        if (auto* edit = qobject_cast<QLineEdit*>(dx.PreparedCtrl()))
            edit->setMaxLength(maxChars);
        return;
    }
    if (length > maxChars)
        dx.Fail(
            Message(QT_TRANSLATE_NOOP("CDataExchange", "Please enter no more than %1 characters."))
                .arg(maxChars));
}

} // namespace

QWidget* CDataExchange::PrepareCtrl(int id) {
    if (m_failed)
        return nullptr;
    // Without this, a failure at this control could restore the field of an earlier one.
    m_restore = nullptr;
    m_id = id;
    m_control = m_dialog.GetDlgItem(id);
    return m_control;
}

QString CDataExchange::PreparedFieldName() const {
    // The label as a name: "jitter size:" reads "Jitter size".
    QString name = m_dialog.LabelOf(m_id).trimmed();
    while (name.endsWith(u':') || name.endsWith(u'\uFF1A'))
        name.chop(1);
    // Trims again for a label with a blank before its colon, such as "Size :".
    name = name.trimmed();
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    return name;
}

// Only the first failure is reported; the flag makes later calls return at once.
void CDataExchange::Fail(const QString& message) {
    if (m_failed)
        return;
    m_failed = true;
    m_dialog.Prompt().MessageBox(message.toStdString(), MB_OK | MB_ICONWARNING);
    if (m_restore)
        m_restore();
    // Uses the member itself, because PreparedCtrl gives null once the exchange has failed.
    if (m_control != nullptr) {
        m_control->setFocus(Qt::OtherFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(m_control))
            edit->selectAll();
    }
}

void DDX_Text(CDataExchange& dx, int id, int& value) {
    ExchangeNumber(dx, id, value, QT_TRANSLATE_NOOP("CDataExchange", "Please enter an integer."));
}

void DDX_Text(CDataExchange& dx, int id, unsigned& value) {
    ExchangeNumber(dx, id, value,
                   QT_TRANSLATE_NOOP("CDataExchange", "Please enter a positive integer."));
}

void DDX_Text(CDataExchange& dx, int id, QString& value) {
    if (dx.PrepareCtrl(id) == nullptr)
        return;
    if (!dx.m_saveAndValidate) {
        dx.Dialog().SetDlgItemText(id, value);
        return;
    }
    dx.Remember(value);
    value = dx.Dialog().GetDlgItemText(id);
}

void DDX_Text(CDataExchange& dx, int id, std::string& value) {
    if (dx.PrepareCtrl(id) == nullptr)
        return;
    if (!dx.m_saveAndValidate) {
        dx.Dialog().SetDlgItemText(id, PhoneTextToUi(value));
        return;
    }
    // A text the user left as shown keeps its bytes, also those the code page has no
    // character for; an edited one must be one the phone can hold.
    const QString text = dx.Dialog().GetDlgItemText(id);
    // Nothing is remembered on this path, and nothing needs to be: a later refusal by DDV_MaxChars
    // finds the field unchanged.
    if (text == PhoneTextToUi(value))
        return;
    const std::optional<std::string> bytes = UiTextToPhoneExactly(text);
    if (!bytes) {
        dx.Fail(Message(QT_TRANSLATE_NOOP("CDataExchange",
                                          "\"%1\" holds characters that the phone's code page %2 "
                                          "cannot store."))
                    .arg(dx.Dialog().LabelOf(id), QString::fromStdString(PhoneCodePage())));
        return;
    }
    dx.Remember(value);
    value = *bytes;
}

void DDX_Check(CDataExchange& dx, int id, int& value) {
    auto* button = PrepareCtrlOf<QAbstractButton>(dx, id);
    if (button == nullptr)
        return;
    if (dx.m_saveAndValidate)
        value = button->isChecked() ? 1 : 0;
    else
        button->setChecked(value != 0);
}

// When the exchange has already failed, value keeps what it was set to here, so the field stays as
// it was.
void DDX_Check(CDataExchange& dx, int id, bool& on) {
    int value = on ? 1 : 0;
    DDX_Check(dx, id, value);
    on = value != 0;
}

// The value is a position in the group's order, not a control id.
void DDX_Radio(CDataExchange& dx, int firstId, int& value) {
    if (dx.PrepareCtrl(firstId) == nullptr)
        return;
    const std::vector<QAbstractButton*>& group = dx.Dialog().RadioGroup(firstId);
    if (dx.m_saveAndValidate) {
        value = -1;
        for (size_t i = 0; i < group.size(); ++i) {
            if (group[i]->isChecked())
                value = static_cast<int>(i);
        }
        return;
    }
    if (group.empty())
        return;
    // An exclusive group keeps one button checked; -1 must clear them all.
    QButtonGroup* exclusive = group.front()->group();
    // While the group is exclusive, Qt refuses to uncheck its checked button.
    exclusive->setExclusive(false);
    for (size_t i = 0; i < group.size(); ++i)
        group[i]->setChecked(static_cast<int>(i) == value);
    exclusive->setExclusive(true);
}

// An index outside the list is shown as no selection, and reading it back then gives -1: with
// three entries, 5 becomes -1.
void DDX_CBIndex(CDataExchange& dx, int id, int& index) {
    auto* combo = PrepareCtrlOf<QComboBox>(dx, id);
    if (combo == nullptr)
        return;
    if (dx.m_saveAndValidate)
        index = combo->currentIndex();
    else
        combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

void DDX_LBIndex(CDataExchange& dx, int id, int& index) {
    auto* list = PrepareCtrlOf<QListWidget>(dx, id);
    if (list == nullptr)
        return;
    if (dx.m_saveAndValidate)
        index = list->currentRow();
    else
        list->setCurrentRow(index >= 0 && index < list->count() ? index : -1);
}

// QSlider limits the value to its range, so the range must be set before this call, or a different
// position is read back.
void DDX_Slider(CDataExchange& dx, int id, int& position) {
    auto* slider = PrepareCtrlOf<QSlider>(dx, id);
    if (slider == nullptr)
        return;
    if (dx.m_saveAndValidate)
        position = slider->value();
    else
        slider->setValue(position);
}

void DDX_IPAddress(CDataExchange& dx, int id, uint32_t& address) {
    auto* control = PrepareCtrlOf<CIpAddressCtrl>(dx, id);
    if (control == nullptr)
        return;
    if (dx.m_saveAndValidate)
        control->GetAddress(address);
    else
        control->SetAddress(address);
}

void DDV_MinMaxInt(CDataExchange& dx, int value, int minValue, int maxValue) {
    CheckRange(dx, value, minValue, maxValue);
}

// Compares as unsigned throughout, so values above the int range keep their order.
void DDV_MinMaxUInt(CDataExchange& dx, unsigned value, unsigned minValue, unsigned maxValue) {
    CheckRange(dx, value, minValue, maxValue);
}

void DDV_MaxChars(CDataExchange& dx, const QString& value, int maxChars) {
    CheckLength(dx, value.size(), maxChars);
}

// The size is in bytes, unlike the QString form, which counts UTF-16 units.
void DDV_MaxChars(CDataExchange& dx, const std::string& value, int maxChars) {
    CheckLength(dx, static_cast<qsizetype>(value.size()), maxChars);
}
