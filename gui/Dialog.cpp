#include "gui/Dialog.h"

#include "gui/ControlFactory.h"
#include "gui/DataExchange.h"
#include "gui/IpAddressCtrl.h"
#include "platform/Trace.h"

#include <algorithm>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTreeWidget>

namespace {

// A null wantedClass means that the id was not found; otherwise the control exists but is of
// another kind.
void TraceMismatch(const ControlMismatch& mismatch) {
    if (mismatch.wantedClass == nullptr)
        TraceLine("Dialog %d has no control %d\n", mismatch.dialogId, mismatch.controlId);
    else
        TraceLine("Control %d of dialog %d is no %s\n", mismatch.controlId, mismatch.dialogId,
                  mismatch.wantedClass);
}

// A static inside a function is created on first use, so the handler is ready even for calls made
// during static initialisation.
ControlMismatchHandler& MismatchHandler() {
    static ControlMismatchHandler handler = TraceMismatch;
    return handler;
}

// The QPointer turns null when the window is destroyed, so AppMainWindow gives null afterwards,
// not a dangling pointer.
QPointer<QWidget>& MainWindowSlot() {
    static QPointer<QWidget> window;
    return window;
}

// The template's font, or the application's font family at the template's size when the
// system has no font of that name.
QFont TemplateFont(const DialogTemplate& dialogTemplate) {
    QFont font = QGuiApplication::font();
    QString family = QString::fromUtf8(dialogTemplate.fontName);
    if (QFontDatabase::hasFamily(family))
        font.setFamily(family);
    font.setPointSize(dialogTemplate.pointSize);
    return font;
}

// RadioGroup returns a reference, so its empty answer must be an object that outlives the call.
const std::vector<QAbstractButton*> kNoRadioGroup;

} // namespace

ControlMismatchHandler SetControlMismatchHandler(ControlMismatchHandler handler) {
    ControlMismatchHandler previous = std::move(MismatchHandler());
    // An empty handler brings back the tracing one, so the slot can be called without a test. The
    // returned handler lets a caller restore what was set before.
    MismatchHandler() = handler ? std::move(handler) : TraceMismatch;
    return previous;
}

void SetAppMainWindow(QWidget* window) {
    MainWindowSlot() = window;
}

QWidget* AppMainWindow() {
    return MainWindowSlot();
}

QString TemplateText(const DialogTemplate& dialogTemplate, const char* text) {
    if (text == nullptr || *text == '\0')
        return {};
    QString translated = QCoreApplication::translate(dialogTemplate.context, text);
    // translate returns the source text when it finds nothing, which is the sign to try the shared
    // "Dialog" context. A translation equal to its source takes this second lookup too.
    if (translated == QString::fromUtf8(text))
        translated = QCoreApplication::translate("Dialog", text);
    return translated;
}

QString CDialog::LabelOf(int id) const {
    const auto controls = m_template.controls;
    const auto it = std::find_if(controls.begin(), controls.end(),
                                 [id](const ControlTemplate& control) { return control.id == id; });
    // The reverse iterator starts at the control just before the found one and walks back to the
    // nearest label. Two edits in a row after one label therefore both get that label's text.
    for (auto label = std::make_reverse_iterator(it); label != controls.rend(); ++label)
        if (label->kind == ControlKind::Label)
            return WithoutMnemonic(TemplateText(m_template, label->text));
    return {};
}

CDialog::CDialog(const DialogTemplate& dialogTemplate, IPrompt& prompt, QWidget* parent)
    : QDialog(parent), m_template(dialogTemplate), m_prompt(prompt),
      m_font(TemplateFont(dialogTemplate)), m_units(DialogUnits::FromFont(m_font)) {
    Build();
}

CDialog::~CDialog() = default;

