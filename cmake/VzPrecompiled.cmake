# Precompiled headers: the heavy outside headers most sources of a target
# include (the standard library, Qt, GoogleTest), parsed once per target
# instead of once per source. Each list holds only what every target of its
# kind already links, so a header a source forgets to include is still found
# the same way in every build.

option(VZ_PRECOMPILE_HEADERS "Precompile the common outside headers of each target" ON)

set(VZ_PCH_STANDARD
  <algorithm> <array> <charconv> <chrono> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib>
  <cstring> <filesystem> <fstream> <functional> <limits> <map> <memory> <optional> <set>
  <span> <string> <string_view> <system_error> <unordered_map> <unordered_set> <utility>
  <vector>)
# Qt Gui reaches every target through the platform layer.
set(VZ_PCH_GUI <QImage> <QPainter> <QString>)
set(VZ_PCH_WIDGETS
  <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QHeaderView> <QKeyEvent>
  <QLabel> <QLineEdit> <QListWidget> <QMenu> <QMouseEvent> <QPushButton> <QRadioButton>
  <QScrollBar> <QSettings> <QTableWidget> <QToolBar> <QVBoxLayout> <QWidget>)
set(VZ_PCH_TESTS <gtest/gtest.h>)
set(VZ_PCH_QT_TESTS <QTest>)

# vz_precompile(<target> [WIDGETS] [TESTS] [QT_TESTS])
# Model code stays free of Qt's keywords (emit, slots …): only targets that
# see Qt Widgets get the Qt headers beyond Gui's image and painter.
function(vz_precompile target)
  if(NOT VZ_PRECOMPILE_HEADERS)
    return()
  endif()
  cmake_parse_arguments(ARG "WIDGETS;TESTS;QT_TESTS" "" "" ${ARGN})
  set(headers ${VZ_PCH_STANDARD})
  if(ARG_WIDGETS)
    list(APPEND headers ${VZ_PCH_GUI} ${VZ_PCH_WIDGETS})
  endif()
  if(ARG_TESTS)
    list(APPEND headers ${VZ_PCH_TESTS})
  endif()
  if(ARG_QT_TESTS)
    list(APPEND headers ${VZ_PCH_QT_TESTS})
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
