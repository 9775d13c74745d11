pragma Singleton
import QtQuick

// The one loading overlay shared by every page: a blocking spinner, or a short error or information
// notice that leaves by itself.
QtObject {
    id: loading
    // "", "busy", "error" or "info"
    property string mode: ""
    property string message: ""
    readonly property bool shown: mode !== ""
    readonly property int noticeMs: 2000

    function show() { mode = "busy"; message = "" }
    function dismiss() { mode = ""; message = "" }
    function showError(text) { message = text; mode = "error"; noticeTimer.restart() }
    function showInfo(text) { message = text; mode = "info"; noticeTimer.restart() }

    property Timer noticeTimer: Timer {
        interval: loading.noticeMs
        onTriggered: if (loading.mode === "error" || loading.mode === "info") loading.dismiss()
    }
}
