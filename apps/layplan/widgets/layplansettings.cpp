/*
 * Keeps both the program's settings and the older ones in per-user INI files under one
 * organisation name, told apart only by application name.
 */
#include "apps/layplan/widgets/layplansettings.h"

#include <QFileInfo>

#include "apps/layplan/app/layplantitles.h"

QString LayplanSettings::Organization() { return QString::fromUtf8(LayplanTitles::kSettingsName); }

QString LayplanSettings::Application() { return QString::fromUtf8(LayplanTitles::kAppTitle); }

void LayplanSettings::TakeOverOlder() {
    const std::unique_ptr<QSettings> settings = Open();
    // If the program's file already exists, the takeover already ran or settings were saved, so
    // nothing is copied.
    if (QFileInfo::exists(settings->fileName())) return;
    const QSettings older(QSettings::IniFormat, QSettings::UserScope, Organization(),
                          QString::fromUtf8(LayplanTitles::kOlderSettingsName));
    if (!QFileInfo::exists(older.fileName())) return;
    // Copies every key with its value. sync forces the write at once rather than on destruction.
    for (const QString& key : older.allKeys()) settings->setValue(key, older.value(key));
    settings->sync();
}

std::unique_ptr<QSettings> LayplanSettings::Open() {
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, Organization(), Application());
}
