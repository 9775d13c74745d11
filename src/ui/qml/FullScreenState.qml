pragma Singleton
import QtQuick

// Full screen and back to what the window was before it (maximised stays maximised), asked for by
// the header's button or by a key alike.
QtObject {
    // What to go back to on leaving full screen.
    property int before: Window.Windowed

    function isOn(window: var): bool {
        return !!window && window.visibility === Window.FullScreen;
    }
    function leave(window: var) {
        if (isOn(window))
            window.visibility = before === Window.FullScreen ? Window.Windowed : before;
    }
    function toggle(window: var) {
        if (!window)
            return;
        if (isOn(window)) {
            leave(window);
        } else {
            before = window.visibility;
            window.visibility = Window.FullScreen;
        }
    }
}
