pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Wexo.Ui

// The frame of every chart: a title (or a drop-down of titles) with optional actions beside it, an
// optional subheader, then the content, on a raised surface. On desktop windows it takes `flex`
// shares of its row (the row must be sized by its own parent); elsewhere it is as wide as the window
// less side margins, and `cardHeight` high on phones and tablets.
Item {
    id: card
    property string title
    property string tooltip
    // A line under the title that says what the data are of ("Ticket Médio de 2026"); "" for none.
    property string caption
    default property Item content
    property Item subheader
    property int flex: 1
    property bool centerTitle: false
    property list<Item> actions
    property var titleOptions
    signal titleOptionChanged(int index)
    property real spacing: 0
    // Item already has a `height`; this is the height the card asks for on phones and tablets.
    property real cardHeight: 350
    // The CardFeed behind the context menu; no menu without one.
    property var exportSource: null

    readonly property int sizeClass: SizeClass.type
    readonly property bool narrow: sizeClass === SizeClass.Phone || sizeClass === SizeClass.Tablet
    readonly property bool desktop: sizeClass === SizeClass.Desktop
    readonly property string hint: tooltip !== "" ? tooltip : title
    readonly property bool titleCentered: centerTitle && sizeClass !== SizeClass.Tablet
    readonly property real sideMargin: desktop ? 0 : SizeClass.swth(sizeClass, { defaultValue: 5, desktopMedium: 0 })
    readonly property real padding: narrow ? 10 : 15
    readonly property bool hasOptions: !!titleOptions && titleOptions.length > 0
    // Said in place of the chart when the card's data could not be loaded; "" otherwise.
    readonly property string failure: {
        const controller = exportSource ? exportSource.controller : null;
        const line = controller ? controller.failures[objectName] : undefined;
        return line !== undefined ? line : "";
    }

    // This card's share of its row: what the row leaves after its other children and its gaps,
    // split between the children that have a flex by their flex.
    readonly property real flexWidth: {
        const row = parent;
        if (!desktop || !row)
            return 0;
        let flexes = 0, fixed = 0, shown = 0;
        for (let i = 0; i < row.children.length; ++i) {
            const child = row.children[i];
            if (!child.visible || child instanceof Repeater)
                continue;
            ++shown;
            if (child.flex !== undefined)
                flexes += child.flex;
            else
                fixed += child.width;
        }
        const gap = row.spacing !== undefined ? row.spacing : (row.columnSpacing || 0);
        const gaps = gap * Math.max(0, shown - 1);
        return flexes > 0 ? Math.max(0, (row.width - fixed - gaps) * flex / flexes) : 0;
    }

    implicitWidth: desktop ? flexWidth : SizeClass.width
    implicitHeight: narrow ? cardHeight : column.implicitHeight + 2 * padding
    // On desktops the share is worked out here and held as the card's widest, so the row cannot
    // hand one card another's share; until the row has a width, the card takes what it is given.
    Layout.preferredWidth: implicitWidth
    Layout.fillWidth: desktop
    Layout.maximumWidth: desktop && flexWidth > 0 ? flexWidth : Infinity
    Layout.fillHeight: !narrow
    Layout.preferredHeight: narrow ? cardHeight : -1

    Accessible.role: Accessible.Grouping
    Accessible.name: title
    Accessible.description: failure !== "" ? failure : caption !== "" ? caption + ". " + hint : hint
    Keys.onMenuPressed: cardMenu.openFromKeyboard()

    Item {
        id: frame
        objectName: "cardFrame"
        anchors.fill: parent
        anchors.leftMargin: card.sideMargin
        anchors.rightMargin: card.sideMargin

        // Elevation 3, tinted with the surface colour itself, which leaves the surface as it is.
        Elevation {
            anchors.fill: parent
            level: 3
            radius: surface.radius
        }
        Rectangle {
            id: surface
            anchors.fill: parent
            radius: 12
            color: Theme.surface
        }

        ColumnLayout {
            id: column
            anchors.fill: parent
            anchors.margins: card.padding
            spacing: 0

            RowLayout {
                id: titleRow
                objectName: "titleRow"
                Layout.fillWidth: true
                spacing: card.narrow ? 10 : 30

                Flickable {
                    id: titleScroller
                    objectName: "titleScroller"
                    visible: !card.hasOptions
                    Layout.fillWidth: true
                    implicitHeight: titleText.implicitHeight
                    contentWidth: titleText.implicitWidth
                    contentHeight: titleText.implicitHeight
                    flickableDirection: Flickable.HorizontalFlick
                    boundsBehavior: Flickable.DragAndOvershootBounds
                    clip: true
                    FadingText {
                        id: titleText
                        objectName: "titleText"
                        width: Math.max(titleScroller.width, implicitWidth)
                        text: card.title
                        horizontalAlignment: card.titleCentered ? Text.AlignHCenter : Text.AlignLeft
                        fadeColor: surface.color
                        color: Theme.colors.onSurfaceVariant
                        font.pixelSize: Theme.text.titleLarge.size
                        font.weight: Font.Normal
                        font.letterSpacing: Theme.text.titleLarge.letterSpacing
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                        Accessible.description: card.hint
                        // A stop of the Tab order, so the keyboard reaches every card.
                        activeFocusOnTab: true
                        HoverHandler { id: titleHover }
                        HoverToolTip {
                            shown: titleHover.hovered || titleText.activeFocus
                            text: card.hint
                        }
                    }
                    FocusRing {
                        parent: titleScroller
                        shown: titleText.activeFocus
                    }
                    // A title longer than the card fades out at the visible end, as the header's
                    // tiles do; dragging it sideways shows the rest.
                    Rectangle {
                        objectName: "titleFade"
                        parent: titleScroller
                        visible: titleScroller.contentX + titleScroller.width < titleScroller.contentWidth - 1
                        anchors.right: parent.right
                        anchors.top: parent.top
                        anchors.bottom: parent.bottom
                        width: Math.min(parent.width / 3, 32)
                        gradient: Gradient {
                            orientation: Gradient.Horizontal
                            GradientStop { position: 0; color: Qt.alpha(surface.color, 0) }
                            GradientStop { position: 1; color: surface.color }
                        }
                    }
                }

                ComboBox {
                    id: titlePicker
                    objectName: "titlePicker"
                    visible: card.hasOptions
                    Layout.fillWidth: true
                    implicitHeight: card.narrow ? 30 : 48
                    leftPadding: 0
                    model: card.hasOptions ? card.titleOptions : []
                    currentIndex: card.hasOptions ? card.titleOptions.indexOf(card.title) : -1
                    onActivated: index => {
                        card.titleOptionChanged(index);
                        currentIndex = Qt.binding(() => card.hasOptions ? card.titleOptions.indexOf(card.title) : -1);
                    }
                    popup.implicitHeight: Math.min(popup.contentItem.implicitHeight + 16, 400)
                    Accessible.name: displayText
                    Accessible.description: card.hint
                    contentItem: Text {
                        text: titlePicker.displayText
                        textFormat: Text.PlainText
                        color: Theme.colors.onSurfaceVariant
                        font.pixelSize: Theme.text.titleLarge.size
                        font.letterSpacing: Theme.text.titleLarge.letterSpacing
                        verticalAlignment: Text.AlignVCenter
                        horizontalAlignment: card.titleCentered ? Text.AlignHCenter : Text.AlignLeft
                        elide: Text.ElideRight
                    }
                    background: FocusRing {
                        shown: titlePicker.visualFocus
                    }
                    delegate: MenuItem {
                        id: option
                        required property var modelData
                        required property int index
                        width: ListView.view ? ListView.view.width : implicitWidth
                        text: modelData
                        highlighted: titlePicker.highlightedIndex === index
                        contentItem: Text {
                            text: option.modelData
                            textFormat: Text.PlainText
                            color: Theme.colors.onSurfaceVariant
                            font.pixelSize: Theme.text.titleLarge.size
                            verticalAlignment: Text.AlignVCenter
                            elide: Text.ElideRight
                        }
                    }
                    HoverHandler { id: pickerHover }
                    HoverToolTip {
                        shown: pickerHover.hovered && !titlePicker.popup.visible
                        text: card.hint
                    }
                }

                Row {
                    id: actionsRow
                    objectName: "actions"
                    visible: card.actions.length > 0
                    spacing: 0
                    // The actions are the card's own items, shown here; the linter of Qt 6.4
                    // cannot type a list property assigned to another.

                    // qmllint disable
                    children: card.actions
                    // qmllint enable
                }
            }

            Text {
                objectName: "caption"
                Layout.fillWidth: true
                visible: card.caption !== ""
                text: card.caption
                textFormat: Text.PlainText
                horizontalAlignment: card.titleCentered ? Text.AlignHCenter : Text.AlignLeft
                elide: Text.ElideRight
                color: Theme.colors.onSurfaceVariant
                font.pixelSize: Theme.text.labelMedium.size
                font.letterSpacing: Theme.text.labelMedium.letterSpacing
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Item {
                objectName: "subheader"
                Layout.fillWidth: true
                visible: !!card.subheader
                implicitHeight: card.subheader ? card.subheader.implicitHeight : 0
                children: card.subheader ? [card.subheader] : []
            }
            Item {
                Layout.preferredHeight: card.spacing
            }
            Item {
                id: contentBox
                objectName: "content"
                Layout.fillWidth: true
                Layout.fillHeight: true
                implicitHeight: card.content ? card.content.implicitHeight : 0
                children: card.content ? [card.content] : []
                // The content hidden, not its box, which keeps its share of the card; hidden, its
                // placeholder stops shimmering.
                Binding {
                    target: card.content
                    when: card.content !== null
                    property: "visible"
                    value: card.failure === ""
                }
                onChildrenChanged: if (card.content) card.content.anchors.fill = contentBox
            }
        }
    }

    CardFailure {
        parent: frame
        visible: card.failure !== ""
        text: card.failure
        x: column.x + contentBox.x
        y: column.y + contentBox.y + Math.max(0, (contentBox.height - height) / 2)
        width: contentBox.width
        onRetry: card.exportSource.controller.retry(card.objectName)
    }

    CardMenu {
        id: cardMenu
        title: card.title
        source: card.exportSource
    }
}
