#pragma once

#include <QFile>
#include <QString>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <string>

// A harmless outside program for the user-tools tests: a shell script that
// writes its working folder and then its arguments, one a line in brackets,
// to "argv.txt" beside itself, renaming the list into place once complete.
namespace KArgvScript {
inline std::filesystem::path Write(const std::filesystem::path& folder) {
    const std::filesystem::path script = folder / "argv.sh";
    std::ofstream(script) << "#!/bin/sh\n"
                             "out=\"$(dirname \"$0\")/argv.txt\"\n"
                             "pwd > \"$out.part\"\n"
                             "for a in \"$@\"; do printf '[%s]\\n' \"$a\" >> \"$out.part\"; done\n"
                             "mv \"$out.part\" \"$out\"\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    return script;
}

// The list the script in the folder wrote, once it is there; empty when it
// never came. Taken away, so the next run writes a new one.
inline std::string Wait(const std::filesystem::path& folder) {
    const QString path = QString::fromStdString((folder / "argv.txt").string());
    if (!QTest::qWaitFor([&path] { return QFile::exists(path); }, 10000)) {
        return {};
    }
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const std::string text = file.readAll().toStdString();
    file.close();
    QFile::remove(path);
    return text;
}
}  // namespace KArgvScript
