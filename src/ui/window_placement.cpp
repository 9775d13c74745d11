#include "ui/window_placement.h"

#include "session/preference_store.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QWindow>
#include <algorithm>

namespace {
// The height of the strip that must stay on a screen for the window to be grabbed and moved.
constexpr int kGrabStrip = 40;
constexpr int kTitleBar = 40;
constexpr int kBorder = 8;

QString rectText(const QRect& r) {
    return QStringLiteral("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}
} // namespace

WindowPlacement::WindowPlacement(QObject* parent)
    : QObject(parent) {
    // Moving or resizing sends many changes: the last one of a pause is written.
    mSave.setSingleShot(true);
    mSave.setInterval(400);
    connect(&mSave, &QTimer::timeout, this, &WindowPlacement::write);
}

WindowPlacement::~WindowPlacement() {
    // The last change, when the program ends before its pause is over.
    if (mSave.isActive())
        write();
}

void WindowPlacement::write() {
    QSettings settings(settingsPath(), QSettings::IniFormat);
    settings.setValue(mKey, toText(mPlace));
}

QString WindowPlacement::setupKey(const QList<ScreenArea>& screens) {
    QStringList parts;
    for (const ScreenArea& s : screens)
        parts.append(rectText(s.geometry) + u'@' + QString::number(s.ratio));
    parts.sort();
    return QStringLiteral("janela/") + parts.join(u';');
}

QString WindowPlacement::toText(const Place& place) {
    const char* state = place.state == Qt::WindowMaximized    ? "maximizada"
                        : place.state == Qt::WindowFullScreen ? "telacheia"
                                                              : "normal";
    return rectText(place.geometry) + u' ' + QLatin1String(state);
}

std::optional<WindowPlacement::Place> WindowPlacement::fromText(const QString& text) {
    static const QRegularExpression form(
        QStringLiteral("^(\\d{1,5})x(\\d{1,5})\\+(-?\\d{1,6})\\+(-?\\d{1,6}) "
                       "(normal|maximizada|telacheia)$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    Place place{
        QRect(m.captured(3).toInt(), m.captured(4).toInt(), m.captured(1).toInt(), m.captured(2).toInt()),
        Qt::WindowNoState};
    if (m.captured(5) == u"maximizada")
        place.state = Qt::WindowMaximized;
    else if (m.captured(5) == u"telacheia")
        place.state = Qt::WindowFullScreen;
    if (place.geometry.width() < 1 || place.geometry.height() < 1)
        return std::nullopt;
    return place;
}

WindowPlacement::Place WindowPlacement::choose(const std::optional<Place>& remembered,
                                               const QList<ScreenArea>& screens, const ScreenArea& primary,
                                               QSize wanted, QSize minimum) {
    if (remembered) {
        const QRect& g = remembered->geometry;
        const QRect strip(g.x(), g.y(), g.width(), std::min(kGrabStrip, g.height()));
        for (const ScreenArea& s : screens) {
            const QRect on = s.available.intersected(strip);
            // Enough of the title bar to take hold of, and a window no larger than the screen it is on.
            if (on.width() >= std::min(100, g.width()) &&
                on.height() >= std::min(kGrabStrip / 2, g.height()) && g.width() <= s.available.width() &&
                g.height() <= s.available.height())
                return *remembered;
        }
    }
    // The title bar and borders come on top of the window's own size, and the window manager adds them
    // only once it is shown. Some take the position asked for as the frame's (X11), others as the
    // window's own: room for a title bar above and below fits both.
    const QRect area = primary.available.adjusted(kBorder, kTitleBar, -kBorder, -kTitleBar);
    const QSize size = wanted.boundedTo(area.size()).expandedTo(minimum);
    QRect centred(QPoint(0, 0), size);
    centred.moveCenter(area.center());
    // A screen smaller than the minimum still shows the window's top-left corner.
    centred.moveTopLeft(QPoint(std::max(centred.x(), area.x()), std::max(centred.y(), area.y())));
    return {centred, remembered ? remembered->state : Qt::WindowNoState};
}

QList<WindowPlacement::ScreenArea> WindowPlacement::screens() {
    QList<ScreenArea> out;
    for (QScreen* s : QGuiApplication::screens())
        out.append({s->geometry(), s->availableGeometry(), s->devicePixelRatio()});
    return out;
}

QString WindowPlacement::settingsPath() {
    return QFileInfo(PreferenceStore::defaultFilePath()).dir().filePath(QStringLiteral("janela.ini"));
}

QRectF WindowPlacement::firstGeometry(int minimumWidth, int minimumHeight) {
    const QList<ScreenArea> all = screens();
    QScreen* primaryScreen = QGuiApplication::primaryScreen();
    if (all.isEmpty() || !primaryScreen)
        return QRectF(QPointF(0, 0), kWanted);
    mKey = setupKey(all);
    const ScreenArea primary{primaryScreen->geometry(), primaryScreen->availableGeometry(),
                             primaryScreen->devicePixelRatio()};
    const QSettings settings(settingsPath(), QSettings::IniFormat);
    mPlace = choose(fromText(settings.value(mKey).toString()), all, primary, kWanted,
                    QSize(minimumWidth, minimumHeight));
    return QRectF(mPlace.geometry);
}

void WindowPlacement::follow(QWindow* window) {
    if (!window || mWindow == window)
        return;
    mWindow = window;
    if (mPlace.state == Qt::WindowMaximized)
        window->showMaximized();
    else if (mPlace.state == Qt::WindowFullScreen)
        window->showFullScreen();
    for (auto signal :
         {&QWindow::xChanged, &QWindow::yChanged, &QWindow::widthChanged, &QWindow::heightChanged})
        connect(window, signal, this, &WindowPlacement::remember);
    connect(window, &QWindow::windowStateChanged, this, &WindowPlacement::remember);
}

void WindowPlacement::remember() {
    if (!mWindow || mKey.isEmpty())
        return;
    const Qt::WindowStates states = mWindow->windowStates();
    if (states & Qt::WindowMinimized)
        return;
    // Maximised or full screen, the geometry is the screen's: the window's own is kept for its return.
    if (states & Qt::WindowFullScreen)
        mPlace.state = Qt::WindowFullScreen;
    else if (states & Qt::WindowMaximized)
        mPlace.state = Qt::WindowMaximized;
    else
        mPlace = {mWindow->geometry(), Qt::WindowNoState};
    mSave.start();
}
