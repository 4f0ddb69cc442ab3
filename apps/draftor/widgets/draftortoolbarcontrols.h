#pragma once

#include <QColor>
#include <QString>
#include <functional>
#include <map>
#include <vector>

#include "apps/draftor/view/draftorbarcontrols.h"

class QComboBox;
class QToolBar;
class QWidget;
class CColorMenuButton;

// The controls that stand on the toolbars in place of buttons (grading
// method, symbol shape and size, line and cut type, colours, font and font
// size), made here and found again by command id over every bar of the
// window, user toolbars included. Choosing in a combo, typing into the symbol
// size or picking a colour sends the control's command. The colour of each
// colour command is kept here for the run.
class DraftorToolbarControls : public DraftorBarControls {
public:
    static constexpr unsigned kGradeType = 5304;
    static constexpr unsigned kLineType = 32882;
    static constexpr unsigned kLineColor = 32883;
    static constexpr unsigned kFontName = 32884;
    static constexpr unsigned kFontSize = 32885;
    static constexpr unsigned kTextColor = 32886;
    static constexpr unsigned kCutType = 32946;
    static constexpr unsigned kSymbolType = 32929;
    static constexpr unsigned kSymbolSize = 32930;
    static constexpr int kSymbolSizes = 20;

    struct Hooks {
        // The window's toolbars in their order, each bar that will hold the
        // command's control built.
        std::function<std::vector<QToolBar*>(unsigned command)> bars;
        // Runs a command as its button would.
        std::function<void(unsigned)> send;
        std::function<void()> focusView;
        // Whether a bar that will hold the command's control waits to be
        // built.
        std::function<bool(unsigned command)> waiting;
    };

    explicit DraftorToolbarControls(Hooks hooks);

    // A new control for the id. The grading, symbol and symbol-size combos
    // are left empty unless filled: only their own bars fill them.
    QWidget* MakeControl(unsigned id, bool filled);
    // Puts a fresh filled control in place of the bar's control of the id;
    // false when the bar has none.
    bool ReplaceControl(QToolBar& bar, unsigned id);
    // Shows the colour on every button of the id and keeps it.
    void SetColor(unsigned id, const QColor& color);
    QColor GetColor(unsigned id) const;
    // Every control of the id, bars in order.
    std::vector<QWidget*> FindControls(unsigned id) const;

    std::optional<int> GetComboIndex(unsigned id) const override;
    std::optional<std::string> GetComboText(unsigned id) const override;
    std::optional<std::string> GetComboItemText(unsigned id, int index) const override;
    bool SelectComboText(unsigned id, const std::string& text) override;
    // A bar still to be built keeps the choice until it builds the combo.
    bool SelectComboItem(unsigned id, int index) override;
    std::optional<KColorRef> GetButtonColor(unsigned id) const override;
    std::optional<Font> GetFont(unsigned id) const override;
    std::optional<FontSize> GetFontSize(unsigned id) const override;
    void SetFontSizes(unsigned id, const std::string& faceName, int twips) override;
    void FocusView() override;

private:
    QComboBox* FirstCombo(unsigned id) const;
    static QComboBox* MakeCombo(int width, bool editable);
    CColorMenuButton* MakeColorButton(unsigned id);

    Hooks m_hooks;
    std::map<unsigned, QColor> m_colors;
    // Items chosen for combos of bars still to be built, chosen when the bar
    // builds them.
    std::map<unsigned, int> m_waitingChoices;
};
