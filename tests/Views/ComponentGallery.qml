import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Tovrel

// Every theme control and shared component in its states, for the screenshots and the test run.
Rectangle {
    id: gallery

    property var symbolNames: []
    property string bundlePath
    property string folderPath
    property string textPath
    property string missingPath

    color: Glass.ground

    component Section: ColumnLayout {
        property string title
        default property alias content: body.data
        spacing: 10

        Text {
            text: parent.title
            font: SystemStyle.font(13, Font.DemiBold)
            color: Glass.muted
        }
        ColumnLayout {
            id: body
            spacing: 12
        }
    }

    component Caption: Text {
        font: SystemStyle.font(SystemStyle.captionSize, Font.Normal)
        color: SystemStyle.secondaryLabel
    }

    RowLayout {
        anchors.fill: parent
        anchors.margins: 28
        spacing: 36

        // Glass theme.
        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            Layout.fillWidth: false
            Layout.preferredWidth: 520
            spacing: 26

            Section {
                title: "GlassTitle: short, two lines, shrunk, cut"
                GlassTitle { Layout.preferredWidth: 520; text: "Junk" }
                GlassTitle { Layout.preferredWidth: 520; text: "12.4 GB of old files are waiting" }
                GlassTitle {
                    Layout.preferredWidth: 520
                    text: "Old downloads, installers and archives you have not opened in months"
                }
                GlassTitle {
                    Layout.preferredWidth: 520
                    text: "Old downloads, installers, archives, disk images, movies and documents you have not opened for a very long time, all in one place"
                }
            }

            Section {
                title: "MainButtonStyle: normal, pressed, disabled, full width"
                RowLayout {
                    spacing: 18
                    MainButtonStyle { text: "Review 1,284 items" }
                    MainButtonStyle { text: "Pressed"; down: true }
                    MainButtonStyle { text: "Disabled"; enabled: false }
                }
                RowLayout {
                    Layout.fillWidth: false
                    Layout.preferredWidth: 420
                    MainButtonStyle { text: "Move to Trash"; fullWidth: true; isDefault: true }
                }
            }

            Section {
                title: "QuietButtonStyle: clear, symbol, filled, symbol only, pressed"
                RowLayout {
                    spacing: 10
                    QuietButtonStyle { text: "Cancel" }
                    QuietButtonStyle { text: "Put back"; symbol: "arrow.uturn.backward" }
                    QuietButtonStyle { text: "Largest first"; symbol: "arrow.up.arrow.down"; fill: Glass.thumb; ink: Glass.text }
                    QuietButtonStyle { symbol: "magnifyingglass"; Accessible.name: "Search" }
                    QuietButtonStyle { symbol: "xmark"; Accessible.name: "Dismiss" }
                    QuietButtonStyle { text: "Pressed"; down: true; fill: Glass.panel }
                }
            }

            Section {
                title: "GlassSwitchStyle: off, on"
                GlassSwitchStyle { text: "User caches" }
                GlassSwitchStyle { text: "Old installers"; checked: true }
            }

            Section {
                title: "GlassFileIcon: video, archive, installer, audio, document, other"
                RowLayout {
                    spacing: 14
                    Repeater {
                        model: ["clip.MOV", "Backup.tar.gz", "setup.dmg", "song.m4a", "Report.PDF", "notes", "photo.jpg"]
                        ColumnLayout {
                            required property string modelData
                            spacing: 4
                            GlassFileIcon { path: "/home/ann/" + parent.modelData }
                            Caption { Layout.alignment: Qt.AlignHCenter; text: parent.modelData }
                        }
                    }
                }
            }

            Section {
                title: "FileIconView: placeholder, folder, bundle, text file, missing path"
                RowLayout {
                    spacing: 18
                    Repeater {
                        model: [["", "placeholder"], [gallery.folderPath, "folder"], [gallery.bundlePath, "bundle"],
                                [gallery.textPath, "notes.txt"], [gallery.missingPath, "gone.mov"]]
                        ColumnLayout {
                            required property var modelData
                            spacing: 4
                            Rectangle {
                                implicitWidth: 84
                                implicitHeight: 84
                                color: Glass.panel
                                radius: 12
                                FileIconView { anchors.fill: parent; size: 84; path: parent.parent.modelData[0] }
                            }
                            Caption { Layout.alignment: Qt.AlignHCenter; text: parent.modelData[1] }
                        }
                    }
                }
            }
        }

        // Card pages.
        Rectangle {
            Layout.alignment: Qt.AlignTop
            Layout.fillWidth: true
            implicitHeight: cardPage.implicitHeight + 44
            color: DS.colors.canvasBackground
            radius: 18

            ColumnLayout {
                id: cardPage
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 22
                spacing: 22

                Text {
                    text: "Activity"
                    font: DS.fonts.pageTitle
                    color: SystemStyle.primaryLabel
                }

                Section {
                    title: "CardSurface, with accent edge, with action"
                    Layout.fillWidth: true
                    RowLayout {
                        spacing: 14
                        CardSurface {
                            Layout.preferredWidth: 240
                            padding: 18
                            Text { text: "CPU"; font: SystemStyle.font(13.5, Font.Medium); color: SystemStyle.secondaryLabel }
                            Text { text: "42.7%"; font: DS.fonts.metric(28, Font.DemiBold); color: SystemStyle.primaryLabel }
                            SparklineView {
                                Layout.fillWidth: true
                                Layout.preferredHeight: 36
                                values: [12, 18, 25, 22, 40, 38, 55, 47, 42, 60, 52, 43]
                            }
                        }
                        CardSurface {
                            Layout.preferredWidth: 240
                            padding: 16
                            accentEdgeColor: DS.colors.critical
                            RowLayout {
                                spacing: 10
                                IconBadge { systemImage: "flame.fill"; color: DS.colors.critical; size: 30; cornerRadius: 8 }
                                Text { text: "High CPU Usage"; font: SystemStyle.font(13, Font.DemiBold); color: SystemStyle.primaryLabel }
                            }
                            StatusBadge { text: "Critical"; tone: BadgeTone.Critical }
                        }
                        InteractiveCardSurface {
                            Layout.preferredWidth: 200
                            padding: 16
                            action: T.Action {}
                            Text { text: "Tap to open"; font: SystemStyle.font(13, Font.Medium); color: SystemStyle.primaryLabel }
                            Caption { text: "pointing hand on hover" }
                        }
                    }
                }

                Section {
                    title: "StatusBadge: every tone, with dot, with symbol, dot over symbol, text only"
                    Repeater {
                        model: [[BadgeTone.Healthy, "Healthy"], [BadgeTone.Advisory, "Advisory"],
                                [BadgeTone.Warning, "Warning"], [BadgeTone.Critical, "Critical"],
                                [BadgeTone.Neutral, "Loaded (Idle)"], [BadgeTone.Accent, "Running (PID 4242)"]]
                        RowLayout {
                            required property var modelData
                            spacing: 8
                            StatusBadge { text: parent.modelData[1]; tone: parent.modelData[0]; showLeadingDot: true }
                            StatusBadge { text: parent.modelData[1]; tone: parent.modelData[0]; systemImage: "checkmark.seal.fill" }
                            StatusBadge { text: parent.modelData[1]; tone: parent.modelData[0]; systemImage: "checkmark.seal.fill"; showLeadingDot: true }
                            StatusBadge { text: parent.modelData[1]; tone: parent.modelData[0] }
                            IconBadge { systemImage: "memorychip.fill"; color: DS.colors.forTone(parent.modelData[0]); size: 28; cornerRadius: 7 }
                        }
                    }
                }

                Section {
                    title: "VarnelActionButtonStyle: variants normal, pressed, disabled; full width"
                    Repeater {
                        model: [[VarnelActionButtonStyle.Primary, "Refresh", "arrow.clockwise"],
                                [VarnelActionButtonStyle.Secondary, "Reveal in Finder", "folder"],
                                [VarnelActionButtonStyle.Destructive, "Force Quit", "xmark.octagon.fill"],
                                [VarnelActionButtonStyle.DestructiveTinted, "Quit Editor", "power"]]
                        RowLayout {
                            required property var modelData
                            spacing: 8
                            VarnelActionButtonStyle { variant: parent.modelData[0]; text: parent.modelData[1]; symbol: parent.modelData[2] }
                            VarnelActionButtonStyle { variant: parent.modelData[0]; text: "Pressed"; down: true }
                            VarnelActionButtonStyle { variant: parent.modelData[0]; text: "Disabled"; enabled: false }
                        }
                    }
                    RowLayout {
                        Layout.fillWidth: false
                        Layout.preferredWidth: 420
                        VarnelActionButtonStyle { variant: VarnelActionButtonStyle.Primary; text: "Open Login Items Settings"; symbol: "gearshape"; fullWidth: true }
                    }
                }

                Section {
                    title: "SegmentedUsageBar: memory, total 0, tiny segment (listed, not drawn), past the total, no caption"
                    Layout.fillWidth: true
                    SegmentedUsageBar {
                        Layout.fillWidth: true
                        total: 16e9
                        trailingCaption: "16 GB"
                        segments: [UsageCharts.segment("App 6.2 GB", 6.2e9, DS.colors.brandPrimary),
                                   UsageCharts.segment("Wired 2.1 GB", 2.1e9, DS.colors.brandSecondary),
                                   UsageCharts.segment("Compressed 1.4 GB", 1.4e9, DS.colors.compressed),
                                   UsageCharts.segment("Cached 3 GB", 3e9, SystemStyle.secondaryLabel)]
                    }
                    SegmentedUsageBar {
                        Layout.fillWidth: true
                        total: 0
                        trailingCaption: "total 0"
                        segments: [UsageCharts.segment("Half of nothing", 0.5, DS.colors.healthy)]
                    }
                    SegmentedUsageBar {
                        Layout.fillWidth: true
                        total: 1000
                        trailingCaption: "0.4 % and 0.41 %"
                        segments: [UsageCharts.segment("0.4 %", 4, DS.colors.critical),
                                   UsageCharts.segment("0.41 %", 4.1, DS.colors.advisory),
                                   UsageCharts.segment("Rest", 500, DS.colors.brandPrimary)]
                    }
                    SegmentedUsageBar {
                        Layout.fillWidth: true
                        total: 100
                        segments: [UsageCharts.segment("80", 80, DS.colors.brandPrimary),
                                   UsageCharts.segment("60", 60, DS.colors.compressed)]
                    }
                }

                Section {
                    title: "SparklineView: none, one value, two values, all zero, peak 40, peak 250"
                    RowLayout {
                        spacing: 14
                        Repeater {
                            model: [[], [30], [20, 70], [0, 0, 0, 0], [10, 40, 25, 35, 20], [50, 250, 120, 180, 90]]
                            SparklineView {
                                required property var modelData
                                Layout.preferredWidth: 110
                                Layout.preferredHeight: 44
                                values: modelData
                            }
                        }
                    }
                }

                Section {
                    title: "Symbols"
                    Layout.fillWidth: true
                    Flow {
                        Layout.fillWidth: true
                        spacing: 6
                        Repeater {
                            model: gallery.symbolNames
                            Row {
                                required property string modelData
                                width: 260
                                spacing: 6
                                Symbol { name: parent.modelData; size: 18; color: Glass.text }
                                Caption { anchors.verticalCenter: parent.verticalCenter; text: parent.modelData }
                            }
                        }
                        Row {
                            width: 260
                            spacing: 6
                            Symbol { name: "no.such.symbol"; size: 18; color: Glass.amber }
                            Caption { anchors.verticalCenter: parent.verticalCenter; text: "unknown name" }
                        }
                    }
                }
            }
        }
    }
}