void CDialog::Build() {
    setFont(m_font);
    setWindowTitle(TemplateText(m_template, m_template.caption));
    // A dialog that can be minimised is a main window to the window manager.
    const bool minimizable = (m_template.style & DS_MINIMIZEBOX) != 0;
    Qt::WindowFlags flags = (minimizable ? Qt::Window : Qt::Dialog) | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (minimizable)
        flags |= Qt::WindowMinimizeButtonHint;
    setWindowFlags(flags);
    QButtonGroup* radioGroup = nullptr;
    std::vector<QAbstractButton*>* radioMembers = nullptr;
    for (const ControlTemplate& control : m_template.controls) {
        QWidget* widget =
            CreateControl(control, TemplateText(m_template, control.text), this, m_units);
        m_controls.push_back(widget);
        if (control.id != IDC_STATIC)
            m_id[control.id] = widget;

        if (control.kind != ControlKind::RadioButton) {
            radioGroup = nullptr;
        } else if (radioGroup == nullptr || (control.style & WS_GROUP)) {
            radioGroup = new QButtonGroup(this);
            radioMembers = &m_radioGroups[control.id];
        }
        if (radioGroup != nullptr) {
            auto* radio = static_cast<QAbstractButton*>(widget);
            radioGroup->addButton(radio);
            radioMembers->push_back(radio);
        }
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            if (control.id == IDOK)
                connect(button, &QAbstractButton::clicked, this, [this] { OnOK(); });
            else if (control.id == IDCANCEL)
                connect(button, &QAbstractButton::clicked, this, [this] { OnCancel(); });
        }
    }

    AlignLabels();
    FitAroundControls();

    // A label's mnemonic moves the focus to the control after it.
    for (size_t i = 0; i < m_controls.size(); ++i) {
        const ControlTemplate& control = m_template.controls[i];
        auto* label = qobject_cast<QLabel*>(m_controls[i]);
        if (label == nullptr || !QString::fromUtf8(control.text).contains(u'&'))
            continue;
        for (size_t next = i + 1; next < m_controls.size(); ++next) {
            if (m_controls[next]->focusPolicy() != Qt::NoFocus) {
                label->setBuddy(m_controls[next]);
                break;
            }
        }
        if (label->buddy() == nullptr)
            label->setText(WithoutMnemonic(TemplateText(m_template, control.text)));
    }
}

