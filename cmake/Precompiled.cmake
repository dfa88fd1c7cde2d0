# Precompiled headers (TALLYVANE_PCH, set by ./test): the standard library,
# Qt and GoogleTest headers that most sources include are parsed once per
# group of targets with the same compile options instead of once per source.
# Off by default, so that a normal build still finds a source that misses an
# #include of its own.
#
# GCC takes a precompiled header only where each macro defined when it was
# made is defined alike: each group's header is made by a target of its own
# that has only the definitions every member of the group shares.

set(tallyvane_std_headers <algorithm> <array> <cmath> <cstdint> <functional> <limits> <memory> <optional>
    <stdexcept> <string> <string_view> <utility> <vector>)
set(tallyvane_qt_core_headers ${tallyvane_std_headers} <QDate> <QDir> <QFile> <QFileInfo> <QList> <QLocale>
    <QObject> <QPointer> <QString> <QStringList>)
set(tallyvane_widget_headers ${tallyvane_qt_core_headers} <QAction> <QApplication> <QComboBox> <QDialog>
    <QGroupBox> <QHeaderView> <QKeyEvent> <QLabel> <QLineEdit> <QMenu> <QPainter> <QPlainTextEdit> <QPrinter>
    <QPushButton> <QRadioButton> <QStyle> <QTableView> <QWidget>)
set(tallyvane_engine_test_headers ${tallyvane_qt_core_headers} <gtest/gtest.h>)
set(tallyvane_window_test_headers ${tallyvane_widget_headers} <gtest/gtest.h> <QProcess> <QRegularExpression>
    <QTemporaryDir> <QTest> <QTimer>)

# tallyvane_precompile(GROUP HEADERS headers... LIBRARIES libs... [TEST_CODE] TARGETS targets...)
# makes the group's header in a target that links `libs` (for their include
# directories and definitions) and lets each of `targets` use it.
function(tallyvane_precompile group)
    cmake_parse_arguments(PARSE_ARGV 1 arg "TEST_CODE" "" "HEADERS;LIBRARIES;TARGETS")
    set(maker tallyvane_pch_${group})
    set(source ${CMAKE_BINARY_DIR}/pch/${group}.cpp)
    file(WRITE ${source} "")
    add_library(${maker} STATIC ${source})
    set_target_properties(${maker} PROPERTIES AUTOMOC OFF)
    target_link_libraries(${maker} PRIVATE ${arg_LIBRARIES})
    if(arg_TEST_CODE)
        tallyvane_test_code(${maker})
    else()
        tallyvane_warnings(${maker})
    endif()
    target_precompile_headers(${maker} PRIVATE ${arg_HEADERS})
    # Without its time stamp Clang's header can be cached by ccache.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        target_compile_options(${maker} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
    endif()
    foreach(target IN LISTS arg_TARGETS)
        if(TARGET ${target})
            target_precompile_headers(${target} REUSE_FROM ${maker})
        endif()
    endforeach()
endfunction()
