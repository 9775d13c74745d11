# Options shared by every target of ours: the warnings we keep clear of, errors with WEXO_WERROR.
function(wexo_target_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)
  if(WEXO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  target_compile_definitions(${target} PRIVATE QT_NO_CAST_FROM_ASCII QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)
endfunction()

# The system headers nearly every file of ours reads, parsed once per library instead of once per file.
set(WEXO_PCH_CORE <QObject> <QString> <QStringList> <QList> <QVariant> <QHash> <QMap> <QDateTime>
  <QJsonObject> <QJsonArray> <QJsonDocument> <QPointer> <QTimer> <algorithm> <functional> <memory>
  <optional> <vector>)

# A static library of one layer: sources under src/<layer>, headers included as "<layer>/file.h".
# PCH: the headers to precompile beyond the core set, when the layer has enough files to repay it.
function(wexo_layer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;PCH" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  wexo_target_options(${name})
  if(ARG_PCH)
    wexo_precompile(${name} ${ARG_PCH})
  endif()
endfunction()

# Precompiles the core headers and `headers` for `target`, unless WEXO_PCH is off.
function(wexo_precompile target)
  if(WEXO_PCH)
    target_precompile_headers(${target} PRIVATE ${WEXO_PCH_CORE} ${ARGN})
  endif()
endfunction()

# One precompiled header for every test program. GCC takes a precompiled header only where each macro
# defined when it was made is defined alike, and the tests differ in theirs (each module's QT_*_LIB,
# each folder's QT_TESTCASE_BUILDDIR): so it is made from the modules' include paths without their
# definitions, and holds no header that asks for one of those macros (QTest asks for QT_GUI_LIB).
function(wexo_test_pch)
  if(NOT WEXO_PCH OR TARGET wexo_test_pch)
    return()
  endif()
  find_package(Qt6 REQUIRED COMPONENTS Gui Network Qml Quick)
  add_library(wexo_test_pch OBJECT ${PROJECT_SOURCE_DIR}/cmake/test_pch.cpp)
  foreach(lib Qt6::Core Qt6::Gui Qt6::Network Qt6::Qml Qt6::Quick QCoro6::Core QCoro6::Network)
    target_include_directories(wexo_test_pch SYSTEM PRIVATE $<TARGET_PROPERTY:${lib},INTERFACE_INCLUDE_DIRECTORIES>)
  endforeach()
  target_compile_options(wexo_test_pch PRIVATE -fPIC)
  # Qt6::Core gives every test QT_NO_DEBUG outside Debug; the header is made with it alike, or GCC
  # passes it over in Release and RelWithDebInfo.
  target_compile_definitions(wexo_test_pch PRIVATE $<$<NOT:$<CONFIG:Debug>>:QT_NO_DEBUG>)
  wexo_target_options(wexo_test_pch)
  target_precompile_headers(wexo_test_pch PRIVATE ${WEXO_PCH_CORE} <QCoreApplication> <QGuiApplication>
    <QTemporaryDir> <QFile> <QDir> <QElapsedTimer> <QProcess> <QRegularExpression> <QUrl> <QImage> <QPainter>
    <QQuickItem> <QQuickWindow> <QQmlApplicationEngine> <QQmlComponent> <QAccessible> <QNetworkAccessManager>
    <QNetworkReply> <QCoro/QCoroTask> <QCoro/QCoroNetworkReply> <array> <chrono> <cmath> <string>)
endfunction()

# A QtTest executable run by ctest, headless, with our leak suppressions; LAUNCHER runs it through
# another command (a virtual display).
function(wexo_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;ENV;LAUNCHER" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  # wexo_test_day_clock (tests/support) puts the program's Clock on the test day before main().
  target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS} wexo_test_day_clock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  wexo_target_options(${name})
  wexo_test_pch()
  if(TARGET wexo_test_pch)
    target_precompile_headers(${name} REUSE_FROM wexo_test_pch)
  endif()
  add_test(NAME ${name} COMMAND ${ARG_LAUNCHER} $<TARGET_FILE:${name}>)
  set_tests_properties(${name} PROPERTIES
    TIMEOUT 120
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0;UBSAN_OPTIONS=print_stacktrace=1;${ARG_ENV}")
endfunction()
