/*
 * Each call opens a fresh INI store, either under the folder given to setFolder or else in the
 * user's configuration scope. The QSettings writes its changes back when it goes out of scope at
 * the end of the call. Reads fall back to writing the caller's value, and readSetting and
 * writeSetting pick the DWORD or text path from a table row.
 */
#include "app/project/RegistryStore.h"

#include <QSettings>
#include <QStandardPaths>
#include <QString>

#include <mutex>
#include <utility>
#include <variant>

namespace corvala::app {

namespace {

// Guards g_folder only; the lock is released before the returned store is read or written.
std::mutex g_folderLock;
std::string g_folder;

QSettings openStore()
{
    std::lock_guard lock(g_folderLock);
    if (!g_folder.empty()) {
        // Example: the folder /tmp/t gives /tmp/t/Quillon/Corvala!.ini.
        const QString file = QString::fromStdString(g_folder) + "/" + RegistryStore::Organisation + "/" +
                             RegistryStore::Application + ".ini";
        return QSettings(file, QSettings::IniFormat);
    }
    return QSettings(QSettings::IniFormat, QSettings::UserScope, RegistryStore::Organisation,
                     RegistryStore::Application);
}

} // namespace

void RegistryStore::setFolder(const std::string& folder)
{
    std::lock_guard lock(g_folderLock);
    g_folder = folder;
}

std::string RegistryStore::fileName()
{
    return openStore().fileName().toStdString();
}

void RegistryStore::writeDword(const char* name, std::uint32_t value)
{
    QSettings store = openStore();
    store.setValue(name, static_cast<uint>(value));
}

void RegistryStore::writeBool(const char* name, bool value)
{
    writeDword(name, value ? 1 : 0);
}

void RegistryStore::readDword(const char* name, std::uint32_t& value)
{
    QSettings store = openStore();
    const QVariant stored = store.value(name);
    bool ok = false;
    // A DWORD is kept as its decimal text; anything else is not a DWORD.
    const uint read = stored.isValid() ? stored.toString().toUInt(&ok) : 0;
    // A missing value also leaves ok false, so it is written back just like unreadable text such
    // as -5.
    if (ok) {
        value = read;
    } else {
        store.setValue(name, static_cast<uint>(value));
    }
}

void RegistryStore::writeString(const char* name, const std::string& text)
{
    QSettings store = openStore();
    store.setValue(name, QString::fromStdString(text));
}

void RegistryStore::readString(const char* name, std::string& text)
{
    QSettings store = openStore();
    const QVariant stored = store.value(name);
    if (stored.isValid() && stored.canConvert<QString>()) {
        text = stored.toString().toStdString();
    } else {
        store.setValue(name, QString::fromStdString(text));
    }
}

void RegistryStore::readSetting(const SettingRow& row, SettingValue& value)
{
    // value must already hold the alternative for the row's kind, or std::get throws.
    if (row.kind == SettingKind::Text) {
        readString(row.key, std::get<std::string>(value));
        return;
    }
    auto& number = std::get<std::uint32_t>(value);
    readDword(row.key, number);
    // Any nonzero stored number, say 7, becomes 1 before the range is applied.
    if (row.kind == SettingKind::Flag) {
        number = number != 0 ? 1 : 0;
    }
    value = row.clamp(std::move(value));
}

void RegistryStore::writeSetting(const SettingRow& row, const SettingValue& value)
{
    // Flag and Real rows are written as DWORDs too.
    if (row.kind == SettingKind::Text) {
        writeString(row.key, std::get<std::string>(value));
    } else {
        writeDword(row.key, std::get<std::uint32_t>(value));
    }
}

bool RegistryStore::contains(const char* name)
{
    return openStore().contains(name);
}

void RegistryStore::remove(const char* name)
{
    QSettings store = openStore();
    store.remove(name);
}

} // namespace corvala::app
