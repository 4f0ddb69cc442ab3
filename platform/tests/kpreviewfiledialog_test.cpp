// The open dialogs with a preview panel open wide enough for what they show.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QHeaderView>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include "platform/testing/kwidgettestapplication.h"
#include "platform/widgets/kcontrolid.h"
#include "platform/widgets/kpreviewfiledialog.h"

namespace {

class PreviewDialog : public KPreviewFileDialog {
public:
    PreviewDialog() : KPreviewFileDialog(1065, 1066, nullptr) {}
    void SelectionChanged(const QString& path) override { m_selections.push_back(path); }
    QStringList m_selections;
};

class PreviewFileDialog : public KWidgetTest {};

// The width the folder box gives its text.
int TextRoom(const QComboBox& box) {
    QStyleOptionComboBox option;
    option.initFrom(&box);
    option.editable = box.isEditable();
    return box.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &box).width();
}

QRect InDialog(const QWidget& dialog, const QWidget& child) {
    return QRect(child.mapTo(&dialog, QPoint()), child.size());
}

}  // namespace

// The test screen is 800 pixels wide, narrower than Qt's own columns, the
// side bar and the panel together: with the name column narrowed as a user
// may leave it (the dialog keeps it in its state) all of it fits; with Qt's
// columns the dialog takes the screen's whole width.
TEST_F(PreviewFileDialog, OpensWideEnoughForTheFolderTheColumnsAndThePanel) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const int nameColumn : {0, 150}) {
        PreviewDialog dialog;
        dialog.setDirectory(folder.path());
        auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(list, nullptr);
        if (nameColumn > 0) list->header()->resizeSection(0, nameColumn);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        QCoreApplication::processEvents();

        const auto* box = dialog.findChild<QComboBox*>(QStringLiteral("lookInCombo"));
        const QWidget* area = FindControl<QWidget>(&dialog, 1065);
        ASSERT_NE(box, nullptr);
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(box->currentText(), folder.path());
        EXPECT_GE(TextRoom(*box), box->fontMetrics().horizontalAdvance(box->currentText())) << box->width();
        EXPECT_TRUE(list->isVisible());
        EXPECT_TRUE(dialog.rect().contains(InDialog(dialog, *list)));
        EXPECT_TRUE(dialog.rect().contains(InDialog(dialog, *area)));
        EXPECT_GT(InDialog(dialog, *area).left(), InDialog(dialog, *list).right());
        const QRect screen = dialog.screen()->availableGeometry();
        EXPECT_TRUE(screen.contains(dialog.frameGeometry())) << dialog.frameGeometry().x();
        if (nameColumn > 0) {
            EXPECT_LE(list->header()->length(), list->viewport()->width());
        } else {
            ASSERT_GT(list->header()->length(), list->viewport()->width()) << "the screen must be too narrow";
            EXPECT_EQ(dialog.frameGeometry().width(), screen.width());
        }
    }
}
