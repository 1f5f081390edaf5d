import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Tovrel

// The Speed section: what makes the Mac slow for one of four topics, in a headline and a sentence from
// the live sample, the topic's content, the view model's status text, the topic tiles and the button
// that opens the full activity sheet. The host keeps the selected topic: it binds `topic` and takes a
// tile's choice back from onTopicChanged.
ColumnLayout {
    id: view

    property DiagnosticsViewModel diagnostics
    // Where the activity sheet's Files and Apps fixes go.
    property AppState appState
    // The application's moves under way; a helper's removal counts as one.
    property MovesInProgress moves
    // Told of each helper moved to the Trash: startupHelperRemoved(name, trashedItem).
    property QtObject removalReceiver
    // The selected topic's title.
    property string topic: "Processor"
    // Whether the page is the one shown: hidden, it takes in no sample and its sheet closes.
    property bool isShown: true
    readonly property SpeedViewState viewState: rules
    // While the activity sheet covers the page, nothing on it moves: its rows and bars jump.
    readonly property bool isSheetOpen: activitySheet.visible
    // The window's overlay, where the sheet stands.
    readonly property Item overlay: T.Overlay.overlay

    spacing: 8

    // The tallest a topic's content is: the startup list at its longest, its gap and the way to the
    // login items, a button as tall as the one to all activity.
    readonly property real tallestContentHeight: 228 + 6 + allActivity.implicitHeight

    SpeedViewState {
        id: rules
        viewModel: view.diagnostics
        moves: view.moves
        removalReceiver: view.removalReceiver
        topic: view.topic
        isShown: view.isShown
        onIsShownChanged: {
            if (!isShown)
                activitySheet.close()
        }
    }

    // Whole points, so that the place kept below adds up to the same height for every topic.
    GlassTitle {
        id: headline
        objectName: "headline"
        Layout.fillWidth: true
        Layout.preferredHeight: Math.ceil(implicitHeight)
        text: rules.headline
    }

    T.Label {
        id: sentence
        objectName: "sentence"
        Layout.fillWidth: true
        Layout.preferredHeight: Math.ceil(implicitHeight)
        text: rules.sentence
        font: Glass.body
        color: Glass.muted
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
    }

    // The topic's content in a place as tall as the tallest content is, so that the topic tiles stay
    // where they are whichever topic is chosen.
    Item {
        id: contentPlace
        Layout.fillWidth: true
        Layout.preferredHeight: view.tallestContentHeight
        // Content that can give way (a list that scrolls) gives way in a short window, down to its
        // shortest.
        Layout.minimumHeight: {
            const content = topicContent.item
            if (!content)
                return 0
            return content.shortestHeight !== undefined ? content.shortestHeight : content.implicitHeight
        }
        Layout.fillHeight: true
        Layout.topMargin: 8

        Loader {
            id: topicContent
            objectName: "topicContent"
            width: parent.width
            height: Math.min(implicitHeight, contentPlace.height)
            visible: sourceComponent !== null
            sourceComponent: {
                switch (rules.topic) {
                case "Processor":
                    return processorContent
                case "Memory":
                    return memoryContent
                case "Startup":
                    return startupContent
                default:
                    return null
                }
            }
        }
    }

    // What a one-line headline or sentence leaves of the two lines each may take, kept here: the page is
    // as tall whichever topic it shows.
    Item {
        Layout.fillWidth: true
        Layout.preferredHeight: {
            const title = Math.ceil(twoTitleLines.implicitHeight) - headline.Layout.preferredHeight
            const body = Math.ceil(twoBodyLines.implicitHeight) - sentence.Layout.preferredHeight
            return Math.max(0, title) + Math.max(0, body)
        }
        Layout.fillHeight: true

        GlassTitle {
            id: twoTitleLines
            visible: false
            width: headline.width
            text: "\n"
            Accessible.ignored: true
        }
        Text {
            id: twoBodyLines
            visible: false
            text: "\n"
            font: Glass.body
            Accessible.ignored: true
        }
    }

    T.Label {
        objectName: "status"
        Layout.fillWidth: true
        visible: rules.hasStatus
        AccessibleSubtree.withdrawn: !visible
        text: rules.statusText
        font: SystemStyle.font(13, Font.Normal)
        color: Glass.amber
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
    }

    Item {
        Layout.topMargin: 14
        Layout.fillWidth: true
        implicitHeight: tiles.implicitHeight

        Row {
            id: tiles
            x: -10
            spacing: 6

            Repeater {
                model: rules.topicTiles

                SpeedTopicTile {
                    required property var modelData

                    objectName: "tile:" + modelData.title
                    title: modelData.title
                    iconName: modelData.icon
                    isSelected: modelData.title === rules.topic
                    onClicked: view.topic = modelData.title
                }
            }
        }
    }

    Item {
        Layout.fillWidth: true
        implicitHeight: allActivity.implicitHeight

        QuietButtonStyle {
            id: allActivity
            objectName: "allActivityButton"
            x: -14
            text: "All activity and findings"
            ink: Glass.muted
            focusPolicy: Qt.StrongFocus
            onClicked: activitySheet.open()
        }
    }

    ActivitySheet {
        id: activitySheet
        objectName: "activitySheet"
        parent: view.overlay
        viewModel: view.diagnostics
        appState: view.appState
    }

    Component {
        id: processorContent
        BusiestList {
            viewState: rules
            animates: Window.active && !Motion.reduce && !view.isSheetOpen
        }
    }
    Component {
        id: memoryContent
        MemoryContent {
            viewState: rules
            animates: !Motion.reduce && !view.isSheetOpen
        }
    }
    Component {
        id: startupContent
        StartupContent {
            viewState: rules
        }
    }
}
