// Data exchange between a dialog's controls and its fields, with the standard checks.
// DoDataExchange lists one DDX_ call per control, each DDV_ check right after the DDX_ call
// of the value it checks. On the way to the controls (dx.m_saveAndValidate false) the
// fields are shown; on the way back they are read and checked. The first entry a check
// refuses shows the standard message, gives its control the focus and leaves its field
// with the value it had before; the exchange stops there (later calls do nothing) and
// UpdateData returns false.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <string>

class CDialog;
class QWidget;

class CDataExchange {
public:
    CDataExchange(CDialog& dialog, bool saveAndValidate)
        : m_saveAndValidate(saveAndValidate), m_dialog(dialog) {}

    const bool m_saveAndValidate;

    bool Failed() const { return m_failed; }
    CDialog& Dialog() const { return m_dialog; }

    // The control the following calls work on (null, after a failure or for an unknown
    // id). A DDX_ function that reads a value calls Remember for it first.
    QWidget* PrepareCtrl(int id);
    QWidget* PreparedCtrl() const { return m_failed ? nullptr : m_control; }
    // What the prepared control's label calls it ("Jitter size"); empty when it has none.
    QString PreparedFieldName() const;
    template <class T> void Remember(T& field) {
        m_restore = [&field, old = field] { field = old; };
    }
    // Refuses the last prepared control: shows message, restores the remembered field,
    // focuses the control and stops the exchange.
    void Fail(const QString& message);

private:
    CDialog& m_dialog;
    QWidget* m_control = nullptr;
    int m_id = 0;
    std::function<void()> m_restore;
    bool m_failed = false;
};

// Edits and labels. A number must be a whole decimal integer (blanks around it allowed).
// std::string texts are bytes in the phone's code page (PhoneText.h).
void DDX_Text(CDataExchange& dx, int id, int& value);
void DDX_Text(CDataExchange& dx, int id, unsigned& value);
void DDX_Text(CDataExchange& dx, int id, QString& value);
void DDX_Text(CDataExchange& dx, int id, std::string& value);
// Check boxes: 0 or 1, or off and on.
void DDX_Check(CDataExchange& dx, int id, int& value);
void DDX_Check(CDataExchange& dx, int id, bool& on);
// The radio group starting at firstId: index of the checked button, -1 for none.
void DDX_Radio(CDataExchange& dx, int firstId, int& value);
// Combo boxes and list boxes: the selected index, -1 for none.
void DDX_CBIndex(CDataExchange& dx, int id, int& index);
void DDX_LBIndex(CDataExchange& dx, int id, int& index);
// Sliders: the position.
void DDX_Slider(CDataExchange& dx, int id, int& position);
// IP-address controls: host byte order, blank fields as 0.
void DDX_IPAddress(CDataExchange& dx, int id, uint32_t& address);

void DDV_MinMaxInt(CDataExchange& dx, int value, int minValue, int maxValue);
void DDV_MinMaxUInt(CDataExchange& dx, unsigned value, unsigned minValue, unsigned maxValue);
// On the way to the controls this limits the edit to maxChars characters.
void DDV_MaxChars(CDataExchange& dx, const QString& value, int maxChars);
// Bytes in the phone's code page: a Chinese character counts two.
void DDV_MaxChars(CDataExchange& dx, const std::string& value, int maxChars);
