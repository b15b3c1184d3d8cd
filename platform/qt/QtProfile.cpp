#include "platform/qt/QtProfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString KeyPath(std::string_view section, std::string_view key) {
    return QString::fromUtf8(section.data(), static_cast<qsizetype>(section.size())) + '/' +
           QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
}

} // namespace

QtProfile::QtProfile()
    : m_settings(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                             kCompanyKey, kApplicationKey)) {}

QtProfile::QtProfile(const QString& iniPath)
    : m_settings(std::make_unique<QSettings>(iniPath, QSettings::IniFormat)) {}

QtProfile::~QtProfile() {
    Sync();
}

int QtProfile::GetProfileInt(std::string_view section, std::string_view key,
                             int defaultValue) const {
    QVariant value = m_settings->value(KeyPath(section, key));
    int result = 0;
    // A missing key and a text that ParseProfileInt refuses both give the default.
    return value.isValid() && ParseProfileInt(value.toString().toStdString(), result)
               ? result
               : defaultValue;
}

std::string QtProfile::GetProfileString(std::string_view section, std::string_view key,
                                        std::string_view defaultValue) const {
    QVariant value = m_settings->value(KeyPath(section, key));
    if (!value.isValid())
        return std::string(defaultValue);
    // toString would decode the bytes as UTF-8 and lose those that are none, so a byte array is
    // returned unchanged.
    if (value.typeId() == QMetaType::QByteArray)
        return value.toByteArray().toStdString();
    return value.toString().toStdString();
}

void QtProfile::Set(const QString& key, const QVariant& value) {
    // The settings object rewrites the whole file, flushed to disk, for any value set, even
    // an equal one; most runs set only what is there already.
    const QVariant old = m_settings->value(key);
    if (old.isValid() && old.typeId() == value.typeId() && old == value)
        return;
    m_settings->setValue(key, value);
    m_changed = true;
}

void QtProfile::WriteProfileInt(std::string_view section, std::string_view key, int value) {
    Set(KeyPath(section, key), QString::number(value));
}

void QtProfile::WriteProfileString(std::string_view section, std::string_view key,
                                   std::string_view value) {
    // Strings are bytes: file names in UTF-8, the phone's texts in its code page. Bytes that
    // are no UTF-8 text are kept as bytes rather than turned into replacement characters.
    // A decoder holds back an unfinished character at the end without an error ("Caf\xE9"
    // would lose its last byte), so the text counts only if it gives back every byte.
    const QByteArray bytes(value.data(), static_cast<qsizetype>(value.size()));
    const QString text = QString::fromUtf8(bytes);
    if (text.toUtf8() == bytes)
        Set(KeyPath(section, key), text);
    else
        Set(KeyPath(section, key), bytes);
}

void QtProfile::CreateOwnerOnly() {
    // The profile holds phone passwords: the file is owner-only before anything is written
    // into it.
    QFile file(m_settings->fileName());
    if (!file.exists()) {
        QDir().mkpath(QFileInfo(file).absolutePath());
        if (file.open(QIODevice::WriteOnly))
            file.close();
    }
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void QtProfile::Sync() {
    if (!m_changed)
        return;
    CreateOwnerOnly();
    m_settings->sync();
    m_changed = false;
}
