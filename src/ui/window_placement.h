#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QWindow>
#include <QtQml/qqmlregistration.h>
#include <optional>

// Where the main window opens: where the user left it on this setup of screens (size, position,
// maximised or full screen), or else centred on the primary screen within its available area, never
// larger than that area. Kept beside the preferences, one entry per setup of screens.
class WindowPlacement : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    struct Place {
        QRect geometry;
        Qt::WindowState state = Qt::WindowNoState; // no state, maximised or full screen
        friend bool operator==(const Place&, const Place&) = default;
    };
    struct ScreenArea {
        QRect geometry;
        QRect available;
        qreal ratio = 1;
    };

    explicit WindowPlacement(QObject* parent = nullptr);
    ~WindowPlacement() override;

    // The geometry to open with, read once from what was remembered for the screens there are now.
    Q_INVOKABLE QRectF firstGeometry(int minimumWidth, int minimumHeight);
    // Applies the remembered state, then remembers every later change of `window`.
    Q_INVOKABLE void follow(QWindow* window);

    // The setup of screens as a key: each screen's geometry and pixel ratio, in a stable order.
    static QString setupKey(const QList<ScreenArea>& screens);
    static QString toText(const Place& place);
    static std::optional<Place> fromText(const QString& text);
    // The remembered place when enough of it lies on a screen to be grabbed (its top strip, where the
    // title bar is); otherwise `wanted` centred in `primary`'s available area, shrunk to fit it.
    static Place choose(const std::optional<Place>& remembered, const QList<ScreenArea>& screens,
                        const ScreenArea& primary, QSize wanted, QSize minimum);

    static constexpr QSize kWanted{1280, 800};

private:
    static QList<ScreenArea> screens();
    static QString settingsPath();
    void remember();
    void write();

    QPointer<QWindow> mWindow;
    Place mPlace;
    QString mKey;
    QTimer mSave;
};
