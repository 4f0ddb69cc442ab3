#pragma once

#include <QDialog>
#include <functional>
#include <vector>

class QListWidget;
class QStackedWidget;

// A property sheet of the marker dialogs: a list of pages with icons beside
// the page shown, and OK (1) and Cancel (2). A page is loaded when it is
// first shown; OK first lets every shown page take its controls (a page
// that refuses is shown again and the sheet stays open), then lets every
// shown page write into its record. A page never shown writes nothing.
class KMPropertySheet : public QDialog {
public:
    static constexpr const char* kPageListName = "pages";

    explicit KMPropertySheet(const char* caption, QWidget* parent = nullptr);

    // The page is the sheet's child from then on. It offers OnInitDialog()
    // and OnOK(), and OnKillActive() when it can refuse its controls.
    template <class Page>
    void AddPage(Page* page) {
        std::function<bool()> take = [] { return true; };
        if constexpr (requires { page->OnKillActive(); }) take = [page] { return page->OnKillActive(); };
        Add({page, [page] { page->OnInitDialog(); }, std::move(take), [page] { page->OnOK(); }});
    }
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    QWidget* GetPage(int index) const { return m_pages[static_cast<size_t>(index)].page; }
    // Shows the page, loading it the first time.
    void SetActivePage(int index);
    int GetActiveIndex() const;
    bool WasShown(int index) const { return m_pages[static_cast<size_t>(index)].shown; }

    void accept() override;

private:
    struct Entry {
        QWidget* page;
        std::function<void()> init;
        std::function<bool()> take;
        std::function<void()> store;
        bool shown = false;
    };
    void Add(Entry entry);

    std::vector<Entry> m_pages;
    QListWidget* m_list;
    QStackedWidget* m_stack;
};
