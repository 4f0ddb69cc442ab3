/*
 * Keeps the class registration tree in an INI file through QSettings, with each key stored as a
 * group and each value as an entry in it. Every call takes one process-wide mutex and opens a
 * fresh QSettings on the current file. Calls that write sync before they return and report the
 * store's status, so a failed write gives false. The file is the one UseFile set, or a user-scope
 * default when no path is set.
 */
#include "platform/component/kcomregistry.h"

#include <QSettings>
#include <memory>
#include <mutex>

namespace {

// Function-local statics are built on first use, so the mutex and the path exist before any call,
// whatever order static objects are built in; every registry call shares them.
std::mutex& RegistryMutex() {
    static std::mutex mutex;
    return mutex;
}

std::filesystem::path& RegistryFile() {
    static std::filesystem::path file;
    return file;
}

// A new store is opened on each call, so a path set by UseFile takes effect on the very next call.
std::unique_ptr<QSettings> OpenStore() {
    if (RegistryFile().empty()) {
        return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                           QStringLiteral("vzsuite"),
                                           QStringLiteral("ComponentClasses"));
    }
    return std::make_unique<QSettings>(QString::fromStdString(RegistryFile().string()),
                                       QSettings::IniFormat);
}

// A key's values lie in the group of the key; the default value under "@",
// a name no registry script uses.
QString ValuePath(const std::string& key, const std::string& name) {
    // For example, key "CLSID/{...}/InprocServer32" with name "ThreadingModel" gives
    // "CLSID/{...}/InprocServer32/ThreadingModel", and the default value (name "") gives
    // "CLSID/{...}/InprocServer32/@".
    return QString::fromStdString(key + "/" + (name.empty() ? std::string("@") : name));
}

}  // namespace

namespace KComRegistry {

void UseFile(const std::filesystem::path& file) {
    std::lock_guard lock(RegistryMutex());
    RegistryFile() = file;
}

std::filesystem::path File() {
    std::lock_guard lock(RegistryMutex());
    return RegistryFile();
}

bool SetValue(const std::string& key, const std::string& name, const std::string& value) {
    std::lock_guard lock(RegistryMutex());
    auto store = OpenStore();
    store->setValue(ValuePath(key, name), QString::fromStdString(value));
    store->sync();
    // sync writes the change to the file, so a failed write shows up here as a status other than
    // NoError.
    return store->status() == QSettings::NoError;
}

bool GetValue(const std::string& key, const std::string& name, std::string& value) {
    std::lock_guard lock(RegistryMutex());
    auto store = OpenStore();
    const QVariant stored = store->value(ValuePath(key, name));
    // A missing entry gives an invalid QVariant, so the call returns false and value keeps what it
    // held.
    if (!stored.isValid()) return false;
    value = stored.toString().toStdString();
    return true;
}

bool KeyExists(const std::string& key) {
    std::lock_guard lock(RegistryMutex());
    auto store = OpenStore();
    store->beginGroup(QString::fromStdString(key));
    // allKeys lists entries at any depth inside the group, so a key that holds only subkeys still
    // counts as existing.
    return !store->allKeys().isEmpty();
}

bool DeleteKey(const std::string& key) {
    std::lock_guard lock(RegistryMutex());
    auto store = OpenStore();
    // Removing a group also removes every entry and subgroup under it.
    store->remove(QString::fromStdString(key));
    store->sync();
    return store->status() == QSettings::NoError;
}

}  // namespace KComRegistry
