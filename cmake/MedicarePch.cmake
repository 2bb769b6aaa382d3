# Precompiled headers. The standard, Qt and test headers that source files start with are parsed
# once for the whole build instead of once per file: every library, program and test program
# reuses one of three precompiled headers, chosen by what it links (Qt Core only, Qt Widgets, or
# Qt Widgets and GoogleTest). A precompiled header is valid only for files compiled with the same
# Qt definitions, hence three.
#
#   medicare_pch(<target>)   after the target's target_link_libraries()
#
# Configure with -DMEDICARE_PCH=OFF to build without them (to check that every file includes
# what it uses).

option(MEDICARE_PCH "Precompile the common headers" ON)

set(MEDICARE_PCH_CORE_HEADERS
  <algorithm> <array> <cmath> <functional> <memory> <optional> <stdexcept> <utility> <variant> <vector>
  <QByteArray> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QObject> <QRegularExpression>
  <QString> <QStringList> <QVariant>)
set(MEDICARE_PCH_WIDGETS_HEADERS
  <QApplication> <QComboBox> <QDialog> <QHBoxLayout> <QHeaderView> <QKeyEvent> <QLabel> <QLineEdit>
  <QPainter> <QPushButton> <QTableWidget> <QVBoxLayout> <QWidget>)

# One precompiled header, made once, compiled with the options of the targets that reuse it.
function(_medicare_pch_base name links headers)
  if(TARGET ${name})
    return()
  endif()
  set(source ${CMAKE_BINARY_DIR}/${name}.cpp)
  if(NOT EXISTS ${source})
    file(WRITE ${source} "// The translation unit that carries a precompiled header.\n")
  endif()
  add_library(${name} STATIC ${source})
  # It holds no class for moc: its moc step and the empty file that step makes cost a build for
  # nothing (each compiled with a precompiled header of its own).
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  target_link_libraries(${name} PRIVATE ${links})
  if("GTest::gtest" IN_LIST links)
    target_compile_options(${name} PRIVATE ${MEDICARE_TEST_COMPILE_OPTIONS})
  endif()
  target_precompile_headers(${name} PRIVATE ${headers})
endfunction()

# Every library whose compile options reach a target: those it links, and those they link
# publicly (what a library links privately stays inside it).
function(_medicare_pch_links target property out)
  set(seen ${${out}})
  get_target_property(links ${target} ${property})
  if(links)
    foreach(lib IN LISTS links)
      if(lib MATCHES "^\\$<" OR NOT TARGET ${lib} OR lib IN_LIST seen)
        continue()
      endif()
      list(APPEND seen ${lib})
      _medicare_pch_links(${lib} INTERFACE_LINK_LIBRARIES seen)
    endforeach()
  endif()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Test code is compiled without optimisation: it is mostly calls into the libraries, which keep
# theirs, and optimising it costs more build time than it saves test time. The precompiled header
# of the tests is made with the same option, or the compiler would refuse it.
set(MEDICARE_TEST_COMPILE_OPTIONS $<$<NOT:$<CONFIG:Debug>>:-O0>)

function(medicare_pch target)
  set(links)
  _medicare_pch_links(${target} LINK_LIBRARIES links)
  if("GTest::gtest" IN_LIST links)
    target_compile_options(${target} PRIVATE ${MEDICARE_TEST_COMPILE_OPTIONS})
  endif()
  if(NOT MEDICARE_PCH)
    return()
  endif()
  if("Qt6::Widgets" IN_LIST links AND "GTest::gtest" IN_LIST links)
    _medicare_pch_base(medicare_pch_tests "Qt6::Widgets;GTest::gtest"
                       "${MEDICARE_PCH_CORE_HEADERS};${MEDICARE_PCH_WIDGETS_HEADERS};<gtest/gtest.h>")
    set(base medicare_pch_tests)
  elseif("Qt6::Widgets" IN_LIST links)
    _medicare_pch_base(medicare_pch_widgets "Qt6::Widgets"
                       "${MEDICARE_PCH_CORE_HEADERS};${MEDICARE_PCH_WIDGETS_HEADERS}")
    set(base medicare_pch_widgets)
  elseif("Qt6::Core" IN_LIST links)
    _medicare_pch_base(medicare_pch_core "Qt6::Core" "${MEDICARE_PCH_CORE_HEADERS}")
    set(base medicare_pch_core)
  else()
    return()
  endif()
  target_precompile_headers(${target} REUSE_FROM ${base})
endfunction()
