#pragma once

#include <QCoro/QCoroTask>
#include <QUrl>

class QGuiApplication;
class QQmlApplicationEngine;
class QQmlEngine;

// Makes the Wexo.Ui module available to `engine`: its C++ types, its theme and session singletons,
// and its QML screens and controls. Needs the preference store open and the identity texts set.
void registerUi(QQmlEngine& engine);

// The window the program shows; tests load the same file.
QUrl shippedRoot();

// Starts the program in `engine`: sets the look (prepareLook) and opens the preferences (startUp) while
// the window's screens are read in the background, then loads the shipped window. Rethrows what
// startUp throws.
QCoro::Task<void> startShippedWindow(QGuiApplication& app, QQmlApplicationEngine& engine);
