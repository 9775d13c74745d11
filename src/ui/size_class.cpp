#include "ui/size_class.h"

#include <QJSEngine>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

SizeClassAttached::SizeClassAttached(QObject* attachee)
    : QObject(attachee) {
    // Attached to an item, or to a non-visual object inside one: follow the nearest item's window.
    QObject* o = attachee;
    while (o && !qobject_cast<QQuickItem*>(o) && !qobject_cast<QQuickWindow*>(o))
        o = o->parent();
    if (auto* window = qobject_cast<QQuickWindow*>(o)) {
        followWindow(window);
    } else if (auto* item = qobject_cast<QQuickItem*>(o)) {
        connect(item, &QQuickItem::windowChanged, this, &SizeClassAttached::followWindow);
        followWindow(item->window());
    }
}

void SizeClassAttached::followWindow(QQuickWindow* window) {
    disconnect(mWidthConnection);
    mWindow = window;
    if (window)
        mWidthConnection = connect(window, &QWindow::widthChanged, this, &SizeClassAttached::readWidth);
    readWidth();
}

void SizeClassAttached::readWidth() {
    const double width = mWindow ? mWindow->width() : 0;
    const int type = Screen::typeByWidth(width);
    const bool typeChange = type != mType;
    const bool widthChange = width != mWidth;
    mWidth = width;
    mType = type;
    if (widthChange)
        Q_EMIT widthChanged();
    if (typeChange)
        Q_EMIT typeChanged();
}

QJSValue SizeClassAttached::switchBy() {
    if (mSwitchByType == mType && !mSwitchBy.isUndefined())
        return mSwitchBy;
    QJSEngine* engine = qjsEngine(parent());
    if (!engine)
        return {};
    // Both desktop classes take the value; a tablet its tablet value and a phone its phone value,
    // each falling back to the value when not given.
    const QString source = QStringLiteral("(function(value, phoneValue, tabletValue) {"
                                          "  var chosen = %1;"
                                          "  return chosen === undefined || chosen === null ? value : chosen;"
                                          "})")
                               .arg(mType == Screen::phone    ? QStringLiteral("phoneValue")
                                    : mType == Screen::tablet ? QStringLiteral("tabletValue")
                                                              : QStringLiteral("undefined"));
    mSwitchBy = engine->evaluate(source);
    mSwitchByType = mType;
    return mSwitchBy;
}

QJSValue SizeClassAttached::swth(int type, const QJSValue& values) const {
    static const char* const names[] = {"desktop", "desktopMedium", "tablet", "phone"};
    if (type >= 0 && type < 4) {
        const QJSValue chosen = values.property(QString::fromLatin1(names[type]));
        if (!chosen.isUndefined() && !chosen.isNull())
            return chosen;
    }
    return values.property(QStringLiteral("defaultValue"));
}
