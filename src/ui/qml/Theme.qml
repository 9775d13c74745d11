pragma Singleton
import QtQuick
import Wexo.Ui

// The colours and text styles every screen draws with. ThemeSource glides them for 200 ms when the
// system switches between light and dark.
QtObject {
    id: theme
    readonly property bool dark: ThemeSource.dark
    readonly property var text: ThemeSource.text
    // Every role, "on…" ones included (QML cannot declare a property whose name starts with "on").
    readonly property var colors: ThemeSource.colors

    property color primary: theme.colors.primary
    property color secondary: theme.colors.secondary
    property color secondaryContainer: theme.colors.secondaryContainer
    property color error: theme.colors.error
    property color background: theme.colors.background
    property color surface: theme.colors.surface
    property color surfaceContainerHigh: theme.colors.surfaceContainerHigh
    property color surfaceContainerHighest: theme.colors.surfaceContainerHighest
    property color inverseSurface: theme.colors.inverseSurface
    property color outline: theme.colors.outline
    property color outlineVariant: theme.colors.outlineVariant
    property color fieldBorder: theme.colors.fieldBorder
    property color barrier: theme.colors.barrier
    property color skeletonBox: theme.colors.skeletonBox
    // Behind a modal dialog: the scrim at 32 %.
    readonly property color dialogBarrier: Qt.alpha(theme.colors.scrim, 0.32)

    // Room between and around elements, on a 4-pixel grid.
    component SpacingScale: QtObject {
        readonly property int extraSmall: 4
        readonly property int small: 8
        readonly property int medium: 12
        readonly property int large: 16
        readonly property int extraLarge: 24
    }
    readonly property SpacingScale spacing: SpacingScale {}

    // Corner radii of the Material 3 shape scale.
    component RadiusScale: QtObject {
        readonly property int extraSmall: 4
        readonly property int small: 8
        readonly property int medium: 12
        readonly property int large: 16
        readonly property int extraLarge: 28
    }
    readonly property RadiusScale radius: RadiusScale {}

    // The loading overlay keeps its dark look in both themes: a dark box, light dots and text.
    component LoadingLook: QtObject {
        readonly property color box: "#E6000000"
        readonly property color content: "#FFFFFFFF"
        readonly property int radius: 10
        readonly property int indicatorSize: 45
    }
    readonly property LoadingLook loading: LoadingLook {}

    // The products chart's rods, as its legend names them.
    readonly property color chartSales: "#06283D"
    readonly property color chartCost: "#47B5FF"
    readonly property color chartProfit: "#016EAF"
    // Behind a total in the middle of a ring.
    readonly property color totalBox: dark ? Qt.rgba(0, 0, 0, 0.3) : Qt.rgba(1, 1, 1, 0.3)
    readonly property color mutedIcon: "grey"

    // Material icon glyphs used by the screens.
    readonly property string iconFont: "Material Icons"
    readonly property string iconClose: "\ue5cd"
    readonly property string iconLogout: "\ue9ba"
    readonly property string iconSettings: "\ue8b8"
    readonly property string iconRefresh: "\ue5d5"
    readonly property string iconCloudOff: "\ue2c1"
    readonly property string iconFullScreen: "\ue5d0"
    readonly property string iconFullScreenExit: "\ue5d1"
    readonly property string iconGlobe: "\ue80b"
    readonly property string iconError: "\ue000"
    readonly property string iconInfo: "\ue88e"
    readonly property string iconCheck: "\ue5ca"
    readonly property string iconMoreVert: "\ue5d4"
    readonly property string iconSad: "\ue811"
    readonly property string iconInfoOutline: "\ue88f"
    readonly property string iconPdf: "\ue415"
    readonly property string iconChevronLeft: "\ue5cb"
    readonly property string iconChevronRight: "\ue5cc"
    readonly property string iconExpandLess: "\ue5ce"
    readonly property string iconExpandMore: "\ue5cf"
}
