#pragma once

#include <QUrl>

class QQmlEngine;

// Makes the Wexo.Ui module available to `engine`: its C++ types, its theme and session singletons,
// and its QML screens and controls. Needs the preference store open and the identity texts set.
void registerUi(QQmlEngine& engine);

// The window the program shows; tests load the same file.
QUrl shippedRoot();
