/*
 * Keeps the recent-file list in user-scope INI settings and shows it in menu actions. The
 * constructor reads up to capacity saved paths; Add puts a path's canonical form first, drops any
 * older entry for the same file, trims the list to capacity, then saves and refreshes the actions.
 * AddItems creates one action per place, and each action opens whatever path sits in its place
 * when it is clicked.
 */
#include "platform/widgets/krecentfilelist.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

namespace {
constexpr const char* kRecentGroup = "Recent File List";

// Keys are 1-based: index 0 is "File1".
QString FileKey(qsizetype index) { return QStringLiteral("File%1").arg(index + 1); }
}  // namespace

KRecentFileList::KRecentFileList(const QString& organization, const QString& application,
                                 int capacity, const QString& placeholder)
    : m_organization(organization),
      m_application(application),
      m_capacity(capacity),
      m_placeholder(placeholder) {
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, m_organization, m_application);
    settings.beginGroup(QString::fromUtf8(kRecentGroup));
    for (qsizetype i = 0; i < m_capacity; ++i) {
        const QString file = settings.value(FileKey(i)).toString();
        // Empty entries are skipped, so gaps in the saved list close up.
        if (!file.isEmpty()) {
            m_files.push_back(file);
        }
    }
}

QString KRecentFileList::CanonicalPath(const QString& path) {
    const QFileInfo file(path);
    const QString canonical = file.canonicalFilePath();
    // A path that does not exist has no canonical form, so its absolute, cleaned path stands in.
    return canonical.isEmpty() ? QDir::cleanPath(file.absoluteFilePath()) : canonical;
}

void KRecentFileList::Add(const QString& path) {
    if (path.isEmpty()) {
        return;
    }
    const QString canonical = CanonicalPath(path);
    m_files.removeIf([&canonical](const QString& listed) {
        // Listed paths are compared canonically as well, so two spellings of one file count once.
        return listed == canonical || CanonicalPath(listed) == canonical;
    });
    m_files.prepend(canonical);
    while (m_files.size() > m_capacity) {
        m_files.removeLast();
    }
    Save();
    UpdateItems();
}

void KRecentFileList::SetItems(std::vector<QAction*> items) {
    m_items = std::move(items);
    UpdateItems();
}

void KRecentFileList::AddItems(QMenu& menu, const ItemMaker& makeItem,
                               std::function<void(const QString&)> open) {
    std::vector<QAction*> items;
    for (int place = 0; place < m_capacity; ++place) {
        QAction* item = makeItem(place, [this, place, open] {
            // The path is looked up at click time, so a place that has emptied since does nothing.
            if (place < m_files.size()) open(m_files[place]);
        });
        menu.addAction(item);
        items.push_back(item);
    }
    SetItems(std::move(items));
}

void KRecentFileList::Save() const {
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, m_organization, m_application);
    settings.beginGroup(QString::fromUtf8(kRecentGroup));
    // The whole group is cleared first, so a shorter list leaves no stale keys behind.
    settings.remove(QString());
    for (qsizetype i = 0; i < m_files.size(); ++i) {
        settings.setValue(FileKey(i), m_files[i]);
    }
}

void KRecentFileList::UpdateItems() {
    for (size_t i = 0; i < m_items.size(); ++i) {
        QAction* item = m_items[i];
        const auto index = static_cast<qsizetype>(i);
        const bool used = index < m_files.size();
        // Unused places hide, except the first when there is a placeholder, which shows it
        // disabled.
        item->setVisible(used || (i == 0 && !m_placeholder.isEmpty()));
        item->setEnabled(used);
        // Used places read "&1 path", "&2 path" and so on, so the number doubles as the menu
        // accelerator.
        item->setText(used ? QStringLiteral("&%1 %2").arg(index + 1).arg(m_files[index]) : m_placeholder);
    }
}
