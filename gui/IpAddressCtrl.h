// The IP-address control: four decimal fields of 0 to 255 in one frame. Its value is a
// 32-bit address in host byte order, the first field being the most significant byte.
// Typing three digits or a dot moves on to the next field; Backspace in an empty field
// goes back to the previous one.
#pragma once

#include <QFrame>
#include <array>
#include <cstdint>

class QLineEdit;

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
    void MoveToField(int index);
    std::array<QLineEdit*, 4> m_fields{};
};
