// The IP-address control: four decimal fields of 0 to 255 in one frame. Its value is a
// 32-bit address in host byte order, the first field being the most significant byte.
//
// Keys, as the classic control of this kind takes them:
// - a digit goes into the field; the third digit typed at its end moves on to the next
//   field and selects it, unless the field went above 255: then it becomes 255 (with a
//   beep) and keeps the caret at its end. A digit typed at the end of a full field goes
//   on into the next one.
// - "." moves on to the next field, selected, when the caret is after some digits of its
//   field and nothing is selected; else it is swallowed, so the "." typed right after an
//   automatic move (the new field is selected) does not move on again.
// - Backspace at the start of a field, and Left there, go back to the end of the previous
//   field; Right at the end of a field goes on to the start of the next one. Home and End
//   stay within the field.
// - Tab and Shift+Tab leave the control; entering it by either selects the first field.
// - Pasting a dotted address (Ctrl+V, Shift+Insert) sets all four fields.
#pragma once

#include <QFrame>
#include <array>
#include <cstdint>

class QLineEdit;
class QKeyEvent;

class CIpAddressCtrl : public QFrame {
    Q_OBJECT
public:
    explicit CIpAddressCtrl(QWidget* parent = nullptr);

    void SetAddress(uint32_t address);
    // The address, blank fields counting as 0; returns the number of non-blank fields.
    int GetAddress(uint32_t& address) const;
    void ClearAddress();
    bool IsBlank() const;
    // One of the four fields, left to right.
    QLineEdit* Field(int index) const { return m_fields[index]; }

signals:
    void addressChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // True when the key was taken here rather than by the field's own editing.
    bool FieldKey(int index, QKeyEvent& key);
    bool PasteAddress();
    void AfterEdit(int index);
    void SelectField(int index);
    void PutCaret(int index, bool atEnd);
    void LeaveControl(bool forward);

    std::array<QLineEdit*, 4> m_fields{};
};
