#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QAction;
class QMenu;

// The recent files a main window's File menu offers: kept, newest first, in
// the "Recent File List" group (File1, File2, ...) of the program's settings
// file, and shown in a fixed row of menu items as "&1 path", "&2 path", ....
// Each file is kept once, by its absolute canonical path, so an entry opens
// from any working folder. With no file the first item stays, disabled, with
// the placeholder text; without a placeholder it hides like the others.
class KRecentFileList {
public:
    // The settings file is the user's INI file of organization/application;
    // the list is read from it here.
    KRecentFileList(const QString& organization, const QString& application, int capacity,
                    const QString& placeholder);

    const QStringList& GetFiles() const { return m_files; }

    // The path, made absolute and canonical, put first (moved there when the
    // file is listed under any spelling), the list cut to its capacity, saved
    // and shown. An empty path is ignored.
    void Add(const QString& path);
    // The absolute path with symbolic links and "." and ".." resolved; for a
    // file that does not exist, the cleaned absolute path.
    static QString CanonicalPath(const QString& path);

    // The menu items that show the files, one a place in order; the window
    // owns them and they must outlive the list's use of them.
    void SetItems(std::vector<QAction*> items);
    // Makes the row of items, one a place, and adds them to the menu: makeItem
    // gives the window's item for a place with the handler it runs, which
    // opens the place's file through open.
    using ItemMaker = std::function<QAction*(int place, std::function<void()> handler)>;
    void AddItems(QMenu& menu, const ItemMaker& makeItem, std::function<void(const QString&)> open);

private:
    void Save() const;
    void UpdateItems();

    QString m_organization;
    QString m_application;
    int m_capacity;
    QString m_placeholder;
    QStringList m_files;
    std::vector<QAction*> m_items;
};
