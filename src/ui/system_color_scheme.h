#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

// Whether the operating system asks for a dark look, and when that changes. WEXO_COLOR_SCHEME=dark or
// light overrides it (screenshots, tests).
class SystemColorScheme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool dark READ dark NOTIFY darkChanged)
public:
    explicit SystemColorScheme(QObject* parent = nullptr);
    bool dark() const { return mDark; }
    // For tests: as if the system had switched.
    void setDark(bool dark);

Q_SIGNALS:
    void darkChanged();

private:
    bool mDark = false;
    bool mOverridden = false;
};

// The platform's answer: empty when it does not say. `onChange` is called whenever it changes.
namespace platform {
std::optional<bool> systemPrefersDark(QObject* owner, std::function<void(bool)> onChange);
}
