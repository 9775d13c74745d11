#pragma once

#include "common/screen.h"

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QQuickItem;
class QQuickWindow;

// The window-size class of the window an item is in, for QML: `SizeClass.type`, `SizeClass.isPhone`,
// `SizeClass.switchBy(value, phoneValue, tabletValue)`, `SizeClass.swth(type, {…})`. Follows the item
// into another window and the window's width as it is resized.
class SizeClassAttached : public QObject {
    Q_OBJECT
    Q_PROPERTY(double width READ width NOTIFY widthChanged)
    Q_PROPERTY(int type READ type NOTIFY typeChanged)
    Q_PROPERTY(QString typeName READ typeName NOTIFY typeChanged)
    Q_PROPERTY(bool isPhone READ isPhone NOTIFY typeChanged)
    Q_PROPERTY(bool isTablet READ isTablet NOTIFY typeChanged)
    Q_PROPERTY(bool isDesktopMedium READ isDesktopMedium NOTIFY typeChanged)
    Q_PROPERTY(bool isDesktop READ isDesktop NOTIFY typeChanged)
    // A function-valued property, not a method: a binding that calls it reads the property and so is
    // evaluated again when the class changes (a C++ method's reads are invisible to bindings).
    Q_PROPERTY(QJSValue switchBy READ switchBy NOTIFY typeChanged)
public:
    explicit SizeClassAttached(QObject* attachee);

    double width() const { return mWidth; }
    int type() const { return mType; }
    QString typeName() const { return Screen::toString(static_cast<Screen::Type>(mType)); }
    bool isPhone() const { return mType == Screen::phone; }
    bool isTablet() const { return mType == Screen::tablet; }
    bool isDesktopMedium() const { return mType == Screen::desktopMedium; }
    bool isDesktop() const { return mType == Screen::desktop; }
    QJSValue switchBy();

    // The value named after `type` in `values` (desktop, desktopMedium, tablet, phone), else its
    // defaultValue; undefined or null count as not given. Takes a class already computed, so a view
    // reads `type` once and asks for many values.
    Q_INVOKABLE QJSValue swth(int type, const QJSValue& values) const;

Q_SIGNALS:
    void widthChanged();
    void typeChanged();

private:
    void followWindow(QQuickWindow* window);
    void readWidth();

    QPointer<QQuickWindow> mWindow;
    QMetaObject::Connection mWidthConnection;
    double mWidth = 0;
    int mType = Screen::desktop;
    QJSValue mSwitchBy;
    int mSwitchByType = -1;
};

// The QML name of the size classes. Not `Screen`: QtQuick already attaches a `Screen` (the monitor)
// to every item, and a second type of that name would shadow it or be shadowed by import order.
class SizeClass : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("attached only: SizeClass.type, SizeClass.isPhone, …")
    QML_ATTACHED(SizeClassAttached)
public:
    // The classes under QML's rule that enumerators start with a capital; same values as Screen::Type.
    enum Type {
        Desktop = Screen::desktop,
        DesktopMedium = Screen::desktopMedium,
        Tablet = Screen::tablet,
        Phone = Screen::phone
    };
    Q_ENUM(Type)

    static SizeClassAttached* qmlAttachedProperties(QObject* object) { return new SizeClassAttached(object); }
};
