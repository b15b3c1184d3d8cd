// CDialog: a dialog built from a template of res/ (DialogTemplate.h), with its controls
// looked up by number, a message map from control notifications to handlers, and data
// exchange between controls and fields (DataExchange.h).
//
// A dialog of the tool:
//
//   class CMyDlg : public CDialog {
//   public:
//       CMyDlg(IProfile& profile, IPrompt& prompt, QWidget* parent)
//           : CDialog(kMyDialogTemplate, prompt, parent), m_profile(profile) {
//           MapClicked(1200, [this] { OnBrowse(); });  // button 1200
//           MapSelChange(1201, [this] { OnKind(); });  // combo box 1201
//       }
//       int m_kind = 0;
//       QString m_name;
//   protected:
//       void OnInitDialog() override { ...fill lists...; CDialog::OnInitDialog(); }
//       void DoDataExchange(CDataExchange& dx) override {
//           DDX_CBIndex(dx, 1201, m_kind);
//           DDX_Text(dx, 1202, m_name);
//           DDV_MaxChars(dx, m_name, 16);
//       }
//       void OnOK() override { if (UpdateData(true)) { ...write profile...; EndDialog(IDOK); } }
//   };
//
//   CMyDlg dlg(profile, prompt, this);
//   if (dlg.DoModal() == IDOK) ...
//
// The controls exist as soon as the constructor of CDialog has run. Buttons 1 (IDOK) and
// 2 (IDCANCEL) call OnOK and OnCancel; Escape and the window's close button call
// OnCancel. DoModal runs OnInitDialog and then the dialog until EndDialog; Create shows it
// modelessly after OnInitDialog (tests use it to drive a dialog without blocking).
#pragma once

#include "gui/DialogUnits.h"
#include "platform/Prompt.h"
#include "res/DialogTemplate.h"

#include <QDialog>
#include <QFont>
#include <QString>
#include <functional>
#include <map>
#include <vector>

class CDataExchange;
class QAbstractButton;

class CDialog : public QDialog {
public:
    CDialog(const DialogTemplate& dialogTemplate, IPrompt& prompt, QWidget* parent = nullptr);
    ~CDialog() override;

    // Runs the dialog modally; returns the code given to EndDialog (IDOK, IDCANCEL, ...).
    int DoModal();
    // Shows the dialog modelessly.
    bool Create();
    void EndDialog(int result);

    // save: controls to fields, with the checks; else fields to controls. False when a
    // check refused an entry (its message was shown and its control has the focus).
    bool UpdateData(bool saveAndValidate = true);

    // The control with number id; null when the template has none, which is reported as a
    // mismatch of class and template (SetControlMismatchHandler).
    QWidget* GetDlgItem(int id) const;
    // The control with number id as a Widget; null, and reported, when it is none or
    // another kind.
    template <class Widget> Widget* Item(int id) const {
        QWidget* widget = GetDlgItem(id);
        auto* item = qobject_cast<Widget*>(widget);
        if (widget != nullptr && item == nullptr)
            ReportKindMismatch(id, Widget::staticMetaObject.className());
        return item;
    }
    // Whether the template has a control with number id (asking reports nothing).
    bool HasDlgItem(int id) const;
    QString GetDlgItemText(int id) const;
    // The text of the label that names control id: the nearest label before it in the
    // template (the six MAC edits share one); empty when there is none.
    QString LabelOf(int id) const;
    void SetDlgItemText(int id, const QString& text);
    void EnableDlgItem(int id, bool enable);
    bool IsDlgButtonChecked(int id) const;
    void CheckDlgButton(int id, bool checked);
    // The radio buttons of the group that starts at firstId, in order (empty if none).
    const std::vector<QAbstractButton*>& RadioGroup(int firstId) const;

    const DialogTemplate& Template() const { return m_template; }
    const DialogUnits& Units() const { return m_units; }
    IPrompt& Prompt() const { return m_prompt; }
    // Every control in template order (labels and group boxes included).
    const std::vector<QWidget*>& Controls() const { return m_controls; }

protected:
    // Default: fields to controls.
    virtual void OnInitDialog();
    virtual void DoDataExchange(CDataExchange& dx);
    // Default: UpdateData(true), and EndDialog(IDOK) when it succeeded.
    virtual void OnOK();
    // Default: EndDialog(IDCANCEL).
    virtual void OnCancel();

    // Message map: a button's click, a list's or combo box's selection change made by the
    // user, an edit's or IP-address control's change (by the user or by the program).
    void MapClicked(int id, std::function<void()> handler);
    void MapSelChange(int id, std::function<void()> handler);
    void MapChange(int id, std::function<void()> handler);

    void accept() override;
    void reject() override;

private:
    void Build();
    void AlignLabels();
    void FitAroundControls();
    void ReportKindMismatch(int id, const char* wantedClass) const;

    const DialogTemplate& m_template;
    IPrompt& m_prompt;
    QFont m_font; // the template's, or its stand-in on this system; looked up once
    DialogUnits m_units;
    std::vector<QWidget*> m_controls;
    std::map<int, QWidget*> m_id;
    std::map<int, std::vector<QAbstractButton*>> m_radioGroups;
};

// A dialog class that asks for a control its template lacks, or for a control as another
// kind than the template made, disagrees with its template: the lookup gives null and the
// handler hears of it. The program's handler writes a trace line; the GUI tests' handler
// fails the running test, so that a mismatch is a failing test rather than a crash.
struct ControlMismatch {
    int dialogId;
    int controlId;
    const char* wantedClass; // null: the template has no control controlId
};
using ControlMismatchHandler = std::function<void(const ControlMismatch&)>;
// Installs handler (null: the trace line again) and returns the one it replaces.
ControlMismatchHandler SetControlMismatchHandler(ControlMismatchHandler handler);

// The application's main window (the safe owner of windows opened without a parent).
void SetAppMainWindow(QWidget* window);
QWidget* AppMainWindow();

// The translated text of a template string: in the template's context, else in the
// context "Dialog" of the texts all dialogs share (res/CommonDialogTexts.h).
QString TemplateText(const DialogTemplate& dialogTemplate, const char* text);
