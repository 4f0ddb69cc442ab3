/*
 * Builds the format bar's controls by id and finds them again through the bar list the hooks
 * supply. ReplaceControl swaps a widget action named with the id for a freshly built, filled
 * control, and the getters and setters then act on the controls they find. Colours are kept here,
 * not in the buttons, so a pick reaches every button of that id. A combo choice made while the
 * hooks report the id as waiting is held until ReplaceControl builds the combo. User picks reach
 * the owner only through the send hook, called with the control's id.
 */
#include "apps/draftor/widgets/draftortoolbarcontrols.h"

#include <QComboBox>
#include <QFontComboBox>
#include <QLineEdit>
#include <QToolBar>
#include <QWidgetAction>
#include <algorithm>

#include "apps/draftor/widgets/ccolormenubutton.h"
#include "apps/draftor/widgets/cimagecombobox.h"
#include "core/draw/shape/kishape.h"
#include "core/draw/shape/kshapetable.h"
#include "core/model/registry/kglobaldata.h"
#include "platform/text/knumbertext.h"

namespace {
// Each name becomes one item, added only when the combo is built filled.
constexpr const char* kGradeTypes[] = {"自动放码", "点放码", "线放码", "自动放码+点放码"};
// Font sizes in points; the combo reports twips.
constexpr int kFontPoints[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
constexpr int kTwipsPerPoint = 20;
// These are the sentinels of TextTwips and of the size properties: -1 for no text and -2 for text
// that is not a number. Real sizes are 0 or more.
constexpr int kEmptySize = -1;
constexpr int kBadSize = -2;
// The twips the font-size combo showed before its current text.
constexpr const char* kPreviousTwips = "previousTwips";
// Holds the twips of the combo's current text, so the value before it can be saved as the previous
// one.
constexpr const char* kShownTwips = "shownTwips";

// Example: "10.5" gives 210 twips and "12" gives 240. An empty text gives kEmptySize and "12pt"
// gives kBadSize. Any fraction of a twip is cut, not rounded.
int TextTwips(const QString& text) {
    const std::string trimmed(KNumberText::Trim(text.toStdString()));
    if (trimmed.empty()) {
        return kEmptySize;
    }
    const bool numeric = std::ranges::all_of(trimmed, [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
    if (!numeric) {
        return kBadSize;
    }
    return static_cast<int>(KNumberText::ParseDouble(trimmed) * kTwipsPerPoint);
}

// Clearing first drops any size that SetFontSizes appended earlier.
void FillFontSizes(QComboBox& combo) {
    combo.clear();
    for (const int points : kFontPoints) {
        combo.addItem(QString::number(points));
    }
}

}  // namespace

DraftorToolbarControls::DraftorToolbarControls(Hooks hooks) : m_hooks(std::move(hooks)) {}

QComboBox* DraftorToolbarControls::MakeCombo(int width, bool editable) {
    auto* combo = new QComboBox;
    combo->setEditable(editable);
    combo->setFixedWidth(width);
    return combo;
}

CColorMenuButton* DraftorToolbarControls::MakeColorButton(unsigned id) {
    // Any id other than kLineColor gets the text-colour title.
    auto* button = new CColorMenuButton(id, id == kLineColor ? QStringLiteral("线颜色") : QStringLiteral("文字颜色"));
    button->SetColor(GetColor(id));
    // The colour is stored and shown on every button of the id before the owner is told.
    button->SetPickHandler([this, id](const QColor& color) {
        SetColor(id, color);
        if (m_hooks.send) {
            m_hooks.send(id);
        }
    });
    return button;
}

// With filled false, the grade and symbol combos are built empty at their full width. An id with
// no control here gives null.
QWidget* DraftorToolbarControls::MakeControl(unsigned id, bool filled) {
    QComboBox* combo = nullptr;
    switch (id) {
    case kLineColor:
    case kTextColor: return MakeColorButton(id);
    case kLineType:
        combo = new CLineComboBox;
        combo->setFixedWidth(90);
        break;
    case kCutType:
        combo = new CCutComboBox;
        combo->setFixedWidth(45);
        break;
    case kFontName: {
        auto* fonts = new QFontComboBox;
        fonts->setEditable(false);
        fonts->setFixedWidth(120);
        combo = fonts;
        break;
    }
    case kFontSize:
        combo = MakeCombo(60, false);
        FillFontSizes(*combo);
        // This is always 160 after the fill, the first listed size of 8 points.
        combo->setProperty(kShownTwips, combo->count() > 0 ? kFontPoints[0] * kTwipsPerPoint : kEmptySize);
        combo->setProperty(kPreviousTwips, kEmptySize);
        // The size shown before the choice is what a bad choice falls back to.
        QObject::connect(combo, &QComboBox::currentTextChanged, combo, [combo](const QString& text) {
            // Example: with 8 shown (160 twips), choosing 12 leaves previous at 160 and shown at
            // 240, and GetFontSize reports both.
            combo->setProperty(kPreviousTwips, combo->property(kShownTwips));
            combo->setProperty(kShownTwips, TextTwips(text));
        });
        break;
    case kGradeType:
        combo = MakeCombo(90, false);
        for (const char* text : kGradeTypes) {
            if (filled) {
                combo->addItem(QString::fromUtf8(text));
            }
        }
        break;
    case kSymbolType:
        combo = MakeCombo(90, false);
        // A missing shape table leaves the list empty, and a null shape gives an empty item rather
        // than failing.
        if (const KShapeTable* shapes = KGlobalData::GetShapeTable(); filled && shapes) {
            for (int i = 0; i < shapes->GetShapeCount(); ++i) {
                const KIShape* shape = shapes->GetAtShape(i);
                combo->addItem(QString::fromStdString(shape ? shape->GetName() : std::string()));
            }
        }
        break;
    case kSymbolSize:
        combo = MakeCombo(90, true);
        // Typed sizes are never added to the list, which offers 1 up to kSymbolSizes; each
        // keystroke is sent at once instead.
        combo->setInsertPolicy(QComboBox::NoInsert);
        for (int i = 1; filled && i <= kSymbolSizes; ++i) {
            combo->addItem(QString::number(i));
        }
        QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, combo, [this, id] {
            if (m_hooks.send) {
                m_hooks.send(id);
            }
        });
        break;
    default: return nullptr;
    }
    // The object name is the id. activated sends the id whenever the user picks an item, even the
    // item already chosen.
    combo->setObjectName(QString::number(id));
    combo->setFocusPolicy(Qt::StrongFocus);
    QObject::connect(combo, &QComboBox::activated, combo, [this, id] {
        if (m_hooks.send) {
            m_hooks.send(id);
        }
    });
    return combo;
}

bool DraftorToolbarControls::ReplaceControl(QToolBar& bar, unsigned id) {
    const QString name = QString::number(id);
    for (QAction* old : bar.actions()) {
        // Only widget actions named with the id qualify. The first one is replaced and any others
        // are left.
        if (old->objectName() != name || !qobject_cast<QWidgetAction*>(old)) {
            continue;
        }
        QWidget* control = MakeControl(id, true);
        // The control is inserted before the old action, so it takes that place in the bar's
        // order.
        QAction* fresh = bar.insertWidget(old, control);
        fresh->setObjectName(name);
        bar.removeAction(old);
        delete old;
        // A choice held while the id was waiting is applied if it is within the new list, and it
        // is dropped either way.
        const auto choice = m_waitingChoices.find(id);
        if (choice != m_waitingChoices.end()) {
            auto* combo = qobject_cast<QComboBox*>(control);
            if (combo && choice->second >= 0 && choice->second < combo->count()) {
                combo->setCurrentIndex(choice->second);
            }
            m_waitingChoices.erase(choice);
        }
        return true;
    }
    return false;
}

std::vector<QWidget*> DraftorToolbarControls::FindControls(unsigned id) const {
    std::vector<QWidget*> found;
    // Without a bars hook nothing can be found, so every getter reports none.
    if (!m_hooks.bars) {
        return found;
    }
    const QString name = QString::number(id);
    for (QToolBar* bar : m_hooks.bars(id)) {
        for (QAction* action : bar->actions()) {
            auto* control = qobject_cast<QWidgetAction*>(action);
            if (control && action->objectName() == name) {
                if (QWidget* widget = bar->widgetForAction(action)) {
                    found.push_back(widget);
                }
            }
        }
    }
    return found;
}

QComboBox* DraftorToolbarControls::FirstCombo(unsigned id) const {
    // Bars are searched in the order the hook gives, and every single-value getter reads the first
    // combo found.
    for (QWidget* control : FindControls(id)) {
        if (auto* combo = qobject_cast<QComboBox*>(control)) {
            return combo;
        }
    }
    return nullptr;
}

void DraftorToolbarControls::SetColor(unsigned id, const QColor& color) {
    // The colour is stored even when no button exists, so a button built later starts with it.
    m_colors[id] = color;
    for (QWidget* control : FindControls(id)) {
        if (auto* button = dynamic_cast<CColorMenuButton*>(control)) {
            button->SetColor(color);
        }
    }
}

QColor DraftorToolbarControls::GetColor(unsigned id) const {
    const auto found = m_colors.find(id);
    // An id that was never set reads as black.
    return found == m_colors.end() ? QColor(Qt::black) : found->second;
}

std::optional<int> DraftorToolbarControls::GetComboIndex(unsigned id) const {
    const QComboBox* combo = FirstCombo(id);
    return combo ? std::optional(combo->currentIndex()) : std::nullopt;
}

std::optional<std::string> DraftorToolbarControls::GetComboText(unsigned id) const {
    const QComboBox* combo = FirstCombo(id);
    return combo ? std::optional(combo->currentText().toStdString()) : std::nullopt;
}

std::optional<std::string> DraftorToolbarControls::GetComboItemText(unsigned id, int index) const {
    const QComboBox* combo = FirstCombo(id);
    if (!combo || index < 0 || index >= combo->count()) {
        return std::nullopt;
    }
    return combo->itemText(index).toStdString();
}

bool DraftorToolbarControls::SelectComboItem(unsigned id, int index) {
    // While the id is waiting, the index is only remembered and reported as done; ReplaceControl
    // applies it later.
    if (m_hooks.waiting && m_hooks.waiting(id)) {
        m_waitingChoices[id] = index;
        return true;
    }
    return DraftorBarControls::SelectComboItem(id, index);
}

bool DraftorToolbarControls::SelectComboText(unsigned id, const std::string& text) {
    bool any = false;
    const QString wanted = QString::fromStdString(text);
    for (QWidget* control : FindControls(id)) {
        if (auto* combo = qobject_cast<QComboBox*>(control)) {
            // Every combo of the id with the exact text is switched, and the others keep their
            // choice. Signals are not blocked, so font-size combos update their tracked sizes.
            const int index = combo->findText(wanted, Qt::MatchExactly);
            if (index >= 0) {
                combo->setCurrentIndex(index);
                any = true;
            }
        }
    }
    return any;
}

std::optional<KColorRef> DraftorToolbarControls::GetButtonColor(unsigned id) const {
    // A colour is reported only while some control of the id is on a bar; the colour itself is the
    // stored one.
    if (FindControls(id).empty()) {
        return std::nullopt;
    }
    const QColor color = GetColor(id);
    return KRgb(color.red(), color.green(), color.blue());
}

std::optional<DraftorBarControls::Font> DraftorToolbarControls::GetFont(unsigned id) const {
    const QComboBox* combo = FirstCombo(id);
    if (!combo) {
        return std::nullopt;
    }
    // Qt names no character set: the default one, pitch and family 0.
    return Font{combo->currentText().toStdString(), 1, 0};
}

std::optional<DraftorBarControls::FontSize> DraftorToolbarControls::GetFontSize(unsigned id) const {
    const QComboBox* combo = FirstCombo(id);
    if (!combo) {
        return std::nullopt;
    }
    // The current size may be kEmptySize or kBadSize; the previous size is the one a caller can
    // fall back to.
    return FontSize{TextTwips(combo->currentText()), combo->property(kPreviousTwips).toInt()};
}

// Example: 240 twips shows 12 and selects it, and 210 also shows 10 because the division
// truncates. 1000 shows 50, which is appended and selected. 0 matches no item and is not added, so
// the combo is left with no selection.
void DraftorToolbarControls::SetFontSizes(unsigned id, const std::string&, int twips) {
    const QString shown = QString::number(twips / kTwipsPerPoint);
    for (QWidget* control : FindControls(id)) {
        if (auto* combo = qobject_cast<QComboBox*>(control)) {
            // Signals are blocked while refilling, so the shown size is set here by hand and the
            // previous size stays as it was.
            const QSignalBlocker quiet(combo);
            FillFontSizes(*combo);
            int index = combo->findText(shown);
            if (index < 0 && twips > 0) {
                combo->addItem(shown);
                index = combo->count() - 1;
            }
            combo->setCurrentIndex(index);
            combo->setProperty(kShownTwips, TextTwips(combo->currentText()));
        }
    }
}

void DraftorToolbarControls::FocusView() {
    // Nothing happens without a focusView hook.
    if (m_hooks.focusView) {
        m_hooks.focusView();
    }
}