void CDialog::AlignLabels() {
    // A field's label (a one-line static text right before it, at its left) is centred on
    // the field's height with its text centred in it, as the field centres its own, so that
    // both texts share a line in any font.
    for (size_t i = 0; i + 1 < m_controls.size(); ++i) {
        auto* label = qobject_cast<QLabel*>(m_controls[i]);
        QWidget* field = m_controls[i + 1];
        if (label == nullptr || qobject_cast<QLabel*>(field) || qobject_cast<QGroupBox*>(field))
            continue;
        QRect rect = label->geometry();
        const QRect target = field->geometry();
        const bool besideIt = rect.right() <= target.left() && rect.bottom() >= target.top() &&
                              rect.top() <= target.bottom();
        if (!besideIt || rect.height() >= 2 * label->fontMetrics().height())
            continue;
        rect.moveTop(target.center().y() - rect.height() / 2);
        label->setGeometry(rect);
        label->setAlignment((label->alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
    }
}

void CDialog::FitAroundControls() {
    // Controls keep a margin of 4 units to the window's lower and right edges.
    constexpr int kMargin = 4;
    constexpr int kClosedListHeight = 14; // a list's template height is that of its open list
    // The template's size is the minimum, and everything is reckoned in dialog units until the
    // end. With a width of 200, a control at 150 that is 60 wide raises it to 214.
    int cx = m_template.cx, cy = m_template.cy;
    for (const ControlTemplate& control : m_template.controls) {
        if (control.style & WS_HIDDEN) // shown later, over other controls
            continue;
        const bool list =
            control.kind == ControlKind::DropDownList || control.kind == ControlKind::DropDown;
        cx = std::max(cx, control.x + control.cx + kMargin);
        // A list at 30 with a template height of 80 counts as 30 + 14 + 4 = 48; its open height
        // would leave an empty strip below.
        cy = std::max(cy, control.y + (list ? kClosedListHeight : control.cy) + kMargin);
    }
    setFixedSize(m_units.ToPixelsX(cx), m_units.ToPixelsY(cy));
}

int CDialog::DoModal() {
    OnInitDialog();
    return exec();
}

// Returns while the dialog is still open, unlike DoModal, so the object must live on after the
// call.
bool CDialog::Create() {
    OnInitDialog();
    show();
    return true;
}

void CDialog::EndDialog(int result) {
    done(result);
}

bool CDialog::UpdateData(bool saveAndValidate) {
    CDataExchange dx(*this, saveAndValidate);
    DoDataExchange(dx);
    return !dx.Failed();
}

void CDialog::OnInitDialog() {
    UpdateData(false);
}

// A dialog that exchanges nothing needs no override: UpdateData then succeeds.
void CDialog::DoDataExchange(CDataExchange&) {}

// A refused entry leaves the dialog open, with the focus where Fail put it.
void CDialog::OnOK() {
    if (UpdateData(true))
        EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

// QDialog's own accept would close without reading the fields. OnOK closes through done, which
// does not call accept again, so there is no recursion.
void CDialog::accept() {
    OnOK();
}

// Escape and the window's close button arrive here, so an override of OnCancel sees them as well
// as the Cancel button.
void CDialog::reject() {
    OnCancel();
}

QWidget* CDialog::GetDlgItem(int id) const {
    auto found = m_id.find(id);
    if (found != m_id.end())
        return found->second;
    MismatchHandler()({m_template.id, id, nullptr});
    return nullptr;
}

bool CDialog::HasDlgItem(int id) const {
    return m_id.contains(id);
}

void CDialog::ReportKindMismatch(int id, const char* wantedClass) const {
    MismatchHandler()({m_template.id, id, wantedClass});
}

// An unknown id gives null, which fails each cast and ends in the empty text, as does a kind
// without text. Button and label texts come back with their '&' marks.
QString CDialog::GetDlgItemText(int id) const {
    QWidget* widget = GetDlgItem(id);
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text();
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit->text();
    if (auto* text = qobject_cast<QPlainTextEdit*>(widget))
        return text->toPlainText();
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return combo->currentText();
    if (auto* group = qobject_cast<QGroupBox*>(widget))
        return group->title();
    return {};
}

// A combo box that cannot be edited is left unchanged; its selection is set by index.
void CDialog::SetDlgItemText(int id, const QString& text) {
    QWidget* widget = GetDlgItem(id);
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(text);
    else if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->setText(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
        plain->setPlainText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->isEditable())
        combo->setEditText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(widget))
        group->setTitle(text);
}

void CDialog::EnableDlgItem(int id, bool enable) {
    if (QWidget* widget = GetDlgItem(id))
        widget->setEnabled(enable);
}

bool CDialog::IsDlgButtonChecked(int id) const {
    auto* button = Item<QAbstractButton>(id);
    return button != nullptr && button->isChecked();
}

void CDialog::CheckDlgButton(int id, bool checked) {
    if (auto* button = Item<QAbstractButton>(id))
        button->setChecked(checked);
}

// Only the id of a group's first button finds it; another member's id gives the empty list.
const std::vector<QAbstractButton*>& CDialog::RadioGroup(int firstId) const {
    auto found = m_radioGroups.find(firstId);
    return found == m_radioGroups.end() ? kNoRadioGroup : found->second;
}

// clicked comes from the user's clicks and not from setChecked, so CheckDlgButton does not run the
// handler. With this as context, the connection ends with the dialog.
void CDialog::MapClicked(int id, std::function<void()> handler) {
    if (auto* button = Item<QAbstractButton>(id))
        connect(button, &QAbstractButton::clicked, this, [handler] { handler(); });
}

void CDialog::MapSelChange(int id, std::function<void()> handler) {
    QWidget* widget = GetDlgItem(id);
    // activated fires for a user's choice only, even of the same item again, while the list
    // signals also follow selections made by code. A null widget was already reported by
    // GetDlgItem.
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        connect(combo, &QComboBox::activated, this, [handler] { handler(); });
    else if (auto* list = qobject_cast<QListWidget*>(widget))
        connect(list, &QListWidget::itemSelectionChanged, this, [handler] { handler(); });
    else if (auto* view = qobject_cast<QTreeWidget*>(widget))
        connect(view, &QTreeWidget::itemSelectionChanged, this, [handler] { handler(); });
    else if (widget != nullptr)
        ReportKindMismatch(id, "QComboBox, QListWidget or QTreeWidget");
}

void CDialog::MapChange(int id, std::function<void()> handler) {
    QWidget* widget = GetDlgItem(id);
    // These text signals also fire when code changes the text, so a handler mapped before
    // UpdateData(false) runs while the fields are being filled in.
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        connect(edit, &QLineEdit::textChanged, this, [handler] { handler(); });
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
        connect(plain, &QPlainTextEdit::textChanged, this, [handler] { handler(); });
    else if (auto* combo = qobject_cast<QComboBox*>(widget))
        connect(combo, &QComboBox::editTextChanged, this, [handler] { handler(); });
    else if (auto* address = qobject_cast<CIpAddressCtrl*>(widget))
        connect(address, &CIpAddressCtrl::addressChanged, this, [handler] { handler(); });
    else if (widget != nullptr)
        ReportKindMismatch(id, "QLineEdit, QPlainTextEdit, QComboBox or CIpAddressCtrl");
}
